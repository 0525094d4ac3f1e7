// The subject-line checks at full capacity: 7 days x 20 periods, 1000
// teachers, 10000 subject lines, either in 910 normal connections of 11
// lines or in 500 flexible connections of 20 levels.
#include <benchmark/benchmark.h>

#include "comun/puertos_prueba.h"
#include "modelo_pleno.h"

#include <string>

#include "model/errores_entrada.h"
#include "model/destino_errores.h"
#include "model/modelo.h"

namespace medranto {
namespace {

// Times ComprobarAsig() on a model whose lines are joined in normal connections for argument 0 and
// in flexible ones for argument 1. The findings go to an in-memory destination installed as the
// error port, and its row count is checked after the loop.
void LlenarModelo(bool flexibles) {
    bench::ModeloPleno(false);
    bench::Recursos(TipoRecurso::Prof, 'P');
    TModelo& m = M();
    for (int i = 0; i < MaxAsig; ++i) {
        TAsignatura& a = m.Asignaturas[i];
        a.id = i;
        a.ASIG.asignar("MAT");
        a.PROF.asignar(("P" + std::to_string(i % MaxProfes)).c_str());
        a.NHORAS.asignar("4");
        a.SESI.asignar("1111");
        a.SESICON.asignar("11");
        if (flexibles) {
            a.NCONFLEX = static_cast<int16_t>(1 + i / 20);
            a.NIVELCON = static_cast<int16_t>(1 + i % 20);
            m.Conexiones[a.NCONFLEX].NCol = 2;
        } else {
            a.NCON = static_cast<int16_t>(1 + i / 11);
        }
    }
    m.NumAsig = MaxAsig;
}

void BM_ComprobarAsig(benchmark::State& state) {
    LlenarModelo(state.range(0) != 0);
    DestinoErroresMemoria destino;
    Puerto<DestinoErrores>::Instalar(&destino);
    for (auto _ : state) {
        // Emptied each time, so the count checked below is that of the last run alone.
        destino.filas.clear();
        ComprobarAsig();
    }
    if (destino.filas.size() != 1) state.SkipWithError("the timetable should have no faults");
    // destino is a local, so the port must let go of it before the function returns.
    Puerto<DestinoErrores>::Instalar(nullptr);
}
BENCHMARK(BM_ComprobarAsig)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace medranto
