/*
 * Turns the bell schedules into pixel columns for the week and cuts them into page-wide sections.
 * CalcularGeometria sets the scale and the shown periods in the shared GeometriaHorarios, and then
 * three steps rewrite it in turn: columns are placed at their clock times, long gaps are folded,
 * and sections are cut. The order matters, since folding moves the x values that the cutting
 * measures. Afterwards CalcularInicioPagina picks where a page begins from the last column each
 * band has printed.
 */
#include "printing/horarios_geometria.h"

#include <algorithm>

#include "model/horas_banda.h"

namespace medranto {

namespace {

int Truncar(double v) { return static_cast<int>(v); }

const THoraBanda& Fila(int banda, int media) {
    return HorasBanda[static_cast<std::size_t>(banda)][static_cast<std::size_t>(std::clamp(media, 0, MaxMediasDia - 1))];
}

int& En(ColumnasBanda& c, int i) { return c[static_cast<std::size_t>(i)]; }
// An index outside the week reads as -1, which lets Existe answer false for it; the writable
// overload above has no such check.
int En(const ColumnasBanda& c, int i) { return i >= 0 && i < MaxColumnasSemana ? c[static_cast<std::size_t>(i)] : -1; }

}  // namespace

// Width decides, not x: a column of width 0 still exists.
bool GeometriaHorarios::Existe(int b, int i) const {
    return b >= 0 && b < NumBandas && bandaEnUso[static_cast<std::size_t>(b)] &&
           En(AnchoColumna[static_cast<std::size_t>(b)], i) >= 0;
}

bool BandaImpresa(int banda) {
    const TModelo& m = M();
    return (banda == 0 || m.usarBandas) && m.BandasEnUso[static_cast<std::size_t>(banda)] != 0;
}

void ColocarColumnas(GeometriaHorarios& g) {
    for (int b = 0; b < NumBandas; ++b) {
        g.bandaEnUso[static_cast<std::size_t>(b)] = BandaImpresa(b);
        g.XColumna[static_cast<std::size_t>(b)].fill(-1);
        g.AnchoColumna[static_cast<std::size_t>(b)].fill(-1);
    }
    const double ppm = g.pixelesPorMinuto;
    // The origin is band 0's first shown period, for both bands, so that they share one time axis.
    const int x0 = Truncar(Fila(0, g.Primera()).MinutoInicio * ppm);
    int desplazamiento = 0, finDia = 0, diaActual = 0;
    g.ParaCadaColumna([&](int d, int s, int i) {
        if (d != diaActual) {
            // finDia already includes the earlier days, so each day adds a single gap. At 1 pixel
            // per minute, with days from minute 480 to 840, day 0 ends at 360, day 1 runs from 370
            // to 730 and day 2 starts at 740.
            desplazamiento = finDia;
            finDia = 0;
            diaActual = d;
        }
        for (int b = 0; b < NumBandas; ++b) {
            if (!g.bandaEnUso[static_cast<std::size_t>(b)]) continue;
            int& x = En(g.XColumna[static_cast<std::size_t>(b)], i);
            int& w = En(g.AnchoColumna[static_cast<std::size_t>(b)], i);
            x = Truncar(Fila(b, s).MinutoInicio * ppm + desplazamiento) - x0;
            if (d > 0) x = Truncar(x + MinutosEntreDias * ppm);
            w = Truncar(Fila(b, s).MinutosDuracion * ppm);
            finDia = std::max(finDia, x + w);
        }
    });
}

// Only time that no column of either schedule takes is folded: with two
// schedules apart in time (a morning and an afternoon shift) one's gap is
// filled by the other's columns, which folding it would lay over them.
void PlegarDescansos(GeometriaHorarios& g) {
    const int hora = Truncar(60 * g.pixelesPorMinuto);
    // A scale too small to give an hour one pixel would make the division below divide by zero.
    if (hora <= 0) return;
    const int columnas = std::min(M().nDias * g.periodosMostrados * 2, MaxColumnasSemana);
    constexpr int Ninguno = 100000;
    int fin = -Ninguno;  // the right edge of the columns up to i, of both schedules
    for (int i = 0; i + g.paso < columnas; i += g.paso) {
        int siguiente = Ninguno;
        for (int b = 0; b < NumBandas; ++b) {
            const auto bi = static_cast<std::size_t>(b);
            if (g.Existe(b, i)) fin = std::max(fin, En(g.XColumna[bi], i) + En(g.AnchoColumna[bi], i));
            if (g.Existe(b, i + g.paso)) siguiente = std::min(siguiente, En(g.XColumna[bi], i + g.paso));
        }
        // Only whole hours are folded: with hora 50, a gap of 130 gives j = 2 and shrinks to 30,
        // while a gap of 45 stays. Overlapping columns give a value below 1.
        const int j = siguiente == Ninguno || fin == -Ninguno ? 0 : (siguiente - fin) / hora;
        if (j < 1) continue;
        // All later columns of both bands move by the same amount, later days included, so their
        // relative times hold and the next steps of the loop measure positions already folded.
        for (int b = 0; b < NumBandas; ++b)
            for (int k = i + g.paso; k < MaxColumnasSemana; ++k)
                if (g.Existe(b, k)) En(g.XColumna[static_cast<std::size_t>(b)], k) -= j * hora;
    }
}

// Each band is cut on its own, and the band with more sections sets the total. With 500 pixels
// available and 120-pixel columns side by side from 0, the column at 480 would end at 600 and
// opens the second section.
void CortarSecciones(GeometriaHorarios& g, int anchoDisponible, double anchoCeldaTotal) {
    std::size_t secciones = 1;
    for (int b = 0; b < NumBandas; ++b) {
        auto& inicios = g.InicioSecciones[static_cast<std::size_t>(b)];
        inicios.assign(1, 0);
        const auto& x = g.XColumna[static_cast<std::size_t>(b)];
        const auto& w = g.AnchoColumna[static_cast<std::size_t>(b)];
        g.ParaCadaColumna([&](int, int, int i) {
            if (!g.Existe(b, i)) return;
            // The last test keeps a column wider than the page from opening a section twice at its
            // own index.
            if (En(x, i) + En(w, i) > En(x, inicios.back()) + anchoDisponible && i != inicios.back()) inicios.push_back(i);
        });
        secciones = std::max(secciones, inicios.size());
    }
    g.NumSecciones = static_cast<int>(secciones);
    g.ColumnasPorPagina = anchoCeldaTotal > 0 ? Truncar(anchoDisponible / anchoCeldaTotal) : 0;
}

void CalcularGeometria(GeometriaHorarios& g, int horaDesde, int horaHasta, double anchoCeldaTotal,
                       int anchoDisponible) {
    const TModelo& m = M();
    g.paso = m.usarMediasHoras ? 1 : 2;
    g.horaDesde = horaDesde;
    g.horaHasta = horaHasta;
    g.periodosMostrados = std::max(0, horaHasta - horaDesde + 1);
    // Half-hour periods double the scale: 30 pixels per half hour and 60 per hour both give 1
    // pixel per minute.
    g.pixelesPorMinuto = (m.usarMediasHoras ? 2 : 1) * anchoCeldaTotal / 60.0;
    ColocarColumnas(g);
    PlegarDescansos(g);
    CortarSecciones(g, anchoDisponible, anchoCeldaTotal);
}

int ColumnaMasAncha(const GeometriaHorarios& g) {
    int ancho = 0;
    for (int b = 0; b < NumBandas; ++b)
        g.ParaCadaColumna([&](int, int, int i) {
            if (g.Existe(b, i)) ancho = std::max(ancho, En(g.AnchoColumna[static_cast<std::size_t>(b)], i));
        });
    return ancho;
}

InicioPagina CalcularInicioPagina(const GeometriaHorarios& g, const std::array<int, NumBandas>& inicioSeccion) {
    auto columna = [&](int b, int i) { return InicioPagina{g.Existe(b, i) ? En(g.XColumna[static_cast<std::size_t>(b)], i) : -1, i}; };
    // The first section starts at the week's first column, whatever the page holds.
    if (inicioSeccion[0] == 0 && inicioSeccion[1] == 0) {
        const InicioPagina a = columna(0, 0), b = columna(1, 0);
        return b.x >= 0 && (a.x < 0 || b.x < a.x) ? b : a;
    }
    // The given index was already shown, so the page starts one step further. The band with the
    // smaller x wins, and band 0 on a tie: x of 700 and 640 gives band 1's column. The returned
    // index belongs to the band chosen.
    const InicioPagina a = columna(0, inicioSeccion[0] + g.paso);
    if (!g.bandaEnUso[1]) return a;
    // A schedule whose columns all printed leaves the page to the other's.
    const InicioPagina b = columna(1, inicioSeccion[1] + g.paso);
    return b.x >= 0 && (a.x < 0 || b.x < a.x) ? b : a;
}

}  // namespace medranto
