// Message boxes on Qt for the program. A call from another thread is carried
// to the interface thread and waits there for the answer.
#pragma once

#include "model/mensajes.h"

namespace medranto {

class PuertoMensajesQt : public PuertoMensajes {
public:
    int Mostrar(const char* texto, const char* titulo, int flags) override;
};

}  // namespace medranto
