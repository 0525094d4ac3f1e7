#include <gtest/gtest.h>

#include "comun/modelo_prueba.h"
#include "comun/rejillas_prueba.h"
#include "model/anillos.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

// Group 0, teacher 0 and room 0; lines 0..3 use all three (6 periods a day).
class Colocacion : public PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        CrearRecurso(TipoRecurso::Grup, 0, "G1");
        CrearRecurso(TipoRecurso::Prof, 0, "P1");
        CrearRecurso(TipoRecurso::Aula, 0, "A1");
        for (int i = 0; i < 4; ++i) CrearLinea(i, 0, 0, 0);
    }
    int32_t Grupo(int h, int capa = 0) { return m().Grupos[0].rejilla.celda(capa, h); }
    int32_t Prof(int h, int capa = 0) { return m().Profes[0].rejilla.celda(capa, h); }
    int32_t Aula(int h, int capa = 0) { return m().Aulas[0].rejilla.celda(capa, h); }
    // Lines 4.. with a room and no group or teacher.
    int AnilloSoloAula(int linea, int32_t aula) {
        CrearLinea(linea, IdVacio, IdVacio, aula);
        return CrearAnillo(linea, 1, 2);
    }
};

TEST_F(Colocacion, AnilloDeDosPartesOcupaTodasSusRejillas) {
    const int a = CrearAnillo(0, 2, 2);
    PonerAnillo(a + 1, 4);  // any member stands for the ring
    EXPECT_EQ(m().SolucionModificada, 1);
    EXPECT_EQ(m().Sesiones[a].hora, 4);
    EXPECT_EQ(m().Sesiones[a + 1].hora, 6);
    for (int h = 4; h < 8; ++h) {
        const int32_t esperada = h < 6 ? a : a + 1;
        EXPECT_EQ(Grupo(h), esperada) << h;
        EXPECT_EQ(Prof(h), esperada) << h;
        EXPECT_EQ(Aula(h), esperada) << h;
    }
    EXPECT_EQ(Grupo(3), CeldaLibre);
    EXPECT_EQ(Grupo(8), CeldaLibre);
    EXPECT_EQ(Aula(4, 1), CeldaLibre);
}

TEST_F(Colocacion, QuitarDevuelveLaHoraYBorraMarcas) {
    const int a = CrearAnillo(0, 2, 2);
    PonerAnillo(a, 4);
    m().Sesiones[a].flags = SesionFija | SesionMarcada;
    m().Sesiones[a + 1].flags = SesionRetenida;
    m().SolucionModificada = 0;
    EXPECT_EQ(QuitarAnillo(a), 4);
    EXPECT_EQ(m().SolucionModificada, 1);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(m().Sesiones[a + k].hora, SinColocar);
        EXPECT_EQ(m().Sesiones[a + k].flags, 0);
    }
    for (int h = 0; h < m().mediasSemana(); ++h) {
        ASSERT_EQ(Grupo(h), CeldaLibre) << h;
        ASSERT_EQ(Prof(h), CeldaLibre) << h;
        ASSERT_EQ(Aula(h), CeldaLibre) << h;
    }
    // Walking from the second member meets it first.
    PonerAnillo(a, 4);
    EXPECT_EQ(QuitarAnillo(a + 1), 6);
    EXPECT_EQ(QuitarAnillo(a), -1);  // nothing placed
}

// A removal frees every cell of the ring on whatever day its members stand,
// and no cell of another ring.
TEST_F(Colocacion, QuitarLiberaCadaDiaDelAnilloYNadaMas) {
    CrearRecurso(TipoRecurso::Grup, 1, "G2");
    CrearLinea(4, 1, IdVacio, IdVacio);
    const int dia = 2 * m().nHoras;
    const struct {
        const char* caso;
        int inicio;
        int movida;  // the second member also written alone here (-1: not)
    } casos[] = {{"miercoles", 2 * dia + 4, -1}, {"ultimo dia", 4 * dia + 8, -1}, {"dos dias", dia + 2, 3 * dia + 6}};
    for (const auto& k : casos) {
        const int otro = CrearAnillo(4, 1, 2);
        PonerAnillo(otro, k.inicio);
        const int a = CrearAnillo(0, 2, 2);
        PonerAnillo(a, k.inicio);
        if (k.movida >= 0) PonerSesionEnRejillas(m().Sesiones[a + 1], a + 1, k.movida, false);
        ASSERT_EQ(Grupo(k.inicio), a) << k.caso;
        QuitarAnillo(a);
        for (int h = 0; h < m().mediasSemana(); ++h) {
            ASSERT_EQ(Grupo(h), CeldaLibre) << k.caso << " " << h;
            ASSERT_EQ(Prof(h), CeldaLibre) << k.caso << " " << h;
            ASSERT_EQ(Aula(h), CeldaLibre) << k.caso << " " << h;
        }
        EXPECT_EQ(m().Grupos[1].rejilla.celda(0, k.inicio), otro) << k.caso;
        QuitarAnillo(otro);
    }
}

TEST_F(Colocacion, ConflictoEnLaCabezaNoColocaNada) {
    const int otro = CrearAnillo(1, 1, 2);
    PonerAnillo(otro, 4);
    const int a = CrearAnillo(0, 2, 2);
    PonerAnillo(a, 4);
    EXPECT_EQ(m().Sesiones[a].hora, SinColocar);
    EXPECT_EQ(m().Sesiones[a + 1].hora, SinColocar);
    EXPECT_EQ(Grupo(4), otro);
    EXPECT_EQ(Prof(4), otro);
    EXPECT_EQ(Aula(4), otro);
    EXPECT_EQ(Grupo(6), CeldaLibre);
    EXPECT_EQ(Prof(6), CeldaLibre);
    EXPECT_EQ(Aula(6), CeldaLibre);
}

TEST_F(Colocacion, ConflictoDeUnMiembroPosteriorConservaLaOtraCelda) {
    const int otro = CrearAnillo(1, 1, 2);
    PonerAnillo(otro, 6);
    const int a = CrearAnillo(0, 2, 2);
    PonerAnillo(a, 4);
    EXPECT_EQ(m().Sesiones[a].hora, 4);
    EXPECT_EQ(m().Sesiones[a + 1].hora, 6);
    EXPECT_EQ(Grupo(4), a);
    EXPECT_EQ(Grupo(6), otro);
    EXPECT_EQ(Aula(6), otro);
}

TEST_F(Colocacion, ColocarDeNuevoEnSuSitioEsValido) {
    const int a = CrearAnillo(0, 2, 2);
    PonerAnillo(a, 4);
    PonerAnillo(a, 4);  // cells of the same ring do not conflict
    EXPECT_EQ(m().Sesiones[a].hora, 4);
    EXPECT_EQ(Grupo(5), a);
}

TEST_F(Colocacion, AulaDeCapacidadTresUsaCapasYSeCompacta) {
    m().Aulas[1].id = 1;
    m().Aulas[1].CUAD.fill('3');
    m().NumAulas = 2;
    const int r1 = AnilloSoloAula(4, 1), r2 = AnilloSoloAula(5, 1), r3 = AnilloSoloAula(6, 1), r4 = AnilloSoloAula(7, 1);
    for (int r : {r1, r2, r3, r4}) PonerAnillo(r, 8);
    TRejilla& aula = m().Aulas[1].rejilla;
    EXPECT_EQ(aula.celda(0, 8), r1);
    EXPECT_EQ(aula.celda(1, 8), r2);
    EXPECT_EQ(aula.celda(2, 9), r3);
    EXPECT_EQ(aula.celda(3, 8), CeldaLibre);
    EXPECT_EQ(m().Sesiones[r4].hora, SinColocar);  // a fourth use is refused

    QuitarAnillo(r1);
    for (int h : {8, 9}) {
        EXPECT_EQ(aula.celda(0, h), r2);
        EXPECT_EQ(aula.celda(1, h), r3);
        EXPECT_EQ(aula.celda(2, h), CeldaLibre);
    }
}

TEST_F(Colocacion, CapacidadDelAulaSegunSuMapa) {
    m().Aulas[0].CUAD[4] = 'z';  // 'z' at the head's slot still takes one session
    const int a = CrearAnillo(0, 1, 2);
    PonerAnillo(a, 4);
    EXPECT_EQ(Aula(4), a);
    QuitarAnillo(a);
    // 'z' inside the span but not at its start: capacity 0, the room is not
    // written and nothing is refused.
    m().Aulas[0].CUAD[4] = '.';
    m().Aulas[0].CUAD[5] = 'z';
    PonerAnillo(a, 4);
    EXPECT_EQ(m().Sesiones[a].hora, 4);
    EXPECT_EQ(Grupo(4), a);
    EXPECT_EQ(Aula(4), CeldaLibre);
}

TEST_F(Colocacion, UnAnilloNoPasaAlDiaSiguiente) {
    m().usarMediasHoras = 1;
    const int a = CrearAnillo(0, 2, 1);  // two half-hour parts
    const int b = CrearSesion(1, 2);     // one hour
    PonerAnillo(a, 11);                  // the last half-slot of Monday
    EXPECT_EQ(m().Sesiones[a].hora, 11);
    EXPECT_EQ(m().Sesiones[a + 1].hora, 12);  // keeps its slot
    EXPECT_EQ(Grupo(11), a);
    EXPECT_EQ(Grupo(12), CeldaLibre);
    EXPECT_EQ(Prof(12), CeldaLibre);
    EXPECT_EQ(Aula(12), CeldaLibre);
    QuitarAnillo(a);
    PonerAnillo(b, 59);  // the week's last half-slot: nothing beyond the days in use
    EXPECT_EQ(Grupo(59), b);
    EXPECT_EQ(Grupo(60), CeldaLibre);
}

TEST_F(Colocacion, HoraFueraDeLaSemanaNoColoca) {
    const int a = CrearAnillo(0, 1, 2);
    for (int hora : {-1, 60, 280, 100000}) {
        PonerAnillo(a, hora);
        EXPECT_EQ(m().Sesiones[a].hora, SinColocar) << hora;
    }
    TSesion suelta = m().Sesiones[a];
    EXPECT_EQ(PonerSesionEnRejillas(suelta, a + 1, 0, true), 0);  // past the last session
    EXPECT_EQ(PonerSesionEnRejillas(suelta, -1, 0, true), 0);
    EXPECT_EQ(Grupo(0), CeldaLibre);
}

TEST_F(Colocacion, MiembrosDeConexionYRellenos) {
    // A block of two lines taught together: line 0 in group 0, line 4 in
    // group 1, and a filler of an empty cell that is walked over.
    CrearRecurso(TipoRecurso::Grup, 1, "G2");
    CrearLinea(4, 1, IdVacio, IdVacio);
    const int x = CrearSesion(0, 2, 1, 0);
    const int relleno = CrearSesion(IdVacio, 2);
    const int y = CrearSesion(4, 2, 0, 0);
    Enlazar(x, y);
    EXPECT_EQ(BuscarCabezaDeAnillo(x), y);
    PonerAnillo(x, 0);
    EXPECT_EQ(m().Sesiones[y].hora, 0);
    EXPECT_EQ(m().Sesiones[x].hora, 2);  // one column later
    EXPECT_EQ(m().Sesiones[relleno].hora, SinColocar);
    EXPECT_EQ(m().Grupos[1].rejilla.celda(0, 0), y);
    EXPECT_EQ(Grupo(2), x);
}

TEST_F(Colocacion, AplicarCambiosQuitaTodoAntesDePoner) {
    const int a = CrearAnillo(0, 1, 2), b = CrearAnillo(1, 1, 2);
    PonerAnillo(a, 0);
    PonerAnillo(b, 4);
    TListaCambios& lista = m().ListasCambios[3];
    lista.numCambios = 2;
    lista.cambios[0] = {a, 4, 0};
    lista.cambios[1] = {b, 0, 4};  // applied first: a still holds slot 0 until every ring is out
    AplicarCambios(3);
    EXPECT_EQ(m().Sesiones[a].hora, 4);
    EXPECT_EQ(m().Sesiones[b].hora, 0);
    EXPECT_EQ(Grupo(0), b);
    EXPECT_EQ(Grupo(4), a);
}

TEST_F(Colocacion, AplicarCambiosSinHorasViejasSoloColoca) {
    const int a = CrearAnillo(0, 1, 2), b = CrearAnillo(1, 1, 2);
    PonerAnillo(b, 8);
    TListaCambios& lista = m().ListasCambios[0];
    lista.numCambios = 3;
    lista.cambios[0] = {a, 2, -1};
    lista.cambios[1] = {-1, 0, 0};
    lista.cambios[2] = {b, -1, -1};  // neither taken out nor placed
    AplicarCambios(0);
    EXPECT_EQ(m().Sesiones[a].hora, 2);
    EXPECT_EQ(m().Sesiones[b].hora, 8);
    // Lists and counts out of range do nothing.
    lista.numCambios = 100000;
    AplicarCambios(0);
    AplicarCambios(-1);
    AplicarCambios(NumListasCambios);
    EXPECT_EQ(m().Sesiones[a].hora, 2);
}

// Two bell schedules: half-slot 4 of both overlaps, half-slot 6 does not.
class ColocacionConBandas : public Colocacion {
protected:
    void SetUp() override {
        Colocacion::SetUp();
        m().usarBandas = 1;
        m().SolapeBandas.fill(0);
        m().SolapeBandas[(0 * 2 + 1) * 1600 + 4 * 40 + 4] = 1;
        m().Aulas[0].CUAD.fill('1');
        CrearRecurso(TipoRecurso::Grup, 1, "G2");
        m().Grupos[1].BANDAH = 1;
    }
    // A one-hour session in room 0 for group g in band `banda`.
    int Sesion(int linea, int32_t g, int banda) {
        CrearLinea(linea, g, IdVacio, 0);
        const int s = CrearSesion(linea, 2);
        m().Sesiones[s].banda = static_cast<uint8_t>(banda);
        return s;
    }
};

TEST_F(ColocacionConBandas, AulaPorBandaDondeLosHorariosNoSeSolapan) {
    const int a = Sesion(4, 0, 0), b = Sesion(5, 1, 1), c = Sesion(6, 1, 1);
    PonerAnillo(a, 6);
    PonerAnillo(b, 6);  // capacity 1 per band where the schedules do not overlap
    PonerAnillo(c, 6);
    EXPECT_EQ(Aula(6, 0), a);
    EXPECT_EQ(Aula(6, 1), b);
    EXPECT_EQ(m().Sesiones[c].hora, SinColocar);
    EXPECT_EQ(m().Grupos[1].rejilla.celda(1, 6), b);  // the band's layer of the group
    EXPECT_EQ(QuitarAnillo(b), 6);
    EXPECT_EQ(m().Grupos[1].rejilla.celda(1, 6), CeldaLibre);
    EXPECT_EQ(Aula(6, 0), a);
    EXPECT_EQ(Aula(6, 1), CeldaLibre);
}

TEST_F(ColocacionConBandas, AulaCompartidaDondeLosHorariosSeSolapan) {
    const int a = Sesion(4, 0, 0), b = Sesion(5, 1, 1);
    PonerAnillo(a, 4);
    PonerAnillo(b, 4);
    EXPECT_EQ(Aula(4, 0), a);
    EXPECT_EQ(m().Sesiones[b].hora, SinColocar);
    EXPECT_EQ(Aula(4, 1), CeldaLibre);
}

}  // namespace
}  // namespace medranto
