/*
 * Reports an exhausted allocation as a translated warning box, sent through the message port.
 */
#include "model/memoria.h"

#include <string>

#include "model/mensajes.h"
#include "model/traduccion.h"

namespace medranto {

void MemoriaInsuficiente(const char* lugar) {
    // A null place adds no tag.
    const std::string texto = Traducir("SMemoriaInsuf", "MEMORIA INSUFICIENTE ") + (lugar ? lugar : "");
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
}

}  // namespace medranto
