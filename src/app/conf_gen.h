// Saved generation configurations: the rows of table ConfGen of the open
// timetable, one per configuration, each holding every generation setting.
// The conditions dialog lists those of its generation type, loads one into
// the settings when the user picks it and saves the settings as a new row
// or over the current one.
#pragma once

#include <cstdint>

namespace medranto {

class Tabla;

// Opens the table when closed and lists the configurations of the type
// (filter TIPOGEN='1' for the advanced generation, TIPOGEN='4' for the
// conventional one). Without the table (a database not connected, a file
// that lacks it) the cursor stays closed and nothing is listed.
void ListarConfiguraciones(Tabla& t, int tipo);

// Makes the row whose N is ConfigElegida current, without loading it (the
// settings already hold its values). False when it is not listed.
bool SituarConfigElegida(Tabla& t);

// Number of a new configuration: one above the highest stored in the whole
// table, whatever the type or the rows deleted (1 for an empty table).
int64_t NuevoNumeroConfiguracion(Tabla& t);

// Loads the current row into the settings: type, N as ConfigElegida, the
// weights, potency, times, combinations, cycles (when the column exists)
// and the option of every condition family from its saved code. A null
// value, a type outside 1..4 or an unknown code leaves its setting as it
// was; numbers are brought into the range of their controls. False when
// there is no current row.
[[nodiscard]] bool LeerConfGen(Tabla& t);

// Writes the settings into a row: a new one numbered by
// NuevoNumeroConfiguracion and described as "Nueva línea " and its number,
// or the current one (a new one when none is listed). NUMCICLOS only when
// the column exists. Returns the N of the row written, 0 when the cursor
// is closed or the row was refused.
int64_t GuardarConfGen(Tabla& t, bool nueva);

// Deletes the current row; ConfigElegida is forgotten when it named it.
bool BorrarConfGen(Tabla& t);

}  // namespace medranto
