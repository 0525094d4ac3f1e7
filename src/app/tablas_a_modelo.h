// The loaders that fill the model from the input tables of the working
// database, as the data-entry frame runs them when a timetable is opened:
// each empties its model array and reads every row of its open table into
// the entry whose index is the row's ID (rows whose ID is outside the
// capacity are skipped), keeping the table's current row.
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

void TablaAModeloNomAsg(TDataMod& dm);
void TablaAModeloConcierto(TDataMod& dm);
void TablaAModeloProf(TDataMod& dm);
void TablaAModeloGrup(TDataMod& dm);
void TablaAModeloAula(TDataMod& dm);
// Key resolution (`AsignaClav`) is left to the caller, once every table is read.
void TablaAModeloAsig(TDataMod& dm);
void TablaAModeloAsigProf(TDataMod& dm);
void TablaAModeloAsigDepart(TDataMod& dm);

}  // namespace medranto
