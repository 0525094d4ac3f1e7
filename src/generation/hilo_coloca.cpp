/*
 * Runs the loop of the generation mode on a worker thread, and lets its owner ask for the end,
 * wait for it or be told of it. Two free functions reset the run state for a resume and check its
 * time limits.
 */
#include "generation/hilo_coloca.h"

#include "generation/condiciones.h"
#include "generation/modos_generacion.h"
#include "generation/tiempo_trabajo.h"

namespace medranto {

HiloColoca::~HiloColoca() {
    PedirTerminar();
    Esperar();
}

void HiloColoca::Arrancar() {
    // Assigning to a thread still joinable would end the program.
    Esperar();
    Ejecucion().FinPedido = 0;
    terminado_ = false;
    hilo_ = std::thread([this] {
        EmpezarTrabajo();
        if (!terminar_) EjecutarModo(Ejecucion().ModoGeneracion);
        TerminarTrabajo();
        // The callback runs under the mutex, so AlTerminar waits for a call in progress; calling
        // AlTerminar from the callback would deadlock.
        std::lock_guard<std::mutex> g(mAviso_);
        terminado_ = true;
        if (aviso_) aviso_();
    });
}

void HiloColoca::PedirTerminar() {
    terminar_ = true;
    if (!terminado_) PedirFin();
}

void HiloColoca::AlTerminar(std::function<void()> aviso) {
    std::lock_guard<std::mutex> g(mAviso_);
    aviso_ = std::move(aviso);
}

void HiloColoca::Esperar() {
    if (hilo_.joinable()) hilo_.join();
}

void PrepararReanudacion() {
    TEjecucionGeneracion& e = Ejecucion();
    e.MomentoParada = Reloj::duration::zero();
    e.PararGeneracion = 0;
    FijarBotones(0, 1, 1, 0);
    e.PosicionBucle = e.PosicionGuardada.load();
}

bool VigilarTiempos(Reloj::time_point ahora) {
    TEjecucionGeneracion& e = Ejecucion();
    if (TiempoSesionAgotado(ahora)) SaltarPorTiempo();
    if (!ReanudacionDebida(ahora)) return false;
    e.MomentoParada = Reloj::duration::zero();
    e.EstadoGeneracion.Poner(GenParada);
    return true;
}

}  // namespace medranto
