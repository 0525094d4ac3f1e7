// Hour counts of one teacher, group or room in the current solution, in
// half-slots: placed, still to place, gaps and permanence (the span from the
// first to the last class of each part of the day).
#pragma once

#include <cstdint>

#include "model/modelo.h"

namespace medranto {

struct HorasRecurso {
    int32_t permanencia = 0;
    int32_t huecos = 0;
    int32_t sinColocar = 0;
    int32_t colocadas = 0;
};

// Fills `horas` for entry `indice` of the kind's array. An entry out of
// range or whose id is IdVacio leaves `horas` untouched (false). Placed
// half-slots count once per occupied layer; gaps and permanence count a
// half-slot once when any layer holds a session there.
bool ContarHorasRecurso(TipoRecurso tipo, int indice, HorasRecurso& horas);

// Sessions whose teacher (or chosen teacher), group, or room (or chosen
// room) is `indice` and that are reassigned to a real resource of the kind.
int ContarReasignadas(TipoRecurso tipo, int indice);

}  // namespace medranto
