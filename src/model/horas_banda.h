// The two bell schedules and the day-and-period texts printed in the cells.
// They belong to the open timetable (stored in its tables and in the
// settings files); AsignaClav fills the minute fields of each row.
#pragma once

#include <array>
#include <cstdint>

#include "model/modelo.h"
#include "model/texto.h"

namespace medranto {

// One row of a bell schedule: half-slot r of the day.
struct THoraBanda {
    Texto<4> N;           // row label: "1", "1\xBD", ...
    Texto<21> TEXTO;      // free period text
    uint8_t LargoHORA = 0;
    Texto<10> HORA;       // start time "HH:MM"
    uint8_t LargoDURA = 0;
    Texto<11> DURA;       // duration in minutes, as text
    int32_t MinutoInicio = 0;
    int32_t MinutosDuracion = 0;
};

using TBandaHoras = std::array<THoraBanda, MaxMediasDia>;
using TTextosDia = std::array<Texto<21>, MaxMediasDia>;

extern std::array<TBandaHoras, NumBandas> HorasBanda;
extern std::array<std::array<TTextosDia, MaxDias>, NumBandas> TextosDiasHoras;

// Rows and texts of a new timetable, for both schedules.
void BandasPorDefecto();

}  // namespace medranto
