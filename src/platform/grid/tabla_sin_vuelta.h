// Grids whose next and previous cells stop at the grid's ends: Qt's table
// views wrap round from the last cell to the first one (and back), and
// whatever is typed next goes into the other end of the grid over what it
// holds.
#pragma once

#include <QTableView>
#include <QTableWidget>

namespace medranto {

// Whether the current cell is the grid's last one (last row, last column
// shown), respectively its first one (first row, first column shown from
// column `desde` on): the next, respectively previous, cell would wrap round.
bool EnLaUltimaCelda(const QTableView& tabla);
bool EnLaPrimeraCelda(const QTableView& tabla, int desde = 0);

// A table view (of items, or over a model) whose cursor stops at its ends.
template <class Vista>
class SinVuelta : public Vista {
public:
    using Vista::Vista;

protected:
    // The first column of a row the cursor stands on (a grid with fixed
    // columns starts after them).
    virtual int PrimeraColumna() const { return 0; }
    QModelIndex moveCursor(typename Vista::CursorAction accion, Qt::KeyboardModifiers teclas) override {
        const bool vuelta = (accion == Vista::MoveNext && EnLaUltimaCelda(*this)) ||
                            (accion == Vista::MovePrevious && EnLaPrimeraCelda(*this, PrimeraColumna()));
        return vuelta ? this->currentIndex() : Vista::moveCursor(accion, teclas);
    }
};

using TablaSinVuelta = SinVuelta<QTableWidget>;

}  // namespace medranto
