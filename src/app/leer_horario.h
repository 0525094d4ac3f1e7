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

}  // namespace medranto
