// The fixed columns of the structure and connection lists: a column whose
// title or widest text does not fit its box grows, and the columns right of
// it move over by as much; columns whose texts fit stay where the layout
// put them.
#include "printing/columnas_fijas.h"

#include <gtest/gtest.h>

using namespace medranto;

namespace {

// Three columns: "A" at 0 (title 30 wide, lines 40), "B" at 50 (title 20,
// lines 15), "C" at 80 (both 20); the layout ends at 100.
std::vector<ColumnaFija> Tres() {
    return {{QRect(0, 10, 30, 16), 0, 40}, {QRect(50, 10, 20, 16), 52, 15}, {QRect(80, 10, 20, 16), 80, 20}};
}

}  // namespace

TEST(ColumnasFijas, CrecenLasQueNoCabenYEmpujanLasDemas) {
    const struct {
        const char* caso;
        int titulo[3], datos[3];
        int x[3], anchoTitulo[3], anchoDatos[3], derecha;
    } casos[] = {
        {"todo cabe", {30, 20, 20}, {40, 15, 20}, {0, 52, 80}, {30, 20, 20}, {40, 15, 20}, 100},
        // A's lines need 60: its box widens by 20 and keeps its 10 of room.
        {"datos anchos", {10, 10, 10}, {60, 10, 10}, {0, 72, 100}, {30, 20, 20}, {60, 15, 20}, 120},
        // B's title needs 40 where its box had 20 and 10 of room up to C: B grows by 20.
        {"titulo ancho", {10, 40, 10}, {10, 10, 10}, {0, 52, 100}, {30, 40, 20}, {40, 15, 20}, 120},
        // The last column grows the layout's right edge, with 2 of room at least.
        {"ultima", {10, 10, 50}, {10, 10, 10}, {0, 52, 80}, {30, 20, 50}, {40, 15, 20}, 132},
        // Both: the shifts add up.
        {"dos", {10, 40, 10}, {60, 10, 10}, {0, 72, 120}, {30, 40, 20}, {60, 15, 20}, 140},
    };
    for (const auto& c : casos) {
        auto columnas = Tres();
        for (int i = 0; i < 3; ++i) {
            columnas[static_cast<std::size_t>(i)].anchoTitulo = c.titulo[i];
            columnas[static_cast<std::size_t>(i)].anchoDatos = c.datos[i];
        }
        int derecha = 100;
        EnsancharColumnas(columnas, derecha);
        for (int i = 0; i < 3; ++i) {
            const ColumnaFija& r = columnas[static_cast<std::size_t>(i)];
            EXPECT_EQ(r.x, c.x[i]) << c.caso << " " << i;
            EXPECT_EQ(r.titulo.left() - r.x, Tres()[static_cast<std::size_t>(i)].titulo.left() - Tres()[static_cast<std::size_t>(i)].x)
                << c.caso << " " << i;
            EXPECT_EQ(r.titulo.width(), c.anchoTitulo[i]) << c.caso << " " << i;
            EXPECT_EQ(r.ancho, c.anchoDatos[i]) << c.caso << " " << i;
            EXPECT_EQ(r.titulo.top(), 10);
        }
        EXPECT_EQ(derecha, c.derecha) << c.caso;
    }
}
