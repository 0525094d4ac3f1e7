// An owner-drawn timetable grid of the solution frame: one fixed head row
// and column whose sizes, like every row and column, come from the grid's
// layout by clock time; every cell is painted by the frame from the model
// at paint time, so the grid holds no copy of the timetable.
#pragma once

#include <QTableView>
#include <functional>
#include <vector>

#include "solution/almacen/disposicion_rejilla.h"

class QAbstractTableModel;

namespace medranto {

class ModeloRejillaSoluc;
class CabeceraSoluc;

class RejillaSoluc : public QTableView {
    Q_OBJECT
public:
    explicit RejillaSoluc(QWidget* padre);

    // Takes the layout and the head texts (row 0 and column 0 excluded from
    // the cells: `columnas` has numColumnas - 1 entries, `filas` numFilas - 1).
    void Disponer(const DisposicionRejilla& d, std::vector<QString> columnas, std::vector<QString> filas);
    const DisposicionRejilla& disposicion() const { return disposicion_; }
    // Cells and heads are drawn again: the heads come from the same state.
    void Repintar();

    // Paints the cell at grid column `col` and row `fila` (heads are 0).
    // Asked for every visible cell in turn, heads included, on one painter
    // per widget: a drawing may cover more than its cell (a day column or
    // an entity's row drawn whole from its first visible cell).
    std::function<void(QPainter&, const QRect&, int col, int fila)> PintarCelda;

    // The first row and column shown under and beside the heads (from 1).
    int PrimeraFila() const;
    int PrimeraColumna() const;
    // Pixels of rows from the first shown to the last, and of columns.
    int AltoVisible() const;
    int AnchoVisible() const;

    // The small black marker of the cell under the mouse (viewport
    // pixels; empty: none), drawn over the cells.
    void MarcarArrastre(const QRect& marca);
    const QRect& marcaArrastre() const { return marca_; }

    // The cell pressed becomes the current one where it lies: while a
    // button is held the cells stay under the mouse (a cell shown only in
    // part is scrolled into view when the button is let go).
    void FijarActualSinDesplazar(const QModelIndex& indice);

protected:
    void paintEvent(QPaintEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Runs `accion` with the scrolling to the current cell turned off.
    void SinDesplazar(const std::function<void()>& accion);

    ModeloRejillaSoluc* modelo_;
    QRect marca_;
    DisposicionRejilla disposicion_;
};

}  // namespace medranto
