/*
 * Forwards random numbers to the model's generator and keeps incidence rows in a mutex-guarded
 * map.
 */
#include "generation/puertos_motor.h"


#include "model/utilidades.h"

namespace medranto {

int AzarModelo::Numero(int n) { return NumeroAzar(n); }

bool IncidenciasEnMemoria::Existe(int32_t nasig) {
    std::lock_guard<std::mutex> g(m_);
    return filas_.count(nasig) != 0;
}

// An existing row is left untouched by emplace, so the first text stays until Vaciar.
void IncidenciasEnMemoria::Agregar(int32_t nasig, const std::string& texto) {
    std::lock_guard<std::mutex> g(m_);
    filas_.emplace(nasig, texto);
}

void IncidenciasEnMemoria::Vaciar() {
    std::lock_guard<std::mutex> g(m_);
    filas_.clear();
}

// The copy is made under the lock, so callers can walk it while rows change.
std::map<int32_t, std::string> IncidenciasEnMemoria::Filas() const {
    std::lock_guard<std::mutex> g(m_);
    return filas_;
}

bool AnotarIncidencia(int32_t nasig, const std::string& texto) {
    PuertoIncidencias& p = Puerto<PuertoIncidencias>::Actual();
    if (p.Existe(nasig)) return false;
    p.Agregar(nasig, texto);
    return true;
}

}  // namespace medranto
