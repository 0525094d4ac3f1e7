// Other arrangements of a flexible connection: its level rows are rotated
// one level at a time, like an odometer, until a valid arrangement stands:
// sessions whole, no clash in a column, no line starting twice in a block
// and, as in the first arrangement, no two sessions of one subject for one
// group side by side under a longer session of another level.
#pragma once

#include <array>
#include <cstdint>

#include "model/modelo.h"

namespace medranto {

constexpr int NumGirosNivel = 20;
// Calls of DesplazarNivelConex one request may make before it gives up.
constexpr int TopeGirosConex = 2000;

// 1 when the column may rotate, 0 when one of its cells holds a placed session.
extern std::array<int32_t, NumMediasHoras> ColumnaMovible;
// Rotation counter of each level row (1..19), kept between requests.
extern std::array<int32_t, NumGirosNivel> GiroNivel;

// 1 when a new valid arrangement stands in the matrix; 0 for a normal
// connection or when none was found, the matrix then left as it was.
int OtraDistribucionConex(int n);

// Rotates level row L (with the rows tied to it through a normal connection)
// over the movable columns: 0 when L >= NFil; the used width V when the row
// is tied to an earlier one or V steps gave no valid arrangement; else the
// number of steps that led to a valid one.
int DesplazarNivelConex(int n, int fila);

// Next m-combination of positions out of n (colexicographic); returns n
// minus the position just raised, 0 when the combinations are exhausted.
int SiguienteCombinacion(int8_t* posiciones, int n, int m);

}  // namespace medranto
