/*
 * Carries the timetable data between the in-memory model and the database tables. The FilaAModelo
 * functions read a table's current row into one model entry, while the ModeloATabla functions
 * empty a table and write it again from the model through ReescribirTabla. While tables are being
 * filled, RellenandoTablas is raised so that the row updates meant for user edits stand aside.
 * Smaller helpers store single maps, fill calculated columns, and derive the level list, the
 * departments and the plan lines.
 */
#include "dataentry/almacen/marco_datos_tablas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "app/modulo.h"
#include "app/revision_filas.h"
#include "model/codigos.h"
#include "model/errores_entrada.h"
#include "model/guarda.h"
#include "model/matriz_conex.h"
#include "model/utilidades.h"
#include "platform/db/en_base_datos.h"

namespace medranto {

int CambiosPestana = 0;
int CambiosSinValidar = 0;

// A row the writers cannot add or post is an error of the database: the
// table would hold fewer rows than the model.
void ExigirFila(bool hecho, const Tabla& t) {
    if (!hecho) throw ErrorBaseDatos("Fila rechazada en " + t.NombreTabla());
}

namespace {

// Cells of a map in use: two per hour of each day, so 5 days of 12 hours give 120. The clamp keeps
// reads and writes within NumMediasHoras cells, and at 0 if the product is negative.
int LargoMapa() { return std::clamp(M().nDias * M().nHoras * 2, 0, NumMediasHoras); }

// The id comes from the caller, which uses it as the index in the model; the row's own ID column
// is not read.
void LeerComunRecurso(TRecurso& r, Tabla& t, int id) {
    LeerTexto(r.ABREV, t, "ABREV");
    r.N = t.Campo("N").ComoEntero();
    r.id = id;
    ConvertirTextoAPref(r.PREF, t.Campo("PREF").ComoTexto().c_str());
    LeerCuad(r.CUAD, t);
}

// The count is one past the highest index filled, not the number of entries in use: with a count
// of 5, filling entry 7 makes it 8. It never goes down here.
void SubirCuenta(int32_t& cuenta, int id) {
    if (id >= cuenta) cuenta = id + 1;
}

std::string Numero(const char* formato, int v) {
    char b[16];
    std::snprintf(b, sizeof b, formato, v);
    return b;
}

std::string Caracter(char c) { return c ? std::string(1, c) : std::string(); }

// Translates a model index into the resource's N, the number its table row shows. An index outside
// the array gives IdVacio.
int32_t NumeroDe(std::array<TRecurso, 1000>& recursos, int32_t id) {
    return id >= 0 && id < 1000 ? recursos[id].N : IdVacio;
}

// Two or more filled rooms, or an asterisk in any of them, make the room undetermined. Otherwise
// the first slot's abbreviation is looked up and turned into the room's N; a result from
// IdIndeterminado upwards is not an index and is returned as it is.
int32_t AulaN(const TAsignatura& a) {
    int llenas = 0;
    bool comodin = false;
    for (const auto& aula : a.AULA) {
        llenas += !aula.vacio();
        comodin = comodin || std::strchr(aula.str(), '*') != nullptr;
    }
    if (llenas >= 2 || comodin) return IdIndeterminado;
    int32_t id = BuscarRecursoPorAbrev(TipoRecurso::Aula, a.AULA[0].str(), -1);
    return id < IdIndeterminado ? NumeroDe(M().Aulas, id) : id;
}

// Writes the fields of a row the caller has already added and will post. Numbers outside their
// range are written as empty text: connection 7 becomes "007", while 0 or 1000 leaves NCON empty.
void EscribirAsig(Tabla& t, const TAsignatura& a, int n) {
    const TModelo& m = M();
    t.Campo("N").Asignar(n);
    t.Campo("ID").Asignar(a.id);
    t.Campo("ASIG").AsignarTexto(a.ASIG.str());
    t.Campo("NOMASIG").AsignarTexto(a.IdNomAsig >= 0 && a.IdNomAsig < MaxNomAsig ? m.NomAsigs[a.IdNomAsig].NOMBRE.str() : "");
    t.Campo("GRUP").AsignarTexto(a.GRUP.str());
    t.Campo("PROF").AsignarTexto(a.PROF.str());
    for (int k = 0; k < 5; ++k) t.Campo("AULA" + std::to_string(k)).AsignarTexto(a.AULA[k].str());
    t.Campo("ACTIV").AsignarTexto(a.ACTIV.str());
    t.Campo("CCONCIERTO").AsignarTexto(a.CCONCIERTO.str());
    t.Campo("EDIFICIO").AsignarTexto(Caracter(a.EDIFICIO));
    t.Campo("NALUM").AsignarTexto(a.NALUM ? Numero("%d", a.NALUM) : "");
    t.Campo("NHORAS").AsignarTexto(a.NHORAS.str());
    t.Campo("SESI").AsignarTexto(a.SESI.str());
    t.Campo("TIPO").AsignarTexto(Caracter(a.TIPO));
    t.Campo("BANDAH").AsignarTexto(a.BANDAH <= 1 ? Numero("%d", a.BANDAH) : " ");
    t.Campo("NCON").AsignarTexto(a.NCON >= 1 && a.NCON <= 999 ? Numero("%03d", a.NCON) : "");
    t.Campo("NCONFLEX").AsignarTexto(a.NCONFLEX >= 1 && a.NCONFLEX <= 999 ? Numero("%03d", a.NCONFLEX) : "");
    t.Campo("NIVELCON").AsignarTexto(a.NIVELCON >= 1 && a.NIVELCON <= 20 ? Numero("%d", a.NIVELCON) : "");
    t.Campo("SESICON").AsignarTexto(a.SESICON.str());
    t.Campo("PREF").AsignarTexto(ConvertirPrefATexto(a.PREF));
    t.Campo("CUAD").AsignarTexto(TextoCuad(a.CUAD));
    // An asterisk in PROF wins over any id. Below IdIndeterminado the id is an index and is
    // translated to the teacher's N; anything else is written as IdVacio.
    t.Campo("PROFN").Asignar(a.PROF[0] == '*' ? IdIndeterminado
                             : a.IdProf < IdIndeterminado ? NumeroDe(M().Profes, a.IdProf)
                                                          : IdVacio);
    t.Campo("GRUPN").Asignar(a.IdGrupo < IdIndeterminado ? NumeroDe(M().Grupos, a.IdGrupo) : IdVacio);
    t.Campo("AULAN").Asignar(AulaN(a));
    t.Campo("MARCA").Asignar(a.MARCA);
}

void EscribirAsigProf(Tabla& t, const TAsigProf& l, int n) {
    t.Campo("N").Asignar(n);
    t.Campo("ID").Asignar(l.id);
    t.Campo("ASIG").AsignarTexto(l.ASIG.str());
    t.Campo("NIVEL").AsignarTexto(l.NIVEL.str());
    t.Campo("CURSO").AsignarTexto(l.CURSO.str());
    for (int k = 0; k < 10; ++k) {
        t.Campo("PR" + std::to_string(k + 1)).AsignarTexto(l.PR[k].str());
        // A count of zero is stored as null, not as 0.
        CampoTabla ngr = t.Campo("NGR" + std::to_string(k + 1));
        if (l.NGR[k])
            ngr.Asignar(l.NGR[k]);
        else
            ngr.AsignarNulo();
    }
}

// Empties the table and writes one row per entry through `escribir`, which
// returns false for the entries it skips.
template <typename Escribir>
void ReescribirTabla(TDataMod& dm, Tabla& t, int cuantos, Escribir escribir) {
    // Marks the tables as being filled, so that ActualizarCalculadosAsig returns at once for the
    // rows written below.
    const ConservarValor rellenando(dm.RellenandoTablas, 1);
    t.Abrir();
    dm.VaciarTabla(t);
    // Bound views do not follow the cursor through each new row; they are switched on again once
    // it is back on the first one.
    t.DesactivarControles();
    {
        // The inner block ends the bulk scope before the cursor moves to the first row and the
        // controls come back.
        BaseDatos::AmbitoMasivo masivo(t.base());
        // Counts rows written, not entries visited. The callback receives it by reference and
        // raises it only for entries it keeps, so if entry 1 of 0 to 2 is skipped, the rows are
        // numbered 1 and 2 without a gap.
        int n = 0;
        for (int i = 0; i < cuantos; ++i) escribir(i, n);
    }
    t.Primero();
    t.ActivarControles();
}

}  // namespace

void LeerCuad(TCuadrante& cuad, Tabla& t) {
    const int n = LargoMapa();
    // Cells the stored text does not reach stay as dots, and text longer than the map is cut.
    // Cells beyond the length in use are left untouched.
    std::fill_n(cuad.begin(), n, '.');
    std::string texto = t.Campo("CUAD").ComoTexto();
    std::copy_n(texto.begin(), std::min<std::size_t>(texto.size(), n), cuad.begin());
}

// The text has the full length in use, trailing dots included, so LeerCuad gets back the same
// cells while days and hours do not change.
std::string TextoCuad(const TCuadrante& cuad) { return std::string(cuad.data(), LargoMapa()); }

// Restores the earlier value rather than 0, so a nested use inside a longer filling does not lower
// the flag too soon.
Rellenando::Rellenando(TDataMod& dm) : dm_(dm), antes_(dm.RellenandoTablas) { dm_.RellenandoTablas = 1; }
Rellenando::~Rellenando() { dm_.RellenandoTablas = antes_; }

// Proposes how to split a weekly load, counted in half hours, into sessions. Up to 28 halves it
// gives one "1" per hour plus a half-hour mark if one is left over: 7 halves give three "1" and
// the mark.
std::string SesionesPorDefecto(const char* horas) {
    const int h = LeerMediasHoras(horas);
    const std::string media(1, static_cast<char>(MediaHora));
    if (h > 56) return {};
    if (h <= 28) return std::string(static_cast<std::size_t>(h / 2), '1') + (h % 2 ? media : std::string());
    static const std::array<std::string, 4> resto = {"", media, "1", "1" + media};
    // From 29 to 56 halves, two-hour sessions are used, and the remainder picks its ending from
    // the array: 31 halves give seven "2", then "1" and the half-hour mark for the 3 left.
    return std::string(static_cast<std::size_t>(h / 4), '2') + resto[static_cast<std::size_t>(h % 4)];
}

// Filters a key typed in a cell; 0 means the key is refused. Columns missing from the table below
// accept everything, while the listed ones take digits plus their own extra characters: "(" passes
// in SESICON but not in SESI.
char TeclaAsig(const std::string& campo, char tecla) {
    struct Columna {
        const char* campo;
        bool media;
        const char* otras;
    };
    static const std::array<Columna, 6> columnas = {{{"NALUM", false, ""},
                                                     {"NCON", false, ""},
                                                     {"NCONFLEX", false, ""},
                                                     {"NHORAS", true, ""},
                                                     {"SESI", true, "."},
                                                     {"SESICON", true, ".()"}}};
    for (const Columna& c : columnas) {
        if (campo != c.campo) continue;
        if (tecla >= '0' && tecla <= '9') return tecla;
        // A double quote is the way to type a half hour; the columns that take halves receive the
        // MediaHora character in its place.
        if (tecla == '"') return c.media ? static_cast<char>(MediaHora) : 0;
        return tecla && std::strchr(c.otras, tecla) ? tecla : 0;
    }
    return tecla;
}

// Copies the values worked out in the model back into the current row. It does nothing during a
// filling or a check, with a line outside the model, or with the table closed. The row is not
// posted here.
void ActualizarCalculadosAsig(TDataMod& dm, Tabla& t, int linea) {
    if (dm.RellenandoTablas || dm.Comprobando || linea < 0 || linea >= MaxAsig || !t.Activa()) return;
    const TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(linea)];
    Rellenando rellenando(dm);
    // A row already being edited or inserted keeps its state; only a browsed one has to enter
    // editing before its fields are assigned.
    if (t.Estado() == EstadoTabla::Navegando) t.Editar();
    for (int k = 0; k < 5; ++k) t.Campo("AULA" + std::to_string(k)).AsignarTexto(a.AULA[static_cast<std::size_t>(k)].str());
    t.Campo("GRUPN").Asignar(a.IdGrupo);
    t.Campo("PROFN").Asignar(a.IdProf);
    t.Campo("AULAN").Asignar(a.IdAula);
    // A connection equal to IdVacio leaves the column as it is. Otherwise the three-digit text is
    // assigned only when it differs from the one in the row.
    for (auto [campo, valor] : {std::pair{"NCON", a.NCON}, std::pair{"NCONFLEX", a.NCONFLEX}}) {
        if (valor == IdVacio) continue;
        const std::string texto = Numero("%03d", valor);
        if (t.Campo(campo).ComoTexto() != texto) t.Campo(campo).AsignarTexto(texto);
    }
}

void NombreAsigEnFila(TDataMod& dm, Tabla& t) {
    const std::string asig = t.Campo("ASIG").ComoTexto();
    // A separate table object does the search, so the cursor of the module's own subject-name
    // table stays where it is.
    Tabla nombres(dm.FDConnection, "NomAsg", "ABREV");
    nombres.Abrir();
    // An empty or unknown abbreviation leaves the name already in the row.
    if (asig.empty() || !nombres.BuscarClave({TextoAnsi(asig)})) return;
    Rellenando rellenando(dm);
    t.Campo("NOMASIG").AsignarTexto(nombres.Campo("NOMBRE").ComoTexto());
}

// Rebuilds the list of levels and courses from the groups, after a first blank row. With mode 1
// each level also gets a row without course: a group of level ESO and course 1 gives "ESO" alone
// and then "ESO" with "1"; in other modes only the pair is added.
void CrearNivCur(TDataMod& dm, int modo) {
    Tabla& niv = dm.TablaNivCur;
    niv.Abrir();
    dm.VaciarTabla(niv);
    int n = 0;
    auto anadir = [&](const std::string& nivel, const std::string& curso) {
        niv.Anadir();
        niv.Campo("N").Asignar(++n);
        niv.Campo("NIVEL").AsignarTexto(nivel);
        niv.Campo("CURSO").AsignarTexto(curso);
        niv.Grabar();
    };
    anadir("", "");
    // Levels and level-course pairs share one list of keys.
    std::set<std::string> vistas;
    Tabla grupos(dm.FDConnection, "Grup", "ABREV");
    grupos.Abrir();
    for (grupos.Primero(); !grupos.Eof(); grupos.Siguiente()) {
        const std::string nivel = grupos.Campo("NIVEL").ComoTexto(), curso = grupos.Campo("CURSO").ComoTexto();
        if (modo == 1 && vistas.insert(nivel).second) anadir(nivel, "");
        // A group without course has the same key as its bare level, so in mode 1 it does not add
        // that row twice.
        if (vistas.insert(nivel + curso).second) anadir(nivel, curso);
    }
}


// Reads the table's current row into teacher `id`; an index outside the model is ignored without
// notice.
void FilaAModeloProf(Tabla& t, int id) {
    if (id < 0 || id >= MaxProfes) return;
    TRecurso& r = M().Profes[id];
    LeerComunRecurso(r, t, id);
    LeerTexto(r.NOMBRE, t, "NOMBRE");
    LeerTexto(r.DEPART, t, "DEPART");
    LeerTexto(r.EMAIL, t, "EMAIL");
    std::string banda = t.Campo("BANDAH").ComoTexto();
    // The column is text: only "0" and "1" are bands, and a blank or anything else becomes -1,
    // which EscribirProf writes back as a blank.
    r.BANDAH = banda == "0" ? 0 : banda == "1" ? 1 : -1;
    r.MAXHDIA = t.Campo("MAXHDIA").ComoEntero();
    r.MINHDIA = t.Campo("MINHDIA").ComoEntero();
    SubirCuenta(M().NumProfes, id);
}

void FilaAModeloGrup(Tabla& t, int id) {
    if (id < 0 || id >= MaxGrupos) return;
    TRecurso& r = M().Grupos[id];
    LeerComunRecurso(r, t, id);
    // Groups have no name column; the field exists because teachers, groups and rooms share one
    // record type, so an old value is cleared.
    r.NOMBRE.limpiar();
    LeerTexto(r.TURNO, t, "TURNO");
    LeerTexto(r.NIVEL, t, "NIVEL");
    LeerTexto(r.CURSO, t, "CURSO");
    LeerTexto(r.GRUPO, t, "GRUPO");
    LeerTexto(r.TUTOR, t, "TUTOR");
    LeerTexto(r.DESCRIP, t, "DESCRIP");
    r.MAXALUM() = t.Campo("MAXALUM").ComoEntero();
    r.BANDAH = t.Campo("BANDAH").ComoEntero();
    SubirCuenta(M().NumGrupos, id);
}

void FilaAModeloAula(Tabla& t, int id) {
    if (id < 0 || id >= MaxAulas) return;
    TRecurso& r = M().Aulas[id];
    LeerComunRecurso(r, t, id);
    // These fields belong to groups and have no counterpart in the room row, so nothing left in
    // the shared record type survives the reading.
    r.TURNO.limpiar();
    r.NIVEL.limpiar();
    r.CURSO.limpiar();
    r.GRUPO.limpiar();
    r.TUTOR.limpiar();
    LeerTexto(r.NOMBRE, t, "NOMBRE");
    LeerTexto(r.EDIFICIO, t, "EDIFICIO");
    r.MAXALUM() = t.Campo("MAXALUM").ComoEntero();
    SubirCuenta(M().NumAulas, id);
}

namespace {

// Updates only the two map columns, straight in the database and by ID. The table object's cursor
// and any edit in progress are not used.
bool MapaEnFila(Tabla& t, int id, const TCodigoPref& pref, const TCuadrante& cuad) {
    return EnBaseDatos([&] {
        const std::string& tabla = t.NombreTabla();
        t.base().Ejecutar("UPDATE " + tabla + " SET PREF = ?, CUAD = ? WHERE ID = ?",
                          {TextoAnsi(ConvertirPrefATexto(pref)), TextoAnsi(TextoCuad(cuad)), Valor::Entero(id)}, tabla);
    });
}

}  // namespace

// Stores the map of one teacher, group or room; a type that is neither teacher nor group goes to
// the room table. False for an index out of range, before the database is touched.
bool MapaATabla(TDataMod& dm, TipoRecurso tipo, int id) {
    if (id < 0 || id >= MaxProfes) return false;
    const TRecurso& r = M().recursos(tipo)[static_cast<std::size_t>(id)];
    Tabla& t = tipo == TipoRecurso::Prof ? dm.TablaProf : tipo == TipoRecurso::Grup ? dm.TablaGrup : dm.TablaAula;
    return MapaEnFila(t, id, r.PREF, r.CUAD);
}

bool MapaLineaATabla(TDataMod& dm, int id) {
    if (id < 0 || id >= MaxAsig) return false;
    const TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(id)];
    return MapaEnFila(dm.TablaAsig, id, a.PREF, a.CUAD);
}

void ModeloATablaAsig(TDataMod& dm) {
    const bool detalleAbierto = dm.TablaAsigEstruct.Activa();
    // The detail table shows rows of the one about to be emptied, so it stays closed during the
    // rewriting and is reopened only if it was open.
    dm.TablaAsigEstruct.Cerrar();
    TModelo& m = M();
    ReescribirTabla(dm, dm.TablaAsig, std::min(m.NumAsig, MaxAsig), [&](int i, int& n) {
        const TAsignatura& a = m.Asignaturas[i];
        if (a.id < 0 || a.id >= MaxAsig) return;
        // The order follows the position in the model, not the row number: if entry 1 is skipped,
        // entry 2 gets order 3 but row number 2.
        if (TTrabajoAsig* tr = ObtenerTrabajoAsig(i)) tr->Orden = i + 1;
        ExigirFila(dm.TablaAsig.Anadir(), dm.TablaAsig);
        EscribirAsig(dm.TablaAsig, a, ++n);
        ExigirFila(dm.TablaAsig.Grabar(), dm.TablaAsig);
    });
    // A resource's lines shown beside it are read again from the new rows.
    if (detalleAbierto) dm.TablaAsigEstruct.Abrir();
}

void ModeloATablaAsigProf(TDataMod& dm) {
    TModelo& m = M();
    ReescribirTabla(dm, dm.TablaAsigProf, std::min(m.NumAsigProf, MaxAsigProf), [&](int i, int& n) {
        const TAsigProf& l = m.AsigProfs[i];
        if (l.id < 0 || l.id >= MaxAsigProf) return;
        ExigirFila(dm.TablaAsigProf.Anadir(), dm.TablaAsigProf);
        EscribirAsigProf(dm.TablaAsigProf, l, ++n);
        // Lets a plan line be found by its model index: the entry holds the number of the row it
        // has just been given.
        FilaAsigProf[static_cast<std::size_t>(i)] = n;
        ExigirFila(dm.TablaAsigProf.Grabar(), dm.TablaAsigProf);
    });
}

namespace {

// The columns every teacher, group and room row has.
void EscribirRecurso(Tabla& t, const TRecurso& r) {
    // N is the number kept in the model, not a running count as in the subject lines, because
    // NumeroDe uses it to refer to the resource from other tables.
    t.Campo("N").Asignar(r.N);
    t.Campo("ID").Asignar(r.id);
    t.Campo("ABREV").AsignarTexto(r.ABREV.str());
    t.Campo("PREF").AsignarTexto(ConvertirPrefATexto(r.PREF));
    t.Campo("CUAD").AsignarTexto(TextoCuad(r.CUAD));
}

void EscribirProf(Tabla& t, const TRecurso& r) {
    EscribirRecurso(t, r);
    t.Campo("NOMBRE").AsignarTexto(r.NOMBRE.str());
    t.Campo("DEPART").AsignarTexto(r.DEPART.str());
    t.Campo("EMAIL").AsignarTexto(r.EMAIL.str());
    t.Campo("MAXHDIA").Asignar(r.MAXHDIA);
    t.Campo("MINHDIA").Asignar(r.MINHDIA);
    // "0" stays "0"; no band is a blank.
    t.Campo("BANDAH").AsignarTexto(r.BANDAH == 0 || r.BANDAH == 1 ? Numero("%d", r.BANDAH) : " ");
}

void EscribirGrup(Tabla& t, const TRecurso& r) {
    EscribirRecurso(t, r);
    t.Campo("TURNO").AsignarTexto(r.TURNO.str());
    t.Campo("NIVEL").AsignarTexto(r.NIVEL.str());
    t.Campo("CURSO").AsignarTexto(r.CURSO.str());
    t.Campo("GRUPO").AsignarTexto(r.GRUPO.str());
    t.Campo("TUTOR").AsignarTexto(r.TUTOR.str());
    t.Campo("MAXALUM").Asignar(r.MAXALUM());
    t.Campo("DESCRIP").AsignarTexto(r.DESCRIP.str());
    t.Campo("BANDAH").Asignar(r.BANDAH);
}

void EscribirAula(Tabla& t, const TRecurso& r) {
    EscribirRecurso(t, r);
    t.Campo("NOMBRE").AsignarTexto(r.NOMBRE.str());
    t.Campo("EDIFICIO").AsignarTexto(r.EDIFICIO.str());
    t.Campo("MAXALUM").Asignar(r.MAXALUM());
}

// The row that stands for undetermined teachers or rooms.
void EscribirIndeterminado(Tabla& t, const char* nombre) {
    t.Campo("N").Asignar(0);
    t.Campo("ID").Asignar(IdIndeterminado);
    t.Campo("ABREV").AsignarTexto("*");
    t.Campo("NOMBRE").AsignarTexto(nombre);
}

// One row per entity in use, then the row of the undetermined ones when asked.
void ReescribirRecursos(TDataMod& dm, TipoRecurso tipo, Tabla& t, void (*escribir)(Tabla&, const TRecurso&),
                        const char* indeterminado) {
    TModelo& m = M();
    const int cuantos = std::min(m.numRecursos(tipo), 1000);
    // One pass more than there are entities: with 3 teachers, passes 0 to 2 write them and pass 3
    // writes the undetermined row, or nothing when no text was given for it.
    ReescribirTabla(dm, t, cuantos + 1, [&](int i, int&) {
        if (i == cuantos) {
            if (!indeterminado) return;
            ExigirFila(t.Anadir(), t);
            EscribirIndeterminado(t, indeterminado);
        } else {
            const TRecurso& r = m.recursos(tipo)[static_cast<std::size_t>(i)];
            if (r.id < 0 || r.id >= 1000) return;
            ExigirFila(t.Anadir(), t);
            escribir(t, r);
        }
        ExigirFila(t.Grabar(), t);
    });
}

}  // namespace

void ModeloATablaProf(TDataMod& dm) {
    // Quotes in a department would break the department's look-ups: they become blanks in the model too.
    for (TRecurso& p : M().Profes)
        for (std::size_t i = 0; i < p.DEPART.largo(); ++i)
            if (p.DEPART[i] == '"' || p.DEPART[i] == '\'') p.DEPART[i] = ' ';
    ReescribirRecursos(dm, TipoRecurso::Prof, dm.TablaProf, EscribirProf,
                       M().usarProfIndet ? "***Asig. con Prof. indeterminado***" : nullptr);
}

void ModeloATablaGrup(TDataMod& dm) { ReescribirRecursos(dm, TipoRecurso::Grup, dm.TablaGrup, EscribirGrup, nullptr); }

void ModeloATablaAula(TDataMod& dm) {
    // Alternative rooms need the extra row as well: AulaN marks a line with two or more rooms as
    // IdIndeterminado, which is this row's ID.
    const bool indeterminada = M().usarAulaIndet || M().usarAulasAlter;
    ReescribirRecursos(dm, TipoRecurso::Aula, dm.TablaAula, EscribirAula,
                       indeterminada ? "***Asig. con Aula indeterminada***" : nullptr);
}

namespace {

// White, 0xFFFFFF, already counts as out of range. Such a background takes the colour ColorConex
// gives for the entry's index, and such a font colour becomes 0. The record is not const because
// these repairs stay in the model.
void EscribirNomAsig(Tabla& t, TNomAsig& r, int i, int n) {
    // Colours out of range are repaired in the model first.
    if (r.COLORFONDO >= 0xFFFFFF) r.COLORFONDO = ColorConex(i);
    if (r.ESTILOFOND >= 8) r.ESTILOFOND = 0;
    if (r.COLORFUENT >= 0xFFFFFF) r.COLORFUENT = 0;
    t.Campo("N").Asignar(n);
    t.Campo("ID").Asignar(r.id);
    t.Campo("NOMBRE").AsignarTexto(r.NOMBRE.str());
    t.Campo("ABREV").AsignarTexto(r.ABREV.str());
    t.Campo("ABREV8").AsignarTexto(r.ABREV8.str());
    t.Campo("POND").Asignar(r.POND);
    t.Campo("ACTIV").Asignar(r.ACTIV);
    t.Campo("COLORFONDO").AsignarTexto(std::to_string(r.COLORFONDO));
    t.Campo("ESTILOFOND").Asignar(r.ESTILOFOND);
    t.Campo("COLORFUENT").AsignarTexto(std::to_string(r.COLORFUENT));
    t.Campo("DENIVEL").AsignarTexto(r.DENIVEL.str());
    t.Campo("DECURSO").AsignarTexto(r.DECURSO.str());
}

void EscribirAsigDepart(Tabla& t, const TAsigDepart& l, int n) {
    t.Campo("N").Asignar(n);
    t.Campo("ID").Asignar(l.id);
    t.Campo("DEPART").AsignarTexto(l.DEPART.str());
    t.Campo("MARCA").Asignar(l.MARCA ? 1 : 0);
    t.Campo("ASIG").AsignarTexto(l.ASIG.str());
    t.Campo("NIVEL").AsignarTexto(l.NIVEL.str());
    t.Campo("CURSO").AsignarTexto(l.CURSO.str());
    t.Campo("NHORAS").AsignarTexto(l.NHORAS.str());
    t.Campo("SESI").AsignarTexto(l.SESI.str());
    t.Campo("TIPO").AsignarTexto(Caracter(l.TIPO));
    t.Campo("NGRUPOS").Asignar(l.NGRUPOS);
    t.Campo("THORAS").Asignar(l.THORAS);
    t.Campo("GRUPOS").AsignarTexto(l.GRUPOS.str());
    t.Campo("PROFINDET").Asignar(l.PROFINDET ? 1 : 0);
    // The ten teacher slots are numbered from 1 in the column names. Unlike in EscribirAsigProf, a
    // count of zero is stored as 0, not as null.
    for (std::size_t k = 0; k < 10; ++k) {
        const std::string n1 = std::to_string(k + 1);
        t.Campo("PR" + n1).AsignarTexto(l.PR[k].str());
        t.Campo("NGR" + n1).Asignar(l.NGR[k]);
        t.Campo("GR" + n1).AsignarTexto(l.GR[k].str());
    }
}

// One row per record in use of an array, numbered from 1 in model order.
template <typename Registros, typename Escribir>
void ReescribirRegistros(TDataMod& dm, Tabla& t, Registros& registros, int cuantos, int capacidad, Escribir escribir) {
    // The capacity limits both the entries visited and the ids accepted; an id outside it marks an
    // entry that gets no row.
    ReescribirTabla(dm, t, std::min(cuantos, capacidad), [&](int i, int& n) {
        auto& r = registros[static_cast<std::size_t>(i)];
        if (r.id < 0 || r.id >= capacidad) return;
        ExigirFila(t.Anadir(), t);
        escribir(t, r, i, ++n);
        ExigirFila(t.Grabar(), t);
    });
}

}  // namespace

void ModeloATablaNomAsg(TDataMod& dm) {
    // The list table is closed while its rows are replaced, and opened afterwards even if it was
    // closed before.
    dm.TablaNomAsgList.Cerrar();
    ReescribirRegistros(dm, dm.TablaNomAsg, M().NomAsigs, M().NumNomAsig, MaxNomAsig, EscribirNomAsig);
    dm.TablaNomAsgList.Abrir();
}

void ModeloATablaAsigDepart(TDataMod& dm) {
    ReescribirRegistros(dm, dm.TablaAsigDepart, M().AsigDeparts, M().NumAsigDepart, MaxAsigDepart,
                        [](Tabla& t, const TAsigDepart& l, int, int n) { EscribirAsigDepart(t, l, n); });
}

void ModeloATablaConcierto(TDataMod& dm) {
    ReescribirRegistros(dm, dm.TablaConcierto, M().Conciertos, M().NumConciertos, MaxConciertos,
                        [](Tabla& t, const TConcierto& c, int, int n) {
                            t.Campo("N").Asignar(n);
                            t.Campo("ID").Asignar(c.id);
                            t.Campo("CODCONC").AsignarTexto(c.CODCONC.str());
                            t.Campo("DESCONC").AsignarTexto(c.DESCONC.str());
                        });
}

// Adds the departments named by the teachers without emptying the table, so existing ones remain.
// A teacher without department gets "-" in the model too, which keeps both sides matching.
void SembrarDepartamentos(TDataMod& dm) {
    Tabla& depart = dm.TablaDepart;
    const bool abierta = depart.Activa();
    depart.Abrir();
    TModelo& m = M();
    auto anadir = [&depart](const std::string& dep) {
        // Many teachers share a department; only the first one seen adds its row.
        if (depart.BuscarClave({TextoAnsi(dep)})) return;
        ExigirFila(depart.Anadir(), depart);
        depart.Campo("DEP").AsignarTexto(dep);
        ExigirFila(depart.Grabar(), depart);
    };
    for (int i = 0; i < std::min(m.NumProfes, MaxProfes); ++i) {
        TRecurso& p = m.Profes[static_cast<std::size_t>(i)];
        if (p.id == IdVacio) continue;
        std::string dep = p.DEPART.str();
        // Trims blanks at both ends of the copy. If the text is all blanks, the first erase
        // empties it; the second then starts at position 0, since npos + 1 wraps round to it, and
        // does no harm.
        dep.erase(0, dep.find_first_not_of(' '));
        dep.erase(dep.find_last_not_of(' ') + 1);
        if (dep.empty()) {
            dep = "-";
            p.DEPART.asignar("-");
        }
        anadir(dep);
    }
    // With no teachers to take departments from, the table still ends with one row.
    if (depart.Vacia()) anadir("-");
    if (!abierta) depart.Cerrar();
}

void ModeloATablaConex(TDataMod& dm) {
    Tabla& t = dm.TablaConex;
    // Goes through every possible connection, since its index is its identity: connection 7 is
    // stored with ABREV 7 whatever rows come before it. Those without members get no row.
    ReescribirTabla(dm, t, MaxConex, [&](int n, int&) {
        TConexion& c = M().Conexiones[n];
        if (!EsConexion(n) || c.Miembros.empty()) return;
        if (c.ColorFondo >= 0xFFFFFF) c.ColorFondo = ColorConex(n);
        if (c.EstiloFondo >= 8) c.EstiloFondo = 0;
        if (c.ColorFuente >= 0xFFFFFF) c.ColorFuente = 0;
        ExigirFila(t.Anadir(), t);
        t.Campo("ABREV").Asignar(n);
        t.Campo("FLEX").Asignar(c.Flex);
        t.Campo("COLORFONDO").Asignar(c.ColorFondo);
        t.Campo("ESTILOFOND").Asignar(c.EstiloFondo);
        t.Campo("COLORFUENT").Asignar(c.ColorFuente);
        ExigirFila(t.Grabar(), t);
    });
}

// Rewrites the nine tables from the model. The writers take names and numbers from the model, not
// from tables written earlier. Departments are not included; SembrarDepartamentos adds them
// separately. A rejected row throws, and the tables after it are then not rewritten.
void ModeloATablas(TDataMod& dm) {
    ModeloATablaNomAsg(dm);
    ModeloATablaProf(dm);
    ModeloATablaGrup(dm);
    ModeloATablaAula(dm);
    ModeloATablaAsig(dm);
    ModeloATablaAsigProf(dm);
    ModeloATablaAsigDepart(dm);
    ModeloATablaConcierto(dm);
    ModeloATablaConex(dm);
}

namespace {

// Searches the whole array instead of stopping at NumAsigProf, because ConstruirAsigProf adds
// lines before it brings that count up to date.
bool TieneLineaPlan(int32_t nomAsig, const TRecurso& grupo) {
    for (const TAsigProf& l : M().AsigProfs)
        if (l.id != IdVacio && l.nomAsig == nomAsig && l.NIVEL == grupo.NIVEL && l.CURSO == grupo.CURSO) return true;
    return false;
}

// The lowest unused slot, which may be a gap between used lines; -1 when the array is full.
int PrimeraLineaLibre() {
    for (int i = 0; i < MaxAsigProf; ++i)
        if (M().AsigProfs[i].id == IdVacio) return i;
    return -1;
}

}  // namespace

// Makes sure each subject taught by an undetermined teacher has a plan line for the level and
// course of its group. Two groups of the same level and course with the same subject share one
// line. Lines already there are kept, and subjects without a valid group are passed over.
void ConstruirAsigProf() {
    TModelo& m = M();
    for (int i = 0; i < std::min(m.NumAsig, MaxAsig); ++i) {
        const TAsignatura& a = m.Asignaturas[i];
        if (a.PROF[0] != '*' || a.IdGrupo < 0 || a.IdGrupo >= MaxGrupos) continue;
        const TRecurso& grupo = m.Grupos[a.IdGrupo];
        if (TieneLineaPlan(a.IdNomAsig, grupo)) continue;
        int libre = PrimeraLineaLibre();
        // With no slot left the search ends, but the count below is still brought up to date.
        if (libre < 0) break;
        TAsigProf& l = m.AsigProfs[libre];
        l.id = libre;
        l.nomAsig = a.IdNomAsig;
        l.ASIG.asignar(a.ASIG);
        l.NIVEL.asignar(grupo.NIVEL);
        l.CURSO.asignar(grupo.CURSO);
    }
    // Counts again from the end, as new lines may have filled gaps or extended the array: slots 0,
    // 1 and 4 in use give 5, and none gives 0.
    m.NumAsigProf = 0;
    for (int i = MaxAsigProf - 1; i >= 0; --i)
        if (m.AsigProfs[i].id != IdVacio) {
            m.NumAsigProf = i + 1;
            break;
        }
}

}  // namespace medranto
