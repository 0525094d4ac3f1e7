// The preference summary of the data frame printed as the screen shows it:
// one column per grid column shown, as wide as on screen, the grid's first row as
// column titles and its other rows, down to the last with a first cell, as
// lines.
#pragma once

#include <QStringList>
#include <vector>

#include "printing/listas_marco.h"

class QTableWidget;

namespace medranto {

class TFormListasb : public MarcoLista {
public:
    TFormListasb(QWidget* duenio, const QTableWidget& rejilla);

private:
    std::vector<QStringList> celdas_;  // by row, then column
};

}  // namespace medranto
