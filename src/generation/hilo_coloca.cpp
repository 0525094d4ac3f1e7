#include "generation/hilo_coloca.h"

#include "generation/condiciones.h"
#include "generation/modos_generacion.h"

namespace medranto {

HiloColoca::~HiloColoca() {
    PedirTerminar();
    Esperar();
}

void HiloColoca::Arrancar() {
    Esperar();
    terminado_ = false;
    hilo_ = std::thread([this] {
        if (!terminar_) EjecutarModo(Ejecucion().ModoGeneracion);
        terminado_ = true;
    });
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
    if (TiempoSesionAgotado(ahora)) e.EstadoGeneracion = GenSaltar;
    if (!ReanudacionDebida(ahora)) return false;
    e.MomentoParada = Reloj::duration::zero();
    e.EstadoGeneracion = GenParada;
    return true;
}

}  // namespace medranto
