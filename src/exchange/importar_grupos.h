// Import of the group organiser's data from the management layout: the
// subject names, groups, teachers and rooms as the general import takes
// them, and one subject line per group, subject and division of the group
// types, with the weekly hours of its level and course, a session pattern
// made from those hours and the number of days, and its connection number.
// The connection rows of the exchange file are numbered first (the only
// value an import writes into an exchange file). Everything is read and
// checked before anything is written.
#pragma once

#include <string>

namespace medranto {

class BaseDatos;

// The session pattern of `horas` weekly hours over `dias` days: two-hour
// sessions (and a one-hour one for an odd hour) when the hours exceed the
// days, else one-hour sessions; never more than fourteen sessions.
std::string PatronSesiones(double horas, int dias);

// The import from `ruta` with the model's nDias: 0 when the file does not
// exist (nothing changed), else 1. Throws ErrorIntercambio when the file is
// refused.
int ImportarDatosGrupos(BaseDatos& trabajo, const std::string& ruta);

}  // namespace medranto
