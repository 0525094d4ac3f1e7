// The order in which the search tries the candidate positions of a ring:
// the least loaded day of the teacher first, every second day, and within a
// day the obligatory cells, the free ones from a random start, the starts
// and ends of intervals, the cells to avoid and last the prohibited ones.
#pragma once

#include <array>
#include <cstdint>

#include "model/modelo.h"

namespace medranto {

// Slots to try in order, -1 for empty entries.
using TListaCandidatos = std::array<int32_t, NumMediasHoras>;

// The day with the fewest occupied half-slots of the session's teacher (the
// earliest on a tie); day 0 when it has no teacher.
int DiaMenosCargado(int sesion);

// Fills the candidate slots of the ring of `sesion`; the number filled.
int OrdenarCandidatos(int sesion, TListaCandidatos& lista);

}  // namespace medranto
