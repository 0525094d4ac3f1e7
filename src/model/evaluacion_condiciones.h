// Count, interval and block conditions of a condition code evaluated against
// an occupancy grid.
#pragma once

#include "model/modelo.h"

namespace medranto {

// The code has an entry that can fail: a count, an interval or a block (most
// codes have none, and then every evaluation below gives 0).
bool CodigoConEntradasActivas(const TCodigoPref& codigo);

// 0 when every condition holds with a session at `hora`; else the size of the
// first shortfall. Count entries of a kind below `minima` are skipped.
int EvaluarCondiciones(const TRejilla& rejilla, const TCodigoPref& codigo, int hora, char minima);
// The same on the grid of the session's resource, counting only the cells of
// the session's own subject line.
int EvaluarCondicionesSesion(int s, const TCodigoPref& codigo, int hora, char minima);
// Penalty of the whole week, at least 0.
int EvaluarCondicionesBloques(const TRejilla& rejilla, const TCodigoPref& codigo);

}  // namespace medranto
