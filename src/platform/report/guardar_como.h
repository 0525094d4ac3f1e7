// The preview's "Guardar como..." action: a file dialog that offers the save
// formats of a report by filter and writes the prepared report in the one
// chosen (the name gets the format's extension when it has none); a name
// typed with the extension of one of the formats is written in that format.
#pragma once

class QPrintPreviewDialog;

namespace medranto {

class InformeBandas;

void AnadirGuardarComo(QPrintPreviewDialog& vista, InformeBandas& informe);

}  // namespace medranto
