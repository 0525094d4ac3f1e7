// What the data module needs of the data-entry frame, without its window:
// the row loaders of teachers, groups and rooms, the writers that rebuild
// the subject-line and plan tables from the model, the plan lines of the
// undetermined teachers, the frame's change marks, and a port through which
// the frame (when it exists) gives its current tab and filter boxes.
#pragma once

#include <vector>

#include <string>

#include "dataentry/almacen/renumerar_tabla.h"
#include "model/modelo.h"
#include "model/puerto.h"
#include "platform/db/tabla.h"

namespace medranto {

class TDataMod;

// Change marks of the data frame: a row of the current tab was added or
// deleted; the input changed since the last check without faults.
extern int CambiosPestana;
extern int CambiosSinValidar;

enum class PestanaDatos { Otra, Profes, Grupos, Aulas, Conex };
enum class FiltroAsig { Asig, Prof, Grup, Aula, Conex };

// The base class stands for no data frame: no tab, empty filter boxes,
// nothing shown.
class PuertoMarcoDatos {
public:
    virtual ~PuertoMarcoDatos() = default;
    virtual PestanaDatos PestanaActual() { return PestanaDatos::Otra; }
    virtual std::string TextoFiltro(FiltroAsig /*filtro*/) { return {}; }  // 8-bit text of the filter box
    virtual void ActualizarPanelPref() {}
    virtual void OcultarColumnasOpcionales() {}
    // After the subject lines were checked: the filter panel is shown and
    // the filter commands enabled; with faults the filter boxes are emptied,
    // the panel hidden, a filtered subject-line table shown whole in its N
    // order and renumbered, and the subject-line tab shown.
    virtual void FiltroTrasComprobarAsig(bool /*hayErrores*/) {}
    // The tab of the teachers' subject plan is shown when hidden.
    virtual void MostrarPestanaPlan() {}
    // Rows being edited in the frame are posted (before the tables are saved).
    virtual void GrabarPendientes() {}
};

// Sets the data module's `RellenandoTablas` for the life of the object (the
// table events and the frame's row handlers then stay quiet), restoring it
// after.
class Rellenando {
public:
    explicit Rellenando(TDataMod& dm);
    ~Rellenando();
    Rellenando(const Rellenando&) = delete;
    Rellenando& operator=(const Rellenando&) = delete;

private:
    TDataMod& dm_;
    int32_t antes_;
};

// Copy the current row of the table into record `id` of Profes, Grupos or
// Aulas (nothing when id is outside the capacity) and raise the count.
void FilaAModeloProf(Tabla& t, int id);
void FilaAModeloGrup(Tabla& t, int id);
void FilaAModeloAula(Tabla& t, int id);

// Empty table Asig (AsigProf, Prof, NomAsg, Grup, Aula, AsigDepart,
// Concierto) and write one row per subject line (plan line, teacher,
// subject name, group, room, department line, concert type) of the model,
// numbered from 1, with `RellenandoTablas` set meanwhile. With undetermined
// teachers in use, Prof also gets the row with ID 29998 that stands for
// them.
void ModeloATablaAsig(TDataMod& dm);
void ModeloATablaAsigProf(TDataMod& dm);
void ModeloATablaProf(TDataMod& dm);
// The same for subject names (N 1, 2, 3 ... in model order; a background or
// font colour from white up and a brush style from 8 up are first repaired
// in the model), groups, rooms (with the row of the undetermined room while
// undetermined or alternative rooms are in use), department lines and
// concert types.
void ModeloATablaNomAsg(TDataMod& dm);
void ModeloATablaGrup(TDataMod& dm);
void ModeloATablaAula(TDataMod& dm);
void ModeloATablaAsigDepart(TDataMod& dm);
void ModeloATablaConcierto(TDataMod& dm);
// Table Conex: one row per connection with members, ABREV its number, with
// its colours and style; a background colour from white up becomes the
// connection's palette colour, a style from 8 up 0 and a font colour from
// white up 0, in the model too.
void ModeloATablaConex(TDataMod& dm);

// Every teacher's department (blank ones become "-" in the model too) gets
// its row in table Depart; an empty Depart gets the row "-".
void SembrarDepartamentos(TDataMod& dm);

// Every input table written from the model, as a data frame created in the
// direction model to tables does: subject names, teachers, groups, rooms,
// subject lines, plan lines, department lines and concert types.
void ModeloATablas(TDataMod& dm);

// Time map of a row: the first nDias x nHoras x 2 cells become '.', then
// the stored CUAD is copied over their start. And the text stored for a map.
void LeerCuad(TCuadrante& cuad, Tabla& t);
std::string TextoCuad(const TCuadrante& cuad);

// The time map and condition code the model holds for teacher, group or
// room `id` (or for subject line `id`) written into its row, the row whose
// ID it is, so that every reload of the model from the table keeps them.
// False when the database refused the write (reported).
[[nodiscard]] bool MapaATabla(TDataMod& dm, TipoRecurso tipo, int id);
[[nodiscard]] bool MapaLineaATabla(TDataMod& dm, int id);

// Makes sure every subject line with an undetermined teacher ("*...") and a
// known group has its plan line (subject name, level and course).
void ConstruirAsigProf();

// The session pattern offered for a number of weekly hours (8-bit text,
// "\xBD" a half hour): up to 14 hours sessions of one hour, up to 28 of
// two, then a half, one or one and a half hours for the rest; empty above
// 28 hours.
std::string SesionesPorDefecto(const char* horas);

// A key typed into a subject-line column: the character kept (the double
// quote becomes the half-hour byte 0xBD), 0 when the column refuses it.
// Numbers take digits; hours also the half hour; session patterns also
// '.'; connection patterns also '(' and ')'. Other columns take any key.
char TeclaAsig(const std::string& campo, char tecla);

// Writes back into the current row of `t` (subject line `linea`) what the
// model made of it: the closed-up rooms, the ids of its teacher, group and
// room as sort keys, and an accepted connection number as "%03d" (a
// refused one keeps its text, for the checks to report). Nothing while
// tables are written or checked.
void ActualizarCalculadosAsig(TDataMod& dm, Tabla& t, int linea);

// The name of the subject whose abbreviation the current row of `t` names
// in ASIG, looked up in table NomAsg, written into NOMASIG; a name not
// found leaves NOMASIG as it is.
void NombreAsigEnFila(TDataMod& dm, Tabla& t);

// Table NivCur rebuilt from the groups in abbreviation order: an empty
// first row, then each level (only with `modo` 1) and each level and
// course the first time they are met.
void CrearNivCur(TDataMod& dm, int modo);

// A row a writer cannot add or post is an error of the database
// (ErrorBaseDatos): the table would hold fewer rows than the model.
void ExigirFila(bool hecho, const Tabla& t);

}  // namespace medranto
