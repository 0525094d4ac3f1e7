// Renumbering of a 10000-row subject-line table through the dataset layer:
// N2 := 1 .. n in the order of N, then N := N2 in the order of N2, as the
// data frame renumbers the rows of its current table.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <random>

#include "app/esquema.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "platform/db/tabla.h"

namespace medranto {
namespace {

constexpr int kFilas = 10000;

std::string RutaBase() {
    return (std::filesystem::temp_directory_path() / ("bm_renumerar_" + std::to_string(::getpid()) + ".db")).string();
}

void Llenar(BaseDatos& bd) {
    Tabla t(bd, "Asig", "N");
    t.Abrir();
    std::mt19937 azar(7);
    BaseDatos::AmbitoMasivo masivo(bd);
    for (int i = 0; i < kFilas; ++i) {
        t.Anadir();
        t.Campo("N").Asignar(static_cast<int64_t>(azar() % 100000));
        t.Campo("ID").Asignar(i);
        t.Campo("ASIG").AsignarTexto("MAT" + std::to_string(i % 97));
        t.Campo("SESI").AsignarTexto("1+1+1");
        t.Campo("CUAD").AsignarTexto(std::string(60, '.'));
        t.Grabar();
    }
}

void BM_Renumerar(benchmark::State& estado) {
    std::string ruta = RutaBase();
    CrearBaseDesdeEsquema(ruta, BaseEsquema::Trabajo);
    {
        BaseDatos bd(ruta);
        bd.Conectar();
        Llenar(bd);
        Tabla t(bd, "Asig", "N");
        t.Abrir();
        for (auto _ : estado) RenumerarTabla(t);
        estado.SetItemsProcessed(estado.iterations() * kFilas);
    }
    std::filesystem::remove(ruta);
}

BENCHMARK(BM_Renumerar)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace medranto
