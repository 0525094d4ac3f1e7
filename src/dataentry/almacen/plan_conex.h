// What the plan and connection tabs of the data frame read from the model:
// the plan assignments of one teacher, the connection numbers in use, the
// filter of a connection's member lines and the group counts a user types.
#pragma once

#include <string>
#include <vector>

#include "platform/db/filtro.h"

namespace medranto {

// The most groups one plan line gives one teacher (the model keeps a byte).
constexpr int MaxGruposPlan = 127;

// One line per place of a plan line that names the teacher `abrev`, as
// "2 grups de MAT niv ESO cur 1 (6.0 h)": the group count, the subject,
// level and course, and the hours of that subject in one group of that
// level and course times the count (8-bit texts).
std::vector<std::string> LineasPlanProfesor(const char* abrev);

// The connection numbers that some subject line carries in NCON or
// NCONFLEX, ascending, each followed by one blank ("1 5 12 ").
std::string ConexionesUsadas();

// A connection number as the subject lines write it ("012").
std::string TextoConex(int n);

// The member lines of connection n: NCONFLEX for a flexible connection,
// NCON for a normal one, compared with the bound number text.
Filtro FiltroMiembrosConex(int n);

// A group count typed into a plan line: the count (0 for an empty text),
// or -1 when the text is not a whole number from 0 to MaxGruposPlan.
int LeerGruposPlan(const std::string& texto);

}  // namespace medranto
