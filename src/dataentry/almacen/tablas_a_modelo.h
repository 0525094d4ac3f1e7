// The loaders that fill the model from the input tables of the working
// database, as the data-entry frame runs them when a timetable is opened:
// each empties its model array and reads every row of its open table into
// the entry whose index is the row's ID, keeping the table's current row.
// A row whose ID is outside the capacity or repeated first gets a free ID
// of its own (reported in the list of input faults); false when none is
// left for it (the file does not fit, shown), the model then half-filled.
#pragma once

#include "platform/db/tabla.h"

namespace medranto {

class TDataMod;

// One row into the model entry `id`, raising the entity's count to id + 1;
// nothing when id is outside the capacity.
void FilaAModeloNomAsg(Tabla& t, int id);
void FilaAModeloConcierto(Tabla& t, int id);
// Abbreviations resolved to ids; the filled room columns closed up so a
// single room stands in AULA0; a blank TIPO becomes an empty byte.
void FilaAModeloAsig(Tabla& t, int id);
void FilaAModeloAsigProf(Tabla& t, int id);
void FilaAModeloAsigDepart(Tabla& t, int id);

bool TablaAModeloNomAsg(TDataMod& dm);
bool TablaAModeloConcierto(TDataMod& dm);
bool TablaAModeloProf(TDataMod& dm);
bool TablaAModeloGrup(TDataMod& dm);
bool TablaAModeloAula(TDataMod& dm);
// Key resolution (`AsignaClav`) is left to the caller, once every table is read.
bool TablaAModeloAsig(TDataMod& dm);
bool TablaAModeloAsigProf(TDataMod& dm);
bool TablaAModeloAsigDepart(TDataMod& dm);

}  // namespace medranto
