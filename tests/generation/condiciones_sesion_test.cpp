#include "generation/condiciones_sesion.h"

#include <gtest/gtest.h>

#include <vector>

#include "comun/motor_prueba.h"
#include "generation/datos_listos.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

class CondicionesSesionTest : public PruebaMotor {
protected:
    void SetUp() override {
        PruebaMotor::SetUp();
        Grupo(0, "1A");
        Prof(0, "ANA");
        Aula(0, "A1");
        Linea(0, 0, 0, 0);
        s = Sesion(0);
    }
    int s = -1;
};

TEST_F(CondicionesSesionTest, PreferenciasPorNivelYProhibiciones) {
    m().Profes[0].CUAD[2] = 'p';
    m().Grupos[0].CUAD[4] = 'x';
    m().Aulas[0].CUAD[6] = 'z';
    m().Grupos[0].CUAD[8] = 'o';
    struct Caso {
        uint8_t respetar;
        int combinaciones, nivel, posicion, esperado;
    };
    const Caso casos[] = {
        // Prohibitions relaxed: only 'z' fails.
        {0, 0, 0, 2, 1}, {0, 0, 0, 4, 1}, {0, 0, 0, 6, 0}, {0, 0, 1, 8, 1},
        // With the combinations method the prohibitions are relaxed too.
        {1, 1, 1, 4, 1},
        // Respected: level 0 rejects 'x', accepts 'p'; level 1 rejects 'p'.
        {1, 0, 0, 0, 1}, {1, 0, 0, 2, 1}, {1, 0, 0, 4, 0}, {1, 0, 1, 2, 0}, {1, 0, 1, 0, 1},
        // An obligatory cell gives 2.
        {1, 0, 0, 8, 2}, {1, 0, 1, 8, 2},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << "respetar " << int(k.respetar) << " nivel " << k.nivel << " en "
                                        << k.posicion);
        c().RespetarProhib = k.respetar;
        c().UsarCombinaciones = k.combinaciones;
        EXPECT_EQ(PreferenciasValidas(s, k.posicion, k.nivel), k.esperado);
    }
}

TEST_F(CondicionesSesionTest, PreferenciasLeenLosCodigosDeCondicion) {
    c().RespetarProhib = 1;
    c().UsarCombinaciones = 0;
    // The teacher's code writes 'x' over half-slots 0..3 of every day.
    m().Profes[0].PREF = CodigoPref("@x04");
    EXPECT_EQ(PreferenciasValidas(s, 12, 0), 0);
    EXPECT_EQ(PreferenciasValidas(s, 16, 0), 1);
    // The subject line's code merges its levels, never its marks.
    m().Profes[0].PREF = TCodigoPref{};
    m().Asignaturas[0].PREF = CodigoPref("Bo02Cp02");
    EXPECT_EQ(PreferenciasValidas(s, 12, 0), 1);
    EXPECT_EQ(PreferenciasValidas(s, 24, 1), 0);
    // A day beyond the timetable's days writes nothing.
    m().nDias = 2;
    m().Asignaturas[0].PREF = CodigoPref("Cz02");
    m().Profes[0].PREF = CodigoPref("Cz02");
    EXPECT_EQ(PreferenciasValidas(s, 12, 0), 1);
}

// The maps a run keeps ready answer as the codes read cell by cell outside
// a run: codes that write no cell (none, a block only), a mark that the
// line leaves out and a resource writes, and levels, over a CUAD with
// prohibited and obligatory cells.
TEST_F(CondicionesSesionTest, EnUnaEjecucionLosMapasListosDicenLoMismo) {
    c().RespetarProhib = 1;
    c().UsarCombinaciones = 0;
    m().Grupos[0].CUAD[4] = 'x';
    m().Asignaturas[0].CUAD[6] = 'o';
    m().Profes[0].CUAD[14] = 'z';
    const char* codigos[] = {"", "B2@@", "Ao02", "@p8:"};
    for (const char* linea : codigos)
        for (const char* profesor : codigos) {
            SCOPED_TRACE(testing::Message() << "line '" << linea << "' teacher '" << profesor << "'");
            m().Asignaturas[0].PREF = CodigoPref(linea);
            m().Profes[0].PREF = CodigoPref(profesor);
            std::vector<int> fuera, dentro;
            for (int nivel : {0, 1})
                for (int posicion = 0; posicion < 24; posicion += 2) fuera.push_back(PreferenciasValidas(s, posicion, nivel));
            {
                const DatosListos listos;
                for (int nivel : {0, 1})
                    for (int posicion = 0; posicion < 24; posicion += 2)
                        dentro.push_back(PreferenciasValidas(s, posicion, nivel));
            }
            EXPECT_EQ(dentro, fuera);
        }
}

// Within a run an answer from the maps alone is kept: it must follow the
// room the member reads when its chosen room changes, and an answer that
// depends on a grid (a code with a condition that can fail) must follow the
// grid. Each answer in the run is checked against the same question asked
// outside a run.
TEST_F(CondicionesSesionTest, EnUnaEjecucionLaRespuestaSigueAlAulaYALaRejilla) {
    c().RespetarProhib = 1;
    c().UsarCombinaciones = 0;
    Aula(1, "A2").CUAD[4] = 'z';
    m().Sesiones[s].aula = IdIndeterminado;
    // Session t's teacher has a code that reads the grid: periods 2 and 4
    // not on one day. The teacher's session of another group takes period 2.
    Prof(1, "LUIS").PREF = CodigoPref("@I24@i68");
    Grupo(1, "1B");
    Grupo(2, "1C");
    Linea(1, 1, 1, IdVacio, "FIS");
    Linea(2, 2, 1, IdVacio, "QUI");
    const int t = Sesion(1), ocupante = Sesion(2);
    struct Paso {
        int sesion;
        int32_t aula;
        bool ocupado;
        int posicion, nivel;
    };
    const Paso pasos[] = {{s, 0, false, 4, 0}, {s, 1, false, 4, 0}, {s, 0, false, 4, 0}, {s, 1, false, 4, 1},
                          {t, 0, false, 6, 1}, {t, 0, true, 6, 1},  {t, 0, false, 6, 1}};
    auto preguntar = [&] {
        std::vector<int> respuestas;
        for (const Paso& p : pasos) {
            m().Sesiones[s].aulaElegida = p.aula;
            if (p.ocupado != m().Sesiones[ocupante].colocada()) {
                if (p.ocupado) PonerAnillo(ocupante, 2);
                else QuitarAnillo(ocupante);
            }
            respuestas.push_back(PreferenciasValidas(p.sesion, p.posicion, p.nivel));
        }
        return respuestas;
    };
    const std::vector<int> fuera = preguntar();
    EXPECT_EQ(fuera, (std::vector<int>{1, 0, 1, 0, 1, 0, 1}));
    const DatosListos listos;
    EXPECT_EQ(preguntar(), fuera);
}

TEST_F(CondicionesSesionTest, CondicionesDeMapasCompuestas) {
    TCuadrante mapa;
    mapa.fill('.');
    mapa[0] = 'p';
    mapa[1] = 'x';
    TCuadrante origen;
    origen.fill('.');
    origen[0] = 'x';
    origen[1] = 'p';
    origen[2] = 'o';
    FundirNiveles(mapa, origen);
    EXPECT_EQ(mapa[0], 'x');
    EXPECT_EQ(mapa[1], 'x');
    EXPECT_EQ(mapa[2], '.');
    MapaDeCondicion(mapa, CodigoPref("Ao34Az56"), true);
    EXPECT_EQ(mapa[3], '.');
    EXPECT_EQ(mapa[5], 'z');
    ExpandirCodigoDias(mapa, CodigoPref("Ao34"), true);
    EXPECT_EQ(mapa[3], 'o');
}

class ContiguidadTest : public CondicionesSesionTest {
protected:
    void SetUp() override {
        CondicionesSesionTest::SetUp();
        Grupo(1, "1B");
        Linea(1, 1, 0, IdVacio, "FIS");
        Colocada(1, 0);  // the teacher teaches half-slots 0 and 1 of Monday
        TrabajoBusqueda().CargaProf[0] = 20;
        c().NivelIniContig = 2;
    }
};

TEST_F(ContiguidadTest, HuecosDelDiaPorNivel) {
    struct Caso {
        int carga, nivel, posicion, esperado;
    };
    const Caso casos[] = {
        {20, 0, 6, 1},  {20, 1, 2, 1}, {20, 2, 2, 1},
        // A gap of 4 half-slots: the load left fills it at level 2 ...
        {20, 2, 6, 1},
        // ... but not when the rest of the load is short.
        {6, 2, 6, 0},   {7, 1, 6, 0}, {12, 1, 6, 1},
        // The no-gap test of a placed session.
        {20, NivelSinHuecos, 6, 0}, {20, NivelSinHuecos, 2, 1},
        // No class on Tuesday: nothing to keep together.
        {0, 2, 18, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << "nivel " << k.nivel << " en " << k.posicion);
        TrabajoBusqueda().CargaProf[0] = k.carga;
        EXPECT_EQ(ContiguidadValida(s, k.posicion, k.nivel), k.esperado);
    }
}

// The no-gap test of the move loop reads a session that is already placed.
TEST_F(ContiguidadTest, SinHuecosConLaSesionYaColocada) {
    PonerAnillo(s, 18);  // its teacher's only class on Tuesday
    EXPECT_EQ(ContiguidadValida(s, 18, NivelSinHuecos), 1);
    QuitarAnillo(s);
    PonerAnillo(s, 6);  // Monday, 4 half-slots after the other class
    EXPECT_EQ(ContiguidadValida(s, 6, NivelSinHuecos), 0);
    QuitarAnillo(s);
    PonerAnillo(s, 2);
    EXPECT_EQ(ContiguidadValida(s, 2, NivelSinHuecos), 1);
}

TEST_F(ContiguidadTest, UnaParteSoloConLaSesionFalla) {
    m().Corte[0] = 3;  // parts [0, 6) and [6, 12)
    CalcularIntervalosDia();
    EXPECT_EQ(ContiguidadValida(s, 8, 2), 0);
    EXPECT_EQ(ContiguidadValida(s, 4, 2), 1);
}

TEST_F(ContiguidadTest, MediaHoraCompletaUnaHoraDelGrupo) {
    m().usarMediasHoras = 1;
    Linea(2, 0, 1, IdVacio, "QUI");
    Prof(1, "LUIS");
    Colocada(2, 24, 1);  // the group's half-hour at Tuesday 0
    Colocada(2, 29, 1);  // and at Tuesday 5
    const int media = Sesion(0, 1);
    const int nivel = 1;
    TrabajoBusqueda().CargaProf[0] = 40;
    EXPECT_EQ(ContiguidadValida(media, 25, nivel), 1);  // right after the half-hour at 0
    EXPECT_EQ(ContiguidadValida(media, 28, nivel), 1);  // right before the one at 5
    EXPECT_EQ(ContiguidadValida(media, 27, nivel), 0);
    EXPECT_EQ(ContiguidadValida(media, 26, nivel), 0);
    EXPECT_EQ(ContiguidadValida(media, 26, 0), 1);
}

class PonderacionTest : public CondicionesSesionTest {
protected:
    void SetUp() override {
        CondicionesSesionTest::SetUp();
        TrabajoBusqueda().PonderacionGrupo[0] = 1;  // T = 12 x 1 / 5 = 2
        m().NomAsigs[0].POND = 5;
    }
};

TEST_F(PonderacionTest, ClasesDePosicion) {
    struct Caso {
        char clase;
        int pond, posicion, esperado;
    };
    const Caso casos[] = {
        {'?', 5, 10, 1}, {'P', 5, 2, 1}, {'P', 5, 4, 0}, {'P', 1, 0, 0}, {'P', 1, 2, 1},
        {'F', 5, 8, 0},  {'F', 5, 10, 1}, {'F', 1, 11, 0}, {'F', 1, 10, 1},
        {'P', 3, 10, 1}, {'F', 3, 0, 1},  {'A', 3, 2, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.clase << " pond " << k.pond << " en " << k.posicion);
        c().ClasePonderacion = k.clase;
        m().NomAsigs[0].POND = static_cast<uint8_t>(k.pond);
        EXPECT_EQ(PonderacionValida(s, k.posicion, 1), k.esperado);
        EXPECT_EQ(PonderacionValida(s, k.posicion, 0), 1);
    }
}

TEST_F(PonderacionTest, AlternasMiraLasVecinas) {
    c().ClasePonderacion = 'A';
    Prof(1, "LUIS");
    Linea(1, 0, 1, IdVacio, "LEN");
    m().NomAsigs[1].POND = 4;
    Colocada(1, 2);
    EXPECT_EQ(PonderacionValida(s, 4, 1), 0);  // half-slot 3 holds a heavy subject
    EXPECT_EQ(PonderacionValida(s, 6, 1), 1);
    m().NomAsigs[0].POND = 1;
    EXPECT_EQ(PonderacionValida(s, 4, 1), 1);
}

TEST_F(PonderacionTest, SumaDelDiaYGrupoExento) {
    c().ClasePonderacion = '?';
    Prof(1, "LUIS");
    Linea(1, 0, 1, IdVacio, "LEN");
    m().NomAsigs[1].POND = 2;
    for (int h = 0; h < 8; h += 2) Colocada(1, h);
    // 1 x 2 x 12 usable half-slots = 24 < 5 x 2 + 8 x 2.
    EXPECT_EQ(PonderacionValida(s, 8, 1), 0);
    EXPECT_EQ(PonderacionValida(s, 20, 1), 1);  // Tuesday is empty
    TrabajoBusqueda().PonderacionGrupo[0] = 2;
    EXPECT_EQ(PonderacionValida(s, 8, 1), 1);
}

class MinimoSesionesTest : public CondicionesSesionTest {
protected:
    void SetUp() override {
        CondicionesSesionTest::SetUp();
        Grupo(1, "1B");
        Linea(1, 1, 0, IdVacio, "FIS");
    }
};

TEST_F(MinimoSesionesTest, MaximoDiarioEnHoras) {
    m().Profes[0].MAXHDIA = 4;
    for (int h = 0; h < 8; h += 2) Colocada(1, h);
    EXPECT_EQ(MinimoSesionesProf(-1, s, 8, 1), 0);  // a fifth hour on Monday
    EXPECT_EQ(MinimoSesionesProf(-1, s, 8, 0), 1);
    EXPECT_EQ(MinimoSesionesProf(-1, s, 14, 1), 1);
    EXPECT_EQ(MinimoSesionesProf(IdVacio, -1, -1, 1), 1);
    m().Profes[0].MAXHDIA = 3;
    EXPECT_EQ(MinimoSesionesProf(0, -1, -1, 1), 0);  // the week as it stands
}

// With half hours the limits stay hours: 2 x MAXHDIA half-slots.
TEST_F(MinimoSesionesTest, MaximoDiarioConMediasHoras) {
    m().usarMediasHoras = 1;
    m().Profes[0].MAXHDIA = 2;
    Colocada(1, 0, 1);
    Colocada(1, 1, 1);
    const int media = Sesion(0, 1);
    EXPECT_EQ(MinimoSesionesProf(-1, media, 2, 1), 1);
    Colocada(1, 2, 1);
    Colocada(1, 3, 1);
    EXPECT_EQ(MinimoSesionesProf(-1, media, 4, 1), 0);
}

TEST_F(MinimoSesionesTest, MinimoDiarioYCargaRestante) {
    m().Profes[0].MINHDIA = 2;
    Colocada(1, 0);
    Colocada(1, 2);
    struct Caso {
        int carga, posicion, esperado;
    };
    const Caso casos[] = {
        {20, 4, 0},  // 20 - 6 over 4 days left is below 4 a day
        {40, 4, 1},
        {19, 4, 1},  // the load cannot give the minimum on every day anyway
        {20, 14, 1}, // Tuesday stays at or below the minimum
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << "carga " << k.carga << " en " << k.posicion);
        e().CargaProfGen[0] = k.carga;
        e().DiasCortosProf[0] = -1;
        EXPECT_EQ(MinimoSesionesProf(-1, s, k.posicion, 1), k.esperado);
    }
}

// With half hours the daily minimum stays 2 x MINHDIA half-slots.
TEST_F(MinimoSesionesTest, MinimoDiarioConMediasHoras) {
    m().usarMediasHoras = 1;
    m().Profes[0].MINHDIA = 2;
    for (int h = 0; h < 4; ++h) Colocada(1, h, 1);
    const int media = Sesion(0, 1);
    e().CargaProfGen[0] = 20;
    EXPECT_EQ(MinimoSesionesProf(-1, media, 4, 1), 0);  // (20 - 5) / 4 days is below 4
    e().CargaProfGen[0] = 40;
    EXPECT_EQ(MinimoSesionesProf(-1, media, 4, 1), 1);
}

TEST_F(MinimoSesionesTest, DiasCortosDelMapaDelProfesor) {
    m().Profes[0].MINHDIA = 2;
    Colocada(1, 0);
    Colocada(1, 2);
    e().CargaProfGen[0] = 20;
    // Tuesday to Friday leave fewer than 4 usable half-slots: no day left to fill.
    for (int d = 1; d < 5; ++d)
        for (int h = 2; h < 12; ++h) m().Profes[0].CUAD[d * 12 + h] = 'x';
    EXPECT_EQ(MinimoSesionesProf(-1, s, 4, 1), 1);
    EXPECT_EQ(e().DiasCortosProf[0], 4);
}

}  // namespace
}  // namespace medranto
