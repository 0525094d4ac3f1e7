#include "model/mensajes.h"

#include <atomic>

namespace medranto {

namespace {
std::atomic<PuertoMensajes*> gPuerto{nullptr};
}

void InstalarPuertoMensajes(PuertoMensajes* puerto) { gPuerto = puerto; }
PuertoMensajes* PuertoMensajesActual() { return gPuerto; }

int PrimerBoton(int flags) {
    const int botones = flags & 0x0F;
    return botones == 3 || botones == 4 ? IdSi : IdAceptar;
}

int MostrarMensaje(const char* texto, const char* titulo, int flags) {
    PuertoMensajes* p = gPuerto;
    return p ? p->Mostrar(texto, titulo, flags) : PrimerBoton(flags);
}

int PuertoMensajesGuion::Mostrar(const char* texto, const char* titulo, int flags) {
    mostrados.push_back({texto ? texto : "", titulo ? titulo : "", flags});
    if (respuestas.empty()) return PrimerBoton(flags);
    int r = respuestas.front();
    respuestas.pop_front();
    return r;
}

}  // namespace medranto
