// Key resolution and connection rebuild at full capacity: 7 days x 20
// periods, 1000 teachers, 10000 subject lines in 998 normal connections of
// 10 lines and one flexible connection of 20 levels.
#include <benchmark/benchmark.h>

#include "modelo_pleno.h"

#include <string>

#include "model/asignaclav.h"
#include "model/horas_banda.h"
#include "model/modelo.h"

namespace medranto {
namespace {

// Fills the global model with subject lines that carry names and connection numbers, then times
// AsignaClav() over them. The model is filled once, before the loop, so each iteration works on
// what the previous one left, with the pending flag raised again.
void LlenarModelo() {
    bench::ModeloPleno(false);
    bench::Recursos(TipoRecurso::Prof, 'P');
    TModelo& m = M();
    for (int i = 0; i < MaxAsig; ++i) {
        TAsignatura& a = m.Asignaturas[i];
        const bool flexible = i >= MaxAsig - 20;
        a.id = i;
        a.ASIG.asignar("MAT");
        a.PROF.asignar(("P" + std::to_string(i % MaxProfes)).c_str());
        a.SESI.asignar("99999999999999");
        a.SESICON.asignar(flexible ? "9" : "99999999999999");
        a.NCON = static_cast<int16_t>(flexible ? IdVacio : 1 + i / 10);
        a.NCONFLEX = static_cast<int16_t>(flexible ? 999 : IdVacio);
        a.NIVELCON = static_cast<int16_t>(flexible ? i - (MaxAsig - 20) + 1 : IdVacio);
    }
    m.NumAsig = MaxAsig;
    for (auto& banda : HorasBanda)
        for (auto& fila : banda) {
            fila.HORA.asignar("08:00");
            fila.DURA.asignar("60");
        }
}

void BM_AsignaClavCapacidadCompleta(benchmark::State& state) {
    LlenarModelo();
    for (auto _ : state) {
        ClavesPendientes = 1;
        benchmark::DoNotOptimize(AsignaClav());
    }
}
BENCHMARK(BM_AsignaClavCapacidadCompleta)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace medranto
