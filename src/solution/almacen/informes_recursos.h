// The report tables computed from the occupancy grids of the current
// solution: the free periods of every teacher (ProfDisp) and room
// (AulasDisp), and per teacher the hours placed and unplaced, gaps,
// permanence, hours available outside it and whether the busiest and the
// lightest day keep the daily limits (InfoProf).
#pragma once

#include <cstdint>
#include <string>

#include "model/modelo.h"

namespace medranto {

class TDataMod;

// The sums over the rows of the last teachers' information fill: gaps in
// whole hours (each teacher's gap half-slots halved and truncated), placed
// and unplaced hours in exact halves.
struct TotalesInfoProf {
    int32_t huecos = 0;
    float puestas = 0;
    float sinPoner = 0;
};
extern TotalesInfoProf TotalesProf;

// The day column of day d (0 Monday .. 6 Sunday) and period h (0-based):
// "L1" .. "D20".
std::string CampoDia(int d, int h);

// Whether entry e of a kind is free in period h of day d: every layer a
// session of the kind can take (both bands; all ten layers of a room) holds
// no session at either half of the period.
bool PeriodoLibre(TipoRecurso tipo, int e, int d, int h);

// Busiest and lightest day load of teacher p in the first band, in
// half-slots: every step of the day (one half-slot with half hours, else
// one period) whose first half holds a session adds the step, so a session
// counts its length once; 'G' sessions add nothing and free days count 0.
struct CargaDias {
    int maxima = 0;
    int minima = 0;
};
CargaDias CargaDiasProf(int p);

// Rebuilds ProfDisp (teachers) or AulasDisp (rooms); the table is left open
// in NUM order. Returns the number of rows.
int RellenarDisponibles(TDataMod& dm, TipoRecurso tipo);
// Rebuilds InfoProf and TotalesProf; the table is left open in NUM order.
int RellenarInfoProf(TDataMod& dm);

}  // namespace medranto
