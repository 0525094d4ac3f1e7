// Small questions about one session that every test of the search asks:
// the step, the span, the resources it is tested against and whether it may
// be displaced. Inline: they sit in the search's inner loops.
#pragma once

#include <cstdint>

#include "model/anillos.h"
#include "model/modelo.h"

namespace medranto {

// An id that names a teacher, group or room record (below IdIndeterminado
// and inside the arrays).
inline bool EsRecurso(int32_t id) { return id >= 0 && id < MaxProfes; }
inline bool EsLinea(int32_t id) { return id >= 0 && id < MaxAsig; }

// Half-slots the session covers from its own start: its length when longer
// than one step, else the parts still to come (count - part) steps.
inline int LargoTramo(const TSesion& s) {
    const int u = PasoMedias();
    return s.duracion > u ? s.duracion : (s.numPartes - s.parte) * u;
}

// Start of a member of the ring placed at `posicion`: posicion + offset x step.
inline int InicioMiembro(const TSesion& s, int posicion) { return posicion + s.desplazamiento * PasoMedias(); }

// The teacher and room the condition tests read: the reassigned one, else
// the planned one, else the chosen one of an undetermined teacher or room.
inline int32_t ProfCondicion(const TSesion& s) {
    if (EsRecurso(s.profReasig)) return s.profReasig;
    if (EsRecurso(s.prof)) return s.prof;
    if (s.prof == IdIndeterminado && EsRecurso(s.profElegido)) return s.profElegido;
    return IdVacio;
}
inline int32_t GrupCondicion(const TSesion& s) {
    if (EsRecurso(s.grupoReasig)) return s.grupoReasig;
    return EsRecurso(s.grupo) ? s.grupo : IdVacio;
}

// Fixed sessions and those held by the search are never displaced.
inline bool Inamovible(const TSesion& s) { return (s.flags & (SesionFija | SesionRetenida)) != 0; }

// A lesson still to be placed, a split block counted once (by its first part).
inline bool PorColocar(const TSesion& s) {
    return !s.colocada() && EsSesionReal(s) && (s.numPartes < 2 || s.parte <= 0);
}

// A cell that holds a session (an index inside the table).
inline bool Ocupante(int32_t celda) { return celda >= 0 && celda < MaxSesiones; }

}  // namespace medranto
