/*
 * Hands one fault row to the active destination, turning null texts into empty ones.
 */
#include "model/destino_errores.h"

namespace medranto {

void AnotarFilaError(const char* tabla, int linea, int item, const char* texto) {
    Puerto<DestinoErrores>::Actual().Anotar(tabla ? tabla : "", linea, item, texto ? texto : "");
}

}  // namespace medranto
