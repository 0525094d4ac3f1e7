// Placement of rings in the occupancy grids of groups, teachers and rooms,
// their removal, and the application of a move list. Nothing here allocates.
#pragma once

#include "model/modelo.h"

namespace medranto {

// Places the ring of s with its start at `hora` (a member sits at
// hora + (offset + part) x step). A conflict met by the head takes the whole
// ring out again: the head's slot then reads SinColocar.
void PonerAnillo(int s, int hora);
// The same, kept only when every member takes all its cells; otherwise the
// ring is left out of the grids (false). PonerAnillo leaves a later member
// that meets another ring without the cells that ring holds.
bool PonerAnilloEntero(int s, int hora);
// One member; 1 placed, 0 refused (the ring is then out of the grids).
int PonerSesionEnRejillas(TSesion& sesion, int indice, int inicio, bool primera);

// Takes the ring of s out; the slot of the first placed real member met, or -1.
int QuitarAnillo(int s);
int QuitarSesionDeRejillas(TSesion& sesion, int s, int horaHastaAhora);

// Takes every old ring of list n out, then places every ring at its new slot.
void AplicarCambios(int n);

}  // namespace medranto
