/*
 * Fits a fixed column layout to its texts in two steps. ColumnasFijas measures titles and rows and
 * passes the result to EnsancharColumnas, which widens and shifts the boxes; PonerColumnasFijas
 * then turns the same definitions and the placed columns into band elements. Definitions and
 * columns are matched by index throughout, so both must keep the same order.
 */
#include "printing/columnas_fijas.h"

#include <algorithm>

#include "platform/db/tabla.h"
#include "platform/report/informe.h"
#include "printing/listas_marco.h"

namespace medranto {

namespace {

// The least room left between a widened box and the next column.
constexpr int kHueco = 2;

// Title and texts may start at different places: a title at 204 over texts at 207 gives 204.
int Izquierda(const ColumnaFija& c) { return std::min(c.titulo.left(), c.x); }

// How much a column of `espacio` pixels from `izquierda` to the next
// column has to grow for a box at `x`, `ancho` wide, to hold `necesario`:
// the box widens and keeps the room it had before the next column.
int Crecimiento(int izquierda, int espacio, int x, int ancho, int necesario) {
    if (necesario <= ancho) return 0;
    // A box at 38, 85 wide, with the next column at 122, overlaps it by 1, so the rest is raised
    // from -1 to 2. If it needs 100, the column grows by 0 + 100 + 2 - 84 = 18: the box ends at
    // 138 and the next column starts at 140.
    const int resto = std::max(izquierda + espacio - (x + ancho), kHueco);
    return std::max(0, x - izquierda + necesario + resto - espacio);
}

}  // namespace

void EnsancharColumnas(std::vector<ColumnaFija>& columnas, int& derecha) {
    int desplazamiento = 0;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        ColumnaFija& c = columnas[i];
        const int izquierda = Izquierda(c);
        // The next column has not been moved yet, so the room is measured in the designed layout,
        // free of earlier shifts.
        const int siguiente = i + 1 < columnas.size() ? Izquierda(columnas[i + 1]) : derecha;
        const int espacio = siguiente - izquierda;
        const int crece = std::max(Crecimiento(izquierda, espacio, c.titulo.left(), c.titulo.width(), c.anchoTitulo),
                                   Crecimiento(izquierda, espacio, c.x, c.ancho, c.anchoDatos));
        c.titulo = QRect(c.titulo.left() + desplazamiento, c.titulo.top(), std::max(c.titulo.width(), c.anchoTitulo),
                         c.titulo.height());
        c.x += desplazamiento;
        c.ancho = std::max(c.ancho, c.anchoDatos);
        // Added after the column itself has moved, so its growth shifts just the columns right of
        // it.
        desplazamiento += crece;
    }
    derecha += desplazamiento;
}

void Ensanchar(Elemento& e, int ancho, Elemento& siguiente) {
    const int crece = std::max(0, ancho - e.caja.width());
    e.caja.setWidth(e.caja.width() + crece);
    siguiente.caja.translate(crece, 0);
}

std::vector<ColumnaFija> ColumnasFijas(std::span<const DefColumnaFija> defs, Tabla& t, const QFont& fuente,
                                       const std::function<QString(const std::string&)>& texto, int& derecha) {
    std::vector<ColumnaFija> r;
    for (const DefColumnaFija& d : defs)
        r.push_back({d.titulo, d.x, d.ancho, MedirTexto(fuente, TextoDeClaves(d.primera, d.segunda)).width(), 0});
    // This moves the table's cursor and leaves it at the end.
    for (t.Primero(); !t.Eof(); t.Siguiente())
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i].anchoDatos = std::max(r[i].anchoDatos, MedirTexto(fuente, texto(defs[i].campo)).width());
    EnsancharColumnas(r, derecha);
    return r;
}

std::vector<TextoDeCampo> PonerColumnasFijas(std::span<const DefColumnaFija> defs, const std::vector<ColumnaFija>& columnas,
                                             Banda& titulos, Banda& lineas, const QFont& fuente) {
    std::vector<TextoDeCampo> r;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        const DefColumnaFija& d = defs[i];
        Elemento& t = titulos.Texto(columnas[i].titulo, TextoDeClaves(d.primera, d.segunda), fuente);
        Elemento& e = lineas.Texto({columnas[i].x, 4, columnas[i].ancho, 16}, {}, fuente);
        if (std::string(d.campo) == "N") t.alineacion = e.alineacion = Qt::AlignRight | Qt::AlignTop;
        r.push_back({&e, d.campo});
    }
    return r;
}

}  // namespace medranto
