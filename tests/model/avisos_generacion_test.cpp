/*
 * Checks what Numerar reports before a timetable is built: the error rows, the yes or no question,
 * and the flags that tell faults of the input from mere warnings. Each test fills the tables,
 * queues the answer in mensajes.respuestas if a question is due, calls Numerar and reads the rows
 * in errores. The rows start with the heading ERRORES:, and the heading ADVERTENCIAS with its
 * warnings follows when the user answers Yes. Numerar returns 1 when nothing stands in the way and
 * 0 after a fault or a warning; comprobaciones.marcas records that outcome, and SoloAvisos is 1
 * when warnings alone stopped it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/preparacion_prueba.h"
#include "comun/puertos_prueba.h"
#include "model/codigos.h"
#include "model/errores_entrada.h"

namespace medranto {
namespace {

// Compared character by character, so the blanks at both ends are part of the expected text.
const std::string kPregunta = " \xBF HACER COMPROBACIONES ? ";

// Adds to the preparation fixture the means to bar half-slots in a map, to run Numerar with its
// warnings, and to find rows by their exact text.
class PruebaAvisosGeneracion : public PruebaPreparacion {
protected:
    // Map of the line: usable half-slots where `dia` (one day, repeated for
    // every day in use) has '.', the rest 'x'.
    void MapaPorDia(TCuadrante& cuad, const std::string& dia) {
        // Barring everything first leaves the half-slots past the days in use barred as well. Each
        // day starts 2 x nHoras further on, so `dia` must not be longer than that or it would run
        // into the next day.
        cuad.fill('x');
        for (int d = 0; d < m().nDias; ++d)
            for (std::size_t h = 0; h < dia.size(); ++h) cuad[d * 2 * m().nHoras + h] = dia[h];
    }
    // The line's map with only the first `dias` days usable.
    void SoloDias(TCuadrante& cuad, int dias) {
        // With 0 days nothing is freed and the whole map stays barred. With 6 periods, 2 days free
        // the first 2 x 2 x 6 = 24 half-slots.
        cuad.fill('x');
        std::fill_n(cuad.begin(), dias * 2 * m().nHoras, '.');
    }
    // Numerar with the question answered Yes.
    int ConAdvertencias() {
        FilasRecursos();
        m().PreguntarComprobaciones = 1;
        // The answer has to be queued before Numerar runs, as the question is asked in the middle
        // of that call.
        mensajes.respuestas = {IdSi};
        return Numerar();
    }
    // Counts rows whose whole text is equal, so a test can also tell that a warning was not given
    // twice.
    int Contar(const std::string& texto) const {
        int n = 0;
        for (const auto& f : errores.filas) n += f.texto == texto ? 1 : 0;
        return n;
    }
    // Gives the first row with this text, or null if there is none. The pointer leads into
    // errores.filas, so read it before another run changes the rows.
    const DestinoErroresMemoria::Fila* Buscar(const std::string& texto) const {
        for (const auto& f : errores.filas)
            if (f.texto == texto) return &f;
        return nullptr;
    }
};

// Without subject names Numerar stops before it writes the first heading: it returns 0 with no row
// and no message, though the earlier report is cleared and the mark is set to false.
TEST_F(PruebaAvisosGeneracion, SinNombresDeAsignaturaNoHaceNada) {
    Linea({});
    EXPECT_EQ(Numerar(), 0);
    EXPECT_TRUE(errores.filas.empty());
    EXPECT_TRUE(mensajes.mostrados.empty());
    EXPECT_EQ(comprobaciones.limpiezas, 1);
    EXPECT_EQ(comprobaciones.marcas, std::vector<bool>{false});
}

TEST_F(PruebaAvisosGeneracion, SinLineasLoDice) {
    NomAsig("MAT");
    EXPECT_EQ(Numerar(), 0);
    ASSERT_EQ(errores.filas.size(), 2u);
    EXPECT_EQ(errores.filas[0].texto, "ERRORES:");
    EXPECT_EQ(errores.filas[1].texto, "No hay asignaturas para colocar.");
    // Neither row is about a record, hence the empty table name and the -1 in line and item.
    for (const auto& f : errores.filas) {
        EXPECT_EQ(f.tabla, "");
        EXPECT_EQ(f.linea, -1);
        EXPECT_EQ(f.item, -1);
    }
}

TEST_F(PruebaAvisosGeneracion, UnHorarioLimpioPasaConLasAdvertencias) {
    NomAsig("MAT");
    Grupo("G1");
    Prof("P1");
    Aula("A1");
    LineaHoras("11", "2", {.grup = "G1", .prof = "P1", .aula = "A1"});
    ASSERT_EQ(ConAdvertencias(), 1);
    // Both headings are written even with nothing to put under them, so their presence is no sign
    // of a problem.
    EXPECT_EQ(Textos(), (std::vector<std::string>{"ERRORES:", "ADVERTENCIAS"}));
    EXPECT_EQ(comprobaciones.marcas, std::vector<bool>{false});
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_EQ(mensajes.mostrados[0].texto, kPregunta);
    EXPECT_EQ(mensajes.mostrados[0].flags, MsgSiNo);
    EXPECT_EQ(mensajes.mostrados[0].titulo, std::string(TituloAdvertencia.data()));
}

// The same faulty line passes or fails by the answer alone: No skips the warnings and returns 1,
// while Yes gives the row and returns 0.
TEST_F(PruebaAvisosGeneracion, LaPreguntaDecideSiHayAdvertencias) {
    NomAsig("MAT");
    const int l = LineaHoras("1", "4");
    m().Asignaturas[l].CUAD.fill('x');  // no usable half-slot for 4 hours
    const std::string aviso = "N\xBA de huecos insuficiente para asig. n\xBA  1";

    m().PreguntarComprobaciones = 1;
    mensajes.respuestas = {IdNo};
    EXPECT_EQ(Numerar(), 1);
    EXPECT_EQ(Contar(aviso), 0);
    EXPECT_EQ(comprobaciones.marcas.back(), false);

    mensajes.respuestas = {IdSi};
    EXPECT_EQ(Numerar(), 0);
    EXPECT_EQ(Contar(aviso), 1);
    EXPECT_EQ(comprobaciones.marcas.back(), true);
    EXPECT_EQ(SoloAvisos, 1);  // no fault of the input: the run may be asked again

    // With PreguntarComprobaciones at 0 no question is asked and no warnings are looked for; the
    // unchanged message count proves the first. SoloAvisos goes back to 0, so it does not carry
    // over from the run before.
    const std::size_t preguntas = mensajes.mostrados.size();
    m().PreguntarComprobaciones = 0;
    EXPECT_EQ(Numerar(), 1);
    EXPECT_EQ(mensajes.mostrados.size(), preguntas);
    EXPECT_EQ(SoloAvisos, 0);
}

TEST_F(PruebaAvisosGeneracion, SinPuertoNoHayFallosYLasFilasSonLosIndices) {
    // Without this port there is nobody to report faults of the input, but the warnings still work
    // and name each record by its index.
    Puerto<PuertoValidacion>::Instalar(nullptr);
    NomAsig("MAT");
    Grupo("G0");
    const int g = Grupo("G1");
    std::fill_n(m().Grupos[g].CUAD.begin(), NumMediasHoras, 'x');
    // This line and group G0 push the records under test to index 1, so a row that held a fixed 0
    // would be noticed. The text counts from 1 and says 2 where the row holds 1.
    LineaHoras("1", "1");
    SoloDias(m().Asignaturas[LineaHoras("1", "4", {.grup = "G1"})].CUAD, 0);
    m().PreguntarComprobaciones = 1;
    mensajes.respuestas = {IdSi};
    EXPECT_EQ(Numerar(), 0);
    const auto* linea = Buscar("N\xBA de huecos insuficiente para asig. n\xBA  2");
    ASSERT_NE(linea, nullptr);
    EXPECT_EQ(linea->linea, 1);
    const auto* grupo = Buscar("N\xBA de huecos menor que n\xBA de horas de clase en grupo:  G1");
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->linea, 1);

    mensajes.respuestas = {IdNo};
    EXPECT_EQ(Numerar(), 1);
}

// Answering No leaves out the warnings but not the faults: the port's report alone makes Numerar
// return 0 and sets the mark.
TEST_F(PruebaAvisosGeneracion, UnFalloDeEntradaParaAunqueNoHayaAdvertencias) {
    NomAsig("MAT");
    LineaHoras("1", "1");
    comprobaciones.fallosEntrada = true;
    m().PreguntarComprobaciones = 1;
    mensajes.respuestas = {IdNo};
    EXPECT_EQ(Numerar(), 0);
    EXPECT_EQ(comprobaciones.marcas, std::vector<bool>{true});
}

// Warnings that come with a fault of the input are not warnings alone: the
// fault keeps the run from being asked again.
TEST_F(PruebaAvisosGeneracion, AvisosConFalloNoSonSoloAvisos) {
    NomAsig("MAT");
    m().Asignaturas[LineaHoras("1", "1")].CUAD.fill('x');  // a warning too
    comprobaciones.fallosEntrada = true;
    m().PreguntarComprobaciones = 1;
    mensajes.respuestas = {IdSi};
    EXPECT_EQ(Numerar(), 0);
    // A fault and a warning in the same run still set one mark, not two.
    EXPECT_EQ(comprobaciones.marcas, std::vector<bool>{true});
    EXPECT_EQ(SoloAvisos, 0);
}

// One warning and the data that brings it out. `datos` is a function because the tables can be
// filled only after SetUp has rebuilt the fixture for that case. `linea` is an index from 0, while
// the numbers inside `texto` count from 1.
struct CasoAviso {
    const char* nombre;
    std::function<void()> datos;
    std::string texto;
    const char* tabla;
    int linea;
};

TEST_F(PruebaAvisosGeneracion, CadaAdvertenciaDaSuFila) {
    const CasoAviso casos[] = {
        {"huecos del grupo",
         [&] {
             // G0 takes index 0 so that the expected row index of 1 is told apart from a default.
             Grupo("G0");
             const int g = Grupo("G1");
             // The map in use has 7 x 20 x 2 = 280 half-slots, so barring 250 from position 30
             // leaves 30, one fewer than the load of 31.
             std::fill_n(m().Grupos[g].CUAD.begin() + 30, 250, 'x');  // 30 usable
             LineaHoras("", "15\xBD", {.grup = "G1"});                 // load 31
         },
         "N\xBA de huecos menor que n\xBA de horas de clase en grupo:  G1", "GRUPOS", 1},
        {"huecos de la linea",
         [&] { SoloDias(m().Asignaturas[LineaHoras("1", "4")].CUAD, 0); },
         "N\xBA de huecos insuficiente para asig. n\xBA  1", "ASIG", 0},
        {"dias libres",
         [&] { SoloDias(m().Asignaturas[LineaHoras("111", "3", {.ncon = 6, .sesicon = "111"})].CUAD, 2); },
         "N\xBA de dias libres insuf. para las sesiones de asig n\xBA  1", "ASIG", 0},
        {"sesion que no cabe",
         [&] {
             LineaHoras("1", "1");
             // Each day has 9 free half-slots, plenty for 4 hours in total, but no more than 3 in
             // a row, and a session of 2 hours needs 4. Both sessions fail, yet one row is
             // expected.
             MapaPorDia(m().Asignaturas[LineaHoras("22", "4")].CUAD, "...x...x...x");
         },
         "No cabe la sesi\xF3n de 2.0 horas de la asig. n\xBA 2", "ASIG", 1},
        {"misma aula en la conexion",
         [&] {
             Prof("P1");
             Prof("P2");
             Aula("A1");
             // The two lines share connection and room but not the teacher; the row names the
             // second one, where the clash appears.
             LineaHoras("1", "1", {.prof = "P1", .ncon = 7, .sesicon = "1", .aula = "A1"});
             LineaHoras("1", "1", {.prof = "P2", .ncon = 7, .sesicon = "1", .aula = "A1"});
         },
         "Revise la conexi\xF3n n\xBA 7. Asigs.en conexi\xF3n tienen igual aula y distinto profesor. L\xEDnea n\xBA 2.",
         "ASIG", 1},
        {"asignaturas permitidas en el grupo",
         [&] {
             Grupo("G1");
             // Half-slot 0 is the first period of Monday. With P1 barred there, one of the group's
             // two lines is still permitted, which is the 1 at the end of the text.
             m().Profes[Prof("P1")].CUAD[0] = 'x';
             Prof("P2");
             LineaHoras("1", "1", {.grup = "G1", .prof = "P1"});
             LineaHoras("1", "1", {.grup = "G1", .prof = "P2"});
         },
         "N\xBA de asig. permitidas ['.' o 'p'] en grupo G1, dia Lunes a hora: 1.0 es 1", "GRUPOS", 0},
        {"asignaturas permitidas en el grupo por la macro del profesor",
         [&] {
             Grupo("G1");
             // The same period is barred through the teacher's macro, not the map, and must lead
             // to the same row.
             ConvertirTextoAPref(m().Profes[Prof("P1")].PREF, "Lx(0,1)");
             Prof("P2");
             LineaHoras("1", "1", {.grup = "G1", .prof = "P1"});
             LineaHoras("1", "1", {.grup = "G1", .prof = "P2"});
         },
         "N\xBA de asig. permitidas ['.' o 'p'] en grupo G1, dia Lunes a hora: 1.0 es 1", "GRUPOS", 0},
        {"horas permitidas del profesor",
         [&] {
             Prof("P0");
             // One day of 6 periods is left for 10 hours of class.
             SoloDias(m().Profes[Prof("P1")].CUAD, 1);
             LineaHoras("", "10", {.prof = "P1"});
         },
         "N\xBA de h. de clase mayor que n\xBA de h. permit. en prof.  P1", "PROFES", 1},
        {"huecos del aula",
         [&] {
             m().Aulas[Aula("A1")].CUAD.fill('x');
             LineaHoras("1", "1", {.aula = "A1"});
         },
         "N\xBA de huecos menor que n\xBA de horas de clase en aula:  A1", "AULAS", 0},
        {"horas permitidas del grupo",
         [&] {
             SoloDias(m().Grupos[Grupo("G1")].CUAD, 1);
             LineaHoras("", "10", {.grup = "G1"});
         },
         "N\xBA de h. de clase mayor que n\xBA de h. permit. en grupo  G1", "GRUPOS", 0},
        {"maximo diario nulo del profesor",
         [&] {
             Prof("P0");
             m().Profes[Prof("P1")].MAXHDIA = 0;
             LineaHoras("1", "1", {.prof = "P1"});
         },
         "M\xE1" "ximo de horas de clase al d\xED" "a nulo: no se puede colocar ninguna sesi\xF3n del prof. P1", "PROFES", 1},
        {"nivel de mas de veinte",
         [&] {
             // The loop runs up to and including MaxMiembrosNivel, which makes 21 lines; the row
             // points at the one too many, index 20.
             for (int k = 0; k <= MaxMiembrosNivel; ++k) LineaFlex(9, 1, ("P" + std::to_string(k)).c_str());
         },
         "M\xE1s de 20 asignaturas en el nivel 1 de la conexi\xF3n flexible 9. L\xEDnea n\xBA 21", "ASIG", 20},
        {"sesiones fuera de la conexion",
         [&] {
             // One day of 2 periods gives the connection two columns, so the third session of one
             // hour finds no place in it.
             m().nDias = 1;
             m().nHoras = 2;
             LineaHoras("111", "3", {.ncon = 3, .sesicon = "111"});
         },
         "La asig. n\xBA 1 no cabe en la conexi\xF3n 3; sus sesiones se pondr\xE1n fuera de ella", "ASIG", 0},
    };
    for (const CasoAviso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        NomAsig("MAT");
        c.datos();
        EXPECT_EQ(ConAdvertencias(), 0);
        // Other warnings may come with the same data; this one has to appear exactly once.
        EXPECT_EQ(Contar(c.texto), 1);
        // The count above does not stop the test when it fails, so the pointer may be null here.
        if (const auto* f = Buscar(c.texto)) {
            EXPECT_EQ(f->tabla, c.tabla);
            EXPECT_EQ(f->linea, c.linea);
            EXPECT_EQ(f->item, -1);
        }
        ASSERT_GE(errores.filas.size(), 2u);
        // Row 0 is the heading ERRORES:, so finding ADVERTENCIAS next means that no fault row came
        // between them.
        EXPECT_EQ(errores.filas[1].texto, "ADVERTENCIAS");
        EXPECT_EQ(comprobaciones.marcas.back(), true);
        TearDown();
    }
}

// The limit is strict: a load equal to the free half-slots still fits, while the case with half an
// hour more gives the warning.
TEST_F(PruebaAvisosGeneracion, LaCargaIgualALosHuecosNoAvisa) {
    NomAsig("MAT");
    const int g = Grupo("G1");
    std::fill_n(m().Grupos[g].CUAD.begin() + 30, 250, 'x');
    LineaHoras("", "15", {.grup = "G1"});  // load 30 over 30 usable
    // The result is left unread, because the test is about this kind of row and not about other
    // warnings.
    ConAdvertencias();
    EXPECT_TRUE(FilasQueEmpiezan("N\xBA de huecos menor").empty());
}

// Only a teacher who has classes is named; a daily maximum above 0 passes.
TEST_F(PruebaAvisosGeneracion, MaximoDiarioNuloSoloConClases) {
    NomAsig("MAT");
    // P1 has a maximum of 0 but no line, and P2 has a line and a maximum of 1, so neither meets
    // both conditions.
    m().Profes[Prof("P1")].MAXHDIA = 0;
    m().Profes[Prof("P2")].MAXHDIA = 1;
    LineaHoras("1", "1", {.prof = "P2"});
    EXPECT_EQ(ConAdvertencias(), 1);
    EXPECT_TRUE(FilasQueEmpiezan("M\xE1" "ximo de horas").empty());
}

// A period the group's own macro takes away is not one it leaves free:
// its lines all barred there give no warning.
TEST_F(PruebaAvisosGeneracion, ElPeriodoQueQuitaLaMacroDelGrupoNoAvisa) {
    NomAsig("MAT");
    ConvertirTextoAPref(m().Grupos[Grupo("G1")].PREF, "Lx(0,1)");
    // Two lines, as in the cases that do warn, so the missing row is due to the group's own macro.
    LineaHoras("1", "1", {.grup = "G1"});
    LineaHoras("1", "1", {.grup = "G1"});
    ConAdvertencias();
    EXPECT_TRUE(FilasQueEmpiezan("N\xBA de asig. permitidas").empty());
}

TEST_F(PruebaAvisosGeneracion, ConMediasHorasNoHayAvisosPorPeriodo) {
    NomAsig("MAT");
    Grupo("G1");
    // Apart from this switch the data are those of the case that warns about Monday's first
    // period; with half hours on, that check is left out and Numerar returns 1.
    m().usarMediasHoras = 1;
    m().Profes[Prof("P1")].CUAD[0] = 'x';
    Prof("P2");
    LineaHoras("1", "1", {.grup = "G1", .prof = "P1"});
    LineaHoras("1", "1", {.grup = "G1", .prof = "P2"});
    EXPECT_EQ(ConAdvertencias(), 1);
    EXPECT_TRUE(FilasQueEmpiezan("N\xBA de asig. permitidas").empty());
}

}  // namespace
}  // namespace medranto
