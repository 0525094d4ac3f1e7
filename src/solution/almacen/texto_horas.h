// The short text with the counts of the teacher, group or room shown in a
// solution frame: hours placed and unplaced, gaps, reassigned sessions and
// permanence, each with one decimal (half-slot counts shown as hours).
#pragma once

#include <string>

#include "model/horas_recurso.h"

namespace medranto {

// The text of view `vista` (1 to 6) for the entity named `nombre` (8-bit
// text: a teacher's name, a group's or room's abbreviation); labels come
// through the language file. At most 199 characters.
std::string TextoHorasRecurso(int vista, const char* nombre, const HorasRecurso& horas, int reasignadas);

}  // namespace medranto
