/*
 * Checks the score that Numerar gives each subject line and the order in which Preparar then lays
 * out the sessions. A test builds names, resources and lines through the fixture, runs the
 * numbering and looks its line up in ListaPrioridad. The score is a sum of terms, so most tests
 * leave the inputs of the other terms empty to see one alone. The last tests cover the work arrays
 * that a run resets and the state left behind when the checks fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/preparacion_prueba.h"
#include "model/cargas.h"

namespace medranto {
namespace {

// Adds two helpers for the scoring tests: one sets how much room a line has before the run, the
// other reads its score afterwards.
class PruebaNumerar : public PruebaPreparacion {
protected:
    // Leaves `n` usable half-slots in the line's own map.
    void Utiles(int linea, int n) {
        // Blocks the whole map with 'x' and then frees the first n places. The line must exist
        // already, and n must not exceed the length of the map, since fill_n does not check it.
        TCuadrante& cuad = m().Asignaturas[linea].CUAD;
        cuad.fill('x');
        std::fill_n(cuad.begin(), n, '.');
    }
    // Searches by line number, as the position in the list says nothing about which line it holds.
    // A line that is missing fails the test and gives -1.
    float Puntuacion(int linea) {
        for (const TPrioridad& p : ListaPrioridad)
            if (p.IndiceAsig == linea) return p.Puntuacion;
        ADD_FAILURE() << "linea " << linea << " fuera de la lista";
        return -1;
    }
};

// Hours as typed, usable half-slots, and the score expected from them.
struct CasoRazon {
    const char* nhoras;
    int utiles;
    float puntuacion;
};

TEST_F(PruebaNumerar, LaRazonDeHorasAHuecosDaLaPuntuacion) {
    // Hours count double because the map is in half-slots: "4" over 16 gives 8 / 16 = 0.5, times
    // 10 = 5. With no usable half-slot it is 8 / 1, times 20 = 160. Both limits belong to the
    // higher band: exactly 0.5 already takes 10, and exactly 1 takes 20.
    const CasoRazon casos[] = {
        {"4", 16, 5.0f},    // ratio 0.5: x 10
        {"4", 8, 20.0f},    // ratio 1: x 20
        {"4", 0, 160.0f},   // no usable half-slot: taken as 1
        {"1", 16, 0.25f},   // below 0.5: x 2
        {"6", 16, 7.5f},
    };
    for (const CasoRazon& c : casos) {
        SCOPED_TRACE(std::string("NHORAS ") + c.nhoras + " utiles " + std::to_string(c.utiles));
        // Each case needs a fresh model. The framework runs its own SetUp and TearDown around the
        // loop as well, so both have to stand being called twice in a row.
        SetUp();
        NomAsig("MAT");
        const int l = LineaHoras("", c.nhoras);
        Utiles(l, c.utiles);
        ASSERT_EQ(Numerar(), 1);
        EXPECT_FLOAT_EQ(Puntuacion(l), c.puntuacion);
        TearDown();
    }
}

// SESI and SESICON as typed, and the difficulty expected for the pair.
struct CasoDificultad {
    const char* sesi;
    const char* sesicon;
    float valor;
};

TEST_F(PruebaNumerar, DificultadDeLasSesiones) {
    // The first term is the number of sessions over 5 and the second grows with the longest one in
    // half hours. "21" has two sessions, the longest of 4 halves: 0.4 + 40 = 40.4. The half-hour
    // sign belongs to the digit before it, so that case is one session of 3 halves. A bracket
    // multiplies by ten times its counter: 20.4 * 50 = 1020 for "(11)".
    const CasoDificultad casos[] = {
        {"21", "", 2 / 5.0f + 4 * 5 * 2},
        {"1\xBD", "", (1 / 5.0f + 3 * 5 * 2) * 10},           // a half hour
        {"11111113", "", 8 / 5.0f + 2 * 5 * 2},                // only the first seven give the longest
        {"1", "1", 1 / 5.0f + 2 * 5 * 2},                      // no bracket
        {"11", "(11)", (2 / 5.0f + 2 * 5 * 2) * 50},          // counter 5
        {"11", "(1.1)", (2 / 5.0f + 2 * 5 * 2) * 60},         // counter 6
        {"", "", 0},
    };
    NomAsig("MAT");
    std::vector<int> lineas;
    for (const CasoDificultad& c : casos) lineas.push_back(LineaHoras(c.sesi, "1", {.sesicon = c.sesicon}));
    ASSERT_EQ(Rehacer(), 1);
    for (std::size_t k = 0; k < lineas.size(); ++k) {
        SCOPED_TRACE(std::string("SESI ") + casos[k].sesi + " SESICON " + casos[k].sesicon);
        EXPECT_FLOAT_EQ(DificultadSesiones(lineas[k]), casos[k].valor);
    }
    // Line numbers outside the table give 0 instead of reading past it.
    EXPECT_EQ(DificultadSesiones(-1), 0);
    EXPECT_EQ(DificultadSesiones(MaxAsig), 0);
}

TEST_F(PruebaNumerar, EmpatesSeOrdenanComoElOrdenShell) {
    // Scores 25.2, 25.2, 20.7, 25.2: the gap-halving sort puts line 1
    // before line 0.
    NomAsig("MAT");
    const char* horas[] = {"4", "4", "2", "4"};
    for (const char* h : horas) Utiles(LineaHoras("1", h), 16);
    ASSERT_EQ(Preparar(), 1);
    ASSERT_EQ(m().UltimaSesion, 3);
    const int esperadas[] = {2, 1, 0, 3};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(m().Sesiones[k].asignatura, esperadas[k]) << "registro " << k;
}

TEST_F(PruebaNumerar, LosTerminosDeCargaSoloConLasAdvertencias) {
    NomAsig("MAT");
    Grupo("G1");
    Prof("P1");
    Aula("A1");
    const int l = LineaHoras("", "3", {.grup = "G1", .prof = "P1", .aula = "A1"});
    ASSERT_EQ(Numerar(), 1);
    // Three hours are 6 half-slots over 60 usable ones, times 2. The loads below are worked out in
    // this run too, but they do not enter the score yet.
    EXPECT_FLOAT_EQ(Puntuacion(l), 6 / 60.0f * 2);
    const TTrabajoBusqueda& t = TrabajoBusqueda();
    EXPECT_EQ(t.CargaGrupo[0], 6);
    EXPECT_EQ(t.CargaProf[0], 6);
    EXPECT_EQ(t.CargaAula[0], 6);
    EXPECT_EQ(t.PonderacionGrupo[0], CalcularHorasPonderadas(0, 6));
    EXPECT_TRUE(IndiceCargaGrupo.empty());  // only while Numerar runs

    m().PreguntarComprobaciones = 1;
    // The scripted yes answers the question that the warnings may ask. The score then goes from
    // 0.2 to 0.5, with 0.1 each from group, teacher and room.
    mensajes.respuestas = {IdSi};
    ASSERT_EQ(Numerar(), 1);
    // Each resource: load 6 over 60 usable half-slots.
    EXPECT_FLOAT_EQ(Puntuacion(l), 6 / 60.0f * 2 + 3 * (6 / 60.0f));
}

TEST_F(PruebaNumerar, RecursosPorElegirPuntuanMedio) {
    NomAsig("MAT");
    Prof("P1");
    Aula("A1");
    Aula("A2");
    // None of these lines has hours, so the score is the term for the choice alone. A teacher left
    // open and a pair of rooms add 0.5 each, while the room wildcard adds nothing.
    const int indet = LineaHoras("", "", {.prof = "P*"});
    const int dosAulas = LineaHoras("", "", {.aula = "A1", .aula2 = "A2"});
    const int comodin = LineaHoras("", "", {.aula = "A*"});
    ASSERT_EQ(Numerar(), 1);
    EXPECT_FLOAT_EQ(Puntuacion(indet), 0.5f);
    EXPECT_FLOAT_EQ(Puntuacion(dosAulas), 0.5f);
    EXPECT_FLOAT_EQ(Puntuacion(comodin), 0);
}

TEST_F(PruebaNumerar, LasConexionesPesanPorSusMiembros) {
    NomAsig("MAT");
    Prof("P1");
    Prof("P2");
    const int a = LineaHoras("1", "", {.prof = "P1", .ncon = 4, .sesicon = "1"});
    LineaHoras("1", "", {.prof = "P2", .ncon = 4, .sesicon = "1"});
    const int f = LineaFlex(8, 1, "P3");
    ASSERT_EQ(Numerar(), 1);
    EXPECT_EQ(ContarMiembrosConex(4), 2);
    EXPECT_EQ(ContarMiembrosConex(8), 1);
    EXPECT_EQ(ContarMiembrosConex(5), 0);
    EXPECT_EQ(ContarMiembrosConex(-1), 0);
    EXPECT_EQ(ContarMiembrosConex(MaxConex), 0);
    // Connection 4 adds its member count, 2, to the line's own difficulty; the flexible line adds
    // twice its single member.
    EXPECT_FLOAT_EQ(Puntuacion(a), 2 + DificultadSesiones(a));
    EXPECT_FLOAT_EQ(Puntuacion(f), 2 * 1 + DificultadSesiones(f));
}

TEST_F(PruebaNumerar, LosArraysDeTrabajoQuedanACero) {
    NomAsig("MAT");
    Aula("A1");
    LineaHoras("1", "1");
    m().NumAsigProf = 1;
    // Leaves values behind as an earlier run might, since the work arrays outlive a run.
    m().AsigProfs[0].asignados.fill(3);
    TTrabajoBusqueda& t = TrabajoBusqueda();
    t.EstadosAula[0] = TEstadoAula{7, 7, 7};
    t.AlumnosProf[0] = 9;
    ASSERT_EQ(Numerar(), 1);
    EXPECT_EQ(t.EstadosAula[0].Profesor, TEstadoAula{}.Profesor);
    EXPECT_EQ(t.EstadosAula[0].Ocupacion, 0);
    EXPECT_EQ(t.AlumnosProf[0], 0);
    EXPECT_EQ(m().AsigProfs[0].asignados[4], 0);
}

TEST_F(PruebaNumerar, UnFalloDeLasComprobacionesLoLiberaTodo) {
    NomAsig("MAT");
    LineaHoras("1", "1");
    comprobaciones.fallosEntrada = true;
    EXPECT_EQ(Numerar(), 0);
    EXPECT_TRUE(ListaPrioridad.empty());
    EXPECT_TRUE(PesoConex.empty());
    // Stops here if nothing was recorded, because back() on an empty vector is undefined.
    ASSERT_FALSE(comprobaciones.marcas.empty());
    EXPECT_TRUE(comprobaciones.marcas.back());
    EXPECT_EQ(estado.textos.back(), "0:");
    EXPECT_FALSE(estado.cursores.back());
}

}  // namespace
}  // namespace medranto
