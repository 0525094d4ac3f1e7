// The drawing of one teacher's, group's or room's timetable: day heads,
// period heads of one or two bands, and each day column drawn whole at the
// clock positions of its half-slots (from its first visible row), with the
// frames of empty half-slots, the session cells (a session of several
// periods as one cell), free texts, frames of the current, related, fixed
// and marked sessions, permute numbers and day-cut lines.
#pragma once

#include <QRect>

#include "solution/dibujo_comun.h"

class QPainter;

namespace medranto {

// Draws what cell (col, fila) of the grid asks for at `r` (heads are column
// and row 0): the period heads and each day column only when asked for
// their first visible row, whole.
void DibujarCeldaHorario(QPainter& p, EstadoRejilla& e, int col, int fila, const QRect& r);

}  // namespace medranto
