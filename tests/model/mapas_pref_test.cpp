/*
 * Checks the preference maps: the code that follows when a cell is cycled, the code a typed key
 * gives, the half-hour slot behind a cell, and the normal form of a stored macro. The valid codes
 * depend on the map, so the cases pair each input with a MapaPref.
 */
#include "model/mapas_pref.h"

#include <gtest/gtest.h>

#include "comun/modelo_prueba.h"

namespace medranto {
namespace {

class MapasPrefPrueba : public PruebaModelo {
protected:
    // The base fixture goes first; 5 days of 6 periods then give the 60 half-hour slots used
    // below.
    void SetUp() override {
        PruebaModelo::SetUp();
        M().nDias = 5;
        M().nHoras = 6;
    }
};

// Only the room map goes on from 'o' to the digits 1 to 9. A code foreign to the map, such as '5'
// for subjects or a null character, goes to '.'.
TEST_F(MapasPrefPrueba, ElEspacioRecorreElCicloDeCadaMapa) {
    const struct {
        char actual;
        MapaPref mapa;
        char siguiente;
    } casos[] = {
        {'.', MapaPref::Prof, 'p'}, {'d', MapaPref::Grup, 'o'}, {'o', MapaPref::Prof, '.'},
        {'o', MapaPref::Aula, '1'}, {'9', MapaPref::Aula, '.'}, {'4', MapaPref::Aula, '5'},
        {'0', MapaPref::Prof, '.'}, {'5', MapaPref::Asig, '.'}, {'\0', MapaPref::Aula, '.'},
    };
    for (const auto& c : casos) EXPECT_EQ(SiguienteCodigo(c.actual, c.mapa), c.siguiente) << c.actual;
}

// Capitals are lowered, and a key that is no code of the map gives '.', so '5' is kept for rooms
// but not for groups.
TEST_F(MapasPrefPrueba, LaTeclaSeVuelveUnCodigoDelMapa) {
    const struct {
        char tecla;
        MapaPref mapa;
        char codigo;
    } casos[] = {
        {'X', MapaPref::Prof, 'x'}, {'O', MapaPref::Asig, 'o'}, {'Q', MapaPref::Prof, '.'},
        {'5', MapaPref::Grup, '.'}, {'5', MapaPref::Aula, '5'}, {'0', MapaPref::Aula, '.'},
        {'z', MapaPref::Aula, 'z'}, {' ', MapaPref::Grup, '.'},
    };
    for (const auto& c : casos) EXPECT_EQ(CodigoTecleado(c.tecla, c.mapa), c.codigo) << c.tecla;
}

// The first argument is the period and the second the half-day column, 2 * day + half. So (5, 9)
// is day 4, second half: 4 * 12 + 5 * 2 + 1 = 59.
TEST_F(MapasPrefPrueba, LaCeldaEsElSlotDeDiaHoraYMitad) {
    EXPECT_EQ(IndiceMediaHora(0, 0), 0);
    EXPECT_EQ(IndiceMediaHora(0, 1), 1);
    EXPECT_EQ(IndiceMediaHora(2, 0), 4);
    EXPECT_EQ(IndiceMediaHora(0, 2), 12);   // Tuesday, first period
    EXPECT_EQ(IndiceMediaHora(5, 9), 59);  // Friday, last half
}

// Items are joined by commas with a line break after every third. Alt survives only in the subject
// case, and the room cases drop items that carry a digit where the code letter goes.
TEST_F(MapasPrefPrueba, LaMacroGuardadaTomaSuFormaNormal) {
    const struct {
        const char* texto;
        MapaPref mapa;
        const char* normal;
    } casos[] = {
        {"Lx(1,3),Alt", MapaPref::Grup, "Lx(1,3)"},
        {"Lx(1,3),alt", MapaPref::Prof, "Lx(1,3)"},
        {"Lx(1,3),Alt", MapaPref::Asig, "Lx(1,3),Alt"},
        {"L3(1,2),Mx(1,4)", MapaPref::Aula, "Mx(1,4)"},
        {"3(1,2)", MapaPref::Aula, ""},
        {"Mx(1,4),L3(1,2)", MapaPref::Aula, "Mx(1,4)"},
        {"x(0,6)", MapaPref::Aula, "x(0,6)"},
        // Ten items run past 80 characters in normal form: every one is kept
        // whole (a cut one would read as another span).
        {"Lx(0,1),Mx(0,1),Xx(0,1),Jx(0,1),Vx(0,1),Lx(5,6),Mx(5,6),Xx(5,6),Jx(5,6),Vx(5,6)", MapaPref::Prof,
         "Lx(0,1),Mx(0,1),Xx(0,1)\r\nJx(0,1),Vx(0,1),Lx(5,6)\r\nMx(5,6),Xx(5,6),Jx(5,6)\r\nVx(5,6)"},
        // The rules for groups, teachers and rooms read the whole text too.
        {"x(0,1),  x(1,2),  x(2,3),  x(3,4),  x(4,5),  x(5,6),  x(0,2),  x(1,3),  x(2,4),  Alt", MapaPref::Grup,
         "x(0,1),x(1,2),x(2,3)\r\nx(3,4),x(4,5),x(5,6)\r\nx(0,2),x(1,3),x(2,4)"},
    };
    for (const auto& c : casos) EXPECT_EQ(NormalizarMacro(c.texto, c.mapa), c.normal) << c.texto;
}

}  // namespace
}  // namespace medranto
