// The worker thread of a generation run: it runs the loop of the mode and
// ends; the run state carries the stop, the skip and the loop position from
// which a later worker resumes. One worker at a time.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "generation/estado_generacion.h"

namespace medranto {

class HiloColoca {
public:
    HiloColoca() = default;
    HiloColoca(const HiloColoca&) = delete;
    HiloColoca& operator=(const HiloColoca&) = delete;
    ~HiloColoca();  // asks to terminate and waits

    // Starts the loop of the run's mode on a new thread (a previous one is
    // waited for first).
    void Arrancar();
    // Termination request: a worker not yet started runs nothing, a running
    // one has its search unwound (PedirFin) and returns.
    void PedirTerminar();
    void Esperar();
    bool Terminado() const { return terminado_; }
    // Called on the worker thread once it has ended (Terminado() is true by
    // then), so a waiting side can wake up instead of polling; nullptr
    // removes it. It is never called after this returns.
    void AlTerminar(std::function<void()> aviso);

private:
    std::thread hilo_;
    std::atomic<bool> terminar_{false};
    std::atomic<bool> terminado_{true};
    std::mutex mAviso_;
    std::function<void()> aviso_;
};

// Engine side of "&Generar" on a stopped run: no stop pending, the buttons
// of a running run, and the loop back at the saved position.
void PrepararReanudacion();

// What the progress timer checks every tick: the session time limit asks
// for a skip; true when a run stopped at a failure is due to resume by
// itself (the caller then resumes it as "&Generar" does).
bool VigilarTiempos(Reloj::time_point ahora);

}  // namespace medranto
