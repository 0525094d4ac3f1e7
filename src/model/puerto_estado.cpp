#include "model/puerto_estado.h"

namespace medranto {

namespace {
PuertoEstado* gPuerto = nullptr;
}

void InstalarPuertoEstado(PuertoEstado* puerto) { gPuerto = puerto; }

void MostrarEstado(int panel, const char* texto) {
    if (gPuerto) gPuerto->Texto(panel, texto);
}

void CursorOcupado(bool activo) {
    if (gPuerto) gPuerto->Ocupado(activo);
}

}  // namespace medranto
