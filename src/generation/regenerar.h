// Regeneration of the session table after the input data changed: the
// table is built again from the data, the placements of the old table are
// carried over to the new rings that match the old ones (exact matches
// first, then partial ones of the same subject line, then any partial
// ones), rings that now collide are taken out, and the
// sessions that lost their place are listed through the regeneration port.
#pragma once

namespace medranto {

// 1 done; 0 when the old table could not be copied or the new one could
// not be built. After a failed build the previous sessions and grids are
// back in place and the faults are in the error list.
[[nodiscard]] int Regenerar();

}  // namespace medranto
