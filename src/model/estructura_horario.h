// The day x hour structure of the timetable and the general switches that
// the data impose: cuts of the day, sessions beyond a smaller structure,
// re-laying of every time map when the days or periods change.
#pragma once

#include <array>
#include <cstdint>

namespace medranto {

// Whenever a cut is 0, every later cut must be 0 too.
bool CortesAcumulados(const std::array<int32_t, 6>& cortes);

// The switches the subject lines and conditions need, whatever the user ticks.
struct OpcionesExigidas {
    bool profIndet = false;   // a line with an undetermined teacher
    bool aulaIndet = false;   // a line with an undetermined room
    bool aulasAlter = false;  // a line with two or more rooms
    bool conexFlex = false;   // a line in a flexible connection
    bool macros = false;      // a condition code on a line or a resource
};

// Looks up the room of every subject line again (two or more rooms make it
// undetermined) and tells which switches the data need.
OpcionesExigidas ReasignarAulasYOpciones();

// Placed sessions whose day or half-slot lies beyond `dias` x `horas`.
int SesionesFueraDeEstructura(int dias, int horas);
// Takes the rings of those sessions out of the grids.
void QuitarSesionesFueraDeEstructura(int dias, int horas);

// Re-lays the time maps, occupancy grids, free cell texts and placed
// sessions from nDias x nHoras to `dias` x `horas` (the model's values are
// left to the caller). Does nothing outside 1..7 days and 1..20 periods.
void Redimensiona(int dias, int horas);

}  // namespace medranto
