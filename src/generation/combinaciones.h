// The move lists of the combinations method: the list being recorded
// (ListaActual), the combinations recorded so far (lists 0 .. 499) and
// their count. A list never holds more than its 500 moves: a combination
// with more moves is refused as a whole.
#pragma once

#include <cstdint>

#include "generation/estado_generacion.h"

namespace medranto {

// Combinations recorded, published in the run state for the progress dialog.
Atomico<int32_t>& NumCombinaciones();

// Mode 1 resets ListaActual only, any other mode lists 0 to 500: every move
// -1, no moves, statistics 0. ListaEstadoActual is left alone.
// NumCombinaciones becomes 0.
void LimpiaCambios(int modo);

// Starts recording a combination: ListaActual emptied, the count of the
// recorded ones kept.
void EmpezarCombinacion();

// Appends a move to ListaActual. False, and the combination is marked
// incomplete, when its 500 moves are used.
bool AnadirCambio(int32_t anillo, int32_t horaNueva, int32_t horaVieja);

// Records ListaActual as a new combination with its statistics, measured on
// the grids as they stand. 1 recorded; 0 when an equal combination is
// already recorded, the list was incomplete or every list is used.
int AnotarCombinacionActual();

}  // namespace medranto
