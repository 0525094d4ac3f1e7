#include "generation/datos_listos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/motor_prueba.h"
#include "generation/evaluacion_posicion.h"
#include "model/anillos.h"

namespace medranto {
namespace {

// Every ring question over every pair of sessions, as one list of answers.
std::vector<std::string> Respuestas() {
    std::vector<std::string> r;
    const int ultima = M().UltimaSesion;
    for (int a = -1; a <= ultima + 1; ++a) {
        r.push_back("cabeza " + std::to_string(a) + " " + std::to_string(BuscarCabezaDeAnillo(a)));
        for (int b = -1; b <= ultima + 1; ++b)
            r.push_back(std::to_string(a) + " " + std::to_string(b) + ": " + std::to_string(EstaEnAnillo(a, b)) +
                        std::to_string(AlcanzaEnAnillo(a, b)) + std::to_string(AnillosEquivalentes(a, b)));
    }
    return r;
}

// The rings kept ready for a run answer every question as the walks do: on
// closed rings, rings with fillers, rings of one, a ring whose lines are a
// part of another's, and on links that do not close (a cleared record links
// to session 0, a corrupted link into another ring).
class AnillosListos : public PruebaMotor {};

TEST_F(AnillosListos, RespondenComoLosRecorridos) {
    Grupo(0);
    Grupo(1);
    Prof(0);
    Prof(1);
    Linea(0, 0, 0, IdVacio, "A");
    Linea(1, 1, 1, IdVacio, "B");
    const int conex = CrearSesion(0, 2);  // a connection: two lines and a filler
    CrearSesion(1, 2);
    CrearSesion(IdVacio, 2);
    Enlazar(conex, conex + 2);
    const int otra = CrearSesion(0, 2);  // the same lines in another order
    CrearSesion(IdVacio, 2);
    CrearSesion(1, 2);
    Enlazar(otra, otra + 2);
    const int parte = CrearSesion(0, 2);  // line A alone: its lines are part of the connection's
    const int bloque = CrearAnillo(1, 3, 2);
    CrearSesion(1, 4);  // line B with another length
    const int borrada = CrearSesion(IdVacio, 0);
    m().Sesiones[borrada].siguiente = 0;
    const int rota = CrearAnillo(0, 2, 2);
    m().Sesiones[rota + 1].siguiente = bloque + 1;  // leaves its ring and never comes back
    const std::vector<std::string> recorriendo = Respuestas();
    EXPECT_EQ(AnillosEquivalentes(parte, conex), 1);
    EXPECT_EQ(AnillosEquivalentes(conex, parte), 0);
    EXPECT_EQ(AnillosEquivalentes(conex, otra), 1);
    {
        const DatosListos listos;
        EXPECT_EQ(Respuestas(), recorriendo);
    }
    // Once the run is over the walks answer again, whatever changed since.
    Enlazar(parte, bloque + 2);
    EXPECT_EQ(EstaEnAnillo(parte, bloque + 1), 1);
    EXPECT_EQ(AnillosEquivalentes(parte, bloque), 1);
}

}  // namespace
}  // namespace medranto
