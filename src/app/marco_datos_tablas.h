// What the data module needs of the data-entry frame, without its window:
// the row loaders of teachers, groups and rooms, the writers that rebuild
// the subject-line and plan tables from the model, the plan lines of the
// undetermined teachers, the frame's change marks, and a port through which
// the frame (when it exists) gives its current tab and filter boxes.
#pragma once

#include <vector>

#include <string>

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

// Makes sure every subject line with an undetermined teacher ("*...") and a
// known group has its plan line (subject name, level and course).
void ConstruirAsigProf();

// Field N of the table becomes 1, 2, 3 ... in the table's current order (of
// two rows with the same N the newer first), in one transaction; the table
// is then ordered by N, on the row it was on. Gives each row's model id its
// new number in `filas` when given.
void RenumerarTabla(Tabla& tabla, std::vector<int32_t>* filas = nullptr);

}  // namespace medranto
