#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "comun/edicion_prueba.h"
#include "editing/deshacer.h"
#include "editing/edicion_manual.h"
#include "editing/ficha_sesion.h"
#include "editing/ordenes_rejilla.h"
#include "generation/combinaciones.h"
#include "generation/modos_generacion.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

// The changes dialog answered from a script; keeps the proposals it was shown.
class CambiosGuion : public PuertoCambiosManual {
public:
    std::deque<int> respuestas;
    std::vector<int> imposibles;
    int MuestraCambios(const TInformeCambios& informe) override {
        imposibles.push_back(informe.Imposible);
        if (respuestas.empty()) return CambiosRechazados;
        const int r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
};

class EdicionManualPrueba : public PruebaEdicion {
protected:
    void SetUp() override {
        PruebaEdicion::SetUp();
        Puerto<PuertoCambiosManual>::Instalar(&cambios);
        VaciarRegistroDeshacer();
        LimpiaCambios(1);
    }
    void TearDown() override {
        Puerto<PuertoCambiosManual>::Instalar(nullptr);
        PruebaEdicion::TearDown();
    }
    // A ring of two members of lines 0 and 1 (groups G0, G1, teachers P0, P1) at `hora`.
    int Anillo(int hora) {
        const int primera = SiguienteSesion();
        Sesion(0);
        Sesion(1);
        Enlazar(primera, primera + 1);
        PonerAnillo(primera, hora);
        return primera;
    }
    int Flags(int s) const { return M().Sesiones[s].flags; }
    struct Rejillas {
        std::vector<int32_t> profes, grupos, aulas;
        bool operator==(const Rejillas&) const = default;
    };
    static Rejillas Foto() {
        const TModelo& m = M();
        return {{m.celdasProfes.begin(), m.celdasProfes.end()},
                {m.celdasGrupos.begin(), m.celdasGrupos.end()},
                {m.celdasAulas.begin(), m.celdasAulas.end()}};
    }
    int Poner(int s, int hora) {
        FichaSesion().SesionFicha = s;
        LimpiaCambios(1);
        return PonerSesionEditada(hora / 12, hora % 12, {TipoRecurso::Grup, 0, 2});
    }

    CambiosGuion cambios;
};

// Fixing and marking toggle on every member and exclude each other; the
// hold bit survives.
TEST_F(EdicionManualPrueba, FijarYMarcarSeExcluyen) {
    LineaCompleta(0);
    LineaCompleta(1);
    const struct {
        uint8_t antes;
        std::vector<bool> fijar;  // true fix, false mark
        uint8_t despues;
    } casos[] = {
        {SesionMarcada, {true}, SesionFija},
        {SesionFija, {false}, SesionMarcada},
        {0, {true, true}, 0},
        {SesionMarcada, {true, true}, 0},
        {SesionRetenida, {true}, SesionRetenida | SesionFija},
    };
    for (const auto& c : casos) {
        const int s = Anillo(2);
        for (int x : {s, s + 1}) m().Sesiones[x].flags = c.antes;
        for (bool f : c.fijar) (f ? FijarSesion : MarcarSesion)(TipoRecurso::Prof, 1, 0, 2, 0);
        EXPECT_EQ(Flags(s), c.despues);
        EXPECT_EQ(Flags(s + 1), c.despues);
        QuitarAnillo(s);
    }
}

// Fixing and marking in each of their forms, and a free cell text dragged
// to another cell, change what the file stores: the solution is marked
// changed, so that closing asks to save it. A command on an empty cell
// changes nothing.
TEST_F(EdicionManualPrueba, FijarMarcarYMoverUnTextoCambianLaSolucion) {
    LineaCompleta(0);
    Colocada(0, 2);
    using Orden = void (*)(TipoRecurso, int, int, int, int);
    const struct {
        Orden orden;
        int media;
        bool cambia;
    } casos[] = {
        {FijarSesion, 2, true}, {MarcarSesion, 2, true}, {FijarTodo, 2, true},
        {MarcarTodo, 2, true},  {FijarHorario, 2, true}, {FijarSesion, 4, false},
    };
    for (const auto& c : casos) {
        m().SolucionModificada = 0;
        c.orden(TipoRecurso::Prof, 0, 0, c.media, 0);
        EXPECT_EQ(m().SolucionModificada != 0, c.cambia) << c.media;
    }

    TTextoCelda& texto = m().TextosCelda[0];
    texto.hora = 6;
    texto.prof = 0;
    texto.textos[0].asignar("Guardia");
    m().SolucionModificada = 0;
    EXPECT_EQ(SoltarArrastre({0, 0, 6, -1}, 1, 4, 0, {TipoRecurso::Prof, 0, 1}), 0);
    EXPECT_EQ(TextoLibreEnCelda(0, 6, TipoRecurso::Prof, 0), -1);
    const int movido = TextoLibreEnCelda(1, 4, TipoRecurso::Prof, 0);
    ASSERT_GE(movido, 0);
    EXPECT_STREQ(m().TextosCelda[movido].textos[0].str(), "Guardia");
    EXPECT_EQ(m().SolucionModificada, 1);
}

// "Fijar todo" from an unfixed session unfixes and unmarks every ring of
// that timetable and of no other; from a fixed one it fixes them all.
// "Fijar horario" reaches every placed session.
TEST_F(EdicionManualPrueba, FijarTodoYFijarHorario) {
    LineaCompleta(0);
    LineaCompleta(1);
    LineaCompleta(2);
    const int libre = Colocada(0, 0), fija = Colocada(0, 2), marcada = Colocada(0, 4), otra = Colocada(2, 0);
    m().Sesiones[fija].flags = SesionFija;
    m().Sesiones[marcada].flags = SesionMarcada;
    m().Sesiones[otra].flags = SesionMarcada;
    FijarTodo(TipoRecurso::Grup, 0, 0, 0, 0);
    for (int s : {libre, fija, marcada}) EXPECT_EQ(Flags(s), 0) << s;
    EXPECT_EQ(Flags(otra), SesionMarcada);
    m().Sesiones[libre].flags = SesionFija;
    FijarTodo(TipoRecurso::Grup, 0, 0, 0, 0);
    for (int s : {libre, fija, marcada}) EXPECT_EQ(Flags(s), SesionFija) << s;
    MarcarTodo(TipoRecurso::Grup, 0, 0, 2, 0);
    for (int s : {libre, fija, marcada}) EXPECT_EQ(Flags(s), 0) << s;
    FijarSesion(TipoRecurso::Grup, 2, 0, 0, 0);
    FijarHorario(TipoRecurso::Grup, 2, 0, 0, 0);
    for (int s : {libre, fija, marcada, otra}) EXPECT_EQ(Flags(s), SesionFija) << s;
}

// On a room holding a band-0 session in layer 0 and a band-1 session in
// layer 1, band 1 picks the second for fixing and removal.
TEST_F(EdicionManualPrueba, SesionDeLaBandaEnUnAula) {
    m().usarBandas = 1;
    LineaCompleta(0);
    LineaCompleta(1);
    m().Asignaturas[1].IdAula = 0;
    const int cero = Sesion(0), uno = Sesion(1);
    m().Sesiones[uno].banda = 1;
    m().Sesiones[uno].aula = 0;
    TRejilla& aula = m().Aulas[0].rejilla;
    aula.celda(0, 2) = cero;
    aula.celda(1, 2) = uno;
    EXPECT_EQ(SesionEnCelda(TipoRecurso::Aula, 0, 0, 2, 1), uno);
    EXPECT_EQ(SesionEnCelda(TipoRecurso::Aula, 0, 0, 2, 0), cero);
    FijarSesion(TipoRecurso::Aula, 0, 0, 2, 1);
    EXPECT_EQ(Flags(uno), SesionFija);
    EXPECT_EQ(Flags(cero), 0);
}

// A placement with neither refusal nor warning applies at once, without
// the dialog, as one undo step; "&No poner" leaves every grid as it was;
// "&Poner" displaces the occupant, and undo and redo follow the step.
TEST_F(EdicionManualPrueba, PonerConYSinDialogo) {
    LineaCompleta(0);
    Linea(1, 0, 1, 1);
    Prof(1);
    Aula(1);
    const int s = Sesion(0), ocupante = Colocada(1, 14);
    EXPECT_EQ(Poner(s, 2), 0);
    EXPECT_TRUE(cambios.imposibles.empty());
    EXPECT_EQ(m().Sesiones[s].hora, 2);
    EXPECT_TRUE(PuedeDeshacer());

    QuitarSesion(TipoRecurso::Grup, 0, 0, 2, 0, -1);
    const Rejillas antes = Foto();
    EXPECT_EQ(Poner(s, 14), PuertoCambiosManual::CambiosRechazados);
    ASSERT_EQ(cambios.imposibles, std::vector<int>{0});
    EXPECT_TRUE(Foto() == antes);
    EXPECT_FALSE(m().Sesiones[s].colocada());

    cambios.respuestas = {CambiosAceptados};
    EXPECT_EQ(Poner(s, 14), CambiosAceptados);
    EXPECT_EQ(m().Sesiones[s].hora, 14);
    EXPECT_FALSE(m().Sesiones[ocupante].colocada());
    Deshacer();
    EXPECT_EQ(m().Sesiones[ocupante].hora, 14);
    EXPECT_FALSE(m().Sesiones[s].colocada());
    Rehacer();
    EXPECT_EQ(m().Sesiones[s].hora, 14);
    EXPECT_FALSE(m().Sesiones[ocupante].colocada());
}

// A placed session stands for the first unplaced one of its line; with
// none left the warning appears and nothing changes.
TEST_F(EdicionManualPrueba, PonerUnaColocadaPoneOtraIgual) {
    LineaCompleta(0);
    const int colocada = Colocada(0, 0), libre = Sesion(0);
    EXPECT_EQ(Poner(colocada, 12), 0);
    EXPECT_EQ(m().Sesiones[libre].hora, 12);
    EXPECT_EQ(m().Sesiones[colocada].hora, 0);
    const Rejillas antes = Foto();
    EXPECT_EQ(Poner(colocada, 26), 0);
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_NE(mensajes.mostrados[0].texto.find("Todas las sesiones id\xE9nticas"), std::string::npos);
    EXPECT_TRUE(Foto() == antes);
}

// The counter of an undetermined teacher's candidate grows with the first
// placed session of the line with that teacher and falls with the last,
// on every path: placement, removal, undo, redo; a block of two parts
// counts once.
TEST_F(EdicionManualPrueba, ContadoresDeProfesorIndeterminado) {
    Prof(3);
    Grupo(0);
    Aula(0);
    Linea(0, 0, IdIndeterminado, 0);
    TAsigProf& plan = m().AsigProfs[0];
    plan.profs[0] = 7;
    plan.profs[1] = 3;
    auto conElegido = [&](int s) {
        RecorrerAnillo(s, [&](int x) {
            m().Sesiones[x].profElegido = 3;
            m().Sesiones[x].lineaPlan = 0;
            return true;
        });
        return s;
    };
    const int a = conElegido(Sesion(0)), b = conElegido(Sesion(0)), bloque = conElegido(CrearAnillo(0, 2, 2));
    PonerAnilloContando(a, 0);
    EXPECT_EQ(plan.asignados[1], 1);
    PonerAnilloContando(b, 2);
    EXPECT_EQ(plan.asignados[1], 1);
    QuitarSesion(TipoRecurso::Grup, 0, 0, 0, 0, -1);
    EXPECT_EQ(plan.asignados[1], 1);
    QuitarAnilloContando(b);
    EXPECT_EQ(plan.asignados[1], 0);
    PonerAnilloContando(bloque, 4);
    EXPECT_EQ(plan.asignados[1], 1);
    QuitarAnilloContando(bloque);
    EXPECT_EQ(plan.asignados[1], 0);
    EXPECT_EQ(plan.asignados[0], 0);

    FichaSesion().SesionFicha = a;
    EXPECT_EQ(PonerSesionEditada(0, 6, {}), 0);
    EXPECT_EQ(plan.asignados[1], 1);
    Deshacer();
    EXPECT_EQ(plan.asignados[1], 0);
    Rehacer();
    EXPECT_EQ(plan.asignados[1], 1);
}

// The start of a block from one of its parts, never before the day.
TEST_F(EdicionManualPrueba, InicioDeBloque) {
    LineaCompleta(0);
    const int s = CrearAnillo(0, 2, 2);
    EXPECT_EQ(InicioDeBloque(s, 16), 16);
    EXPECT_EQ(InicioDeBloque(s + 1, 16), 14);
    EXPECT_EQ(InicioDeBloque(s + 1, 12), 12);  // first half-slot of Tuesday
}

// The rings a proposal takes out and does not place again, and the rings
// it leaves at a slot (a ring taken out and put again counts as put).
TEST_F(EdicionManualPrueba, RecogerDesplazadas) {
    LimpiaCambios(1);
    for (auto [anillo, nueva, vieja] : {std::array{0, 4, -1}, {5, -1, 2}, {7, -1, 3}, {7, 9, -1}, {AnilloTextoLibre, -1, 4}})
        AnadirCambio(anillo, nueva, vieja);
    RecogerDesplazadas();
    EXPECT_EQ(ListaDesplazadas()[0], 5);
    EXPECT_EQ(ListaDesplazadas()[1], -1);
    EXPECT_EQ(ListaPuestas()[0], 0);
    EXPECT_EQ(ListaPuestas()[1], 7);
    EXPECT_EQ(ListaPuestas()[2], -1);
}

}  // namespace
}  // namespace medranto
