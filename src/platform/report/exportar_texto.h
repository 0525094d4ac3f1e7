// The text save formats of a prepared report, from its rows and columns:
// CSV (separator ",", UTF-8), plain text in padded columns (UTF-8), one HTML
// page holding one table (Windows-1252, character references for the
// rest) and an RTF table (code page 1252, Unicode escapes for the rest).
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/report/celdas_informe.h"

namespace medranto {

QByteArray CsvDe(const CeldasInforme& c);
QByteArray TextoDe(const CeldasInforme& c);
QByteArray HtmlDe(const CeldasInforme& c, const QString& titulo);
QByteArray RtfDe(const CeldasInforme& c, int anchoHoja);

}  // namespace medranto
