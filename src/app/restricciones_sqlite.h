// Constraints a timetable file from outside may carry. The program's tables
// are plain typed columns, and a save writes the model's rows back into the
// working copy of the file: a constraint the program does not make there
// would refuse those rows, and every save of the timetable would fail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace medranto {

class BaseDatos;

// The bare words of an SQL statement, upper-cased, in order; quoted names,
// string literals and comments are left out.
std::vector<std::string> PalabrasSql(std::string_view sql);

// Some table of the file has a CHECK, NOT NULL, UNIQUE, PRIMARY KEY,
// foreign-key or generated-column clause, or no rowid, or some index is
// unique.
bool ConRestricciones(BaseDatos& bd);

}  // namespace medranto
