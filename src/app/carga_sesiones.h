// The session table as it comes from a file: every stored record made safe
// to use (ids, links, bands and slots inside their ranges) and the placed
// sessions stamped into the occupancy grids straight from their slots.
#pragma once

#include "model/modelo.h"

namespace medranto {

// Ids outside their tables become IdVacio (resources may also be
// IdIndeterminado), a next link outside the table points back to the
// session itself, a band past the second becomes 0, and a session whose
// slot and length do not fit inside one day of the week is unplaced.
void RepararSesionLeida(TSesion& s);

// Stamps sessions 0 to UltimaSesion into the grids (which must be empty):
// unplaced sessions lose their fixed and marked flags; a session of one
// half-slot switches half hours on; plan lines are repaired; groups and
// teachers take the session at its band's layer; rooms take it in a free
// layer within their capacity, and a ring that finds none is taken out of
// the grids whole. Progress goes to panel 1 of the status line.
void EstamparSesiones();

}  // namespace medranto
