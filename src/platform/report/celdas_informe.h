// The texts of a prepared report placed in rows and columns by their boxes,
// for the tabular save formats: one column per left edge met in the report,
// one row per line of texts of a page (tops within a few pixels), the pages
// one after another.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/report/informe.h"

namespace medranto {

struct CeldasInforme {
    std::vector<int> izquierdas;       // the left edge of each column, in pixels
    std::vector<QStringList> filas;    // every row has one text per column
};

CeldasInforme Celdas(const std::vector<PaginaColocada>& paginas);

// Windows-1252 bytes of a text; what 1252 cannot hold is written by
// `otro` (a character reference of the format).
QByteArray AnsiCon(const QString& texto, const std::function<QByteArray(char32_t)>& otro);

}  // namespace medranto
