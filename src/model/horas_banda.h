// The two bell schedules (bands) and the overlap table of their half-slots.
#pragma once

#include <array>
#include <cstdint>

#include "model/modelo.h"

namespace medranto {

// One row of a bell schedule: row r of a band is half-slot r of the day.
struct THoraBanda {
    Texto<4> N;       // row label ("1", "1\xBD" ...)
    Texto<21> TEXTO;  // free text
    Texto<11> HORA;   // start "HH:MM"
    Texto<12> DURA;   // minutes, as text
    int32_t MinutoInicio = 0;
    int32_t MinutosDuracion = 0;
};

using THorasBanda = std::array<std::array<THoraBanda, MaxMediasDia>, NumBandas>;
extern THorasBanda HorasBanda;

// Normalises HORA and DURA of every row and computes the minute values.
// A row in use whose HORA or DURA is not a number is read leniently (a
// non-digit counts as 0, a bad duration as 55 minutes), keeps its text and
// gets a fault row of table "MARCOSHORARIOS". Returns the number of such rows.
int NormalizarHorasBanda();

// BandasEnUso from the groups' bands (band 0 alone without usarBandas).
void MarcarBandasEnUso();

// SolapeBandas from the minute values of the bands in use: half-slot x of
// band a and y of band b overlap when their intervals share some minute.
void ConstruirSolapeBandas();

inline uint8_t& Solape(int a, int b, int x, int y) {
    return M().SolapeBandas[((a * NumBandas + b) * MaxMediasDia + x) * MaxMediasDia + y];
}

}  // namespace medranto
