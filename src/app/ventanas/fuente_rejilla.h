// The font of the data grids, the comment box and the report grids of the
// current solution frame: chosen in the font dialog or in the tool panel's
// name and size boxes.
#pragma once

#include <QFont>

namespace medranto {

class TMainForm;

// The grid font; the parts not set yet are those of the program's font.
QFont FuenteRejillaActual();
// The font dialog, starting from the grid font; Cancel leaves it.
void MFuenteClick(TMainForm& v);
// The size box's text: a positive whole number becomes the size; anything
// else leaves it (the grids are set again either way).
void OvcComboSizeFontBoxChange(TMainForm& v);
void OvcFontComboBoxChange(TMainForm& v);
// The grid font onto the data frame's grids and comment box and onto the
// report grids of the current solution frame (the others keep theirs).
void AplicarFuenteRejilla(TMainForm& v);
// The tool panel's boxes show the grid font (the program's font where it is
// not set yet) without answering themselves.
void MostrarFuenteEnCajas(TMainForm& v);
// Connects the tool panel's name and size boxes.
void ConectarFuenteRejilla(TMainForm& v);

}  // namespace medranto
