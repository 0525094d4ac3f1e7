// The empty databases of the schema as bytes, made once by the build
// (tools/bases_vacias.cpp runs CrearBaseDesdeEsquema) instead of at every
// start: the program folder is seeded by writing them out.
#pragma once

#include <cstdint>
#include <span>

#include "app/esquema.h"

namespace medranto {

// The file CrearBaseDesdeEsquema(ruta, base) writes, byte for byte.
std::span<const uint8_t> BaseVacia(BaseEsquema base);

}  // namespace medranto
