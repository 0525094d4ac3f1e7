/*
 * Prints a numbered copy of text lines in two columns per page; the list owns the lines, and its
 * callback reads them as they are filled.
 */
#include "printing/listasf.h"

#include <algorithm>

namespace medranto {

namespace {

constexpr int kMaxLineas = 100;

}  // namespace

int LineasAImprimir(const std::vector<QString>& lineas) {
    int ultima = -1;
    for (int i = 0; i < static_cast<int>(lineas.size()); ++i)
        if (!lineas[static_cast<std::size_t>(i)].isEmpty()) ultima = i;
    // Blank lines in between count: "a", "", "b", "" gives 3, and no text at all gives 0.
    return std::min(ultima + 1, kMaxLineas);
}

TFormListasf::TFormListasf(QWidget* duenio, const QString& titulos, std::vector<QString> lineas)
    : MarcoLista(duenio, {}), lineas_(std::move(lineas)) {
    // Set before AnchoColumna is asked, since the line's width below is cut to one column.
    QR.hoja.columnas = 2;
    Logo();
    PreparacionImpresion();
    FuenteInforme();
    Centro();
    Titulo("SSesQuitadas", "Lista de sesiones quitadas");
    BandaTitulo.Texto({5, PieCabecera(AltoTexto), 500, AltoTexto + 1}, titulos, fuente);
    // Cut at its column's edge, so the two columns of a page never overprint.
    Elemento& linea = BandaDetalle.Texto({5, 2, std::min(500, QR.hoja.AnchoColumna() - 5), AltoTexto + 1}, {}, fuente);
    RecorrerLineas(LineasAImprimir(lineas_), [this, &linea](int n) {
        linea.texto = QString::number(n + 1) + QStringLiteral(" - ") + lineas_[static_cast<std::size_t>(n)];
    });
}

}  // namespace medranto
