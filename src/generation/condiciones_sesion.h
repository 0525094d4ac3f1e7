// Condition tests of a session at a candidate position: preferences and
// prohibitions of the maps, contiguity of the teacher's day with the pairing
// of half-hour sessions, the subject weighting of the group's day and the
// teacher's daily maximum and minimum. Each returns 0 when the session may
// not go there. The position is the slot of the ring's first member; each
// test moves it to the session's own start (offset steps further).
//
// They run in the search's inner loop: nothing here allocates.
#pragma once

#include "model/modelo.h"

namespace medranto {

// Level of the no-gap test of a session that is already placed.
constexpr int NivelSinHuecos = 100;

// 0, 1, or 2 when the span touches an obligatory cell ('o').
int PreferenciasValidas(int sesion, int posicion, int nivel);
int ContiguidadValida(int sesion, int posicion, int nivel);
int PonderacionValida(int sesion, int posicion, int nivel);
// `profesor` -1 or IdVacio: the session's teacher. Position -1 (the session
// may then be -1 too): the teacher's whole timetable.
int MinimoSesionesProf(int profesor, int sesion, int posicion, int nivel);

// Condition maps: the day entries of a code written into a map; the levels
// '.', 'p', 'x', 'z' of one map merged into another (the higher stays); a
// code expanded into a fresh map and merged.
void ExpandirCodigoDias(TCuadrante& mapa, const TCodigoPref& codigo, bool marcas);
void FundirNiveles(TCuadrante& destino, const TCuadrante& origen);
void MapaDeCondicion(TCuadrante& destino, const TCodigoPref& codigo, bool marcas);

}  // namespace medranto
