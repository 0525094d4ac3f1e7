// The session table at full capacity: 7 days x 20 periods, 1000 teachers,
// groups and rooms, 10000 subject lines of two one-hour sessions, 9980 of
// them in 998 normal connections of 10 lines that share one session; the
// build writes 20000 session records. Numerar + Apila without the warnings
// (the path of every run but the first), then with them.
#include <benchmark/benchmark.h>

#include "modelo_pleno.h"

#include <string>

#include "model/apila.h"
#include "model/asignaclav.h"
#include "model/horas_banda.h"
#include "model/modelo.h"
#include "model/numerar.h"

namespace medranto {
namespace {

constexpr int kConectadas = 9980;

void LlenarModelo() {
    bench::ModeloPleno(true);
    TModelo& m = M();
    for (int i = 0; i < MaxAsig; ++i) {
        TAsignatura& a = m.Asignaturas[i];
        const bool conectada = i < kConectadas;
        a.id = i;
        a.ASIG.asignar("MAT");
        a.PROF.asignar(("P" + std::to_string(i % 1000)).c_str());
        a.GRUP.asignar(("G" + std::to_string((i / 10 + i % 10 * 100) % 1000)).c_str());
        a.AULA[0].asignar(("A" + std::to_string(i % 1000)).c_str());
        a.NHORAS.asignar("2");
        a.SESI.asignar("11");
        a.SESICON.asignar(conectada ? "1" : "");
        a.NCON = static_cast<int16_t>(conectada ? 1 + i / 10 : IdVacio);
    }
    m.NumAsig = MaxAsig;
    for (auto& banda : HorasBanda)
        for (auto& fila : banda) {
            fila.HORA.asignar("08:00");
            fila.DURA.asignar("60");
        }
}

void Preparar(benchmark::State& state, uint8_t advertencias) {
    LlenarModelo();
    M().PreguntarComprobaciones = advertencias;
    for (auto _ : state) {
        ClavesPendientes = 1;
        if (!Numerar() || !Apila() || M().UltimaSesion != MaxSesiones - 1) state.SkipWithError("no table");
    }
}

void BM_NumerarApila(benchmark::State& state) { Preparar(state, 0); }
BENCHMARK(BM_NumerarApila)->Unit(benchmark::kMillisecond);

// No message port: the question is answered Yes.
void BM_NumerarApilaConAdvertencias(benchmark::State& state) { Preparar(state, 1); }
BENCHMARK(BM_NumerarApilaConAdvertencias)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace medranto
