#include "generation/eleccion_aula.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "comun/motor_prueba.h"
#include "generation/datos_listos.h"

namespace medranto {
namespace {

class AulasCandidatasTest : public PruebaMotor {
protected:
    void SetUp() override {
        PruebaMotor::SetUp();
        Grupo(0, "1A");
        Grupo(1, "1B");
        Prof(0, "ANA");
        Prof(1, "LUIS");
        Aula(0, "A1").MAXALUM() = 20;
        Aula(1, "A2");
        Aula(2, "B1").MAXALUM() = 30;
        Aula(3, "LAB");
        TAsignatura& linea = Linea(0, 0, 0, IdIndeterminado);
        linea.AULA[0].asignar("A*");
        linea.AULA[1].asignar("LAB");
        s = Sesion(0);
        m().Sesiones[s].nalum = 25;
    }
    std::vector<int32_t> Candidatas(int sesion, int inicio, int filtro) {
        const int n = AulasCandidatas(sesion, inicio, 2, aulas, filtro);
        for (int i = n; i < MaxAulasCandidatas; ++i) EXPECT_EQ(aulas[i], -1);
        return {aulas.begin(), aulas.begin() + n};
    }
    TListaAulas aulas;
    int s = -1;
};

TEST_F(AulasCandidatasTest, AulasNombradasYFiltroDePlazas) {
    EXPECT_EQ(Candidatas(s, 0, 0), (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(TrabajoBusqueda().AlumnosProf[0], 25);
    EXPECT_EQ(Candidatas(s, 0, 1), (std::vector<int32_t>{1, 3}));
}

TEST_F(AulasCandidatasTest, AulaDeOtraSesionDeLaLineaPrimero) {
    const int otra = Sesion(0);
    m().Sesiones[otra].aulaElegida = 2;
    PonerAnillo(otra, 20);
    EXPECT_EQ(Candidatas(s, 0, 0), (std::vector<int32_t>{2, 0, 1, 3}));
    m().Aulas[2].MAXALUM() = 24;  // too small for the session's pupils
    EXPECT_EQ(Candidatas(s, 0, 0), (std::vector<int32_t>{0, 1, 3}));
}

// During a run the sessions of each line are kept ready: the room of
// another session comes from the same session as a look over the whole table
// finds, sessions of other lines and unplaced ones passed over.
TEST_F(AulasCandidatasTest, AulaDeOtraSesionConLasLineasListas) {
    Linea(1, 1, 1, IdIndeterminado, "FIS").AULA[0].asignar("B1");
    const int ajena = Sesion(1);
    const int sinColocar = Sesion(0);
    const int primera = Sesion(0), segunda = Sesion(0);
    m().Sesiones[ajena].aulaElegida = 3;
    PonerAnillo(ajena, 10);
    m().Sesiones[sinColocar].aulaElegida = 0;
    for (auto [x, aula, hora] : {std::array{primera, 1, 20}, std::array{segunda, 2, 30}}) {
        m().Sesiones[x].aulaElegida = aula;
        PonerAnillo(x, hora);
    }
    const std::vector<int32_t> esperadas{1, 0, 3};
    EXPECT_EQ(Candidatas(s, 0, 0), esperadas);
    const DatosListos listos;
    EXPECT_EQ(Candidatas(s, 0, 0), esperadas);
    EXPECT_EQ(Candidatas(primera, 0, 0), (std::vector<int32_t>{2, 0, 1, 3}));
    // The rooms named by the line's fields, kept ready, with the pupils' filter.
    EXPECT_EQ(Candidatas(s, 0, 1), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Candidatas(ajena, 40, 0), (std::vector<int32_t>{2}));
}

// Rooms named by several fields come in the room table's order, whichever
// field names them, also when the lines are kept ready for a run; the
// engine's choice takes the first of them.
TEST_F(AulasCandidatasTest, VariosCamposEnElOrdenDeLaTablaDeAulas) {
    Aula(3, "XLAB");
    int i = 4;
    for (const char* a : {"AUL1", "LAB1", "AUL2", "LAB2"}) Aula(i++, a);
    TAsignatura& linea = Linea(1, 1, 1, IdIndeterminado, "FIS");
    linea.AULA[0].asignar("LAB*");
    linea.AULA[1].asignar("AUL*");
    const int fis = Sesion(1);
    const std::vector<int32_t> enOrden{4, 5, 6, 7};
    EXPECT_EQ(Candidatas(fis, 0, 0), enOrden);
    {
        const DatosListos listos;
        EXPECT_EQ(Candidatas(fis, 0, 1), enOrden);
        ASSERT_TRUE(ElegirAula(fis, 0, 2, 0));
    }
    EXPECT_EQ(m().Sesiones[fis].aulaElegida, 4);
}

TEST_F(AulasCandidatasTest, SinAulasOcupadasNiDelAnillo) {
    Linea(1, 1, 1, 1, "FIS");
    Colocada(1, 4);  // A2 taken at half-slot 4
    EXPECT_EQ(Candidatas(s, 4, 0), (std::vector<int32_t>{0, 3}));
    const int anillo = CrearAnillo(0, 2, 2);
    m().Sesiones[anillo + 1].aulaElegida = 3;  // the other part is in the laboratory
    EXPECT_EQ(Candidatas(anillo, 0, 0), (std::vector<int32_t>{0, 1}));
    // A session whose room is known has no candidates.
    Linea(2, 1, 1, 3, "QUI");
    EXPECT_EQ(Candidatas(Sesion(2), 0, 0), std::vector<int32_t>{});
}

TEST_F(AulasCandidatasTest, OcupacionDeLasAulas) {
    Linea(1, 1, 1, 1, "FIS");
    Colocada(1, 4);
    Colocada(1, 30);
    const std::vector<int32_t> todas{0, 1, 2, 3};
    EXPECT_EQ(ContarOcupacionAulas(s, todas), 1);
    EXPECT_EQ(TrabajoBusqueda().EstadosAula[1].Ocupacion, 4);
    EXPECT_EQ(TrabajoBusqueda().EstadosAula[0].Ocupacion, 0);
    // Only the rooms asked for are counted; a room out of range is passed over.
    TrabajoBusqueda().EstadosAula[1].Ocupacion = NoCandidata;
    EXPECT_EQ(ContarOcupacionAulas(s, std::vector<int32_t>{0, MaxAulas + 3, -1}), 1);
    EXPECT_EQ(TrabajoBusqueda().EstadosAula[1].Ocupacion, NoCandidata);
    const int otra = Sesion(0);
    m().Sesiones[otra].aulaElegida = 2;
    PonerAnillo(otra, 20);
    TrabajoBusqueda().EstadosAula[1].Ocupacion = NoCandidata;
    EXPECT_EQ(ContarOcupacionAulas(s, todas), 1);
    EXPECT_EQ(TrabajoBusqueda().EstadosAula[2].Ocupacion, 0);
    EXPECT_EQ(TrabajoBusqueda().EstadosAula[1].Ocupacion, NoCandidata);  // nothing else counted
    EXPECT_EQ(ContarOcupacionAulas(Sesion(1), todas), 0);
}

class ReglasDeDiaTest : public PruebaMotor {
protected:
    void SetUp() override {
        PruebaMotor::SetUp();
        Grupo(0, "1A");
        Grupo(1, "1B");
        Prof(0, "ANA");
        Aula(0, "A1");
        Aula(1, "A2");
    }
};

// A teacher changes building only at a day cut.
TEST_F(ReglasDeDiaTest, CambioDeEdificioSoloEnCortes) {
    m().Corte[0] = 3;  // parts [0, 6) and [6, 12)
    Linea(0, 0, 0, 0).EDIFICIO = 'N';
    Linea(1, 1, 0, 1, "FIS").EDIFICIO = 'S';
    const int s = Sesion(0);
    m().Sesiones[s].edificio = 'N';
    const int otra = Colocada(1, 0);
    m().Sesiones[otra].edificio = 'S';
    EXPECT_EQ(Hueco(s, 4), 1);
    EXPECT_EQ(lista[0], otra);
    EXPECT_EQ(Hueco(s, 8), 0);  // past the cut
    m().Sesiones[otra].flags = SesionFija;
    EXPECT_EQ(Hueco(s, 4), 63);
    c().CambioEdifCortes = 0;
    EXPECT_EQ(Hueco(s, 4), 0);
}

TEST_F(ReglasDeDiaTest, AulaConBandas) {
    m().usarBandas = 1;
    Linea(0, 0, 0, 0);
    Prof(1, "LUIS");
    Linea(1, 1, 1, 0, "FIS");
    const int s = Sesion(0);
    const int otra = Colocada(1, 6);
    EXPECT_EQ(Hueco(s, 6), 1);
    EXPECT_EQ(lista[0], otra);
    EXPECT_EQ(Hueco(s, 8), 0);
    m().Aulas[0].CUAD.fill('2');
    EXPECT_EQ(Hueco(s, 6), 0);  // a second place is free
    m().Aulas[0].CUAD.fill('.');
    m().Sesiones[otra].flags = SesionRetenida;
    EXPECT_EQ(Hueco(s, 6), 63);
}

}  // namespace
}  // namespace medranto
