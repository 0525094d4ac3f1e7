#include "generation/datos_listos.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "generation/sesion_motor.h"
#include "model/anillos.h"
#include "model/evaluacion_condiciones.h"

namespace medranto {

namespace {

constexpr int kClases = static_cast<int>(ClaseMapa::Num);

int Capacidad(ClaseMapa clase) {
    return clase == ClaseMapa::Candidatos || clase == ClaseMapa::PrefLinea ? MaxAsig : MaxProfes;
}

// One past the highest record of the kind in use.
int EnUso(TipoRecurso tipo) {
    int n = static_cast<int>(M().recursos(tipo).size());
    while (n > 0 && !RecursoEnUso(tipo, n - 1)) --n;
    return n;
}

// What a code's entries tell, once read in the current run.
enum class Codigo : uint8_t { SinLeer, Inactivo, Activo };

// The maps of every kind and whether each is built in the current run, and
// what each record's condition code tells, for the records in use (a record
// past them gets nothing kept ready).
struct Mapas {
    std::array<std::vector<TCuadrante>, kClases> mapas;
    std::array<std::vector<uint8_t>, kClases> hechos;
    std::array<std::vector<Codigo>, kClases> codigos;
    void preparar(int lineas) {
        const std::array<int, kClases> usados{lineas, lineas, EnUso(TipoRecurso::Prof), EnUso(TipoRecurso::Grup),
                                              EnUso(TipoRecurso::Aula)};
        for (int k = 0; k < kClases; ++k) {
            const auto n = static_cast<std::size_t>(std::min(usados[k], Capacidad(static_cast<ClaseMapa>(k))));
            if (mapas[k].size() < n) mapas[k].resize(n);
            hechos[k].assign(n, 0);
            codigos[k].assign(n, Codigo::SinLeer);
        }
    }
};

std::unique_ptr<Mapas> gMapas;

// The sessions of every line in one array, line after line, each in index
// order; `desde[l]` .. `desde[l + 1]` are those of line l.
struct SesionesPorLinea {
    std::vector<int32_t> sesiones;
    std::vector<int32_t> desde;
    void construir() {
        const auto& ses = M().Sesiones;
        const int ultima = std::min(M().UltimaSesion, MaxSesiones - 1);
        desde.assign(MaxAsig + 1, 0);
        for (int x = 0; x <= ultima; ++x)
            if (EsLinea(ses[x].asignatura)) ++desde[static_cast<std::size_t>(ses[x].asignatura) + 1];
        for (std::size_t l = 1; l < desde.size(); ++l) desde[l] += desde[l - 1];
        sesiones.assign(static_cast<std::size_t>(desde.back()), 0);
        std::vector<int32_t> libre(desde.begin(), desde.end() - 1);
        for (int x = 0; x <= ultima; ++x)
            if (EsLinea(ses[x].asignatura)) sesiones[static_cast<std::size_t>(libre[ses[x].asignatura]++)] = x;
    }
    // One past the highest line with sessions.
    int conSesiones() const {
        int n = MaxAsig;
        while (n > 0 && desde[static_cast<std::size_t>(n)] == desde[static_cast<std::size_t>(n) - 1]) --n;
        return n;
    }
};
SesionesPorLinea gLineas;

// The lists per line asked for in this run, by their builder, for the
// lines up to the highest with sessions (a session asks for its own line's).
struct ListasDeLinea {
    ConstruirLista construir = nullptr;
    std::vector<std::vector<int32_t>> listas;
    std::vector<uint8_t> hechas;
};
std::vector<ListasDeLinea> gListas;
int gLineasConListas = 0;
std::atomic<bool> gEnRun{false};
uint32_t gRuns = 0;

}  // namespace

DatosListos::DatosListos() {
    PrepararAnillos();
    if (!gMapas) gMapas = std::make_unique<Mapas>();
    gLineas.construir();
    gLineasConListas = gLineas.conSesiones();
    gMapas->preparar(gLineasConListas);
    gListas.clear();
    if (++gRuns == 0) ++gRuns;
    gEnRun = true;
}

DatosListos::~DatosListos() {
    gEnRun = false;
    OlvidarAnillos();
}

uint32_t RunActual() { return gEnRun ? gRuns : 0; }

namespace {

// Record i of kind k is kept ready in this run.
bool Listo(std::size_t k, int indice) {
    return gEnRun && indice >= 0 && static_cast<std::size_t>(indice) < gMapas->hechos[k].size();
}

const TCuadrante* MapaDe(std::size_t k, std::size_t i, int indice, ConstruirMapa construir) {
    TCuadrante& mapa = gMapas->mapas[k][i];
    if (!gMapas->hechos[k][i]) {
        construir(indice, mapa);
        gMapas->hechos[k][i] = 1;
    }
    return &mapa;
}

}  // namespace

const TCuadrante* MapaListo(ClaseMapa clase, int indice, ConstruirMapa construir) {
    const auto k = static_cast<std::size_t>(clase);
    return Listo(k, indice) ? MapaDe(k, static_cast<std::size_t>(indice), indice, construir) : nullptr;
}

PrefLista PrefListaDe(ClaseMapa clase, int indice, ConstruirMapa construir, const TCodigoPref& codigo) {
    const auto k = static_cast<std::size_t>(clase), i = static_cast<std::size_t>(indice);
    if (!Listo(k, indice)) return {};
    Codigo& leido = gMapas->codigos[k][i];
    if (leido == Codigo::SinLeer) leido = CodigoConEntradasActivas(codigo) ? Codigo::Activo : Codigo::Inactivo;
    return {MapaDe(k, i, indice, construir), leido == Codigo::Activo};
}

std::optional<std::span<const int32_t>> SesionesDeLineaListas(int32_t linea) {
    if (!gEnRun || !EsLinea(linea)) return std::nullopt;
    const auto l = static_cast<std::size_t>(linea);
    return std::span<const int32_t>(gLineas.sesiones).subspan(
        static_cast<std::size_t>(gLineas.desde[l]), static_cast<std::size_t>(gLineas.desde[l + 1] - gLineas.desde[l]));
}

std::optional<std::span<const int32_t>> ListaDeLinea(int32_t linea, ConstruirLista construir) {
    if (!gEnRun || linea < 0 || linea >= gLineasConListas) return std::nullopt;
    auto clase = std::find_if(gListas.begin(), gListas.end(), [&](const auto& l) { return l.construir == construir; });
    if (clase == gListas.end()) {
        const auto n = static_cast<std::size_t>(gLineasConListas);
        gListas.push_back({construir, std::vector<std::vector<int32_t>>(n), std::vector<uint8_t>(n)});
        clase = gListas.end() - 1;
    }
    const auto l = static_cast<std::size_t>(linea);
    if (!clase->hechas[l]) {
        construir(linea, clase->listas[l]);
        clase->hechas[l] = 1;
    }
    return std::span<const int32_t>(clase->listas[l]);
}

}  // namespace medranto
