// Saving and opening a full-capacity timetable file: 1000 teachers, groups
// and rooms, 4000 subject names, 10000 subject lines and 20000 sessions in
// two-part rings, all placed, on 7 days of 20 periods.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/abrir_horario.h"
#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/salvar_horario.h"
#include "comun/carpeta_temporal.h"
#include "comun/horario_completo_prueba.h"
#include "comun/tablas_entrada_prueba.h"

namespace medranto {
namespace {

// Builds one full timetable, saves it to a temporary file, and times saving and opening that file.
// E() creates the environment at its first call and both benchmarks share it, along with the
// global model behind M(). The constructor saves once itself, so the opening benchmark has a file
// to read even when it is run alone.
struct Entorno {
    CarpetaTemporal carpeta;
    std::unique_ptr<TDataMod> dm;
    std::string ruta;

    Entorno() {
        PrepararCarpetaPrograma();
        dm = std::make_unique<TDataMod>();
        if (!RenovarBasesTrabajo(*dm)) std::abort();
        ruta = carpeta.archivo("Completo.dat");
        ConstruirHorarioCompleto();
        EscribirTablasEntrada(*dm);
        Horario().ArchivoActual = ruta;
        if (!SalvarHorario(*dm, ruta)) std::abort();
    }
};

Entorno& E() {
    static Entorno entorno;
    return entorno;
}

void BM_SalvarHorario(benchmark::State& state) {
    Entorno& e = E();
    for (auto _ : state) benchmark::DoNotOptimize(SalvarHorario(*e.dm, e.ruta));
    state.counters["sesiones"] = M().UltimaSesion + 1;
}
BENCHMARK(BM_SalvarHorario)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AbrirHorario(benchmark::State& state) {
    Entorno& e = E();
    int colocadas = 0;
    for (auto _ : state) benchmark::DoNotOptimize(AbrirHorario(*e.dm, e.ruta));
    // Counted after the loop, so outside the timing, on the model the last opening left.
    // UltimaSesion is the index of the last session, hence the <=, and each comparison adds 0 or
    // 1.
    for (int s = 0; s <= M().UltimaSesion; ++s) colocadas += M().Sesiones[s].hora >= 0;
    state.counters["colocadas"] = colocadas;
    state.counters["lineas"] = M().NumAsig;
}
BENCHMARK(BM_AbrirHorario)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace medranto
