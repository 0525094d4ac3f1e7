/*
 * Checks the ports through which the timetable engine reaches random numbers, its table of
 * incidents, the host application and the search trace. Most tests install a scripted or in-memory
 * object with Puerto<...>::Instalar, call the engine's entry points, and then read back what that
 * object recorded. Installing nullptr brings back the default: the model's own generator, the
 * engine's own incident list, or no trace at all. The installed objects are locals passed by
 * address, so the port refers to the test's own object while the test runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/generacion_prueba.h"
#include "comun/puertos_prueba.h"
#include "model/mensajes.h"
#include "model/utilidades.h"

namespace medranto {
namespace {

using Puertos = PruebaGeneracion;

std::vector<int> Sacar(int cuantos, int n) {
    std::vector<int> v;
    for (int i = 0; i < cuantos; ++i) v.push_back(AzarMotor(n));
    return v;
}

TEST_F(Puertos, AzarDelModeloRepetibleConSemilla) {
    // Seeding again with the same value must restart the sequence, so both runs of 50 draws match
    // one by one.
    SembrarAzar(1234);
    const std::vector<int> primera = Sacar(50, 12);
    SembrarAzar(1234);
    EXPECT_EQ(Sacar(50, 12), primera);
    for (int v : primera) EXPECT_TRUE(v >= 0 && v < 12) << v;
    // A bound of zero or less has no valid range and yields 0.
    EXPECT_EQ(AzarMotor(0), 0);
    EXPECT_EQ(AzarMotor(-5), 0);
}

TEST_F(Puertos, AzarGuionYVueltaAlDelModelo) {
    AzarGuion guion;
    guion.valores = {3, 14, -1, 7};
    Puerto<PuertoAzar>::Instalar(&guion);
    // Scripted values are reduced to the range 0 to n-1, negatives included: with n = 12, 3 stays
    // 3, 14 becomes 2 and -1 becomes 11.
    EXPECT_EQ(Sacar(3, 12), (std::vector<int>{3, 2, 11}));
    EXPECT_EQ(AzarMotor(0), 0);  // n <= 0 takes nothing from the queue
    EXPECT_EQ(AzarMotor(10), 7);
    EXPECT_EQ(AzarMotor(10), 0);  // empty queue
    Puerto<PuertoAzar>::Instalar(nullptr);
    SembrarAzar(99);
    const std::vector<int> modelo = Sacar(20, 40);
    SembrarAzar(99);
    // With the script removed, AzarMotor must draw the same sequence as NumeroAzar from an equal
    // seed.
    for (int v : modelo) EXPECT_EQ(NumeroAzar(40), v);
}

TEST_F(Puertos, UnaIncidenciaPorLineaYEjecucion) {
    IncidenciasEnMemoria filas;
    Puerto<PuertoIncidencias>::Instalar(&filas);
    EXPECT_TRUE(AnotarIncidencia(12, "Compruebe si el profesor de la asignatura MAT es correcto."));
    EXPECT_TRUE(AnotarIncidencia(3, "No hay suficientes profesores para la conexi\xF3n 4."));
    EXPECT_FALSE(AnotarIncidencia(12, "otro texto"));
    const std::map<int32_t, std::string> esperadas{
        {3, "No hay suficientes profesores para la conexi\xF3n 4."},
        {12, "Compruebe si el profesor de la asignatura MAT es correcto."}};
    EXPECT_EQ(filas.Filas(), esperadas);
    // A new run starts with an empty table.
    Puerto<PuertoIncidencias>::Actual().Vaciar();
    EXPECT_TRUE(filas.Filas().empty());
    EXPECT_TRUE(AnotarIncidencia(12, "de nuevo"));
    // Without a sink installed the rows go to the engine's own list.
    Puerto<PuertoIncidencias>::Instalar(nullptr);
    Puerto<PuertoIncidencias>::Actual().Vaciar();
    EXPECT_TRUE(AnotarIncidencia(5, "x"));
    EXPECT_TRUE(Puerto<PuertoIncidencias>::Actual().Existe(5));
    EXPECT_FALSE(filas.Existe(5));
}

TEST_F(Puertos, AnfitrionNuloPorDefecto) {
    AnfitrionGeneracion& a = AnfitrionActual();
    a.Parar();
    a.Salir();
    // The default host ignores the stop request, so the engine's stop flag stays at 0.
    EXPECT_EQ(e().PararGeneracion, 0);
    EXPECT_EQ(a.ElegirCambio(4), CambiosNoPoner);
}

TEST_F(Puertos, AnfitrionGuionAnotaYResponde) {
    AnfitrionGuion guion;
    guion.respuestasCambio = {RespuestaPoner(2), CambiosAlto};
    Puerto<AnfitrionGeneracion>::Instalar(&guion);
    AnfitrionGeneracion& a = AnfitrionActual();
    a.Mensaje("No hay sesi\xF3n editada", "Atenci\xF3n", MsgAviso);
    a.MemoriaInsuficiente("EN COLOCA 2");
    EXPECT_EQ(a.ElegirCambio(7), RespuestaPoner(2));
    EXPECT_EQ(a.ElegirCambio(7), CambiosAlto);
    // Both scripted answers are used up by now, so the reply falls back to CambiosNoPoner.
    EXPECT_EQ(a.ElegirCambio(1), CambiosNoPoner);
    a.DetenerReloj();
    a.MostrarAviso("*\n* NO PUEDO MOVER *\n*");
    a.Finalizar();

    using P = AnfitrionGuion::Pedido;
    const auto r = guion.Registros();
    std::vector<P> orden;
    for (const auto& x : r) orden.push_back(x.pedido);
    EXPECT_EQ(orden, (std::vector<P>{P::Mensaje, P::Memoria, P::ElegirCambio, P::ElegirCambio, P::ElegirCambio,
                                     P::DetenerReloj, P::MostrarAviso, P::Finalizar}));
    EXPECT_EQ(r[0].texto, "No hay sesi\xF3n editada");
    EXPECT_EQ(r[0].titulo, "Atenci\xF3n");
    EXPECT_EQ(r[0].valor, MsgAviso);
    // The host puts the fixed words before the place it was given.
    EXPECT_EQ(r[1].texto, "MEMORIA INSUFICIENTE EN COLOCA 2");
    EXPECT_EQ(r[2].valor, 7);
    EXPECT_EQ(r[6].texto, "*\n* NO PUEDO MOVER *\n*");
    EXPECT_EQ(guion.Contar(P::ElegirCambio), 3);
}

TEST_F(Puertos, AnfitrionGuionParaYSaleComoLosBotones) {
    AnfitrionGuion guion;
    Puerto<AnfitrionGeneracion>::Instalar(&guion);
    // Starting from values other than -1 lets the checks after Salir show that it reset both
    // sessions.
    e().SesionEditada = 5;
    e().SesionActual = 6;
    AnfitrionActual().Parar();
    EXPECT_EQ(e().PararGeneracion, 1);
    EXPECT_EQ(e().EstadoGeneracion, GenParada);
    EXPECT_EQ(e().VerBGenerar, 1);
    AnfitrionActual().Salir();
    EXPECT_EQ(e().SesionEditada, -1);
    EXPECT_EQ(e().SesionActual, -1);
    EXPECT_EQ(guion.Contar(AnfitrionGuion::Pedido::Parar), 1);
    EXPECT_EQ(guion.Contar(AnfitrionGuion::Pedido::Salir), 1);
}

TEST(RespuestasCambios, PonerEsElNumeroNegado) {
    // Combination 0 is the edge case: its answer must still count as a placement and differ from
    // both CambiosNoPoner and CambiosAlto.
    const struct {
        int respuesta;
        bool poner;
        int combinacion;
    } casos[] = {{RespuestaPoner(0), true, 0}, {RespuestaPoner(499), true, 499}, {CambiosNoPoner, false, 0},
                 {CambiosAlto, false, 0}};
    for (const auto& k : casos) {
        EXPECT_EQ(EsRespuestaPoner(k.respuesta), k.poner) << k.respuesta;
        // The other answers carry no combination, so the 0 in their rows is never compared.
        if (k.poner) {
            EXPECT_EQ(CombinacionElegida(k.respuesta), k.combinacion);
        }
    }
}

TEST_F(Puertos, TrazaSoloCuandoSeInstala) {
    // The default is a null pointer, so code that reports to the trace has to test it first.
    EXPECT_EQ(TrazaActual(), nullptr);
    TrazaContadora traza;
    Puerto<TrazaBusqueda>::Instalar(&traza);
    // Stops the test here on a mismatch, since the next lines call through this pointer.
    ASSERT_EQ(TrazaActual(), &traza);
    TrazaActual()->Busqueda(2);
    TrazaActual()->Evaluacion(4, 10, 21);
    TrazaActual()->Evaluacion(4, 12, 0);
    TrazaActual()->Colocacion(4, 12);
    EXPECT_EQ(traza.busquedas, 1);
    EXPECT_EQ(traza.evaluaciones, 2);
    EXPECT_EQ(traza.colocaciones, 1);
    Puerto<TrazaBusqueda>::Instalar(nullptr);
    EXPECT_EQ(TrazaActual(), nullptr);
}

}  // namespace
}  // namespace medranto
