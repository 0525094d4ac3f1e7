#include "generation/datos_listos.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "model/anillos.h"

namespace medranto {

namespace {

constexpr int kClases = static_cast<int>(ClaseMapa::Num);

int Capacidad(ClaseMapa clase) {
    return clase == ClaseMapa::Candidatos || clase == ClaseMapa::PrefLinea ? MaxAsig : MaxProfes;
}

// The maps of every kind and whether each is built in the current run.
struct Mapas {
    std::array<std::vector<TCuadrante>, kClases> mapas;
    std::array<std::vector<uint8_t>, kClases> hechos;
    Mapas() {
        for (int k = 0; k < kClases; ++k) {
            mapas[k].resize(static_cast<std::size_t>(Capacidad(static_cast<ClaseMapa>(k))));
            hechos[k].resize(mapas[k].size());
        }
    }
};

std::unique_ptr<Mapas> gMapas;
std::atomic<bool> gEnRun{false};

}  // namespace

DatosListos::DatosListos() {
    PrepararAnillos();
    if (!gMapas) gMapas = std::make_unique<Mapas>();
    for (auto& h : gMapas->hechos) std::fill(h.begin(), h.end(), 0);
    gEnRun = true;
}

DatosListos::~DatosListos() {
    gEnRun = false;
    OlvidarAnillos();
}

const TCuadrante* MapaListo(ClaseMapa clase, int indice, ConstruirMapa construir) {
    if (!gEnRun || indice < 0 || indice >= Capacidad(clase)) return nullptr;
    const auto k = static_cast<std::size_t>(clase), i = static_cast<std::size_t>(indice);
    TCuadrante& mapa = gMapas->mapas[k][i];
    if (!gMapas->hechos[k][i]) {
        construir(indice, mapa);
        gMapas->hechos[k][i] = 1;
    }
    return &mapa;
}

}  // namespace medranto
