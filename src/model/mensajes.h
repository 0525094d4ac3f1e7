// Message boxes of the engine and the dialogs, through a port so the program
// shows real boxes and the tests answer them from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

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

// The port in use; without one every box answers its first button.
void InstalarPuertoMensajes(PuertoMensajes* puerto);
PuertoMensajes* PuertoMensajesActual();

int MostrarMensaje(const char* texto, const char* titulo, int flags);

// First button of a box with these flags (OK or Yes).
int PrimerBoton(int flags);

// A port for tests: records every box and answers from a queue (first button
// when the queue is empty).
class PuertoMensajesGuion : public PuertoMensajes {
public:
    struct Mostrado {
        std::string texto, titulo;
        int flags;
    };
    std::deque<int> respuestas;
    std::vector<Mostrado> mostrados;
    int Mostrar(const char* texto, const char* titulo, int flags) override;
};

}  // namespace medranto
