// The teachers' plan lines between their table and the model, a teacher's
// plan assignments, the connections in use and the connection table.
#include <gtest/gtest.h>

#include <string>

#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "dataentry/almacen/plan_conex.h"
#include "dataentry/almacen/tablas_a_modelo.h"
#include "comun/horario_prueba.h"
#include "model/errores_entrada.h"
#include "model/modelo.h"

namespace medranto {
namespace {

// Plan lines go through their table here, but subject lines are written straight into the model
// with Linea, without a row in Asig.
class PruebaPlanConex : public PruebaHorarioConFaltas {
protected:
    void Sql(const std::string& sql, const std::string& tabla) { dm->FDConnection.Ejecutar(sql, {}, tabla); }
    std::string Celda(const std::string& sql) { return dm->FDConnection.Consultar(sql).ComoTextoUtf8(); }
    // Subject MAT, teachers P1 and P2, group G1 of level ESO, course 1.
    void Centro() {
        Sql("INSERT INTO NomAsg (ID, N, ABREV) VALUES (0, 1, 'MAT')", "NomAsg");
        Sql("INSERT INTO Prof (ID, N, ABREV) VALUES (0, 1, 'P1'), (1, 2, 'P2')", "Prof");
        Sql("INSERT INTO Grup (ID, N, ABREV, NIVEL, CURSO) VALUES (0, 1, 'G1', 'ESO', '1')", "Grup");
        TablaAModeloNomAsg(*dm);
        TablaAModeloProf(*dm);
        TablaAModeloGrup(*dm);
    }
    // Sets the texts of a line and its id, leaving the resolved ids of teacher, group and subject
    // as they were. The counter only grows, so lines may be added in any order; a test that needs
    // fewer has to empty the model first.
    static TAsignatura& Linea(int i, const char* prof, const char* horas) {
        TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(i)];
        a.id = i;
        a.ASIG.asignar("MAT");
        a.GRUP.asignar("G1");
        a.PROF.asignar(prof);
        a.NHORAS.asignar(horas);
        M().NumAsig = std::max(M().NumAsig, i + 1);
        return a;
    }
    bool HayFalta(const std::string& parte) const {
        for (const auto& f : errores.filas)
            if (f.texto.find(parte) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PruebaPlanConex, FilasDelPlanEnElModelo) {
    Centro();
    // Row 0 fills its four places with a known teacher, an unknown one, the undetermined mark and
    // a count above the limit. Rows 1 and 2 have "." and "-" as subject, one with a teacher and
    // one without.
    Sql("INSERT INTO AsigProf (ID, N, ASIG, NIVEL, CURSO, PR1, NGR1, PR2, NGR2, PR3, NGR3, PR4, NGR4) VALUES "
        "(0, 4, 'MAT', 'ESO', '1', 'P1', 2, 'ZZ', 3, '*', 1, 'P2', 200),"
        "(1, 2, '.', 'ESO', '1', 'P2', 1, '', NULL, '', NULL, '', NULL),"
        "(2, 3, '-', '', '', '', NULL, '', NULL, '', NULL, '', NULL)",
        "AsigProf");
    TablaAModeloAsigProf(*dm);
    const TModelo& m = M();
    EXPECT_EQ(m.NumAsigProf, 3);
    const TAsigProf& p = m.AsigProfs[0];
    EXPECT_EQ(p.nomAsig, 0);
    EXPECT_EQ(FilaAsigProf[0], 4);  // faults name the row by its number
    struct Caso {
        const char* abrev;
        int32_t prof;
        int grupos;
    };
    const Caso casos[] = {
        {"P1", 0, 2},
        {"ZZ", IdVacio, 0},  // an unknown teacher keeps its text and counts no group
        {"", IdVacio, 0},    // "*" is no teacher
        {"P2", 1, MaxGruposPlan},  // never wrapped into a negative byte
    };
    // The places stay where they were typed: the emptied third one does not move P2 up, unlike the
    // rooms of a subject line.
    for (std::size_t k = 0; k < std::size(casos); ++k) {
        EXPECT_STREQ(p.PR[k].str(), casos[k].abrev) << k;
        EXPECT_EQ(p.profs[k], casos[k].prof) << k;
        EXPECT_EQ(p.NGR[k], casos[k].grupos) << k;
    }
    EXPECT_TRUE(HayFalta("NGR4"));
    // A row whose subject is still the placeholder names no subject, and
    // keeps the teacher typed on it.
    for (int i : {1, 2}) {
        EXPECT_TRUE(m.AsigProfs[i].ASIG.vacio()) << i;
        EXPECT_EQ(m.AsigProfs[i].nomAsig, IdVacio) << i;
    }
    EXPECT_EQ(m.AsigProfs[1].profs[0], 1);
    // Written back: no count is an empty cell, the placeholder row has no subject.
    ModeloATablaAsigProf(*dm);
    // The 3 groups typed for ZZ are gone after the round trip, although its text stays: the load
    // set the count to 0, and 0 is written as an empty cell.
    EXPECT_EQ(Celda("SELECT ifnull(NGR1, '') || '/' || ifnull(NGR2, '') || '/' || PR2 || '/' || PR3 FROM AsigProf "
                    "WHERE ID = 0"),
              "2//ZZ/");
    EXPECT_EQ(Celda("SELECT ASIG || '/' || PR1 FROM AsigProf WHERE ID = 1"), "/P2");
}

// Blank text means no groups, 0, and -1 means the text is refused. Blanks around the number are
// accepted, but 3a is not read as 3. The limit is 127 as in the load, with a difference: a typed
// 200 is refused, while a 200 found in the table is lowered to the limit.
TEST_F(PruebaPlanConex, GruposTecleadosEnUnaLineaDelPlan) {
    const std::pair<const char*, int> casos[] = {{"", 0},     {"  ", 0},   {"5", 5},     {" 12 ", 12}, {"127", 127},
                                                 {"128", -1}, {"200", -1}, {"-1", -1},   {"3a", -1},   {"x", -1}};
    for (const auto& [texto, grupos] : casos) EXPECT_EQ(LeerGruposPlan(texto), grupos) << texto;
}

TEST_F(PruebaPlanConex, AsignacionesDelPlanDeUnProfesor) {
    Centro();
    // Supplies the weekly hours: 3 for MAT in G1, which is of level ESO and course 1. Its teacher
    // plays no part in whose plan is listed.
    Linea(0, "*", "3");
    Sql("INSERT INTO AsigProf (ID, N, ASIG, NIVEL, CURSO, PR1, NGR1, PR2, NGR2) VALUES "
        "(0, 1, 'MAT', 'ESO', '1', 'P1', 2, 'P1', 1),"
        "(1, 2, 'MAT', 'BAT', '2', 'P2', 1, 'P1', 3)",
        "AsigProf");
    TablaAModeloAsigProf(*dm);
    // Hours are groups times the 3 hours of the subject at that level and course: 2 x 3 = 6.0 and
    // 1 x 3 = 3.0. P1 holds two places on the first row, and they give two texts rather than one
    // sum.
    const std::vector<std::string> esperadas = {"2 grups de MAT niv ESO cur 1 (6.0 h)",
                                                "1 grups de MAT niv ESO cur 1 (3.0 h)",
                                                "3 grups de MAT niv BAT cur 2 (0.0 h)"};  // no group of that level
    EXPECT_EQ(LineasPlanProfesor("P1"), esperadas);
    EXPECT_EQ(LineasPlanProfesor("P2").size(), 1u);
    EXPECT_TRUE(LineasPlanProfesor("P3").empty());
    EXPECT_TRUE(LineasPlanProfesor("").empty());  // empty places name no teacher
}

// Numbers from NCON and NCONFLEX go into one list without repeats, with a blank after each, the
// last included. The order is by value: as text, 12 would come before 5.
TEST_F(PruebaPlanConex, ConexionesUsadasUnaVezYEnOrden) {
    struct Caso {
        std::vector<std::pair<int16_t, int16_t>> lineas;  // NCON, NCONFLEX
        const char* texto;
    };
    const Caso casos[] = {
        {{}, ""},
        {{{IdVacio, IdVacio}}, ""},
        {{{7, IdVacio}, {IdVacio, 7}}, "7 "},
        {{{12, IdVacio}, {5, IdVacio}, {IdVacio, 1}}, "1 5 12 "},
        {{{999, 998}}, "998 999 "},
    };
    for (const Caso& c : casos) {
        // Needed on each pass, since Linea does not lower the line counter and the lines of a
        // longer case would still be counted in the next.
        VaciarModelo();
        for (std::size_t i = 0; i < c.lineas.size(); ++i) {
            TAsignatura& a = Linea(static_cast<int>(i), "P1", "1");
            a.NCON = c.lineas[i].first;
            a.NCONFLEX = c.lineas[i].second;
        }
        EXPECT_EQ(ConexionesUsadas(), c.texto);
    }
}

// White as background gives way to the colour for the connection's number, a style of 8 to 0 and a
// white font to 0. Other values pass as they are, among them 16777214 and the negative -5.
TEST_F(PruebaPlanConex, TablaDeConexionesConSusColoresReparados) {
    TModelo& m = M();
    struct Caso {
        int n;
        int32_t fondo, estilo, fuente;
        int32_t fondoQueda, estiloQueda, fuenteQueda;
    };
    const Caso casos[] = {
        {3, 16777215, 8, 16777215, ColorConex(3), 0, 0},
        {12, 16777214, 7, 5, 16777214, 7, 5},
        {40, -5, 2, 0, -5, 2, 0},
    };
    for (const Caso& c : casos) {
        TConexion& x = m.Conexiones[static_cast<std::size_t>(c.n)];
        // One member is enough for the connection to get a row; which line it names does not
        // matter to this test.
        x.Miembros = {0};
        x.ColorFondo = c.fondo;
        x.EstiloFondo = c.estilo;
        x.ColorFuente = c.fuente;
    }
    m.Conexiones[12].Flex = 1;
    m.Conexiones[20].Miembros.clear();  // a number no line carries is left out
    ModeloATablaConex(*dm);
    // Ordered by value: sorted as text, 12 would come first.
    EXPECT_EQ(Celda("SELECT group_concat(ABREV, ' ') FROM (SELECT ABREV FROM Conex ORDER BY ABREV)"), "3 12 40");
    for (const Caso& c : casos) {
        const TConexion& x = m.Conexiones[static_cast<std::size_t>(c.n)];
        // The repair must reach the model as well as the row checked below, or the two would show
        // different colours.
        EXPECT_EQ(x.ColorFondo, c.fondoQueda) << c.n;
        EXPECT_EQ(x.EstiloFondo, c.estiloQueda) << c.n;
        EXPECT_EQ(x.ColorFuente, c.fuenteQueda) << c.n;
        const std::string fila = "WHERE ABREV = " + std::to_string(c.n);
        EXPECT_EQ(Celda("SELECT COLORFONDO || '/' || ESTILOFOND || '/' || COLORFUENT FROM Conex " + fila),
                  std::to_string(c.fondoQueda) + "/" + std::to_string(c.estiloQueda) + "/" +
                      std::to_string(c.fuenteQueda));
    }
    // The members of a flexible connection carry its number in NCONFLEX, of a normal one in NCON.
    const Filtro flexible = FiltroMiembrosConex(12), normal = FiltroMiembrosConex(3);
    EXPECT_EQ(flexible.campo, "NCONFLEX");
    // Padded to three digits, the form in which ModeloATablaAsig writes connection numbers to
    // Asig; a plain 12 would not equal the stored text.
    EXPECT_EQ(flexible.valor.ComoTextoUtf8(), "012");
    EXPECT_EQ(normal.campo, "NCON");
    EXPECT_EQ(normal.valor.ComoTextoUtf8(), "003");
}

}  // namespace
}  // namespace medranto
