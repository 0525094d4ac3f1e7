// The list of the sessions a regeneration took out, copied from its window
// and numbered, in two columns per page, at most its first 100 lines.
#pragma once

#include <QString>
#include <vector>

#include "printing/listas_marco.h"

namespace medranto {

class TFormListasf : public MarcoLista {
public:
    // `titulos`: the line of column titles; `lineas`: one description line per session.
    TFormListasf(QWidget* duenio, const QString& titulos, std::vector<QString> lineas);

private:
    std::vector<QString> lineas_;
};

// How many lines the list prints: up to the last that is not empty, at most 100.
int LineasAImprimir(const std::vector<QString>& lineas);

}  // namespace medranto
