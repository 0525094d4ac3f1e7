// The schema of the program's databases: the working database of the open
// timetable (and of every timetable file), the work database, the
// curriculum-template database and the departments exchange database. The
// empty databases of the program folder are created from it.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/modelo.h"
#include "platform/db/base_datos.h"

namespace medranto {

enum class BaseEsquema { Trabajo, Temporal, Plantilla, Departamentos };

struct TablaEsquema {
    std::string nombre;
    std::vector<ColumnaTabla> columnas;
};

const std::vector<TablaEsquema>& Esquema(BaseEsquema base);

// The day columns of the tables of day-and-period texts ("DiasHoras1",
// "DiasHoras2"), Monday first.
inline constexpr std::array<const char*, MaxDias> kColumnasDias = {"LUNES",   "MARTES", "MIERCOLES", "JUEVES",
                                                                   "VIERNES", "SABADO", "DOMINGO"};

// Column definitions "NAME TYPE"; "PR1..10 TEXT(10)" stands for PR1 to PR10.
std::vector<ColumnaTabla> ColumnasDe(std::initializer_list<std::string> defs);

// Writes a new database file at `ruta` with every table of the schema
// (an existing file is replaced), in one transaction without a rollback
// journal: a file left half-made by a failure is of no use, so one that
// others open is made under another name and renamed into place. Throws
// ErrorBaseDatos on failure.
void CrearBaseDesdeEsquema(const std::string& ruta, BaseEsquema base);

}  // namespace medranto
