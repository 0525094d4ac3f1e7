// The report of one subject name's timetable over the table "horarioasig":
// one row per period, its number and the texts of the days, each row tall
// enough for the fullest cell.
#pragma once

#include "printing/listas_marco.h"

namespace medranto {

class Tabla;
class TFormSelecAsig;

class TFormHorarioPorAsig : public MarcoLista {
public:
    TFormHorarioPorAsig(TFormSelecAsig& dialogo, Tabla& tabla);

    Elemento* QRDBTextHora = nullptr;
    std::vector<Elemento*> QRDBTextDias;  // one per day column
};

}  // namespace medranto
