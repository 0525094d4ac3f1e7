// Services of the data module's table events: the hook through which a
// deletion takes a session's ring out of the occupancy grids, and the
// model records the events reserve and free.
#pragma once

#include <cstdint>

#include "model/modelo.h"

namespace medranto {

// First index below the capacity whose record is free (id IdVacio), -1 when
// the array is full.
template <typename Registros>
int PrimerRegistroLibre(const Registros& registros, int capacidad) {
    for (int i = 0; i < capacidad; ++i)
        if (registros[i].id == IdVacio) return i;
    return -1;
}

// One past the last record in use, scanning down from `desde`.
template <typename Registros>
int32_t UltimoEnUso(const Registros& registros, int desde) {
    for (int i = desde - 1; i >= 0; --i)
        if (registros[i].id != IdVacio) return i + 1;
    return 0;
}

// Frees a teacher, group or room: the record is emptied with its map all
// '.' and its grid all free; the count is recomputed.
void LiberarRecurso(TipoRecurso tipo, int id);

// The sessions that name the teacher, group or room lose it and stay where
// they are; its grid is emptied by LiberarRecurso.
void QuitarRecursoDeSesiones(TipoRecurso tipo, int32_t id);

// True when a session, a subject line or (teachers) a plan line uses it.
bool RecursoUsadoEnHorario(TipoRecurso tipo, int32_t id);

}  // namespace medranto
