// Inner loops of the placement search on a full-size timetable: 7 days of 20
// periods, 1000 teachers, groups and rooms, 10000 subject lines and 20000
// sessions in two-part rings, most of them placed. Every benchmark also
// reports the heap allocations made per iteration (expected 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "comun/rejillas_prueba.h"
#include "model/anillos.h"
#include "model/cargas.h"
#include "model/colocacion.h"
#include "model/evaluacion_condiciones.h"

namespace {
// Times taking out and placing rings, counting gaps and evaluating conditions on one large
// timetable that ConstruirHorario() builds at the first call. The benchmarks share that timetable,
// so those that move a ring put it back when they finish. Each one reads the allocation count just
// before its loop and passes it to Asignaciones(), which reports the difference.
std::atomic<long> gAsignaciones{0};
}

__attribute__((noinline)) void* operator new(std::size_t n) {
    ++gAsignaciones;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Both forms must release with free, since the memory comes from malloc above.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace medranto {
namespace {

constexpr int kLineas = 10000;
constexpr int kPasoHueco = 2;

// Slots tried for a ring: starts of whole periods whose two parts stay in the day.
bool CabeEnElDia(int hora) { return hora % MaxMediasDia <= MaxMediasDia - 4; }

void ConstruirHorario() {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    if (!CrearModelo()) std::abort();
    TModelo& m = M();
    m.nDias = MaxDias;
    m.nHoras = MaxHoras;
    m.Corte[0] = 10;
    CalcularIntervalosDia();
    for (int i = 0; i < 1000; ++i) {
        CrearRecurso(TipoRecurso::Prof, i, "P");
        CrearRecurso(TipoRecurso::Grup, i, "G");
        CrearRecurso(TipoRecurso::Aula, i, "A").CUAD.fill('2');
        m.Profes[i].PREF = CodigoPref("@p04@x46");
    }
    for (int i = 0; i < kLineas; ++i) {
        CrearLinea(i, i % 1000, (i * 7) % 1000, (i * 13) % 1000);
        CrearAnillo(i, 2, 2);
    }
    for (int r = 0; r < 2 * kLineas; r += 2) {
        for (int k = 0; k < NumMediasHoras / kPasoHueco; ++k) {
            // r is the head of a two-part ring, so heads are even. Ring 2 tries slot 6 first, then
            // 8, and wraps at the end of the week; one that finds no slot stays unplaced.
            const int hora = (r * 3 + k * kPasoHueco) % NumMediasHoras;
            if (!CabeEnElDia(hora)) continue;
            PonerAnillo(r, hora);
            if (m.Sesiones[r].hora != SinColocar) break;
        }
    }
}

// A placed ring and a free slot for it.
struct Movimiento {
    int anillo, desde, hacia;
};

Movimiento BuscarMovimiento() {
    TModelo& m = M();
    for (int r = 0; r < 2 * kLineas; r += 2) {
        const int desde = m.Sesiones[r].hora;
        if (desde == SinColocar) continue;
        // The ring is out while other slots are tried, so its own place does not get in the way.
        QuitarAnillo(r);
        for (int hora = 0; hora < NumMediasHoras; hora += 2) {
            if (hora == desde || !CabeEnElDia(hora)) continue;
            PonerAnillo(r, hora);
            // A refused placement leaves the head without this hour, so comparing it tells whether
            // the whole ring went in.
            const bool cabe = m.Sesiones[r].hora == hora;
            QuitarAnillo(r);
            if (cabe) {
                PonerAnillo(r, desde);
                return {r, desde, hora};
            }
        }
        // Back in its old place before the next ring is tried, so the search leaves the timetable
        // as it found it.
        PonerAnillo(r, desde);
    }
    return {-1, -1, -1};
}

void Asignaciones(benchmark::State& estado, long antes) {
    // kAvgIterations makes the library divide the total by the number of iterations.
    estado.counters["asignaciones"] = benchmark::Counter(static_cast<double>(gAsignaciones - antes),
                                                         benchmark::Counter::kAvgIterations);
}

void BM_QuitarYPonerAnillo(benchmark::State& estado) {
    ConstruirHorario();
    const Movimiento mv = BuscarMovimiento();
    if (mv.anillo < 0) {
        estado.SkipWithError("no free slot");
        return;
    }
    const long antes = gAsignaciones;
    bool ida = true;
    for (auto _ : estado) {
        QuitarAnillo(mv.anillo);
        // The ring alternates between two slots known to take it, so each placement succeeds and
        // the loop can run any number of times.
        PonerAnillo(mv.anillo, ida ? mv.hacia : mv.desde);
        ida = !ida;
    }
    Asignaciones(estado, antes);
    // After an odd number of iterations the ring is at hacia, so it is returned to desde for the
    // benchmarks that follow.
    QuitarAnillo(mv.anillo);
    PonerAnillo(mv.anillo, mv.desde);
}
BENCHMARK(BM_QuitarYPonerAnillo);

// A placement refused at the head: the ring is taken out again at once.
void BM_PonerAnilloRechazado(benchmark::State& estado) {
    ConstruirHorario();
    TModelo& m = M();
    int r = 0;
    while (m.Sesiones[r].hora == SinColocar) r += 2;
    const int ocupada = m.Sesiones[r].hora;
    int otro = r + 2;  // another ring of the same group
    while (m.Sesiones[otro].grupo != m.Sesiones[r].grupo) otro += 2;
    const int suya = m.Sesiones[otro].hora;
    const long antes = gAsignaciones;
    for (auto _ : estado) PonerAnillo(otro, ocupada);
    Asignaciones(estado, antes);
    PonerAnillo(otro, suya);
}
BENCHMARK(BM_PonerAnilloRechazado);

void BM_ContarHuecos(benchmark::State& estado) {
    ConstruirHorario();
    const long antes = gAsignaciones;
    int p = 0;
    for (auto _ : estado) {
        int huecos, prohibidas, noDeseadas;
        ContarHuecos(TipoRecurso::Prof, p, huecos, prohibidas, noDeseadas);
        benchmark::DoNotOptimize(huecos + prohibidas + noDeseadas);
        // Moves on to another teacher each time, so the figure does not rest on a single grid.
        p = (p + 1) % 1000;
    }
    Asignaciones(estado, antes);
}
BENCHMARK(BM_ContarHuecos);

// The gap count of the whole staff, as the valuation of a solution runs it.
void BM_ContarHuecosTodos(benchmark::State& estado) {
    ConstruirHorario();
    const long antes = gAsignaciones;
    for (auto _ : estado) {
        int total = 0;
        for (int p = 0; p < 1000; ++p) {
            int huecos, prohibidas, noDeseadas;
            ContarHuecos(TipoRecurso::Prof, p, huecos, prohibidas, noDeseadas);
            total += huecos;
        }
        benchmark::DoNotOptimize(total);
    }
    Asignaciones(estado, antes);
}
BENCHMARK(BM_ContarHuecosTodos);

void BM_EvaluarCondiciones(benchmark::State& estado) {
    ConstruirHorario();
    // Built once before the loop, so the conversion of the text is not timed.
    const TCodigoPref codigo = CodigoPref("3x04@I24@i68@B1@");
    const long antes = gAsignaciones;
    int p = 0;
    for (auto _ : estado) {
        // The slot changes with the teacher and stays even, at the start of a period: teacher 46
        // is tested at 276 and teacher 47 at 282 - 280 = 2.
        benchmark::DoNotOptimize(EvaluarCondiciones(M().Profes[p].rejilla, codigo, (p * 6) % 280, 'p'));
        p = (p + 1) % 1000;
    }
    Asignaciones(estado, antes);
}
BENCHMARK(BM_EvaluarCondiciones);

}  // namespace
}  // namespace medranto
