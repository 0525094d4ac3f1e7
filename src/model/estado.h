// Status line and busy cursor of long operations, through a port so the
// engine stays free of any window toolkit. Without a port both are no-ops.
#pragma once

namespace medranto {

class PuertoEstado {
public:
    virtual ~PuertoEstado() = default;
    // Text of the status line's first panel (8-bit, Windows-1252); shown at once.
    virtual void TextoEstado(const char* texto) = 0;
    // Hourglass cursor on (true) or back to the default (false).
    virtual void CursorOcupado(bool ocupado) = 0;
};

void InstalarPuertoEstado(PuertoEstado* puerto);
PuertoEstado* PuertoEstadoActual();

void MostrarEstado(const char* texto);
void PonerCursorOcupado(bool ocupado);

}  // namespace medranto
