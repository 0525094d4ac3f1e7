/*
 * Keeps a borrowed pointer to one port and passes status text to it, null turned into empty text;
 * nothing here deletes the port.
 */
#include "model/estado.h"

namespace medranto {

namespace {
PuertoEstado* gPuertoEstado = nullptr;
}

void InstalarPuertoEstado(PuertoEstado* puerto) { gPuertoEstado = puerto; }
PuertoEstado* PuertoEstadoActual() { return gPuertoEstado; }

void MostrarEstado(const char* texto) {
    if (gPuertoEstado) gPuertoEstado->TextoEstado(texto ? texto : "");
}

void PonerCursorOcupado(bool ocupado) {
    if (gPuertoEstado) gPuertoEstado->CursorOcupado(ocupado);
}

}  // namespace medranto
