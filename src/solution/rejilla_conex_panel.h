// The small grid of the session panel that shows how the sessions of the
// shown session's subject line, or of its connection, are distributed:
// 14-pixel cells on 2-pixel grid lines, each in its subject's colours with
// the first two letters of its abbreviation, the parts of a block joined
// over the grid line, a red line on top of the placed ones. A connection
// gets a 3-pixel head row with its column blocks.
#pragma once

#include <QWidget>
#include <vector>

#include "editing/info_sesion.h"

namespace medranto {

class RejillaConexPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int Lado = 14;
    static constexpr int Linea = 2;

    explicit RejillaConexPanel(QWidget* padre = nullptr);
    void Mostrar(const FormaRejillaConex& forma, std::vector<CeldaRejillaConex> celdas);
    const CeldaRejillaConex* Celda(int fila, int col) const;
    // The rectangle of a cell before joining, in widget coordinates.
    QRect RectCelda(int fila, int col) const;
    int filas() const { return forma_.filas; }
    int columnas() const { return forma_.columnas; }
    int32_t conex() const { return forma_.conex; }
    QSize sizeHint() const override;

signals:
    void celdaElegida(int fila, int col);
    void dobleClic();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int AltoFila(int fila) const;
    bool CeldaEn(const QPoint& p, int& fila, int& col) const;

    FormaRejillaConex forma_;
    std::vector<CeldaRejillaConex> celdas_;
};

}  // namespace medranto
