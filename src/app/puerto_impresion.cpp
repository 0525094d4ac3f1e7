/*
 * Keeps the one installed print port as a borrowed pointer, null until installation.
 */
#include "app/puerto_impresion.h"

namespace medranto {

namespace {
PuertoImpresion* puertoImpresion = nullptr;
}

void InstalarPuertoImpresion(PuertoImpresion* puerto) { puertoImpresion = puerto; }
PuertoImpresion* PuertoImpresionActual() { return puertoImpresion; }

}  // namespace medranto
