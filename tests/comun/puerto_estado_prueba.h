// A status port that records what the engine shows: "panel:text" entries
// and the busy-cursor switches, in order.
#pragma once

#include <string>
#include <vector>

#include "model/puerto_estado.h"

namespace medranto {

class PuertoEstadoGrabado : public PuertoEstado {
public:
    std::vector<std::string> textos;
    std::vector<bool> cursores;
    void Texto(int panel, const char* texto) override { textos.push_back(std::to_string(panel) + ":" + texto); }
    void Ocupado(bool activo) override { cursores.push_back(activo); }
};

}  // namespace medranto
