// A laid-out page as a Windows metafile (the plain 16-bit one, with the
// placeable header: 96 units per inch): texts (8-bit, code page 1252, cut
// at their box), rectangles, lines and pictures.
#pragma once

#include <QByteArray>

#include "platform/report/informe.h"

namespace medranto {

QByteArray MetarchivoDe(const PaginaColocada& pagina, int ancho, int alto);

}  // namespace medranto
