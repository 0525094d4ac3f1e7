/*
 * Exercises a grid that crosses two of three kinds (teachers, groups and subjects) and holds in
 * each cell the index of one line of m().Asignaturas, or IdVacio. Cells count from 1; row 0 and
 * column 0 are headings. A test creates the school with Escuela, writes lines straight to the
 * model with Linea and then lays out the grid with Reiniciar or Disponer to bring them into the
 * cells. After that, the panel, moves, cuts and pastes act on cells and change grid and model
 * together, and both are compared.
 */
#include "model/cuadro_pga.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "comun/modelo_prueba.h"
#include "comun/rejillas_prueba.h"

namespace medranto {
namespace {

class PruebaCuadroPGA : public PruebaModelo {
protected:
    // A school of `profes` teachers P0.., `grupos` groups G0.. and `asigs`
    // subject names S0.., the key lists in model order.
    void Escuela(int profes, int grupos, int asigs) {
        for (int i = 0; i < profes; ++i) CrearRecurso(TipoRecurso::Prof, i, ("P" + std::to_string(i)).c_str());
        for (int i = 0; i < grupos; ++i) CrearRecurso(TipoRecurso::Grup, i, ("G" + std::to_string(i)).c_str());
        for (int i = 0; i < asigs; ++i) {
            TNomAsig& n = m().NomAsigs[static_cast<std::size_t>(i)];
            n.id = i;
            n.ABREV.asignar(("S" + std::to_string(i)).c_str());
            // Distinct values per subject, so an expected pair of colours tells which subject it
            // came from: {101, 201} is S1.
            n.COLORFONDO = 100 + i;
            n.COLORFUENT = 200 + i;
        }
        m().NumNomAsig = asigs;
        // The key lists come last because Claves takes the abbreviations from the entities created
        // above.
        cuadro.FijarLista('P', Claves('P', profes));
        cuadro.FijarLista('G', Claves('G', grupos));
        cuadro.FijarLista('A', Claves('A', asigs));
    }
    // Entry i holds entity i, which therefore sits at row or column i + 1. A line's cell follows
    // from its arguments: with teachers as rows and groups as columns, teacher 2 and group 1 meet
    // in cell (3, 2).
    static std::vector<ClavePGA> Claves(char tipo, int n) {
        std::vector<ClavePGA> lista(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            lista[static_cast<std::size_t>(i)].id = i;
            lista[static_cast<std::size_t>(i)].abrev.asignar(AbrevDeEntidad(tipo, i).c_str());
        }
        return lista;
    }
    // Line i: subject s, group g, teacher p (IdIndeterminado: "*").
    TAsignatura& Linea(int i, int s, int g, int p) {
        TAsignatura& a = CrearLinea(i, g, p, IdVacio);
        a.IdNomAsig = s;
        a.ASIG.asignar(AbrevDeEntidad('A', s).c_str());
        a.GRUP.asignar(AbrevDeEntidad('G', g).c_str());
        // IdIndeterminado is no teacher's index, so its text is given here instead of being looked
        // up.
        a.PROF.asignar(p == IdIndeterminado ? "*" : AbrevDeEntidad('P', p).c_str());
        return a;
    }
    CuadroPGA cuadro;
};

// One grid goes through the cases in turn, so the outcome of each is the start of the next:
// teachers are refused as columns while they are the rows, and accepted once subjects have taken
// the rows. A refused request leaves both axes as they were.
TEST_F(PruebaCuadroPGA, LosEjesNuncaMuestranDosVecesUnTipo) {
    Escuela(3, 2, 4);
    cuadro.Reiniciar();
    EXPECT_EQ(cuadro.TipoFilas(), 'P');
    EXPECT_EQ(cuadro.TipoColumnas(), 'G');
    EXPECT_EQ(cuadro.Filas(), 3);
    EXPECT_EQ(cuadro.Columnas(), 2);
    // kind asked for rows or columns, whether it is taken, rows and columns after it
    const std::vector<std::tuple<bool, char, bool, char, char>> casos = {
        {true, 'G', false, 'P', 'G'},   // groups are the columns: nothing changes
        {false, 'P', false, 'P', 'G'},  // teachers are the rows
        {true, 'A', true, 'A', 'G'},
        {false, 'P', true, 'A', 'P'},
        {true, 'P', false, 'A', 'P'},
        {true, 'X', false, 'A', 'P'},
    };
    for (const auto& [filas, tipo, cambia, tf, tc] : casos) {
        EXPECT_EQ(filas ? cuadro.ElegirFilas(tipo) : cuadro.ElegirColumnas(tipo), cambia) << tipo;
        EXPECT_EQ(cuadro.TipoFilas(), tf);
        EXPECT_EQ(cuadro.TipoColumnas(), tc);
    }
    EXPECT_EQ(cuadro.Filas(), 4);
    EXPECT_EQ(cuadro.Columnas(), 3);
    EXPECT_EQ(cuadro.TituloColumna(2), "P1");
    EXPECT_EQ(cuadro.TituloFila(4), "S3");
}

TEST_F(PruebaCuadroPGA, FueraDeLasCeldasNadaSeLeeNiSeEscribe) {
    Escuela(3, 2, 1);
    Linea(0, 0, 1, 2);
    cuadro.Reiniciar();
    ASSERT_EQ(cuadro.Leer(3, 2), 0);
    for (auto [r, c] : {std::pair{0, 0}, {0, 2}, {3, 0}, {-1, 1}, {1, -1}, {4, 1}, {1, 3}, {4, 3}, {100000, 1}}) {
        EXPECT_EQ(cuadro.Leer(r, c), IdVacio) << r << "," << c;
        cuadro.Escribir(0, r, c);
        EXPECT_EQ(cuadro.TextoCelda(r, c), "");
        EXPECT_EQ(cuadro.PanelDeCelda(r, c), PanelPGA{});
    }
    // An ignored write must not land elsewhere either, as a column past the edge would if it ran
    // on into the next row. The cell of the single line has to stay the one filled cell.
    int llenas = 0;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c) llenas += cuadro.Leer(r, c) != IdVacio;
    EXPECT_EQ(llenas, 1);
    EXPECT_EQ(cuadro.TextoCelda(3, 2), "S0");
}

TEST_F(PruebaCuadroPGA, DosLineasDeUnParSeTurnanEnSuCelda) {
    Escuela(2, 2, 3);
    Linea(0, 0, 1, 0);
    Linea(1, 2, 0, 0);  // another pair
    Linea(2, 1, 1, 0);
    cuadro.Reiniciar();
    EXPECT_EQ(cuadro.Leer(1, 2), 2) << "the higher index stays";
    EXPECT_EQ(cuadro.TextoCelda(1, 2), "S1");
    // The last two arguments of Colores are the current cell. The mark is expected there when its
    // pair has another line to turn to, or when the cell is empty although the pair has a line.
    const ColoresPGA marca{ColorMarcaPGA, ColorLetraMarcaPGA};
    EXPECT_EQ(cuadro.Colores(1, 2, 1, 2), marca);
    EXPECT_EQ(cuadro.Colores(1, 2, 2, 2), (ColoresPGA{101, 201})) << "not current: the subject's colours";
    EXPECT_EQ(cuadro.Colores(1, 1, 1, 1), (ColoresPGA{ColorNegro, ColorBlanco})) << "a single line, active";
    for (int esperada : {0, 2, 0}) {
        cuadro.OtraAsig(1, 2);
        EXPECT_EQ(cuadro.Leer(1, 2), esperada);
    }
    // The only line of a cell taken out: the cell turns empty and grey.
    cuadro.OtraAsig(1, 1);
    EXPECT_EQ(cuadro.Leer(1, 1), IdVacio);
    EXPECT_EQ(cuadro.Colores(1, 1, 1, 1), marca);
    // The line stayed in the model and just the cell lost it, so the next call can bring it back.
    cuadro.OtraAsig(1, 1);
    EXPECT_EQ(cuadro.Leer(1, 1), 1) << "an empty cell finds its line again";
    EXPECT_EQ(cuadro.Colores(2, 1, 2, 1), (ColoresPGA{ColorFondoPGA, ColorNegro})) << "empty, no line";
}

TEST_F(PruebaCuadroPGA, ColoresDeConexionYConexionActiva) {
    Escuela(3, 3, 3);
    m().Conexiones[12].ColorFondo = 0x123456;
    m().Conexiones[12].ColorFuente = 0x654321;
    Linea(0, 0, 0, 0).NCON = 12;
    Linea(1, 1, 1, 1).NCON = 12;
    Linea(2, 2, 2, 2);
    Linea(3, 1, 0, 2).NCON = 7;
    cuadro.Reiniciar();
    const ColoresPGA conex12{0x123456, 0x654321}, negro{ColorNegro, ColorBlanco};
    // Cell (3, 3) holds the line without a connection, so while it is active no connection is
    // singled out and 12 shows its own colours.
    EXPECT_EQ(cuadro.Colores(1, 1, 3, 3), conex12);
    EXPECT_EQ(cuadro.Colores(2, 2, 3, 3), conex12);
    EXPECT_EQ(cuadro.Colores(3, 3, 3, 3), negro);
    // A line of connection 12 active: every cell of connection 12 is black with white text.
    for (auto [r, c] : {std::pair{1, 1}, {2, 2}}) EXPECT_EQ(cuadro.Colores(r, c, 1, 1), negro) << r;
    EXPECT_EQ(cuadro.Colores(3, 3, 1, 1), (ColoresPGA{102, 202}));
    EXPECT_EQ(cuadro.Colores(3, 1, 1, 1), (ColoresPGA{m().Conexiones[7].ColorFondo, m().Conexiones[7].ColorFuente}));
}

// Equal text and background colours would hide the text, so such a subject falls back to black on
// white. Trying both 0 and a green shows that the rule rests on the two being equal, not on a
// colour left at zero.
TEST_F(PruebaCuadroPGA, AsignaturaDeColoresIgualesEnNegroSobreBlanco) {
    Escuela(2, 2, 2);
    for (int32_t c : {0, 0x00FF00}) {
        m().NomAsigs[1].COLORFONDO = m().NomAsigs[1].COLORFUENT = c;
        Linea(0, 0, 0, 0);
        Linea(1, 1, 1, 1);
        cuadro.Reiniciar();
        EXPECT_EQ(cuadro.Colores(2, 2, 1, 1), (ColoresPGA{ColorBlanco, ColorNegro})) << c;
        EXPECT_EQ(cuadro.Colores(1, 1, 2, 2), (ColoresPGA{100, 200})) << "its own colours when they differ";
    }
}

// Indexes 0 and 2 are taken, so the new line must go to 1; a line counts as free while its ASIG is
// empty. Cell (3, 2) stands for teacher P2 and group G1, which the panel offers before any line
// exists there.
TEST_F(PruebaCuadroPGA, ElPanelEnUnaCeldaVaciaCreaLaLineaEnElPrimerIndiceLibre) {
    Escuela(3, 3, 3);
    m().Conexiones[12].ColorFondo = 0x123456;
    CrearRecurso(TipoRecurso::Aula, 0, "A0");
    Linea(0, 0, 0, 0);
    Linea(2, 1, 1, 1);  // index 1 is free
    cuadro.Reiniciar();
    PanelPGA panel = cuadro.PanelDeCelda(3, 2);
    EXPECT_EQ(panel.prof, "P2");
    EXPECT_EQ(panel.grup, "G1");
    EXPECT_EQ(panel.asig, "");
    panel.nhoras = "3";
    EXPECT_FALSE(cuadro.ConfirmarPanel(3, 2, panel)) << "hours typed before the subject store nothing";
    EXPECT_EQ(cuadro.Leer(3, 2), IdVacio);
    EXPECT_TRUE(m().Asignaturas[1].ASIG.vacio());

    panel.asig = "S2";
    panel.aula = "A0";
    panel.sesion = "111";
    panel.nalum = "25";
    panel.tipo = "G";
    panel.edificio = "B";
    panel.ncon = "12";
    panel.nconflex = "0";
    ASSERT_TRUE(cuadro.ConfirmarPanel(3, 2, panel));
    ASSERT_EQ(cuadro.Leer(3, 2), 1);
    // A reference and not a copy: the later confirmations rewrite this same line, and a.NCON is
    // read again through it.
    const TAsignatura& a = m().Asignaturas[1];
    EXPECT_EQ(a.id, 1);
    EXPECT_STREQ(a.PROF.str(), "P2");
    EXPECT_STREQ(a.GRUP.str(), "G1");
    EXPECT_STREQ(a.ASIG.str(), "S2");
    // The panel holds texts, and the ids must have been resolved from them: P2, G1, S2 and A0 give
    // 2, 1, 2 and 0.
    EXPECT_EQ(std::tuple(a.IdProf, a.IdGrupo, a.IdNomAsig, a.IdAula), std::tuple(2, 1, 2, 0));
    EXPECT_STREQ(a.NHORAS.str(), "3");
    EXPECT_STREQ(a.SESI.str(), "111");
    EXPECT_EQ(a.NALUM, 25);
    EXPECT_EQ(std::tuple(a.TIPO, a.EDIFICIO), std::tuple('G', 'B'));
    const std::tuple<int, int, int> conexiones{a.NCON, a.NCONFLEX, a.NIVELCON};
    EXPECT_EQ(conexiones, std::make_tuple(12, IdVacio, IdVacio));
    EXPECT_EQ(m().NumAsig, 3);
    EXPECT_EQ(cuadro.TextoCelda(3, 2), "S2");
    EXPECT_EQ(cuadro.Colores(3, 2, 1, 1).fondo, 0x123456);
    const PanelPGA vuelta = cuadro.PanelDeCelda(3, 2);
    EXPECT_EQ(vuelta.ncon, "12");
    EXPECT_EQ(vuelta.nconflex, "") << "29999 shows empty";
    // A connection number emptied or 0 is stored as 29999 and shows empty.
    for (const char* texto : {"", "0"}) {
        panel.ncon = texto;
        ASSERT_TRUE(cuadro.ConfirmarPanel(3, 2, panel));
        EXPECT_EQ(a.NCON, IdVacio);
        EXPECT_EQ(cuadro.PanelDeCelda(3, 2).ncon, "");
    }
    // Every line in use: nothing is created.
    for (int i = 0; i < MaxAsig; ++i)
        if (m().Asignaturas[static_cast<std::size_t>(i)].ASIG.vacio()) Linea(i, 0, 2, 2);
    cuadro.Disponer();
    // The cell must be empty: on a filled one the panel rewrites the line already there, as in the
    // loop above, and needs no free index. The filler lines all belong to cell (3, 3).
    cuadro.Escribir(IdVacio, 1, 2);
    panel.asig = "S0";
    EXPECT_FALSE(cuadro.ConfirmarPanel(1, 2, panel));
    EXPECT_EQ(cuadro.Leer(1, 2), IdVacio);
}

// A move rewrites the row and column keys of the line, frees its index and stores the line in the
// lowest free one, which here is the index it has just left. Its other data travel along, as NALUM
// 17 shows.
TEST_F(PruebaCuadroPGA, ArrastrarUnaLineaLaLlevaALaCeldaDestino) {
    Escuela(2, 3, 2);
    Linea(0, 0, 0, 0).NALUM = 17;
    Linea(1, 1, 0, 0);
    Linea(2, 1, 2, 1);
    cuadro.Reiniciar();
    ASSERT_EQ(cuadro.Leer(1, 1), 1);
    // Refused: the origin itself, a heading, outside, an empty origin.
    for (auto [r0, c0, r1, c1] : {std::tuple{1, 1, 1, 1}, {1, 1, 0, 2}, {1, 1, 1, 0}, {1, 1, 3, 1}, {1, 2, 2, 2}}) {
        EXPECT_FALSE(cuadro.Mover(r0, c0, r1, c1));
        EXPECT_EQ(cuadro.Leer(1, 1), 1);
        EXPECT_STREQ(m().Asignaturas[1].GRUP.str(), "G0");
    }
    // To another group's column: the origin shows the next line of its old pair.
    ASSERT_TRUE(cuadro.Mover(1, 1, 1, 2));
    EXPECT_EQ(cuadro.Leer(1, 1), 0);
    const int32_t movida = cuadro.Leer(1, 2);
    ASSERT_EQ(movida, 1) << "the freed index is the lowest free one";
    EXPECT_STREQ(m().Asignaturas[1].GRUP.str(), "G1");
    EXPECT_STREQ(m().Asignaturas[1].PROF.str(), "P0");
    EXPECT_STREQ(m().Asignaturas[1].ASIG.str(), "S1") << "the third entity stays";
    ASSERT_TRUE(cuadro.Mover(1, 1, 2, 3));
    EXPECT_EQ(cuadro.Leer(1, 1), IdVacio) << "its only line left";
    EXPECT_EQ(cuadro.Leer(2, 3), 0) << "the moved line sits on top of line 2";
    EXPECT_EQ(m().Asignaturas[0].NALUM, 17);
    EXPECT_STREQ(m().Asignaturas[0].PROF.str(), "P1");
    EXPECT_STREQ(m().Asignaturas[0].GRUP.str(), "G2");
    // Laid out again, the moved lines stay where they were dropped.
    cuadro.ElegirColumnas('A');
    cuadro.ElegirColumnas('G');
    EXPECT_EQ(cuadro.Leer(1, 2), 1);
    EXPECT_EQ(cuadro.Leer(2, 3), 2) << "the higher index of the two lines there";
    EXPECT_EQ(cuadro.Leer(1, 1), IdVacio);
}

// The largest layouts overrun no store, and lines of the undetermined
// teacher, or of an entity missing from a key list, appear in no cell.
TEST_F(PruebaCuadroPGA, CuadrosGrandesGuardanCadaLineaEnSuCelda) {
    // 58 teachers by 28 groups give 1624 lines, followed by 300 with the undetermined teacher and
    // one with teacher 999.
    Escuela(400, 300, 10);
    int i = 0;
    for (int p = 0; p < 400; p += 7)
        for (int g = 0; g < 300; g += 11) Linea(i++, (p + g) % 10, g, p);
    for (int g = 0; g < 300; ++g) Linea(i++, 3, g, IdIndeterminado);
    Linea(i++, 4, 5, 999);  // a teacher past the key list
    // rows, columns, and the axis changes that reach them from teachers by groups
    for (auto [filas, columnas, pasos] : {std::tuple{'P', 'G', ""}, {'G', 'P', "cAfGcP"}, {'A', 'P', "fAcP"},
                                          {'G', 'A', "cAfG"}}) {
        cuadro.Reiniciar();
        // Steps are pairs of letters: f for rows or c for columns, then the kind. An axis cannot
        // take the kind the other one holds, so turning P by G into G by P needs a detour: columns
        // to A, rows to G, columns to P.
        for (const char* p = pasos; *p; p += 2) (p[0] == 'f' ? cuadro.ElegirFilas(p[1]) : cuadro.ElegirColumnas(p[1]));
        ASSERT_EQ(cuadro.TipoFilas(), filas);
        ASSERT_EQ(cuadro.TipoColumnas(), columnas);
        // With groups by subjects neither axis needs a teacher, so lines with "*" may appear there
        // and the check on IdProf does not apply.
        const bool profesEnEje = filas == 'P' || columnas == 'P';
        for (int r = 0; r <= cuadro.Filas() + 1; ++r)
            for (int c = 0; c <= cuadro.Columnas() + 1; ++c) {
                const int32_t v = cuadro.Leer(r, c);
                if (v == IdVacio) continue;
                const TAsignatura& a = m().Asignaturas[static_cast<std::size_t>(v)];
                if (profesEnEje) {
                    ASSERT_NE(a.IdProf, IdIndeterminado);
                }
                ASSERT_STREQ(AbrevDeLinea(a, filas).str(), cuadro.TituloFila(r).c_str());
                ASSERT_STREQ(AbrevDeLinea(a, columnas).str(), cuadro.TituloColumna(c).c_str());
                (void)cuadro.TextoCelda(r, c);
                (void)cuadro.Colores(r, c, r, c);
            }
    }
}

// Cut, copy and delete work on one stored line: cutting and copying fill it, pasting leaves it in
// place and deleting empties it, so the steps below depend on their order.
TEST_F(PruebaCuadroPGA, DepositoDelCuadro) {
    Escuela(2, 2, 2);
    Linea(0, 0, 0, 0);
    Linea(1, 1, 0, 0).NALUM = 9;
    Linea(2, 0, 1, 1);
    cuadro.Reiniciar();
    EXPECT_FALSE(cuadro.Copiar(0, 1));
    EXPECT_FALSE(cuadro.Cortar(1, 2)) << "empty cell";
    // Cut: the other line of the pair takes the cell's place.
    ASSERT_TRUE(cuadro.Cortar(1, 1));
    EXPECT_EQ(cuadro.Leer(1, 1), 0);
    EXPECT_TRUE(m().Asignaturas[1].ASIG.vacio());
    EXPECT_EQ(m().Asignaturas[1].id, IdVacio);
    EXPECT_EQ(m().Asignaturas[1].NCON, IdVacio);
    // Paste takes the target's row and column and keeps the third key.
    ASSERT_TRUE(cuadro.Pegar(1, 2));
    // The cut had freed index 1, so the paste takes it again.
    EXPECT_EQ(cuadro.Leer(1, 2), 1);
    const TAsignatura& pegada = m().Asignaturas[1];
    EXPECT_EQ(std::tuple(std::string(pegada.ASIG.str()), std::string(pegada.GRUP.str()),
                         std::string(pegada.PROF.str()), pegada.NALUM, pegada.id),
              std::tuple(std::string("S1"), std::string("G1"), std::string("P0"), int16_t{9}, 1));
    ASSERT_TRUE(cuadro.Pegar(2, 1)) << "the copy stays for another paste";
    cuadro.Disponer();
    EXPECT_EQ(cuadro.Leer(1, 2), 1) << "a pasted line stays in its cell when laid out again";
    // Indexes 0 to 2 were in use by then, so the second paste went to 3.
    EXPECT_EQ(cuadro.Leer(2, 1), 3);
    // The only line of a cell cut: the cell empties.
    ASSERT_TRUE(cuadro.Cortar(2, 2));
    EXPECT_EQ(cuadro.Leer(2, 2), IdVacio);
    // Copy leaves the model alone.
    ASSERT_TRUE(cuadro.Copiar(1, 1));
    EXPECT_STREQ(m().Asignaturas[0].ASIG.str(), "S0");
    // Delete frees the line and empties the copy: a later paste does nothing.
    cuadro.Borrar(2, 1);
    EXPECT_EQ(cuadro.Leer(2, 1), IdVacio);
    EXPECT_TRUE(m().Asignaturas[3].ASIG.vacio());
    EXPECT_FALSE(cuadro.HayCopia());
    // Index 3 is free again, so the refusal comes from the emptied copy and not from a full table.
    EXPECT_FALSE(cuadro.Pegar(2, 2));
    EXPECT_EQ(cuadro.Leer(2, 2), IdVacio);
    // Every line in use: a paste changes nothing.
    ASSERT_TRUE(cuadro.Copiar(1, 1));
    // The filler lines go to teacher 0 and group 1, away from the target (2, 2), and a copy is
    // held, so the refusal below comes from the lack of a free index.
    for (int i = 0; i < MaxAsig; ++i)
        if (m().Asignaturas[static_cast<std::size_t>(i)].ASIG.vacio()) Linea(i, 1, 1, 0);
    cuadro.Disponer();
    const int antes = m().NumAsig;
    cuadro.Escribir(IdVacio, 2, 2);
    EXPECT_FALSE(cuadro.Pegar(2, 2));
    EXPECT_EQ(cuadro.Leer(2, 2), IdVacio);
    EXPECT_EQ(m().NumAsig, antes);
}

}  // namespace
}  // namespace medranto
