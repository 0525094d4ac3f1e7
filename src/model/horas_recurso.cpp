/*
 * Counts, in half-slots, how a resource's sessions fill its days, and separately how many sessions
 * are reassigned to another resource. The first count walks the grid of one entry part by part,
 * the second goes over the session list, and neither changes the model's own data.
 */
#include "model/horas_recurso.h"

#include <algorithm>

#include "model/cargas.h"

namespace medranto {

namespace {

// True when a part of the day starts at half-slot j (0, or twice a cut).
bool EmpiezaParte(const TModelo& m, int j) {
    // Cuts are in periods, so a cut of 4 starts a part at half-slot 8 and the part before ends at
    // 7; a cut of 0 is unused.
    return j == 0 || std::any_of(m.Corte.begin(), m.Corte.end(), [j](int32_t c) { return c > 0 && 2 * c == j; });
}

// True when a part of the day ends at half-slot j.
bool AcabaParte(const TModelo& m, int j) { return j + 1 == 2 * m.nHoras || EmpiezaParte(m, j + 1); }

int TipoCarga(TipoRecurso tipo) { return tipo == TipoRecurso::Grup ? 1 : tipo == TipoRecurso::Prof ? 2 : 3; }

}  // namespace

bool ContarHorasRecurso(TipoRecurso tipo, int indice, HorasRecurso& horas) {
    TModelo& m = M();
    if (indice < 0 || indice >= std::min(m.numRecursos(tipo), 1000)) return false;
    const TRecurso& r = m.recursos(tipo)[static_cast<std::size_t>(indice)];
    if (r.id == IdVacio || !r.rejilla.celdas) return false;
    horas = HorasRecurso{};
    const int capas = std::min<int>(r.rejilla.capas, tipo == TipoRecurso::Aula ? NumCapasAula : NumBandas);
    const int mediasDia = std::clamp(m.nHoras, 1, MaxHoras) * 2, dias = std::clamp(m.nDias, 1, MaxDias);
    for (int d = 0; d < dias; ++d) {
        int primera = mediasDia + 1, ultima = -1, ocupadas = 0;
        for (int j = 0; j < mediasDia; ++j) {
            // Starting afresh at each part keeps the break between parts from counting as a gap.
            if (EmpiezaParte(m, j)) primera = mediasDia + 1, ultima = -1, ocupadas = 0;
            bool ocupada = false;
            for (int y = 0; y < capas; ++y) {
                if (r.rejilla.celda(y, d * mediasDia + j) < 0) continue;
                ocupada = true;
                ++horas.colocadas;
            }
            if (ocupada) {
                primera = std::min(primera, j);
                ultima = std::max(ultima, j);
                ++ocupadas;
            }
            // A part with no session adds nothing. Sessions at half-slots 2, 3 and 6 give a span
            // of 5 and 2 gaps.
            if (AcabaParte(m, j) && ultima >= 0) {
                horas.huecos += ultima - primera + 1 - ocupadas;
                horas.permanencia += ultima - primera + 1;
            }
        }
    }
    // Kept at 0 when more is placed than the load asks for.
    horas.sinColocar = std::max(0, CalcularCarga(TipoCarga(tipo), indice) - horas.colocadas);
    return true;
}

int ContarReasignadas(TipoRecurso tipo, int indice) {
    const TModelo& m = M();
    int n = 0;
    for (int i = 0; i <= m.UltimaSesion && i < MaxSesiones; ++i) {
        const TSesion& s = m.Sesiones[static_cast<std::size_t>(i)];
        // The range tests leave out sessions with no reassignment or an undetermined one. A
        // session matching by both its own and its chosen resource counts once.
        switch (tipo) {
            case TipoRecurso::Prof:
                n += (s.prof == indice || s.profElegido == indice) && s.profReasig >= 0 && s.profReasig < IdIndeterminado;
                break;
            case TipoRecurso::Grup: n += s.grupo == indice && s.grupoReasig >= 0 && s.grupoReasig < IdIndeterminado; break;
            case TipoRecurso::Aula:
                n += (s.aula == indice || s.aulaElegida == indice) && s.aulaReasig >= 0 && s.aulaReasig < IdIndeterminado;
                break;
        }
    }
    return n;
}

}  // namespace medranto
