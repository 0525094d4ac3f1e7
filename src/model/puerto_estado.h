// The status line and the busy cursor, through a port so the engine never
// touches a window: the program installs one that writes to its status line,
// the tests a recording one. Without a port nothing is shown.
#pragma once

#include "model/puerto.h"

namespace medranto {

class PuertoEstado {
public:
    virtual ~PuertoEstado() = default;
    // Text of a panel of the status line (8-bit, Windows-1252).
    virtual void Texto(int panel, const char* texto) = 0;
    // Hourglass on (true) or the normal cursor back (false).
    virtual void Ocupado(bool activo) = 0;
};

class EstadoNulo : public PuertoEstado {
public:
    void Texto(int, const char*) override {}
    void Ocupado(bool) override {}
};

template <>
struct PuertoNulo<PuertoEstado> {
    using Tipo = EstadoNulo;
};

void MostrarEstado(int panel, const char* texto);
void CursorOcupado(bool activo);

// The hourglass for the life of the object, the normal cursor back at its end.
class CursorOcupadoEnAmbito {
public:
    CursorOcupadoEnAmbito() { CursorOcupado(true); }
    ~CursorOcupadoEnAmbito() { CursorOcupado(false); }
    CursorOcupadoEnAmbito(const CursorOcupadoEnAmbito&) = delete;
    CursorOcupadoEnAmbito& operator=(const CursorOcupadoEnAmbito&) = delete;
};

}  // namespace medranto
