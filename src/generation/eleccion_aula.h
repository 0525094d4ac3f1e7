// Rooms for a session whose room is undetermined: the candidate rooms of its
// subject line, the occupation of the rooms and the choice of one of them
// while a candidate position is evaluated.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/modelo.h"

namespace medranto {

constexpr int MaxAulasCandidatas = 400;
using TListaAulas = std::array<int32_t, MaxAulasCandidatas>;

// AlumnosProf: the pupils (NALUM) of the ring's members per effective teacher.
void SumarAlumnosAnillo(int sesion);

// The candidate rooms of a session with an undetermined room for the span
// [inicio, inicio + largo): rooms chosen by other placed sessions of its line
// that hold its pupils, and rooms matching the line's room fields (with
// filtro 1 only those that hold the pupils); none twice, none used by
// another member of the ring, none without a free place over the span.
// Returns their number; 0 (an empty list) when the room is not undetermined.
int AulasCandidatas(int sesion, int inicio, int largo, TListaAulas& lista, int filtro);

// Ocupacion of the rooms for a member with an undetermined room: 0 for the
// room another placed session of its line already chose, else the occupied
// half-slots of each room of `aulas` in use. 0 when the room is not
// undetermined.
int ContarOcupacionAulas(int sesion, std::span<const int32_t> aulas);

// Chooses a room for the member at [inicio, inicio + largo) and writes it as
// the chosen room of the member and of the ring's members it ties to.
// False when no room can be chosen.
bool ElegirAula(int sesion, int inicio, int largo, int preferencias);

}  // namespace medranto
