// Data the search reads at every step, kept ready for the length of one run
// of a mode instead of recomputed: the rings of the session table and the
// merged maps of subject lines, teachers, groups and rooms and whether their
// condition codes can fail, the sessions of each subject line. A run never changes what they are built from (links,
// lines, maps, condition codes); the next run builds them again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/modelo.h"

namespace medranto {

class DatosListos {
public:
    DatosListos();
    ~DatosListos();
    DatosListos(const DatosListos&) = delete;
    DatosListos& operator=(const DatosListos&) = delete;
};

// The number of the run in progress, a new one for every run of a mode; 0
// outside a run. State kept between the searches of a run (what a search
// leaves behind for the next one to clear) is trusted only within the run
// that built it.
uint32_t RunActual();

// The maps kept ready, one per record of their kind.
enum class ClaseMapa {
    Candidatos,  // a subject line's merged map of candidate cells
    PrefLinea,   // a subject line's map with the levels of its condition code
    PrefProf,    // a teacher's, group's or room's map with its code written over it
    PrefGrupo,
    PrefAula,
    Num
};
using ConstruirMapa = void (*)(int indice, TCuadrante& mapa);

// The map of record `indice`, built by `construir` the first time a run asks
// for it; nullptr outside a run (the caller then builds what it needs).
const TCuadrante* MapaListo(ClaseMapa clase, int indice, ConstruirMapa construir);

// The map of record `indice` as MapaListo gives it, and whether its
// condition code (a line's for PrefLinea, a resource's for PrefProf,
// PrefGrupo, PrefAula) has an entry that can fail, read once per run: one
// look for both; neither outside a run or past the records kept ready.
struct PrefLista {
    const TCuadrante* mapa = nullptr;
    std::optional<bool> activo;
};
PrefLista PrefListaDe(ClaseMapa clase, int indice, ConstruirMapa construir, const TCodigoPref& codigo);

// The sessions of subject line `linea` in index order, kept ready for a run;
// nothing outside a run or for an index outside the lines.
std::optional<std::span<const int32_t>> SesionesDeLineaListas(int32_t linea);

// A list of numbers per subject line (rooms its fields name, ...), built by
// `construir` the first time a run asks for it; nothing outside a run or
// past the highest line with sessions.
using ConstruirLista = void (*)(int32_t linea, std::vector<int32_t>& lista);
std::optional<std::span<const int32_t>> ListaDeLinea(int32_t linea, ConstruirLista construir);

}  // namespace medranto
