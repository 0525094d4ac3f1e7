/*
 * Rebuilds the model's input records from the database tables, with the ID of a row as the index
 * of its record. Each table loader empties its records and zeroes its count, then LeerFilas walks
 * the table and hands every row to a row function, which fills one record and raises the count
 * again. Abbreviations are looked up in what the model holds at that moment, so names, teachers,
 * groups and rooms have to be loaded before the lines that mention them.
 */
#include "dataentry/almacen/tablas_a_modelo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "dataentry/almacen/plan_conex.h"
#include "app/revision_filas.h"
#include "model/codigos.h"
#include "model/errores_entrada.h"
#include "model/guarda.h"
#include "model/enteros.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

// An empty field and one that starts with a space both give the character 0.
char Caracter(Tabla& t, const char* campo) {
    const std::string s = TextoDeCampo(t, campo, 1);
    return s.empty() || s[0] == ' ' ? 0 : s[0];
}

// A number written as text ("007"), IdVacio when it is not one from 1 to `maximo`.
int16_t NumeroTexto(Tabla& t, const char* campo, int maximo) {
    // The range is checked on the 64-bit value, before the cast could wrap it: with a maximum of
    // 999, "1000" gives IdVacio.
    const int64_t n = EnteroDeTexto(t.Campo(campo).ComoTexto());
    return static_cast<int16_t>(n >= 1 && n <= maximo ? n : IdVacio);
}

// The count is one past the highest id, not the number of rows: ids 0 and 5 give 6, and the
// records between stay empty.
void SubirCuenta(int32_t& cuenta, int id) {
    if (id >= cuenta) cuenta = id + 1;
}

// Places count from 0 but columns from 1, so k = 0 with "PR" gives "PR1".
std::string Serie(const char* prefijo, int k) { return prefijo + std::to_string(k + 1); }

// Fills text and id of each place in step. The id found is stored as it is, without the range test
// that the plan lines make.
void LeerProfesores(Tabla& t, std::array<Texto<11>, 10>& pr, std::array<int32_t, 10>& profs) {
    for (int k = 0; k < 10; ++k) {
        LeerTexto(pr[k], t, Serie("PR", k));
        profs[k] = pr[k].vacio() ? IdVacio : BuscarRecursoPorAbrev(TipoRecurso::Prof, pr[k].str(), -1);
    }
}

// Every row of the open table through `fila`(table, ID), keeping the current
// row, once each row has an ID below `capacidad` of its own. False when a
// row found none (reported). A filter the grids show the table through is
// set aside for the walk: the model holds the rows it hides as well. The
// grids on the table are told once, when the walk is over, not at every row
// it passes.
bool LeerFilas(Tabla& t, int capacidad, void (*fila)(Tabla&, int), std::optional<int> reservado = std::nullopt) {
    t.Abrir();
    const int64_t marca = t.Marcador();
    const bool filtrada = t.Filtrado();
    t.DesactivarControles();
    t.LimitarCache(Tabla::FilasPorLectura);
    // Also runs on the early return below. The filter is put back before the row is sought, so
    // that the cursor ends on that row in the view the user had.
    const AlSalir reponer([&t, marca, filtrada] {
        t.Filtrar(filtrada);
        if (marca) t.IrAMarcador(marca);
        t.ActivarControles();
        t.LimitarCache(Tabla::MaxFilasCache);
    });
    t.Filtrar(false);
    // Two rows with one ID would write the same record, the later over the earlier, so ids are
    // settled before any row is read. On failure the records, already emptied by the caller, stay
    // empty.
    if (!DarIdsLibres(t, capacidad, reservado)) return false;
    for (t.Primero(); !t.Eof(); t.Siguiente()) fila(t, t.Campo("ID").ComoEntero());
    return true;
}

// Resets the records but carries each rejilla over, so that reloading the input does not lose it.
// The callers start BANDAH at -1 for teachers and rooms and at 0 for groups.
void VaciarRecursos(TipoRecurso tipo, int32_t banda) {
    for (TRecurso& r : M().recursos(tipo)) {
        const TRejilla rejilla = r.rejilla;
        r = TRecurso{};
        r.rejilla = rejilla;
        r.BANDAH = banda;
        r.CUAD.fill('.');
    }
}

template <typename Registros>
void Vaciar(Registros& registros, int capacidad) {
    for (int i = 0; i < capacidad; ++i) registros[i] = {};
}

// Moves blank rooms to the end and keeps the order of the others: "A1", "", "B2" becomes "A1",
// "B2", "". ResolverAsig relies on this when it looks up a single room in AULA[0].
void CerrarAulas(TAsignatura& a) {
    std::stable_partition(a.AULA.begin(), a.AULA.end(), [](const Texto<11>& x) { return !x.vacio(); });
}

// A wildcard match (29998) names no group; a teacher written "*..." is one
// still to be chosen; two rooms or a wildcard leave the room to be chosen.
void ResolverAsig(TAsignatura& a) {
    int aulas = 0;
    bool comodin = false;
    for (const auto& x : a.AULA) {
        aulas += x.vacio() ? 0 : 1;
        comodin = comodin || std::strchr(x.str(), '*') != nullptr;
    }
    a.IdNomAsig = BuscarNomAsigPorAbrev(a.ASIG.str(), -1);
    a.IdActiv = BuscarNomAsigPorAbrev(a.ACTIV.str(), -1);
    const int32_t grupo = BuscarRecursoPorAbrev(TipoRecurso::Grup, a.GRUP.str(), -1);
    a.IdGrupo = grupo < IdIndeterminado ? grupo : IdVacio;
    const int32_t prof = BuscarRecursoPorAbrev(TipoRecurso::Prof, a.PROF.str(), -1);
    // The asterisk is tested on the text itself, so "*MAT" is undetermined whatever the lookup
    // returned.
    a.IdProf = a.PROF[0] == '*' ? IdIndeterminado : prof < IdIndeterminado ? prof : IdVacio;
    // No room gives IdVacio and "A1" alone is looked up, while "A1" with "B2", or "A*" alone,
    // gives IdIndeterminado.
    a.IdAula = aulas == 0                 ? IdVacio
               : aulas >= 2 || comodin ? IdIndeterminado
                                          : BuscarRecursoPorAbrev(TipoRecurso::Aula, a.AULA[0].str(), -1);
    // A line with a group takes the group's bell schedule.
    if (a.IdGrupo != IdVacio) a.BANDAH = 255;
}

}  // namespace

void FilaAModeloNomAsg(Tabla& t, int id) {
    // An id outside the array is passed over silently and does not raise the count.
    if (id < 0 || id >= MaxNomAsig) return;
    TNomAsig& n = M().NomAsigs[id];
    n.id = id;
    LeerTexto(n.ABREV, t, "ABREV");
    LeerTexto(n.NOMBRE, t, "NOMBRE");
    LeerTexto(n.ABREV8, t, "ABREV8");
    LeerTexto(n.DENIVEL, t, "DENIVEL");
    LeerTexto(n.DECURSO, t, "DECURSO");
    n.POND = static_cast<uint8_t>(NumeroDeCampo(t, "POND", 0, 255));
    // The stored mark can be raised to 1 below but is not lowered there, and only subject lines
    // already in the model are considered.
    n.ACTIV = t.Campo("ACTIV").ComoEntero();
    // A name some subject line uses as its activity is an activity.
    for (int i = 0; i < std::min(M().NumAsig, MaxAsig); ++i)
        if (M().Asignaturas[i].IdActiv == id) n.ACTIV = 1;
    n.COLORFONDO = t.Campo("COLORFONDO").ComoEntero();
    n.COLORFUENT = t.Campo("COLORFUENT").ComoEntero();
    n.ESTILOFOND = t.Campo("ESTILOFOND").ComoEntero();
    SubirCuenta(M().NumNomAsig, id);
}

void FilaAModeloConcierto(Tabla& t, int id) {
    if (id < 0 || id >= MaxConciertos) return;
    TConcierto& c = M().Conciertos[id];
    c.id = id;
    LeerTexto(c.CODCONC, t, "CODCONC");
    LeerTexto(c.DESCONC, t, "DESCONC");
    SubirCuenta(M().NumConciertos, id);
}

void FilaAModeloAsig(Tabla& t, int id) {
    if (id < 0 || id >= MaxAsig) return;
    TAsignatura& a = M().Asignaturas[id];
    a.id = id;
    LeerTexto(a.ASIG, t, "ASIG");
    LeerTexto(a.GRUP, t, "GRUP");
    LeerTexto(a.PROF, t, "PROF");
    // Room columns count from 0, AULA0 to AULA4, unlike the PR, NGR and GR columns.
    for (int k = 0; k < 5; ++k) LeerTexto(a.AULA[k], t, "AULA" + std::to_string(k));
    CerrarAulas(a);
    LeerTexto(a.ACTIV, t, "ACTIV");
    a.EDIFICIO = Caracter(t, "EDIFICIO");
    a.NALUM = Acotado<int16_t>(EnteroDeTexto(t.Campo("NALUM").ComoTexto()));
    LeerTexto(a.NHORAS, t, "NHORAS");
    LeerTexto(a.SESI, t, "SESI");
    a.TIPO = Caracter(t, "TIPO");
    a.NCON = NumeroTexto(t, "NCON", 999);
    a.NCONFLEX = NumeroTexto(t, "NCONFLEX", 999);
    a.NIVELCON = NumeroTexto(t, "NIVELCON", 20);
    LeerTexto(a.SESICON, t, "SESICON");
    LeerTexto(a.CCONCIERTO, t, "CCONCIERTO");
    const std::string banda = t.Campo("BANDAH").ComoTexto();
    // Only the exact texts "0" and "1" choose a schedule; anything else, an empty field included,
    // becomes 255.
    a.BANDAH = banda == "0" ? 0 : banda == "1" ? 1 : 255;
    ConvertirTextoAPref(a.PREF, t.Campo("PREF").ComoTexto().c_str());
    LeerCuad(a.CUAD, t);
    a.MARCA = Acotado<uint8_t>(t.Campo("MARCA").ComoEntero());
    // Has to follow the reading of the texts and of BANDAH: it derives the ids from those texts
    // and overwrites BANDAH when the group is known.
    ResolverAsig(a);
    // The row order goes into the work record, and is skipped when the line has none.
    if (TTrabajoAsig* trabajo = ObtenerTrabajoAsig(id)) trabajo->Orden = t.Campo("N").ComoEntero();
    SubirCuenta(M().NumAsig, id);
}

void FilaAModeloAsigProf(Tabla& t, int id) {
    if (id < 0 || id >= MaxAsigProf) return;
    TAsigProf& l = M().AsigProfs[id];
    // Starts from an empty record because places without a known teacher are skipped below, and
    // would otherwise keep the id and count of an earlier load.
    l = TAsigProf{};
    // Id 0 is a valid teacher, so a free place needs IdVacio.
    l.profs.fill(IdVacio);
    l.id = id;
    FilaAsigProf[static_cast<std::size_t>(id)] = t.Campo("N").ComoEntero();
    // The placeholder subject of a new row names no subject; the rest of the row is kept.
    const std::string asig = t.Campo("ASIG").ComoTexto();
    if (asig != "." && asig != "-") LeerTexto(l.ASIG, t, "ASIG");
    LeerTexto(l.NIVEL, t, "NIVEL");
    LeerTexto(l.CURSO, t, "CURSO");
    l.nomAsig = l.ASIG.vacio() ? IdVacio : BuscarNomAsigPorAbrev(l.ASIG.str(), -1);
    for (int k = 0; k < 10; ++k) {
        LeerTexto(l.PR[k], t, Serie("PR", k));
        // Only the exact text "*" is cleared; a longer one such as "*MAT" stays in PR.
        if (l.PR[k] == "*") l.PR[k].limpiar();
        const int32_t prof = l.PR[k].vacio() ? IdVacio : BuscarRecursoPorAbrev(TipoRecurso::Prof, l.PR[k].str(), -1);
        // A place whose teacher is blank or undetermined keeps IdVacio in profs, and its group
        // count is not read.
        if (prof < 0 || prof >= IdIndeterminado) continue;
        l.profs[k] = prof;
        l.NGR[k] = static_cast<uint8_t>(NumeroDeCampo(t, Serie("NGR", k), 0, MaxGruposPlan));
    }
    SubirCuenta(M().NumAsigProf, id);
}

void FilaAModeloAsigDepart(Tabla& t, int id) {
    if (id < 0 || id >= MaxAsigDepart) return;
    TAsigDepart& l = M().AsigDeparts[id];
    l.id = id;
    l.MARCA = Acotado<uint8_t>(t.Campo("MARCA").ComoEntero());
    LeerTexto(l.DEPART, t, "DEPART");
    LeerTexto(l.ASIG, t, "ASIG");
    l.nomAsig = BuscarNomAsigPorAbrev(l.ASIG.str(), -1);
    LeerTexto(l.NIVEL, t, "NIVEL");
    LeerTexto(l.CURSO, t, "CURSO");
    LeerTexto(l.NHORAS, t, "NHORAS");
    LeerTexto(l.SESI, t, "SESI");
    l.TIPO = Caracter(t, "TIPO");
    l.NGRUPOS = t.Campo("NGRUPOS").ComoEntero();
    l.THORAS = t.Campo("THORAS").ComoEntero();
    LeerTexto(l.GRUPOS, t, "GRUPOS");
    l.PROFINDET = Acotado<uint8_t>(t.Campo("PROFINDET").ComoEntero());
    LeerProfesores(t, l.PR, l.profs);
    for (int k = 0; k < 10; ++k) {
        // Unlike in the plan lines, count and group are read for all ten places, whether or not
        // the teacher is known.
        l.NGR[k] = t.Campo(Serie("NGR", k)).ComoEntero();
        LeerTexto(l.GR[k], t, Serie("GR", k));
    }
    SubirCuenta(M().NumAsigDepart, id);
}

bool TablaAModeloNomAsg(TDataMod& dm) {
    Vaciar(M().NomAsigs, MaxNomAsig);
    // SubirCuenta only raises the count, so it has to start from 0 for a shorter table to give a
    // smaller count.
    M().NumNomAsig = 0;
    return LeerFilas(dm.TablaNomAsg, MaxNomAsig, FilaAModeloNomAsg);
}

bool TablaAModeloConcierto(TDataMod& dm) {
    Vaciar(M().Conciertos, MaxConciertos);
    M().NumConciertos = 0;
    return LeerFilas(dm.TablaConcierto, MaxConciertos, FilaAModeloConcierto);
}

bool TablaAModeloProf(TDataMod& dm) {
    VaciarRecursos(TipoRecurso::Prof, -1);
    M().NumProfes = 0;
    // The table can hold the row of the undetermined teachers, whose ID lies outside the records,
    // so that ID is named as reserved.
    return LeerFilas(dm.TablaProf, MaxProfes, FilaAModeloProf, IdIndeterminado);
}

bool TablaAModeloGrup(TDataMod& dm) {
    VaciarRecursos(TipoRecurso::Grup, 0);
    M().NumGrupos = 0;
    return LeerFilas(dm.TablaGrup, MaxGrupos, FilaAModeloGrup);
}

bool TablaAModeloAula(TDataMod& dm) {
    VaciarRecursos(TipoRecurso::Aula, -1);
    M().NumAulas = 0;
    return LeerFilas(dm.TablaAula, MaxAulas, FilaAModeloAula, IdIndeterminado);
}

bool TablaAModeloAsig(TDataMod& dm) {
    TModelo& m = M();
    for (int i = 0; i < MaxAsig; ++i) {
        m.Asignaturas[i] = TAsignatura{};
        // Records that no row fills still need a time map made of '.' cells.
        m.Asignaturas[i].CUAD.fill('.');
    }
    m.NumAsig = 0;
    return LeerFilas(dm.TablaAsig, MaxAsig, FilaAModeloAsig);
}

bool TablaAModeloAsigProf(TDataMod& dm) {
    for (int i = 0; i < MaxAsigProf; ++i) {
        M().AsigProfs[i] = TAsigProf{};
        M().AsigProfs[i].profs.fill(IdVacio);
    }
    M().NumAsigProf = 0;
    return LeerFilas(dm.TablaAsigProf, MaxAsigProf, FilaAModeloAsigProf);
}

bool TablaAModeloAsigDepart(TDataMod& dm) {
    for (int i = 0; i < MaxAsigDepart; ++i) {
        M().AsigDeparts[i] = TAsigDepart{};
        // Unused records must not name teacher 0 either, so their places are marked here and not
        // only when a row is read.
        M().AsigDeparts[i].profs.fill(IdVacio);
    }
    M().NumAsigDepart = 0;
    return LeerFilas(dm.TablaAsigDepart, MaxAsigDepart, FilaAModeloAsigDepart);
}

}  // namespace medranto
