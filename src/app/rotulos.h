// Day names and printed words through the language file: their keys, their
// Spanish defaults, and their translation into the shared fields.
#pragma once

#include <string>

#include "app/estado_programa.h"
#include "model/traduccion.h"

namespace medranto {

extern const ClaveTexto ClavesRotulos[NumRotulos];  // teacher, group, room, timetable

// The file of the current language in the program folder, with the
// extension given (".IDI" the language file, ".INI" its reference copy);
// a file present under that name in another case ("frances.idi") is it.
std::string RutaArchivoIdioma(const char* extension = ".IDI");

void TraducirNombresDias();
void TraducirRotulos();

}  // namespace medranto
