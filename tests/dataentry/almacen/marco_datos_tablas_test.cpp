/*
 * Checks the copies between the program's model and its working tables, in both directions. Most
 * tests fill records of the global model by hand, with their ids and counters, run a writer and
 * read the cells back with SQL; others insert rows and look at the records a reader makes of them.
 * The round-trip test joins both halves and empties the model in between, so that what it finds
 * can only come from the tables. The ids are often sparse and differ from N, which shows which of
 * the two a column takes. The last test covers the list of departments gathered from the teachers.
 */
#include "dataentry/almacen/marco_datos_tablas.h"

#include <gtest/gtest.h>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/modulo.h"
#include "dataentry/almacen/tablas_a_modelo.h"
#include "comun/carpeta_temporal.h"
#include "comun/modelo_prueba.h"

namespace medranto {
namespace {

// Gives a test an emptied model and a data module with fresh working tables. The folder is
// declared before the module, so it is also destroyed after it.
class PruebaMarcoTablas : public PruebaModelo {
protected:
    CarpetaTemporal carpeta;
    std::unique_ptr<TDataMod> dm;

    void SetUp() override {
        PruebaModelo::SetUp();
        PrepararCarpetaPrograma();
        dm = std::make_unique<TDataMod>();
        // Needs the module built just before. An ASSERT, because without working tables the rest
        // of the test would have nothing to run on.
        ASSERT_EQ(RenovarBasesTrabajo(*dm), 1);
    }
    // Releases the module here, while the temporary folder still exists, instead of leaving it to
    // the fixture's destructor.
    void TearDown() override { dm.reset(); }

    std::string Celda(const std::string& sql) { return dm->FDConnection.Consultar(sql).ComoTextoUtf8(); }
};

TEST_F(PruebaMarcoTablas, ModeloATablaAsigEscribeUnaFilaPorLineaEnUso) {
    m().NumNomAsig = 1;
    m().NomAsigs[0].id = 0;
    m().NomAsigs[0].NOMBRE.asignar("Matem\xE1ticas");
    m().NumProfes = 3;
    m().Profes[2].id = 2;
    // N differs from the position on purpose: PROFN must come out as 30, the teacher's N, and not
    // as 2.
    m().Profes[2].N = 30;
    m().NumGrupos = 1;
    m().Grupos[0].id = 0;
    m().Grupos[0].N = 10;
    m().NumAulas = 2;
    m().Aulas[1].id = 1;
    m().Aulas[1].N = 5;
    m().Aulas[1].ABREV.asignar("A1");
    m().NumAsig = 3;
    TAsignatura& a = m().Asignaturas[0];
    a.id = 0;
    a.ASIG.asignar("MAT");
    a.IdNomAsig = 0;
    a.GRUP.asignar("G");
    a.IdGrupo = 0;
    a.PROF.asignar("P");
    a.IdProf = 2;
    a.AULA[0].asignar("A1");
    a.NCON = 5;
    a.NIVELCON = 3;
    a.NALUM = 25;
    a.TIPO = 'G';
    a.EDIFICIO = 'B';
    a.MARCA = 1;
    TAsignatura& b = m().Asignaturas[2];
    b.id = 2;
    b.ASIG.asignar("LEN");
    b.PROF.asignar("*1");
    b.AULA[0].asignar("A1");
    b.AULA[1].asignar("A2");
    b.BANDAH = 1;
    // Does not fit the three digits of a connection number, so the cell is expected empty, whereas
    // 5 is written as 005.
    b.NCON = 1000;
    // Creates the per-line work data whose Orden is read at the end; LiberarTrabajoAsig gives it
    // back there.
    AsegurarTrabajoAsig();

    ModeloATablaAsig(*dm);
    EXPECT_EQ(dm->RellenandoTablas, 0);
    EXPECT_EQ(Celda("SELECT count(*) FROM Asig"), "2");
    EXPECT_EQ(Celda("SELECT group_concat(N || ':' || ID) FROM Asig"), "1:0,2:2");
    struct Caso {
        const char* columna;
        const char* fila0;
        const char* fila2;
    };
    // Must outlive the table of cases, which keeps a pointer to its characters. The map has 60
    // half hours.
    const std::string mapa(60, '.');
    // 29998 stands for undetermined, here the teacher "*1" and the room of a line with two of
    // them; 29999 is what a line without a group gets in GRUPN.
    const Caso casos[] = {
        {"NOMASIG", "Matem\xC3\xA1ticas", ""}, {"PROFN", "30", "29998"}, {"GRUPN", "10", "29999"},
        {"AULAN", "5", "29998"},               {"NCON", "005", ""},       {"NIVELCON", "3", ""},
        {"NALUM", "25", ""},                   {"TIPO", "G", ""},         {"EDIFICIO", "B", ""},
        {"BANDAH", " ", "1"},                  {"MARCA", "1", "0"},       {"CUAD", mapa.c_str(), ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Celda(std::string("SELECT ") + c.columna + " FROM Asig WHERE ID=0"), c.fila0) << c.columna;
        // The map is compared on row 0 alone; the empty text in the other column of that case is
        // no expectation.
        if (std::string(c.columna) != "CUAD") {
            EXPECT_EQ(Celda(std::string("SELECT ") + c.columna + " FROM Asig WHERE ID=2"), c.fila2) << c.columna;
        }
    }
    EXPECT_EQ((*m().TrabajosAsig)[2].Orden, 3);
    LiberarTrabajoAsig();
}

// A week of 5 days with 6 hours uses 5 x 6 x 2 = 60 cells of the map. The stored "xx" fills the
// first two, dots fill the rest up to cell 59, and cells from 60 on keep what they had.
TEST_F(PruebaMarcoTablas, FilasDeGruposYAulasAlModelo) {
    m().nDias = 5;
    m().nHoras = 6;
    dm->FDConnection.Ejecutar(
        "INSERT INTO Grup (N, ID, ABREV, TURNO, NIVEL, CURSO, GRUPO, TUTOR, MAXALUM, DESCRIP, BANDAH, PREF, CUAD) "
        "VALUES (7, 3, '1A', 'M', 'ESO', '1', 'A', 'P1', 28, 'Primero', '1', '', 'xx')",
        {}, "Grup");
    dm->FDConnection.Ejecutar("INSERT INTO Aula (N, ID, ABREV, NOMBRE, EDIFICIO, MAXALUM, CUAD) VALUES (4, 1, 'LAB', "
                              "'Laboratorio', 'B', 20, ?)",
                              {Valor::Texto(std::string(300, 'z'))}, "Aula");
    dm->TablaGrup.Abrir();
    // Marks the whole map beforehand, so that the cells the reader leaves alone can be told from
    // those it fills with dots.
    m().Grupos[3].CUAD.fill('q');
    FilaAModeloGrup(dm->TablaGrup, 3);
    const TRecurso& g = m().Grupos[3];
    EXPECT_EQ(g.id, 3);
    EXPECT_EQ(g.N, 7);
    EXPECT_EQ(g.NIVEL, "ESO");
    EXPECT_EQ(g.TUTOR, "P1");
    EXPECT_EQ(g.DESCRIP, "Primero");
    EXPECT_EQ(g.MAXALUM(), 28);
    EXPECT_EQ(g.BANDAH, 1);
    EXPECT_EQ(std::string(g.CUAD.data(), 4), "xx..");
    EXPECT_EQ(g.CUAD[59], '.');
    EXPECT_EQ(g.CUAD[60], 'q');  // beyond the week in use: untouched
    // The counter grows to the position plus one, 3 + 1, although positions 0 to 2 were not
    // loaded.
    EXPECT_EQ(m().NumGrupos, 4);

    dm->TablaAula.Abrir();
    // The longest week, 7 x 20 x 2 = 280 cells, against a stored map of 300 characters: the last
    // cell is filled and the remaining 20 characters are dropped.
    m().nDias = 7;
    m().nHoras = 20;
    FilaAModeloAula(dm->TablaAula, 1);
    EXPECT_EQ(m().Aulas[1].NOMBRE, "Laboratorio");
    EXPECT_EQ(m().Aulas[1].EDIFICIO, "B");
    EXPECT_EQ(m().Aulas[1].MAXALUM(), 20);
    EXPECT_EQ(m().Aulas[1].CUAD[NumMediasHoras - 1], 'z');  // a full week fits the map exactly
    EXPECT_EQ(m().NumAulas, 2);
    FilaAModeloAula(dm->TablaAula, MaxAulas);  // outside the capacity: nothing
    EXPECT_EQ(m().NumAulas, 2);
}

// Record 0 has no id and is skipped, so the one row has N 1 and ID 1. The expected text reads 1,
// 1, MAT, P1, 2 and a dash: the zero count is stored as NULL, not as 0.
TEST_F(PruebaMarcoTablas, ModeloATablaAsigProfDejaVaciosLosRecuentosCero) {
    m().NumAsigProf = 2;
    m().AsigProfs[1].id = 1;
    m().AsigProfs[1].ASIG.asignar("MAT");
    m().AsigProfs[1].PR[0].asignar("P1");
    m().AsigProfs[1].NGR[0] = 2;
    // Set before the call to check that the writer restores the flag it found; clearing it would
    // end the filling state of an outer caller too early.
    dm->RellenandoTablas = 1;
    ModeloATablaAsigProf(*dm);
    EXPECT_EQ(dm->RellenandoTablas, 1);
    EXPECT_EQ(Celda("SELECT N || ID || ASIG || PR1 || NGR1 || ifnull(NGR2, '-') FROM AsigProf"), "11MATP12-");
}

// Subject names, groups, rooms, department lines and concert types written
// from the model read back into the same records.
TEST_F(PruebaMarcoTablas, EscritoresDelModeloIdaYVuelta) {
    m().NumNomAsig = 3;
    TNomAsig& n = m().NomAsigs[2];
    n.id = 2;
    n.ABREV.asignar("F\xCDS");
    n.NOMBRE.asignar("F\xEDsica");
    n.POND = 3;
    n.COLORFONDO = 0xFFFFFF;  // white is repaired to the palette colour
    n.ESTILOFOND = 8;         // out of range: 0
    n.COLORFUENT = 0x123456;
    n.DENIVEL.asignar("ESO");
    m().NumGrupos = 2;
    TRecurso& g = m().Grupos[1];
    g.id = 1;
    g.N = 20;
    g.ABREV.asignar("1A");
    g.NIVEL.asignar("ESO");
    g.CURSO.asignar("1");
    g.GRUPO.asignar("A");
    g.MAXALUM() = 28;
    g.BANDAH = 1;
    m().NumAulas = 1;
    TRecurso& a = m().Aulas[0];
    a.id = 0;
    a.N = 5;
    a.ABREV.asignar("LAB");
    a.NOMBRE.asignar("Laboratorio");
    a.EDIFICIO.asignar("B");
    // Makes the room writer add the row "*" with id 29998, hence two rows in Aula for one room.
    // The reader must leave that row out again.
    m().usarAulaIndet = 1;
    m().NumAsigDepart = 1;
    TAsigDepart& d = m().AsigDeparts[0];
    d.id = 0;
    d.MARCA = 1;
    d.DEPART.asignar("CIENCIAS");
    d.ASIG.asignar("F\xCDS");
    d.PR[3].asignar("P4");
    d.NGR[3] = 2;
    m().NumConciertos = 1;
    m().Conciertos[0].id = 0;
    m().Conciertos[0].CODCONC.asignar("C1");
    ModeloATablaNomAsg(*dm);
    ModeloATablaGrup(*dm);
    ModeloATablaAula(*dm);
    ModeloATablaAsigDepart(*dm);
    ModeloATablaConcierto(*dm);
    EXPECT_EQ(n.COLORFONDO, ColorConex(2));
    EXPECT_EQ(n.ESTILOFOND, 0);
    // Subject names are numbered by the rows written, so the only one gets 1 despite its position
    // 2; a group keeps the N of its record, 20.
    EXPECT_EQ(Celda("SELECT N FROM NomAsg WHERE ID = 2"), "1");
    EXPECT_EQ(Celda("SELECT NOMBRE FROM NomAsg WHERE ID = 2"), "F\xC3\xADsica");
    EXPECT_EQ(Celda("SELECT ABREV FROM Aula WHERE ID = 29998"), "*");
    EXPECT_EQ(Celda("SELECT count(*) FROM Aula"), "2");
    EXPECT_EQ(Celda("SELECT N FROM Grup WHERE ABREV = '1A'"), "20");

    // Without this the reads below could pass on values left over from the first half of the test.
    VaciarModelo();
    dm->TablaNomAsg.Abrir();
    TablaAModeloNomAsg(*dm);
    TablaAModeloGrup(*dm);
    TablaAModeloAula(*dm);
    TablaAModeloAsigDepart(*dm);
    TablaAModeloConcierto(*dm);
    EXPECT_STREQ(m().NomAsigs[2].NOMBRE.str(), "F\xEDsica");
    EXPECT_EQ(m().NomAsigs[2].POND, 3);
    EXPECT_EQ(m().NomAsigs[2].COLORFUENT, 0x123456);
    EXPECT_STREQ(m().NomAsigs[2].DENIVEL.str(), "ESO");
    EXPECT_EQ(m().Grupos[1].N, 20);
    EXPECT_STREQ(m().Grupos[1].GRUPO.str(), "A");
    EXPECT_EQ(m().Grupos[1].MAXALUM(), 28);
    EXPECT_EQ(m().Grupos[1].BANDAH, 1);
    EXPECT_EQ(m().NumAulas, 1);  // the "*" row is not a room
    EXPECT_STREQ(m().Aulas[0].EDIFICIO.str(), "B");
    EXPECT_STREQ(m().AsigDeparts[0].PR[3].str(), "P4");
    EXPECT_EQ(m().AsigDeparts[0].NGR[3], 2);
    EXPECT_STREQ(m().Conciertos[0].CODCONC.str(), "C1");
}

// SembrarDepartamentos fills Depart from the teachers' departments and corrects the teachers as
// well. Names are trimmed, so "LETRAS" and " LETRAS " make one row, and a blank one becomes "-" in
// both places. With no teachers, "-" is added only if the table is empty; rows already there stay.
TEST_F(PruebaMarcoTablas, DepartamentosDeLosProfesores) {
    struct Caso {
        std::vector<const char*> departamentos;  // of the teachers
        std::vector<const char*> antes;          // rows of Depart before
        std::vector<std::string> despues;
        const char* primero;                     // the first teacher's department afterwards
    };
    const std::vector<Caso> casos = {
        {{"  ", "LETRAS"}, {}, {"-", "LETRAS"}, "-"},
        {{"LETRAS", " LETRAS "}, {}, {"LETRAS"}, "LETRAS"},
        {{}, {}, {"-"}, ""},
        {{}, {"CIENCIAS"}, {"CIENCIAS"}, ""},
    };
    for (const Caso& c : casos) {
        dm->FDConnection.VaciarTabla("Depart");
        for (const char* dep : c.antes) dm->FDConnection.Ejecutar("INSERT INTO Depart (DEP) VALUES (?)", {TextoAnsi(dep)}, "Depart");
        VaciarModelo();
        m().NumProfes = static_cast<int32_t>(c.departamentos.size());
        for (std::size_t i = 0; i < c.departamentos.size(); ++i) {
            m().Profes[i].id = static_cast<int32_t>(i);
            m().Profes[i].DEPART.asignar(c.departamentos[i]);
        }
        SembrarDepartamentos(*dm);
        std::vector<std::string> filas;
        Tabla t(dm->FDConnection, "Depart", "DEP");
        t.Abrir();
        for (t.Primero(); !t.Eof(); t.Siguiente()) filas.push_back(t.Campo("DEP").ComoUtf8());
        EXPECT_EQ(filas, c.despues);
        // Where a case has no teachers this reads a cleared record, so the expected text is empty.
        EXPECT_STREQ(m().Profes[0].DEPART.str(), c.primero);
    }
}

}  // namespace
}  // namespace medranto
