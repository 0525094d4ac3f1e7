// Priority order of the subject lines before the session table is built:
// the difficulty score of every line, the sort by it, and the work arrays
// of the search that every preparation resets.
#pragma once

#include <cstdint>
#include <vector>

namespace medranto {

// One entry of the priority list.
struct TPrioridad {
    int32_t IndiceAsig = 0;
    int32_t HorasUtiles = 0;  // usable half-slots of the line's merged map
    float Puntuacion = 0;     // difficulty score
};

struct TEstadoAula {
    int32_t Profesor = 0;
    int32_t PlazasLibres = 0;
    int32_t Ocupacion = 0;
};

// Sorted by Numerar (one entry per subject line), freed by Apila.
extern std::vector<TPrioridad> ListaPrioridad;

// Work arrays of the search, indexed by record id and sized to the
// capacities, so any real id is in range. Reset by every Numerar.
extern std::vector<TEstadoAula> EstadosAula;
extern std::vector<int32_t> AlumnosProf;
extern std::vector<int32_t> CargaProf;
extern std::vector<int32_t> CargaGrupo;
extern std::vector<int32_t> CargaAula;
extern std::vector<uint8_t> PonderacionGrupo;

// Load per usable half-slot of each group, teacher and room, and the member
// count of each connection; they exist only while Numerar runs.
extern std::vector<float> IndiceCargaGrupo;
extern std::vector<float> IndiceCargaProf;
extern std::vector<float> IndiceCargaAula;
extern std::vector<float> PesoConex;

// Keys and connections, checks and warnings, scores and the sorted list.
// 1 done; 0 after a reported failure (nothing more for the caller to do).
int Numerar();

float DificultadSesiones(int linea);
// Member lines of connection n (at most 200); 0 without a member list.
float ContarMiembrosConex(int n);

// "-Un momento... organizando" with the phase number in panel 0, and the
// hourglass; TerminarOrganizando empties the panel and restores the cursor.
void MostrarOrganizando(int fase);
void TerminarOrganizando();

}  // namespace medranto
