// The spreadsheet save formats of a prepared report, from its rows and
// columns: an XLS worksheet stream of the oldest binary layout (code page
// 1252) and an XLSX workbook of one sheet named "Untitled Sheet". A text
// that reads back as the same number is written as a number.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/report/celdas_informe.h"

namespace medranto {

// None when the report does not fit the layout (more than 16384 rows or 256
// columns, a text longer than 255 bytes or with a character outside
// code page 1252).
std::optional<QByteArray> XlsDe(const CeldasInforme& c);
bool EscribirXlsx(const CeldasInforme& c, const QString& ruta);

}  // namespace medranto
