// The cleaning of a session table whose placements were carried over from
// an older table: broken rings cut loose, rings that now collide taken out,
// connection blocks whose members chose one room for different teachers
// taken out, and the grids stamped afresh from the placed sessions.
#pragma once

#include <cstdint>
#include <vector>

namespace medranto {

// How each new record got its place: 0 none, 1 an exact match, 2 a partial
// one. Between two colliding rings alike in their connection, one carried
// by a partial match yields.
using OrigenColocacion = std::vector<uint8_t>;

// A record whose walk meets more than 201 members without coming back
// becomes a ring of its own (split mark 1).
void CortarAnillosRotos();

// Both sweeps over the placed sessions and, between them, the sessions of
// an undetermined teacher without a chosen one. Rings that collide in a
// group, a teacher or a room beyond its capacity are taken out.
void QuitarColisiones(const OrigenColocacion& origen);

// Members of one ring that chose the same room for different teachers in
// the same matrix column: the ring is taken out and its rooms cleared.
void QuitarAulasRepetidas();

// Empties the grids and writes every placed session into the cells of its
// group, teacher and room; a ring that does not fit is taken out. The
// grids then hold exactly the placed sessions.
void EstamparRejillas();

}  // namespace medranto
