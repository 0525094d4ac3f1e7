// The old session table of a timetable solved by whole periods, laid out
// again as a table built with half hours holds its records, so that the
// rebuild after half hours are turned on finds each old ring in the new one.
#pragma once

#include <cstdint>
#include <vector>

#include "model/modelo.h"

namespace medranto {

// The block number of a record laid out in halves: the record it matches
// keeps its own, for the new table numbers its blocks afresh.
constexpr int16_t BloqueDeLaTablaNueva = -2;

// With half hours on, an old table whose records take two half-slots each
// (built by whole periods): each such record becomes two of one half-slot,
// the first in its place and the second just after it, with the parts, the
// count, the offset and the matrix column a table built with half hours
// gives them, and each filler of a connection's empty cell two fillers, as
// its columns are two; the rings stay blocks of consecutive records, the
// head pointing to the last. `origen` gets, for each record of `partidas`, the
// old record it comes from. False, and both left empty, when the old table
// is already of half hours or half hours are off.
bool PartirEnMedias(const std::vector<TSesion>& viejas, std::vector<TSesion>& partidas, std::vector<int32_t>& origen);

// The new record matched by each old record: that of its first half.
std::vector<int32_t> NuevasDeViejas(const std::vector<int32_t>& nuevaDePartida, const std::vector<int32_t>& origen,
                                    std::size_t viejas);

}  // namespace medranto
