// Loading the model from the working copy of a timetable file.
#pragma once

#include <string>

namespace medranto {

class TDataMod;

// Fills the model from the working database of `dm` (already checked by
// the opening: capacity, version, settings and columns): the timetable's
// own settings file beside `archivo`, CONFIG, the bell schedules and day
// texts, comments, free cell texts, the input tables through their
// loaders, the departments, the sessions (made safe and stamped into the
// grids) and the connection matrices. Ends with the marks of a loaded
// timetable. 1 loaded; 0 when a matrix cannot be allocated or a row of an
// input table finds no room in the model (reported).
[[nodiscard]] int LeerHorario(TDataMod& dm, const std::string& archivo);

// Steps of the load that the readers of other file formats share.
class BaseDatos;
// Adds to the work table TextoCelda every text of a placed free cell text
// that it lacks.
void ListarTextosCelda(BaseDatos& temp);
// Table Depart rebuilt from the teachers' departments ("-" for a blank one,
// and a single "-" row when no teacher has one).
void RellenarDepartamentos(TDataMod& dm);
// Room ids of the subject lines (undetermined with two or more rooms) and
// the switches the data need.
void RevisarLineas();
// Plan lines whose id is not their index and department lines without
// department are cleared; their counts follow the last line in use.
void RevisarPlanes();
// Band hours and overlaps, when bands are in use.
void PrepararBandas();
// The marks of a loaded timetable with its solution.
void MarcarCargado();

}  // namespace medranto
