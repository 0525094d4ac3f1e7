#include <gtest/gtest.h>

#include "comun/motor_prueba.h"
#include "generation/colocar_sesion.h"
#include "generation/expulsion.h"

namespace medranto {
namespace {

// Depth 0 only, so the search displaces nothing and only a chain can place
// a ring whose slots are taken. Group 0 is free everywhere; A (line 0,
// teacher 0) can only stand at slot 0, where B (line 1) stands.
class PruebaExpulsion : public PruebaMotor {
protected:
    void SetUp() override {
        PruebaMotor::SetUp();
        c().UsarCombinaciones = 0;
        c().Potencia = 1;
        e().ModoPoner = 1;
        Grupo(0);
        for (int p = 0; p <= 2; ++p) Prof(p);
        for (int l = 0; l <= 2; ++l) Linea(l, 0, l, IdVacio);
        Libres(m().Profes[0].CUAD, {0});
    }
};

// B goes to its other free slot, or C, which holds it, goes to its own in
// turn; a chain never hands the ring that displaced a ring back to it; a
// marked ring keeps its mark; a fixed ring is never displaced; a review
// pass and a moving run make no chain. When a ring of the chain finds no
// place, every session is back as it stood, chosen room and flags included.
TEST_F(PruebaExpulsion, UnaCadenaColocaElAnilloOloDejaTodoComoEstaba) {
    struct Caso {
        const char* nombre;
        std::initializer_list<int> libresB;  // besides slot 0
        bool conC;                           // C at slot 2, free at slot 4
        uint8_t flagsB;
        int modoPoner, repaso;
        int horaB;  // -1: nothing placed, everything as it stood
    };
    const Caso casos[] = {
        {"B a su otro hueco", {2}, false, 0, 1, 0, 2},
        {"C a su otro hueco", {2}, true, 0, 1, 0, 2},
        {"B sin otro hueco", {}, false, 0, 1, 0, -1},
        {"B marcada", {2}, false, SesionMarcada, 1, 0, 2},
        {"B fija", {2}, false, SesionFija, 1, 0, -1},
        {"pasada de repaso", {2}, false, 0, 1, 1, -1},
        {"mover", {2}, false, 0, 0, 0, -1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        SetUp();
        TCuadrante& libres = m().Profes[1].CUAD;
        Libres(libres, {0});
        for (int h : k.libresB) libres[h] = libres[h + 1] = '.';
        Libres(m().Profes[2].CUAD, {2, 4});
        e().ModoPoner = k.modoPoner;
        e().PasadaRepaso = k.repaso;
        const int b = Colocada(1, 0);
        m().Sesiones[b].flags = k.flagsB;
        const int cc = k.conC ? Colocada(2, 2) : -1;
        const int a = Sesion(0);
        const Instantanea antes;
        EXPECT_EQ(ColocarConRelajacion(a, -1), k.horaB >= 0 ? 1 : 0);
        EXPECT_FALSE(EnCadena());
        if (k.horaB < 0) {
            EXPECT_TRUE(Instantanea() == antes);
        } else {
            EXPECT_EQ(m().Sesiones[a].hora, 0);
            EXPECT_EQ(m().Sesiones[b].hora, k.horaB);
            EXPECT_EQ(m().Sesiones[b].flags & (SesionFija | SesionMarcada), k.flagsB);
            if (cc >= 0) {
                EXPECT_EQ(m().Sesiones[cc].hora, 4);
            }
            EXPECT_EQ(m().Profes[1].rejilla.celda(0, 0), CeldaLibre);
        }
        e().PasadaRepaso = 0;
        TearDown();
    }
}

// Each ring of a chain that finds no place by the search displaces one more
// ring, up to MaxEslabones rings; one more than that and the chain gives up
// with everything back where it stood. Line l + 1 stands at slot 2l and is
// free at 2l + 2 as well, which line l + 2 holds; the last line's second
// slot is free.
TEST_F(PruebaExpulsion, UnaCadenaNoPasaDeSuLargo) {
    for (const int largo : {2, MaxEslabones, MaxEslabones + 1}) {
        SCOPED_TRACE(largo);
        SetUp();
        for (int l = 1; l <= largo; ++l) {
            if (l > 2) {
                Prof(l);
                Linea(l, 0, l, IdVacio);
            }
            Libres(m().Profes[l].CUAD, {2 * (l - 1), 2 * l});
        }
        std::vector<int> anillos;
        for (int l = 1; l <= largo; ++l) anillos.push_back(Colocada(l, 2 * (l - 1)));
        const int a = Sesion(0);
        const Instantanea antes;
        const bool cabe = largo <= MaxEslabones;
        EXPECT_EQ(ColocarConRelajacion(a, -1), cabe ? 1 : 0);
        if (!cabe) {
            EXPECT_TRUE(Instantanea() == antes);
            TearDown();
            continue;
        }
        EXPECT_EQ(m().Sesiones[a].hora, 0);
        for (int l = 1; l <= largo; ++l) EXPECT_EQ(m().Sesiones[anillos[l - 1]].hora, 2 * l);
        TearDown();
    }
}

}  // namespace
}  // namespace medranto
