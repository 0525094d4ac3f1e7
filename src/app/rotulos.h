// Day names and printed words through the language file: their keys, their
// Spanish defaults, and their translation into the shared fields.
#pragma once

#include "app/estado_programa.h"
#include "model/traduccion.h"

namespace medranto {

extern const ClaveTexto ClavesRotulos[NumRotulos];  // teacher, group, room, timetable

void TraducirNombresDias();
void TraducirRotulos();

}  // namespace medranto
