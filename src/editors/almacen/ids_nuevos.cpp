/*
 * Finds the lowest slot that is neither marked here nor in use in the model, marks it and returns
 * it.
 */
#include "editors/almacen/ids_nuevos.h"

#include <algorithm>

namespace medranto {

// A negative capacity gives no slots, so Tomar returns -1.
IdsNuevos::IdsNuevos(int capacidad, LibreEnModelo libre)
    : dados_(static_cast<std::size_t>(std::max(capacidad, 0)), false), libre_(std::move(libre)) {}

int IdsNuevos::Tomar() {
    for (std::size_t j = 0; j < dados_.size(); ++j)
        if (!dados_[j] && libre_(static_cast<int>(j))) {
            dados_[j] = true;
            return static_cast<int>(j);
        }
    return -1;
}

void IdsNuevos::Devolver(int id) {
    // Out-of-range ids are ignored, so callers may pass a row's ID unchecked.
    if (id >= 0 && static_cast<std::size_t>(id) < dados_.size()) dados_[static_cast<std::size_t>(id)] = false;
}

void IdsNuevos::Vaciar() { std::fill(dados_.begin(), dados_.end(), false); }

}  // namespace medranto
