/*
 * Checks how a slot is classed for a session or a free text, from the maps and conditions of the
 * teacher, group, room and subject behind it. The tests write letters into those maps, ask
 * ClaseCeldaSesion or ClaseCelda, and compare the single class that wins. They also pin which
 * half-slots count: those from the given part to the end of its block, cut off where the week
 * ends.
 */
#include <gtest/gtest.h>

#include <functional>

#include "comun/edicion_prueba.h"
#include "editing/clase_celda.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

class ClaseCeldaPrueba : public PruebaEdicion {
protected:
    TCuadrante& Mapa(TipoRecurso tipo) { return m().recursos(tipo)[0].CUAD; }
};

TEST_F(ClaseCeldaPrueba, PrecedenciaDeLasClases) {
    // A session of two periods (half-slots 2..5) whose ring starts at half-slot 2.
    struct Caso {
        const char* nombre;
        std::function<void(TModelo&)> preparar;
        int esperada;
    } casos[] = {
        {"libre", [](TModelo&) {}, CeldaPermitida},
        {"profesor prohibido al final, grupo no deseado al principio",
         [](TModelo& m) {
             // The teacher's 'x' is on the block's last half-slot, 5, and the group's 'p' on its
             // first, 2. The graver class wins, whichever slot comes first.
             m.Profes[0].CUAD[5] = 'x';
             m.Grupos[0].CUAD[2] = 'p';
         },
         ProhibidaProf},
        {"aula prohibida y condicion del grupo incumplida",
         [](TModelo& m) {
             m.Aulas[0].CUAD[4] = 'z';
             m.Grupos[0].PREF = CodigoPref("5x24");
         },
         ProhibidaAula},
        {"condicion del grupo sobre aula no deseada",
         [](TModelo& m) {
             m.Aulas[0].CUAD[2] = 'p';
             m.Grupos[0].PREF = CodigoPref("5x24");
         },
         CondicionGrupo},
        {"solo el mapa de la asignatura no deseado", [](TModelo& m) { m.Asignaturas[0].CUAD[3] = 'p'; }, NoDeseadaAsig},
        {"condicion de dia prohibido del profesor", [](TModelo& m) { m.Profes[0].PREF = CodigoPref("Ax03"); },
         ProhibidaProf},
        {"fuera del tramo", [](TModelo& m) { m.Grupos[0].CUAD[6] = 'x'; }, CeldaPermitida},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Googletest has already run SetUp once and will run TearDown once more after the loop, so
        // both must bear being repeated.
        SetUp();
        LineaCompleta(0);
        const int s = CrearAnillo(0, 2, 2);
        c.preparar(m());
        EXPECT_EQ(ClaseCeldaSesion(s, 2), c.esperada);
        TearDown();
    }
}

TEST_F(ClaseCeldaPrueba, TramoDeLaParteYRecursosEfectivos) {
    LineaCompleta(0);
    const int s = CrearAnillo(0, 3, 2);
    Mapa(TipoRecurso::Grup)[7] = 'x';
    EXPECT_EQ(ClaseCeldaSesion(s, 2), ProhibidaGrupo);  // part 0 covers the whole block: 2..7
    EXPECT_EQ(ClaseCeldaSesion(s + 2, 2), CeldaPermitida);  // part 2 one period from its slot: 2..3

    // Without an effective room the room's map is never read.
    Mapa(TipoRecurso::Grup)[7] = '.';
    Mapa(TipoRecurso::Aula)[2] = 'x';
    m().Sesiones[s].aula = IdIndeterminado;
    EXPECT_EQ(ClaseCeldaSesion(s, 2), CeldaPermitida);
    m().Sesiones[s].aulaElegida = 0;
    EXPECT_EQ(ClaseCeldaSesion(s, 2), ProhibidaAula);

    // The filler of an empty connection cell is allowed everywhere.
    EXPECT_EQ(ClaseCeldaSesion(CrearSesion(IdVacio, 2), 2), CeldaPermitida);
}

TEST_F(ClaseCeldaPrueba, NoLeeMapasMasAllaDeLaSemana) {
    LineaCompleta(0);
    const int s = CrearAnillo(0, 2, 2);
    const int ultima = m().mediasSemana() - 2;  // last period of Friday
    Mapa(TipoRecurso::Grup).fill('.');
    // A two-period block from `ultima` needs four half-slots, but the week has two left. The other
    // two fall on these 'x' cells and must not count.
    std::fill(Mapa(TipoRecurso::Grup).begin() + m().mediasSemana(), Mapa(TipoRecurso::Grup).end(), 'x');
    EXPECT_EQ(ClaseCeldaSesion(s, ultima), CeldaPermitida);
}

TEST_F(ClaseCeldaPrueba, TextoLibre) {
    Prof(0, "P0");
    Grupo(0, "G0");
    Mapa(TipoRecurso::Grup)[4] = 'p';
    Mapa(TipoRecurso::Prof)[4] = 'x';
    TTextoCelda& t = FichaSesion().TextoFicha;
    EXPECT_EQ(ClaseCelda(4), CeldaPermitida);  // no teacher, group or room
    t.grupo = 0;
    EXPECT_EQ(ClaseCelda(4), NoDeseadaGrupo);
    t.prof = 0;
    EXPECT_EQ(ClaseCelda(4), ProhibidaProf);
    t.prof = IdIndeterminado;
    // The group is still set, but its 'p' is at 4: a text asked about at 5 does not look back.
    EXPECT_EQ(ClaseCelda(5), CeldaPermitida);
}

}  // namespace
}  // namespace medranto
