/*
 * Keeps the current regeneration port as a bare pointer, not owned; installing null brings the
 * base one back.
 */
#include "generation/puerto_regeneracion.h"

namespace medranto {

namespace {
PuertoRegeneracion gBase;
PuertoRegeneracion* gPuerto = &gBase;
}  // namespace

void InstalarPuertoRegeneracion(PuertoRegeneracion* puerto) { gPuerto = puerto ? puerto : &gBase; }
PuertoRegeneracion& PuertoRegeneracionActual() { return *gPuerto; }

}  // namespace medranto
