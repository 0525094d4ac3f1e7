// Regeneration of a full week (7 days x 20 periods) of 10000 placed
// sessions: 5000 subject lines of two one-hour sessions over 1000 groups,
// teachers and rooms, each group's ten sessions spread over the week.
// Without changes every ring matches exactly; with one line in ten moved
// to another room those rings go through the partial pass. The rebuild of
// the table alone is measured beside them.
#include <benchmark/benchmark.h>

#include "modelo_pleno.h"

#include <array>
#include <cstdio>

#include "generation/regenerar.h"
#include "model/asignaclav.h"
#include "model/colocacion.h"
#include "model/horas_banda.h"
#include "model/modelo.h"
#include "model/numerar.h"
#include "model/apila.h"

namespace medranto {
namespace {

constexpr int kLineas = 5000;

// "P12", "G7" ...
struct Nombre {
    char texto[16];
    Nombre(char letra, int i) { std::snprintf(texto, sizeof texto, "%c%d", letra, i); }
    operator const char*() const { return texto; }
};

bool Llenar() {
    bench::ModeloPleno(true);
    TModelo& m = M();
    for (int i = 0; i < kLineas; ++i) {
        TAsignatura& a = m.Asignaturas[i];
        a.id = i;
        a.ASIG.asignar("MAT");
        a.PROF.asignar(Nombre('P', i % 1000));
        a.GRUP.asignar(Nombre('G', i % 1000));
        a.AULA[0].asignar(Nombre('A', i % 1000));
        a.NHORAS.asignar("2");
        a.SESI.asignar("11");
    }
    m.NumAsig = kLineas;
    for (auto& banda : HorasBanda)
        for (auto& fila : banda) {
            fila.HORA.asignar("08:00");
            fila.DURA.asignar("60");
        }
    ClavesPendientes = 1;
    m.PreguntarComprobaciones = 0;
    if (!Numerar() || !Apila()) return false;
    // Session k of the group's n-th line (n = line / 1000) is its
    // (2n + k)-th: a day of its own for the first seven, the next period
    // of the first days for the rest; groups start at periods 0 to 19.
    std::array<int, kLineas> vistas{};
    for (int s = 0; s <= m.UltimaSesion; ++s) {
        const int linea = m.Sesiones[s].asignatura;
        const int orden = 2 * (linea / 1000) + vistas[linea]++;
        const int periodo = (linea % 1000 % 20 + orden / MaxDias) % MaxHoras;
        PonerAnillo(s, orden % MaxDias * 2 * MaxHoras + 2 * periodo);
    }
    return true;
}

int Colocadas() {
    int n = 0;
    for (int s = 0; s <= M().UltimaSesion; ++s) n += M().Sesiones[s].hora >= 0 ? 1 : 0;
    return n;
}

void BM_RegenerarSinCambios(benchmark::State& state) {
    if (!Llenar()) state.SkipWithError("no table");
    for (auto _ : state) {
        ClavesPendientes = 1;
        if (!Regenerar() || Colocadas() != 2 * kLineas) state.SkipWithError("placements lost");
    }
}
BENCHMARK(BM_RegenerarSinCambios)->Unit(benchmark::kMillisecond);

void BM_RegenerarConAulasCambiadas(benchmark::State& state) {
    if (!Llenar()) state.SkipWithError("no table");
    int vuelta = 0;
    for (auto _ : state) {
        ++vuelta;
        for (int i = 0; i < kLineas; i += 10)
            M().Asignaturas[i].AULA[0].asignar(Nombre('A', (i + vuelta) % 1000));
        ClavesPendientes = 1;
        if (!Regenerar()) state.SkipWithError("failed");
    }
}
BENCHMARK(BM_RegenerarConAulasCambiadas)->Unit(benchmark::kMillisecond);

// The rebuild alone, for comparison: what the regeneration adds is the rest.
void BM_SoloNumerarApila(benchmark::State& state) {
    if (!Llenar()) state.SkipWithError("no table");
    for (auto _ : state) {
        ClavesPendientes = 1;
        if (!Numerar() || !Apila()) state.SkipWithError("failed");
    }
}
BENCHMARK(BM_SoloNumerarApila)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace medranto
