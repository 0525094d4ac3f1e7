// A manual drop on the large school of the generation runner ("grande": 5
// days x 7 periods, 36 groups, about 1200 sessions), placed by a quick run:
// the analysis of a ring at a slot, which tests every member at it
// (displacements, rules broken, cell classes, room choice) and describes
// the rings to displace. Each iteration takes a placed ring out of its
// place, drops it at the next slot of the week and puts it back, outside
// the timing. The rings: a one-hour session, a two-hour block, a
// connection of two groups and a line whose room is chosen among labs.
// Target: under 5 ms a drop.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

#include "comun/centro_prueba.h"
#include "editing/analisis_colocacion.h"
#include "editing/comprobar_colocacion.h"
#include "editing/ficha_sesion.h"
#include "generation/combinaciones.h"
#include "generation/condiciones.h"
#include "generation/estado_generacion.h"
#include "generation/hilo_coloca.h"
#include "model/anillos.h"
#include "model/colocacion.h"
#include "model/utilidades.h"

namespace medranto {
namespace {

void ColocarCentroGrande() {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    if (!CrearModelo()) std::abort();
    VaciarModelo();
    BorrarSolucion(1);
    ConstruirCentro(CentroGrande());
    TValoresCondiciones v = ValoresActuales();
    v.tipo = GenRapidaSinCond;
    CondicionesGeneracion().TipoGeneracion = v.tipo;
    AplicarValores(v);
    CondicionesGeneracion().TiempoSesion = 0;
    SembrarAzar(1);
    PrepararLanzamiento(Modo::PonerTodas);
    PrepararDialogo();
    Ejecucion().InicioGeneracion = Ejecucion().InicioSesion = Reloj::now();
    HiloColoca hilo;
    hilo.Arrancar();
    hilo.Esperar();
}

// The first placed head of a ring of that kind.
int Anillo(const std::function<bool(const TSesion&)>& clase) {
    const auto& ses = M().Sesiones;
    for (int i = 0; i <= M().UltimaSesion; ++i)
        if (EsSesionReal(ses[i]) && ses[i].colocada() && ses[i].parte == 0 && clase(ses[i])) return i;
    return -1;
}

int AnilloDeClase(int clase) {
    switch (clase) {
        case 0:
            return Anillo([](const TSesion& s) {
                return s.numPartes == 1 && s.ncon == IdVacio && s.aula != IdIndeterminado;
            });
        case 1: return Anillo([](const TSesion& s) { return s.numPartes == 2; });
        case 2: return Anillo([](const TSesion& s) { return s.ncon != IdVacio; });
        default: return Anillo([](const TSesion& s) { return s.aula == IdIndeterminado; });
    }
}

void BM_AnalizarSoltada(benchmark::State& state) {
    ColocarCentroGrande();
    const int s = AnilloDeClase(static_cast<int>(state.range(0)));
    if (s < 0) return state.SkipWithError("no ring of that kind is placed");
    const int origen = M().Sesiones[s].hora;
    const int semana = M().mediasSemana();
    TListaDesplazar lista;
    TInformeCambios informe;
    int hora = 0, desplazadas = 0, drops = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QuitarAnillo(s);
        FichaSesion().SesionFicha = s;
        hora = (hora + 2) % semana;
        state.ResumeTiming();
        lista.fill(-1);
        LimpiaCambios(1);
        informe.NumMensajes = 0;
        int resultado = 0, aviso = 0;
        AnalizaColocacion(informe, hora, resultado, aviso, lista);
        state.PauseTiming();
        desplazadas += NumDesplazadas(lista);
        ++drops;
        PonerAnillo(s, origen);
        state.ResumeTiming();
    }
    state.counters["desplazadas"] = drops ? static_cast<double>(desplazadas) / drops : 0.0;
}
BENCHMARK(BM_AnalizarSoltada)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The placement test of one session alone, at every slot in turn.
void BM_ComprobarColocacion(benchmark::State& state) {
    ColocarCentroGrande();
    const int s = AnilloDeClase(0);
    if (s < 0) return state.SkipWithError("no ring placed");
    const int origen = M().Sesiones[s].hora;
    QuitarAnillo(s);
    TListaDesplazar lista;
    int hora = 0;
    for (auto _ : state) {
        lista.fill(-1);
        benchmark::DoNotOptimize(ComprobarColocacion(s, hora, lista));
        hora = (hora + 2) % M().mediasSemana();
    }
    PonerAnillo(s, origen);
}
BENCHMARK(BM_ComprobarColocacion)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace medranto
