// The processor time the worker thread has spent on the session in hand.
// The per-session limit counts it instead of the clock, so a run stops a
// search after the same amount of computing on a busy machine as on an
// idle one.
#pragma once

#include <chrono>
#include <optional>

namespace medranto {

// On the worker thread: when it starts (its clock is published and the
// session in hand counts from now), when it takes a session, when it ends.
void EmpezarTrabajo();
void MarcarSesionTrabajo();
void TerminarTrabajo();

// Processor time of the worker since its last mark; nothing when no worker
// runs (the caller then measures by the clock).
std::optional<std::chrono::nanoseconds> TrabajoSesion();

}  // namespace medranto
