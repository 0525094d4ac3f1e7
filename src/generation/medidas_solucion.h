// Measures of a timetable: the nine statistics of a move list with the
// weighted valuation, and the one-line description of a session.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/modelo.h"

namespace medranto {

using Estadisticas = std::array<float, NumEstadisticas>;

// The statistics of the timetable as the grids and sessions stand.
void MedirSolucion(Estadisticas& e);
// The weighted total of the statistics (lower is better).
float Valoracion(const Estadisticas& e);
// Fills the statistics of ListaEstadoActual.
void EvaluarSolucion();

// Description line of a session: 56 columns (subject, group, teacher, room,
// length in steps, type, connection) and 4 terminators; empty for a filler.
constexpr int TamDescripcion = 60;
constexpr int ColumnasDescripcion = 56;
const char* DescribirSesion(int sesion, char* salida);

// The lessons left unplaced (a split block by its first part), in table order.
std::vector<int> SesionesSinColocar();
// One description line per unplaced lesson, each ended by a line break.
std::string ListaSinColocar();

// A fingerprint of the timetable: every session's slot and chosen teacher
// and room. Two runs that agree on it placed the same timetable.
uint64_t HuellaSolucion();

}  // namespace medranto
