/*
 * Runs a table of cases through the checks on subject lines and compares the error rows they
 * write. Each case lists the lines to load and the exact rows expected; Preparar rebuilds a clean
 * timetable, Anadir copies the lines into it, and ComprobarAsig then checks what was loaded. The
 * half-hour flag and the error flag are compared along with the rows. Two further tests cover
 * lines that must be skipped and a result that changes when the same check is repeated. The model
 * is shared state, so it is reset before a case is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/comprobaciones_prueba.h"
#include "model/comprobar_linea_asig.h"

namespace medranto {
namespace {

// The defaults form a line that passes with no row: 2 hours given as two sessions of one hour (1 +
// 1), with a known subject, group, teacher and room. A case therefore names just the fields it
// changes, and touching a default shifts the outcome of the whole table.
struct DatosCaso {
    const char* asig = "MAT";
    const char* grup = "1A";
    const char* prof = "P1";
    const char* nhoras = "2";
    const char* sesi = "11";
    // Connected sessions and a connection number go together: sessions without a number, or a
    // number without sessions, each give a row of their own, so both start empty.
    const char* sesicon = "";
    int16_t ncon = IdVacio;
    int16_t nconflex = IdVacio;
    int16_t nivel = IdVacio;
    const char* aula = "A1";
    const char* aula2 = "";
    char tipo = 0;
    const char* activ = "";
    const char* concierto = "";
    uint8_t banda = 0;
};

struct CasoLinea {
    const char* nombre;
    std::vector<DatosCaso> lineas;
    // Compared as a whole, so order and repeated rows count: two unknown rooms in one line must
    // give the same row twice.
    std::vector<FilaEsperada> esperadas;
    int medias = 0;  // usarMediasHoras afterwards
    // Written to the model before the check. With 0 the lines of a connection may differ in banda
    // without a row; with 1 both lines are reported.
    int bandas = 0;  // usarBandas
};

FilaEsperada F(int linea, int item, const char* texto) { return {"ASIG", linea, item, texto}; }

// Expected when SESICON cannot be matched against SESI. A session of SESI serves once: "11.1"
// against "11" leaves the third 1 without a partner. It must also match whole: with sessions of
// 2.5 and 1, a connected 2.5 passes but neither 2 nor 3 does.
const char* const kIncorrectas = "Sesiones de conexi\xF3n incorrectas en l\xEDnea n\xBA 1";

// Built once, on the first call. Accented letters are single bytes written as hex escapes. An
// escape takes in every hex digit that follows it, so a half-hour sign before a 1 is split into
// two literals, "\xBD" "1"; joined, they would read as the one escape \xBD1.
const std::vector<CasoLinea>& Casos() {
    // Session digits must add up to the hours: 3 hours fit "21" (2 + 1) but not "2". "201" and
    // "2-1" also hold a 2 and a 1, yet are reported, since a zero or a dash is not accepted among
    // the sessions. Fourteen sessions pass and fifteen do not. A case with a half-hour sign
    // expects medias = 1, even when the sign is misplaced and reported.
    static const std::vector<CasoLinea> casos = {
        // References.
        {"linea limpia", {{}}, {}},
        {"espacios al final se recortan", {{.asig = "MAT  ", .prof = "P1 "}}, {}},
        {"asignatura vacia", {{.asig = ""}}, {F(0, 0, "Asignatura desconocida en l\xEDnea n\xBA 1")}},
        {"actividad que no lo es", {{.activ = "MAT"}}, {F(0, 0, "Actividad desconocida en l\xEDnea n\xBA 1")}},
        {"actividad buena", {{.activ = "ACT"}}, {}},
        {"grupo desconocido", {{.grup = "9Z"}}, {F(0, 1, "Grupo desconocido en l\xEDnea n\xBA 1")}},
        {"profesor desconocido", {{.prof = "P9"}}, {F(0, 2, "Profesor desconocido en l\xEDnea n\xBA 1")}},
        {"profesor P*", {{.prof = "P*"}}, {F(0, 2, "Profesor indeterminado (prohibido 'P*' p.ej.) en l\xEDnea n\xBA 1")}},
        {"profesor * sin grupo",
         {{.grup = "", .prof = "*"}},
         {F(0, 2, "Profesor indeterminado y sin grupo en l\xEDnea n\xBA 1"),
          F(0, 8, "Profesor '*' no definido en asig. de profesores en l\xEDnea n\xBA 1")}},
        {"profesor * con grupo y plan", {{.prof = "*"}}, {}},
        {"profesor * sin plan para la asignatura",
         {{.asig = "ACT", .prof = "*"}},
         {F(0, 8, "Profesor '*' no definido en asig. de profesores en l\xEDnea n\xBA 1")}},
        {"grupo comodin", {{.grup = "1*"}}, {F(0, 2, "Grupo indeterminado (prohibido 'G*' p.ej.) en l\xEDnea n\xBA 1")}},
        {"dos aulas desconocidas",
         {{.aula = "X1", .aula2 = "X2"}},
         {F(0, 3, "Aula desconocida en l\xEDnea n\xBA 1"), F(0, 3, "Aula desconocida en l\xEDnea n\xBA 1")}},
        // Hours, sessions and type.
        {"cero horas", {{.nhoras = "0", .sesi = ""}}, {F(0, 4, "N\xBA de horas incorrecto en l\xEDnea n\xBA 1")}},
        {"mas horas que la semana",
         {{.nhoras = "61"}},
         {F(0, 4, "N\xBA de horas incorrecto en l\xEDnea n\xBA 1"),
          F(0, 5, "Total de sesiones diferente de n\xBA de horas. L\xEDnea n\xBA 1")}},
        {"3 horas en 21", {{.nhoras = "3", .sesi = "21"}}, {}},
        {"3 horas en 2", {{.nhoras = "3", .sesi = "2"}}, {F(0, 5, "Total de sesiones diferente de n\xBA de horas. L\xEDnea n\xBA 1")}},
        {"un cero en las sesiones",
         {{.nhoras = "3", .sesi = "201"}},
         {F(0, 5, "Total de sesiones diferente de n\xBA de horas. L\xEDnea n\xBA 1")}},
        {"un guion en las sesiones",
         {{.nhoras = "3", .sesi = "2-1"}},
         {F(0, 5, "Total de sesiones diferente de n\xBA de horas. L\xEDnea n\xBA 1")}},
        {"media hora al principio",
         {{.nhoras = "1\xBD", .sesi = "\xBD" "1"}},
         {F(0, 4, "En sesiones. Antes del '\xBD' debe haber un n\xFAmero (0,1,2..)")},
         1},
        {"dos medias seguidas",
         {{.sesi = "1\xBD\xBD"}},
         {F(0, 4, "En sesiones. Antes del '\xBD' debe haber un n\xFAmero (0,1,2..)")},
         1},
        {"quince sesiones",
         {{.nhoras = "15", .sesi = "111111111111111"}},
         {F(0, 5, "Demasiadas sesiones (m\xE1s de 14) en l\xEDnea n\xBA 1")}},
        {"catorce sesiones", {{.nhoras = "14", .sesi = "11111111111111"}}, {}},
        {"tipo X", {{.tipo = 'X'}}, {F(0, 6, "Tipo incorrecto (' ' o 'G' o 'B') en l\xEDnea n\xBA 1")}},
        {"tipo F", {{.tipo = 'F'}}, {}},
        {"tipo en blanco", {{.tipo = ' '}}, {}},
        // Connection numbers and levels.
        {"conexion 1000",
         {{.sesicon = "11", .ncon = 1000}},
         {F(0, 8, "N\xBA de conexi\xF3n incorrecto (n\xBA con<1 o n\xBA con>999) en l\xEDnea n\xBA 1")}},
        {"conexion flexible 0",
         {{.sesicon = "11", .nconflex = 0, .nivel = 1}},
         {F(0, 8, "N\xBA de conexi\xF3n flexible incorrecto (n\xBA con<1 o n\xBA con>999) en l\xEDnea n\xBA 1")}},
        {"nivel 21",
         {{.sesicon = "11", .nconflex = 5, .nivel = 21}},
         {F(0, 8, "Nivel de conexi\xF3n incorrecto (nivel<1 o nivel>5) en l\xEDnea n\xBA 1")}},
        {"nivel 0 vale", {{.sesicon = "11", .nconflex = 5, .nivel = 0}}, {}},
        {"nivel sin conexion flexible",
         {{.sesicon = "11", .ncon = 3, .nivel = 1}},
         {F(0, 8, "Hay nivel de conexi\xF3n sin n\xBA de conexi\xF3n flexible en l\xEDnea n\xBA 1")}},
        {"conexion flexible sin nivel",
         {{.sesicon = "11", .nconflex = 5}},
         {F(0, 8, "N\xBA de conexi\xF3n flexible sin nivel en l\xEDnea n\xBA 1")}},
        {"puntos en conexion flexible",
         {{.sesicon = "1.", .nconflex = 5, .nivel = 1}},
         {F(0, 8, "No se puede poner puntos en conexi\xF3n flexible - l\xEDnea n\xBA 1")}},
        {"nivel demasiado largo desde la segunda linea",
         {{.sesicon = "11", .nconflex = 5, .nivel = 1}, {.prof = "P2", .sesicon = "11", .nconflex = 5, .nivel = 1}},
         {F(1, 8, "Demasiadas horas en el nivel 1 de la conexi\xF3n flexible 5 en l\xEDnea n\xBA 2")}},
        {"profesor * en conexion flexible",
         {{.prof = "*", .sesicon = "11", .nconflex = 5, .nivel = 1}},
         {F(0, 8, "Profesor indeterminado usado en conexi\xF3n flexible en l\xEDnea n\xBA 1")}},
        {"aulas alternativas en conexion flexible",
         {{.sesicon = "11", .nconflex = 5, .nivel = 1, .aula2 = "A2"}},
         {F(0, 8, "Aula indeterminada o alternativa usada en Conexi\xF3n Flexible en l\xEDnea n\xBA 1.")}},
        {"el mismo numero como normal y flexible",
         {{.sesicon = "11", .ncon = 4, .nconflex = 4, .nivel = 1},
          {.prof = "P2", .sesicon = "11", .ncon = 4, .nconflex = 4, .nivel = 1}},
         {F(0, 8, "Igual nivel en la conexi\xF3n 4 dentro de conexi\xF3n flexible 4 en l\xEDnea n\xBA 1"),
          F(0, 8, "Conexi\xF3n 4 usada como conexi\xF3n normal y como conexi\xF3n flexible en l\xEDnea n\xBA 1"),
          F(0, 8, "Dos asignaturas del mismo nivel conectadas en conexi\xF3n flexible 4 en l\xEDnea n\xBA 1"),
          F(0, 8, "Conexi\xF3n 4 usada como conexi\xF3n normal y como conexi\xF3n flexible en l\xEDnea n\xBA 1"),
          F(1, 8, "Igual nivel en la conexi\xF3n 4 dentro de conexi\xF3n flexible 4 en l\xEDnea n\xBA 2"),
          F(1, 8, "Demasiadas horas en el nivel 1 de la conexi\xF3n flexible 4 en l\xEDnea n\xBA 2"),
          F(1, 8, "Conexi\xF3n 4 usada como conexi\xF3n normal y como conexi\xF3n flexible en l\xEDnea n\xBA 2"),
          F(1, 8, "Dos asignaturas del mismo nivel conectadas en conexi\xF3n flexible 4 en l\xEDnea n\xBA 2"),
          F(1, 8, "Conexi\xF3n 4 usada como conexi\xF3n normal y como conexi\xF3n flexible en l\xEDnea n\xBA 2")}},
        {"conexion normal dentro y fuera de la flexible",
         {{.sesicon = "11", .ncon = 7, .nconflex = 5, .nivel = 1}, {.prof = "P2", .sesicon = "11", .ncon = 7}},
         {F(0, 8, "Conex. normal 7 usada dentro y fuera de conex. flexible 5. L\xEDnea n\xBA 1"),
          F(0, 8, "Conex. normal 7 usada dentro y fuera de conex. flexible 5. L\xEDnea n\xBA 1")}},
        {"distinto numero de sesiones en la conexion",
         {{.sesicon = "11", .ncon = 7, .nconflex = 5, .nivel = 1},
          {.prof = "P2", .sesicon = "1", .ncon = 7, .nconflex = 5, .nivel = 2}},
         {F(0, 8, "Dos asig. conectadas en conex. flexible deben tener el mismo n\xBA de sesiones. L\xEDnea n\xBA 1"),
          F(1, 8, "Dos asig. conectadas en conex. flexible deben tener el mismo n\xBA de sesiones. L\xEDnea n\xBA 2")}},
        {"bandas distintas en una conexion",
         {{.sesicon = "11", .ncon = 3}, {.prof = "P2", .sesicon = "11", .ncon = 3, .banda = 1}},
         {F(0, 8, "Marco horario diferente dentro de conexi\xF3n 3 en l\xEDnea n\xBA 1"),
          F(1, 8, "Marco horario diferente dentro de conexi\xF3n 3 en l\xEDnea n\xBA 2")},
         0,
         1},
        {"bandas distintas sin usar bandas",
         {{.sesicon = "11", .ncon = 3}, {.prof = "P2", .sesicon = "11", .ncon = 3, .banda = 1}},
         {}},
        // Connection sessions.
        {"conexion sin sesiones conectadas",
         {{.ncon = 3}},
         {F(0, 8, "Hay n\xBA de conexi\xF3n y no hay sesiones conectadas en l\xEDnea n\xBA 1")}},
        {"sesiones conectadas sin conexion",
         {{.sesicon = "11"}},
         {F(0, 8, "Hay sesiones conectadas y no hay n\xBA de conexi\xF3n en l\xEDnea n\xBA 1")}},
        {"profesor * con sesiones conectadas que no suman las horas",
         {{.prof = "*", .sesicon = "1", .ncon = 3}},
         {F(0, 5, "Total de sesiones conectadas diferente de n\xBA de horas (y profesor *). L\xEDnea n\xBA 1")}},
        {"2\xBD cabe en 2\xBD" "1", {{.nhoras = "3\xBD", .sesi = "2\xBD" "1", .sesicon = "2\xBD", .ncon = 3}}, {}, 1},
        {"2 no cabe en 2\xBD" "1", {{.nhoras = "3\xBD", .sesi = "2\xBD" "1", .sesicon = "2", .ncon = 3}}, {F(0, 8, kIncorrectas)}, 1},
        {"3 no cabe en 2\xBD" "1", {{.nhoras = "3\xBD", .sesi = "2\xBD" "1", .sesicon = "3", .ncon = 3}}, {F(0, 8, kIncorrectas)}, 1},
        {"una sesion de SESI sirve una vez", {{.sesicon = "11.1", .ncon = 3}}, {F(0, 8, kIncorrectas)}},
        {"un cero en las sesiones conectadas",
         {{.nhoras = "3", .sesi = "21", .sesicon = "20", .ncon = 3}},
         {F(0, 8, kIncorrectas)}},
        {"solo puntos", {{.sesicon = "..", .ncon = 3}}, {F(0, 8, kIncorrectas)}},
        {"parentesis sin cerrar", {{.sesicon = "(11", .ncon = 3}}, {F(0, 2, "Falta cierre de par\xE9ntesis en l\xEDnea n\xBA 1")}},
        {"parentesis vacio", {{.sesicon = "1()1", .ncon = 3}}, {F(0, 2, "Par\xE9ntesis vac\xEDo en l\xEDnea n\xBA 1")}},
        {"parentesis bien", {{.sesicon = "(1.1)", .ncon = 3}}, {}},
        {"media hora en las horas", {{.nhoras = "1\xBD", .sesi = "1\xBD"}}, {}, 1},
        // Concert type.
        {"concierto desconocido", {{.concierto = "ZZ"}}, {F(0, 0, "Tipo de concierto desconocido en l\xEDnea n\xBA 1")}},
        {"concierto conocido", {{.concierto = "C1"}}, {}},
    };
    return casos;
}

class PruebaLineaAsig : public PruebaComprobaciones {
protected:
    // Leaves the case's lines at indexes 0, 1 and so on of a cleared timetable. The plan for MAT
    // in 1ESO A is what lets teacher "*" pass with the default subject and group; with subject ACT
    // the same "*" is reported.
    void Preparar(const CasoLinea& caso) {
        HorarioLimpio();
        Plan("MAT", "1ESO", "A", {"P1"}, {1});
        // Two columns hold exactly one default line of 2 hours, so a second such line in the same
        // level of a flexible connection no longer fits and is the one reported.
        for (TConexion& c : m().Conexiones) c.NCol = 2;
        m().usarBandas = caso.bandas;
        // Must come before the loop, because Anadir dereferences TrabajosAsig to store Banda.
        AsegurarTrabajoAsig();
        for (const DatosCaso& d : caso.lineas) Anadir(d);
    }
    void Anadir(const DatosCaso& d) {
        const int i = m().NumAsig++;
        TAsignatura& a = m().Asignaturas[i];
        // An id other than IdVacio marks the line as in use; with IdVacio the check skips it.
        a.id = i;
        a.ASIG.asignar(d.asig);
        a.GRUP.asignar(d.grup);
        a.PROF.asignar(d.prof);
        a.NHORAS.asignar(d.nhoras);
        a.SESI.asignar(d.sesi);
        a.SESICON.asignar(d.sesicon);
        a.NCON = d.ncon;
        a.NCONFLEX = d.nconflex;
        a.NIVELCON = d.nivel;
        a.AULA[0].asignar(d.aula);
        a.AULA[1].asignar(d.aula2);
        a.TIPO = d.tipo;
        a.ACTIV.asignar(d.activ);
        a.CCONCIERTO.asignar(d.concierto);
        (*m().TrabajosAsig)[i].Banda = d.banda;
    }
};

// gtest has already run SetUp before this body and runs TearDown once more after it, so both must
// bear repeated calls. The comparisons are EXPECT and not ASSERT: a failing case does not leave
// the loop, and its TearDown still runs.
TEST_F(PruebaLineaAsig, ReglasDeLaLinea) {
    for (const CasoLinea& caso : Casos()) {
        SCOPED_TRACE(caso.nombre);
        SetUp();
        Preparar(caso);
        ComprobarAsig();
        EXPECT_EQ(Faltas(), caso.esperadas);
        EXPECT_EQ(m().usarMediasHoras, caso.medias);
        // A flag and not a count: the case with nine rows expects 1 as well.
        EXPECT_EQ(ErroresEnAsig, caso.esperadas.empty() ? 0 : 1);
        TearDown();
    }
}

// The line has an empty subject, which gives a row when the line is in use, so an empty result
// shows that freeing its id was enough to skip it.
TEST_F(PruebaLineaAsig, LineaLibreOFueraDeRangoNoEscribe) {
    Preparar({"", {{.asig = ""}}, {}});
    m().Asignaturas[0].id = IdVacio;
    ComprobarLineaAsig(0);
    ComprobarLineaAsig(-1);
    // The array does hold a record at this index, beyond the lines that can be used; it must give
    // no row either.
    ComprobarLineaAsig(MaxAsig + 4);
    EXPECT_TRUE(errores.filas.empty());
}

// The first check starts with the flag at 0 and takes 3 columns as 6 half-hours, so 5 fit. It then
// sets the flag because of the half-hour sign, and the second check takes the same columns as 3
// half-hours, which 5 exceed.
TEST_F(PruebaLineaAsig, LaMediaHoraCambiaElPasoDeLasColumnasDesdeLaSiguienteComprobacion) {
    // 5 half-hours in 3 columns: they fit columns of an hour, not of half an hour.
    Preparar({"", {{.nhoras = "2\xBD", .sesi = "2\xBD", .sesicon = "2\xBD", .nconflex = 5, .nivel = 1}}, {}});
    // Set after Preparar, which gives the connections 2 columns; those would hold 4 half-hours and
    // the first check would already report the 5. The index is the connection number, the same 5
    // as in nconflex.
    m().Conexiones[5].NCol = 3;
    ComprobarAsig();
    EXPECT_TRUE(Faltas().empty());
    EXPECT_EQ(m().usarMediasHoras, 1);
    ComprobarAsig();
    EXPECT_EQ(Faltas(), std::vector<FilaEsperada>{
                            F(0, 8, "Demasiadas horas en el nivel 1 de la conexi\xF3n flexible 5 en l\xEDnea n\xBA 1")});
}

}  // namespace
}  // namespace medranto
