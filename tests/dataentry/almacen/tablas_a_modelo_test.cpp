/*
 * Checks the copying of working tables into the in-memory model, and of the teachers back again.
 * Each test writes rows by SQL, runs the converters on the shared data module and reads the result
 * through m(). Subjects, teachers and rooms are loaded before the lines that name them, because
 * those lines come out holding model indices in place of abbreviations.
 */
#include "dataentry/almacen/tablas_a_modelo.h"

#include <gtest/gtest.h>

#include "comun/horario_prueba.h"

namespace medranto {
namespace {

class PruebaTablasAModelo : public PruebaHorario {
protected:
    void Fila(const std::string& sql, const std::string& tabla) { dm->FDConnection.Ejecutar(sql, {}, tabla); }
};

TEST_F(PruebaTablasAModelo, LineasDeAsignaturaConAulasCerradasYNumerosDeConexion) {
    Fila("INSERT INTO NomAsg (ID, ABREV) VALUES (0, 'MAT'), (4001, 'FUERA')", "NomAsg");
    Fila("INSERT INTO Prof (ID, ABREV) VALUES (0, 'P1')", "Prof");
    Fila("INSERT INTO Aula (ID, ABREV) VALUES (0, 'A1'), (1, 'A2')", "Aula");
    // The first row leaves AULA0 empty and gives its numbers as text, one of them not numeric; the
    // second has an ID past the capacity.
    Fila("INSERT INTO Asig (ID, N, ASIG, PROF, AULA0, AULA2, TIPO, NCON, NCONFLEX, NIVELCON, NALUM, BANDAH, SESI) "
         "VALUES (3, 1, 'MAT', 'P1', '', 'A2', ' ', '007', 'abc', '3', '25', '1', '2 2'),"
         "       (10000, 2, 'MAT', 'P1', 'A1', '', 'T', '', '', '', '', '', '')",
         "Asig");
    TablaAModeloNomAsg(*dm);
    TablaAModeloProf(*dm);
    TablaAModeloAula(*dm);
    TablaAModeloAsig(*dm);
    // Rows whose ID is past the capacity are kept under the lowest free ID.
    EXPECT_EQ(m().NumNomAsig, 2);
    EXPECT_STREQ(m().NomAsigs[1].ABREV.str(), "FUERA");
    // The count is the highest occupied index plus one, not the number of rows: two lines at 0 and
    // 3 give 4, with 1 and 2 left as gaps.
    EXPECT_EQ(m().NumAsig, 4);
    EXPECT_STREQ(m().Asignaturas[0].AULA[0].str(), "A1");
    const TAsignatura& a = m().Asignaturas[3];
    // Empty room columns are closed up, so A2 moves from the third place to the first, and IdAula
    // is its index, 1.
    EXPECT_STREQ(a.AULA[0].str(), "A2");
    EXPECT_TRUE(a.AULA[2].vacio());
    EXPECT_EQ(a.IdAula, 1);
    EXPECT_EQ(a.IdProf, 0);
    EXPECT_EQ(a.IdNomAsig, 0);
    // A blank type becomes 0, while text that is no number, as in NCONFLEX, becomes IdVacio.
    EXPECT_EQ(a.TIPO, 0);
    EXPECT_EQ(a.NCON, 7);
    EXPECT_EQ(a.NCONFLEX, IdVacio);
    EXPECT_EQ(a.NIVELCON, 3);
    EXPECT_EQ(a.NALUM, 25);
    EXPECT_EQ(a.BANDAH, 1);
    EXPECT_STREQ(a.SESI.str(), "2 2");
}

TEST_F(PruebaTablasAModelo, PlanesDepartamentosYConciertos) {
    Fila("INSERT INTO NomAsg (ID, ABREV) VALUES (0, 'MAT')", "NomAsg");
    Fila("INSERT INTO Prof (ID, ABREV) VALUES (0, 'P1'), (1, 'P2')", "Prof");
    TablaAModeloNomAsg(*dm);
    TablaAModeloProf(*dm);
    Fila("INSERT INTO AsigProf (ID, ASIG, NIVEL, CURSO, PR1, PR2, NGR1, NGR2) VALUES (2, 'MAT', '1ESO', 'A', 'P2', 'P1', 3, 1)",
         "AsigProf");
    Fila("INSERT INTO AsigDepart (ID, DEPART, ASIG, NGRUPOS, PR1, NGR1, GR1, TIPO) "
         "VALUES (5, 'CIENCIAS', 'MAT', 4, 'P1', 2, 'G1,G2', 'T')",
         "AsigDepart");
    Fila("INSERT INTO Concierto (ID, CODCONC, DESCONC) VALUES (1, 'C1', 'Concierto uno')", "Concierto");
    TablaAModeloAsigProf(*dm);
    TablaAModeloAsigDepart(*dm);
    TablaAModeloConcierto(*dm);
    const TAsigProf& p = m().AsigProfs[2];
    EXPECT_EQ(m().NumAsigProf, 3);
    EXPECT_EQ(p.nomAsig, 0);
    // Columns count from 1 and the arrays from 0: PR1 holds P2, the teacher at index 1, so
    // profs[0] is 1.
    EXPECT_EQ(p.profs[0], 1);
    EXPECT_EQ(p.profs[1], 0);
    EXPECT_EQ(p.profs[2], IdVacio);
    EXPECT_EQ(p.NGR[0], 3);
    EXPECT_STREQ(p.CURSO.str(), "A");
    const TAsigDepart& d = m().AsigDeparts[5];
    EXPECT_EQ(m().NumAsigDepart, 6);
    EXPECT_STREQ(d.DEPART.str(), "CIENCIAS");
    EXPECT_EQ(d.NGRUPOS, 4);
    EXPECT_EQ(d.profs[0], 0);
    // A list of groups stays one text in its slot; the comma does not split it.
    EXPECT_STREQ(d.GR[0].str(), "G1,G2");
    EXPECT_EQ(d.TIPO, 'T');
    EXPECT_EQ(m().NumConciertos, 2);
    EXPECT_STREQ(m().Conciertos[1].DESCONC.str(), "Concierto uno");
}

TEST_F(PruebaTablasAModelo, ProfesoresDeVueltaConLaFilaDeLosIndeterminados) {
    Fila("INSERT INTO Prof (ID, N, ABREV, DEPART, BANDAH, MAXHDIA) VALUES (0, 1, 'P1', 'LETRAS', '1', 4), (1, 2, 'P2', '', '', 0)",
         "Prof");
    TablaAModeloProf(*dm);
    m().usarProfIndet = 1;
    ModeloATablaProf(*dm);
    EXPECT_EQ(dm->FDConnection.Consultar("SELECT count(*) FROM Prof").ComoEntero(), 3);
    // With usarProfIndet on, writing adds one row beyond the two teachers, under a reserved ID.
    EXPECT_EQ(dm->FDConnection.Consultar("SELECT ABREV FROM Prof WHERE ID = 29998").ComoTextoUtf8(), "*");
    EXPECT_EQ(dm->FDConnection.Consultar("SELECT BANDAH FROM Prof WHERE ID = 0").ComoTextoUtf8(), "1");
    TablaAModeloProf(*dm);
    // Reading back leaves that extra row out, so a round trip does not add a teacher.
    EXPECT_EQ(m().NumProfes, 2);
    EXPECT_EQ(m().Profes[0].BANDAH, 1);
    EXPECT_EQ(m().Profes[0].MAXHDIA, 4);
    // An empty BANDAH reads as -1, distinct from a stored number.
    EXPECT_EQ(m().Profes[1].BANDAH, -1);
    // Writing with the option off must also remove the extra row left by the earlier write,
    // bringing the table from 3 rows to 2.
    m().usarProfIndet = 0;
    ModeloATablaProf(*dm);
    EXPECT_EQ(dm->FDConnection.Consultar("SELECT count(*) FROM Prof").ComoEntero(), 2);
}

}  // namespace
}  // namespace medranto
