/*
 * Computes the rows of the free-period and teacher information reports from the occupancy grids of
 * the global model. Each fill passes RellenarTablaInforme a function that walks the entries read,
 * skips those EnUso rejects and inserts one row for each of the others. NUM is the entry's index
 * plus one, so skipped entries leave holes in the numbering. TotalesProf is shared state:
 * RellenarInfoProf clears it and FilaInfoProf adds to it as a side effect, so that function must
 * run once per teacher and fill.
 */
#include "solution/almacen/informes_recursos.h"

#include <algorithm>
#include <array>

#include "solution/almacen/informes_sesiones.h"
#include "app/modulo.h"
#include "model/anillos.h"
#include "model/horas_recurso.h"
#include "model/traduccion.h"

namespace medranto {

TotalesInfoProf TotalesProf;

namespace {

constexpr std::array<char, MaxDias> kLetrasDia = {'L', 'M', 'X', 'J', 'V', 'S', 'D'};

// The upper bound also keeps day indexes within kLetrasDia.
int Dias() { return std::clamp(M().nDias, 0, MaxDias); }
int Horas() { return std::clamp(M().nHoras, 0, MaxHoras); }

int Capas(TipoRecurso tipo, const TRejilla& r) {
    return std::min<int>(r.capas, tipo == TipoRecurso::Aula ? NumCapasAula : NumBandas);
}

// PeriodoLibre and CargaDiasProf do not test for a missing grid themselves, so the fills filter
// entries here first.
bool EnUso(TipoRecurso tipo, int e) {
    const TRecurso& r = M().recursos(tipo)[static_cast<std::size_t>(e)];
    return r.id != IdVacio && r.rejilla.celdas;
}

int EntradasLeidas(TipoRecurso tipo) { return std::clamp(M().numRecursos(tipo), 0, MaxProfes); }

FilaInforme FilaDisponible(TipoRecurso tipo, int e) {
    const TRecurso& r = M().recursos(tipo)[static_cast<std::size_t>(e)];
    const bool prof = tipo == TipoRecurso::Prof;
    FilaInforme fila = {{"NUM", Valor::Entero(e + 1)},
                        {prof ? "PROF" : "AULA", TextoAnsi(r.ABREV.str())},
                        {prof ? "NOMPROF" : "NOMAULA", TextoAnsi(r.NOMBRE.str())}};
    for (int d = 0; d < Dias(); ++d)
        for (int h = 0; h < Horas(); ++h)
            fila.emplace_back(CampoDia(d, h), TextoAnsi(PeriodoLibre(tipo, e, d, h) ? "D" : ""));
    return fila;
}

std::string Palabra(bool cumple) { return cumple ? Traducir("SSi", "Si") : Traducir("SNo", "No"); }

FilaInforme FilaInfoProf(int p) {
    const TRecurso& r = M().Profes[static_cast<std::size_t>(p)];
    HorasRecurso horas;
    ContarHorasRecurso(TipoRecurso::Prof, p, horas);
    // Counts are in half-slots. Three gap half-slots add 1 to this total, while the row's own
    // HUECOS shows 1.5; seven placed ones add 3.5 to `puestas`.
    TotalesProf.huecos += horas.huecos / 2;
    TotalesProf.puestas += static_cast<float>(horas.colocadas / 2.0);
    TotalesProf.sinPoner += static_cast<float>(horas.sinColocar / 2.0);
    // The day loads are half-slots in either mode; the limits are hours,
    // as the generation and the placement analysis read them.
    const CargaDias carga = CargaDiasProf(p);
    // Limits are doubled to compare half-slots with half-slots: a maximum of 5 hours against a
    // busiest day of 11 fails (10 < 11), and a minimum of 2 against a lightest day of 4 holds,
    // which gives "No / Si" untranslated.
    const std::string maxmin = Palabra(2 * r.MAXHDIA >= carga.maxima) + " / " + Palabra(carga.minima >= 2 * r.MINHDIA);
    return {{"NUM", Valor::Entero(p + 1)},
            {"PROF", TextoAnsi(r.ABREV.str())},
            {"NOMPROF", TextoAnsi(r.NOMBRE.str())},
            {"PUESTAS", Valor::Real(horas.colocadas / 2.0)},
            {"SINPONER", Valor::Real(horas.sinColocar / 2.0)},
            {"HUECOS", Valor::Real(horas.huecos / 2.0)},
            {"PERMANEN", Valor::Real(horas.permanencia / 2.0)},
            {"HDISPEXT", Valor::Real(M().nDias * M().nHoras - horas.permanencia / 2)},
            {"MAXMIN", TextoAnsi(maxmin)}};
}

}  // namespace

std::string CampoDia(int d, int h) { return kLetrasDia[static_cast<std::size_t>(d)] + std::to_string(h + 1); }

bool PeriodoLibre(TipoRecurso tipo, int e, int d, int h) {
    const TRejilla& r = M().recursos(tipo)[static_cast<std::size_t>(e)].rejilla;
    // The grid runs day after day with two half-slots a period: with 6 periods, day 1 and period 2
    // (both from 0) read slots 16 and 17.
    const int s = (d * Horas() + h) * 2;
    for (int y = 0; y < Capas(tipo, r); ++y)
        if (r.celda(y, s) >= 0 || r.celda(y, s + 1) >= 0) return false;
    return true;
}

CargaDias CargaDiasProf(int p) {
    const TModelo& m = M();
    const TRejilla& r = m.Profes[static_cast<std::size_t>(p)].rejilla;
    const int paso = PasoMedias(), medias = 2 * Horas();
    // The minimum starts high so that the first day replaces it; with no days at all the result
    // stays 0 and 100.
    CargaDias c{0, 100};
    for (int d = 0; d < Dias(); ++d) {
        int carga = 0;
        for (int j = 0; j < medias; j += paso) {
            // Only the first layer is read. The range test comes before the index because empty
            // cells hold negative values. Without half hours the step is 2, so a day of three
            // taught periods loads 6.
            const int32_t s = r.celda(0, d * medias + j);
            if (s >= 0 && s < MaxSesiones && m.Sesiones[static_cast<std::size_t>(s)].tipo != 'G') carga += paso;
        }
        c.maxima = std::max(c.maxima, carga);
        c.minima = std::min(c.minima, carga);
    }
    return c;
}

int RellenarDisponibles(TDataMod& dm, TipoRecurso tipo) {
    Tabla& t = tipo == TipoRecurso::Prof ? dm.TablaProfDisp : dm.TablaAulasDisp;
    return RellenarTablaInforme(dm, t, [tipo](FilasInforme& escritas) {
        int filas = 0;
        for (int e = 0; e < EntradasLeidas(tipo); ++e)
            if (EnUso(tipo, e)) {
                escritas.Insertar(FilaDisponible(tipo, e));
                ++filas;
            }
        return filas;
    });
}

int RellenarInfoProf(TDataMod& dm) {
    // Cleared before the fill, or the sums of the previous one would be added to.
    TotalesProf = {};
    return RellenarTablaInforme(dm, dm.TablaInfoProf, [](FilasInforme& escritas) {
        int filas = 0;
        for (int p = 0; p < EntradasLeidas(TipoRecurso::Prof); ++p)
            if (EnUso(TipoRecurso::Prof, p)) {
                escritas.Insertar(FilaInfoProf(p));
                ++filas;
            }
        return filas;
    });
}

}  // namespace medranto
