// Test tool: writes the input tables of the working database from the
// model by the program's writers, as the data-entry frame keeps them, so a
// timetable built in the model can be saved as a file.
#pragma once

#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"

namespace medranto {

inline void EscribirTablasEntrada(TDataMod& dm) { ModeloATablas(dm); }

}  // namespace medranto
