// Imports from the exchange databases into the input tables of the working
// database of a new timetable: the general import from the management
// layout (subject names, groups, teachers, rooms, subject lines, concert
// types, days, periods and bell schedules) and the import of the old
// layout. Every table of the exchange file is read and checked before the
// first working table is rewritten, so a refused file (ErrorIntercambio,
// with its message) leaves the working tables as they were. The model's
// records stay empty: the data frame loads them from the rewritten tables.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/sqlite.h"

namespace medranto {

class BaseDatos;
class Conexion;

// Rows to write into one working table: column name and value.
using FilaNueva = std::vector<std::pair<const char*, Valor>>;
struct TablaNueva {
    const char* nombre;
    std::vector<FilaNueva> filas;
};

// Empties each table and writes its rows, in one transaction.
void EscribirTablas(BaseDatos& trabajo, const std::vector<TablaNueva>& tablas);

// The rows of NomAsg, Grup, Prof and Aula from AsigNomt, GRUPOST, PROFT and
// AULAT of the management layout.
std::vector<TablaNueva> LeerNomasgProfGrupAula(Conexion& intercambio);

// The general import from `ruta`: 0 when the file does not exist (nothing
// changed), else 1, with the working tables rewritten and the model's day
// names, days, periods, bell-schedule switch and period rows set; half hours
// off. `dosMarcos` tells whether the rows use the second bell schedule.
// Throws ErrorIntercambio when the file is refused.
int ImportarDatosGestion(BaseDatos& trabajo, const std::string& ruta, bool& dosMarcos);

// The import of the old layout from `ruta`: 0 when the file does not exist
// (nothing changed), else 1. Days and periods are the model's.
int ImportarDatosGestionM10(BaseDatos& trabajo, const std::string& ruta);

}  // namespace medranto
