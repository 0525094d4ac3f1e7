// Subject lines, subject names, teachers, groups and rooms between the
// input tables and the model, on a working database built in each test.
#include <gtest/gtest.h>

#include <string>

#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "dataentry/almacen/tablas_a_modelo.h"
#include "comun/horario_prueba.h"
#include "model/destino_errores.h"
#include "model/modelo.h"
#include "model/utilidades.h"

namespace medranto {
namespace {

// Tests that put rows straight into the working tables, run the loaders or writers on `dm`, and
// compare the model's records or the cells read back. A row's ID is its position in the model's
// array (ID 1 is Profes[1]), while N is a number of its own, so the two must not be mixed up.
class PruebaLineas : public PruebaHorarioConFaltas {
protected:
    void Sql(const std::string& sql, const std::string& tabla) { dm->FDConnection.Ejecutar(sql, {}, tabla); }
    // Gives a single value as text, so a check of several columns joins them with ||. Columns that
    // may be NULL need ifnull there, because one NULL operand makes the whole joined text NULL.
    std::string Celda(const std::string& sql) { return dm->FDConnection.Consultar(sql).ComoTextoUtf8(); }
    // Teachers P1, P2, groups G1, G2 (level ESO, course 1), rooms A1, A3, subject MAT.
    void Centro() {
        Sql("INSERT INTO NomAsg (ID, N, ABREV, NOMBRE, POND) VALUES (0, 1, 'MAT', 'Matemáticas', 1)", "NomAsg");
        Sql("INSERT INTO Prof (ID, N, ABREV) VALUES (0, 1, 'P1'), (1, 2, 'P2')", "Prof");
        Sql("INSERT INTO Grup (ID, N, ABREV, NIVEL, CURSO) VALUES (0, 1, 'G1', 'ESO', '1'), (1, 2, 'G2', 'ESO', '1')",
            "Grup");
        Sql("INSERT INTO Aula (ID, N, ABREV) VALUES (0, 1, 'A1'), (1, 2, 'A3')", "Aula");
        // These loads come before TablaAModeloAsig in the tests that use both: it matches a line's
        // texts against the subjects, teachers, groups and rooms already in the model, and one it
        // cannot match gets IdVacio.
        TablaAModeloNomAsg(*dm);
        TablaAModeloProf(*dm);
        TablaAModeloGrup(*dm);
        TablaAModeloAula(*dm);
    }
    // Looks for a fragment in the recorded faults, so the tests depend on the field name or id a
    // message mentions and not on its full wording.
    bool HayFalta(const std::string& parte) const {
        for (const auto& f : errores.filas)
            if (f.texto.find(parte) != std::string::npos) return true;
        return false;
    }
};

// The byte BD is the half-hour sign. Up to 14 hours give one-hour sessions; above that, two-hour
// sessions with a 1 for an odd hour: 15 = 7 x 2 + 1. A half adds one more character, so 14 and a
// half already changes to seven 2s and the sign. No expected text is longer than 14 characters: 28
// fills them with 2s, and 28 and a half, which would need a 15th, gives an empty text.
TEST(SesionesPorDefecto, UnaHoraHastaCatorceDosHastaVeintiocho) {
    const std::pair<const char*, const char*> casos[] = {
        {"2\xBD", "11\xBD"},  {"\xBD", "\xBD"},         {"0", ""},
        {"14", "11111111111111"}, {"14\xBD", "2222222\xBD"}, {"15", "22222221"},
        {"15\xBD", "22222221\xBD"}, {"28", "22222222222222"}, {"28\xBD", ""},
    };
    for (const auto& [horas, sesiones] : casos) EXPECT_EQ(SesionesPorDefecto(horas), sesiones) << horas;
}

// TeclaAsig returns the character that stays in the column for a key, or 0 when the key is
// dropped. The double quote is the key for the half-hour sign in NHORAS, SESI and SESICON, is
// refused in NCON, and stays a plain quote in ASIG. Brackets pass in SESICON but not in SESI.
TEST(TeclaAsig, CadaColumnaTomaSusTeclas) {
    struct Caso {
        const char* campo;
        char tecla, queda;
    };
    const char media = '\xBD';
    const Caso casos[] = {
        {"NCON", '7', '7'},      {"NCON", '"', 0},        {"NCON", '.', 0},        {"NCON", ' ', 0},
        {"NALUM", 'a', 0},       {"NCONFLEX", '(', 0},    {"NHORAS", '"', media},  {"NHORAS", '.', 0},
        {"NHORAS", media, 0},    {"SESI", '.', '.'},      {"SESI", '"', media},    {"SESI", '(', 0},
        {"SESICON", '(', '('},   {"SESICON", ')', ')'},   {"SESICON", '.', '.'},   {"SESICON", '"', media},
        {"SESICON", 'x', 0},     {"ASIG", '"', '"'},      {"EDIFICIO", ' ', ' '},
    };
    for (const Caso& c : casos) EXPECT_EQ(TeclaAsig(c.campo, c.tecla), c.queda) << c.campo << " " << c.tecla;
}

// Three lines with ids 0, 7 and 3, in that order. NumAsig becomes the highest id plus one, 8, and
// the positions between them stay marked IdVacio, so code that walks the lines has to skip those.
TEST_F(PruebaLineas, IdsConHuecosAulasCerradasYNumerosDeConexion) {
    Centro();
    Sql("INSERT INTO Asig (ID, N, ASIG, GRUP, PROF, AULA0, AULA1, AULA2, AULA3, AULA4, NCON, NCONFLEX, NIVELCON, BANDAH) VALUES "
        "(0, 1, 'MAT', 'G1', 'P1', '',   'A1', '', 'A3', '', '7', '0', '21', '1'),"
        "(7, 2, 'MAT', '',   'P2', 'A*', '',   '', '',   '', '', '', '', '1'),"
        "(3, 3, 'XX',  'G1', 'P1', 'NO', '',   '', '',   '', '', '', '', '')",
        "Asig");
    TablaAModeloAsig(*dm);
    TModelo& mo = m();
    EXPECT_EQ(mo.NumAsig, 8);
    for (int libre : {1, 2, 4, 5, 6}) EXPECT_EQ(mo.Asignaturas[libre].id, IdVacio) << libre;
    const TAsignatura& a = mo.Asignaturas[0];
    // The rooms were typed in the second and fourth places; loading moves them up to the first
    // two. With two rooms the line has no single one, hence IdIndeterminado and not the id of A1.
    EXPECT_STREQ(a.AULA[0].str(), "A1");
    EXPECT_STREQ(a.AULA[1].str(), "A3");
    for (int k = 2; k < 5; ++k) EXPECT_TRUE(a.AULA[k].vacio());
    EXPECT_EQ(a.IdAula, IdIndeterminado);
    EXPECT_EQ(a.NCON, 7);
    // NCONFLEX 0 and NIVELCON 21 are outside what the loader accepts, so both numbers end up as
    // IdVacio.
    EXPECT_EQ(a.NCONFLEX, IdVacio);
    EXPECT_EQ(a.NIVELCON, IdVacio);
    EXPECT_EQ(a.BANDAH, 255);  // a line with a group has no band of its own
    EXPECT_EQ(mo.Asignaturas[7].IdAula, IdIndeterminado);  // a wildcard room
    EXPECT_EQ(mo.Asignaturas[7].BANDAH, 1);
    EXPECT_EQ(mo.Asignaturas[3].IdAula, IdVacio);  // no such room
    EXPECT_EQ(mo.Asignaturas[3].IdNomAsig, IdVacio);

    ModeloATablaAsig(*dm);
    // Written back, 7 is padded to 007, the two refused numbers become empty cells and the missing
    // band becomes a blank, which is the space at the end of the expected text.
    EXPECT_EQ(Celda("SELECT ifnull(NCON, '') || '/' || ifnull(NCONFLEX, '') || '/' || ifnull(NIVELCON, '') || '/' || "
                    "BANDAH FROM Asig WHERE ID = 0"),
              "007/// ");
}

// Follows one row through an edit: FilaAModeloAsig takes it into the model,
// ActualizarCalculadosAsig puts the model's result back on the row, and Grabar stores it. The
// second call must follow the first, as it shows what the model made of the row.
TEST_F(PruebaLineas, LaFilaEnEdicionMuestraLoQueElModeloHizoDeElla) {
    Centro();
    Sql("INSERT INTO Asig (ID, N, ASIG, GRUP, PROF, AULA0, AULA1, AULA2, AULA3, NCON, NCONFLEX) VALUES "
        "(0, 1, 'MAT', 'G2', 'P2', '', 'A1', '', 'A3', '7', '0')",
        "Asig");
    Tabla& t = dm->TablaAsig;
    t.Abrir();
    t.Primero();
    FilaAModeloAsig(t, 0);
    ActualizarCalculadosAsig(*dm, t, 0);
    ASSERT_TRUE(t.Grabar());
    EXPECT_EQ(Celda("SELECT AULA0 || '/' || AULA1 || '/' || AULA2 || '/' || AULA3 FROM Asig"), "A1/A3//");
    EXPECT_EQ(Celda("SELECT NCON || '/' || NCONFLEX FROM Asig"), "007/0");  // a refused number keeps its text
    // G2 and P2 have ID 1 and N 2, so the numbers expected here equal their ids. 29998 marks the
    // room as undetermined, because the line has two.
    EXPECT_EQ(Celda("SELECT GRUPN || '/' || PROFN || '/' || AULAN FROM Asig"), "1/1/29998");
    // Nothing is written back while the checks walk the tables.
    t.Editar();
    // The 5 tells both outcomes apart: had the row been refreshed, the field would read 005, as
    // the 7 above became 007.
    t.Campo("NCON").AsignarTexto("5");
    FilaAModeloAsig(t, 0);
    dm->Comprobando = 1;
    ActualizarCalculadosAsig(*dm, t, 0);
    dm->Comprobando = 0;
    EXPECT_EQ(t.Campo("NCON").ComoTexto(), "5");
    t.Cancelar();
}

// A teacher text that starts with an asterisk stands for an undetermined teacher. The four lines
// share MAT, and those with a group share level ESO and course 1, so they yield one plan line; the
// line without a group adds none.
TEST_F(PruebaLineas, ProfesorIndeterminadoYUnaLineaDePlanPorAsignaturaNivelYCurso) {
    Centro();
    Sql("INSERT INTO Asig (ID, N, ASIG, GRUP, PROF) VALUES "
        "(0, 1, 'MAT', 'G1', '*X'), (1, 2, 'MAT', 'G2', '*Y'), (2, 3, 'MAT', 'G1', '*'), (3, 4, 'MAT', '', '*')",
        "Asig");
    TablaAModeloAsig(*dm);
    EXPECT_EQ(m().Asignaturas[0].IdProf, IdIndeterminado);
    ConstruirAsigProf();
    // Built a second time on purpose: the plan line found by the first call must not be added
    // again.
    ConstruirAsigProf();
    EXPECT_EQ(m().NumAsigProf, 1);
    EXPECT_STREQ(m().AsigProfs[0].NIVEL.str(), "ESO");
    EXPECT_EQ(m().AsigProfs[0].nomAsig, 0);
    ModeloATablaAsig(*dm);
    EXPECT_EQ(Celda("SELECT PROFN FROM Asig WHERE ID = 0"), "29998");
}

// A week of 7 days with 20 hours has 7 x 20 x 2 = 280 half hours, and the 400 characters stored
// are more than that. The loaders must cut the text at NumMediasHoras; the grid pointer, band,
// mark and concert code are checked because an overlong copy could damage them.
TEST_F(PruebaLineas, MapasDeTamanoCompletoNoPisanElCampoSiguiente) {
    m().nDias = 7;
    m().nHoras = 20;
    const std::string mapa(400, 'x');
    Sql("INSERT INTO Prof (ID, N, ABREV, CUAD) VALUES (0, 1, 'P1', '" + mapa + "')", "Prof");
    Sql("INSERT INTO Asig (ID, N, ASIG, CUAD, MARCA, CCONCIERTO) VALUES (0, 1, 'MAT', '" + mapa + "', 1, 'C')", "Asig");
    TablaAModeloProf(*dm);
    TablaAModeloAsig(*dm);
    const TRecurso& p = m().Profes[0];
    EXPECT_EQ(std::string(p.CUAD.data(), NumMediasHoras), std::string(NumMediasHoras, 'x'));
    EXPECT_NE(p.rejilla.celdas, nullptr);
    EXPECT_EQ(p.BANDAH, -1);
    const TAsignatura& a = m().Asignaturas[0];
    EXPECT_EQ(std::string(a.CUAD.data(), NumMediasHoras), std::string(NumMediasHoras, 'x'));
    EXPECT_EQ(a.MARCA, 1);
    EXPECT_STREQ(a.CCONCIERTO.str(), "C");
}

// Reloading a table that has lost rows must also clear the records those rows had filled.
// Otherwise a deleted teacher or room would still be found by its abbreviation.
TEST_F(PruebaLineas, LaCargaDeUnaTablaEnteraNoDejaFantasmas) {
    Centro();
    TRejilla* rejilla = &m().Profes[1].rejilla;
    // The pointer is taken before the reload so that it can be compared afterwards: clearing the
    // record of P2 must leave its grid allocated and attached.
    auto* celdas = rejilla->celdas;
    Sql("DELETE FROM Prof WHERE ID = 1", "Prof");
    Sql("DELETE FROM Grup", "Grup");
    Sql("DELETE FROM Aula", "Aula");
    TablaAModeloProf(*dm);
    TablaAModeloGrup(*dm);
    TablaAModeloAula(*dm);
    EXPECT_EQ(m().NumProfes, 1);
    EXPECT_EQ(m().Profes[1].id, IdVacio);
    EXPECT_EQ(m().Profes[1].rejilla.celdas, celdas);  // the occupancy grid is kept
    EXPECT_EQ(m().NumGrupos, 0);
    EXPECT_EQ(m().Grupos[0].id, IdVacio);
    EXPECT_EQ(m().NumAulas, 0);
    EXPECT_EQ(BuscarRecursoPorAbrev(TipoRecurso::Aula, "A1", -1), IdVacio);
}

// P9 comes with id 1500 and is moved to 1, since 0 belongs to P1 although that row was inserted
// later. The fault names the original 1500, the id found in the table.
TEST_F(PruebaLineas, FilasQueElProgramaEscribeOFueraDeCapacidad) {
    Sql("INSERT INTO Prof (ID, N, ABREV, NOMBRE) VALUES (29998, 0, '*', '***Asig. con Prof. indeterminado***'),"
        "(1500, 1, 'P9', 'Nueve'), (0, 2, 'P1', 'Uno')",
        "Prof");
    Sql("INSERT INTO Grup (ID, N, ABREV, TURNO, NIVEL, CURSO, GRUPO, TUTOR, BANDAH) VALUES (0, 1, 'G1', 'M', 'ESO', '1', 'A', 'P1', 1)",
        "Grup");
    TablaAModeloProf(*dm);
    TablaAModeloGrup(*dm);
    // The "*" row stands for the undetermined teachers and is never a teacher; a
    // row past the capacity is kept under a free id and reported.
    for (const TRecurso& p : m().Profes) EXPECT_NE(std::string(p.ABREV.str()), "*");
    EXPECT_EQ(m().NumProfes, 2);
    EXPECT_STREQ(m().Profes[1].ABREV.str(), "P9");
    EXPECT_TRUE(HayFalta("1500"));
    // The group's texts all differ, so two columns swapped by the loader would show up here.
    const TRecurso& g = m().Grupos[0];
    EXPECT_STREQ(g.TURNO.str(), "M");
    EXPECT_STREQ(g.NIVEL.str(), "ESO");
    EXPECT_STREQ(g.CURSO.str(), "1");
    EXPECT_STREQ(g.GRUPO.str(), "A");
    EXPECT_STREQ(g.TUTOR.str(), "P1");
    EXPECT_EQ(g.BANDAH, 1);
}

// Bands 0 and 1 are written as digits; -1 and the out-of-range 7 become a blank, which reads back
// as -1. So -1, 0 and 1 survive the round trip, while 7 is lost.
TEST_F(PruebaLineas, BandasYDepartamentosDeLosProfesoresDeIdaYVuelta) {
    struct Caso {
        int32_t banda;
        const char* escrita;
        int32_t leida;
    };
    const Caso casos[] = {{-1, " ", -1}, {0, "0", 0}, {1, "1", 1}, {7, " ", -1}};
    TModelo& mo = m();
    for (const Caso& c : casos) {
        // The record is filled again on each pass because the load at the end of the previous one
        // has replaced its band and department with what the table held.
        TRecurso& p = mo.Profes[0];
        p.id = 0;
        p.ABREV.asignar("P1");
        p.DEPART.asignar("L'ENGUA \"A\"");
        p.BANDAH = c.banda;
        mo.NumProfes = 1;
        ModeloATablaProf(*dm);
        EXPECT_EQ(Celda("SELECT BANDAH FROM Prof"), c.escrita) << c.banda;
        EXPECT_EQ(Celda("SELECT DEPART FROM Prof"), "L ENGUA  A ");
        // Single and double quotes are turned into blanks in the model's own record too, not just
        // in the cell, so both agree after writing.
        EXPECT_STREQ(p.DEPART.str(), "L ENGUA  A ");
        TablaAModeloProf(*dm);
        EXPECT_EQ(mo.Profes[0].BANDAH, c.leida) << c.banda;
    }
}

// Row 0 holds values to be repaired or clamped, row 1 the nearest ones that must pass unchanged:
// white against 16777214, style 8 against 7.
TEST_F(PruebaLineas, NombresDeAsignaturaColoresActividadYValoresFueraDeRango) {
    Sql("INSERT INTO NomAsg (ID, N, ABREV, POND, ACTIV, COLORFONDO, ESTILOFOND, COLORFUENT) VALUES "
        "(0, 1, 'MAT', 300, 0, '16777215', 8, '16777215'), (1, 2, 'TUT', 1, 0, '16777214', 7, '5')",
        "NomAsg");
    Sql("INSERT INTO Asig (ID, N, ASIG, ACTIV) VALUES (0, 1, 'MAT', 'TUT')", "Asig");
    Sql("INSERT INTO AsigProf (ID, N, ASIG, PR1, NGR1) VALUES (0, 1, 'MAT', 'P1', 300)", "AsigProf");
    Sql("INSERT INTO Prof (ID, N, ABREV) VALUES (0, 1, 'P1')", "Prof");
    TablaAModeloProf(*dm);
    // Subject names are loaded twice. The lines need them in order to resolve MAT and TUT, but
    // whether a name serves as an activity depends on the lines, so ACTIV of TUT is right only
    // after the second load.
    TablaAModeloNomAsg(*dm);
    TablaAModeloAsig(*dm);
    TablaAModeloNomAsg(*dm);  // the lines are known now
    TablaAModeloAsigProf(*dm);
    TModelo& mo = m();
    EXPECT_EQ(mo.NomAsigs[1].ACTIV, 1);  // used as an activity
    EXPECT_EQ(mo.NomAsigs[0].ACTIV, 0);
    EXPECT_EQ(mo.NomAsigs[0].POND, 255);  // clamped, never wrapped to 44
    EXPECT_EQ(mo.AsigProfs[0].NGR[0], 127);  // a signed byte's top, never wrapped
    EXPECT_TRUE(HayFalta("POND"));
    EXPECT_TRUE(HayFalta("NGR1"));
    ModeloATablaNomAsg(*dm);
    // The background falls back to the colour for the name's own position, the style and the font
    // colour to 0. The record is changed as well as the cell.
    EXPECT_EQ(mo.NomAsigs[0].COLORFONDO, ColorConex(0));
    EXPECT_EQ(mo.NomAsigs[0].ESTILOFOND, 0);
    EXPECT_EQ(mo.NomAsigs[0].COLORFUENT, 0);
    EXPECT_EQ(mo.NomAsigs[1].COLORFONDO, 16777214);
    EXPECT_EQ(mo.NomAsigs[1].ESTILOFOND, 7);
    EXPECT_EQ(Celda("SELECT COLORFONDO FROM NomAsg WHERE ID = 0"), std::to_string(ColorConex(0)));
}

// The list starts with an empty row. Mode 1 puts a row with a blank course before the courses of a
// level; mode 2 gives just the pairs the groups have, so ESO with a blank course appears there
// only when a group has none. Repeated pairs are listed once, and levels follow the groups, not
// the alphabet: ESO comes before BACH.
TEST_F(PruebaLineas, NivelesYCursosDeLosGruposParaLasBusquedas) {
    struct Caso {
        const char* grupos;
        int modo;
        std::string filas;
    };
    const Caso casos[] = {
        {"('1', 'ESO', '1'), ('2', 'ESO', '2'), ('3', 'BACH', '1'), ('4', 'BACH', '2')", 1,
         "/,ESO/,ESO/1,ESO/2,BACH/,BACH/1,BACH/2"},
        {"('1', 'ESO', '1'), ('2', 'ESO', '2'), ('3', 'BACH', '1'), ('4', 'BACH', '2')", 2, "/,ESO/1,ESO/2,BACH/1,BACH/2"},
        {"('1', 'ESO', ''), ('2', 'ESO', '1'), ('3', 'ESO', '1')", 1, "/,ESO/,ESO/1"},
        {"('1', 'ESO', ''), ('2', 'ESO', '1')", 2, "/,ESO/,ESO/1"},
    };
    for (const Caso& c : casos) {
        Sql("DELETE FROM Grup", "Grup");
        Sql(std::string("INSERT INTO Grup (ABREV, NIVEL, CURSO) VALUES ") + c.grupos, "Grup");
        CrearNivCur(*dm, c.modo);
        // NivCur is in the temporary connection, out of reach of Celda, hence the statement of its
        // own. The inner ORDER BY feeds the rows to group_concat by N; without it the order of the
        // joined text would be left to SQLite.
        Sentencia q(dm->FDConnectionTemp.conexion().db(),
                    "SELECT group_concat(ifnull(NIVEL, '') || '/' || ifnull(CURSO, ''), ',') FROM (SELECT * FROM NivCur ORDER BY N)");
        ASSERT_TRUE(q.Paso());
        EXPECT_EQ(q.Columna(0).ComoTextoUtf8(), c.filas) << c.grupos << " " << c.modo;
    }
}

}  // namespace
}  // namespace medranto
