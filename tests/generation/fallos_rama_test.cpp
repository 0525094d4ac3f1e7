/*
 * Replays short scripts of events on a failure memory and checks which rings it then rejects, and
 * down to which depth. Each table row pairs a list of steps with the questions asked once they
 * have all run. Comprobar turns the steps into calls on one FallosDeRama, so a row can interleave
 * failures, shared branches, passes and root candidates in the order a search might. The first
 * test covers counting within a branch, the second how branches keep apart and come back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "generation/fallos_rama.h"

namespace medranto {
namespace {

// What a branch is told, in order: a failure of a ring at a depth, a new
// shared branch, a new pass, or the branch of a candidate of the root (its
// slot) in the last pass.
struct Paso {
    enum Tipo { Fallo, Rama, Pasada, Candidato } tipo;
    // For a Candidato step sesion holds the slot, not a ring, and profundidad is not read; Rama
    // and Pasada steps read neither.
    int sesion = 0, profundidad = 0;
};
constexpr Paso F(int sesion, int profundidad) { return {Paso::Fallo, sesion, profundidad}; }
constexpr Paso Rama{Paso::Rama};
constexpr Paso Pasada{Paso::Pasada};
constexpr Paso C(int posicion) { return {Paso::Candidato, posicion}; }

struct Pregunta {
    int sesion, profundidad;
    bool rechazada;
};

struct Caso {
    const char* nombre;
    std::vector<Paso> pasos;
    std::vector<Pregunta> preguntas;
};

// Every case gets its own FallosDeRama, so rows do not depend on their order.
void Comprobar(const Caso& c) {
    SCOPED_TRACE(c.nombre);
    FallosDeRama fallos;
    // A pass is opened before the first step because RamaDeCandidato needs its number; a Pasada
    // step replaces that number for the candidates after it.
    uint64_t pasada = fallos.NuevaPasada();
    for (const Paso& p : c.pasos) {
        switch (p.tipo) {
            case Paso::Fallo: fallos.Anotar(p.sesion, p.profundidad); break;
            case Paso::Rama: fallos.NuevaRama(); break;
            case Paso::Pasada: pasada = fallos.NuevaPasada(); break;
            case Paso::Candidato: fallos.RamaDeCandidato(p.sesion, pasada); break;
        }
    }
    for (const Pregunta& q : c.preguntas)
        EXPECT_EQ(fallos.Rechazada(q.sesion, q.profundidad), q.rechazada) << q.sesion << " a " << q.profundidad;
}

TEST(FallosDeRama, RechazaTrasDosFallosHastaLaProfundidadMasHonda) {
    // In the row F(7, 1), F(7, 3), F(7, 2) the failure at 3 is deeper than 1 and restarts the
    // count at one; the failure at 2 is within 3, makes two, and ring 7 is rejected at 3.
    const Caso casos[] = {
        {"un fallo no basta", {F(7, 3)}, {{7, 3, false}, {7, 1, false}}},
        {"dos fallos a una profundidad", {F(7, 3), F(7, 3)}, {{7, 3, true}, {7, 1, true}, {7, 4, false}, {8, 3, false}}},
        {"un fallo menos hondo tras uno hondo cuenta", {F(7, 3), F(7, 1)}, {{7, 3, true}, {7, 4, false}}},
        {"un fallo más hondo empieza la cuenta", {F(7, 1), F(7, 3)}, {{7, 3, false}, {7, 1, false}}},
        {"y otro a esa profundidad la completa", {F(7, 1), F(7, 3), F(7, 2)}, {{7, 3, true}}},
        {"otra rama lo olvida todo", {F(7, 3), F(7, 3), Rama}, {{7, 3, false}, {7, 1, false}}},
        {"la cuenta no pasa de una rama a otra", {F(7, 3), Rama, F(7, 3)}, {{7, 3, false}}},
        {"cada anillo cuenta lo suyo", {F(7, 3), F(8, 3)}, {{7, 3, false}, {8, 3, false}}},
        {"una sesión fuera de la tabla no se anota ni se rechaza",
         {F(-5, 3), F(-5, 3), F(MaxSesiones, 3), F(MaxSesiones, 3)},
         {{-5, 3, false}, {MaxSesiones, 3, false}}},
        {"muchos fallos no desbordan la cuenta", std::vector<Paso>(300, F(7, 2)), {{7, 2, true}, {7, 3, false}}},
    };
    for (const Caso& c : casos) Comprobar(c);
}

// A candidate of the root takes up its own branch whenever the root comes
// back to it within a pass, and no other branch sees it.
TEST(FallosDeRama, UnCandidatoDeLaRaizGuardaSusFallosEnLaPasada) {
    // In the second row slot 3 collects one failure, slot 5 another, and slot 3 its second on
    // return: only the two under slot 3 add up to a rejection.
    const Caso casos[] = {
        {"vuelve a su rama tras otro candidato", {C(3), F(7, 3), F(7, 3), C(5), C(3)}, {{7, 3, true}}},
        {"la cuenta sigue en la rama que retoma", {C(3), F(7, 3), C(5), F(7, 3), C(3), F(7, 3)}, {{7, 3, true}}},
        {"otro candidato no la ve", {C(3), F(7, 3), F(7, 3), C(5)}, {{7, 3, false}}},
        {"una pasada nueva la olvida", {C(3), F(7, 3), F(7, 3), Pasada, C(3)}, {{7, 3, false}}},
        {"la rama compartida no la ve", {C(3), F(7, 3), F(7, 3), Rama}, {{7, 3, false}}},
        {"ni la borra", {C(3), F(7, 3), F(7, 3), Rama, F(8, 2), Rama, C(3)}, {{7, 3, true}, {8, 2, false}}},
        {"ni la rama compartida ve la suya", {F(7, 3), F(7, 3), C(3)}, {{7, 3, false}}},
        {"el último hueco de la semana tiene su rama",
         {C(NumMediasHoras - 1), F(7, 3), F(7, 3), C(0), C(NumMediasHoras - 1)},
         {{7, 3, true}}},
        {"un hueco fuera de la semana es una rama nueva cada vez",
         {C(NumMediasHoras), F(7, 3), F(7, 3), C(NumMediasHoras)},
         {{7, 3, false}}},
    };
    for (const Caso& c : casos) Comprobar(c);
}

}  // namespace
}  // namespace medranto
