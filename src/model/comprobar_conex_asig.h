// Rules of one subject line about its connection numbers and levels; most
// compare the line with the other lines of its connections.
#pragma once

namespace medranto {

// Rows for line i with LINEA `linea`; `paso` is the column unit of the
// connection matrices in half-hours (2, or 1 with half hours).
void ComprobarConexionesLinea(int i, int linea, int paso);

}  // namespace medranto
