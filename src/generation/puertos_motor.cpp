#include "generation/puertos_motor.h"

#include <algorithm>
#include <atomic>

#include "generation/estado_generacion.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

AzarModelo gAzarModelo;
IncidenciasEnMemoria gIncidenciasMemoria;
AnfitrionNulo gAnfitrionNulo;

std::atomic<PuertoAzar*> gAzar{nullptr};
std::atomic<PuertoIncidencias*> gIncidencias{nullptr};
std::atomic<AnfitrionGeneracion*> gAnfitrion{nullptr};
std::atomic<TrazaBusqueda*> gTraza{nullptr};

}  // namespace

int AzarModelo::Numero(int n) { return NumeroAzar(n); }

int AzarGuion::Numero(int n) {
    if (n <= 0 || valores.empty()) return 0;
    const int v = valores.front();
    valores.pop_front();
    return ((v % n) + n) % n;
}

void InstalarPuertoAzar(PuertoAzar* puerto) { gAzar = puerto; }

PuertoAzar& PuertoAzarActual() {
    PuertoAzar* p = gAzar;
    return p ? *p : gAzarModelo;
}

bool IncidenciasEnMemoria::Existe(int32_t nasig) {
    std::lock_guard<std::mutex> g(m_);
    return filas_.count(nasig) != 0;
}

void IncidenciasEnMemoria::Agregar(int32_t nasig, const std::string& texto) {
    std::lock_guard<std::mutex> g(m_);
    filas_.emplace(nasig, texto);
}

void IncidenciasEnMemoria::Vaciar() {
    std::lock_guard<std::mutex> g(m_);
    filas_.clear();
}

std::map<int32_t, std::string> IncidenciasEnMemoria::Filas() const {
    std::lock_guard<std::mutex> g(m_);
    return filas_;
}

void InstalarPuertoIncidencias(PuertoIncidencias* puerto) { gIncidencias = puerto; }

PuertoIncidencias& PuertoIncidenciasActual() {
    PuertoIncidencias* p = gIncidencias;
    return p ? *p : gIncidenciasMemoria;
}

bool AnotarIncidencia(int32_t nasig, const std::string& texto) {
    PuertoIncidencias& p = PuertoIncidenciasActual();
    if (p.Existe(nasig)) return false;
    p.Agregar(nasig, texto);
    return true;
}

void AnfitrionGuion::Anotar(Registro r) {
    std::lock_guard<std::mutex> g(m_);
    registros_.push_back(std::move(r));
}

void AnfitrionGuion::Mensaje(const std::string& texto, const std::string& titulo, int flags) {
    Anotar({Pedido::Mensaje, texto, titulo, flags});
}

void AnfitrionGuion::Parar() {
    Anotar({Pedido::Parar, "", "", 0});
    PedirParada();
}

void AnfitrionGuion::Salir() {
    Anotar({Pedido::Salir, "", "", 0});
    PedirSalida();
}

void AnfitrionGuion::DetenerReloj() { Anotar({Pedido::DetenerReloj, "", "", 0}); }

void AnfitrionGuion::MostrarAviso(const std::string& texto) { Anotar({Pedido::MostrarAviso, texto, "", 0}); }

void AnfitrionGuion::Finalizar() { Anotar({Pedido::Finalizar, "", "", 0}); }

int AnfitrionGuion::ElegirCambio(int num) {
    Anotar({Pedido::ElegirCambio, "", "", num});
    std::lock_guard<std::mutex> g(m_);
    if (respuestasCambio.empty()) return CambiosNoPoner;
    const int r = respuestasCambio.front();
    respuestasCambio.pop_front();
    return r;
}

void AnfitrionGuion::MemoriaInsuficiente(const std::string& donde) {
    Anotar({Pedido::Memoria, "MEMORIA INSUFICIENTE " + donde, "", 0});
}

std::vector<AnfitrionGuion::Registro> AnfitrionGuion::Registros() const {
    std::lock_guard<std::mutex> g(m_);
    return registros_;
}

int AnfitrionGuion::Contar(Pedido pedido) const {
    std::lock_guard<std::mutex> g(m_);
    return static_cast<int>(
        std::count_if(registros_.begin(), registros_.end(), [&](const Registro& r) { return r.pedido == pedido; }));
}

void InstalarAnfitrion(AnfitrionGeneracion* anfitrion) { gAnfitrion = anfitrion; }

AnfitrionGeneracion& AnfitrionActual() {
    AnfitrionGeneracion* a = gAnfitrion;
    return a ? *a : gAnfitrionNulo;
}

void InstalarTraza(TrazaBusqueda* traza) { gTraza = traza; }
TrazaBusqueda* TrazaActual() { return gTraza; }

}  // namespace medranto
