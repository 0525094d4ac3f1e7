// The save formats of a prepared report, as the preview offers them: each
// file is written beside its target under a temporary name, synced and
// renamed over it, so a failed save leaves the old file as it was.
#pragma once

#include <QString>
#include <vector>

#include "platform/report/informe.h"

namespace medranto {

enum class FormatoInforme { Csv, Xls, Html, Pdf, Rtf, Wmf, Texto, Xlsx, Xml };

struct FormatoGuardar {
    FormatoInforme formato;
    QString filtro;     // the file dialog's filter, e.g. "Archivo CSV (*.csv)"
    QString extension;  // without the dot
};
const std::vector<FormatoGuardar>& FormatosGuardar();

// The report's pages as an XML document (UTF-8) of pages and their
// elements with their boxes in pixels.
QByteArray XmlDe(const InformeBandas& informe);

// Writes the prepared report (prepared now when it never was) to `ruta` in
// the format; the metafile holds the first page, and every further page
// goes to a file of its own beside it, "NAME-2.wmf", "NAME-3.wmf"...
// False when a file could not be written or the report does not fit the
// format (see XlsDe).
bool GuardarInforme(InformeBandas& informe, FormatoInforme formato, const QString& ruta);
// The file of page `pagina` (from 0) of a metafile save to `ruta`.
QString RutaPaginaMetarchivo(const QString& ruta, int pagina);

}  // namespace medranto
