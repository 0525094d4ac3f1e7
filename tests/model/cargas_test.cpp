#include <gtest/gtest.h>

#include "comun/modelo_prueba.h"
#include "comun/rejillas_prueba.h"
#include "model/cargas.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

class Cargas : public PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        for (int i = 0; i < 3; ++i) {
            CrearRecurso(TipoRecurso::Grup, i, i == 0 ? "G1" : "G2");
            CrearRecurso(TipoRecurso::Prof, i, i == 0 ? "P1" : "P2");
            CrearRecurso(TipoRecurso::Aula, i, "A");
        }
    }
    void TearDown() override {
        m().Corte.fill(0);
        CalcularIntervalosDia();
    }
    TAsignatura& Linea(int i, int32_t g, int32_t p, const char* horas, const char* sesi) {
        TAsignatura& a = CrearLinea(i, g, p, IdVacio);
        a.NHORAS.asignar(horas);
        a.SESI.asignar(sesi);
        return a;
    }
};

TEST_F(Cargas, PartesDelDiaDesdeLosCortes) {
    CalcularIntervalosDia();
    EXPECT_EQ(IntervalosDia.cuenta, 1);
    EXPECT_EQ(IntervalosDia.limites[0], 0);
    EXPECT_EQ(IntervalosDia.limites[1], -1);
    EXPECT_EQ(ParteDelDia(0).desde, 0);
    EXPECT_EQ(ParteDelDia(0).hasta, 12);  // the whole day
    m().Corte[0] = 3;
    m().Corte[1] = 5;
    CalcularIntervalosDia();
    EXPECT_EQ(IntervalosDia.cuenta, 3);
    const int32_t esperados[] = {0, 6, 10, 12, -1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(IntervalosDia.limites[i], esperados[i]) << i;
    EXPECT_EQ(ParteDelDia(1).desde, 6);
    EXPECT_EQ(ParteDelDia(1).hasta, 10);
    EXPECT_EQ(ParteDelDia(2).hasta, 12);
    EXPECT_EQ(ParteDelDia(3).hasta, 0);  // no such part
    m().Corte[0] = 30;                    // beyond the day: clamped
    CalcularIntervalosDia();
    EXPECT_EQ(ParteDelDia(0).hasta, 12);
}

// A 3-hour line and a connected line whose SESI is 2 + 1 hours and SESICON
// 2: the hour outside the connection counts, and the connection's column
// maxima for the group once.
TEST_F(Cargas, CargaDeGrupoConConexion) {
    Linea(0, 0, 0, "3", "111");
    TAsignatura& c = Linea(1, 0, 1, "3", "21");
    c.NCON = 5;
    c.SESICON.asignar("2.");
    TAsignatura& otra = Linea(2, 1, 1, "2", "2");
    otra.NCON = 5;
    otra.SESICON.asignar(".2");
    TAsignatura& misma = Linea(3, 0, 2, "1", "1");  // a second line of the group in the connection
    misma.NCON = 5;
    misma.SESICON.asignar(".1");
    TConexion& con = m().Conexiones[5];
    con.NFil = 3;
    con.NCol = 2;
    con.Matriz.assign(4 * 2 + 1, TCeldaConex{});
    con.Matriz[0 * 2 + 0] = {1, 4};  // line 1, 2 hours
    con.Matriz[1 * 2 + 1] = {2, 4};  // line 2 (another group)
    con.Matriz[2 * 2 + 1] = {3, 2};  // line 3
    EXPECT_EQ(CalcularCargaGrupo(0), 6 + 2 + (4 + 2));
    EXPECT_EQ(CalcularCarga(1, 0), CalcularCargaGrupo(0));
    EXPECT_EQ(CalcularCargaGrupo(1), 4);
    EXPECT_EQ(CalcularCargaProf(1), 2 + 4 + 4);
    EXPECT_EQ(CalcularCarga(2, 0), 6);
    EXPECT_EQ(CalcularCarga(4, 0), 0);
    EXPECT_EQ(CalcularCargaGrupo(IdVacio), 0);
    m().Asignaturas[0].IdAula = 2;
    EXPECT_EQ(CalcularCargaAula(2), 6);
}

TEST_F(Cargas, CargaDeProfesorConPlanDeAsignaturas) {
    m().Grupos[1].NIVEL.asignar("ESO");
    m().Grupos[1].CURSO.asignar("2");
    TAsignatura& a = Linea(0, 1, IdIndeterminado, "2\xBD", "2\xBD");
    a.PROF.asignar("*");
    a.ASIG.asignar("MAT");
    a.GRUP.asignar("G2");
    EXPECT_FLOAT_EQ(CalcularHorasAsigGrupo("MAT", "ESO", "2"), 5.0f);
    EXPECT_FLOAT_EQ(CalcularHorasAsigGrupo("MAT", "ESO", "3"), 0.0f);
    EXPECT_FLOAT_EQ(CalcularHorasAsigGrupo("LEN", "ESO", "2"), 0.0f);
    TAsigProf& plan = m().AsigProfs[0];
    plan.ASIG.asignar("MAT");
    plan.NIVEL.asignar("ESO");
    plan.CURSO.asignar("2");
    plan.PR[3].asignar("P2");
    plan.NGR[3] = 2;
    m().NumAsigProf = 1;
    EXPECT_EQ(CalcularCargaProf(1), 10);
    EXPECT_EQ(CalcularCargaProf(0), 0);
}

TEST_F(Cargas, HorasPonderadas) {
    EXPECT_EQ(CalcularHorasPonderadas(0, 0), 1);
    m().NomAsigs[0].id = 0;
    m().NomAsigs[0].POND = 2;
    m().NomAsigs[1].id = 1;
    m().NomAsigs[1].POND = 1;
    Linea(0, 0, 0, "3", "3");
    TAsignatura& b = Linea(1, 0, 0, "2", "2");
    b.NCON = 4;
    TAsignatura& c = Linea(2, 0, 0, "2", "2");
    c.NCON = 4;  // the connection counts once
    c.IdNomAsig = 1;
    Linea(3, 0, 0, "5", "5").IdNomAsig = 9;  // subject name not in use
    EXPECT_EQ(CalcularHorasPonderadas(0, 10), (2 * 6 + 1 * 4) / 10 + 1);
    EXPECT_EQ(CalcularHorasPonderadas(0, -3), 1);
}

// A teacher's classes in periods 1, 3 and 6 of a 6-period day, with and
// without cuts between them.
TEST_F(Cargas, HuecosSegunLosCortes) {
    struct Caso {
        int corte1, corte2, huecos;
    } casos[] = {{0, 0, 6}, {3, 0, 2}, {2, 0, 4}, {1, 0, 4}, {1, 5, 0}, {5, 0, 2}};
    TRejilla& r = m().Profes[0].rejilla;
    for (int h : {0, 1, 4, 5, 10, 11}) r.celda(0, 12 + h) = 3;  // Tuesday
    for (const auto& c : casos) {
        m().Corte[0] = c.corte1;
        m().Corte[1] = c.corte2;
        int huecos = -1, prohibidas = -1, noDeseadas = -1;
        ContarHuecos(TipoRecurso::Prof, 0, huecos, prohibidas, noDeseadas);
        EXPECT_EQ(huecos, c.huecos) << c.corte1 << "," << c.corte2;
        EXPECT_EQ(prohibidas + noDeseadas, 0);
    }
}

TEST_F(Cargas, ProhibidasYNoDeseadasSegunElMapa) {
    TRecurso& p = m().Profes[1];
    for (int h : {0, 2, 4, 6, 8}) p.rejilla.celda(0, h) = 7;
    p.CUAD[0] = 'x';
    p.CUAD[2] = 'z';
    p.CUAD[4] = 'p';
    p.CUAD[6] = 'o';
    p.PREF = CodigoPref("@p8:");  // 'p' over half-slots 8 and 9 of every day
    p.rejilla.celda(1, 1) = 7;    // the second band layer is not looked at
    int huecos = 0, prohibidas = 0, noDeseadas = 0;
    ContarHuecos(TipoRecurso::Prof, 1, huecos, prohibidas, noDeseadas);
    EXPECT_EQ(prohibidas, 2);
    EXPECT_EQ(noDeseadas, 4);
    EXPECT_EQ(huecos, 4);
    ContarHuecos(TipoRecurso::Prof, 5000, huecos, prohibidas, noDeseadas);
    EXPECT_EQ(huecos + prohibidas + noDeseadas, 0);
}

// Line 0 of group 0 with `semana` sessions in the week (5 days).
class Alternancia : public Cargas {
protected:
    void Preparar(int semana, bool condicion) {
        AsegurarTrabajoAsig();
        Linea(0, 0, 0, "3", "111");
        if (condicion) m().Asignaturas[0].PREF = CodigoPref("T@@@");
        (*m().TrabajosAsig)[0].SesionesSemana = semana;
        for (int i = 0; i < semana; ++i) CrearSesion(0, 2);
        s = 0;
    }
    void TearDown() override {
        LiberarTrabajoAsig();
        Cargas::TearDown();
    }
    int Dia(int d) { return 12 * d; }
    int s = 0;
};

TEST_F(Alternancia, SinCondicionNiModoNoOpina) {
    Preparar(2, false);
    EXPECT_EQ(ComprobarAlternancia(s, Dia(1), 0), 3);
    m().Sesiones[s].tipo = 'G';
    EXPECT_EQ(ComprobarAlternancia(s, Dia(1), 2), 3);
    EXPECT_EQ(ComprobarAlternancia(-1, 0, 2), 3);
}

TEST_F(Alternancia, ConCondicionDosSesiones) {
    Preparar(2, true);
    PonerAnillo(1, Dia(0) + 2);
    EXPECT_EQ(ComprobarAlternancia(s, Dia(1), 0), -1);  // next to Monday
    EXPECT_EQ(ComprobarAlternancia(s, Dia(2), 0), 2);
    EXPECT_EQ(ComprobarAlternancia(s, 1000, 0), 3);     // outside the week
}

TEST_F(Alternancia, TresSesionesEnCincoDias) {
    Preparar(3, true);  // nDias - n = 2 with an odd week: odd days break it
    EXPECT_EQ(ComprobarAlternancia(s, Dia(1), 0), -1);
    EXPECT_EQ(ComprobarAlternancia(s, Dia(2), 0), 3);
}

TEST_F(Alternancia, CuatroSesionesEnCincoDias) {
    Preparar(4, false);  // nDias - n = 1, mode 2 without the condition
    EXPECT_EQ(ComprobarAlternancia(s, Dia(0), 2), 3);
    PonerAnillo(1, Dia(2));
    EXPECT_EQ(ComprobarAlternancia(s, Dia(1), 2), 3);  // Wednesday used, Thursday free
    PonerAnillo(2, Dia(3));
    EXPECT_EQ(ComprobarAlternancia(s, Dia(1), 2), -1);
}

TEST_F(Alternancia, ModoUnoSinCondicion) {
    Preparar(2, false);
    PonerAnillo(1, Dia(1));
    EXPECT_EQ(ComprobarAlternancia(s, Dia(2), 1), 0);  // Tuesday used, Monday free
    EXPECT_EQ(ComprobarAlternancia(s, Dia(4), 1), 1);  // the last day
    EXPECT_EQ(ComprobarAlternancia(s, Dia(0), 1), 0);  // Tuesday used, Wednesday free
    EXPECT_EQ(ComprobarAlternancia(s, Dia(3), 1), 3);
}

}  // namespace
}  // namespace medranto
