#include <gtest/gtest.h>

#include <vector>

#include "generation/fallos_rama.h"

namespace medranto {
namespace {

// A failure of a ring at a depth, or (sesion -1) a new branch.
struct Paso {
    int sesion, profundidad;
};
constexpr Paso Rama{-1, 0};

struct Pregunta {
    int sesion, profundidad;
    bool rechazada;
};

TEST(FallosDeRama, RechazaTrasDosFallosHastaLaProfundidadMasHonda) {
    struct Caso {
        const char* nombre;
        std::vector<Paso> pasos;
        std::vector<Pregunta> preguntas;
    };
    const Caso casos[] = {
        {"un fallo no basta", {{7, 3}}, {{7, 3, false}, {7, 1, false}}},
        {"dos fallos a una profundidad", {{7, 3}, {7, 3}}, {{7, 3, true}, {7, 1, true}, {7, 4, false}, {8, 3, false}}},
        {"un fallo menos hondo tras uno hondo cuenta", {{7, 3}, {7, 1}}, {{7, 3, true}, {7, 4, false}}},
        {"un fallo más hondo empieza la cuenta", {{7, 1}, {7, 3}}, {{7, 3, false}, {7, 1, false}}},
        {"y otro a esa profundidad la completa", {{7, 1}, {7, 3}, {7, 2}}, {{7, 3, true}}},
        {"otra rama lo olvida todo", {{7, 3}, {7, 3}, Rama}, {{7, 3, false}, {7, 1, false}}},
        {"la cuenta no pasa de una rama a otra", {{7, 3}, Rama, {7, 3}}, {{7, 3, false}}},
        {"cada anillo cuenta lo suyo", {{7, 3}, {8, 3}}, {{7, 3, false}, {8, 3, false}}},
        {"una sesión fuera de la tabla no se anota ni se rechaza",
         {{-5, 3}, {-5, 3}, {MaxSesiones, 3}, {MaxSesiones, 3}},
         {{-5, 3, false}, {MaxSesiones, 3, false}}},
        {"muchos fallos no desbordan la cuenta", std::vector<Paso>(300, Paso{7, 2}), {{7, 2, true}, {7, 3, false}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FallosDeRama fallos;
        for (const Paso& p : c.pasos) {
            if (p.sesion == Rama.sesion && p.profundidad == Rama.profundidad) fallos.NuevaRama();
            else fallos.Anotar(p.sesion, p.profundidad);
        }
        for (const Pregunta& q : c.preguntas)
            EXPECT_EQ(fallos.Rechazada(q.sesion, q.profundidad), q.rechazada) << q.sesion << " a " << q.profundidad;
    }
}

}  // namespace
}  // namespace medranto
