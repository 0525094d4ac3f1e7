/*
 * Arranges the placed texts of report pages in a grid and turns text into Windows-1252 bytes.
 * `Celdas` passes over the pages twice: first to gather the distinct left edges, which become the
 * columns, then to put each text in its row. Both passes use `Textos`, so each edge searched in
 * the second is already in the sorted list.
 */
#include "platform/report/celdas_informe.h"

#include <algorithm>

#include "model/codificacion.h"

namespace medranto {

namespace {

constexpr int kMismaLinea = 3;  // pixels between the tops of texts of one row

// The pointers refer to elements of `p` and last only as long as it does.
std::vector<const ElementoColocado*> Textos(const PaginaColocada& p) {
    std::vector<const ElementoColocado*> r;
    for (const ElementoColocado& e : p)
        if (e.tipo == TipoElemento::Texto && !e.texto.trimmed().isEmpty()) r.push_back(&e);
    std::stable_sort(r.begin(), r.end(), [](auto* a, auto* b) {
        return a->caja.top() != b->caja.top() ? a->caja.top() < b->caja.top() : a->caja.left() < b->caja.left();
    });
    return r;
}

}  // namespace

CeldasInforme Celdas(const std::vector<PaginaColocada>& paginas) {
    CeldasInforme c;
    for (const PaginaColocada& p : paginas)
        for (const ElementoColocado* e : Textos(p)) c.izquierdas.push_back(e->caja.left());
    std::sort(c.izquierdas.begin(), c.izquierdas.end());
    c.izquierdas.erase(std::unique(c.izquierdas.begin(), c.izquierdas.end()), c.izquierdas.end());
    const auto columnas = static_cast<qsizetype>(c.izquierdas.size());
    for (const PaginaColocada& p : paginas) {
        int arriba = 0;
        bool primera = true;
        for (const ElementoColocado* e : Textos(p)) {
            // Measured from the first text of the row, not the previous one: tops 100, 103 and 104
            // give one row for the first two and another for 104.
            if (primera || e->caja.top() > arriba + kMismaLinea) {
                c.filas.emplace_back(QStringList(columnas, QString()));
                arriba = e->caja.top();
                primera = false;
            }
            const auto columna = std::lower_bound(c.izquierdas.begin(), c.izquierdas.end(), e->caja.left()) - c.izquierdas.begin();
            QString& celda = c.filas.back()[columna];
            QString texto = e->texto;
            texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // Texts of one row with the same left edge share a cell.
            celda = celda.isEmpty() ? texto : celda + QLatin1Char(' ') + texto;
        }
    }
    return c;
}

QByteArray AnsiCon(const QString& texto, const std::function<QByteArray(char32_t)>& otro) {
    QByteArray r;
    // Goes by code points, so `otro` gets a character beyond 16 bits whole, not as two surrogates.
    for (const char32_t c : texto.toUcs4()) {
        bool exacto = true;
        const std::string b = AnsiDesdeUtf8(QString::fromUcs4(&c, 1).toStdString(), exacto);
        if (exacto) r.append(b.data(), static_cast<qsizetype>(b.size()));
        else r.append(otro(c));
    }
    return r;
}

}  // namespace medranto
