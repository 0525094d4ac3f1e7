// Where a row of the list of input faults leads: the tab of the faulty
// table, the table and grid there, and the column named by the row's ITEM.
#pragma once

#include <string_view>

namespace medranto {

enum class TablaFalta { NomAsg, Asig, AsigProf, Grup, Prof, Aula, AsigDepart, Concierto };

struct DestinoFalta {
    const char* tabla;    // TABLA of the fault row
    TablaFalta destino;
    bool ordenarPorN;     // the table is shown in its N order first
    bool conColumna;      // its grid takes the column of ITEM
};

// The destination of TABLA (compared exactly); none for the time frames
// ("MARCOSHORARIOS") and for an unknown table.
const DestinoFalta* DestinoDeFalta(std::string_view tabla);

// The column that ITEM of a fault row of TABLA names; none when the checks
// never write that item for the table.
const char* CampoDeFalta(std::string_view tabla, int item);

}  // namespace medranto
