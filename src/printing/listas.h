// The listing of a data table as it is on screen: the incidences, the input
// faults, or the table of the data frame's tab, one column per field with
// the widths and titles of the grid that shows it (wider where a text of
// the field needs it), less the internal fields.
#pragma once

#include <vector>

#include "printing/listas_columnas.h"
#include "printing/listas_marco.h"

namespace medranto {

class TFormListas : public MarcoLista {
public:
    // `columnasRejilla`: the column list of the grid that shows the table.
    // The table is left on its row, its controls enabled again, when the
    // list is freed.
    TFormListas(QWidget* duenio, TablaListada tipo, Tabla& tabla, const std::vector<CampoListado>& columnasRejilla,
                bool usarAulasAlter, bool usarBandas);

private:
    TablaPrestada tabla_;
};

// The column lists of the hidden grids that shape the teachers', groups'
// and rooms' listings.
std::vector<CampoListado> ColumnasFicticias(TablaListada tipo);

}  // namespace medranto
