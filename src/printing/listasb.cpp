#include "printing/listasb.h"

#include <QTableWidget>
#include <utility>

namespace medranto {

namespace {

std::vector<QStringList> Celdas(const QTableWidget& r) {
    std::vector<QStringList> filas(static_cast<std::size_t>(r.rowCount()));
    for (int f = 0; f < r.rowCount(); ++f)
        for (int c = 0; c < r.columnCount(); ++c) {
            const QTableWidgetItem* i = r.item(f, c);
            filas[static_cast<std::size_t>(f)] << (i ? i->text() : QString());
        }
    return filas;
}

// The last row whose first cell is not empty, 0 when none is.
int UltimaFila(const std::vector<QStringList>& filas) {
    for (int f = static_cast<int>(filas.size()) - 1; f > 0; --f)
        if (!filas[static_cast<std::size_t>(f)].value(0).isEmpty()) return f;
    return 0;
}

}  // namespace

TFormListasb::TFormListasb(QWidget* duenio, const QTableWidget& rejilla) : MarcoLista(duenio, {}), celdas_(Celdas(rejilla)) {
    Logo();
    PreparacionImpresion();
    FuenteInforme();
    Centro();
    Titulo("SRecPref", "Recuento de preferencias");
    // Each column shown, with the grid column it prints; a hidden one (the
    // second half of a period without half hours) is left out.
    std::vector<std::pair<Elemento*, int>> lineas;
    for (int c = 0; c < rejilla.columnCount(); ++c) {
        if (rejilla.isColumnHidden(c)) continue;
        const QString titulo = celdas_.empty() ? QString() : celdas_[0].value(c);
        lineas.emplace_back(&AnadirColumna(std::max(rejilla.columnWidth(c), 3), titulo).detalle, c);
    }
    RecorrerLineas(UltimaFila(celdas_), [this, lineas](int n) {
        const QStringList& fila = celdas_[static_cast<std::size_t>(n) + 1];
        for (const auto& [elemento, c] : lineas) elemento->texto = fila.value(c);
    });
}

}  // namespace medranto
