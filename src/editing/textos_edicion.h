// Texts of the manual editing: abbreviations of resources by id.
#pragma once

#include "model/modelo.h"
#include "model/traduccion.h"

namespace medranto {

// Abbreviation of a teacher, group or room by id; empty for no record.
inline const char* AbrevRecurso(TipoRecurso tipo, int32_t id) {
    return id >= 0 && id < MaxProfes ? M().recursos(tipo)[id].ABREV.str() : "";
}

}  // namespace medranto
