// Saving and opening a full-capacity timetable file: 1000 teachers, groups
// and rooms, 4000 subject names, 10000 subject lines and 20000 sessions in
// two-part rings, all placed, on 7 days of 20 periods.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "app/abrir_horario.h"
#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/salvar_horario.h"
#include "comun/carpeta_temporal.h"
#include "comun/rejillas_prueba.h"
#include "comun/tablas_entrada_prueba.h"
#include "model/asignaclav.h"
#include "model/colocacion.h"
#include "model/horas_banda.h"

namespace medranto {
namespace {

constexpr int kLineas = MaxAsig;

std::string Nombre(const char* prefijo, int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%s%d", prefijo, i);
    return b;
}

struct Entorno {
    CarpetaTemporal carpeta;
    std::unique_ptr<TDataMod> dm;
    std::string ruta;

    Entorno() {
        PrepararCarpetaPrograma();
        dm = std::make_unique<TDataMod>();
        RenovarBasesTrabajo(*dm);
        ruta = carpeta.archivo("Completo.dat");
        Construir();
        EscribirTablasEntrada(*dm);
        Horario().ArchivoActual = ruta;
        SalvarHorario(*dm, ruta);
    }

    static void Construir() {
        CrearModelo();
        TModelo& m = M();
        m.nDias = MaxDias;
        m.nHoras = MaxHoras;
        BandasPorDefecto();
        for (int i = 0; i < MaxNomAsig; ++i) {
            m.NomAsigs[i].id = i;
            m.NomAsigs[i].ABREV.asignar(Nombre("S", i).c_str());
        }
        m.NumNomAsig = MaxNomAsig;
        for (int i = 0; i < 1000; ++i) {
            CrearRecurso(TipoRecurso::Prof, i, Nombre("P", i).c_str()).PREF = CodigoPref("@p04@x46");
            CrearRecurso(TipoRecurso::Grup, i, Nombre("G", i).c_str());
            CrearRecurso(TipoRecurso::Aula, i, Nombre("A", i).c_str()).CUAD.fill('.');
        }
        for (int i = 0; i < kLineas; ++i) {
            TAsignatura& a = CrearLinea(i, i % 1000, (i * 7) % 1000, (i * 13) % 1000);
            a.IdNomAsig = i % MaxNomAsig;
            a.ASIG.asignar(m.NomAsigs[a.IdNomAsig].ABREV);
            a.GRUP.asignar(m.Grupos[a.IdGrupo].ABREV);
            a.PROF.asignar(m.Profes[a.IdProf].ABREV);
            a.AULA[0].asignar(m.Aulas[a.IdAula].ABREV);
            a.SESI.asignar("22");
            a.CUAD.fill('.');
        }
        ClavesPendientes = 1;
        AsignaClav();
        // Lines of one thousand share no resource: block k starts at 28 k.
        for (int i = 0; i < kLineas; ++i) PonerAnillo(CrearAnillo(i, 2, 2), (i / 1000) * 28);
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
    for (int s = 0; s <= M().UltimaSesion; ++s) colocadas += M().Sesiones[s].hora >= 0;
    state.counters["colocadas"] = colocadas;
    state.counters["lineas"] = M().NumAsig;
}
BENCHMARK(BM_AbrirHorario)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace medranto
