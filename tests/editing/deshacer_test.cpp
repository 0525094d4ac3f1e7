#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "comun/edicion_prueba.h"
#include "comun/puertos_prueba.h"
#include "editing/analisis_colocacion.h"
#include "editing/deshacer.h"
#include "editing/ficha_sesion.h"
#include "generation/combinaciones.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

constexpr int kVistaProfe = 1;

// Lines 0..3 join G<i>, P<i>, A<i>; each test records its moves as the
// editing commands do: one step per action.
class DeshacerPrueba : public PruebaEdicion {
protected:
    void SetUp() override {
        PruebaEdicion::SetUp();
        for (int i = 0; i < 4; ++i) LineaCompleta(i);
    }

    // The slots of every session and the first day of every grid in use.
    std::vector<int32_t> Estado() {
        std::vector<int32_t> v;
        for (int i = 0; i <= m().UltimaSesion; ++i) v.push_back(m().Sesiones[i].hora);
        for (TipoRecurso tipo : {TipoRecurso::Grup, TipoRecurso::Prof, TipoRecurso::Aula})
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 12; ++c) v.push_back(m().recursos(tipo)[r].rejilla.celda(0, c));
        return v;
    }

    // Takes a ring out by hand (one action).
    void Quitar(int s) {
        const int antes = QuitarAnillo(s);
        AnotarMovimiento(kVistaProfe, TMovimiento{s, -1, antes, -1});
        CerrarPaso();
    }

    // The analysed placement of the record's session carried out: the
    // displaced rings out, the ring in, every move recorded (one action).
    void ColocarAnalizada(int s, int hora) {
        FichaSesion().SesionFicha = s;
        TInformeCambios informe;
        int resultado = -1, aviso = 0;
        lista.fill(-1);
        LimpiaCambios(1);
        AnalizaColocacion(informe, hora, resultado, aviso, lista);
        ASSERT_EQ(resultado, AnalisisPosible);
        const TListaCambios& l = m().listaActual();
        for (int k = 1; k < l.numCambios; ++k) {
            QuitarAnillo(l.cambios[k].anillo);
            AnotarMovimiento(kVistaProfe, TMovimiento{l.cambios[k].anillo, -1, l.cambios[k].horaVieja, -1});
        }
        PonerAnillo(l.cambios[0].anillo, hora);
        AnotarMovimiento(kVistaProfe, TMovimiento{l.cambios[0].anillo, -1, -1, hora});
        CerrarPaso();
    }

    // At slot 4: a ring of group 0, one of teacher 0 and one of room 0, which
    // a placement of line 0's session there displaces together.
    std::array<int, 3> TresAnillosEnCuatro() {
        const int enGrupo = Sesion(1);
        m().Sesiones[enGrupo].grupo = 0;
        const int enProf = Sesion(2);
        m().Sesiones[enProf].prof = 0;
        const int enAula = Sesion(3);
        m().Sesiones[enAula].aula = 0;
        for (int x : {enGrupo, enProf, enAula}) PonerAnillo(x, 4);
        return {enGrupo, enProf, enAula};
    }

    int EntradasEnUso() const {
        int n = 0;
        for (const TPasoDeshacer& e : M().RegistroDeshacer) n += e.paso >= 0 ? 1 : 0;
        return n;
    }
};

TEST_F(DeshacerPrueba, UnaColocacionQueDesplazoTresAnillosSeDeshaceDeUnaVez) {
    const auto [enGrupo, enProf, enAula] = TresAnillosEnCuatro();
    const int s = Sesion(0);
    const std::vector<int32_t> inicial = Estado();

    ColocarAnalizada(s, 4);
    const std::vector<int32_t> colocada = Estado();
    EXPECT_EQ(m().Sesiones[s].hora, 4);
    for (int x : {enGrupo, enProf, enAula}) EXPECT_EQ(m().Sesiones[x].hora, SinColocar);
    EXPECT_EQ(EntradasEnUso(), 4);
    for (int e = 0; e < 4; ++e) EXPECT_EQ(m().RegistroDeshacer[e].paso, 0);
    EXPECT_EQ(m().NumPasos, 1);

    Deshacer();
    EXPECT_EQ(Estado(), inicial);
    EXPECT_FALSE(PuedeDeshacer());
    EXPECT_TRUE(PuedeRehacer());
    Rehacer();
    EXPECT_EQ(Estado(), colocada);
    EXPECT_TRUE(PuedeDeshacer());
    EXPECT_FALSE(PuedeRehacer());
}

// After a placement that displaced three rings, a lesson put outside the
// history where one of them stood: the undo takes the placed ring out and
// puts back the others only to find that one blocked, so it leaves
// everything as it was, keeps the step and names the lesson. A lesson
// given, outside the history, a teacher busy where the step puts it blocks
// the redo the same way.
TEST_F(DeshacerPrueba, UnPasoQueYaNoCabeSeQuedaComoEstaba) {
    TresAnillosEnCuatro();
    const int s = Sesion(0);
    // Further sessions of those lines: each takes the teacher or the room of
    // one displaced ring.
    const int ajenas[] = {Sesion(1), Sesion(2), Sesion(3)};
    LineaCompleta(4);
    const int cuarta = Colocada(4, 4);
    const std::vector<int32_t> inicial = Estado();
    ColocarAnalizada(s, 4);
    const std::vector<int32_t> colocada = Estado();

    for (int ajena : ajenas) {
        PonerAnillo(ajena, 4);
        ASSERT_EQ(m().Sesiones[ajena].hora, 4);
        const std::vector<int32_t> antes = Estado();
        mensajes.mostrados.clear();
        Deshacer();
        EXPECT_EQ(Estado(), antes);
        EXPECT_TRUE(PuedeDeshacer());
        EXPECT_FALSE(PuedeRehacer());
        ASSERT_EQ(mensajes.mostrados.size(), 1u);
        EXPECT_EQ(mensajes.mostrados[0].texto.rfind("No se puede deshacer", 0), 0u);
        QuitarAnillo(ajena);
    }
    Deshacer();
    EXPECT_EQ(Estado(), inicial);

    m().Sesiones[s].profReasig = m().Sesiones[cuarta].prof;
    m().Sesiones[s].flags |= SesionFija;  // as a lesson cut with its mark keeps it
    mensajes.mostrados.clear();
    Rehacer();
    EXPECT_EQ(Estado(), inicial);
    EXPECT_TRUE(m().Sesiones[s].flags & SesionFija);
    m().Sesiones[s].flags &= static_cast<uint8_t>(~SesionFija);
    EXPECT_TRUE(PuedeRehacer());
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_EQ(mensajes.mostrados[0].texto.rfind("No se puede rehacer", 0), 0u);
    m().Sesiones[s].profReasig = IdVacio;
    Rehacer();
    EXPECT_EQ(Estado(), colocada);
}

TEST_F(DeshacerPrueba, UnaAccionNuevaOlvidaLoDeshecho) {
    const int a = Colocada(1, 0), b = Colocada(2, 2), c = Colocada(3, 6);
    const std::vector<int32_t> inicial = Estado();
    Quitar(a);
    const std::vector<int32_t> trasA = Estado();
    Quitar(b);
    Deshacer();
    EXPECT_EQ(Estado(), trasA);
    Quitar(c);  // the step of b is forgotten
    EXPECT_FALSE(PuedeRehacer());
    EXPECT_EQ(EntradasEnUso(), 2);
    EXPECT_EQ(m().RegistroDeshacer[1].sesion, c);
    EXPECT_EQ(m().RegistroDeshacer[1].paso, 1);
    Deshacer();
    EXPECT_EQ(Estado(), trasA);
    Deshacer();
    EXPECT_EQ(Estado(), inicial);
    EXPECT_FALSE(PuedeDeshacer());
    Deshacer();  // nothing left to take back
    EXPECT_EQ(Estado(), inicial);
}

TEST_F(DeshacerPrueba, UnPasoSinMovimientosTambienOlvidaLoDeshecho) {
    const int a = Colocada(1, 0), b = Colocada(2, 2);
    Quitar(a);
    const std::vector<int32_t> trasA = Estado();
    Quitar(b);
    Deshacer();
    CerrarPaso();  // an action that moved nothing the log keeps
    EXPECT_FALSE(PuedeRehacer());
    EXPECT_EQ(EntradasEnUso(), 1);
    EXPECT_EQ(m().NumPasos, 2);
    Deshacer();
    EXPECT_EQ(Estado(), trasA);  // the forgotten step of b is not replayed
    EXPECT_EQ(m().Sesiones[b].hora, 2);
}

TEST_F(DeshacerPrueba, DosAccionesDosDeshacerUnRehacer) {
    const int a = Colocada(1, 0), b = Colocada(2, 2);
    Quitar(a);
    const std::vector<int32_t> trasA = Estado();
    Quitar(b);
    Deshacer();
    Deshacer();
    Rehacer();
    EXPECT_EQ(Estado(), trasA);
    EXPECT_TRUE(PuedeDeshacer());
    EXPECT_TRUE(PuedeRehacer());
    EXPECT_EQ(m().Sesiones[b].hora, 2);
}

TEST_F(DeshacerPrueba, ConElRegistroLlenoElMovimientoSeHaceSinAnotarse) {
    for (TPasoDeshacer& e : m().RegistroDeshacer) e.paso = 0;
    m().NumPasos = m().PasosAplicados = 1;
    const int a = Colocada(1, 0);
    EXPECT_FALSE(AnotarMovimiento(kVistaProfe, TMovimiento{a, -1, 0, -1}));
    QuitarAnillo(a);
    CerrarPaso();
    EXPECT_EQ(m().NumPasos, 2);
    Deshacer();  // the step holds nothing: the session stays out
    EXPECT_EQ(m().Sesiones[a].hora, SinColocar);
    EXPECT_EQ(m().PasosAplicados, 1);
}

TEST_F(DeshacerPrueba, VistaYTextosLibres) {
    m().TextosCelda[0].hora = 4;
    EXPECT_TRUE(AnotarMovimiento(9, TMovimiento{-1, 0, 2, 4}));
    CerrarPaso();
    const TPasoDeshacer& e = m().RegistroDeshacer[0];
    EXPECT_EQ(e.tipoVista, 0);
    EXPECT_EQ(e.sesion, -1);
    EXPECT_EQ(e.textoCelda, 0);
    EXPECT_EQ(e.horaAntes, 2);
    EXPECT_EQ(e.horaDespues, 4);
    Deshacer();  // free texts stay where they are
    EXPECT_EQ(m().TextosCelda[0].hora, 4);
    EXPECT_EQ(m().PasosAplicados, 0);
}

// A run empties it through these: from nothing by clearing the solution,
// the other modes by the regeneration of the session table it starts with.
TEST_F(DeshacerPrueba, LoVacianElModeloYLaSolucionBorrada) {
    DeshacerContado deshacer;
    Puerto<PuertoDeshacer>::Instalacion conDeshacer(deshacer);
    const std::pair<const char*, std::function<void()>> acciones[] = {
        {"VaciarModelo", [] { VaciarModelo(); }},
        {"BorrarSolucion", [] { BorrarSolucion(0); }},
    };
    for (const auto& [nombre, accion] : acciones) {
        SCOPED_TRACE(nombre);
        Quitar(Colocada(1, 0));
        deshacer.desactivado = 0;
        accion();
        EXPECT_EQ(EntradasEnUso(), 0);
        EXPECT_EQ(m().NumPasos, 0);
        EXPECT_EQ(m().PasosAplicados, 0);
        EXPECT_GE(deshacer.desactivado, 1);
        SetUp();
    }
}

}  // namespace
}  // namespace medranto
