// Day names and printed words through the language file: their keys, their
// Spanish defaults, and their translation into the shared fields.
#pragma once

#include "app/estado_programa.h"

namespace medranto {

struct ClaveTexto {
    const char* clave;
    const char* defecto;
};

extern const ClaveTexto ClavesDias[MaxDias];
extern const ClaveTexto ClavesRotulos[NumRotulos];  // teacher, group, room, timetable

void TraducirNombresDias();
void TraducirRotulos();

}  // namespace medranto
