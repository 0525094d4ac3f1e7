/*
 * Tests the run state that the generation worker and the interface share: the mode table, the
 * values a launch and the dialog set up, the button requests, and the bounded texts. A run is
 * prepared by PrepararLanzamiento, which sets the mode and drops old per-teacher figures, while
 * PrepararDialogo sets the loop positions and the sessions being edited. Afterwards both sides act
 * on one state word, EstadoGeneracion, with PararGeneracion as a separate stop word. The request
 * tests replay orderings of the two threads in sequence on one thread, and the last test uses a
 * real second thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "comun/generacion_prueba.h"

namespace medranto {
namespace {

using EstadoRunTest = PruebaGeneracion;

// Each row is checked in both directions, mode to text and text to mode, so a misspelt name fails
// even if both functions are otherwise consistent. The flags are independent: Optimizar starts by
// itself but does not close by itself.
TEST(ModosDeGeneracion, NombresYPropiedades) {
    const struct {
        Modo modo;
        const char* texto;
        bool mueve, empiezaSolo, cierraSolo;
    } casos[] = {
        {Modo::PonerTodas, "PonerTodas", false, false, false},
        {Modo::PonerNoColocadas, "PonerNoColocadas", false, false, false},
        {Modo::PonerAsigMarcadas, "PonerAsigMarcadas", false, true, true},
        {Modo::PonerEditada, "PonerEditada", false, true, true},
        {Modo::PonerDesplazadas, "PonerDesplazadas", false, true, true},
        {Modo::MoverNoCondic, "MoverNoCondic", true, true, true},
        {Modo::MoverMarcadas, "MoverMarcadas", true, true, true},
        {Modo::MoverActual, "MoverActual", true, true, true},
        {Modo::MoverEditada, "MoverEditada", true, true, true},
        {Modo::Optimizar, "Optimizar", false, true, false},
    };
    // A mode added to the enumeration and counted in NumModos stops the build here until it gets
    // its own row.
    static_assert(std::size(casos) == NumModos);
    for (const auto& k : casos) {
        EXPECT_STREQ(TextoModo(k.modo), k.texto);
        EXPECT_EQ(ModoDeTexto(k.texto), k.modo) << k.texto;
        EXPECT_EQ(ModoMueve(k.modo), k.mueve) << k.texto;
        EXPECT_EQ(ModoEmpiezaSolo(k.modo), k.empiezaSolo) << k.texto;
        EXPECT_EQ(ModoCierraSolo(k.modo), k.cierraSolo) << k.texto;
    }
    // Compared as exact texts: a word outside the ten runs nothing.
    for (const char* otro : {"", "ponertodas", "PonerTodas ", "Mover", "Optimiza", "MoverNoCondicX"})
        EXPECT_EQ(ModoDeTexto(otro), Modo::Ninguno) << otro;
    // A null text is accepted and gives Ninguno, the same answer as an unknown word.
    EXPECT_EQ(ModoDeTexto(nullptr), Modo::Ninguno);
    EXPECT_STREQ(TextoModo(Modo::Ninguno), "");
    EXPECT_FALSE(ModoMueve(Modo::Ninguno));
    EXPECT_FALSE(ModoEmpiezaSolo(Modo::Ninguno));
}

TEST_F(EstadoRunTest, ValoresIniciales) {
    EXPECT_EQ(e().ModoGeneracion, Modo::Ninguno);
    EXPECT_EQ(e().EstadoGeneracion, GenEnMarcha);
    EXPECT_EQ(e().PararGeneracion, 0);
    EXPECT_EQ(e().SesionEnCurso, -1);
    EXPECT_EQ(e().SesionEditada, -1);
    EXPECT_EQ(e().SesionActual, -1);
    EXPECT_EQ(e().CicloGuardado, 1);
    EXPECT_EQ(e().MomentoParada.load(), Reloj::duration::zero());
    EXPECT_TRUE(e().TextoAviso.Vacio());
    EXPECT_EQ(e().CargaProfGen[0], -1);
    EXPECT_EQ(e().DiasCortosProf[MaxProfes - 1], -1);
}

TEST_F(EstadoRunTest, LanzamientoYCreacionDelDialogo) {
    const struct {
        Modo modo;
        int preguntar;
    } casos[] = {{Modo::PonerTodas, 1}, {Modo::PonerNoColocadas, 0}, {Modo::Optimizar, 0}};
    // Stale values are written before each launch, so the checks show that PrepararLanzamiento
    // resets them and does not merely find them untouched. The last teacher's entry is included to
    // catch a reset that stops short of the end of the table.
    for (const auto& k : casos) {
        SCOPED_TRACE(TextoModo(k.modo));
        e().SesionEnCurso = 12;
        e().PrimerArranque = 0;
        e().CargaProfGen[3] = 40;
        e().DiasCortosProf[MaxProfes - 1] = 2;
        PrepararLanzamiento(k.modo);
        EXPECT_EQ(e().ModoGeneracion, k.modo);
        EXPECT_EQ(e().PrimerArranque, 1);
        EXPECT_EQ(e().SesionEnCurso, -1);
        EXPECT_EQ(e().CargaProfGen[3], -1);
        EXPECT_EQ(e().DiasCortosProf[MaxProfes - 1], -1);
        EXPECT_EQ(m().PreguntarComprobaciones, k.preguntar);
    }

    // Distinct numbers show where each value comes from: 41 must reach both loop positions, 7 the
    // edited session and 9 the current one.
    m().UltimaSesion = 41;
    m().Edicion.SesionCopiada = 7;
    m().Edicion.SesionMostrada = 9;
    e().EstadoGeneracion = GenParada;
    e().PasadaRepaso = 2;
    e().CicloGuardado = 6;
    PrepararDialogo();
    EXPECT_EQ(e().EstadoGeneracion, GenEnMarcha);
    EXPECT_EQ(e().PasadaRepaso, 0);
    EXPECT_EQ(e().PosicionBucle, 41);
    EXPECT_EQ(e().PosicionGuardada, 41);
    EXPECT_EQ(e().CicloGuardado, 1);
    EXPECT_EQ(e().SesionEditada, 7);
    EXPECT_EQ(e().SesionActual, 9);
}

TEST_F(EstadoRunTest, BotonesDelDialogo) {
    // A leftover stop time of five seconds must be put back to zero by the request itself.
    e().MomentoParada = std::chrono::seconds(5);
    PedirParada();
    EXPECT_EQ(e().PararGeneracion, 1);
    EXPECT_EQ(e().EstadoGeneracion, GenParada);
    EXPECT_EQ(e().MomentoParada.load(), Reloj::duration::zero());
    EXPECT_EQ((std::array<int, 4>{e().VerBGenerar, e().VerBParar, e().VerBSigSes, e().VerBSalir}),
              (std::array<int, 4>{1, 0, 0, 1}));

    // The skip is asked straight after a stop, with the state still GenParada, and it replaces
    // that state.
    PedirSalto();
    EXPECT_EQ(e().EstadoGeneracion, GenSaltar);
    // "S&altar Sesión" keeps "&Salir" hidden.
    EXPECT_EQ((std::array<int, 4>{e().VerBGenerar, e().VerBParar, e().VerBSigSes, e().VerBSalir}),
              (std::array<int, 4>{0, 1, 1, 0}));

    e().SesionEditada = 3;
    e().SesionActual = 4;
    PedirSalida();
    EXPECT_EQ(e().SesionEditada, -1);
    EXPECT_EQ(e().SesionActual, -1);
}

// The worker's changes of the state word and the interface's requests, in
// the orders the two threads can give them. The worker changes the word
// only from what it saw, so no request made meanwhile is lost: a skip asked
// while a placement fails stays a skip, a stop asked while the worker puts
// the run back to running stays a stop.
TEST_F(EstadoRunTest, LasPeticionesNoSePierdenEntreLosDosHilos) {
    // The result is dropped because the table compares only the state word left behind; the
    // returned value is checked after the loop.
    const auto seguir = [] { (void)SeguirEnMarcha(); };
    // The first half of "&Parar": its stop word written, the state word not yet.
    const auto medioParar = [] { Ejecucion().PararGeneracion = 1; };
    // The steps run in the order listed. In "parada a medias antes de seguir" the skip leaves
    // GenSaltar, the stop word becomes 1, and SeguirEnMarcha must then leave GenParada on its own,
    // since no later step writes it. The time-out rows show that SaltarPorTiempo turns only a
    // running state into a skip: after a stop, a failure or the end, GenParada stays.
    const struct {
        const char* orden;
        std::vector<std::function<void()>> pasos;
        EstadoRun estado;
    } casos[] = {
        {"fallo sin peticiones", {MarcarFallo}, GenParada},
        {"salto y luego fallo", {PedirSalto, MarcarFallo}, GenSaltar},
        {"fallo y luego salto", {MarcarFallo, PedirSalto}, GenSaltar},
        {"parada y luego fallo", {PedirParada, MarcarFallo}, GenParada},
        {"salto tomado", {PedirSalto, seguir}, GenEnMarcha},
        {"fallo tomado", {MarcarFallo, seguir}, GenEnMarcha},
        {"parada antes de seguir", {MarcarFallo, PedirParada, seguir}, GenParada},
        {"parada a medias al seguir", {MarcarFallo, medioParar, seguir, PedirParada}, GenParada},
        {"parada a medias antes de seguir", {PedirSalto, medioParar, seguir}, GenParada},
        {"fin antes de seguir", {PedirSalto, PedirFin, seguir}, GenParada},
        {"tiempo agotado en marcha", {SaltarPorTiempo}, GenSaltar},
        {"tiempo agotado tras la parada", {PedirParada, SaltarPorTiempo}, GenParada},
        {"tiempo agotado tras el fallo", {MarcarFallo, SaltarPorTiempo}, GenParada},
        {"tiempo agotado tras el fin", {PedirFin, SaltarPorTiempo, seguir}, GenParada},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.orden);
        // A fresh state for each row keeps a stop word or an end request from one ordering out of
        // the next.
        Ejecucion() = TEjecucionGeneracion{};
        for (const auto& paso : k.pasos) paso();
        EXPECT_EQ(e().EstadoGeneracion.Leer(), k.estado);
    }
    // Going on says whether the run is running; the end sticks until the next launch.
    Ejecucion() = TEjecucionGeneracion{};
    PedirSalto();
    EXPECT_TRUE(SeguirEnMarcha());
    PedirFin();
    // Clearing the stop word shows that the end request does not depend on it: SeguirEnMarcha
    // still refuses until PrepararLanzamiento.
    e().PararGeneracion = 0;
    EXPECT_FALSE(SeguirEnMarcha());
    PrepararLanzamiento(Modo::PonerTodas);
    EXPECT_TRUE(SeguirEnMarcha());
}

// A text too long for its buffer is cut, not rejected: 1000 letters leave TamTextoAviso - 1, and
// "12345" leaves "123".
TEST_F(EstadoRunTest, TextosAcotadosASusBuferes) {
    const std::string largo(1000, 'k');
    e().TextoAviso.Escribir(largo);
    EXPECT_EQ(e().TextoAviso.Leer(), std::string(TamTextoAviso - 1, 'k'));
    e().TextoPotencia.Escribir("12345");
    EXPECT_EQ(e().TextoPotencia.Leer(), "123");
    e().TextoAviso.Vaciar();
    EXPECT_TRUE(e().TextoAviso.Vacio());
    // Copying the run state copies the texts.
    e().TextoPotencia.Escribir("7");
    TEjecucionGeneracion copia = Ejecucion();
    EXPECT_EQ(copia.TextoPotencia.Leer(), "7");
}

// The worker reports progress while the interface thread reads it, then
// stops it with "&Parar": every read sees a whole text and a valid mode, and
// the worker sees the stop at its next test.
TEST_F(EstadoRunTest, DosHilosProgresoYParada) {
    // The two texts differ in length and content, and the first fills the buffer, so a read mixing
    // two writes would equal neither.
    const std::string textoA = std::string(TamTextoAviso - 1, 'a');
    const std::string textoB = "*\n* NO PUEDO COLOCAR *\n* MAT 1A *\n*";
    // Bounds the worker's loop, so that a stop it never saw would end in a failed check instead of
    // a hang.
    constexpr long Limite = 200'000'000;
    std::atomic<long> vueltas{0};

    std::thread trabajador([&] {
        TEjecucionGeneracion& ej = Ejecucion();
        long i = 0;
        while (ej.EstadoGeneracion == GenEnMarcha && i < Limite) {
            ej.PosicionBucle = static_cast<int32_t>(i % 1000);
            ej.ModoGeneracion = i % 2 ? Modo::MoverNoCondic : Modo::PonerTodas;
            ej.TextoAviso.Escribir(i % 3 ? textoA : textoB);
            ej.NivelesMostrados[MostContig] = static_cast<uint8_t>(i % 3);
            // Counted after the round's writes, so a count of 1000 means that many full rounds of
            // progress have been written.
            vueltas = ++i;
        }
        ej.PosicionGuardada = ej.PosicionBucle;
        FijarBotones(1, 0, 0, 1);
    });

    while (vueltas < 1000) std::this_thread::yield();
    // The wait above matters: before the first rounds the text is empty and the mode is Ninguno,
    // and both would fail these checks.
    for (int lectura = 0; lectura < 2000; ++lectura) {
        const std::string t = e().TextoAviso.Leer();
        ASSERT_TRUE(t == textoA || t == textoB) << t.size();
        const Modo modo = e().ModoGeneracion;
        ASSERT_TRUE(modo == Modo::MoverNoCondic || modo == Modo::PonerTodas);
        const int posicion = e().PosicionBucle;
        ASSERT_TRUE(posicion >= 0 && posicion < 1000);
        ASSERT_LE(e().NivelesMostrados[MostContig], 2);
    }
    PedirParada();
    // Joining first makes the worker's last writes, PosicionGuardada and the buttons, final before
    // they are read.
    trabajador.join();

    // A count below the limit proves that the worker left its loop because of the stop, not
    // because it ran out of rounds.
    EXPECT_LT(vueltas, Limite);
    EXPECT_EQ(e().EstadoGeneracion, GenParada);
    EXPECT_EQ(e().PararGeneracion, 1);
    EXPECT_EQ(e().PosicionGuardada, e().PosicionBucle);
    EXPECT_EQ(e().VerBSalir, 1);
}

}  // namespace
}  // namespace medranto
