#include "generation/tiempo_trabajo.h"

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace medranto {

namespace {

// The worker's clock and the reading at its last mark, published together
// by one word each: the clock is valid while `activo` holds.
std::atomic<bool> activo{false};
std::atomic<clockid_t> relojHilo{};
std::atomic<int64_t> marca{0};

std::optional<int64_t> Leer(clockid_t reloj) {
    timespec t{};
    if (clock_gettime(reloj, &t) != 0) return std::nullopt;
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

}  // namespace

void EmpezarTrabajo() {
    clockid_t reloj{};
    if (pthread_getcpuclockid(pthread_self(), &reloj) != 0) return;
    relojHilo = reloj;
    marca = Leer(reloj).value_or(0);
    activo = true;
}

void MarcarSesionTrabajo() {
    if (activo) marca = Leer(relojHilo).value_or(0);
}

void TerminarTrabajo() { activo = false; }

std::optional<std::chrono::nanoseconds> TrabajoSesion() {
    if (!activo) return std::nullopt;
    const std::optional<int64_t> ahora = Leer(relojHilo);
    if (!ahora) return std::nullopt;
    return std::chrono::nanoseconds(std::max<int64_t>(*ahora - marca, 0));
}

}  // namespace medranto
