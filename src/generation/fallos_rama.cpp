/*
 * Remembers which sessions failed in a branch and how deep, so that a hopeless one can be refused
 * without a search. Choosing a branch only picks a table and a stamp; entries bearing another
 * stamp count as empty, so nothing is ever cleared.
 */
#include "generation/fallos_rama.h"

#include <algorithm>

namespace medranto {

namespace {

bool Dentro(int sesion) { return sesion >= 0 && sesion < MaxSesiones; }

}  // namespace

void FallosDeRama::NuevaRama() {
    tabla_ = 0;
    rama_ = ++contador_;
}

void FallosDeRama::RamaDeCandidato(int posicion, uint64_t pasada) {
    if (posicion < 0 || posicion >= NumMediasHoras) return NuevaRama();
    tabla_ = 1 + static_cast<std::size_t>(posicion);
    if (tabla_ >= tablas_.size()) tablas_.resize(tabla_ + 1);
    rama_ = pasada;
}

bool FallosDeRama::Rechazada(int sesion, int profundidad) const {
    const std::vector<Fallos>& porSesion = tablas_[tabla_];
    if (static_cast<std::size_t>(sesion) >= porSesion.size()) return false;  // a negative one too
    const Fallos& f = porSesion[static_cast<std::size_t>(sesion)];
    return f.rama == rama_ && f.veces >= VecesParaRechazar && profundidad <= f.profundidad;
}

void FallosDeRama::Anotar(int sesion, int profundidad) {
    if (!Dentro(sesion)) return;
    const auto i = static_cast<std::size_t>(sesion);
    std::vector<Fallos>& porSesion = tablas_[tabla_];
    if (i >= porSesion.size()) porSesion.resize(i + 1);
    Fallos& f = porSesion[i];
    // From a fresh entry, a failure at depth 3 stores depth 3, count 1; another at 3 or shallower
    // makes it 2, and depths up to 3 are refused.
    if (f.rama != rama_) f = Fallos{rama_, -1, 0};
    if (profundidad > f.profundidad) {
        f.profundidad = profundidad;
        f.veces = 1;
    } else {
        f.veces = std::min(f.veces + 1, VecesParaRechazar);
    }
}

}  // namespace medranto
