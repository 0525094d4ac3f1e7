// Checks of one subject line: its references (subject, activity, group,
// teacher, rooms, concert type), hours and session patterns, type, and
// connections. Every fault is a row of table "ASIG" with the line's
// position in table Asig as LINEA.
#pragma once

namespace medranto {

// The texts of the line are trimmed at the right first; a "½" in its hours
// or patterns switches half hours on. A free line is skipped.
void ComprobarLineaAsig(int i);

}  // namespace medranto
