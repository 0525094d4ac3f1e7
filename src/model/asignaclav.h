// Key resolution: subject lines' abbreviations to record ids, their work
// records, the connection table with its matrices and the band tables.
#pragma once

#include <cstdint>

namespace medranto {

// While 0 AsignaClav does nothing; set by every change of keys, connections
// or bands, cleared by a successful rebuild.
extern uint8_t ClavesPendientes;

// 1 on success or when nothing is pending; 0 after a reported failure (the
// flag then stays set so the next call tries again).
int AsignaClav();

}  // namespace medranto
