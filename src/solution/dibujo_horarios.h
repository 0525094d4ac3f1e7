// The drawing of all teachers', groups' or rooms' timetables at once: one
// grid row per entity, time across, each row drawn whole at the clock
// positions of its half-slots (from its first visible column); the head row
// holds the day names and the period texts of both bands.
#pragma once

#include <QRect>

#include "solution/dibujo_comun.h"

class QPainter;

namespace medranto {

// Draws what cell (col, fila) of the grid asks for at `r` (heads are column
// and row 0): the head row and each entity's row only when asked for their
// first visible column, whole.
void DibujarCeldaHorarios(QPainter& p, EstadoRejilla& e, int col, int fila, const QRect& r);

}  // namespace medranto
