// Where the columns of the collective timetables fall: every shown period
// of the week laid out at its clock time from the bell schedules (both
// schedules on one time axis), days 10 minutes apart, breaks of an hour or
// more folded, and the week cut into horizontal sections as wide as the
// page. Plain computation over the model, no printing.
#pragma once

#include <array>
#include <vector>

#include "model/modelo.h"

namespace medranto {

constexpr int MaxColumnasSemana = NumMediasHoras;  // one per half-slot of the week
constexpr int MinutosEntreDias = 10;

using ColumnasBanda = std::array<int, MaxColumnasSemana>;

struct GeometriaHorarios {
    int paso = 2;                  // half-slots from one column to the next
    int horaDesde = 1, horaHasta = 1;
    int periodosMostrados = 1;
    double pixelesPorMinuto = 1;
    std::array<bool, NumBandas> bandaEnUso{};
    // Per band and column index: x from the first column, and width; -1 where no column exists.
    std::array<ColumnasBanda, NumBandas> XColumna{}, AnchoColumna{};
    // Per band: the column index at which each section starts (the first is 0).
    std::array<std::vector<int>, NumBandas> InicioSecciones;
    int NumSecciones = 1;
    int ColumnasPorPagina = 0;

    // First shown half-slot of a day.
    int Primera() const { return (horaDesde - 1) * 2; }
    // Column index of day d and half-slot s of the day.
    int Indice(int d, int s) const { return d * periodosMostrados * 2 + s - Primera(); }
    // Whether column index i exists in band b.
    bool Existe(int b, int i) const;
    // Calls f(d, s, i) for every shown column of the week, in order.
    template <typename F>
    void ParaCadaColumna(F f) const {
        for (int d = 0; d < M().nDias && d < MaxDias; ++d)
            for (int s = Primera(); s < horaHasta * 2; s += paso) f(d, s, Indice(d, s));
    }
};

// Whether a band's columns are printed: band 0 always, band 1 with two
// schedules, each only while some group uses it.
bool BandaImpresa(int banda);

// Fills the geometry for the shown periods [horaDesde, horaHasta] (already
// within the timetable's periods) at `anchoCeldaTotal` pixels per hour of
// clock time (per half hour with half-hour periods): columns, folded
// breaks and sections of `anchoDisponible` pixels.
void CalcularGeometria(GeometriaHorarios& g, int horaDesde, int horaHasta, double anchoCeldaTotal,
                       int anchoDisponible);

// Steps of CalcularGeometria, in its order.
void ColocarColumnas(GeometriaHorarios& g);
void PlegarDescansos(GeometriaHorarios& g);
void CortarSecciones(GeometriaHorarios& g, int anchoDisponible, double anchoCeldaTotal);

// The width of the widest column of the week, of either schedule (0 when
// none is shown).
int ColumnaMasAncha(const GeometriaHorarios& g);

// Where a page's columns start: the column index and its x; x < 0 when
// no column is left. `inicioSeccion` holds, per band, the last column
// shown by the previous section (0 for the first section).
struct InicioPagina {
    int x = -1;
    int columna = -1;
};
InicioPagina CalcularInicioPagina(const GeometriaHorarios& g, const std::array<int, NumBandas>& inicioSeccion);

}  // namespace medranto
