// The table of permitted groups and teachers per period: for each period of
// the week, how many of the matching maps leave each half usable or not.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/modelo.h"

namespace medranto {

enum ContadorTablaHoras : int { UtilPrimera, InutilPrimera, UtilSegunda, InutilSegunda, NumContadoresTabla };
// One entry per period, day-major (day x nHoras + period).
using TTablaHoras = std::array<std::array<int32_t, NumContadoresTabla>, MaxDias * MaxHoras>;

struct PatronesTabla {
    const char* asig;
    const char* grupo;
    const char* prof;
    const char* aula;
};

// Kind 0: the merged maps of the matching subject lines (a connection once);
// kinds 1, 2, 3: the maps of the matching groups, teachers or rooms. Every
// map is read with the levels its condition code writes.
void CalcularTablaHoras(const char* asig, const char* grupo, const char* prof, const char* aula, int tipo,
                        TTablaHoras& tabla);
// Builds the map of a subject line (of its whole connection) and marks the
// lines it stands for in `marcadas` (one entry per subject line).
void MarcarAsigsTablaHoras(int linea, const PatronesTabla& patrones, TCuadrante& mapa, std::vector<uint8_t>& marcadas);

}  // namespace medranto
