/*
 * Checks how the level rows of a connection's matrix are turned against each other to offer
 * another arrangement, and the combination stepper on bare arrays. Each fixture test adds subject
 * lines, has AsignaClav lay them out, and then asks OtraDistribucionConex or DesplazarNivelConex
 * for a change. The starting layout matters, because the expected rows are rotations of what
 * AsignaClav produced. Rows 0 to NFil - 1 hold the levels, and the extra row NFil holds in Paso
 * the block number of each column. A request returns 1 when it leaves a new arrangement and 0 when
 * the matrix stays as it was.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "comun/conexiones_prueba.h"

namespace medranto {
namespace {

class PruebaDistribucion : public PruebaConexiones {
protected:
    // Ids come in column order and an empty cell reads as IdVacio, so an expected row also fixes
    // where its gaps are.
    std::vector<int> Fila(int n, int fila, int columnas) {
        std::vector<int> v;
        for (int c = 0; c < columnas; ++c) v.push_back(C(n, fila, c).Asignatura);
        return v;
    }
    // No line starts twice inside one block of the extra row.
    bool UnInicioPorBloque(int n) {
        const TConexion& con = Con(n);
        std::set<std::pair<int, int>> vistos;
        for (int c = 0; c < con.NCol; ++c)
            for (int fila = 0; fila < con.NFil; ++fila) {
                const TCeldaConex& x = Celda(con, fila, c);
                // Only the cell with Parte 0 counts, so a two-column session is one start. The key
                // pairs the column's block number with the line, and a failed insert means that
                // line already started in that block, in whichever row.
                if (CeldaReal(x) && x.Parte == 0 && !vistos.insert({Celda(con, con.NFil, c).Paso, x.Asignatura}).second)
                    return false;
            }
        return true;
    }
};

// These lines are joined by ncon, not nconflex, so there are no levels to turn. Ids 0 and 1000,
// which get no lines here, must also give 0.
TEST_F(PruebaDistribucion, ConexionNormalNoSeToca) {
    NomAsig("MAT");
    Prof("P1");
    Prof("P2");
    Linea({.prof = "P1", .ncon = 6, .sesicon = "11"});
    Linea({.prof = "P2", .ncon = 6, .sesicon = "11"});
    ASSERT_EQ(AsignaClav(), 1);
    const std::vector<TCeldaConex> antes = Con(6).Matriz;
    EXPECT_EQ(OtraDistribucionConex(6), 0);
    EXPECT_EQ(Con(6).Matriz, antes);
    EXPECT_EQ(OtraDistribucionConex(0), 0);
    EXPECT_EQ(OtraDistribucionConex(1000), 0);
}

// Row 0 is the fixed reference, so a connection with one level has nothing to rotate.
TEST_F(PruebaDistribucion, UnaSolaFilaNoSeMueve) {
    NomAsig("MAT");
    LineaFlex(4, 1, "P1");
    LineaFlex(4, 1, "P2");
    ASSERT_EQ(AsignaClav(), 1);
    ASSERT_EQ(Con(4).NFil, 1);
    const std::vector<TCeldaConex> antes = Con(4).Matriz;
    EXPECT_EQ(OtraDistribucionConex(4), 0);
    EXPECT_EQ(Con(4).Matriz, antes);
    EXPECT_EQ(DesplazarNivelConex(4, 1), 0);  // row 1 is the extra row
}

// Each request turns row 1 one column to the left from where the last one left it: b3 b2 b1, then
// b2 b1 b3, then b1 b3 b2.
TEST_F(PruebaDistribucion, CadaPeticionDaLaSiguienteRotacion) {
    NomAsig("MAT");
    const int a1 = LineaFlex(4, 1, "A1"), a2 = LineaFlex(4, 1, "A2"), a3 = LineaFlex(4, 1, "A3");
    const int b1 = LineaFlex(4, 2, "B1"), b2 = LineaFlex(4, 2, "B2"), b3 = LineaFlex(4, 2, "B3");
    ASSERT_EQ(AsignaClav(), 1);
    ASSERT_EQ(Con(4).NFil, 2);
    ASSERT_EQ(Fila(4, 1, 3), (std::vector<int>{b3, b2, b1}));
    EXPECT_EQ(OtraDistribucionConex(4), 1);
    EXPECT_EQ(Fila(4, 0, 3), (std::vector<int>{a3, a2, a1}));  // row 0 never moves
    EXPECT_EQ(Fila(4, 1, 3), (std::vector<int>{b2, b1, b3}));
    EXPECT_EQ(GiroNivel[1], 1);
    EXPECT_EQ(OtraDistribucionConex(4), 1);
    EXPECT_EQ(Fila(4, 1, 3), (std::vector<int>{b1, b3, b2}));
    // With one-column sessions no columns are tied together, so each one is its own block,
    // numbered from 1.
    for (int c = 0; c < Con(4).NCol; ++c) EXPECT_EQ(C(4, 2, c).Paso, c + 1) << c;
    EXPECT_TRUE(UnInicioPorBloque(4));
}

// A placed session pins its whole column. With column 0 out of the turn, only columns 1 and 2
// rotate, so b3 b2 b1 becomes b3 b1 b2.
TEST_F(PruebaDistribucion, ColumnaConSesionColocadaNoGira) {
    NomAsig("MAT");
    const int a1 = LineaFlex(4, 1, "A1"), a2 = LineaFlex(4, 1, "A2"), a3 = LineaFlex(4, 1, "A3");
    const int b1 = LineaFlex(4, 2, "B1"), b2 = LineaFlex(4, 2, "B2"), b3 = LineaFlex(4, 2, "B3");
    ASSERT_EQ(AsignaClav(), 1);
    Celda(Con(4), 1, 0).HoraSesion = 10;  // the session editor placed it
    EXPECT_EQ(OtraDistribucionConex(4), 1);
    EXPECT_EQ(ColumnaMovible[0], 0);
    EXPECT_EQ(ColumnaMovible[1], 1);
    EXPECT_EQ(Fila(4, 0, 3), (std::vector<int>{a3, a2, a1}));
    EXPECT_EQ(Fila(4, 1, 3), (std::vector<int>{b3, b1, b2}));
    EXPECT_EQ(C(4, 1, 0).HoraSesion, 10);
}

// A1 covers columns 0 and 1 and ties them into one block, while B1 and B2 change places beneath
// it. The blocks are checked after the turn to show that the numbering still fits the new layout.
TEST_F(PruebaDistribucion, BloquesNuevosConSesionLarga) {
    NomAsig("MAT");
    const int a = LineaFlex(4, 1, "A1", "2");
    const int b = LineaFlex(4, 2, "B1"), c = LineaFlex(4, 2, "B2");
    ASSERT_EQ(AsignaClav(), 1);
    ASSERT_EQ(Fila(4, 0, 2), (std::vector<int>{a, a}));
    ASSERT_EQ(Fila(4, 1, 2), (std::vector<int>{b, c}));
    EXPECT_EQ(OtraDistribucionConex(4), 1);
    EXPECT_EQ(Fila(4, 1, 2), (std::vector<int>{c, b}));
    EXPECT_EQ(C(4, 2, 0).Paso, 1);  // the two-column session keeps one block
    EXPECT_EQ(C(4, 2, 1).Paso, 1);
    EXPECT_EQ(C(4, 2, 2).Paso, 2);
    EXPECT_TRUE(UnInicioPorBloque(4));
}

// Row 0 has teachers P1 P2 and row 1 has P2 P1. The only other turn of row 1 puts c under a and d
// under b, which gives each teacher two sessions in the same column.
TEST_F(PruebaDistribucion, SinArregloValidoDevuelveCeroYNoCambiaLaMatriz) {
    NomAsig("MAT");
    const int a = LineaFlex(4, 1, "P1"), b = LineaFlex(4, 1, "P2");
    const int c = LineaFlex(4, 2, "P1"), d = LineaFlex(4, 2, "P2");
    ASSERT_EQ(AsignaClav(), 1);
    ASSERT_EQ(Fila(4, 0, 2), (std::vector<int>{a, b}));
    ASSERT_EQ(Fila(4, 1, 2), (std::vector<int>{d, c}));
    const std::vector<TCeldaConex> antes = Con(4).Matriz;
    EXPECT_EQ(OtraDistribucionConex(4), 0);
    EXPECT_EQ(Con(4).Matriz, antes);
    EXPECT_EQ(DesplazarNivelConex(4, 1), 2);  // V steps without a valid arrangement
}

// Lines x and y share normal connection 50 and so must stay in the same column. Turning row 1
// alone would give w y, with y under z.
TEST_F(PruebaDistribucion, FilaAtadaAUnaAnteriorNoGiraSola) {
    NomAsig("MAT");
    const auto linea = [&](const char* prof, int nivel, int16_t ncon) {
        Prof(prof);
        return Linea({.prof = prof, .ncon = ncon, .nconflex = 4, .nivel = static_cast<int16_t>(nivel), .sesicon = "1"});
    };
    const int x = linea("P1", 1, 50), z = linea("P2", 1, IdVacio);
    const int y = linea("P3", 2, 50), w = linea("P4", 2, IdVacio);
    ASSERT_EQ(AsignaClav(), 1);
    ASSERT_EQ(Fila(4, 0, 2), (std::vector<int>{x, z}));
    ASSERT_EQ(Fila(4, 1, 2), (std::vector<int>{y, w}));  // y under x, its normal partner
    const std::vector<TCeldaConex> antes = Con(4).Matriz;
    EXPECT_EQ(DesplazarNivelConex(4, 1), 2);
    EXPECT_EQ(Con(4).Matriz, antes);
    EXPECT_EQ(OtraDistribucionConex(4), 0);
    EXPECT_EQ(Con(4).Matriz, antes);
}

// Two lines of MAT for G1 and a two-hour LEN at level 1, a two-hour FIS and
// a one-hour QUI at level 2: the first arrangement puts both MAT sessions
// side by side over FIS's neighbours; a rotation of level 2 that brings FIS
// under them is not offered.
TEST_F(PruebaDistribucion, NingunaCombinacionJuntaDosSesionesBajoUnaLarga) {
    for (const char* asig : {"MAT", "LEN", "FIS", "QUI"}) NomAsig(asig);
    Grupo("G1");
    Grupo("G2");
    for (const char* prof : {"P1", "P2", "P3", "P4", "P5"}) Prof(prof);
    const int mat1 = LineaFlexGrupo(4, 1, "MAT", "G1", "P1", "1");
    const int mat2 = LineaFlexGrupo(4, 1, "MAT", "G1", "P2", "1");
    const int len = LineaFlexGrupo(4, 1, "LEN", "G1", "P3", "2");
    const int fis = LineaFlexGrupo(4, 2, "FIS", "G2", "P4", "2");
    const int qui = LineaFlexGrupo(4, 2, "QUI", "G2", "P5", "1");
    ASSERT_EQ(AsignaClav(), 1);
    ASSERT_EQ(Fila(4, 0, 4), (std::vector<int>{len, len, mat2, mat1}));
    ASSERT_EQ(Fila(4, 1, 4), (std::vector<int>{fis, fis, qui, IdVacio}));
    std::set<std::vector<int>> vistas;
    // The limit of 10 ends the loop even if requests keep succeeding as the rotation comes round
    // again.
    for (int peticion = 0; peticion < 10 && OtraDistribucionConex(4); ++peticion) {
        SCOPED_TRACE("petici\xF3n " + std::to_string(peticion));
        EXPECT_EQ(Fila(4, 0, 4), (std::vector<int>{len, len, mat2, mat1}));
        EXPECT_FALSE(JuntasBajoLarga(4));
        vistas.insert(Fila(4, 1, 4));
    }
    // From fis fis qui and a gap, one step left cuts FIS between the last and first columns, and
    // two steps put it under both MAT sessions. Three steps give a gap, fis fis, qui, which is
    // valid, and the next success is the starting row again.
    EXPECT_EQ(vistas, (std::set<std::vector<int>>{{IdVacio, fis, fis, qui}, {fis, fis, qui, IdVacio}}));
}

// The lowest position that can advance moves up by one and those below it restart from 0. The
// result is n minus the advanced position's new value: {1, 2} becomes {0, 3} and returns 4 - 3 =
// 1. After {2, 3} the last position reaches 4, so the result is 0 and the array no longer holds a
// valid pair.
TEST(SiguienteCombinacion, DosDeCuatroEnOrdenColexicografico) {
    int8_t p[2] = {0, 1};
    const std::vector<std::pair<std::vector<int>, int>> esperados = {
        {{0, 2}, 2}, {{1, 2}, 3}, {{0, 3}, 1}, {{1, 3}, 3}, {{2, 3}, 2}, {{0, 4}, 0}};
    for (const auto& [posiciones, resto] : esperados) {
        EXPECT_EQ(SiguienteCombinacion(p, 4, 2), resto);
        EXPECT_EQ((std::vector<int>{p[0], p[1]}), posiciones);
    }
}

TEST(SiguienteCombinacion, TresDeCincoVisitaTodas) {
    int8_t p[3] = {0, 1, 2};
    // The first combination is entered by hand because each call moves on before anything is read.
    std::set<std::vector<int>> vistas = {{0, 1, 2}};
    while (SiguienteCombinacion(p, 5, 3) != 0) {
        ASSERT_TRUE(p[0] < p[1] && p[1] < p[2] && p[2] < 5);
        vistas.insert({p[0], p[1], p[2]});
    }
    // Choosing 3 of 5 gives 10 combinations, and the set ignores repeats, so a size of 10 means
    // none was missed.
    EXPECT_EQ(vistas.size(), 10u);
}

}  // namespace
}  // namespace medranto
