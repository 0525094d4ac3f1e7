/*
 * Composes the multi-line text with one resource's hour counts for a grid view. Translated labels
 * and one-decimal numbers are prepared first, then joined in a layout chosen by the view number,
 * and the result is cut to a fixed length.
 */
#include "solution/almacen/texto_horas.h"

#include <cstdio>

#include "solution/almacen/disposicion_rejilla.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

// Counted with a terminating zero, so the text itself keeps at most 199 bytes.
constexpr std::size_t TamTexto = 200;

std::string Rotulo(const char* clave, const char* defecto) {
    // The text is returned as a std::string, so it outlives this local buffer.
    char destino[TamBufMensaje];
    return Traducir(clave, defecto, destino, sizeof destino);
}

std::string Numero(double valor) {
    char numero[32];
    std::snprintf(numero, sizeof numero, "%.1f", valor);
    return numero;
}

}  // namespace

std::string TextoHorasRecurso(int vista, const char* nombre, const HorasRecurso& h, int reasignadas) {
    const std::string puestas = Rotulo("SPuestas", "Puestas") + ": " + Numero(h.colocadas / 2.0) + " ";
    const std::string reasig = Rotulo("SReasig", "Reasig"), sinPoner = Rotulo("SSinPoner", "Sin poner");
    // Half-slot counts are halved, so 7 gives 3.5; the reassigned count is printed undivided, so 3
    // gives 3.0.
    const std::string sinColocar = Numero(h.sinColocar / 2.0) + " ", nReasig = Numero(reasignadas) + " ";
    std::string texto;
    if (vista == VistaProfe || vista == VistaProfes) {
        const std::string huecos = Rotulo("SHuecos", "Huecos") + ": " + Numero(h.huecos / 2.0) + " ";
        const std::string permanencia = Rotulo("SPermanencia", "Permanencia"), nPermanencia = Numero(h.permanencia / 2.0) + " ";
        texto = Rotulo("SProfesor", "Profesor") + ": " + nombre + "\n" + puestas + "   " + sinPoner;
        if (vista == VistaProfe)
            texto += ": " + sinColocar + "\n" + huecos + "   " + reasig + " : " + nReasig + "\n" + permanencia + ": " + nPermanencia;
        else
            texto += " :" + sinColocar + "\n" + huecos + "   " + reasig + " : " + nReasig + permanencia + " :" + nPermanencia + "\n";
    } else {
        const bool grupo = vista == VistaGrupo || vista == VistaGrupos;
        texto = (grupo ? Rotulo("SGrupo", "Grupo") : Rotulo("SAula", "Aula")) + ": " + nombre + "\n" + puestas + "\n" +
                sinPoner + ": " + sinColocar + "\n" + reasig + ": " + nReasig;
    }
    // The cut counts bytes from the start, so a very long name costs the last counts.
    if (texto.size() >= TamTexto) texto.resize(TamTexto - 1);
    return texto;
}

}  // namespace medranto
