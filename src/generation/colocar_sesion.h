// Placement of one session with its ring for the mode loops: the provisional
// choices cleared, a resource without any usable free cell refused at once,
// teachers chosen for lines of a still undetermined teacher, and then either
// the search under condition levels lowered step by step with a growing
// depth, or (advanced generation) the combinations of moves collected,
// sorted by their valuation and one of them applied.
#pragma once

namespace medranto {

// Places (posicion -1) or moves (posicion = the ring's old start, the ring
// already taken out) the ring of `sesion`. 1 or 0; the outcome for the loop
// is EstadoGeneracion (and, after a teacher assignment, PosicionBucle).
int ColocarSesion(int sesion, int posicion);

// The combinations method or the relaxation, as the settings ask.
int ElegirColocacion(int sesion, int posicion);
int ColocarConRelajacion(int sesion, int posicion);
int ColocarConCombinaciones(int sesion, int posicion);

// 1 when the teacher, group or room of a member of the ring has no usable
// free half-slot in the week (cells with a map letter below `letra`).
int RecursoSinHueco(int sesion, char letra);

// Chooses teachers for the undetermined-teacher sessions of the line (or of
// its connection) from the teachers' subject plan. Variant 0 returns 1;
// further variants are refused (0).
int AsignarProfesIndeterminados(int sesion, int variante);

// Index just below the lowest member of n's ring; n itself when negative.
int AnilloAnterior(int n);
// Index from which AnilloAnterior gives the ring above n's; n when negative.
int SiguienteTrasAnillo(int n);
// NumSinColocar: unplaced real sessions, each split block counted once.
void ContarNoColocadas();

}  // namespace medranto
