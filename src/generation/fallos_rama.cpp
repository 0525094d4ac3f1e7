#include "generation/fallos_rama.h"

#include <algorithm>

namespace medranto {

namespace {

bool Dentro(int sesion) { return sesion >= 0 && sesion < MaxSesiones; }

}  // namespace

bool FallosDeRama::Rechazada(int sesion, int profundidad) const {
    if (static_cast<std::size_t>(sesion) >= porSesion_.size()) return false;  // a negative one too
    const Fallos& f = porSesion_[static_cast<std::size_t>(sesion)];
    return f.rama == rama_ && f.veces >= VecesParaRechazar && profundidad <= f.profundidad;
}

void FallosDeRama::Anotar(int sesion, int profundidad) {
    if (!Dentro(sesion)) return;
    const auto i = static_cast<std::size_t>(sesion);
    if (i >= porSesion_.size()) porSesion_.resize(i + 1);
    Fallos& f = porSesion_[i];
    if (f.rama != rama_) f = Fallos{rama_, -1, 0};
    if (profundidad > f.profundidad) {
        f.profundidad = profundidad;
        f.veces = 1;
    } else {
        f.veces = std::min(f.veces + 1, VecesParaRechazar);
    }
}

}  // namespace medranto
