/*
 * Forwards boxes to the current port and derives their default answer.
 */
#include "model/mensajes.h"

namespace medranto {

int PrimerBoton(int flags) {
    // Drops the icon bits: 52 leaves 4, so Yes.
    const int botones = flags & 0x0F;
    return botones == 3 || botones == 4 ? IdSi : IdAceptar;
}

int MostrarMensaje(const char* texto, const char* titulo, int flags) {
    return Puerto<PuertoMensajes>::Actual().Mostrar(texto, titulo, flags);
}

}  // namespace medranto
