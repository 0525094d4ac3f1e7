/*
 * Tells whether a view's cursor stands at either end of what is shown, skipping hidden columns;
 * without a valid current cell both answers are false.
 */
#include "platform/grid/tabla_sin_vuelta.h"

namespace medranto {

namespace {

// The range excludes `hasta`, so an empty range gives false: a cursor in the very last column has
// nothing visible after it.
bool AlgunaVisible(const QTableView& tabla, int desde, int hasta) {
    for (int c = desde; c < hasta; ++c)
        if (!tabla.isColumnHidden(c)) return true;
    return false;
}

}  // namespace

bool EnLaUltimaCelda(const QTableView& tabla) {
    const QModelIndex actual = tabla.currentIndex();
    const int filas = tabla.model() ? tabla.model()->rowCount() : 0;
    const int columnas = tabla.model() ? tabla.model()->columnCount() : 0;
    return actual.isValid() && actual.row() == filas - 1 && !AlgunaVisible(tabla, actual.column() + 1, columnas);
}

bool EnLaPrimeraCelda(const QTableView& tabla, int desde) {
    const QModelIndex actual = tabla.currentIndex();
    return actual.isValid() && actual.row() == 0 && !AlgunaVisible(tabla, desde, actual.column());
}

}  // namespace medranto
