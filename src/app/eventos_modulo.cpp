/*
 * Handles rows being added to and deleted from the timetable's tables, keeping them in step with
 * the model in memory. A new timetable row looks for a free model record, gets its defaults and is
 * posted; only a successful post puts the record in use. A deletion clears the record, takes the
 * count again and, for names and resources, removes references held elsewhere. The new-row
 * handlers of the timetable do nothing while the tables are being filled from the model. The last
 * handlers refuse duplicate keys in the curriculum template.
 */
#include "app/eventos_modulo.h"

#include "model/colocacion.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/estado_horario.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "model/anillos.h"
#include "model/enteros.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

namespace {


// The CUAD text of a new row; freed model records are filled with the same character.
const std::string kMapaVacio(400, '.');

// The session fields that can hold the id of a resource of this type. The search for uses and the
// removal both walk this list, so a field left out here would keep the id of a deleted resource.
std::vector<int32_t TSesion::*> CamposSesion(TipoRecurso tipo) {
    switch (tipo) {
        case TipoRecurso::Prof:
            return {&TSesion::prof, &TSesion::profElegido, &TSesion::profElegidoGuardado, &TSesion::profReasig};
        case TipoRecurso::Grup: return {&TSesion::grupo, &TSesion::grupoReasig};
        case TipoRecurso::Aula: break;
    }
    return {&TSesion::aula, &TSesion::aulaElegida, &TSesion::aulaElegidaGuardada, &TSesion::aulaReasig};
}

int32_t TSesionIdAsig(const TAsignatura& a, TipoRecurso tipo) {
    return tipo == TipoRecurso::Prof ? a.IdProf : tipo == TipoRecurso::Grup ? a.IdGrupo : a.IdAula;
}

// `UltimaSesion` is an index, so loops over it include the bound; `NumAsig` is a count, so they
// stop before it. Both are cut to the array size, so that a larger value cannot lead past its end.
int UltimaSesionAcotada() { return std::min(M().UltimaSesion, MaxSesiones - 1); }
int NumAsigAcotado() { return std::min(M().NumAsig, MaxAsig); }

int32_t& CuentaRecursos(TipoRecurso tipo) {
    TModelo& m = M();
    return tipo == TipoRecurso::Prof ? m.NumProfes : tipo == TipoRecurso::Grup ? m.NumGrupos : m.NumAulas;
}

// The largest N among the records in use plus 10 (10 for the first one).
int32_t SiguienteNumeroRecurso(TipoRecurso tipo) {
    // Numbers 10, 20 and 47 give 57: gaps are not filled, and records not in use do not count.
    int32_t mayor = 0;
    for (const TRecurso& r : M().recursos(tipo))
        if (r.id != IdVacio) mayor = std::max(mayor, r.N);
    return mayor + 10;
}

void MarcarCambios() {
    CambiosPestana = 1;
    CambiosSinValidar = 1;
}

// A deleted row is a change of the timetable to be saved.
void MarcarBorrado() {
    MarcarCambios();
    Horario().DatosModificados = true;
}

// The model record reserved by a new row: marked in use so that the next
// new row gets another one.
template <typename Registros>
void ReservarRegistro(Registros& registros, int libre, int32_t& cuenta) {
    // A record's id is its own index; the deletions rely on this when they go from a row's ID
    // field straight to the array.
    registros[libre].id = libre;
    // The count bounds the indexes in use, gaps included: with a count of 5, taking record 2
    // leaves 5 and taking record 5 makes it 6.
    if (libre >= cuenta) cuenta = libre + 1;
}

// What a new subject name starts with: weight 1 and the colours of its number.
constexpr int kPonderacionNueva = 1, kEstiloFondoNuevo = 4;

// The overload for the model record sets the same four values; the two have to change together.
void DefectosNomAsg(Tabla& t, int numero) {
    t.Campo("POND").Asignar(kPonderacionNueva);
    t.Campo("COLORFONDO").AsignarTexto(std::to_string(ColorConex(numero)));
    t.Campo("ESTILOFOND").Asignar(kEstiloFondoNuevo);
    t.Campo("COLORFUENT").AsignarTexto("0");
}

// The model record of a new subject name holds its row's defaults at once,
// so that tables built again from the model before the row is typed in
// (the general parameters accepted, say) keep them.
void DefectosNomAsg(TNomAsig& n, int numero) {
    n.POND = kPonderacionNueva;
    n.COLORFONDO = ColorConex(numero);
    n.ESTILOFOND = kEstiloFondoNuevo;
    n.COLORFUENT = 0;
}

// Leaves `NumAsig` to the caller, which must take it again afterwards because the freed record may
// have been the last one.
void LiberarAsignatura(int id) {
    TAsignatura& a = M().Asignaturas[id];
    a = TAsignatura{};
    a.CUAD.fill('.');
}

// Clears the name as well as the id, since the tables are built again from the model and would
// otherwise still show the deleted name. The lines themselves stay in use.
void QuitarRecursoDeAsignaturas(TipoRecurso tipo, int32_t id) {
    for (int i = 0; i < NumAsigAcotado(); ++i) {
        TAsignatura& a = M().Asignaturas[i];
        if (TSesionIdAsig(a, tipo) != id) continue;
        if (tipo == TipoRecurso::Prof) {
            a.PROF.limpiar();
            a.IdProf = IdVacio;
        } else if (tipo == TipoRecurso::Grup) {
            a.GRUP.limpiar();
            a.IdGrupo = IdVacio;
        } else {
            a.AULA[0].limpiar();
            a.IdAula = IdVacio;
        }
    }
    M().NumAsig = UltimoEnUso(M().Asignaturas, MaxAsig);
}

// `PR` and `profs` run in parallel, ten places to a line. The search goes on after a hit, so a
// teacher named twice in one line is removed from both places.
void QuitarProfDePlan(int32_t id) {
    TModelo& m = M();
    for (int i = 0; i < std::min(m.NumAsigProf, MaxAsigProf); ++i)
        for (int k = 0; k < 10; ++k)
            if (m.AsigProfs[i].profs[k] == id) {
                m.AsigProfs[i].PR[k].limpiar();
                m.AsigProfs[i].profs[k] = IdVacio;
            }
}

int CapacidadRecursos(TipoRecurso tipo) {
    return tipo == TipoRecurso::Prof ? MaxProfes : tipo == TipoRecurso::Grup ? MaxGrupos : MaxAulas;
}

// Ends the operation after the message: the checks before a post count on nothing after this call
// being run.
void Avisar(const char* clave, const char* defecto) {
    Traducir(clave, defecto);
    MostrarMensaje(BufMensaje.data(), TituloAtencion.data(), MsgAviso);
    Abortar();
}

// A separate cursor of the template database finds the key (first index field).
bool ExisteEnPlantilla(BaseDatos& bd, const char* tabla, const char* indice, const std::string& clave,
                       const Filtro& filtro = {}) {
    // The table being posted keeps its position and its open row, because the search moves only
    // this local cursor.
    Tabla t(bd, tabla, indice);
    t.FijarFiltro(filtro);
    t.Filtrar(!filtro.vacio());
    t.Abrir();
    return t.BuscarClave({TextoAnsi(clave)});
}

// A connection number as the subject lines write it ("%03d"), with its
// flexibility; empty when the text is not a number 1 to 999.
struct NumeroConex {
    std::string texto;
    bool flexible = false;
};

// "7" gives "007". The range check comes first because the number then indexes `Conexiones`
// directly.
NumeroConex LeerNumeroConex(const std::string& texto) {
    const int64_t n = EnteroDeTexto(texto);
    if (n <= 0 || n >= MaxConex) return {};
    char b[8];
    std::snprintf(b, sizeof b, "%03d", static_cast<int>(n));
    return {b, M().Conexiones[n].Flex != 0};
}

}  // namespace


void LiberarRecurso(TipoRecurso tipo, int id) {
    TRecurso& r = M().recursos(tipo)[id];
    // The grid's cells lie outside the record and are reached through this pointer. It is kept
    // over the reset, or the record would lose its cells and its layer count.
    TRejilla rejilla = r.rejilla;
    r = TRecurso{};
    r.rejilla = rejilla;
    r.CUAD.fill('.');
    // The cells are emptied in every layer, so that no session of the deleted resource remains in
    // them.
    if (rejilla.celdas) std::fill_n(rejilla.celdas, rejilla.capas * NumMediasHoras, CeldaLibre);
    int32_t& cuenta = CuentaRecursos(tipo);
    // Taken after the reset, since the freed record may have been the last one in use.
    cuenta = UltimoEnUso(M().recursos(tipo), std::min(cuenta, CapacidadRecursos(tipo)));
    MarcarBorrado();
}

// Expects the resource's record to be freed already. The start handed to the grids is the
// session's hour less its offset and part: with hour 10, offset 1, part 1 and a step of 2 it is 10
// - (1 + 1) * 2 = 6.
void QuitarRecursoDeSesiones(TipoRecurso tipo, int32_t id) {
    // The rings keep their places; the resource's own grid is emptied with
    // its record.
    for (int s = 0; s <= UltimaSesionAcotada(); ++s) {
        TSesion& sesion = M().Sesiones[s];
        bool nombrado = false;
        for (int32_t TSesion::*campo : CamposSesion(tipo))
            if (sesion.*campo == id) {
                sesion.*campo = IdVacio;
                nombrado = true;
            }
        if (!nombrado) continue;
        // Reached only for a session that named the resource, so a deletion that touches no
        // session leaves the solution unmarked.
        M().SolucionModificada = 1;
        // A session handed to the resource by hand goes back to its line's
        // own one, whose grid takes it where free; a clash left there is the
        // rebuild's to take out and name.
        if (sesion.colocada() && RecursoEfectivo(sesion, tipo) != IdVacio)
            PonerSesionEnRejillas(sesion, s, sesion.hora - (sesion.desplazamiento + sesion.parte) * PasoMedias(), false);
    }
}

// Looks in the places that `BorrarRecurso` clears: sessions, subject lines and, for teachers only,
// the plan lines. They must stay in step, because a false here frees the record without clearing
// any of them.
bool RecursoUsadoEnHorario(TipoRecurso tipo, int32_t id) {
    const TModelo& m = M();
    for (int s = 0; s <= UltimaSesionAcotada(); ++s)
        for (int32_t TSesion::*campo : CamposSesion(tipo))
            if (m.Sesiones[s].*campo == id) return true;
    for (int i = 0; i < NumAsigAcotado(); ++i)
        if (TSesionIdAsig(m.Asignaturas[i], tipo) == id) return true;
    if (tipo != TipoRecurso::Prof) return false;
    for (int i = 0; i < std::min(m.NumAsigProf, MaxAsigProf); ++i)
        for (int32_t p : m.AsigProfs[i].profs)
            if (p == id) return true;
    return false;
}

// ---- New rows ----

namespace {

// Defaults shared by the new rows of teachers, groups and rooms; refuses
// the row as the rules say. Returns the reserved index.
int NuevoRecurso(TDataMod& dm, Tabla& t, TipoRecurso tipo, int maxFilas) {
    // A locked list aborts the insertion; lack of room instead moves to the first row and returns
    // -1, on which the callers stop.
    if (M().NoNuevosNomasgProfGrupAula) Abortar();
    int libre = PrimerRegistroLibre(M().recursos(tipo), CapacidadRecursos(tipo));
    // Two separate limits: a free record in the model array, and the number of rows the caller
    // allows in the table.
    if (libre < 0 || t.NumeroRegistros() >= maxFilas) {
        t.Primero();
        return -1;
    }
    // Holds the index while the row is written and posted. `TerminarRecurso` puts it back to -1
    // only after a successful post, so it stays set while a refused row is open.
    dm.RegistroNuevo = libre;
    int32_t n = SiguienteNumeroRecurso(tipo);
    t.Campo("N").Asignar(n);
    t.Campo("ID").Asignar(libre);
    // The number doubles as the first abbreviation: the first group gets N 10 and ABREV "10".
    t.Campo("ABREV").AsignarTexto(std::to_string(n));
    t.Campo("CUAD").AsignarTexto(kMapaVacio);
    t.Campo("BANDAH").AsignarTexto("0");
    return libre;
}

// Nothing is reserved here by hand: `fila` carries the posted row over to the model, and so must
// run after the post.
void TerminarRecurso(TDataMod& dm, Tabla& t, int libre, void (*fila)(Tabla&, int)) {
    Puerto<PuertoMarcoDatos>::Actual().ActualizarPanelPref();
    if (!t.Grabar()) return;  // refused: the row stays open and out of the model
    dm.RegistroNuevo = -1;
    MarcarCambios();
    fila(t, libre);
}

}  // namespace

void TDataMod::TablaNomAsgNewRecord(Tabla& t) {
    if (RellenandoTablas) return;
    if (M().NoNuevosNomasgProfGrupAula) Abortar();
    int libre = PrimerRegistroLibre(M().NomAsigs, MaxNomAsig);
    if (libre < 0) return t.Primero();
    // Here it is only a mark that a row is being filled in, not an index as for teachers, groups
    // and rooms, and it is taken back before the post.
    RegistroNuevo = 1;
    // The main table is counted when open, since `t` may be another table. With 12 rows the new
    // one gets number 13, which also decides its colour.
    NumeroNuevo = (TablaNomAsg.Activa() ? TablaNomAsg : t).NumeroRegistros() + 1;
    t.Campo("N").Asignar(NumeroNuevo);
    t.Campo("ID").Asignar(libre);
    DefectosNomAsg(t, NumeroNuevo);
    RegistroNuevo = -1;
    CambiosPestana = 1;
    if (!t.Grabar()) return;
    // After the post, so that a refused row takes no record.
    ReservarRegistro(M().NomAsigs, libre, M().NumNomAsig);
    DefectosNomAsg(M().NomAsigs[libre], NumeroNuevo);
}

void TDataMod::TablaProfNewRecord(Tabla& t) {
    if (RellenandoTablas) return;
    int libre = NuevoRecurso(*this, t, TipoRecurso::Prof, MaxProfes + 1);
    if (libre < 0) return;
    // The two limits start from the general values the model holds at this moment.
    t.Campo("MAXHDIA").Asignar(M().maxPrDia);
    t.Campo("MINHDIA").Asignar(M().minPrDia);
    TerminarRecurso(*this, t, libre, FilaAModeloProf);
}

void TDataMod::TablaGrupNewRecord(Tabla& t) {
    if (RellenandoTablas) return;
    int libre = NuevoRecurso(*this, t, TipoRecurso::Grup, MaxGrupos);
    if (libre < 0) return;
    t.Campo("MAXALUM").Asignar(0);
    TerminarRecurso(*this, t, libre, FilaAModeloGrup);
}

void TDataMod::TablaAulaNewRecord(Tabla& t) {
    if (RellenandoTablas) return;
    int libre = NuevoRecurso(*this, t, TipoRecurso::Aula, MaxAulas);
    if (libre < 0) return;
    t.Campo("MAXALUM").Asignar(0);
    TerminarRecurso(*this, t, libre, FilaAModeloAula);
}

namespace {

// The start shared by both new-row events of subject lines.
int NuevaAsignatura(TDataMod& dm, Tabla& t) {
    // Nothing is marked in use yet; `TerminarAsignatura` does that after the post, so a refused
    // line leaves the record free.
    int libre = PrimerRegistroLibre(M().Asignaturas, MaxAsig);
    if (libre < 0) {
        t.Primero();
        return -1;
    }
    dm.RegistroNuevo = libre;
    // After the last line shown, which under a filter or in a resource's
    // grid is not the table's row count.
    dm.NumeroNuevo = NumeroTrasVista(t);
    t.Campo("ID").Asignar(libre);
    t.Campo("N").Asignar(dm.NumeroNuevo);
    // A starting text that the subject filter may replace in `TablaAsigNewRecord`.
    t.Campo("ASIG").AsignarTexto(".");
    t.Campo("CUAD").AsignarTexto(kMapaVacio);
    return libre;
}

// Unlike `TerminarRecurso`, this ends the new-row state and raises the change marks before the
// post, so both happen even when the line is refused.
void TerminarAsignatura(TDataMod& dm, Tabla& t, int libre) {
    dm.RegistroNuevo = -1;
    MarcarCambios();
    if (t.Grabar()) ReservarRegistro(M().Asignaturas, libre, M().NumAsig);
}

// A flexible connection goes to its own field and the other one is left alone. Text that is no
// valid number changes neither.
void PonerConex(Tabla& t, const std::string& texto) {
    NumeroConex c = LeerNumeroConex(texto);
    if (!c.texto.empty()) t.Campo(c.flexible ? "NCONFLEX" : "NCON").AsignarTexto(c.texto);
}

}  // namespace

void TDataMod::TablaAsigNewRecord(Tabla& t) {
    if (RellenandoTablas) return;
    int libre = NuevaAsignatura(*this, t);
    if (libre < 0) return;
    PuertoMarcoDatos& marco = Puerto<PuertoMarcoDatos>::Actual();
    // A new line takes over the texts being filtered by, so that it fits the view it was added in.
    // Blank filters are skipped, which leaves the defaults in place.
    const std::pair<FiltroAsig, const char*> filtros[] = {
        {FiltroAsig::Asig, "ASIG"}, {FiltroAsig::Prof, "PROF"}, {FiltroAsig::Grup, "GRUP"}, {FiltroAsig::Aula, "AULA0"}};
    for (const auto& [filtro, campo] : filtros) {
        std::string texto = marco.TextoFiltro(filtro);
        if (!SinBlancos(texto, " ").empty()) t.Campo(campo).AsignarTexto(texto);
    }
    PonerConex(t, marco.TextoFiltro(FiltroAsig::Conex));
    t.Campo("BANDAH").AsignarTexto("0");
    // Read before the post, so that the test below does not depend on what posting does to
    // `NumeroNuevo`.
    int numero = NumeroNuevo;
    TerminarAsignatura(*this, t, libre);
    if (numero > 1) t.FijarCamposIndice("N");
}

void TDataMod::TablaAsigEstructNewRecord(Tabla& t) {
    if (RellenandoTablas) return;
    int libre = NuevaAsignatura(*this, t);
    if (libre < 0) return;
    // The line belongs to the resource or connection selected on the current tab, so its
    // abbreviation is copied from the row on which that table stands.
    switch (Puerto<PuertoMarcoDatos>::Actual().PestanaActual()) {
        case PestanaDatos::Profes: t.Campo("PROF").AsignarTexto(TablaProf.Campo("ABREV").ComoTexto()); break;
        case PestanaDatos::Grupos: t.Campo("GRUP").AsignarTexto(TablaGrup.Campo("ABREV").ComoTexto()); break;
        case PestanaDatos::Aulas: {
            std::string aula = TablaAula.Campo("ABREV").ComoTexto();
            t.Campo("AULA0").AsignarTexto(aula);
            for (int k = 1; k < 5; ++k) t.Campo("AULA" + std::to_string(k)).AsignarTexto("");
            // "*" is the abbreviation of the undetermined room, so its id is written along with
            // the text.
            if (aula == "*") t.Campo("AULAN").Asignar(IdIndeterminado);
            break;
        }
        case PestanaDatos::Conex: PonerConex(t, TablaConex.Campo("ABREV").ComoTexto()); break;
        case PestanaDatos::Otra: break;
    }
    TerminarAsignatura(*this, t, libre);
}

void TDataMod::TablaConciertoNewRecord(Tabla& t) {
    if (RellenandoTablas) return;
    int libre = PrimerRegistroLibre(M().Conciertos, MaxConciertos);
    // With no free record the handler ends here, before any field of the row is written.
    if (libre < 0) return t.Primero();
    RegistroNuevo = 1;
    NumeroNuevo = t.NumeroRegistros() + 1;
    t.Campo("N").Asignar(NumeroNuevo);
    t.Campo("ID").Asignar(libre);
    RegistroNuevo = -1;
    if (t.Grabar()) ReservarRegistro(M().Conciertos, libre, M().NumConciertos);
}

void TDataMod::TablaAsigProfNewRecord(Tabla& t) {
    if (RellenandoTablas) return;
    int libre = PrimerRegistroLibre(M().AsigProfs, MaxAsigProf);
    if (libre < 0) return t.Primero();
    if (TablaNomAsgList.Activa()) TablaNomAsgList.Primero();
    RegistroNuevo = libre;
    NumeroNuevo = t.NumeroRegistros() + 1;
    t.Campo("ID").Asignar(libre);
    t.Campo("N").Asignar(NumeroNuevo);
    t.Campo("ASIG").AsignarTexto(".");
    RegistroNuevo = -1;
    MarcarCambios();
    // The record is only marked in use here; the row's fields are not copied into it.
    if (t.Grabar()) ReservarRegistro(M().AsigProfs, libre, M().NumAsigProf);
}

void TDataMod::TablaAsigDepartNewRecord(Tabla& t) {
    if (RellenandoTablas) return;
    int libre = PrimerRegistroLibre(M().AsigDeparts, MaxAsigDepart);
    if (libre < 0) return t.Primero();
    RegistroNuevo = 1;
    // The next line of the department shown: what another table's new row
    // left in NumeroNuevo would number the fault rows of this line wrong.
    NumeroNuevo = t.NumeroRegistros() + 1;
    t.Campo("MARCA").Asignar(1);
    if (TablaDepart.Activa()) t.Campo("DEPART").AsignarTexto(TablaDepart.Campo("DEP").ComoTexto());
    t.Campo("ID").Asignar(libre);
    t.Campo("N").Asignar(NumeroNuevo);
    t.Campo("ASIG").AsignarTexto(".");
    RegistroNuevo = -1;
    // A refused row is still open, so there is nothing to reserve or to reopen. A posted one is
    // put back into editing at the end, so that typing can go on in the same line.
    if (!t.Grabar()) return;
    ReservarRegistro(M().AsigDeparts, libre, M().NumAsigDepart);
    MarcarCambios();
    t.Editar();
}

// Uses `NumeroNuevo` as it stands, so it has to be set before the row is inserted. The fields are
// filled in even while tables are being loaded; only the post is left out then.
void TDataMod::TablaNomAsgPlNewRecord(Tabla& t) {
    t.Campo("N").Asignar(NumeroNuevo);
    DefectosNomAsg(t, NumeroNuevo);
    if (!RellenandoTablas) (void)t.Grabar();  // a refused row stays open for the user
}

void TDataMod::TablaAsigCurPlNewRecord(Tabla& t) {
    t.Campo("N").Asignar(NumeroNuevo);
    // Ties the subject to the course shown, within which `TablaAsigCurPlBeforePost` looks for
    // duplicates.
    if (TablaNivCurPl.Activa()) t.Campo("NIVCUR").AsignarTexto(TablaNivCurPl.Campo("NIVCUR").ComoTexto());
    if (!RellenandoTablas) (void)t.Grabar();  // a refused row stays open for the user
}

// ---- Deletions ----

void TDataMod::TablaNomAsgBeforeDelete(Tabla& t) {
    TModelo& m = M();
    if (m.NoNuevosNomasgProfGrupAula) Abortar();
    int id = t.Campo("ID").ComoEntero();
    if (id < 0 || id >= MaxNomAsig) return;
    // The record is freed before the count is taken, as the count depends on it. The references to
    // it are then replaced with "-" in the lines.
    m.NomAsigs[id] = TNomAsig{};
    m.NumNomAsig = UltimoEnUso(m.NomAsigs, MaxNomAsig);
    CambiosPestana = 1;
    Horario().DatosModificados = true;
    for (int i = 0; i < NumAsigAcotado(); ++i) {
        TAsignatura& a = m.Asignaturas[i];
        if (a.IdNomAsig == id) {
            a.ASIG.asignar("-");
            a.IdNomAsig = IdVacio;
        }
        // Tested apart from the subject, because one line can use the same name in both places.
        if (a.IdActiv == id) {
            a.ACTIV.asignar("-");
            a.IdActiv = IdVacio;
        }
    }
    // Built again only once the whole loop is done, so that the rows show the "-" just written to
    // the model.
    ModeloATablaAsig(*this);
    for (int i = 0; i < std::min(m.NumAsigProf, MaxAsigProf); ++i)
        if (m.AsigProfs[i].nomAsig == id) {
            m.AsigProfs[i].ASIG.asignar("-");
            m.AsigProfs[i].nomAsig = IdVacio;
        }
    ModeloATablaAsigProf(*this);
    // Sessions lose only the id of the name; their place in the timetable is not touched.
    for (int s = 0; s <= UltimaSesionAcotada(); ++s)
        if (m.Sesiones[s].nomAsig == id) m.Sesiones[s].nomAsig = IdVacio;
}

void TDataMod::TablaAsigBeforeDelete(Tabla& t) {
    int id = t.Campo("ID").ComoEntero();
    // An ID outside the array leaves the model alone; the row's deletion is not stopped by it.
    if (id < 0 || id >= MaxAsig) return;
    LiberarAsignatura(id);
    M().NumAsig = UltimoEnUso(M().Asignaturas, MaxAsig);
    MarcarBorrado();
}

// Both tables carry the ID of a subject line of the model, so the same steps serve both.
void TDataMod::TablaAsigEstructBeforeDelete(Tabla& t) { TablaAsigBeforeDelete(t); }

void TDataMod::TablaAsigProfBeforeDelete(Tabla& t) {
    int id = t.Campo("ID").ComoEntero();
    if (id < 0 || id >= MaxAsigProf) return;
    TAsigProf& l = M().AsigProfs[id];
    l = TAsigProf{};
    // `IdVacio` is what marks a free teacher place, so the places are filled with it explicitly
    // after the reset.
    l.profs.fill(IdVacio);
    M().NumAsigProf = UltimoEnUso(M().AsigProfs, MaxAsigProf);
    MarcarBorrado();
}

void TDataMod::TablaAsigDepartBeforeDelete(Tabla& t) {
    int id = t.Campo("ID").ComoEntero();
    if (id < 0 || id >= MaxAsigDepart) return;
    TAsigDepart& l = M().AsigDeparts[id];
    l = TAsigDepart{};
    // As for the plan lines, each teacher place gets the free mark after the reset.
    l.profs.fill(IdVacio);
    M().NumAsigDepart = UltimoEnUso(M().AsigDeparts, MaxAsigDepart);
    MarcarBorrado();
}

void TDataMod::TablaNivCurPlBeforeDelete(Tabla&) {}

namespace {

void BorrarRecurso(TDataMod& dm, Tabla& t, TipoRecurso tipo) {
    if (M().NoNuevosNomasgProfGrupAula) Abortar();
    int32_t id = t.Campo("ID").ComoEntero();
    // The undetermined teacher and room, shown as "*", cannot be deleted. Groups are left out of
    // this test.
    if (tipo != TipoRecurso::Grup && id == IdIndeterminado && t.Campo("ABREV").ComoTexto() == "*") Abortar();
    if (id < 0 || id >= CapacidadRecursos(tipo)) return;
    // A resource named nowhere is freed without a question.
    if (!RecursoUsadoEnHorario(tipo, id)) return LiberarRecurso(tipo, id);
    Traducir("SAsigUsada",
             "Hay asignaturas que usan este nombre. Si lo borra, ser\xE1 eliminado de ellas. Puede cambiar la "
             "abreviatura. \xBF" "Borrar?");
    // Any answer but yes aborts here, before the model has been changed.
    if (MostrarMensaje(BufMensaje.data(), "Atenci\xF3n", MsgSiNo) != IdSi) Abortar();
    // The order matters: the record and its grid are emptied first, and the sessions come last,
    // because `QuitarRecursoDeSesiones` puts them only into the grids of resources that remain.
    LiberarRecurso(tipo, id);
    QuitarRecursoDeAsignaturas(tipo, id);
    // The subject lines shown come from the model, so they are built again after the names have
    // been removed from it.
    ModeloATablaAsig(dm);
    dm.TablaAsigEstruct.Abrir();
    if (tipo == TipoRecurso::Prof) {
        QuitarProfDePlan(id);
        ModeloATablaAsigProf(dm);
    }
    Puerto<PuertoMarcoDatos>::Actual().OcultarColumnasOpcionales();
    QuitarRecursoDeSesiones(tipo, id);
}

}  // namespace

void TDataMod::TablaProfBeforeDelete(Tabla& t) { BorrarRecurso(*this, t, TipoRecurso::Prof); }
void TDataMod::TablaGrupBeforeDelete(Tabla& t) { BorrarRecurso(*this, t, TipoRecurso::Grup); }
void TDataMod::TablaAulaBeforeDelete(Tabla& t) { BorrarRecurso(*this, t, TipoRecurso::Aula); }

// ---- Template checks ----

// A course's key is its level followed by its course. A course whose level
// or course is changed takes the new key, and its subjects with it: under
// the old key the add-group dialog found none of them for the course shown.
void TDataMod::TablaNivCurPlBeforePost(Tabla& t) {
    const bool nuevo = t.Estado() == EstadoTabla::Insercion;
    std::string nivel = t.Campo("NIVEL").ComoTexto(), curso = t.Campo("CURSO").ComoTexto();
    if (nivel.empty() || curso.empty()) return;
    // Level "B" and course "2" give the key "B2". The old key is read here because the field is
    // overwritten further down.
    const std::string clave = nivel + curso, antes = t.Campo("NIVCUR").ComoTexto();
    // An edited course that keeps its key would otherwise find its own stored row and be refused
    // as a duplicate.
    if (!nuevo && clave == antes) return;
    if (ExisteEnPlantilla(FDConnectionPlanti, "NivCurPl", "NIVCUR", clave))
        Avisar("SCursoExist", "Este curso ya existe.");
    t.Campo("NIVCUR").AsignarTexto(clave);
    // Only an edited course can have subjects under an earlier key; they are moved to the new one
    // so that they stay with their course.
    if (!nuevo)
        FDConnectionPlanti.Ejecutar("UPDATE AsigCurPl SET NIVCUR = ? WHERE NIVCUR = ?", {TextoAnsi(clave), TextoAnsi(antes)},
                                    "AsigCurPl");
}

void TDataMod::TablaNomAsgPlBeforePost(Tabla& t) {
    // Only insertions are checked, since a stored row being edited would find itself.
    if (t.Estado() != EstadoTabla::Insercion) return;
    std::string abrev = t.Campo("ABREV").ComoTexto();
    if (!abrev.empty() && ExisteEnPlantilla(FDConnectionPlanti, "NomAsgPl", "ABREV", abrev))
        Avisar("SAsigExist", "Esta asignatura ya existe.");
}

// The same abbreviation may appear in several courses, so the search is filtered by the key of the
// course shown. With the course table closed that key is empty.
void TDataMod::TablaAsigCurPlBeforePost(Tabla& t) {
    if (t.Estado() != EstadoTabla::Insercion) return;
    std::string abrev = t.Campo("ABREV").ComoTexto();
    if (abrev.empty()) return;
    std::string nivcur = TablaNivCurPl.Activa() ? TablaNivCurPl.Campo("NIVCUR").ComoTexto() : std::string();
    if (ExisteEnPlantilla(FDConnectionPlanti, "AsigCurPl", "ABREV", abrev, Filtro::Igual("NIVCUR", TextoAnsi(nivcur))))
        Avisar("SAsigExist", "Esta asignatura ya existe.");
}

}  // namespace medranto
