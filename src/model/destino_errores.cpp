#include "model/destino_errores.h"

namespace medranto {

namespace {
DestinoErrores* gDestino = nullptr;
}

void InstalarDestinoErrores(DestinoErrores* destino) { gDestino = destino; }
DestinoErrores* DestinoErroresActual() { return gDestino; }

void AnotarFilaError(const char* tabla, int linea, int item, const char* texto) {
    if (gDestino) gDestino->Anotar(tabla ? tabla : "", linea, item, texto ? texto : "");
}

void DestinoErroresMemoria::Anotar(const char* tabla, int linea, int item, const char* texto) {
    filas.push_back({tabla, linea, item, texto});
}

}  // namespace medranto
