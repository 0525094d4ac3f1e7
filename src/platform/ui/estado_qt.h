// The status line and the hourglass on Qt: the engine's status port for the
// program. Calls from another thread are carried to the interface thread.
#pragma once

#include <array>

#include "model/puerto_estado.h"

class QLabel;

namespace medranto {

class PuertoEstadoQt : public PuertoEstado {
public:
    explicit PuertoEstadoQt(std::array<QLabel*, 3> paneles) : paneles_(paneles) {}
    void Texto(int panel, const char* texto) override;
    void Ocupado(bool activo) override;

private:
    std::array<QLabel*, 3> paneles_;
};

}  // namespace medranto
