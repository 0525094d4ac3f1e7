// The subject-name rows nobody typed in: the subject-names tab starts a row
// at once when the timetable has no name, and a row left blank would be
// listed as a name without abbreviation.
#pragma once

namespace medranto {

class TDataMod;

// Deletes the rows of `NomAsg` whose abbreviation, name, short name, level
// and course are all blank, and frees their records; the count deleted.
int QuitarNombresEnBlanco(TDataMod& dm);

}  // namespace medranto
