/*
 * Checks how the matrix of a connection is built, numbered in blocks and kept across rebuilds, and
 * the permutations used to order flexible members. A test adds lines through the fixture, lets
 * AsignaClav build everything, and reads cells by connection, row and column; after an edit it
 * calls Rehacer. Normal connections take their layout from the session patterns, flexible ones
 * from a search that leaves its outcome in the shared BusquedaConex. Cells moved by hand need
 * NumerarBloquesConex before their block data is right again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/conexiones_prueba.h"
#include "model/busqueda_conex.h"

namespace medranto {
namespace {

// One expected cell. A skipped position inside a bracketed group has no line but still counts as a
// part, as in {-1, 1, 3}; a cell outside any session is {-1, -1, -1}.
struct CeldaEsperada {
    int linea;  // -1: IdVacio
    int parte;
    int partes;
};

class PruebaMatrizConex : public PruebaConexiones {
protected:
    // Line indexes set by EjemploNormal; they stay at -1 in tests that don't call it.
    int l0 = -1, l1 = -1;

    // A normal connection of two lines: a two-hour session, a skipped
    // position and a one-hour session; a one-hour session and a bracketed
    // group of two one-hour sessions around a skipped position.
    void EjemploNormal() {
        NomAsig("MAT");
        Prof("P1");
        Prof("P2");
        // In a pattern a digit is a session of that many hours and a dot skips one position, so
        // "2.1" fills columns 0, 1 and 3.
        l0 = Linea({.prof = "P1", .ncon = 6, .sesicon = "2.1"});
        l1 = Linea({.prof = "P2", .ncon = 6, .sesicon = "1(1.1)"});
        // A failed ASSERT in a helper only leaves the helper; the calling test goes on.
        ASSERT_EQ(AsignaClav(), 1);
    }
    // Only the leading columns listed in esperadas are compared; what lies to their right is not
    // checked.
    void ComprobarFila(int n, int fila, const std::vector<CeldaEsperada>& esperadas) {
        for (std::size_t c = 0; c < esperadas.size(); ++c) {
            SCOPED_TRACE("fila " + std::to_string(fila) + " columna " + std::to_string(c));
            const TCeldaConex& celda = C(n, fila, static_cast<int>(c));
            EXPECT_EQ(celda.Asignatura, esperadas[c].linea < 0 ? IdVacio : esperadas[c].linea);
            EXPECT_EQ(celda.Parte, esperadas[c].parte);
            EXPECT_EQ(celda.NumPartes, esperadas[c].partes);
        }
    }
    // Row NFil, one past the member rows, holds the block numbers in Paso; 255 marks a column that
    // belongs to no block.
    std::vector<int> Bloques(int n) {
        std::vector<int> b;
        for (int c = 0; c < Con(n).NCol; ++c) b.push_back(C(n, Con(n).NFil, c).Paso);
        return b;
    }
};

TEST_F(PruebaMatrizConex, ConexionNormalSigueLosPatrones) {
    EjemploNormal();
    const TConexion& con = Con(6);
    ASSERT_EQ(con.NFil, 2);
    ASSERT_EQ(con.NCol, 30);
    // Two member rows plus the block row, 30 columns each, and one extra cell.
    EXPECT_EQ(con.Matriz.size(), 3u * 30 + 1);
    ComprobarFila(6, 0, {{l0, 0, 2}, {l0, 1, 2}, {-1, -1, -1}, {l0, 0, 1}, {-1, -1, -1}});
    // The pattern "1(1.1)" gives a lone session in column 0 and one group of three parts in
    // columns 1 to 3.
    ComprobarFila(6, 1, {{l1, 0, 1}, {l1, 0, 3}, {-1, 1, 3}, {l1, 2, 3}, {-1, -1, -1}});
    // Cells of one session or bracketed group share a GrupoCeldas number; a one-cell session has
    // none.
    EXPECT_EQ(C(6, 0, 0).GrupoCeldas, C(6, 0, 1).GrupoCeldas);
    EXPECT_EQ(C(6, 0, 3).GrupoCeldas, IdVacio);
    EXPECT_EQ(C(6, 1, 1).GrupoCeldas, C(6, 1, 3).GrupoCeldas);
    EXPECT_NE(C(6, 1, 1).GrupoCeldas, C(6, 0, 0).GrupoCeldas);
    EXPECT_EQ(C(6, 1, 2).Paso, 2);
    EXPECT_EQ(C(6, 0, 0).NumConex, 6);
    EXPECT_EQ(C(6, 0, 2).Paso, 255);
}

TEST_F(PruebaMatrizConex, ConMediasHorasLasColumnasSeDoblan) {
    EjemploNormal();
    // This must be a copy, because Rehacer builds connection 6 anew and the old matrix is compared
    // with it.
    const TConexion horas = Con(6);
    m().usarMediasHoras = 1;
    ASSERT_EQ(Rehacer(), 1);
    const TConexion& medias = Con(6);
    ASSERT_EQ(medias.NCol, 60);
    for (int fila = 0; fila < 2; ++fila)
        for (int c = 0; c < 8; ++c) {
            SCOPED_TRACE("fila " + std::to_string(fila) + " columna " + std::to_string(c));
            const TCeldaConex& h = Celda(horas, fila, c / 2);
            const TCeldaConex& x = Celda(medias, fila, c);
            EXPECT_EQ(x.Asignatura, h.Asignatura);
            EXPECT_EQ(x.NumPartes, h.NumPartes < 0 ? -1 : 2 * h.NumPartes);
            // Column 7 of row 1 comes from hour column 3, part 2 of 3, and becomes part 2 * 2 + 1
            // = 5 of 6.
            EXPECT_EQ(x.Parte, h.Parte < 0 ? -1 : 2 * h.Parte + c % 2);
            EXPECT_EQ(x.Paso, h.Paso == 255 ? 255 : 1);
        }
}

TEST_F(PruebaMatrizConex, ConexionSinMiembrosNoTieneMatriz) {
    EjemploNormal();
    EXPECT_EQ(ConstruirMatrizConex(9), 0);
    EXPECT_TRUE(Con(9).Matriz.empty());
    EXPECT_EQ(Con(9).NFil, 0);
    EXPECT_EQ(Con(9).NCol, 0);
    NumerarBloquesConex(9);  // nothing to number
    EXPECT_TRUE(Con(9).Matriz.empty());
}

TEST_F(PruebaMatrizConex, UnBloqueCubreLasSesionesQueEmpiezanEnEl) {
    EjemploNormal();
    // The group of row 1 starts inside the two-hour session of row 0 and
    // reaches column 3: columns 0 to 3 form one block.
    const std::vector<int> bloques = Bloques(6);
    // Column 4 holds no session in either row, so it ends the block and stays at 255.
    EXPECT_EQ(std::vector<int>(bloques.begin(), bloques.begin() + 5), (std::vector<int>{1, 1, 1, 1, 255}));
    // Desplazamiento is the distance from the start of the block to the start of the cell's own
    // session or group. The group of row 1 starts in column 1, so all its cells hold 1, while
    // column 3 of row 0 starts a session and holds 3.
    EXPECT_EQ(C(6, 0, 3).Desplazamiento, 3);
    EXPECT_EQ(C(6, 1, 1).Desplazamiento, 1);
    EXPECT_EQ(C(6, 1, 2).Desplazamiento, 1);
    EXPECT_EQ(C(6, 1, 3).Desplazamiento, 1);
    EXPECT_EQ(C(6, 0, 1).Desplazamiento, 0);
}

TEST_F(PruebaMatrizConex, LaNumeracionSaltaColumnasVacias) {
    NomAsig("MAT");
    Prof("P1");
    Prof("P2");
    Linea({.prof = "P1", .ncon = 8, .sesicon = "1111.1"});
    Linea({.prof = "P2", .ncon = 8, .sesicon = "1111.2"});
    ASSERT_EQ(AsignaClav(), 1);
    const std::vector<int> bloques = Bloques(8);
    // Column 4 is skipped in both rows and uses up no number, so the next block is 5. It spans
    // columns 5 and 6 because the two-hour session of the second line covers both.
    EXPECT_EQ(std::vector<int>(bloques.begin(), bloques.begin() + 8), (std::vector<int>{1, 2, 3, 4, 255, 5, 5, 255}));
    EXPECT_EQ(C(8, 1, 6).Desplazamiento, 0);
    EXPECT_EQ(C(8, 0, 5).Desplazamiento, 0);
}

// Each case asks whether line X (index 0) may go in a column where line Y (index 1) already
// stands. Lines with an NCON drag the other members of that connection into the comparison, unless
// X and Y share the same one.
TEST_F(PruebaMatrizConex, ConflictoEnColumna) {
    struct Ids {
        int32_t prof;
        int32_t aula;
        int16_t ncon;
    };
    constexpr int16_t sin = IdVacio;
    struct Caso {
        const char* nombre;
        Ids x, y;
        std::vector<Ids> otros;  // further members of the connection
        int esperado;
    } casos[] = {
        {"mismo profesor", {1, 10, sin}, {1, 11, sin}, {}, 1},
        {"misma aula", {1, 10, sin}, {2, 10, sin}, {}, 1},
        {"nada en comun", {1, 10, sin}, {2, 11, sin}, {}, 0},
        {"vacios no chocan", {IdVacio, IdVacio, sin}, {IdVacio, IdVacio, sin}, {}, 0},
        {"indeterminados chocan", {IdIndeterminado, 10, sin}, {IdIndeterminado, 11, sin}, {}, 1},
        {"misma conexion normal", {1, 10, 50}, {1, 10, 50}, {}, 0},
        {"Y normal, otro miembro con el profesor de X", {1, 10, sin}, {2, 11, 50}, {{1, 12, 50}}, 1},
        {"Y normal, nadie con el profesor de X", {1, 10, sin}, {2, 11, 50}, {{3, 12, 60}}, 0},
        {"X normal, otro miembro con el aula de Y", {1, 10, 50}, {2, 11, sin}, {{3, 11, 50}}, 1},
        {"dos normales con aula comun", {1, 10, 50}, {2, 11, 60}, {{3, 12, 50}, {4, 12, 60}}, 1},
        {"dos normales sin nada comun", {1, 10, 50}, {2, 11, 60}, {{3, 12, 50}, {4, 13, 60}}, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // SetUp and TearDown are called by hand so that the lines of one case don't reach the
        // next; gtest itself runs them once per test.
        SetUp();
        std::vector<Ids> lineas = {caso.x, caso.y};
        lineas.insert(lineas.end(), caso.otros.begin(), caso.otros.end());
        TConexion& con = Con(4);
        for (std::size_t i = 0; i < lineas.size(); ++i) {
            TAsignatura& a = m().Asignaturas[i];
            a.IdProf = lineas[i].prof;
            a.IdAula = lineas[i].aula;
            a.NCON = lineas[i].ncon;
            con.Miembros.push_back(static_cast<int32_t>(i));
        }
        // The member list ends with -1.
        con.Miembros.push_back(-1);
        // Set before the matrix is reserved, so that row 1 exists for Y.
        con.NFil = 2;
        ASSERT_TRUE(ReservarMatriz(con));
        Celda(con, 1, 3).Asignatura = 1;  // Y in another row
        EXPECT_EQ(ConflictoEnColumnaConex(4, 0, 3), caso.esperado);
        EXPECT_EQ(ConflictoEnColumnaConex(4, 0, 2), 0);  // nobody there
        TearDown();
    }
}

TEST_F(PruebaMatrizConex, ElArregloAnteriorSobreviveAEdicionesAjenas) {
    EjemploNormal();
    // The user moves the one-hour session of row 0 in front of the two-hour one.
    TConexion& con = Con(6);
    // Kept by value, since the next line overwrites column 3. The moves run from right to left so
    // that no cell is lost before it is copied.
    const TCeldaConex una = Celda(con, 0, 3);
    Celda(con, 0, 3) = Celda(con, 0, 1);
    Celda(con, 0, 2) = Celda(con, 0, 0);
    Celda(con, 0, 1) = TCeldaConex{};
    Celda(con, 0, 0) = una;
    // The snapshot below is compared whole, block row included, so the numbers must match the
    // moved cells.
    NumerarBloquesConex(6);
    const std::vector<TCeldaConex> usuario = con.Matriz;

    Prof("P3");
    Linea({.prof = "P3", .sesi = "11"});  // unrelated edit
    // A member gets another teacher; this alone does not discard the arrangement.
    m().Asignaturas[l1].PROF.asignar("P3");
    ASSERT_EQ(Rehacer(), 1);
    EXPECT_EQ(Con(6).Matriz, usuario);
    EXPECT_TRUE(m().CopiaConexiones[6].Matriz.empty());

    // The request serves one rebuild only: Rehacer drops the user's layout, goes back to the
    // patterns and resets the variable to IdVacio.
    ConexARehacer = 6;  // a fresh arrangement was asked for
    ASSERT_EQ(Rehacer(), 1);
    EXPECT_EQ(ConexARehacer, IdVacio);
    EXPECT_EQ(C(6, 0, 0).Asignatura, l0);
    EXPECT_EQ(C(6, 0, 0).NumPartes, 2);
}

TEST_F(PruebaMatrizConex, UnMiembroNuevoDescartaElArregloAnterior) {
    EjemploNormal();
    TConexion& con = Con(6);
    // Column 5 is free, as the pattern of l1 ends in column 3. The session must be back in column
    // 0 once the layout is discarded.
    std::swap(Celda(con, 1, 0), Celda(con, 1, 5));
    NumerarBloquesConex(6);
    ASSERT_EQ(C(6, 1, 5).Asignatura, l1);
    Prof("P3");
    const int nueva = Linea({.prof = "P3", .ncon = 6, .sesicon = "1"});
    ASSERT_EQ(Rehacer(), 1);
    EXPECT_EQ(Con(6).NFil, 3);
    EXPECT_EQ(C(6, 1, 0).Asignatura, l1);
    EXPECT_EQ(C(6, 1, 5).Asignatura, IdVacio);
    EXPECT_EQ(C(6, 2, 0).Asignatura, nueva);
}

TEST_F(PruebaMatrizConex, ArregloAnteriorConChoqueSeDescarta) {
    EjemploNormal();
    // A line of another connection put by hand under the same teacher.
    TConexion& con = Con(6);
    Prof("P3");
    const int ajena = Linea({.prof = "P1"});
    // Take in the new line while the layout has no clash, so that only the hand edits below can
    // cause the discard.
    ASSERT_EQ(Rehacer(), 1);
    Celda(con, 1, 4) = Celda(con, 1, 0);
    Celda(con, 1, 0) = TCeldaConex{};
    Celda(con, 1, 4).Asignatura = ajena;
    // Column 4 now holds l0 and the foreign line, both taught by P1, so the rebuild returns to the
    // patterns.
    Celda(con, 0, 4) = Celda(con, 0, 3);
    Celda(con, 0, 3) = TCeldaConex{};
    ASSERT_EQ(Rehacer(), 1);
    EXPECT_EQ(C(6, 0, 3).Asignatura, l0);
    EXPECT_EQ(C(6, 1, 0).Asignatura, l1);
}

TEST(GenerarPermutacion, TresMiembrosEnOrdenLexicografico) {
    // The orders are lexicographic when read from right to left: index 0 is 0, 1, 2 and index 1 is
    // 0, 2, 1.
    const std::vector<std::vector<int>> esperadas = {{2, 1, 0}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {1, 0, 2}, {0, 1, 2}};
    for (uint32_t i = 0; i < 6; ++i) {
        TOrdenNivel orden;
        for (int k = 0; k < MaxMiembrosNivel; ++k) orden[k] = static_cast<uint8_t>(k);
        GenerarPermutacion(3, i, orden);
        EXPECT_EQ(std::vector<int>(orden.begin(), orden.begin() + 3), esperadas[i]) << i;
        // Entries past the member count must keep what the caller stored.
        for (int k = 3; k < MaxMiembrosNivel; ++k) EXPECT_EQ(orden[k], k);
    }
}

TEST(GenerarPermutacion, UnoYDosMiembros) {
    TOrdenNivel orden{};
    orden[0] = 7;
    GenerarPermutacion(1, 0, orden);
    EXPECT_EQ(orden[0], 0);
    // With two members index 0 keeps the list order, unlike with three, where it reverses it.
    GenerarPermutacion(2, 0, orden);
    EXPECT_EQ((std::vector<int>{orden[0], orden[1]}), (std::vector<int>{0, 1}));
    // An index beyond the 2 possible orders is still accepted.
    GenerarPermutacion(2, 5, orden);
    EXPECT_EQ((std::vector<int>{orden[0], orden[1]}), (std::vector<int>{1, 0}));
}

TEST(GenerarPermutacion, CadaIndiceDaUnOrdenDistinto) {
    std::vector<std::vector<int>> vistas;
    for (uint32_t i = 0; i < Factorial(5); ++i) {
        TOrdenNivel orden{};
        GenerarPermutacion(5, i, orden);
        std::vector<int> v(orden.begin(), orden.begin() + 5);
        std::vector<int> ordenada = v;
        std::sort(ordenada.begin(), ordenada.end());
        EXPECT_EQ(ordenada, (std::vector<int>{0, 1, 2, 3, 4}));
        vistas.push_back(v);
    }
    // Sorting puts equal orders side by side, which std::unique needs to find a repeat among the
    // 120.
    std::sort(vistas.begin(), vistas.end());
    EXPECT_EQ(std::unique(vistas.begin(), vistas.end()), vistas.end());
}

TEST(GenerarPermutacion, VeinteMiembrosConFactorialesDesbordados) {
    // 20! does not fit in 32 bits, so Factorial(20) is a wrapped value; any index must still give
    // each member exactly once.
    for (uint32_t i : {0u, 12345u, Factorial(20) - 1, 0xFFFFFFFFu}) {
        TOrdenNivel orden{};
        GenerarPermutacion(20, i, orden);
        std::vector<int> v(orden.begin(), orden.end());
        std::sort(v.begin(), v.end());
        for (int k = 0; k < 20; ++k) EXPECT_EQ(v[k], k) << i;
    }
}

TEST(Factorial, TreintaYDosBitsSinSigno) {
    EXPECT_EQ(Factorial(0), 1u);
    EXPECT_EQ(Factorial(1), 1u);
    EXPECT_EQ(Factorial(7), 5040u);
    EXPECT_EQ(Factorial(12), 479001600u);
    EXPECT_EQ(Factorial(13), static_cast<uint32_t>(6227020800ull));
    // 6227020800 - 4294967296 = 1932053504, the remainder modulo 2^32.
    EXPECT_EQ(Factorial(13), 1932053504u);
}

// Flexible connections.

TEST_F(PruebaMatrizConex, FlexibleDeUnNivelDaUnaFilaCompacta) {
    NomAsig("MAT");
    const int a = LineaFlex(4, 1, "P1"), b = LineaFlex(4, 1, "P2"), c = LineaFlex(4, 1, "P3");
    ASSERT_EQ(AsignaClav(), 1);
    const TConexion& con = Con(4);
    EXPECT_EQ(con.Flex, 1);
    ASSERT_EQ(con.NFil, 1);
    EXPECT_EQ(con.Matriz.size(), 2u * 30 + 1);
    // The first order tried (index 0) takes the members from the last one.
    ComprobarFila(4, 0, {{c, 0, 1}, {b, 0, 1}, {a, 0, 1}, {-1, -1, -1}});
    // NodosBusqueda is both the node counter and the result: it holds BusquedaLograda once the
    // search succeeds.
    EXPECT_EQ(BusquedaConex.NodosBusqueda, BusquedaLograda);
    const std::vector<int> bloques = Bloques(4);
    EXPECT_EQ(std::vector<int>(bloques.begin(), bloques.begin() + 4), (std::vector<int>{1, 2, 3, 255}));
    for (int l : {a, b, c}) EXPECT_EQ(T(l).ColocadaEnConex, 1);
}

TEST_F(PruebaMatrizConex, FlexibleEvitaChoquesEnUnaColumna) {
    NomAsig("MAT");
    const int a = LineaFlex(4, 1, "P1");
    const int b = LineaFlex(4, 2, "P1");
    const int c = LineaFlex(4, 2, "P2");
    ASSERT_EQ(AsignaClav(), 1);
    ASSERT_EQ(Con(4).NFil, 2);
    ComprobarFila(4, 0, {{a, 0, 1}, {-1, -1, -1}});
    // Lines a and b share teacher P1 and can't stand in one column, so c goes over to column 0 and
    // b to column 1.
    ComprobarFila(4, 1, {{c, 0, 1}, {b, 0, 1}, {-1, -1, -1}});
}

TEST_F(PruebaMatrizConex, FlexibleConNivelVacioQuedaEnOrdenDeLista) {
    NomAsig("MAT");
    const int a = LineaFlex(4, 1, "P1"), b = LineaFlex(4, 3, "P2");
    const int c = LineaFlex(4, 1, "P3"), d = LineaFlex(4, 3, "P4");
    ASSERT_EQ(AsignaClav(), 1);
    ASSERT_EQ(Con(4).NFil, 4);  // top level + 1: never compact
    ComprobarFila(4, 0, {{a, 0, 1}, {c, 0, 1}, {-1, -1, -1}});
    ComprobarFila(4, 1, {{-1, -1, -1}});
    // Level 3 goes to row 2, since a level's row is the level minus one; the empty level 2 leaves
    // row 1 blank.
    ComprobarFila(4, 2, {{b, 0, 1}, {d, 0, 1}, {-1, -1, -1}});
    EXPECT_LE(BusquedaConex.NodosBusqueda, TopeNodosBusqueda + 1);
}

TEST_F(PruebaMatrizConex, FlexibleNivelCeroNoOcupaFila) {
    NomAsig("MAT");
    const int cero = LineaFlex(4, 0, "P1");
    const int a = LineaFlex(4, 1, "P2"), b = LineaFlex(4, 1, "P3");
    ASSERT_EQ(AsignaClav(), 1);
    ASSERT_EQ(Con(4).NFil, 1);
    // Level 0 takes part in no row, and the two members left keep their list order, as index 0
    // does for two.
    ComprobarFila(4, 0, {{a, 0, 1}, {b, 0, 1}, {-1, -1, -1}});
    for (const TCeldaConex& celda : Con(4).Matriz) EXPECT_NE(celda.Asignatura, cero);
}

TEST_F(PruebaMatrizConex, FlexibleConNivelFueraDeRangoNoTieneMatriz) {
    NomAsig("MAT");
    LineaFlex(4, 1, "P1");
    LineaFlex(4, 21, "P2");
    // A level out of range doesn't make AsignaClav fail; only the connection's matrix stays empty.
    ASSERT_EQ(AsignaClav(), 1);
    EXPECT_TRUE(Con(4).Matriz.empty());
    EXPECT_EQ(Con(4).NFil, 0);
}

TEST_F(PruebaMatrizConex, ElContadorDeNodosNoPasaDeSuTope) {
    NomAsig("MAT");
    // Seven members on each of two levels allow 7! = 5040 orders per level, with level 2 left
    // empty, so the search runs until its node limit.
    for (int i = 0; i < 7; ++i) {
        LineaFlex(4, 1, ("A" + std::to_string(i)).c_str());
        LineaFlex(4, 3, ("B" + std::to_string(i)).c_str());
    }
    ASSERT_EQ(AsignaClav(), 1);
    EXPECT_EQ(BusquedaConex.NodosBusqueda, TopeNodosBusqueda + 1);
    EXPECT_EQ(Con(4).NFil, 4);
}

TEST_F(PruebaMatrizConex, FlexibleConSesionesLargasEmpiezaPorElNivelMasLargo) {
    NomAsig("MAT");
    LineaFlex(4, 1, "P1", "1");
    const int larga = LineaFlex(4, 2, "P2", "2");
    m().Asignaturas[larga].SESI.asignar("2");
    ASSERT_EQ(AsignaClav(), 1);
    EXPECT_EQ(BusquedaConex.HaySesionesLargas, 1);
    EXPECT_EQ(BusquedaConex.PesoLargas[1], 2);  // position 1 holds level 2 now
    ASSERT_EQ(Con(4).NFil, 2);
    // The search takes level 2 first, but the finished matrix has it in row 1 again.
    ComprobarFila(4, 1, {{larga, 0, 2}, {larga, 1, 2}, {-1, -1, -1}});
}

// Level 1 holds two one-hour sessions of MAT for G1 and a one-hour LEN;
// level 2 a two-hour FIS and a one-hour QUI. The search places level 2
// first so that the MAT sessions are not side by side under FIS, and the
// final matrix keeps that arrangement with each level in its own row.
TEST_F(PruebaMatrizConex, FlexibleNoJuntaDosSesionesBajoUnaLarga) {
    for (const char* asig : {"MAT", "LEN", "FIS", "QUI"}) NomAsig(asig);
    Grupo("G1");
    Grupo("G2");
    for (const char* prof : {"P1", "P2", "P3", "P4"}) Prof(prof);
    // "11" is two separate one-hour sessions, so each MAT cell below is part 0 of 1.
    const int mat = LineaFlexGrupo(4, 1, "MAT", "G1", "P1", "11");
    const int len = LineaFlexGrupo(4, 1, "LEN", "G1", "P2", "1");
    const int fis = LineaFlexGrupo(4, 2, "FIS", "G2", "P3", "2");
    const int qui = LineaFlexGrupo(4, 2, "QUI", "G2", "P4", "1");
    ASSERT_EQ(AsignaClav(), 1);
    ASSERT_EQ(BusquedaConex.HaySesionesLargas, 1);
    EXPECT_EQ(BusquedaConex.NodosBusqueda, BusquedaLograda);
    ASSERT_EQ(Con(4).NFil, 2);
    // FIS covers columns 0 and 1, so LEN stands between the two MAT sessions and the second MAT
    // shares column 2 with QUI.
    ComprobarFila(4, 0, {{mat, 0, 1}, {len, 0, 1}, {mat, 0, 1}, {-1, -1, -1}});
    ComprobarFila(4, 1, {{fis, 0, 2}, {fis, 1, 2}, {qui, 0, 1}, {-1, -1, -1}});
}

}  // namespace
}  // namespace medranto
