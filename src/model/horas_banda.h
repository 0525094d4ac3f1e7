// The two bell schedules (bands), the day-and-period texts printed in the
// cells, and the overlap table of the bands' half-slots. They belong to the
// open timetable (stored in its tables and in the settings files);
// AsignaClav fills the minute fields of each row.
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

// Normalises HORA and DURA of every row and computes the minute values.
// A row in use whose HORA or DURA is not a number is read leniently (a
// non-digit counts as 0, a bad duration as 55 minutes), keeps its text and
// gets a fault row of table "MARCOSHORARIOS". Returns the number of such rows.
int NormalizarHorasBanda();

// Minutes of a row's duration as its text reads (55 when unreadable).
int DuracionFila(THoraBanda fila);
// Minute of the day at which a row starts, as its text reads (a non-digit
// counts as 0).
int InicioFila(THoraBanda fila);
// The rows from `desde` on start `minutos` later: a period was put before
// them. A row whose start is unreadable keeps its text.
void RetrasarFilas(TBandaHoras& filas, int desde, int minutos);

// BandasEnUso from the groups' bands (band 0 alone without usarBandas).
void MarcarBandasEnUso();

// SolapeBandas from the minute values of the bands in use: half-slot x of
// band a and y of band b overlap when their intervals share some minute.
void ConstruirSolapeBandas();

inline uint8_t& Solape(int a, int b, int x, int y) {
    return M().SolapeBandas[((a * NumBandas + b) * MaxMediasDia + x) * MaxMediasDia + y];
}


}  // namespace medranto
