// Message boxes of the engine and the dialogs, through a port so the program
// shows real boxes and the tests answer them from a script.
#pragma once

#include "model/puerto.h"

namespace medranto {

// Flags (buttons and icon) and answers, as the message boxes use them.
enum FlagsMensaje : int {
    MsgError = 16, MsgAviso = 48, MsgInfo = 64, MsgAceptarCancelar = 33, MsgSiNoCancelar = 35,
    MsgSiNo = 36, MsgSiNoCancelarAviso = 51, MsgSiNoAviso = 52
};
enum RespuestaMensaje : int { IdAceptar = 1, IdCancelar = 2, IdSi = 6, IdNo = 7 };

class PuertoMensajes {
public:
    virtual ~PuertoMensajes() = default;
    // Texts are 8-bit (Windows-1252); answers are RespuestaMensaje values.
    virtual int Mostrar(const char* texto, const char* titulo, int flags) = 0;
};

// First button of a box with these flags (OK or Yes).
int PrimerBoton(int flags);

// Without a port every box answers its first button.
class MensajesPrimerBoton : public PuertoMensajes {
public:
    int Mostrar(const char*, const char*, int flags) override { return PrimerBoton(flags); }
};

template <>
struct PuertoNulo<PuertoMensajes> {
    using Tipo = MensajesPrimerBoton;
};

int MostrarMensaje(const char* texto, const char* titulo, int flags);

}  // namespace medranto
