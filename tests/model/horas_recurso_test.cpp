/*
 * Checks the hour counts of one resource and the count of its reassigned sessions.
 * ContarHorasRecurso works from the occupied cells of the resource's grid and the day's cut, while
 * ContarReasignadas works from the session list, so the tests fill either the grid or the
 * sessions, not both.
 */
#include "model/horas_recurso.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "comun/modelo_prueba.h"

namespace medranto {
namespace {

class HorasRecursoTest : public PruebaModelo {
protected:
    // Entry 0 of the kind in use, with layer/half-slot pairs occupied on day 0.
    TRecurso& Recurso(TipoRecurso tipo, std::initializer_list<std::pair<int, int>> ocupadas) {
        TRecurso& r = m().recursos(tipo)[0];
        r.id = 0;
        if (tipo == TipoRecurso::Prof) m().NumProfes = 1;
        if (tipo == TipoRecurso::Aula) m().NumAulas = 1;
        // Id 0 is enough to mark a cell as occupied.
        for (auto [capa, media] : ocupadas) r.rejilla.celda(capa, media) = 0;
        return r;
    }
};

struct CasoHoras {
    const char* nombre;
    TipoRecurso tipo;
    std::initializer_list<std::pair<int, int>> ocupadas;
    int colocadas, huecos, permanencia;
};

TEST_F(HorasRecursoTest, HuecosYPermanenciaPorPartesDelDia) {
    // First row: half-slots 0, 1, 4 and 5 are taken, so the span is 6, of which 4 are classes and
    // 2 a gap. The room row places 5 because half-slot 4 is taken in two layers, but that
    // half-slot counts once in the span.
    const CasoHoras casos[] = {
        {"dos clases con hueco en la primera parte", TipoRecurso::Prof, {{0, 0}, {0, 1}, {0, 4}, {0, 5}}, 4, 2, 6},
        {"la clase tras el corte no abre hueco", TipoRecurso::Prof, {{0, 0}, {0, 1}, {0, 4}, {0, 5}, {0, 6}, {0, 7}}, 6, 2, 8},
        // Both bands occupied at once: the half-slot is one class hour of the
        // span, never a negative gap.
        {"las dos bandas a la vez", TipoRecurso::Prof,
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}, 12, 0, 6},
        {"banda 1 sola cuenta igual", TipoRecurso::Prof, {{1, 0}, {1, 1}, {0, 4}, {1, 5}}, 4, 2, 6},
        {"aula con sesiones en las capas altas", TipoRecurso::Aula, {{7, 0}, {9, 1}, {6, 4}, {8, 4}, {9, 5}}, 5, 2, 6},
    };
    for (const CasoHoras& c : casos) {
        SCOPED_TRACE(c.nombre);
        // gtest runs SetUp once per test, so each row of the table calls it again.
        SetUp();
        // The cut is in whole hours: 3 puts half-slots 0 to 5 in the first part and 6 onwards in
        // the second.
        m().Corte[0] = 3;
        Recurso(c.tipo, c.ocupadas);
        HorasRecurso h;
        ASSERT_TRUE(ContarHorasRecurso(c.tipo, 0, h));
        EXPECT_EQ(h.colocadas, c.colocadas);
        EXPECT_EQ(h.huecos, c.huecos);
        EXPECT_EQ(h.permanencia, c.permanencia);
        EXPECT_EQ(h.sinColocar, 0);  // no load: never negative
        LimpiarRejillas();
    }
}

TEST_F(HorasRecursoTest, EntradaVaciaOFueraDeRangoNoTocaLosValores) {
    Recurso(TipoRecurso::Prof, {}).id = IdVacio;
    const HorasRecurso antes{7, 8, 9, 10};
    // Index 0 is an empty entry; the others lie outside the single teacher declared.
    for (int indice : {0, -1, 1, 5000}) {
        HorasRecurso h = antes;
        EXPECT_FALSE(ContarHorasRecurso(TipoRecurso::Prof, indice, h));
        EXPECT_EQ(h.permanencia, 7);
        EXPECT_EQ(h.colocadas, 10);
    }
    LimpiarRejillas();
}

TEST_F(HorasRecursoTest, ReasignadasSoloHaciaUnRecursoReal) {
    // This is the index of the last session, not a count: sessions 0 to 3 are in use.
    m().UltimaSesion = 3;
    const int32_t reasignados[] = {4, IdIndeterminado, IdVacio, 2};
    for (int i = 0; i < 4; ++i) {
        TSesion& s = m().Sesiones[i];
        s.asignatura = 0;
        // Session 3 has another teacher but profElegido 1, so it still counts for teacher 1.
        // Sessions 1 and 2 don't count, as their target is no real resource.
        s.prof = i == 3 ? 9 : 1;
        s.profElegido = 1;
        s.profReasig = reasignados[i];
        s.grupo = i < 2 ? 1 : 5;
        s.grupoReasig = 3;
        s.hora = i == 0 ? SinColocar : 0;  // placed or not, alike
    }
    EXPECT_EQ(ContarReasignadas(TipoRecurso::Prof, 1), 2);  // own teacher, then chosen teacher
    EXPECT_EQ(ContarReasignadas(TipoRecurso::Grup, 1), 2);
    EXPECT_EQ(ContarReasignadas(TipoRecurso::Aula, 1), 0);
}

}  // namespace
}  // namespace medranto
