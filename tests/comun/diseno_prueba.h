// For the layout editors' tests: a layout as the settings file stores it,
// to compare layouts whole.
#pragma once

#include <array>
#include <cstdint>

#include "app/configuracion.h"
#include "app/modelo_celda.h"

namespace medranto {

using ImagenDiseno = std::array<uint8_t, TamanoDisenoArchivo>;

inline ImagenDiseno ImagenDe(const TModeloCelda& m) {
    ImagenDiseno i{};
    SalvarDiseno(m, i);
    return i;
}

}  // namespace medranto
