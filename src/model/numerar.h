// Priority order of the subject lines before the session table is built:
// the difficulty score of every line, the sort by it, and the work arrays
// of the search that every preparation resets.
#pragma once

#include <cstdint>
#include <vector>

#include "model/trabajo_busqueda.h"

namespace medranto {

// One entry of the priority list.
struct TPrioridad {
    int32_t IndiceAsig = 0;
    int32_t HorasUtiles = 0;  // usable half-slots of the line's merged map
    float Puntuacion = 0;     // difficulty score
};

// Sorted by Numerar (one entry per subject line), freed by Apila.
extern std::vector<TPrioridad> ListaPrioridad;

// The search's work arrays (loads, weighted hours, room states) are those
// of TrabajoBusqueda(), reset by every Numerar.

// Load per usable half-slot of each group, teacher and room, and the member
// count of each connection; they exist only while Numerar runs.
extern std::vector<float> IndiceCargaGrupo;
extern std::vector<float> IndiceCargaProf;
extern std::vector<float> IndiceCargaAula;
extern std::vector<float> PesoConex;

// Keys and connections, checks and warnings, scores and the sorted list.
// 1 done; 0 after a reported failure (nothing more for the caller to do).
[[nodiscard]] int Numerar();

float DificultadSesiones(int linea);
// Member lines of connection n (at most 200); 0 without a member list.
float ContarMiembrosConex(int n);

// "-Un momento... organizando" with the phase number in panel 0, and the
// hourglass; TerminarOrganizando empties the panel and restores the cursor.
void MostrarOrganizando(int fase);
void TerminarOrganizando();

}  // namespace medranto
