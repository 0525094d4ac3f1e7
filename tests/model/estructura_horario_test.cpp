/*
 * Tests how the timetable's structure is checked and changed: which cut lists are valid, which
 * options the lines and codes demand, and how maps, grids, placed sessions and cell texts move
 * when the days or periods of the week change. Cells are addressed as day times half-slots per day
 * plus half-slot. That factor changes with the number of periods, so the same time has another
 * index after Redimensiona, and the tests look at both the new and the old index.
 */
#include <gtest/gtest.h>

#include "comun/modelo_prueba.h"
#include "comun/rejillas_prueba.h"
#include "model/colocacion.h"
#include "model/estructura_horario.h"

namespace medranto {
namespace {

TEST(CortesAcumulados, SoloSeAceptanCortesSeguidosDesdeLaIzquierda) {
    struct Caso {
        std::array<int32_t, 6> cortes;
        bool aceptados;
    };
    const Caso casos[] = {{{3, 0, 2, 0, 0, 0}, false}, {{3, 5, 0, 0, 0, 0}, true}, {{0, 0, 0, 0, 0, 0}, true},
                          {{0, 0, 0, 0, 0, 1}, false}, {{1, 2, 3, 4, 5, 6}, true}, {{2, 4, 6, 8, 0, 9}, false}};
    for (const Caso& c : casos) EXPECT_EQ(CortesAcumulados(c.cortes), c.aceptados) << c.cortes[0] << c.cortes[1] << c.cortes[2];
}

class EstructuraHorario : public PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        CrearRecurso(TipoRecurso::Grup, 0, "G1");
        CrearRecurso(TipoRecurso::Prof, 0, "P1");
        CrearRecurso(TipoRecurso::Aula, 0, "A1");
        CrearRecurso(TipoRecurso::Aula, 1, "A2");
        CrearLinea(0, 0, 0, 0);
    }
};

TEST_F(EstructuraHorario, DosAulasHacenElAulaIndeterminadaYExigenAulasAlternativas) {
    TAsignatura& a = m().Asignaturas[0];
    a.AULA[0].asignar("A1");
    EXPECT_FALSE(ReasignarAulasYOpciones().aulasAlter);
    EXPECT_EQ(a.IdAula, 0);
    a.AULA[1].asignar("A2");
    const OpcionesExigidas o = ReasignarAulasYOpciones();
    EXPECT_TRUE(o.aulasAlter);
    EXPECT_TRUE(o.aulaIndet);
    EXPECT_EQ(a.IdAula, IdIndeterminado);
    a.AULA[1].limpiar();
    // An unknown room name leaves the line with no room, IdVacio, which differs from
    // IdIndeterminado and does not demand aulaIndet.
    a.AULA[0].asignar("X9");
    EXPECT_FALSE(ReasignarAulasYOpciones().aulaIndet);
    EXPECT_EQ(a.IdAula, IdVacio);
}

TEST_F(EstructuraHorario, ProfesorIndeterminadoConexFlexibleYCondicionesSeExigen) {
    EXPECT_FALSE(ReasignarAulasYOpciones().macros);
    m().Asignaturas[0].IdProf = IdIndeterminado;
    m().Asignaturas[0].NCONFLEX = 3;
    m().Grupos[0].PREF = CodigoPref("PR01");
    const OpcionesExigidas o = ReasignarAulasYOpciones();
    EXPECT_TRUE(o.profIndet);
    EXPECT_TRUE(o.conexFlex);
    EXPECT_TRUE(o.macros);
}

TEST_F(EstructuraHorario, RedimensionaConservaDiaYMediaHoraDeMapasRejillasYTextos) {
    TRecurso& g = m().Grupos[0];
    g.CUAD.fill('.');
    g.CUAD[1 * 12 + 5] = 'P';  // Tuesday, half-slot 5 of a 6-period day
    g.CUAD[4 * 12 + 11] = 'E';  // Friday, last half-slot
    TAsignatura& linea = m().Asignaturas[0];
    linea.CUAD.fill('.');
    linea.CUAD[1 * 12 + 0] = 'x';  // the line's own map: Tuesday, first period
    const int a = CrearAnillo(0, 1, 2);
    PonerAnillo(a, 2 * 12 + 4);  // Wednesday, period 3
    ASSERT_EQ(g.rejilla.celda(0, 2 * 12 + 4), a);
    m().TextosCelda[0].hora = 3 * 12 + 7;
    m().TextosCelda[1].hora = 4 * 12 + 2;

    Redimensiona(4, 8);  // 16 half-slots a day, Friday gone
    EXPECT_EQ(g.CUAD[1 * 16 + 5], 'P');
    // Index 59 was Friday's last half-slot; with 16 half-slots a day it means Thursday, half-slot
    // 11 (3 * 16 + 11). It must be free, or the old Friday mark would turn up on Thursday.
    EXPECT_EQ(g.CUAD[4 * 12 + 11], '.');
    EXPECT_EQ(g.CUAD[1 * 16 + 12], '.');  // new periods are free
    EXPECT_EQ(linea.CUAD[1 * 16 + 0], 'x');
    EXPECT_EQ(linea.CUAD[1 * 12 + 0], '.');  // Monday, period 7
    EXPECT_EQ(g.rejilla.celda(0, 2 * 16 + 4), a);
    EXPECT_EQ(g.rejilla.celda(0, 2 * 16 + 5), a);
    // Old index 28 is now Tuesday, half-slot 12 (1 * 16 + 12), in a new period, so the ring must
    // leave nothing behind there.
    EXPECT_EQ(g.rejilla.celda(0, 2 * 12 + 4), CeldaLibre);
    EXPECT_EQ(m().Profes[0].rejilla.celda(0, 2 * 16 + 4), a);
    EXPECT_EQ(m().Sesiones[a].hora, 2 * 16 + 4);
    EXPECT_EQ(m().TextosCelda[0].hora, 3 * 16 + 7);
    EXPECT_EQ(m().TextosCelda[1].hora, -1);
}

TEST_F(EstructuraHorario, RedimensionaFueraDeRangoNoHaceNada) {
    m().Grupos[0].CUAD.fill('.');
    m().Grupos[0].CUAD[13] = 'P';
    // No days or periods at all, 8 days and 21 periods are each refused, and the painted cell
    // stays where it was.
    for (auto [d, h] : {std::pair{0, 6}, {8, 6}, {5, 0}, {5, 21}}) Redimensiona(d, h);
    EXPECT_EQ(m().Grupos[0].CUAD[13], 'P');
}

TEST_F(EstructuraHorario, SesionesMasAllaDeLaNuevaEstructuraSeCuentanYSeQuitan) {
    const int a = CrearAnillo(0, 1, 2);
    const int b = CrearAnillo(0, 1, 2);
    PonerAnillo(a, 0 * 12 + 10);  // Monday, period 6
    PonerAnillo(b, 4 * 12 + 0);   // Friday, period 1
    EXPECT_EQ(SesionesFueraDeEstructura(5, 6), 0);
    // With 5 periods a day has half-slots 0 to 9, so the session at 10 falls outside; with 4 days
    // Friday's session falls outside as well, which makes 2.
    EXPECT_EQ(SesionesFueraDeEstructura(5, 5), 1);
    EXPECT_EQ(SesionesFueraDeEstructura(4, 5), 2);
    QuitarSesionesFueraDeEstructura(5, 5);
    EXPECT_FALSE(m().Sesiones[a].colocada());
    EXPECT_EQ(m().Grupos[0].rejilla.celda(0, 10), CeldaLibre);
    EXPECT_TRUE(m().Sesiones[b].colocada());
}

}  // namespace
}  // namespace medranto
