// The general parameters of the open timetable as the dialog edits them,
// their apply step, and the settings of a new timetable.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace medranto {

struct TValoresParaGen {
    int32_t dias = 5, horas = 6;
    std::array<int32_t, 6> cortes{};
    int32_t maxPrDia = 5, minPrDia = 2;
    bool mediasHoras = false, prGrAs = false, profIndet = false, aulaIndet = false, aulasAlter = false,
         conexFlex = false, macrosPref = false, usarBandas = false, nombresAsig = false, concierto = false,
         noNuevos = false;
};

TValoresParaGen ValoresDelModelo();

// True when the cuts are accumulated to the left; otherwise says so.
bool ComprobarCortes(const std::array<int32_t, 6>& cortes);

// Results of the apply step, as the dialog closes: OK, Cancel (the user
// declined to lose sessions, or half hours are in use), Repetir (faults in
// the bell schedules: the caller shows the dialog again), and CortesRechazados
// (the cuts are not accumulated to the left: nothing was stored).
enum class ResultadoParaGen { OK = 1, Cancelar = 2, Repetir = 3, CortesRechazados = 4 };

// Stores the values (each brought into its range) into the model, changes
// the day x hour structure when the days or periods differ, rebuilds the
// keys and checks the bell schedules. The bell-schedule rows are taken as
// the model holds them.
ResultadoParaGen AplicarParametrosGenerales(TValoresParaGen v);

// The first period shown of every cell model becomes 1, the last nHoras.
void HorasDeModelosCelda();

// An empty timetable with the settings, bell schedules, printed words and
// day names of a new one (half hours on whole periods keep their setting).
void PrepararNuevoHorario();
// The marks of a new timetable, once its general parameters are set.
void MarcasNuevoHorario();

// Data folder of medranto.ini in the current folder (the program folder
// when missing), and the path of a new timetable in it.
void LeerCarpetaDatos();
std::string RutaNuevoHorario();
// The data folder becomes the current folder, with a trailing separator.
void CarpetaDatosActual();

// A fresh session table in place of the solution: 1 done, 0 when the data
// have faults (listed by the checks), -1 when the table could not be built.
// The previous solution is gone in every case.
[[nodiscard]] int NuevaSolucion();

}  // namespace medranto
