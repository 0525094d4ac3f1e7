#include <gtest/gtest.h>

#include <vector>

#include "model/trabajo_busqueda.h"

namespace medranto {
namespace {

// Every evaluation starts with no room tied to a teacher. The release goes
// through the rooms tied since the last one only: a room tied twice, a room
// tied to no teacher and more ties than rooms must all come back untied.
TEST(TrabajoBusquedaAulas, SoltarDejaSinProfesorTodaAulaAtada) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int32_t, int32_t>> atadas;  // room, teacher
    };
    std::vector<std::pair<int32_t, int32_t>> muchas;
    for (int i = 0; i <= MaxAulas + 3; ++i) muchas.push_back({i % MaxAulas, i % 2 == 0 ? IdVacio : 7});
    const Caso casos[] = {
        {"unas", {{0, 3}, {5, 4}, {MaxAulas - 1, 9}}},
        {"dos veces la misma", {{2, 3}, {2, 8}}},
        {"sin profesor y luego con", {{4, IdVacio}, {4, 6}, {4, IdVacio}, {4, 5}}},
        {"mas ataduras que aulas", muchas},
    };
    ReiniciarTrabajoBusqueda();
    TTrabajoBusqueda& tb = TrabajoBusqueda();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        for (const auto& [aula, prof] : caso.atadas) tb.AtarAula(aula, prof);
        EXPECT_EQ(tb.EstadosAula[caso.atadas.back().first].Profesor, caso.atadas.back().second);
        tb.SoltarAulas();
        for (int a = 0; a < MaxAulas; ++a) ASSERT_EQ(tb.EstadosAula[a].Profesor, IdVacio) << a;
        EXPECT_EQ(tb.NumAulasAtadas, 0);
    }
}

}  // namespace
}  // namespace medranto
