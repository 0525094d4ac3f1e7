// Where the bands of a report fall on the sheet: sizes, columns, pages.
#include "platform/report/paginacion.h"

#include <gtest/gtest.h>

using namespace medranto::informe;

TEST(Paginacion, HojasEnPixelesConMargenesDeDiezMilimetros) {
    const struct {
        Papel papel;
        Orientacion orientacion;
        int ancho, alto, imprimible, altoImprimible;
    } casos[] = {{Papel::A4, Orientacion::Vertical, 794, 1123, 718, 1047},
                 {Papel::A4, Orientacion::Horizontal, 1123, 794, 1047, 718},
                 {Papel::A3, Orientacion::Vertical, 1123, 1587, 1047, 1512},
                 {Papel::A3, Orientacion::Horizontal, 1587, 1123, 1512, 1047}};
    for (const auto& c : casos) {
        Hoja h;
        h.papel = c.papel;
        h.orientacion = c.orientacion;
        EXPECT_EQ(h.Ancho(), c.ancho);
        EXPECT_EQ(h.Alto(), c.alto);
        EXPECT_EQ(h.AnchoImprimible(), c.imprimible);
        EXPECT_EQ(h.AltoImprimible(), c.altoImprimible);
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

// A sheet of its own size keeps its sides as given (the paper and the
// orientation are then not read); the space between columns is taken off
// the printable width and stands between one column and the next.
TEST(Paginacion, HojaPropiaYEspacioEntreColumnas) {
    Hoja h;
    h.papel = Papel::A3;
    h.orientacion = Orientacion::Horizontal;
    h.anchoPropio = 100;
    h.altoPropio = 150;
    h.margenIzq = h.margenDer = 0;
    h.columnas = 2;
    h.espacioColumnas = 5;
    EXPECT_EQ(h.Ancho(), 378);
    EXPECT_EQ(h.Alto(), 567);
    EXPECT_EQ(h.AnchoColumna(), (378 - 19) / 2);
    Paginador p(h, 0);
    p.Colocar(20);
    const Colocacion segunda = p.Colocar(20, false, true);
    EXPECT_EQ(segunda.columna, 1);
    EXPECT_EQ(segunda.x, 179 + 19);
    EXPECT_EQ(segunda.pagina, 0);
}

// A new column asked for: none while the column is empty, the next column
// after a band, a new page after the last column.
TEST(Paginacion, ColumnaNueva) {
    Hoja h;
    h.columnas = 2;
    Paginador p(h, 0);
    const Colocacion a = p.Colocar(20, false, true);
    EXPECT_EQ(a.columna, 0);
    const Colocacion b = p.Colocar(20, false, true);
    EXPECT_EQ(b.columna, 1);
    EXPECT_EQ(b.y, a.y);
    const Colocacion c = p.Colocar(20, false, true);
    EXPECT_EQ(c.pagina, 1);
    EXPECT_EQ(c.columna, 0);
    EXPECT_TRUE(c.paginaNueva);
    Hoja una;
    Paginador q(una, 0);
    q.Colocar(20);
    EXPECT_EQ(q.Colocar(20, false, true).pagina, 1);
}
