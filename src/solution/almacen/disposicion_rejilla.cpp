/*
 * Lays out a timetable grid in pixels from the clock times of the bell schedules. PrepararRejilla
 * first settles the clamped period range, the scales and the bands, because the helpers read them
 * from the same DisposicionRejilla. One of the two table functions then fills the position and
 * extent of each half-slot shown and closes the long breaks. The matching head function runs last,
 * since most of its row or column sizes are differences between positions that must already be
 * final. An entry of -1 means not laid out, and the later steps skip it by its sign.
 */
#include "solution/almacen/disposicion_rejilla.h"

#include <algorithm>
#include <string>

#include "model/horas_banda.h"

namespace medranto {

namespace {

// The product is truncated, so a distance between two starts can differ by a pixel from the extent
// of the same minutes: at 1.5 pixels a minute, 55 minutes give 82, but starts at 55 and 110 lie at
// 82 and 165, 83 apart.
int Minutos(float pixelesPorMinuto, int32_t minutos) { return static_cast<int>(static_cast<float>(minutos) * pixelesPorMinuto); }

const THoraBanda& Fila(int banda, int media) { return HorasBanda[static_cast<std::size_t>(banda)][static_cast<std::size_t>(media)]; }

int32_t& Pos(DisposicionRejilla& d, int b, int i) { return d.posMediaHora[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)]; }
int32_t& Alto(DisposicionRejilla& d, int b, int i) { return d.altoMediaHora[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)]; }

// Breaks of an hour (`unidad` pixels) or more lose their whole hours: the
// later entries move back. Only time that no entry of any band laid out
// takes is a break: with a morning and an afternoon schedule, one's break
// between two days holds the other's entries, which shortening it would
// lay over them.
void AcortarDescansos(DisposicionRejilla& d, int entradas, int unidad) {
    constexpr int Ninguno = 100000;
    int fin = -Ninguno;  // the end of the entries up to h, of every band
    // The loop stops one step early because each pass compares entry h with entry h + paso.
    for (int h = 0; h < entradas - d.paso; h += d.paso) {
        int siguiente = Ninguno;
        for (int b = 0; b < NumBandas; ++b) {
            if (!d.bandas[static_cast<std::size_t>(b)]) continue;
            // A running maximum, not just the end of entry h: an earlier entry of another band may
            // reach further down and still cover the gap.
            if (Pos(d, b, h) >= 0) fin = std::max(fin, Pos(d, b, h) + Alto(d, b, h));
            if (Pos(d, b, h + d.paso) >= 0) siguiente = std::min(siguiente, Pos(d, b, h + d.paso));
        }
        // Whole hours only, the remainder stays as the visible break: with 60 pixels an hour, an
        // end at 100 and a next start at 250 give 2 hours, which leaves a gap of 30. Overlapping
        // entries give zero or less and are skipped.
        const int horas = siguiente == Ninguno || fin == -Ninguno ? 0 : (siguiente - fin) / unidad;
        if (horas < 1) continue;
        // The shift applies to the rest of the table in each band laid out, so that the bands keep
        // their places relative to each other. Later passes read the shifted positions, and `fin`
        // stays valid because entries up to h do not move.
        for (int b = 0; b < NumBandas; ++b)
            if (d.bandas[static_cast<std::size_t>(b)])
                for (int k = h + d.paso; k <= entradas - d.paso; k += d.paso)
                    if (Pos(d, b, k) >= 0) Pos(d, b, k) -= horas * unidad;
    }
}

// Single-timetable views: time runs down, one entry per half-slot of the day.
void TablaVertical(DisposicionRejilla& d, int mediasDia, int altoLinea) {
    int extra = 0;
    for (int b = 0; b < NumBandas; ++b) {
        if (!d.bandas[static_cast<std::size_t>(b)]) continue;
        for (int h = 0; h < mediasDia; h += d.paso) {
            Pos(d, b, h) = Minutos(d.pixelesPorMinutoV, Fila(b, h).MinutoInicio) + extra;
            Alto(d, b, h) = Minutos(d.pixelesPorMinutoV, Fila(b, h).MinutosDuracion);
            // An entry too short for one line of text is stretched, and the band's later starts
            // move by the same amount so as not to overlap it: with a line of 20 pixels, an extent
            // of 15 becomes 20 and the following starts go down 5.
            if (Alto(d, b, h) < altoLinea) {
                extra += altoLinea - Alto(d, b, h);
                Alto(d, b, h) = altoLinea;
            }
        }
    }
    // At least 1, because AcortarDescansos divides by this unit.
    AcortarDescansos(d, mediasDia, std::max(1, static_cast<int>(d.pixelesPorMinutoV * 60)));
}

// All-entity views: time runs across, one block of entries per day, each
// day ten minutes' width after the end of the previous one.
void TablaHorizontal(DisposicionRejilla& d, int dias, int horaHasta) {
    const int primera = (d.horaDesde - 1) * 2, bloque = 2 * d.numPeriodosVista;
    const int base = Minutos(d.pixelesPorMinutoH, Fila(0, primera).MinutoInicio);
    int x = 0;
    for (int dia = 0; dia < dias; ++dia) {
        int finDia = 0;
        for (int h = primera; h < 2 * horaHasta; h += d.paso) {
            for (int b = 0; b < NumBandas; ++b) {
                if (!d.bandas[static_cast<std::size_t>(b)]) continue;
                // Must agree with Indice: from period 2 with 5 periods shown, `primera` is 2 and
                // `bloque` 10, so half-slot 4 of day 1 goes to entry 12.
                const int i = bloque * dia + h - primera;
                float inicio = static_cast<float>(Fila(b, h).MinutoInicio) * d.pixelesPorMinutoH;
                if (dia > 0) inicio += d.pixelesPorMinutoH * 10;
                // Starts are clock times, so `base` brings the first one to zero and x adds the
                // days before. At 2 pixels a minute, with a first start at minute 480 and a day 0
                // ending at 600, day 1 begins at 960 + 20 + 600 - 960 = 620.
                Pos(d, b, i) = static_cast<int>(inicio + static_cast<float>(x)) - base;
                Alto(d, b, i) = Minutos(d.pixelesPorMinutoH, Fila(b, h).MinutosDuracion);
                // Taken over the bands laid out, so the next day starts after whichever schedule
                // ends last.
                finDia = std::max(finDia, Pos(d, b, i) + Alto(d, b, i));
            }
        }
        x = finDia;
    }
    AcortarDescansos(d, std::min(bloque * dias, NumMediasHoras), std::max(1, static_cast<int>(d.pixelesPorMinutoH * 60)));
}

// The end of the last shown half-slot of band 1 beyond that of band 0.
int ExcesoBanda1(DisposicionRejilla& d, int i) {
    if (!d.bandas[1] || Pos(d, 1, i) < 0 || Pos(d, 0, i) < 0) return 0;
    return std::max(0, Pos(d, 1, i) + Alto(d, 1, i) - (Pos(d, 0, i) + Alto(d, 0, i)));
}

std::string TextoFila(int banda, int media) {
    const THoraBanda& f = Fila(banda, media);
    return f.TEXTO.vacio() ? std::string("00:00-00:00") : std::string(f.TEXTO.str());
}

void CabecerasVerticales(DisposicionRejilla& d, const TModeloCelda& modelo, int horaHasta, const AnchoTexto& ancho) {
    int w0 = 10, w1 = 10;
    for (int h = 2 * (d.horaDesde - 1); h < 2 * horaHasta; h += d.paso) {
        w0 = std::max(w0, ancho(TextoFila(0, h)));
        if (d.bandas[1]) w1 = std::max(w1, ancho(TextoFila(1, h)));
    }
    d.xTextoBanda1 = w0 + 2;
    d.anchoColumna.assign(static_cast<std::size_t>(d.numColumnas), d.anchoTotal - 1);
    // With texts 70 and 60 pixels wide the hour column takes 140 for two bands, and the second
    // text starts at 72; with one band it takes 80.
    d.anchoColumna[0] = modelo.OcultarColumnaHoras ? 0 : d.bandas[1] ? w0 + w1 + 10 : w0 + 10;
    d.altoFila.assign(static_cast<std::size_t>(d.numFilas), 0);
    d.altoFila[0] = 2 * d.altoLetra;
    for (int r = 1; r < d.numFilas; ++r) {
        const int h = d.MediaDeFila(r);
        // A row reaches down to the start of the next one, so a break belongs to the row before
        // it. The last row has no successor and takes its own extent plus what band 1 overhangs.
        if (r + 1 < d.numFilas) d.altoFila[static_cast<std::size_t>(r)] = Pos(d, 0, h + d.paso) - Pos(d, 0, h);
        else d.altoFila[static_cast<std::size_t>(r)] = Alto(d, 0, h) + ExcesoBanda1(d, h);
    }
}

void CabecerasHorizontales(DisposicionRejilla& d, int altoLinea, int numLineas) {
    d.anchoColumna.assign(static_cast<std::size_t>(d.numColumnas), 0);
    d.anchoColumna[0] = d.altoLetra * (d.vista == VistaProfes ? 15 : 4);
    d.altoFila.assign(static_cast<std::size_t>(d.numFilas), numLineas * altoLinea - 1);
    d.altoFila[0] = d.altoLetra * (d.bandas[1] ? 3 : 2);
    const int ultima = d.numColumnas - 1;
    if (ultima < 1) return;
    d.anchoColumna[1] = Alto(d, 0, 0);
    for (int c = 2; c < ultima; ++c)
        d.anchoColumna[static_cast<std::size_t>(c)] = Pos(d, 0, c * d.paso) - Pos(d, 0, (c - 1) * d.paso);
    // Column c shows entry (c - 1) * paso. The last one has no next start to measure to, and when
    // it is also the first, this replaces the width set above.
    const int i = (ultima - 1) * d.paso;
    d.anchoColumna[static_cast<std::size_t>(ultima)] = Alto(d, 0, i) + ExcesoBanda1(d, i);
}

}  // namespace

int DisposicionRejilla::Indice(int dia, int media) const {
    return VistaUnica(vista) ? media : numPeriodosVista * 2 * dia + media - 2 * (horaDesde - 1);
}

int DisposicionRejilla::MediaDeColumna(int n, int& dia) const {
    // The lower bound avoids a division by zero when no period is shown. With 6 periods from the
    // first and step 2, column 8 is day 1, half-slot 2.
    const int porDia = std::max(1, numPeriodosVista * 2 / paso);
    dia = (n - 1) / porDia;
    return 2 * (horaDesde - 1) + ((n - 1) % porDia) * paso;
}

DisposicionRejilla PrepararRejilla(int vista, TModeloCelda& modelo, int numEntidades, int altoLetra, const AnchoTexto& anchoTexto) {
    const TModelo& m = M();
    DisposicionRejilla d;
    d.vista = vista;
    const int medias = m.usarMediasHoras ? 1 : 0, horas = std::clamp(m.nHoras, 1, MaxHoras), dias = std::clamp(m.nDias, 1, MaxDias);
    d.paso = medias ? 1 : 2;
    if (modelo.HoraHasta > horas) modelo.HoraHasta = horas;
    d.horaDesde = std::clamp<int>(modelo.HoraDesde, 1, horas);
    const int horaHasta = std::clamp<int>(modelo.HoraHasta, 0, horas);
    d.numPeriodosVista = std::max(0, horaHasta - d.horaDesde + 1);
    d.anchoTotal = modelo.AnchoCelda + 20 == 0 ? 100 : std::max(1, modelo.AnchoCelda + 20);
    d.altoLetra = std::max(1, altoLetra);
    const int lineas = std::max(1, modelo.NumLineas), altoLinea = std::max(1, modelo.AltoCelda);
    // Sixty minutes take the full height of a cell, twice that with half hours because each half
    // then has its own row: 3 lines of 15 pixels give 0.75 a minute, or 1.5 with halves.
    d.pixelesPorMinutoV = static_cast<float>(lineas * altoLinea * (medias + 1)) / 60.0f;
    d.pixelesPorMinutoH = static_cast<float>((medias + 1) * d.anchoTotal) / 60.0f;
    for (int b = 0; b < NumBandas; ++b)
        d.bandas[static_cast<std::size_t>(b)] = (m.usarBandas || b == 0) && m.BandasEnUso[static_cast<std::size_t>(b)];
    d.bandas[0] = true;  // the first schedule always gives the grid its rows
    // Must come before the tables are filled: with step 2 the odd half-slots are not written and
    // keep this mark.
    for (auto& banda : d.posMediaHora) banda.fill(-1);
    for (auto& banda : d.altoMediaHora) banda.fill(-1);
    if (VistaUnica(vista)) {
        d.numColumnas = dias + 1;
        d.numFilas = d.numPeriodosVista * (medias + 1) + 1;
        TablaVertical(d, 2 * horas, altoLinea);
        CabecerasVerticales(d, modelo, horaHasta, anchoTexto);
    } else {
        d.numColumnas = d.numPeriodosVista * dias * (medias + 1) + 1;
        d.numFilas = std::max(0, numEntidades) + 1;
        TablaHorizontal(d, dias, horaHasta);
        CabecerasHorizontales(d, altoLinea, lineas);
    }
    // Schedules out of order can give negative differences. Columns may be 0, which a hidden hour
    // column needs, but rows keep at least one pixel.
    for (int& a : d.anchoColumna) a = std::max(a, 0);
    for (int& a : d.altoFila) a = std::max(a, 1);
    return d;
}

}  // namespace medranto
