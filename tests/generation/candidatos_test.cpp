#include "generation/candidatos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "comun/motor_prueba.h"
#include "comun/puertos_prueba.h"
#include "generation/datos_listos.h"

namespace medranto {
namespace {

class CandidatosTest : public PruebaMotor {
protected:
    void SetUp() override {
        PruebaMotor::SetUp();
        Puerto<PuertoAzar>::Instalar(&azar);  // the free cells from half-slot 0
        Grupo(0, "1A");
        Grupo(1, "1B");
        Prof(0, "ANA");
        Linea(0, 0, 0, IdVacio);
        Linea(1, 1, 0, IdVacio, "FIS");
        Colocada(1, 0);  // Monday is the teacher's busiest day
        s = Sesion(0);
    }
    std::vector<int> Dias() {
        OrdenarCandidatos(s, lista);
        std::vector<int> dias;
        for (int32_t c : lista)
            if (c >= 0 && (dias.empty() || dias.back() != c / 12)) dias.push_back(c / 12);
        return dias;
    }
    bool Contiene(int32_t hora) const { return std::find(lista.begin(), lista.end(), hora) != lista.end(); }

    AzarGuion azar;
    TListaCandidatos lista;
    int s = -1;
};

TEST_F(CandidatosTest, DiasCadaDosDesdeElMenosCargado) {
    EXPECT_EQ(DiaMenosCargado(s), 1);
    EXPECT_EQ(Dias(), (std::vector<int>{1, 3, 0, 2, 4}));
    m().nDias = 6;
    EXPECT_EQ(Dias(), (std::vector<int>{1, 3, 5, 2, 4, 0}));
    // Three sessions a week in five days start on Monday.
    AsegurarTrabajoAsig();
    m().nDias = 5;
    (*m().TrabajosAsig)[0].SesionesSemana = 3;
    EXPECT_EQ(Dias().front(), 0);
}

TEST_F(CandidatosTest, ObligatoriasAntesQueLibresYProhibidasAlFinal) {
    m().Asignaturas[0].CUAD[12 + 8] = 'o';
    m().Asignaturas[0].CUAD[12 + 2] = 'x';
    m().Asignaturas[0].CUAD[12 + 4] = 'z';
    OrdenarCandidatos(s, lista);
    EXPECT_EQ(std::vector<int32_t>(lista.begin(), lista.begin() + 5), (std::vector<int32_t>{20, 12, 18, 22, 14}));
    EXPECT_EQ(std::count(lista.begin(), lista.end(), 12 + 4), 0);  // 'z' is never a candidate
    EXPECT_EQ(std::count_if(lista.begin(), lista.end(), [](int32_t c) { return c >= 0; }), 5 * 6 - 1);
}

// With half hours on, a whole-hour session is tried at the end of an
// interval on the hour; a half-hour session at every half-slot.
TEST_F(CandidatosTest, FinDeIntervaloEnPuntoConMediasHoras) {
    m().usarMediasHoras = 1;
    for (int h : {9, 10}) {
        m().Asignaturas[0].CUAD[12 + h] = 'a';
        m().Profes[0].CUAD[12 + h] = 'd';
    }
    OrdenarCandidatos(s, lista);
    EXPECT_TRUE(Contiene(12 + 10));
    EXPECT_FALSE(Contiene(12 + 9));
    const int media = Sesion(0, 1);
    OrdenarCandidatos(media, lista);
    EXPECT_TRUE(Contiene(12 + 10));
    EXPECT_TRUE(Contiene(12 + 9));
}

// The days' orders kept ready for a run list the same starts, in the same
// order, as the map read outside a run: every class on several days, a ring
// that reaches past a start, whole and half-hour steps, and random starts of
// the '.' ones at the start, the middle and the end of the day.
TEST_F(CandidatosTest, LoListoParaUnaEjecucionOrdenaComoElMapa) {
    m().usarMediasHoras = 1;
    const char clases[] = "o.adpxz";
    for (int c = 0; c < 5 * 12; ++c) m().Asignaturas[0].CUAD[c] = clases[(c * 5 + c / 12) % 7];
    m().Profes[0].CUAD[12 + 3] = 'd';
    const int larga = Sesion(0, 4), media = Sesion(0, 1);
    auto ordenar = [&](int sesion, bool enEjecucion) {
        azar.valores = {0, 5, 11, 6, 3, 9, 1, 10};
        std::optional<DatosListos> listos;
        if (enEjecucion) listos.emplace();
        OrdenarCandidatos(sesion, lista);
        return std::vector<int32_t>(lista.begin(), lista.end());
    };
    for (int sesion : {larga, media}) {
        SCOPED_TRACE(sesion);
        const std::vector<int32_t> fuera = ordenar(sesion, false);
        EXPECT_GT(std::count_if(fuera.begin(), fuera.end(), [](int32_t c) { return c >= 0; }), 10);
        EXPECT_EQ(ordenar(sesion, true), fuera);
    }
}

// The set of a ring's candidates, which a search reads when their order does
// not matter, holds the starts the ordered list holds, in a run or outside
// one, with five days or six; and standing in for the list draws as many
// random numbers as ordering it does.
TEST_F(CandidatosTest, ElConjuntoTieneLoQueLaListaYSorteaLoMismo) {
    m().usarMediasHoras = 1;
    const char clases[] = "o.adpxz";
    for (int c = 0; c < 6 * 12; ++c) m().Asignaturas[0].CUAD[c] = clases[(c * 5 + c / 12) % 7];
    const int larga = Sesion(0, 4), media = Sesion(0, 1);
    for (int dias : {5, 6})
        for (bool enEjecucion : {false, true})
            for (int sesion : {larga, media}) {
                SCOPED_TRACE(std::to_string(dias) + " " + std::to_string(enEjecucion) + " " + std::to_string(sesion));
                m().nDias = dias;
                std::optional<DatosListos> listos;
                if (enEjecucion) listos.emplace();
                azar.valores.assign(30, 7);
                const int n = OrdenarCandidatos(sesion, lista);
                const std::size_t quedanAlOrdenar = azar.valores.size();
                std::vector<int32_t> ordenadas(lista.begin(), lista.begin() + n), delConjunto;
                CandidatasDe(sesion).recorrer([&](int c) { return delConjunto.push_back(c), true; });
                std::sort(ordenadas.begin(), ordenadas.end());
                EXPECT_EQ(delConjunto, ordenadas);
                azar.valores.assign(30, 7);
                SortearComoCandidatos(sesion);
                EXPECT_EQ(azar.valores.size(), quedanAlOrdenar);
            }
}

// The lines of a connection merge the maps of all of them: in a run the
// first line of a connection lends its map to the others, which list what
// they list outside a run; another connection keeps its own map, and a
// change made between two runs is seen by the second.
TEST_F(CandidatosTest, LasLineasDeUnaConexionCompartenSuMapaEnUnaEjecucion) {
    Linea(2, 1, 0, IdVacio, "QUI");
    Linea(3, 1, 0, IdVacio, "BIO");
    m().Asignaturas[0].NCON = m().Asignaturas[2].NCON = 5;
    m().Asignaturas[3].NCON = 6;
    m().Asignaturas[0].CUAD[12 + 2] = 'x';
    m().Asignaturas[2].CUAD[24 + 4] = 'z';
    m().Asignaturas[3].CUAD[12 + 6] = 'o';
    const int deDos = Sesion(2), deTres = Sesion(3);
    auto ordenar = [&](int sesion) {
        azar.valores.assign(30, 4);
        OrdenarCandidatos(sesion, lista);
        return std::vector<int32_t>(lista.begin(), lista.end());
    };
    const std::vector<int32_t> fuera[] = {ordenar(s), ordenar(deDos), ordenar(deTres)};
    EXPECT_EQ(fuera[0], fuera[1]);
    EXPECT_NE(fuera[0], fuera[2]);
    EXPECT_EQ(std::count(fuera[1].begin(), fuera[1].end(), 24 + 4), 0);
    {
        const DatosListos listos;
        EXPECT_EQ(ordenar(s), fuera[0]);
        EXPECT_EQ(ordenar(deDos), fuera[1]);
        EXPECT_EQ(ordenar(deTres), fuera[2]);
    }
    m().Asignaturas[2].CUAD[24 + 4] = '.';
    m().Asignaturas[0].CUAD[36 + 6] = 'z';
    const std::vector<int32_t> despues = ordenar(deDos);
    const DatosListos listos;
    EXPECT_EQ(ordenar(deDos), despues);
    EXPECT_EQ(ordenar(s), despues);
    EXPECT_EQ(std::count(despues.begin(), despues.end(), 24 + 4), 1);
}

}  // namespace
}  // namespace medranto
