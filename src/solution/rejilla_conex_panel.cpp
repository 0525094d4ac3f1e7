/*
 * Draws a small grid of coloured cells and reports the cell that was clicked. Mostrar replaces the
 * shape and the cells, which lie row by row in one vector, fixes the widget's size and asks for a
 * repaint. Painting, sizing and hit testing all take their geometry from RectCelda, so they stay
 * in step.
 */
#include "solution/rejilla_conex_panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/ventanas/form_color.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

RejillaConexPanel::RejillaConexPanel(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("DGConex"));
    QFont letra(QStringLiteral("Arial"));
    letra.setPixelSize(9);
    setFont(letra);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RejillaConexPanel::Mostrar(const FormaRejillaConex& forma, std::vector<CeldaRejillaConex> celdas) {
    forma_ = forma;
    celdas_ = std::move(celdas);
    // sizeHint reads forma_, so the new shape must be stored first.
    setFixedSize(sizeHint());
    update();
}

int RejillaConexPanel::AltoFila(int fila) const {
    return fila == 0 && forma_.conex != IdVacio ? 3 : Lado;
}

// Row heights differ, so y is summed row by row. With a connection, row 2, column 3 lies at x 48
// and y (3 + 2) + (14 + 2) = 21.
QRect RejillaConexPanel::RectCelda(int fila, int col) const {
    int y = 0;
    for (int f = 0; f < fila; ++f) y += AltoFila(f) + Linea;
    return {col * (Lado + Linea), y, Lado, AltoFila(fila)};
}

QSize RejillaConexPanel::sizeHint() const {
    // QRect::right is the last pixel inside, hence the 1: three columns end at 45 and give a width
    // of 48.
    const QRect ultima = RectCelda(forma_.filas - 1, forma_.columnas - 1);
    return {ultima.right() + 1 + Linea, ultima.bottom() + 1 + Linea};
}

const CeldaRejillaConex* RejillaConexPanel::Celda(int fila, int col) const {
    if (fila < 0 || col < 0 || fila >= forma_.filas || col >= forma_.columnas) return nullptr;
    const std::size_t i = static_cast<std::size_t>(fila * forma_.columnas + col);
    // A vector shorter than the shape gives null here, and the cell is painted white.
    return i < celdas_.size() ? &celdas_[i] : nullptr;
}

void RejillaConexPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 192, 192));
    for (int f = 0; f < forma_.filas; ++f)
        for (int c = 0; c < forma_.columnas; ++c) {
            const QRect propio = RectCelda(f, c);
            const CeldaRejillaConex* celda = Celda(f, c);
            if (!celda || !celda->pintada) {
                p.fillRect(propio, Qt::white);
                continue;
            }
            // A joined cell also covers the grid line at its right, up to where the next cell
            // begins.
            const QRect r = celda->unida ? propio.adjusted(0, 0, Linea, 0) : propio;
            p.fillRect(r, QColorDeValor(celda->fondo));
            p.setPen(QColorDeValor(celda->fuente));
            p.setClipRect(r);
            p.drawText(r.adjusted(1, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, QDesdeAnsi(celda->texto));
            p.setClipping(false);
            if (!celda->colocada) continue;
            p.fillRect(QRect(r.left(), r.top(), r.width(), 3), Qt::white);
            // The red line keeps to the unjoined width, in the middle of the white strip.
            p.fillRect(QRect(propio.left(), propio.top() + 1, propio.width(), 1), QColor(255, 0, 0));
        }
}

bool RejillaConexPanel::CeldaEn(const QPoint& p, int& fila, int& col) const {
    for (fila = 0; fila < forma_.filas; ++fila)
        for (col = 0; col < forma_.columnas; ++col)
            if (RectCelda(fila, col).adjusted(0, 0, Linea, Linea).contains(p)) return true;
    return false;
}

void RejillaConexPanel::mousePressEvent(QMouseEvent* e) {
    int fila = 0, col = 0;
    if (e->button() == Qt::LeftButton && CeldaEn(e->position().toPoint(), fila, col)) emit celdaElegida(fila, col);
}

void RejillaConexPanel::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit dobleClic();
}

}  // namespace medranto
