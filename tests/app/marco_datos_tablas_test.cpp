/*
 * Checks the copying between the in-memory timetable model and the database tables, in both
 * directions. The model-to-table tests fill some slots, run the copy and read cells back with SQL;
 * the row-to-model test inserts rows with SQL, opens the table and loads its current row into a
 * chosen slot. The fixture adds a data module with renewed databases to the set-up of the model
 * fixture.
 */
#include "app/marco_datos_tablas.h"

#include <gtest/gtest.h>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/modulo.h"
#include "comun/carpeta_temporal.h"
#include "comun/modelo_prueba.h"

namespace medranto {
namespace {

class PruebaMarcoTablas : public PruebaModelo {
protected:
    CarpetaTemporal carpeta;
    std::unique_ptr<TDataMod> dm;

    void SetUp() override {
        PruebaModelo::SetUp();
        PrepararCarpetaPrograma();
        dm = std::make_unique<TDataMod>();
        ASSERT_EQ(RenovarBasesTrabajo(*dm), 1);
    }
    void TearDown() override { dm.reset(); }

    // Gives the result as UTF-8 text, so numbers are compared as strings too, and the 8-bit \xE1
    // of the model is expected as \xC3\xA1.
    std::string Celda(const std::string& sql) { return dm->FDConnection.Consultar(sql).ComoTextoUtf8(); }
};

TEST_F(PruebaMarcoTablas, ModeloATablaAsigEscribeUnaFilaPorLineaEnUso) {
    m().NumNomAsig = 1;
    m().NomAsigs[0].id = 0;
    m().NomAsigs[0].NOMBRE.asignar("Matem\xE1ticas");
    // The count covers slots 0 to 2, which brings the one filled slot, index 2, into range.
    m().NumProfes = 3;
    m().Profes[2].id = 2;
    m().Profes[2].N = 30;
    m().NumGrupos = 1;
    m().Grupos[0].id = 0;
    m().Grupos[0].N = 10;
    m().NumAulas = 2;
    m().Aulas[1].id = 1;
    m().Aulas[1].N = 5;
    m().Aulas[1].ABREV.asignar("A1");
    // Slot 1 is counted but left unfilled, so two rows are expected. N runs 1, 2 without a gap
    // while ID keeps the slot numbers 0 and 2.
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
    // This subject covers the special cases: no group gives 29999 in GRUPN, while the "*1" teacher
    // and the pair of rooms give 29998 in PROFN and AULAN.
    TAsignatura& b = m().Asignaturas[2];
    b.id = 2;
    b.ASIG.asignar("LEN");
    b.PROF.asignar("*1");
    b.AULA[0].asignar("A1");
    b.AULA[1].asignar("A2");
    b.BANDAH = 1;
    // NCON is written with three digits, so 5 becomes "005"; 1000 does not fit and leaves the cell
    // empty.
    b.NCON = 1000;
    // The work array has to exist before the copy, because Orden is read from it afterwards; it is
    // released at the end of the test.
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
    const std::string mapa(60, '.');
    const Caso casos[] = {
        {"NOMASIG", "Matem\xC3\xA1ticas", ""}, {"PROFN", "30", "29998"}, {"GRUPN", "10", "29999"},
        {"AULAN", "5", "29998"},               {"NCON", "005", ""},       {"NIVELCON", "3", ""},
        {"NALUM", "25", ""},                   {"TIPO", "G", ""},         {"EDIFICIO", "B", ""},
        {"BANDAH", " ", "1"},                  {"MARCA", "1", "0"},       {"CUAD", mapa.c_str(), ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Celda(std::string("SELECT ") + c.columna + " FROM Asig WHERE ID=0"), c.fila0) << c.columna;
        // The map is compared for row 0 only; the empty string in its fila2 column is a filler.
        if (std::string(c.columna) != "CUAD") {
            EXPECT_EQ(Celda(std::string("SELECT ") + c.columna + " FROM Asig WHERE ID=2"), c.fila2) << c.columna;
        }
    }
    // Orden is 3 although the row has N 2: the two numberings differ once a slot is unused.
    EXPECT_EQ((*m().TrabajosAsig)[2].Orden, 3);
    LiberarTrabajoAsig();
}

TEST_F(PruebaMarcoTablas, FilasDeGruposYAulasAlModelo) {
    // Five days of six hours in half hours take 5 * 6 * 2 = 60 positions of the map, indexes 0 to
    // 59.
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
    // The marker shows which positions the load writes: "xx" is padded with dots up to index 59,
    // and index 60 keeps its q.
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
    // Loading slot 3 raises the count to 4, so that the slot falls inside the range in use.
    EXPECT_EQ(m().NumGrupos, 4);

    dm->TablaAula.Abrir();
    // 7 * 20 * 2 = 280 positions are now in use, and the stored text of 300 characters is longer,
    // so the surplus must be left out.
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

TEST_F(PruebaMarcoTablas, ModeloATablaAsigProfDejaVaciosLosRecuentosCero) {
    m().NumAsigProf = 2;
    m().AsigProfs[1].id = 1;
    m().AsigProfs[1].ASIG.asignar("MAT");
    m().AsigProfs[1].PR[0].asignar("P1");
    m().AsigProfs[1].NGR[0] = 2;
    // A nonzero value set beforehand must survive the copy, which therefore restores what it found
    // instead of clearing it.
    dm->RellenandoTablas = 1;
    ModeloATablaAsigProf(*dm);
    EXPECT_EQ(dm->RellenandoTablas, 1);
    // In SQL a NULL operand makes the whole || chain NULL, hence the ifnull. The text reads as N
    // 1, ID 1, MAT, P1, a count of 2 and a NULL for the zero count.
    EXPECT_EQ(Celda("SELECT N || ID || ASIG || PR1 || NGR1 || ifnull(NGR2, '-') FROM AsigProf"), "11MATP12-");
}

}  // namespace
}  // namespace medranto
