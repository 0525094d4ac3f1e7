// The per-resource report pages of a solution frame: the teachers'
// timetable information, and the free periods of teachers or of rooms, the
// latter with one narrow column per day and period in use.
#pragma once

#include "solution/almacen/informes_sesiones.h"
#include "printing/listas_columnas.h"
#include "printing/listas_marco.h"

namespace medranto {

class TFormListasE : public MarcoLista {
public:
    // `informe`: InfoProf, ProfDisp or AulasDisp.
    TFormListasE(QWidget* duenio, Informe informe);

private:
    TablaPrestada tabla_;
    void ColumnaPeriodo(const CampoListado& campo, bool primerPeriodo, std::vector<Enlace>& enlaces);
};

}  // namespace medranto
