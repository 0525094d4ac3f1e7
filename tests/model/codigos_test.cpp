#include <gtest/gtest.h>

#include <string>

#include "comun/modelo_prueba.h"
#include "model/codigos.h"

namespace medranto {
namespace {

const std::string H = "\xBD";  // the half-hour mark

TCodigoPref Codigo(const std::string& entradas) {
    TCodigoPref c{};
    for (std::size_t i = 0; i < entradas.size() && i < 40; ++i) c[i] = entradas[i];
    return c;
}

std::string Entradas(const TCodigoPref& c) {
    std::string s(c.data(), 40);
    while (!s.empty() && s.back() == 0) s.pop_back();
    return s;
}

TEST(LeerMediasHoras, Casos) {
    struct Caso {
        std::string texto;
        int esperado;
    } casos[] = {
        {"4", 8}, {"3" + H, 7}, {"7b", 14}, {"", 0}, {"   ", 0}, {" 3 ", 6}, {H, 1}, {"2" + H, 5},
        {"12", 24}, {"10" + H, 21}, {"1" + H + "2", 2}, {H + "2", 0}, {"1234", 246}, {"x", 0},
    };
    for (const auto& c : casos) EXPECT_EQ(LeerMediasHoras(c.texto.c_str()), c.esperado) << c.texto;
}

TEST(ObtenerDuracionSesion, ElementosDelPatron) {
    const std::string patron = "2" + H + "(1.1)";
    const char esperado[] = {5, '(', 2, '.', 2, ')', 0, 0};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(ObtenerDuracionSesion(patron.c_str(), n), esperado[n]) << n;
}

using PruebaCodigos = PruebaModelo;

TEST_F(PruebaCodigos, TextoDelEjemploYVueltaAlCodigo) {
    TCodigoPref c = Codigo(std::string("@x04") + "AI26" + "Ai8:" + "T@@@");
    EXPECT_EQ(ConvertirPrefATexto(c), "x(0,2),LI(1,3)L(4,5)\r\nAlt");
    TCodigoPref leido;
    ConvertirTextoAPref(leido, ConvertirPrefATexto(c).c_str());
    EXPECT_EQ(Entradas(leido), Entradas(c));
}

TEST_F(PruebaCodigos, TresEntradasConMediaHoraIdaYVuelta) {
    const std::string texto = "p(1" + H + ",3),Mz(0,2),3x(2,4" + H + ")";
    TCodigoPref c;
    ConvertirTextoAPref(c, texto.c_str());
    EXPECT_EQ(Entradas(c), std::string("@p36") + "Bz04" + "3x49");
    EXPECT_EQ(ConvertirPrefATexto(c), texto);
}

TEST_F(PruebaCodigos, ReglasDelAnalizador) {
    struct Caso {
        std::string texto, entradas;
    } casos[] = {
        {"6x(0,2)", "@x04"},                 // a count above nDias is an every-day item
        {"x(4,2)", "@x48"},                  // from and to swapped
        {"B(9)", "@B7@"}, {"LB(0)", "AB1@"},  // block numbers clamped to 1..7
        {"x(1,2),q(1,2),p(0,1)", "@x24"},    // an unknown kind ends the parse
        {"x(0,50)", "@x0<"},                 // spans clamped to the day (2 x 6 half-slots)
        {"(1,2)x(1,2)", ""},                 // a '(' with no kind before it is invalid
        {"Jd(1,2)", "Dd24"},
        {"2A(0,1)", "2a02"},
    };
    for (const auto& c : casos) {
        TCodigoPref p;
        ConvertirTextoAPref(p, c.texto.c_str());
        EXPECT_EQ(Entradas(p), c.entradas) << c.texto;
    }
}

TEST_F(PruebaCodigos, MasDeDiezEntradasSeCortanYElIntervaloFinalPierdeSuSegundoTramo) {
    std::string texto;
    for (int i = 0; i < 9; ++i) texto += "x(0,1),";
    TCodigoPref p;
    EXPECT_FALSE(ConvertirTextoAPref(p, (texto + "I(1,2)i(3,4),p(0,1)").c_str()));
    EXPECT_EQ(p[36], '@');
    EXPECT_EQ(p[37], 'I');
    EXPECT_EQ(p[40], 0);
    EXPECT_FALSE(ConvertirTextoAPref(p, (texto + "x(0,1),p(0,1)").c_str()));
    EXPECT_EQ(p[37], 'x');
    EXPECT_FALSE(ConvertirTextoAPref(p, (texto + "x(0,1),Alt").c_str()));
    EXPECT_FALSE(ConvertirTextoAPref(p, (texto + "I(1,2)i(3,4)").c_str()));  // its second span has no room
}

// Ten items fit whole, whatever ends them; an item refused or a text with
// no item is no item left out.
TEST_F(PruebaCodigos, TextoDeDiezEntradasSeLeeEntero) {
    std::string texto;
    for (int i = 0; i < 10; ++i) texto += (i ? "," : "") + std::string("Lx(1") + H + ",2" + H + ")";
    ASSERT_GT(texto.size(), 80u);
    TCodigoPref p;
    EXPECT_TRUE(ConvertirTextoAPref(p, texto.c_str()));
    EXPECT_EQ(p[36], 'A');
    EXPECT_EQ(p[37], 'x');
    std::string nueve;
    for (int i = 0; i < 9; ++i) nueve += "x(0,1),";
    for (const std::string& fin : {std::string("Alt"), std::string("Alt,"), std::string("x(0,1)  "), std::string("q(1,2)")})
        EXPECT_TRUE(ConvertirTextoAPref(p, (nueve + fin).c_str())) << fin;
    EXPECT_TRUE(ConvertirTextoAPref(p, ""));
}

TEST_F(PruebaCodigos, ExpandirRespetaDiasYFlag) {
    TCuadrante c;
    c.fill('.');
    ExpandirPref(c, Codigo(std::string("Bo02") + "@x;F" + "Gz02"), 0);  // 'o' skipped, to clamped, Sunday unused
    EXPECT_EQ(c[12], '.');
    EXPECT_EQ(c[11], 'x');
    EXPECT_EQ(c[12 * 4 + 11], 'x');
    EXPECT_EQ(c[12 * 5], '.');  // no sixth day written
    ExpandirPref(c, Codigo("Bo02"), 1);
    EXPECT_EQ(c[12], 'o');
}

TEST_F(PruebaCodigos, CombinarCuadsPorModo) {
    struct Caso {
        char destino, origen;
        char modo0, modo1, modo2;
    } casos[] = {
        {'.', 'p', 'p', '.', 'p'}, {'x', 'p', 'x', 'x', 'x'}, {'p', 'z', 'z', 'p', 'z'},
        {'.', 'a', '.', 'a', 'a'}, {'d', 'a', 'd', 'a', 'a'}, {'.', 'd', '.', '.', 'd'},
        {'a', 'd', 'a', 'd', 'a'}, {'p', 'o', 'p', 'o', 'o'}, {'x', 'o', 'x', 'x', 'x'},
    };
    for (const auto& k : casos) {
        const char esperados[] = {k.modo0, k.modo1, k.modo2};
        for (int modo = 0; modo < 3; ++modo) {
            TCuadrante d, o;
            d.fill('.');
            o.fill('.');
            d[0] = k.destino;
            o[0] = k.origen;
            CombinarCuads(d, o, modo);
            EXPECT_EQ(d[0], esperados[modo]) << k.destino << " <- " << k.origen << " mode " << modo;
        }
    }
}

// Merging a code is merging the map it expands to, whether or not it writes
// any cell: a map with every kind of cell, a cell below the free level and
// a count, under codes that write nothing (empty, a block, a mark left out
// in mode 0, an entry past the days in use) and codes that write.
TEST_F(PruebaCodigos, CombinarUnCodigoEsCombinarLoQueExpande) {
    const std::string codigos[] = {"", "B2@@", "Ao02", "Gx02", "Ax02", "Ao02@p46"};
    const std::string celdas = " .pxzadoa3";
    for (const std::string& entradas : codigos)
        for (int modo = 0; modo < 3; ++modo) {
            SCOPED_TRACE(testing::Message() << "code '" << entradas << "' mode " << modo);
            TCuadrante base;
            base.fill('.');
            for (std::size_t i = 0; i < celdas.size(); ++i) base[i] = celdas[i];
            TCuadrante esperado = base, expandido;
            expandido.fill('.');
            ExpandirPref(expandido, Codigo(entradas), modo);
            CombinarCuads(esperado, expandido, modo);
            CombinarPrefEnCuad(base, Codigo(entradas), modo);
            EXPECT_EQ(std::string(base.begin(), base.end()), std::string(esperado.begin(), esperado.end()));
        }
}

TEST_F(PruebaCodigos, CombinarCuadAsigUneLineaYRecursos) {
    m().NumProfes = 1;
    m().Profes[0].id = 0;
    m().Profes[0].CUAD[3] = 'z';
    m().NumAsig = 1;
    TAsignatura& a = m().Asignaturas[0];
    a.id = 0;
    a.IdProf = 0;
    a.IdAula = IdIndeterminado;
    a.CUAD[1] = 'p';
    ConvertirTextoAPref(a.PREF, "a(0,1)");
    TCuadrante d;
    d.fill('.');
    CombinarCuadAsig(0, d, 0);
    CombinarCuadAsig(0, d, 1);
    EXPECT_EQ(d[0], 'a');
    EXPECT_EQ(d[1], 'p');
    EXPECT_EQ(d[3], 'z');
}

TEST_F(PruebaCodigos, CapacidadAula) {
    TCuadrante c;
    c.fill('9');
    c[0] = '3'; c[1] = '5'; c[2] = '.';
    EXPECT_EQ(CapacidadAula(c, 0, 3), 1);
    c[10] = '3';
    EXPECT_EQ(CapacidadAula(c, 10, 2), 3);
    EXPECT_EQ(CapacidadAula(c, 5, 0), 9);
    c[279] = '4';
    EXPECT_EQ(CapacidadAula(c, 278, 10), 4);  // never past the map
    c[20] = 'z';
    EXPECT_EQ(CapacidadAula(c, 19, 3), 0);
}

TEST_F(PruebaCodigos, ContarHorasUtiles) {
    TCuadrante c;
    c.fill('.');
    EXPECT_EQ(ContarHorasUtiles(c, nullptr), 60);
    TCodigoPref p = Codigo("2x04");
    EXPECT_EQ(ContarHorasUtiles(c, &p), 52);
    c[0] = 'x';  // an 'x' inside the counted span gives one back
    EXPECT_EQ(ContarHorasUtiles(c, &p), 52);
    c[5] = '3';
    EXPECT_EQ(ContarHorasUtiles(c, nullptr), 61);
}

}  // namespace
}  // namespace medranto
