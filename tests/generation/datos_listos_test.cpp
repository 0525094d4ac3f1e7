#include "generation/datos_listos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "comun/motor_prueba.h"
#include "generation/busqueda.h"
#include "generation/candidatos.h"
#include "generation/condiciones.h"
#include "generation/condiciones_sesion.h"
#include "generation/evaluacion_posicion.h"
#include "generation/puertos_motor.h"
#include "model/anillos.h"
#include "model/cargas.h"
#include "model/codigos.h"
#include "model/utilidades.h"

namespace medranto {
namespace {

// Every ring question over every pair of sessions, whether each session is
// in a tree of two levels (a node of a broken ring among them) and its day
// alternation at three slots, as one list of answers.
std::vector<std::string> Respuestas(const TNodos& arbol) {
    std::vector<std::string> r;
    const int ultima = M().UltimaSesion;
    for (int a = -1; a <= ultima + 1; ++a) {
        r.push_back("cabeza " + std::to_string(a) + " " + std::to_string(BuscarCabezaDeAnillo(a)) + " arbol " +
                    std::to_string(EstaEnArbol(arbol, a)));
        for (int h : {0, 12, 26}) r.push_back("alternancia " + std::to_string(ComprobarAlternancia(a, h, 2)));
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
    // Placed rings of both lines on three days, for the day alternation.
    AsegurarTrabajoAsig();
    (*m().TrabajosAsig)[0].SesionesSemana = 2;
    (*m().TrabajosAsig)[1].SesionesSemana = 2;
    PonerAnillo(otra, 14);
    PonerAnillo(bloque, 2);
    PonerAnillo(parte, 38);
    TNodos arbol;
    arbol[0].Sesion = conex;
    arbol[2].Sesion = parte;
    arbol[2].Hijos = std::make_unique<TNodos>();
    (*arbol[2].Hijos)[1].Sesion = rota + 1;
    const std::vector<std::string> recorriendo = Respuestas(arbol);
    EXPECT_EQ(AnillosEquivalentes(parte, conex), 1);
    EXPECT_EQ(AnillosEquivalentes(conex, parte), 0);
    EXPECT_EQ(AnillosEquivalentes(conex, otra), 1);
    {
        const DatosListos listos;
        EXPECT_EQ(Respuestas(arbol), recorriendo);
    }
    // Once the run is over the walks answer again, whatever changed since.
    Enlazar(parte, bloque + 2);
    EXPECT_EQ(EstaEnAnillo(parte, bloque + 1), 1);
    EXPECT_EQ(AnillosEquivalentes(parte, bloque), 1);
}

// The candidate order and the preference test read the merged maps kept
// ready as they read the maps built at each call: a connection of two lines
// whose maps, codes and resources (a chosen room among them) mark levels
// and marks, tried at every slot, with prohibitions respected and not; a
// later run reads the maps as they are then.
TEST_F(AnillosListos, LosMapasListosDanLasMismasRespuestas) {
    Grupo(0).CUAD[3] = 'x';
    Grupo(1).PREF = CodigoPref("Ao24");
    Prof(0).PREF = CodigoPref("@p02Bd46");
    Prof(1).CUAD[20] = 'z';
    Aula(0).PREF = CodigoPref("Cx68");
    Aula(1).CUAD.fill('p');
    TAsignatura& a = Linea(0, 0, 0, 0, "A");
    a.PREF = CodigoPref("@x89Dz02");
    a.NCON = 7;
    TAsignatura& b = Linea(1, 1, 1, IdIndeterminado, "B");
    b.NCON = 7;
    b.CUAD[12] = 'p';
    const int anillo = CrearSesion(0, 2);
    CrearSesion(1, 2);
    Enlazar(anillo, anillo + 1);
    m().Sesiones[anillo + 1].aulaElegida = 1;
    auto respuestas = [&] {
        std::vector<int> r;
        for (int prohib : {0, 1}) {
            c().RespetarProhib = static_cast<uint8_t>(prohib);
            for (int x : {anillo, anillo + 1})
                for (int h = 0; h < m().mediasSemana(); ++h)
                    for (int nivel : {0, 1}) r.push_back(PreferenciasValidas(x, h, nivel));
        }
        SembrarAzar(5);
        TListaCandidatos candidatos;
        OrdenarCandidatos(anillo, candidatos);
        r.insert(r.end(), candidatos.begin(), candidatos.end());
        return r;
    };
    const std::vector<int> sinListos = respuestas();
    ASSERT_NE(std::count(sinListos.begin(), sinListos.end(), 2), 0);  // some obligatory cell met
    {
        const DatosListos listos;
        EXPECT_EQ(respuestas(), sinListos);
    }
    // The next run builds its maps again from the data as they are then.
    b.CUAD[14] = 'o';
    Aula(1).PREF = CodigoPref("Ax02");
    const std::vector<int> cambiadas = respuestas();
    EXPECT_NE(cambiadas, sinListos);
    const DatosListos otra;
    EXPECT_EQ(respuestas(), cambiadas);
}

// The lists per line are built once a run, at the first question, for the
// lines up to the highest with sessions; a later run builds them again.
int gListasHechas = 0;
void ListaDePrueba(int32_t linea, std::vector<int32_t>& lista) {
    ++gListasHechas;
    lista = {linea, 2 * linea};
}

TEST_F(AnillosListos, LasListasDeLineaSeHacenUnaVezPorRun) {
    Grupo(0);
    Prof(0);
    Linea(0, 0, 0, IdVacio, "A");
    Linea(1, 0, 0, IdVacio, "B");
    Linea(2, 0, 0, IdVacio, "C");
    CrearSesion(0, 2);
    CrearSesion(1, 2);  // line 2 has no session
    EXPECT_FALSE(ListaDeLinea(1, ListaDePrueba));
    for (int run = 1; run <= 2; ++run) {
        const DatosListos listos;
        for (int vez = 0; vez < 2; ++vez) {
            const auto hecha = ListaDeLinea(1, ListaDePrueba);
            ASSERT_TRUE(hecha);
            EXPECT_EQ(std::vector<int32_t>(hecha->begin(), hecha->end()), (std::vector<int32_t>{1, 2}));
        }
        EXPECT_EQ(gListasHechas, run);
        for (int32_t fuera : {-1, 2, MaxAsig}) EXPECT_FALSE(ListaDeLinea(fuera, ListaDePrueba)) << fuera;
    }
    EXPECT_EQ(gListasHechas, 2);
}

}  // namespace
}  // namespace medranto
