/*
 * Tests the input checks of a timetable model: each test fills the model, may set the order in
 * which a table shows its records, runs the checks and compares the fault rows they write and the
 * flag ErroresEncontrados. An expected row names a table, a row and a further position, both from
 * 0 or -1 for none, and a message whose row number counts from 1. Filas() includes the headings,
 * Faltas() leaves them out. Model, fault list and flags are shared state, so tests that loop over
 * cases rebuild them with SetUp and TearDown around each case.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "comun/comprobaciones_prueba.h"
#include "model/comprobar_plan.h"
#include "model/horas_banda.h"

namespace medranto {
namespace {

using ListaFilas = std::vector<FilaEsperada>;

// The checks of a full validation, in the data frame's order, adding up
// the fault flag after each.
int Validar() {
    int faltas = 0;
    ComprobarNomAsig();
    // ComprobarRecursos sets the flag back to 0 when it finds nothing, so the value has to be
    // added before the next check can overwrite it.
    faltas += ErroresEncontrados;
    for (const char* tipo : {"Prof", "Grup", "Aula"}) {
        ComprobarRecursos(tipo, -1);
        faltas += ErroresEncontrados;
    }
    ComprobarAsig();
    faltas += ErroresEncontrados;
    ClavesPendientes = 1;
    AsignaClav();
    ComprobarAsigProf();
    faltas += ErroresEncontrados;
    ComprobarMarcosHorarios();
    return faltas + ErroresEncontrados;
}

TEST_F(PruebaComprobaciones, HorarioLimpioDejaSoloLasCabeceras) {
    HorarioLimpio();
    const int l = Linea({.grup = "1A", .prof = "P1", .sesi = "11", .aula = "A1"});
    m().Asignaturas[l].NHORAS.asignar("2");
    EXPECT_EQ(Validar(), 0);
    EXPECT_EQ(Filas(), (ListaFilas{{"NOMASG", -1, -1, "EN NOMBRES DE ASIGNATURAS"},
                              {"PROFES", -1, -1, "EN PROFESORES: "},
                              {"GRUPOS", -1, -1, "EN GRUPOS: "},
                              {"AULAS", -1, -1, "EN AULAS: "},
                              {"ASIG", -1, -1, "EN ASIGNATURAS"},
                              {"", -1, -1, "EN MARCOS HORARIOS"}}));
    EXPECT_EQ(ErroresEnAsig, 0);
    EXPECT_EQ(puerto.filtros, std::vector<bool>{false});
    EXPECT_EQ(puerto.marcas, (std::vector<bool>{true, false, true, false, true, false, true, false, true, false}));
}

TEST_F(PruebaComprobaciones, ConComprobacionesInactivasNoSeEscribeNada) {
    HorarioLimpio();
    // A weight of 0 is a fault when the checks run, and usarProfIndet turns the plan check on, so
    // both would show if puerto.activas were ignored.
    m().NomAsigs[0].POND = 0;
    m().usarProfIndet = 1;
    puerto.activas = false;
    ComprobarNomAsig();
    ComprobarConciertos();
    ComprobarAsig();
    ComprobarAsigProf();
    ComprobarMarcosHorarios();
    EXPECT_EQ(ComprobarRecursos("Prof", -1), 0);
    EXPECT_TRUE(errores.filas.empty());
    EXPECT_TRUE(puerto.marcas.empty());
    EXPECT_EQ(ErroresEncontrados, 0);
}

struct CasoNombres {
    const char* nombre;
    std::function<void(PuertoComprobacionesMemoria&, TModelo&)> preparar;
    ListaFilas esperadas;
};

TEST_F(PruebaComprobaciones, NombresDeAsignaturas) {
    const std::vector<CasoNombres> casos = {
        {"abreviaturas repetidas, una fila para cada una",
         [](auto&, TModelo& m) { m.NomAsigs[2].ABREV.asignar("MAT"); },
         {{"NOMASG", 0, 0, "Abreviatura repetida en n\xBA 1"}, {"NOMASG", 2, 0, "Abreviatura repetida en n\xBA 3"}}},
        {"ponderacion 0 en la cuarta fila de la tabla",
         [](auto& p, TModelo& m) {
             m.NomAsigs[0].POND = 0;
             // Record 0 is shown in the last of four rows, so the fault is expected in row 3 and
             // the message says 4. Using the record number as the row would give 0 and 1.
             p.ordenes[TablaEntrada::NomAsg] = {3, 2, 1, 0};
         },
         {{"NOMASG", 3, 2, "Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 4 (entre 1 y 5)"}}},
        {"ponderacion 6", [](auto&, TModelo& m) { m.NomAsigs[1].POND = 6; },
         {{"NOMASG", 1, 2, "Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 2 (entre 1 y 5)"}}},
        {"abreviatura en blanco se recorta y falta",
         [](auto&, TModelo& m) { m.NomAsigs[3].ABREV.asignar("   "); },
         {{"NOMASG", 3, 0, "Sin abreviatura en l\xEDnea n\xBA 4"}}},
        {"registro libre y fila sin numero",
         [](auto& p, TModelo& m) {
             // Records 0 and 1 both hold a weight outside 1 to 5, but only one fault is expected,
             // because a free record is not checked. Neither is in the order list, and the fault
             // still gets a row: 1, which the message shows as 2.
             m.NomAsigs[1].id = IdVacio;
             m.NomAsigs[1].POND = 0;
             m.NomAsigs[0].POND = 9;
             p.ordenes[TablaEntrada::NomAsg] = {3, 29998};
         },
         {{"NOMASG", 1, 2, "Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 2 (entre 1 y 5)"}}},
    };
    for (const CasoNombres& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // GoogleTest has already called SetUp once before the body and calls TearDown once more
        // after it, so the fixture has to stand a repeated SetUp and a repeated TearDown.
        SetUp();
        for (const char* a : {"MAT", "LEN", "ING", "FIS"}) Nombre(a);
        caso.preparar(puerto, m());
        ComprobarNomAsig();
        EXPECT_EQ(Faltas(), caso.esperadas);
        EXPECT_EQ(ErroresEncontrados, caso.esperadas.empty() ? 0 : 1);
        TearDown();
    }
}

TEST_F(PruebaComprobaciones, TiposDeConcierto) {
    // The first code is trimmed before the comparison, so it equals the third and both are
    // reported. The last expectation proves that the trimmed text is written back to the model.
    for (const char* codigo : {"C1 ", "", "C1", "C2"}) {
        TConcierto& c = m().Conciertos[m().NumConciertos];
        c.id = m().NumConciertos++;
        c.CODCONC.asignar(codigo);
    }
    ComprobarConciertos();
    EXPECT_EQ(Filas(), (ListaFilas{{"CONCIERTO", -1, -1, "EN TIPOS DE CONCIERTO"},
                              {"CONCIERTO", 0, 0, "Abreviatura repetida en n\xBA 1"},
                              {"CONCIERTO", 1, 0, "Sin abreviatura en l\xEDnea n\xBA 2"},
                              {"CONCIERTO", 2, 0, "Abreviatura repetida en n\xBA 3"}}));
    EXPECT_EQ(m().Conciertos[0].CODCONC, "C1");
}

struct CasoRecursos {
    const char* nombre;
    const char* tipo;
    std::function<void(PuertoComprobacionesMemoria&, TModelo&)> preparar;
    int resultado;
    ListaFilas esperadas;
};

TEST_F(PruebaComprobaciones, ProfesoresGruposYAulas) {
    const std::vector<CasoRecursos> casos = {
        {"dos letras no validas en el cuadro de un profesor", "Prof",
         [](auto&, TModelo& m) {
             // The map in use has 60 cells, 0 to 59, so this pair includes the last one; a later
             // case expects no fault for cell 60. Each bad cell gives its own row, even with the
             // same text.
             m.Profes[1].CUAD[5] = 'q';
             m.Profes[1].CUAD[59] = 0;
         },
         1,
         {{"PROFES", 1, -1, "Caracter incorrecto en el cuadro horario N\xBA 2"},
          {"PROFES", 1, -1, "Caracter incorrecto en el cuadro horario N\xBA 2"}}},
        {"un 7 vale en un aula", "Aula", [](auto&, TModelo& m) { m.Aulas[0].CUAD[3] = '7'; }, 0, {}},
        {"un 7 no vale en un grupo", "Grup", [](auto&, TModelo& m) { m.Grupos[0].CUAD[3] = '7'; }, 1,
         {{"GRUPOS", 0, -1, "Caracter incorrecto en el cuadro horario N\xBA 1"}}},
        {"fuera del cuadro no se mira", "Prof", [](auto&, TModelo& m) { m.Profes[0].CUAD[60] = 'q'; }, 0, {}},
        {"con profesor indeterminado la fila de profesores se corre una", "prof",
         [](auto& p, TModelo& m) {
             // Position 0 of the order list holds no teacher record, so record 0, listed last, is
             // reported in row 3 and record 1 in row 1. The faults come in record order, not row
             // order. The lower-case type is accepted too.
             m.usarProfIndet = 1;
             m.Profes[0].ABREV.asignar("P2");
             p.ordenes[TablaEntrada::Prof] = {29998, 1, 2, 0};
         },
         1,
         {{"PROFES", 3, -1, "Abreviatura repetida en n\xBA 4"}, {"PROFES", 1, -1, "Abreviatura repetida en n\xBA 2"}}},
        {"el grupo no se corre", "GRUP",
         [](auto&, TModelo& m) {
             m.usarProfIndet = m.usarAulaIndet = 1;
             m.Grupos[1].NIVEL.limpiar();
             m.Grupos[1].CURSO.limpiar();
             m.Grupos[1].GRUPO.limpiar();
         },
         1,
         {{"GRUPOS", 1, -1, "Grupo n\xBA 2 sin nivel"},
          {"GRUPOS", 1, -1, "Grupo n\xBA 2 sin curso"},
          {"GRUPOS", 1, -1, "Grupo n\xBA 2 sin grupo"}}},
        {"aula sin abreviatura y aula comodin", "Aula",
         [](auto&, TModelo& m) {
             // With no order list set, the option moves each room down one row: record 0 to row 1,
             // record 1 to row 2. "*" counts as repeated although no other room has it.
             m.usarAulaIndet = 1;
             m.Aulas[0].ABREV.asignar(" ");
             m.Aulas[1].ABREV.asignar("*");
         },
         1,
         {{"AULAS", 1, -1, "N\xBA 2 sin abreviatura"}, {"AULAS", 2, -1, "Abreviatura repetida en n\xBA 3"}}},
        {"tipo desconocido", "Depart", [](auto&, TModelo&) {}, 1, {}},
    };
    for (const CasoRecursos& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        SetUp();
        for (const char* a : {"P1", "P2", "P3"}) Prof(a);
        GrupoCompleto("1A");
        GrupoCompleto("1B");
        Aula("A1");
        Aula("A2");
        caso.preparar(puerto, m());
        EXPECT_EQ(ComprobarRecursos(caso.tipo, -1), caso.resultado);
        EXPECT_EQ(Faltas(), caso.esperadas);
        // The check also repairs the map: a bad character is replaced by '.', in teachers and
        // groups alike. Cases that leave these cells alone find the initial '.' there.
        EXPECT_EQ(m().Profes[1].CUAD[5], '.');
        EXPECT_EQ(m().Profes[1].CUAD[59], '.');
        EXPECT_EQ(m().Grupos[0].CUAD[3], '.');
        TearDown();
    }
}

TEST_F(PruebaComprobaciones, RecursosUnoSoloOTablaVacia) {
    Prof("P1");
    Prof("P1");
    puerto.ordenes[TablaEntrada::Aula] = {};
    EXPECT_EQ(ComprobarRecursos("Aula", -1), 0);
    EXPECT_TRUE(errores.filas.empty());
    // The flag is raised by hand to show that a call that checks nothing still clears it: there is
    // no teacher 5, only 0 and 1. Asked for teacher 1, the check reports that record alone,
    // although teacher 0 has the same abbreviation.
    ErroresEncontrados = 1;
    EXPECT_EQ(ComprobarRecursos("Prof", 5), 0);
    EXPECT_EQ(ErroresEncontrados, 0);
    EXPECT_EQ(ComprobarRecursos("Prof", 1), 1);
    EXPECT_EQ(Faltas(), (ListaFilas{{"PROFES", 1, -1, "Abreviatura repetida en n\xBA 2"}}));
}

TEST_F(PruebaComprobaciones, MarcosHorarios) {
    struct Caso {
        const char* nombre;
        int bandas, medias;
        std::vector<std::array<int, 4>> horas;  // band, row, start minute, minutes
        ListaFilas esperadas;
    };
    // With full hours only the even rows are read, so row 2 is hour 2 and row 4 is hour 3. 540 +
    // 60 = 600 just touches row 4, which is allowed; with row 4 moved to 570 they overlap. With
    // half-hours each row counts as an hour: in band 1, row 2 runs from 570 to 600 and row 3
    // begins at 590, hence hours 3 and 4.
    const std::vector<Caso> casos = {
        {"bien", 1, 0, {{0, 2, 540, 60}}, {}},
        {"la banda 1 empieza antes", 1, 0, {{1, 0, 470, 30}},
         {{"MARCOSHORARIOS", -1, -1, "La primera hora del marco 1 empieza antes que la primera hora del marco 0"}}},
        {"sin bandas la banda 1 no cuenta", 0, 0, {{1, 0, 470, 30}, {1, 4, 400, 30}}, {}},
        {"segunda y tercera hora se pisan", 0, 0, {{0, 2, 540, 60}, {0, 4, 570, 30}},
         {{"MARCOSHORARIOS", -1, -1, "Superposici\xF3n de hora 2 con hora 3 en marco 0"}}},
        {"con medias horas cada media fila", 1, 1, {{1, 3, 590, 30}},
         {{"MARCOSHORARIOS", -1, -1, "Superposici\xF3n de hora 3 con hora 4 en marco 1"}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        SetUp();
        for (int b = 0; b < NumBandas; ++b)
            for (int r = 0; r < MaxMediasDia; ++r) {
                // The default rows follow each other without a gap or an overlap, and band 1
                // starts 30 minutes after band 0 (510 against 480). Each case then changes only
                // the rows it names, so a fault can come from nowhere else.
                HorasBanda[b][r].MinutoInicio = 480 + 30 * r + 30 * b;
                HorasBanda[b][r].MinutosDuracion = 30;
            }
        for (auto [b, r, inicio, minutos] : caso.horas) {
            HorasBanda[b][r].MinutoInicio = inicio;
            HorasBanda[b][r].MinutosDuracion = minutos;
        }
        m().usarBandas = caso.bandas;
        m().usarMediasHoras = caso.medias;
        m().BandasEnUso = {1, 1};
        ComprobarMarcosHorarios();
        EXPECT_EQ(Faltas(), caso.esperadas);
        EXPECT_EQ(ErroresEncontrados, caso.esperadas.empty() ? 0 : 1);
        TearDown();
    }
}

TEST_F(PruebaComprobaciones, LineasEnElOrdenDeLaTablaYCuentaSinLibresAlFinal) {
    HorarioLimpio();
    AsegurarTrabajoAsig();
    for (const char* asig : {"XX", "MAT", "YY", "MAT"}) Linea({.asig = asig, .sesi = "1"});
    for (int i = 0; i < 4; ++i) m().Asignaturas[i].NHORAS.asignar("1");
    m().Asignaturas[3].id = IdVacio;
    m().NumAsig = 6;
    puerto.ordenes[TablaEntrada::Asig] = {2, 1};
    ComprobarAsig();
    EXPECT_EQ(m().NumAsig, 3);
    EXPECT_EQ(Faltas(), (ListaFilas{{"ASIG", 2, 0, "Asignatura desconocida en l\xEDnea n\xBA 3"},
                               {"ASIG", 0, 0, "Asignatura desconocida en l\xEDnea n\xBA 1"}}));
    EXPECT_EQ((*m().TrabajosAsig)[2].Orden, 1);
    EXPECT_EQ((*m().TrabajosAsig)[1].Orden, 2);
    EXPECT_EQ((*m().TrabajosAsig)[0].Orden, 3);
    EXPECT_EQ(ErroresEnAsig, 1);
    EXPECT_EQ(puerto.filtros, std::vector<bool>{true});
}

TEST_F(PruebaComprobaciones, PlanDeProfesores) {
    HorarioLimpio();
    GrupoCompleto("1B", "1ESO", "A");
    GrupoCompleto("1C", "1ESO", "A");
    m().usarProfIndet = 1;
    // The places add up to 2 + 1 = 3 and the three lines below take them, so there is no fault in
    // the sum. The lines share connection 12, though, and the plan names two teachers for them,
    // which gives the shortage.
    Plan("MAT", "1ESO", "A", {"P1", "P2"}, {2, 1});
    Plan("", "", "", {}, {});
    // P1 with 0 groups is accepted. The empty third teacher is reported twice, as missing and as
    // unknown. The sum is 0 + 1 + 1 = 2, while no line has this subject.
    Plan("XX", "2ESO", "A", {"P1", "P9", ""}, {0, 1, 1});
    for (const char* g : {"1A", "1B", "1C"}) Linea({.grup = g, .prof = "*", .ncon = 12, .sesicon = "1"});
    puerto.ordenes[TablaEntrada::AsigProf] = {1, 0, 2};
    ComprobarAsigProf();
    EXPECT_EQ(Filas(),
              (ListaFilas{{"ASIGPROF", -1, -1, "EN ASIGNATURAS DE PROFESORES"},
                     {"ASIGPROF", 1, 0, "No hay suficientes profesores para la conexi\xF3n 12."},
                     {"ASIGPROF", 0, 0, "Sin asignatura en l\xEDnea n\xBA 1"},
                     {"ASIGPROF", 0, 1, "Sin nivel en l\xEDnea n\xBA 1"},
                     {"ASIGPROF", 0, 2, "Sin curso en l\xEDnea n\xBA 1"},
                     {"ASIGPROF", 0, 1, "No existe Nivel/Curso de l\xEDnea n\xBA 1"},
                     {"ASIGPROF", 0, 0, "No se ha asignado ning\xFAn N\xBA de grupos en l\xEDnea n\xBA 1"},
                     {"ASIGPROF", 0, 0, "No se ha asignado ning\xFAn profesor en l\xEDnea n\xBA 1"},
                     {"ASIGPROF", 2, 0, "No existe asignatura de l\xEDnea n\xBA 3"},
                     {"ASIGPROF", 2, 1, "No existe Nivel/Curso de l\xEDnea n\xBA 3"},
                     {"ASIGPROF", 2, 1, "Profesor desconocido en columna 2 l\xEDnea 3."},
                     {"ASIGPROF", 2, 0, "Sin profesor en columna 3, l\xEDnea 3."},
                     {"ASIGPROF", 2, 1, "Profesor desconocido en columna 3 l\xEDnea 3."},
                     {"ASIGPROF", 2, 0, "Suma de grupos en l\xEDnea 3 incorrecto (puestos: 2; en asignaturas:0)"}}));
    EXPECT_EQ(puerto.pestanaPlan, 1);
}

TEST_F(PruebaComprobaciones, PlanConMenosGruposQueLineas) {
    HorarioLimpio();
    GrupoCompleto("1B", "1ESO", "A");
    m().usarProfIndet = 1;
    Plan("MAT", "1ESO", "A", {"P1", "P2"}, {2, 1});
    for (const char* g : {"1A", "1B"}) Linea({.grup = g, .prof = "*"});
    // This line names its teacher, so it takes no place of the plan: only the two "*" lines count,
    // and 2 + 1 = 3 places stand against 2.
    Linea({.grup = "1A", .prof = "P1"});
    ComprobarAsigProf();
    EXPECT_EQ(Faltas(),
              (ListaFilas{{"ASIGPROF", 0, 0, "Suma de grupos en l\xEDnea 1 incorrecto (puestos: 3; en asignaturas:2)"}}));
}

TEST_F(PruebaComprobaciones, PlanSinProfesorIndeterminadoNoSeMira) {
    HorarioLimpio();
    Plan("", "", "");
    ComprobarAsigProf();
    EXPECT_TRUE(errores.filas.empty());
    EXPECT_EQ(puerto.pestanaPlan, 0);
}

TEST_F(PruebaComprobaciones, APlenaCapacidadTodoQuedaDentroDeLosLimites) {
    m().nDias = MaxDias;
    m().nHoras = MaxHoras;
    m().usarMediasHoras = 1;
    Nombre("MAT");
    Prof("P1");
    m().Profes[0].CUAD[NumMediasHoras - 1] = 'q';
    EXPECT_EQ(ComprobarRecursos("Prof", -1), 1);
    EXPECT_EQ(m().Profes[0].CUAD[NumMediasHoras - 1], '.');
    errores.filas.clear();

    m().NumAsig = 0;
    Linea({.asig = "XX", .sesi = "1", .ncon = 999, .nconflex = 998, .nivel = 20, .sesicon = "1"});
    // The line moves to the last record while NumAsig is left as it was. The check has to look
    // past that count, raise it to MaxAsig and report the fault in row 0, since the only line in
    // use comes first whatever its record number.
    std::swap(m().Asignaturas[0], m().Asignaturas[MaxAsig - 1]);
    m().Asignaturas[MaxAsig - 1].id = MaxAsig - 1;
    m().Asignaturas[MaxAsig - 1].NHORAS.asignar("1");
    m().Conexiones[998].NCol = 2;
    ComprobarAsig();
    EXPECT_EQ(m().NumAsig, MaxAsig);
    EXPECT_EQ(Faltas(), (ListaFilas{{"ASIG", 0, 0, "Asignatura desconocida en l\xEDnea n\xBA 1"}}));

    for (auto& banda : HorasBanda)
        for (int r = 0; r < MaxMediasDia; ++r) {
            banda[r].MinutoInicio = 480 + 30 * r;
            banda[r].MinutosDuracion = 30;
        }
    // Row 38 runs from 480 + 30 * 38 = 1620 to 1650, so a last row starting at 480 overlaps it.
    // Half-hours are still on, which makes rows 38 and 39 hours 39 and 40. Both bands starting at
    // the same minute is no fault.
    HorasBanda[0][MaxMediasDia - 1].MinutoInicio = 480;
    m().nHoras = 30;  // out of range: the schedules are read up to their 20 periods
    m().BandasEnUso = {1, 1};
    m().usarBandas = 1;
    errores.filas.clear();
    ComprobarMarcosHorarios();
    EXPECT_EQ(Faltas(), (ListaFilas{{"MARCOSHORARIOS", -1, -1, "Superposici\xF3n de hora 39 con hora 40 en marco 0"}}));
}

// A fault row keeps the record it names, as the table was ordered when the
// check ran: a later sort of the table cannot send the jump elsewhere.
TEST_F(PruebaComprobaciones, CadaFaltaGuardaSuRegistro) {
    struct Caso {
        const char* nombre;
        std::function<void(PuertoComprobacionesMemoria&, TModelo&)> preparar;
        std::function<void()> comprobar;
        FilaEsperada falta;
        int32_t registro;
    };
    const std::vector<Caso> casos = {
        {"nombre de asignatura en el orden de la tabla",
         [](auto& p, TModelo& m) {
             m.NomAsigs[1].POND = 9;
             p.ordenes[TablaEntrada::NomAsg] = {2, 1, 0};
         },
         [] { ComprobarNomAsig(); },
         {"NOMASG", 1, 2, "Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 2 (entre 1 y 5)"},
         1},
        {"linea de asignatura en el orden de la tabla",
         [](auto& p, TModelo& m) {
             m.Asignaturas[0].ASIG.asignar("XX");
             p.ordenes[TablaEntrada::Asig] = {1, 0};
         },
         [] { ComprobarAsig(); },
         {"ASIG", 1, 0, "Asignatura desconocida en l\xEDnea n\xBA 2"},
         0},
        {"profesor tras la fila del indeterminado",
         [](auto& p, TModelo& m) {
             m.usarProfIndet = 1;
             m.Profes[0].ABREV.limpiar();
             p.ordenes[TablaEntrada::Prof] = {1, 29998, 0};
         },
         [] { ComprobarRecursos("Prof", -1); },
         {"PROFES", 2, -1, "N\xBA 3 sin abreviatura"},
         0},
        {"con aulas alternativas la fila * tambien cuenta",
         [](auto& p, TModelo& m) {
             m.usarAulasAlter = 1;
             m.Aulas[1].ABREV.limpiar();
             p.ordenes[TablaEntrada::Aula] = {29998, 1, 0};
         },
         [] { ComprobarRecursos("Aula", -1); },
         {"AULAS", 1, -1, "N\xBA 2 sin abreviatura"},
         1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        SetUp();
        HorarioLimpio();
        AsegurarTrabajoAsig();
        for (const char* prof : {"P1", "P2"})
            m().Asignaturas[Linea({.asig = "MAT", .grup = "1A", .prof = prof})].NHORAS.asignar("1");
        OlvidarFaltas();
        caso.preparar(puerto, m());
        caso.comprobar();
        EXPECT_EQ(Faltas(), std::vector<FilaEsperada>{caso.falta});
        EXPECT_EQ(RegistroDeFalta(caso.falta.tabla, caso.falta.linea), caso.registro);
        // The lookup answers -1 for a row without a fault, and after OlvidarFaltas for the faulty
        // row too, so a caller must be ready for -1.
        EXPECT_EQ(RegistroDeFalta(caso.falta.tabla, caso.falta.linea + 1), -1);
        OlvidarFaltas();
        EXPECT_EQ(RegistroDeFalta(caso.falta.tabla, caso.falta.linea), -1);
        TearDown();
    }
}

}  // namespace
}  // namespace medranto
