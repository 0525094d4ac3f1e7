// Where the bands of a report fall on the sheet: sizes, columns, pages.
#include "platform/report/paginacion.h"

#include <gtest/gtest.h>

using namespace medranto::informe;

TEST(Paginacion, HojasEnPixelesConMargenesDeDiezMilimetros) {
    const struct {
        Papel papel;
        Orientacion orientacion;
        int ancho, alto, imprimible;
    } casos[] = {{Papel::A4, Orientacion::Vertical, 794, 1123, 718},
                 {Papel::A4, Orientacion::Horizontal, 1123, 794, 1047},
                 {Papel::A3, Orientacion::Vertical, 1123, 1587, 1047},
                 {Papel::A3, Orientacion::Horizontal, 1587, 1123, 1512}};
    for (const auto& c : casos) {
        Hoja h;
        h.papel = c.papel;
        h.orientacion = c.orientacion;
        EXPECT_EQ(h.Ancho(), c.ancho);
        EXPECT_EQ(h.Alto(), c.alto);
        EXPECT_EQ(h.AnchoImprimible(), c.imprimible);
    }
}

// Bands run down the page under the header; the one that does not fit
// opens the next page, whose header takes its place first.
TEST(Paginacion, UnaColumnaPasaDePagina) {
    Hoja h;  // A4 portrait: from 38 to 1085 pixels
    Paginador p(h, 99);
    const Colocacion primera = p.Colocar(20);
    EXPECT_TRUE(primera.paginaNueva);
    EXPECT_EQ(primera.y, 38 + 99);
    EXPECT_EQ(primera.x, 38);
    EXPECT_EQ(primera.ancho, 718);
    int lineas = 1;
    Colocacion c = primera;
    while (!(c = p.Colocar(20)).paginaNueva) ++lineas;
    EXPECT_EQ(lineas, (1085 - 137) / 20);
    EXPECT_EQ(c.pagina, 1);
    EXPECT_EQ(c.y, 137);
    EXPECT_EQ(p.Paginas(), 2);
    EXPECT_EQ(p.Cabecera(1).y, 38);
}

// With two columns the lines fill the first column of a page, then the
// second, then a new page; each column is half the printable width.
TEST(Paginacion, DosColumnas) {
    Hoja h;
    h.columnas = 2;
    Paginador p(h, 99);
    const int porColumna = (1085 - 137) / 20;
    std::vector<Colocacion> c;
    for (int i = 0; i < 2 * porColumna + 1; ++i) c.push_back(p.Colocar(20));
    EXPECT_EQ(c[0].ancho, 359);
    EXPECT_EQ(c[static_cast<std::size_t>(porColumna - 1)].columna, 0);
    EXPECT_EQ(c[static_cast<std::size_t>(porColumna)].columna, 1);
    EXPECT_EQ(c[static_cast<std::size_t>(porColumna)].x, 38 + 359);
    EXPECT_EQ(c[static_cast<std::size_t>(porColumna)].y, 137);
    EXPECT_FALSE(c[static_cast<std::size_t>(porColumna)].paginaNueva);
    EXPECT_TRUE(c.back().paginaNueva);
    EXPECT_EQ(c.back().columna, 0);
}

// A band that asks for a new page gets one unless the page is still empty;
// a band taller than the page still goes on one, at its top.
TEST(Paginacion, PaginaNuevaYBandaMasAltaQueLaHoja) {
    Hoja h;
    Paginador p(h, 59);
    EXPECT_EQ(p.Colocar(45, true).pagina, 0);
    EXPECT_EQ(p.Colocar(24).pagina, 0);
    const Colocacion segunda = p.Colocar(45, true);
    EXPECT_EQ(segunda.pagina, 1);
    EXPECT_TRUE(segunda.paginaNueva);
    const Colocacion enorme = p.Colocar(5000);
    EXPECT_EQ(enorme.pagina, 2);
    EXPECT_EQ(enorme.y, 38 + 59);
    EXPECT_EQ(p.Colocar(20).pagina, 3);
}

TEST(Paginacion, SinBandasHayUnaPagina) {
    Hoja h;
    EXPECT_EQ(Paginador(h, 99).Paginas(), 1);
}
