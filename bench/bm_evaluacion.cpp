// Candidate evaluation on a realistic timetable: 5 days of 7 periods, 30
// groups with 10 subjects of 3 hours each, 60 teachers and 40 rooms, every
// session placed but a few. Each iteration evaluates one unplaced session at
// every slot of the week, without conditions, with every condition on, and
// with an undetermined room chosen among the rooms the line names.
// The allocations counter reports heap allocations per iteration (expected 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "comun/rejillas_prueba.h"
#include "generation/condiciones.h"
#include "generation/estado_generacion.h"
#include "generation/evaluacion_posicion.h"
#include "model/cargas.h"
#include "model/colocacion.h"
#include "model/trabajo_busqueda.h"

namespace {
// Times EvaluarPosicion() for unplaced sessions over the slots of a week, while a replaced global
// operator new counts allocations. ConstruirCentro() builds the school once in the global model
// and leaves in gSinColocar the sessions to evaluate. Evaluar() sets the generation options, runs
// the loop and fills the counters for the three benchmarks. The one with undetermined rooms
// changes those sessions before calling it and resets their rooms afterwards.
std::atomic<long> gReservas{0};
}

// Replaces the operator for the whole program, so allocations inside the called model code count
// too. malloc(0) may return null, which would look like a failure, so a zero size asks for one
// byte.
__attribute__((noinline)) void* operator new(std::size_t n) {
    gReservas.fetch_add(1, std::memory_order_relaxed);
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace medranto {
namespace {

constexpr int kGrupos = 30, kProfes = 60, kAulas = 40, kMaterias = 10, kHorasMateria = 3;

std::vector<int> gSinColocar;

void ConstruirCentro() {
    // Each benchmark calls this function, and a second build would append the same sessions to
    // gSinColocar again.
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    if (!CrearModelo()) std::abort();
    TModelo& m = M();
    m.nDias = 5;
    m.nHoras = 7;
    m.Corte[0] = 4;
    CalcularIntervalosDia();
    AsegurarTrabajoAsig();
    for (int i = 0; i < kProfes; ++i) {
        TRecurso& p = CrearRecurso(TipoRecurso::Prof, i, "P");
        p.CUAD.fill('.');
        p.MAXHDIA = 6;
        p.MINHDIA = 1;
        p.PREF = CodigoPref("@p0<");
        TrabajoBusqueda().CargaProf[i] = 30;
    }
    for (int i = 0; i < kGrupos; ++i) {
        CrearRecurso(TipoRecurso::Grup, i, "G").CUAD.fill('.');
        TrabajoBusqueda().PonderacionGrupo[i] = 3;
    }
    for (int i = 0; i < kAulas; ++i) CrearRecurso(TipoRecurso::Aula, i, "A").CUAD.fill('.');
    for (int k = 0; k < kMaterias; ++k) {
        m.NomAsigs[k].id = k;
        m.NomAsigs[k].POND = static_cast<uint8_t>(k % 5 + 1);
    }
    const int medias = m.mediasSemana();
    for (int g = 0; g < kGrupos; ++g)
        for (int k = 0; k < kMaterias; ++k) {
            const int linea = g * kMaterias + k;
            TAsignatura& a = CrearLinea(linea, g, linea % kProfes, linea % kAulas);
            a.CUAD.fill('.');
            a.IdNomAsig = k;
            (*m.TrabajosAsig)[linea].SesionesSemana = kHorasMateria;
            for (int h = 0; h < kHorasMateria; ++h) {
                const int s = CrearSesion(linea, 2);
                for (int intento = 0; intento < medias / 2; ++intento) {
                    PonerAnillo(s, (2 * (linea * 5 + h * 9 + intento)) % medias);
                    if (m.Sesiones[s].colocada()) break;
                }
                if (!m.Sesiones[s].colocada()) gSinColocar.push_back(s);
            }
        }
    // If everything found a place, 20 sessions are taken out, numbers 0, 37 and so on up to 703,
    // all within the 900 created. Evaluar() takes a remainder by the size of this list, so it must
    // not be empty.
    if (gSinColocar.empty()) {
        for (int s = 0; s < 20; ++s) QuitarAnillo(s * 37);
        for (int s = 0; s < 20; ++s) gSinColocar.push_back(s * 37);
    }
}

void Evaluar(benchmark::State& estado, bool conCondiciones, bool aulaIndeterminada = false) {
    ConstruirCentro();
    TCondicionesGeneracion& c = CondicionesGeneracion();
    c.RespetarProhib = conCondiciones ? 1 : 0;
    c.UsarCombinaciones = 0;
    c.NivelIniContig = 2;
    c.ClasePonderacion = conCondiciones ? 'P' : '?';
    Ejecucion().ModoPoner = 1;
    NivelMinimoActual = conCondiciones ? 1 : 0;
    const int nivel = conCondiciones ? 1 : 0;
    const int medias = M().mediasSemana();
    TListaDesplazar lista;
    std::size_t siguiente = 0;
    long posibles = 0;
    // Read after the school is built, so its allocations stay out of the counter.
    const long antes = gReservas.load();
    for (auto _ : estado) {
        const int s = gSinColocar[siguiente++ % gSinColocar.size()];
        for (int p = 0; p < medias; p += 2) {
            // Each slot starts with no room chosen, whatever the evaluation of the previous slot
            // left there.
            if (aulaIndeterminada) M().Sesiones[s].aulaElegida = IdVacio;
            const int r = EvaluarPosicion(s, p, nivel, 0, conCondiciones ? 2 : 0, nivel, lista);
            posibles += r < PosicionImposible ? 1 : 0;
            benchmark::DoNotOptimize(r);
        }
    }
    const double iteraciones = static_cast<double>(estado.iterations());
    // One iteration makes medias / 2 evaluations, because p advances two half periods at a time.
    estado.SetItemsProcessed(estado.iterations() * (medias / 2));
    estado.counters["reservas"] = static_cast<double>(gReservas.load() - antes) / iteraciones;
    estado.counters["posibles"] = static_cast<double>(posibles) / iteraciones;
    estado.counters["sin_colocar"] = static_cast<double>(gSinColocar.size());
}

void BM_EvaluarPosicionSinCondiciones(benchmark::State& estado) { Evaluar(estado, false); }
void BM_EvaluarPosicionConCondiciones(benchmark::State& estado) { Evaluar(estado, true); }

// The unplaced sessions get an undetermined room; their lines name "A*".
void BM_EvaluarPosicionAulaIndeterminada(benchmark::State& estado) {
    // Evaluar() calls this as well, but the loop below already needs gSinColocar filled.
    ConstruirCentro();
    TModelo& m = M();
    for (int s : gSinColocar) {
        m.Sesiones[s].aula = IdIndeterminado;
        m.Asignaturas[m.Sesiones[s].asignatura].AULA[0].asignar("A*");
    }
    Evaluar(estado, false, true);
    // The model is shared with the other benchmarks, so the room is put back from the line's
    // IdAula, which the first loop does not touch.
    for (int s : gSinColocar) {
        m.Sesiones[s].aula = m.Asignaturas[m.Sesiones[s].asignatura].IdAula;
        m.Sesiones[s].aulaElegida = IdVacio;
    }
}

BENCHMARK(BM_EvaluarPosicionSinCondiciones);
BENCHMARK(BM_EvaluarPosicionConCondiciones);
BENCHMARK(BM_EvaluarPosicionAulaIndeterminada);

}  // namespace
}  // namespace medranto
