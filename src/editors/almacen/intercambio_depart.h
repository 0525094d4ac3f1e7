// The departments exchange database "quildadep.db": built for one department
// from the model (its structure, the department's active lines, its teachers
// and one row per teacher and line to fill in), copied to a folder the user
// chooses, and read back from a returned copy (group counts of the teachers
// on the department's lines, teachers' time maps). Each teacher's map goes
// out as it stands, so that a copy returned untouched gives it back whole.
// The file is found in a folder whatever the letter case of its name.
// Texts of the model are 8-bit; the file holds UTF-8.
#pragma once

#include <functional>
#include <string>

namespace medranto {

// The file of the departments database in a folder: an existing
// "quildadep.db" in any letter case, else empty.
std::string BuscarArchivoDepart(const std::string& carpeta);

// True when the folder is the program's departments folder, compared
// without regard to letter case.
bool EsCarpetaDepartamentos(const std::string& carpeta);

// Rebuilds the program's departments database from its empty template for
// department `depart` (8-bit). `fila` gives the line number of a department
// line's record: lines go in that order. Throws when the file cannot be
// made.
void ExportarDepart(const std::string& depart, const std::function<int(int id)>& fila);

enum class ResultadoIntercambio {
    Hecho,
    CarpetaPropia,    // the program's own departments folder
    SinArchivo,       // no departments database in the folder
    ArchivoInvalido,  // not a departments database (error text given)
    SinDatosDepart,   // nothing of this department in the file
};

// Copies every file of the program's departments folder to `carpeta`, names
// in lower case, replacing files of those names through a temporary file
// beside each and a rename (an old file stays whole when a copy fails,
// which throws).
ResultadoIntercambio CopiarDepartamentosA(const std::string& carpeta);

// Reads the departments database of `carpeta` (after copying it into the
// program's departments folder) into the active lines of department
// `depart`; a file whose table Depart names only other departments brings
// nothing (`SinDatosDepart`). Each filled-in group count goes to the
// teacher's slot of the first matching line (or the line's first free
// slot), and each teacher of the department present in the model gets the
// drawn time map, where a character that is no code of a teacher's map
// becomes '.' and `cambios` gets a line per teacher so changed. `error` receives the reason of
// `ArchivoInvalido`.
ResultadoIntercambio ImportarDepart(const std::string& carpeta, const std::string& depart,
                                    const std::function<int(int id)>& fila, std::string& error, std::string& cambios);

}  // namespace medranto
