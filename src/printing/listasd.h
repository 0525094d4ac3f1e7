// The session list of the report page a solution frame shows (unplaced,
// placed, reassigned, marked, fixed, or against a preference, a
// prohibition or the day alternation), in fixed columns.
#pragma once

#include "solution/almacen/informes_sesiones.h"
#include "printing/listas_marco.h"

namespace medranto {

class TFormListasd : public MarcoLista {
public:
    TFormListasd(QWidget* duenio, Informe informe);

private:
    TablaPrestada tabla_;
};

}  // namespace medranto
