#include "generation/datos_listos.h"

#include "model/anillos.h"

namespace medranto {

DatosListos::DatosListos() { PrepararAnillos(); }

DatosListos::~DatosListos() { OlvidarAnillos(); }

}  // namespace medranto
