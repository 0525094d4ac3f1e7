// The solution of a timetable just opened: the solution frame, or for an
// old-format file up to version 'G' the choice of its old solution file;
// a fresh session table when the file brought no solution.
#pragma once

namespace medranto {

class TMainForm;

// After a successful open, the data frame shown.
void MostrarSolucionAbierta(TMainForm& v);

// Closes the solution frames, lets the user pick the old solution file of
// the current timetable (same name, extension "R??") in the data folder and
// reads it; a solution frame when it was read.
void MAbrirSolClick(TMainForm& v);

}  // namespace medranto
