#include "generation/medias_regen.h"

#include <algorithm>

#include "model/anillos.h"

namespace medranto {

namespace {

constexpr int kPasoEntero = 2;  // half-slots of a record built by whole periods

// Half j of the whole period v.
void Mitad(TSesion& s, const TSesion& v, int j) {
    s.duracion = 1;
    s.parte = static_cast<int16_t>(v.parte * kPasoEntero + j);
    s.numPartes = static_cast<int16_t>(std::max<int>(v.numPartes, 1) * kPasoEntero);
    s.desplazamiento = static_cast<int16_t>(v.desplazamiento * kPasoEntero);
    s.columnaConex = v.columnaConex * kPasoEntero + j;
    s.bloque = BloqueDeLaTablaNueva;
    if (v.hora >= 0) s.hora = v.hora + j;
}

bool PorPeriodos(const std::vector<TSesion>& viejas) {
    return std::any_of(viejas.begin(), viejas.end(), [](const TSesion& v) { return v.duracion == kPasoEntero; });
}

// The records of one old record: two halves of a whole period, two
// fillers for a filler, else itself.
void Partir(const TSesion& v, int32_t indice, std::vector<TSesion>& partidas, std::vector<int32_t>& origen) {
    const bool relleno = v.asignatura == IdVacio;
    if (v.duracion != kPasoEntero && !relleno) {
        partidas.push_back(v);
        origen.push_back(indice);
        return;
    }
    for (int j = 0; j < kPasoEntero; ++j) {
        TSesion s = v;
        if (!relleno) Mitad(s, v, j);
        partidas.push_back(s);
        origen.push_back(indice);
    }
}

}  // namespace

bool PartirEnMedias(const std::vector<TSesion>& viejas, std::vector<TSesion>& partidas, std::vector<int32_t>& origen) {
    partidas.clear();
    origen.clear();
    if (PasoMedias() != 1 || !PorPeriodos(viejas)) return false;
    const int ultima = static_cast<int>(viejas.size()) - 1;
    for (int h = 0; h <= ultima;) {
        // A ring is a block of consecutive records whose head points to the
        // last, as the rebuild walks them.
        int n = viejas[static_cast<std::size_t>(h)].siguiente - h + 1;
        if (n < 1 || h + n - 1 > ultima) n = 1;
        const int32_t primera = static_cast<int32_t>(partidas.size());
        for (int k = h; k < h + n; ++k) Partir(viejas[static_cast<std::size_t>(k)], k, partidas, origen);
        const int32_t final = static_cast<int32_t>(partidas.size()) - 1;
        for (int32_t i = primera; i <= final; ++i)
            partidas[static_cast<std::size_t>(i)].siguiente = i == primera ? final : i - 1;
        h += n;
    }
    return true;
}

std::vector<int32_t> NuevasDeViejas(const std::vector<int32_t>& nuevaDePartida, const std::vector<int32_t>& origen,
                                    std::size_t viejas) {
    std::vector<int32_t> nuevaDe(viejas, -1);
    for (std::size_t i = nuevaDePartida.size(); i-- > 0;) {
        const auto o = static_cast<std::size_t>(origen[i]);
        if (origen[i] >= 0 && o < viejas && nuevaDePartida[i] >= 0) nuevaDe[o] = nuevaDePartida[i];
    }
    return nuevaDe;
}

}  // namespace medranto
