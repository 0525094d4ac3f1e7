// The cross table of the data frame printed: one line per row entity, one
// column per column entity, each cell naming the entity of the third kind
// of the subject line found at that crossing. The headings and the columns
// are as wide as their texts.
#pragma once

#include "printing/listas_marco.h"

namespace medranto {

class CuadroPGA;

class TFormListasc : public MarcoLista {
public:
    TFormListasc(QWidget* duenio, const CuadroPGA& cuadro);

private:
    int AnchoColumna(const CuadroPGA& cuadro, int c) const;
};

}  // namespace medranto
