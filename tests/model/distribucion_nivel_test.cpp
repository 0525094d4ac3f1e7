// Other arrangements of one level of a flexible connection, on matrices
// written cell by cell.
#include "model/distribucion_nivel.h"
#include "model/panel_conex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

#include "comun/conexiones_prueba.h"

namespace medranto {
namespace {

constexpr int kConex = 12;

class PruebaDistribucionNivel : public PruebaConexiones {
protected:
    // A flexible connection of `niveles` levels and `columnas` columns, empty.
    TConexion& Matriz(int niveles, int columnas) {
        TConexion& con = Con(kConex);
        con.NFil = niveles;
        con.NCol = columnas;
        con.Flex = 1;
        EXPECT_TRUE(ReservarMatriz(con));
        return con;
    }
    // A line of its own subject and teacher (ids resolved as the keys would).
    int LineaPropia(const char* prof) {
        DatosLinea d;
        d.prof = prof;
        d.nconflex = kConex;
        const int i = Linea(d);
        TAsignatura& a = m().Asignaturas[i];
        a.IdProf = BuscarProf(prof) == IdVacio ? Prof(prof) : BuscarProf(prof);
        a.IdNomAsig = i;
        return i;
    }
    // Row `fila` from column 0: sessions (line, columns); line -1 is an empty column.
    void Fila(int fila, const std::vector<std::pair<int, int>>& sesiones) {
        int c = 0;
        for (const auto& [linea, largo] : sesiones) {
            for (int k = 0; k < largo; ++k, ++c) {
                if (linea < 0) continue;
                TCeldaConex& celda = Celda(Con(kConex), fila, c);
                celda.Asignatura = linea;
                celda.Parte = static_cast<int16_t>(k);
                celda.NumPartes = static_cast<int16_t>(largo);
                celda.Paso = 1;
            }
        }
        NumerarBloquesConex(kConex);
    }
    std::vector<int32_t> Lineas(int fila, int columnas) {
        std::vector<int32_t> r;
        for (int c = 0; c < columnas; ++c) r.push_back(C(kConex, fila, c).Asignatura);
        return r;
    }
    // Each line of the row stands in whole sessions: parts 0, 1 ... of its length, side by side.
    ::testing::AssertionResult SesionesEnteras(int fila) {
        const TConexion& con = Con(kConex);
        for (int c = 0; c < con.NCol;) {
            const TCeldaConex& x = C(kConex, fila, c);
            if (!CeldaReal(x)) {
                ++c;
                continue;
            }
            for (int k = 0; k < x.NumPartes; ++k) {
                if (c + k >= con.NCol) return ::testing::AssertionFailure() << "cut at column " << c;
                const TCeldaConex& y = C(kConex, fila, c + k);
                if (y.Asignatura != x.Asignatura || y.Parte != k)
                    return ::testing::AssertionFailure() << "broken at column " << c + k;
            }
            c += std::max<int>(1, x.NumPartes);
        }
        return ::testing::AssertionSuccess();
    }
    std::map<int32_t, int> Cuenta(int fila) {
        std::map<int32_t, int> cuenta;
        for (int c = 0; c < Con(kConex).NCol; ++c) ++cuenta[C(kConex, fila, c).Asignatura];
        return cuenta;
    }
};

TEST_F(PruebaDistribucionNivel, CadaParDePosicionesUnaVezPorPasada) {
    Matriz(2, 4);
    const int a = LineaPropia("PA"), b = LineaPropia("PB"), c = LineaPropia("PC");
    Fila(0, {{a, 1}, {b, 1}, {c, 1}});
    PrepararBusquedaNivel(kConex, 0);
    EXPECT_EQ(EstadoNivelesConex.ColumnasUsadas, 3);
    const std::vector<std::vector<int32_t>> esperadas = {
        {b, a, c},  // 0 1
        {c, a, b},  // 0 2
        {c, b, a},  // 1 2
        {b, c, a},  // a new pass: 0 1 again
    };
    for (const auto& fila : esperadas) {
        EXPECT_EQ(OtraCombinacionNivel(kConex, 0), 1);
        EXPECT_EQ(Lineas(0, 3), fila);
    }
}

TEST_F(PruebaDistribucionNivel, UnaDistribucionYaVistaNoSeAceptaOtraVez) {
    Matriz(1, 3);
    const int a = LineaPropia("PA"), b = LineaPropia("PB"), c = LineaPropia("PC");
    Fila(0, {{a, 1}, {b, 1}, {c, 1}});
    PrepararBusquedaNivel(kConex, 0);
    EstadoNivelesConex.Vistas.push_back({b, a, c});
    EXPECT_EQ(OtraCombinacionNivel(kConex, 0), 1);
    EXPECT_EQ(Lineas(0, 3), (std::vector<int32_t>{c, b, a}));  // 0 1 was seen, 0 2 taken
    // The ring keeps the last 1000 arrangements, overwriting the oldest.
    PrepararBusquedaNivel(kConex, 0);
    for (int i = 0; i < MaxVistasNivel + 5; ++i) {
        EstadoNivelesConex.Vistas.resize(std::min<std::size_t>(EstadoNivelesConex.Vistas.size(), MaxVistasNivel - 1));
        EXPECT_EQ(OtraCombinacionNivel(kConex, 0), 1) << i;
        ASSERT_LE(EstadoNivelesConex.Vistas.size(), std::size_t(MaxVistasNivel));
    }
}

TEST_F(PruebaDistribucionNivel, ParesQueNoSePuedenIntercambiar) {
    struct Caso {
        const char* que;
        void (*preparar)(TConexion& con, int a, int b);
        bool cambia;
    };
    const Caso casos[] = {
        {"libre", [](TConexion&, int, int) {}, true},
        {"colocada", [](TConexion& con, int, int) { Celda(con, 0, 0).HoraSesion = 7; }, false},
        {"colocada en otro nivel", [](TConexion& con, int, int) { Celda(con, 1, 1).HoraSesion = 3; }, false},
        {"en una conexion normal", [](TConexion&, int a, int) { M().Asignaturas[a].NCON = 5; }, false},
        {"mismo profesor en otro nivel",
         [](TConexion&, int, int b) { M().Asignaturas[3].IdProf = M().Asignaturas[b].IdProf; }, false},
        {"iguales", [](TConexion&, int a, int b) { M().Asignaturas[b] = M().Asignaturas[a]; }, false},
    };
    for (const Caso& caso : casos) {
        VaciarModelo();
        TConexion& con = Matriz(2, 2);
        const int a = LineaPropia("PA"), b = LineaPropia("PB");
        const int x = LineaPropia("PX");
        const int otra = LineaPropia("PY");  // line 3, in level 1 at column 0
        Fila(0, {{a, 1}, {b, 1}});
        Fila(1, {{otra, 1}, {x, 1}});
        caso.preparar(con, a, b);
        PrepararBusquedaNivel(kConex, 0);
        EXPECT_EQ(OtraCombinacionNivel(kConex, 0), caso.cambia ? 1 : 0) << caso.que;
        const std::vector<int32_t> queda = caso.cambia ? std::vector<int32_t>{b, a} : std::vector<int32_t>{a, b};
        EXPECT_EQ(Lineas(0, 2), queda) << caso.que;
    }
}

TEST_F(PruebaDistribucionNivel, SinNivelesOFijadaNoHaceNada) {
    TConexion& con = Matriz(1, 2);
    const int a = LineaPropia("PA"), b = LineaPropia("PB");
    Fila(0, {{a, 1}, {b, 1}});
    con.Flex = 2;
    EXPECT_EQ(OtraCombinacionNivel(kConex, 0), 0);
    con.Flex = 0;
    EXPECT_EQ(OtraCombinacionNivel(kConex, 0), 0);
    EXPECT_EQ(Lineas(0, 2), (std::vector<int32_t>{a, b}));
    con.Flex = 1;
    EXPECT_EQ(OtraCombinacionNivel(kConex, -3), 1);  // a level below 0 is the first
    con.NFil = 0;
    EXPECT_EQ(OtraCombinacionNivel(kConex, 0), 0);
    EXPECT_EQ(OtraCombinacionNivel(999, 0), 0);
}

// Runs of different lengths exchanged at random: no session is cut or
// doubled, no cell lost, and within a pass no arrangement comes twice.
TEST_F(PruebaDistribucionNivel, LasSesionesQuedanEnterasTrasMuchasPeticiones) {
    Matriz(3, 12);
    std::vector<int> l;
    for (const char* p : {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}) l.push_back(LineaPropia(p));
    Fila(0, {{l[0], 2}, {l[1], 1}, {-1, 1}, {l[2], 3}, {l[3], 1}});
    Fila(1, {{l[4], 1}, {l[5], 2}, {-1, 2}, {l[6], 2}});
    Fila(2, {{l[7], 1}, {-1, 3}, {l[7], 2}, {-1, 1}, {l[1], 1}});
    std::array<std::map<int32_t, int>, 3> cuentas;
    for (int f = 0; f < 3; ++f) cuentas[f] = Cuenta(f);
    std::mt19937 azar(7);
    int aceptadas = 0;
    for (int i = 0; i < 200; ++i) {
        const int nivel = static_cast<int>(azar() % 3);
        const auto vistas = EstadoNivelesConex.Vistas;
        const bool mismaConex = EstadoNivelesConex.Preparada && EstadoNivelesConex.Conex == kConex;
        if (OtraCombinacionNivel(kConex, nivel) == 1) {
            ++aceptadas;
            const bool nuevaPasada = !mismaConex || EstadoNivelesConex.Vistas.size() <= 2;
            if (!nuevaPasada) {
                const std::vector<int32_t> fila = Lineas(nivel, EstadoNivelesConex.ColumnasUsadas);
                EXPECT_EQ(std::count(vistas.begin(), vistas.end(), fila), 0) << i;
            }
        }
        for (int f = 0; f < 3; ++f) {
            ASSERT_TRUE(SesionesEnteras(f)) << "click " << i << ", level " << f;
            ASSERT_EQ(Cuenta(f), cuentas[f]) << "click " << i << ", level " << f;
        }
    }
    EXPECT_GT(aceptadas, 20);
}

TEST_F(PruebaDistribucionNivel, UnRunSeTomaEnteroYSeSueltaDondeCabe) {
    Matriz(2, 8);
    const int a = LineaPropia("PA"), b = LineaPropia("PB"), x = LineaPropia("PX"), y = LineaPropia("PY");
    Fila(0, {{a, 2}, {b, 1}, {-1, 2}, {a, 1}});  // a: a session of two, another of one
    Fila(1, {{x, 1}, {-1, 1}, {y, 2}});
    // A session picked at its second column is taken whole.
    const TArrastreConex run = TomarRunConex(kConex, 0, 1);
    EXPECT_EQ(run.Columna, 0);
    EXPECT_EQ(run.Longitud, 2);
    EXPECT_EQ(TomarRunConex(kConex, 0, 6).Columna, -1);  // beyond the used columns
    struct Caso {
        const char* que;
        int destino;
        void (*preparar)();
        int movido;
        std::vector<int32_t> fila;
    };
    constexpr int32_t V = IdVacio;  // an empty cell
    const Caso casos[] = {
        {"mas alla de lo usado: la primera libre", 7, [] {}, 1, {V, V, b, V, V, a, a, a}},
        {"sobre celdas ocupadas", 1, [] {}, 0, {a, a, b, V, V, a, V, V}},
        {"libre", 3, [] {}, 1, {V, V, b, a, a, a, V, V}},
        {"columna con una sesion colocada", 3, [] { Celda(M().Conexiones[kConex], 1, 3).HoraSesion = 4; }, 0,
         {a, a, b, V, V, a, V, V}},
        {"mismo profesor en otro nivel", 3, [] { M().Asignaturas[3].IdProf = M().Asignaturas[0].IdProf; }, 0,
         {a, a, b, V, V, a, V, V}},
    };
    for (const Caso& caso : casos) {
        const std::vector<std::vector<std::pair<int, int>>> filas = {{{a, 2}, {b, 1}, {-1, 2}, {a, 1}},
                                                                     {{x, 1}, {-1, 1}, {y, 2}}};
        VaciarModelo();
        Matriz(2, 8);
        LineaPropia("PA"), LineaPropia("PB"), LineaPropia("PX"), LineaPropia("PY");
        Fila(0, filas[0]);
        Fila(1, filas[1]);
        caso.preparar();
        EXPECT_EQ(SoltarRunConex(kConex, TomarRunConex(kConex, 0, 0), caso.destino), caso.movido) << caso.que;
        EXPECT_EQ(Lineas(0, 8), caso.fila) << caso.que;
        EXPECT_TRUE(SesionesEnteras(0)) << caso.que;
    }
    // A normal connection takes no run; with no levels nothing is read.
    Con(kConex).Flex = 0;
    EXPECT_EQ(TomarRunConex(kConex, 0, 0).Columna, -1);
    Con(kConex).Flex = 1;
    Con(kConex).NFil = 0;
    EXPECT_EQ(TomarRunConex(kConex, -1, 0).Columna, -1);
    EXPECT_EQ(SoltarRunConex(kConex, run, 3), 0);
}

TEST_F(PruebaDistribucionNivel, UnaLineaNoEmpiezaDosSesionesEnUnBloque) {
    for (char tipo : {'\0', 'B'}) {
        VaciarModelo();
        Matriz(2, 7);
        const int a = LineaPropia("PA"), x = LineaPropia("PX");
        m().Asignaturas[a].TIPO = tipo;
        Fila(0, {{-1, 2}, {a, 1}, {-1, 2}, {a, 1}});
        Fila(1, {{-1, 2}, {x, 2}});  // one block over columns 2 and 3
        ASSERT_EQ(Celda(Con(kConex), 2, 2).Paso, Celda(Con(kConex), 2, 3).Paso);
        // a moved from column 5 to column 3 would start two sessions in that block.
        EXPECT_EQ(SoltarRunConex(kConex, TomarRunConex(kConex, 0, 5), 3), tipo == 'B' ? 1 : 0) << int(tipo);
        EXPECT_EQ(C(kConex, 0, 3).Asignatura, tipo == 'B' ? a : IdVacio) << int(tipo);
    }
}

// A two-column session of level 2 exchanged into the columns under two
// sessions of one line of level 1 would join them into one block: the
// exchange is passed over, the others are offered.
TEST_F(PruebaDistribucionNivel, UnIntercambioNoJuntaEnUnBloqueDosSesionesDeOtroNivel) {
    Matriz(2, 4);
    const int x = LineaPropia("PX"), y = LineaPropia("PY");
    const int a = LineaPropia("PA"), b = LineaPropia("PB"), l = LineaPropia("PL");
    Fila(0, {{x, 1}, {x, 1}, {y, 1}});
    Fila(1, {{a, 1}, {b, 1}, {l, 2}});
    PrepararBusquedaNivel(kConex, 1);
    std::set<std::vector<int32_t>> vistas;
    for (int peticion = 0; peticion < 6; ++peticion) {
        if (OtraCombinacionNivel(kConex, 1) != 1) continue;
        EXPECT_NE(C(kConex, 2, 0).Paso, C(kConex, 2, 1).Paso) << peticion;
        vistas.insert(Lineas(1, 4));
    }
    EXPECT_EQ(vistas, (std::set<std::vector<int32_t>>{{b, a, l, l}, {a, b, l, l}}));
}

// Two sessions of one line of level 1 already in one block (moved there by
// hand): the exchanges of level 2 are still offered, from the first pair.
TEST_F(PruebaDistribucionNivel, UnBloqueYaRotoEnOtroNivelNoDetieneLosIntercambios) {
    Matriz(2, 4);
    const int x = LineaPropia("PX");
    const int a = LineaPropia("PA"), b = LineaPropia("PB"), l = LineaPropia("PL");
    Fila(0, {{-1, 2}, {x, 1}, {x, 1}});
    Fila(1, {{a, 1}, {b, 1}, {l, 2}});
    PrepararBusquedaNivel(kConex, 1);
    ASSERT_EQ(OtraCombinacionNivel(kConex, 1), 1);
    EXPECT_EQ(Lineas(1, 4), (std::vector<int32_t>{b, a, l, l}));
}

// Two lines of MAT for G1 and a two-hour LEN at level 1, a two-hour FIS and
// a one-hour QUI at level 2, as the first arrangement lays them out: an
// exchange in either level that would bring FIS under both MAT sessions
// (or both MAT sessions over FIS) is passed over, as the search does.
TEST_F(PruebaDistribucionNivel, NingunParJuntaDosSesionesBajoUnaLarga) {
    for (int nivel : {0, 1}) {
        SCOPED_TRACE("nivel " + std::to_string(nivel));
        LiberarTrabajoAsig();
        VaciarModelo();
        HorasValidas();
        ClavesPendientes = 1;
        for (const char* asig : {"MAT", "LEN", "FIS", "QUI"}) NomAsig(asig);
        Grupo("G1");
        Grupo("G2");
        for (const char* prof : {"P1", "P2", "P3", "P4", "P5"}) Prof(prof);
        const int mat1 = LineaFlexGrupo(kConex, 1, "MAT", "G1", "P1", "1");
        const int mat2 = LineaFlexGrupo(kConex, 1, "MAT", "G1", "P2", "1");
        const int len = LineaFlexGrupo(kConex, 1, "LEN", "G1", "P3", "2");
        const int fis = LineaFlexGrupo(kConex, 2, "FIS", "G2", "P4", "2");
        const int qui = LineaFlexGrupo(kConex, 2, "QUI", "G2", "P5", "1");
        ASSERT_EQ(AsignaClav(), 1);
        ASSERT_EQ(Lineas(0, 4), (std::vector<int32_t>{len, len, mat2, mat1}));
        ASSERT_EQ(Lineas(1, 4), (std::vector<int32_t>{fis, fis, qui, IdVacio}));
        const std::set<std::vector<int32_t>> esperadas[] = {
            {{len, len, mat1, mat2}, {len, len, mat2, mat1}},
            {{fis, fis, IdVacio, qui}, {fis, fis, qui, IdVacio}}};
        PrepararBusquedaNivel(kConex, nivel);
        std::set<std::vector<int32_t>> vistas;
        for (int peticion = 0; peticion < 8; ++peticion) {
            ASSERT_EQ(OtraCombinacionNivel(kConex, nivel), 1) << peticion;
            EXPECT_FALSE(JuntasBajoLarga(kConex)) << peticion;
            vistas.insert(Lineas(nivel, 4));
        }
        EXPECT_EQ(vistas, esperadas[nivel]);
    }
}

TEST_F(PruebaDistribucionNivel, DiaYHoraDeUnaCeldaColocada) {
    m().nHoras = 6;
    Matriz(1, 3);
    const int a = LineaPropia("PA");
    Fila(0, {{a, 1}, {a, 1}, {a, 1}});
    const std::pair<int, const char*> casos[] = {{-1, ""}, {0, "D\xED" "a: 1, Hora: 1.0"}, {13, "D\xED" "a: 2, Hora: 1.5"},
                                                 {5, "D\xED" "a: 1, Hora: 3.5"}};
    for (const auto& [hora, texto] : casos) {
        Celda(Con(kConex), 0, 1).HoraSesion = hora;
        EXPECT_EQ(TextoDiaHoraConex(kConex, 0, 1), texto) << hora;
    }
    EXPECT_EQ(TextoDiaHoraConex(kConex, 0, 7), "");
    EXPECT_EQ(TextoDiaHoraConex(kConex, -1, 0), "");
}

}  // namespace
}  // namespace medranto
