#include "generation/medidas_solucion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/motor_prueba.h"
#include "generation/combinaciones.h"
#include "generation/datos_listos.h"

namespace medranto {
namespace {

// Two teachers with known measures (half hours on, so a gap may be odd):
// teacher 0 teaches line 0 on Monday 0 and Tuesday 8, breaking the day
// alternation twice and the weighting class 'P' once; teacher 1 teaches
// line 1 on Monday 0 and 5 (3 gap half-slots), on prohibited and unwanted
// cells, with a count condition that fails by one day.
class MedidasTest : public PruebaMotor {
protected:
    void SetUp() override {
        PruebaMotor::SetUp();
        m().usarMediasHoras = 1;
        AsegurarTrabajoAsig();
        Grupo(0, "1A");
        Grupo(1, "1B");
        Prof(0, "ANA");
        Prof(1, "LUIS");
        Linea(0, 0, 0, IdVacio, "MAT");
        Linea(1, 1, 1, IdVacio, "FIS");
        m().NomAsigs[0].POND = 5;
        m().NomAsigs[1].POND = 3;
        TrabajoBusqueda().PonderacionGrupo[0] = 3;  // T = 7
        TrabajoBusqueda().PonderacionGrupo[1] = 2;  // exempt
        (*m().TrabajosAsig)[0].SesionesSemana = 2;
        TRecurso& luis = m().Profes[1];
        luis.CUAD[0] = luis.CUAD[1] = 'x';
        luis.CUAD[5] = luis.CUAD[6] = 'p';
        luis.PREF = CodigoPref("5.0<");
        Colocada(0, 0);
        Colocada(0, 20);
        Colocada(1, 0);
        Colocada(1, 5);
        c().ClasePonderacion = 'P';
        c().NivelFinPonder = 1;
    }
};

TEST_F(MedidasTest, EstadisticasYValoracion) {
    EvaluarSolucion();
    const auto& e = m().listaEstadoActual().estadisticas;
    EXPECT_EQ(e[EstHuecos], 1);
    EXPECT_EQ(e[EstNoDeseadas], 2);
    EXPECT_EQ(e[EstProhibidas], 1);
    EXPECT_EQ(e[EstCondiciones], 1);
    EXPECT_EQ(e[EstBajoMinimo], 0);
    EXPECT_EQ(e[EstPonderacion], 1);
    EXPECT_EQ(e[EstAlternancia], 2);
    EXPECT_EQ(e[EstReserva], 0);
    EXPECT_FLOAT_EQ(e[EstValoracion], 50 * 1 + 100 * 1 + 20 * 1 + 10 * 2 + 5 * 1 + 50 * 2);
    // A teacher over the daily maximum counts below the minimum, weighing 1000.
    c().MinSesProf = 1;
    m().Profes[1].MAXHDIA = 1;
    EvaluarSolucion();
    EXPECT_EQ(e[EstBajoMinimo], 1);
    EXPECT_FLOAT_EQ(e[EstValoracion], 295 + 1000);
}

TEST_F(MedidasTest, PesosACeroDejanLasCondiciones) {
    c().PesoHuecos = c().PesoProhib = c().PesoPrefer = c().PesoPonder = c().PesoAlter = 0;
    Estadisticas e;
    MedirSolucion(e);
    EXPECT_EQ(e[EstPonderacion], 0);  // not measured without its weight
    EXPECT_EQ(e[EstAlternancia], 0);
    EXPECT_FLOAT_EQ(e[EstValoracion], 100 * e[EstCondiciones]);
    EXPECT_FLOAT_EQ(e[EstValoracion], 100);
}

std::string Descripcion(int s) {
    char buffer[TamDescripcion];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    const std::string texto = DescribirSesion(s, buffer);
    if (!texto.empty()) {
        for (int i = ColumnasDescripcion; i < TamDescripcion; ++i) EXPECT_EQ(buffer[i], 0);
    }
    return texto;
}

std::string Linea56(std::initializer_list<std::pair<int, const char*>> columnas) {
    std::string l(ColumnasDescripcion, ' ');
    for (const auto& [columna, texto] : columnas) l.replace(columna, std::string(texto).size(), texto);
    return l;
}

TEST_F(PruebaMotor, DescripcionDeUnaSesion) {
    Grupo(0, "1A");
    Prof(0, "ANA");
    Prof(1, "LUIS");
    Aula(0, "A1");
    Linea(0, 0, 0, 0, "MATEMATICA");
    const int s = Sesion(0);
    EXPECT_EQ(Descripcion(s), Linea56({{0, "MATEMATICA"}, {11, "1A"}, {22, "ANA"}, {33, "A1"}, {44, "1.0"}}));
    // A reassigned teacher, the type and the connection number.
    TSesion& ses = m().Sesiones[s];
    ses.profReasig = 1;
    ses.tipo = 'G';
    ses.ncon = 12;
    EXPECT_EQ(Descripcion(s),
              Linea56({{0, "MATEMATICA"}, {11, "1A"}, {22, "LUIS"}, {33, "A1"}, {44, "1.0"}, {50, "G"}, {53, "12"}}));
    ses.nconflex = 7;
    EXPECT_EQ(Descripcion(s).substr(53), "7  ");
    // A two-hour session of two parts shows its whole length at its first part.
    const int dos = CrearAnillo(0, 2, 2);
    EXPECT_EQ(Descripcion(dos).substr(44, 3), "2.0");
    EXPECT_EQ(Descripcion(dos + 1).substr(44, 3), "1.0");
    // A filler of a connection matrix has no description.
    const int relleno = CrearSesion(IdVacio, 2);
    EXPECT_EQ(Descripcion(relleno), "");
}

TEST_F(PruebaMotor, DescripcionConMediasHorasYAulaElegida) {
    m().usarMediasHoras = 1;
    Grupo(0, "1A");
    Aula(3, "LAB");
    Linea(0, 0, IdIndeterminado, IdIndeterminado, "QUI");
    const int s = Sesion(0, 3);
    m().Sesiones[s].aulaElegida = 3;
    EXPECT_EQ(Descripcion(s), Linea56({{0, "QUI"}, {11, "1A"}, {33, "LAB"}, {44, "3.0"}}));
    m().usarMediasHoras = 0;
    m().Sesiones[s].duracion = 4;
    EXPECT_EQ(Descripcion(s).substr(44, 3), "2.0");
}

// The unplaced lessons, one description line each without the columns'
// padding: a placed session, a filler and the second part of a split block
// are left out; the block is listed once, by its first part.
TEST_F(PruebaMotor, ListaDeSesionesSinColocar) {
    Grupo(0, "1A");
    Prof(0, "ANA");
    Linea(0, 0, 0, IdVacio, "MAT");
    Linea(1, 0, 0, IdVacio, "FIS");
    Colocada(0, 0);
    const int suelta = Sesion(0);
    CrearSesion(IdVacio, 2);
    const int bloque = CrearAnillo(1, 2, 2);
    EXPECT_EQ(SesionesSinColocar(), (std::vector<int>{suelta, bloque}));
    EXPECT_EQ(ListaSinColocar(), "MAT        1A         ANA                   1.0\n"
                                 "FIS        1A         ANA                   2.0\n");
    PonerAnillo(bloque, 4);
    PonerAnillo(suelta, 8);
    EXPECT_EQ(ListaSinColocar(), "");
}

class CombinacionesTest : public MedidasTest {};

TEST_F(CombinacionesTest, LimpiaCambiosPorModo) {
    auto& listas = m().ListasCambios;
    for (int k : {0, ListaActual, ListaEstadoActual}) {
        listas[k].numCambios = 3;
        listas[k].cambios[0] = TCambio{5, 6, 7};
        listas[k].estadisticas[EstHuecos] = 4;
    }
    NumCombinaciones() = 2;
    LimpiaCambios(1);
    EXPECT_EQ(listas[ListaActual].numCambios, 0);
    EXPECT_EQ(listas[ListaActual].cambios[0].anillo, -1);
    EXPECT_EQ(listas[ListaActual].cambios[MaxCambios - 1].horaVieja, -1);
    EXPECT_EQ(listas[ListaActual].estadisticas[EstHuecos], 0);
    EXPECT_EQ(listas[0].numCambios, 3);
    EXPECT_EQ(NumCombinaciones(), 0);
    LimpiaCambios(0);
    EXPECT_EQ(listas[0].numCambios, 0);
    EXPECT_EQ(listas[0].cambios[0].horaNueva, -1);
    EXPECT_EQ(listas[ListaEstadoActual].numCambios, 3);
    EXPECT_EQ(listas[ListaEstadoActual].estadisticas[EstHuecos], 4);
}

// Within a run only the lists recorded since the last emptying are emptied
// again; the first emptying of every run empties them all, so lists left
// written by anything before the run never show through.
TEST_F(CombinacionesTest, VaciarEnUnaEjecucionVaciaCadaListaEscrita) {
    auto& listas = m().ListasCambios;
    auto escribir = [&](int k) {
        listas[k].numCambios = 2;
        listas[k].cambios[1] = TCambio{3, 4, 5};
        listas[k].estadisticas[EstValoracion] = 7;
    };
    auto vacia = [&](int k) {
        return listas[k].numCambios == 0 && listas[k].cambios[1].anillo == -1 &&
               listas[k].estadisticas[EstValoracion] == 0;
    };
    for (int ejecucion = 0; ejecucion < 2; ++ejecucion) {
        SCOPED_TRACE(ejecucion);
        escribir(7);
        escribir(ListaActual - 1);
        const DatosListos listos;
        LimpiaCambios(0);
        EXPECT_TRUE(vacia(7));
        EXPECT_TRUE(vacia(ListaActual - 1));
        for (int n = 0; n < 3; ++n) {
            EmpezarCombinacion();
            EXPECT_TRUE(AnadirCambio(n, 4 + n, -1));
            EXPECT_EQ(AnotarCombinacionActual(), 1);
        }
        ASSERT_FALSE(vacia(2));
        LimpiaCambios(0);
        for (int k : {0, 1, 2, ListaActual}) EXPECT_TRUE(vacia(k)) << k;
        EXPECT_EQ(NumCombinaciones(), 0);
    }
}

TEST_F(CombinacionesTest, UnaCombinacionSeAnotaUnaVez) {
    auto anotar = [](std::initializer_list<TCambio> cambios) {
        EmpezarCombinacion();
        for (const TCambio& c : cambios) EXPECT_TRUE(AnadirCambio(c.anillo, c.horaNueva, c.horaVieja));
        return AnotarCombinacionActual();
    };
    EXPECT_EQ(anotar({{1, 4, -1}, {2, 8, 6}}), 1);
    EXPECT_EQ(NumCombinaciones(), 1);
    const TListaCambios& primera = m().ListasCambios[0];
    EXPECT_EQ(primera.numCambios, 2);
    EXPECT_EQ(primera.cambios[1].horaVieja, 6);
    EXPECT_FLOAT_EQ(primera.estadisticas[EstValoracion], 295);
    EXPECT_EQ(anotar({{1, 4, -1}, {2, 8, 6}}), 0);
    EXPECT_EQ(anotar({{1, 4, -1}}), 0);  // the first moves of a recorded one
    EXPECT_EQ(anotar({{1, 4, -1}, {2, 10, 6}}), 1);
    EXPECT_EQ(NumCombinaciones(), 2);
}

// A combination with more moves than a list holds is refused whole, and no
// move is written past the list's 500 slots.
TEST_F(CombinacionesTest, ListaDeCambiosLlena) {
    auto& listas = m().ListasCambios;
    listas[ListaEstadoActual].cambios[0] = TCambio{9, 9, 9};
    EmpezarCombinacion();
    for (int i = 0; i < MaxCambios; ++i) ASSERT_TRUE(AnadirCambio(i, i, -1));
    EXPECT_FALSE(AnadirCambio(500, 500, -1));
    EXPECT_EQ(listas[ListaActual].numCambios, MaxCambios);
    EXPECT_EQ(listas[ListaEstadoActual].cambios[0].anillo, 9);
    EXPECT_EQ(AnotarCombinacionActual(), 0);
    EXPECT_EQ(NumCombinaciones(), 0);
    EmpezarCombinacion();
    EXPECT_TRUE(AnadirCambio(1, 2, 3));
    EXPECT_EQ(AnotarCombinacionActual(), 1);
    // With every list of combinations in use nothing more is recorded.
    NumCombinaciones() = MaxCambios;
    EmpezarCombinacion();
    EXPECT_TRUE(AnadirCambio(4, 5, 6));
    EXPECT_EQ(AnotarCombinacionActual(), 0);
    EXPECT_EQ(listas[ListaActual].cambios[0].anillo, 4);
}

}  // namespace
}  // namespace medranto
