#include "model/departamentos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/modelo_prueba.h"
#include "comun/puertos_prueba.h"
#include "model/destino_errores.h"
#include "model/errores_entrada.h"

namespace medranto {
namespace {

class PruebaDepartamentos : public PruebaModelo {
protected:
    DestinoErroresMemoria faltas;
    Puerto<DestinoErrores>::Instalacion instalacion{faltas};

    void SetUp() override {
        PruebaModelo::SetUp();
        ErroresEncontrados = 0;
        TNomAsig& n = m().NomAsigs[0];
        n.id = 0;
        n.ABREV.asignar("MAT");
        m().NumNomAsig = 1;
    }
    int Grupo(const char* abrev, const char* nivel, const char* curso, const char* letra) {
        const int g = m().NumGrupos++;
        TRecurso& r = m().Grupos[static_cast<std::size_t>(g)];
        r.id = g;
        r.ABREV.asignar(abrev);
        r.NIVEL.asignar(nivel);
        r.CURSO.asignar(curso);
        r.GRUPO.asignar(letra);
        return g;
    }
    int Profesor(const char* abrev) {
        const int p = m().NumProfes++;
        TRecurso& r = m().Profes[static_cast<std::size_t>(p)];
        r.id = p;
        r.ABREV.asignar(abrev);
        return p;
    }
    // An active line of department D for MAT of ESO 1, two hours.
    TAsigDepart& Linea(int ngrupos, const char* grupos = "") {
        const int id = m().NumAsigDepart++;
        TAsigDepart& d = m().AsigDeparts[static_cast<std::size_t>(id)];
        d.id = id;
        d.MARCA = 1;
        d.DEPART.asignar("D");
        d.ASIG.asignar("MAT");
        d.nomAsig = 0;
        d.NIVEL.asignar("ESO");
        d.CURSO.asignar("1");
        d.NHORAS.asignar("2");
        d.SESI.asignar("11");
        d.NGRUPOS = ngrupos;
        d.GRUPOS.asignar(grupos);
        return d;
    }
    static void Profe(TAsigDepart& d, std::size_t t, int prof, const char* abrev, int ngr, const char* gr = "") {
        d.profs[t] = prof;
        d.PR[t].asignar(abrev);
        d.NGR[t] = ngr;
        d.GR[t].asignar(gr);
    }
    ResultadoDepart Crear() {
        return CrearAsignaturasDeDepart("D", [](int id) { return id + 1; });
    }
    std::vector<std::pair<std::string, std::string>> Lineas() {
        std::vector<std::pair<std::string, std::string>> l;
        for (int i = 0; i < m().NumAsig; ++i)
            if (m().Asignaturas[static_cast<std::size_t>(i)].id != IdVacio)
                l.emplace_back(m().Asignaturas[static_cast<std::size_t>(i)].GRUP.str(), m().Asignaturas[static_cast<std::size_t>(i)].PROF.str());
        return l;
    }
    std::vector<std::string> Textos() {
        std::vector<std::string> t;
        for (const auto& f : faltas.filas) t.push_back(f.texto);
        return t;
    }
};

TEST_F(PruebaDepartamentos, LasLetrasNombranGruposDelNivelYCurso) {
    const int a = Grupo("1A", "ESO", "1", "A"), b = Grupo("1B", "ESO", "1", "B");
    Grupo("2A", "ESO", "2", "A");
    EXPECT_EQ(LeerListaGrupos("ESO", "1", "B,A"), (std::vector<int32_t>{b, a}));
    EXPECT_EQ(LeerListaGrupos("ESO", "1", "A, C ,B"), (std::vector<int32_t>{a, b}));
    EXPECT_TRUE(LeerListaGrupos("ESO", "1", "").empty());
    EXPECT_TRUE(LeerListaGrupos("ESO", "1", "a").empty());  // letter case counts
}

// Groups A and B, NGRUPOS 2, P1 with group B and P2 with one group: (B,P1)
// and (A,P2); a second run only gives the lines their teacher again.
TEST_F(PruebaDepartamentos, LosGruposNombradosPrimeroYSinDuplicados) {
    Grupo("1A", "ESO", "1", "A");
    Grupo("1B", "ESO", "1", "B");
    TAsigDepart& d = Linea(2);
    Profe(d, 0, Profesor("P1"), "P1", 1, "B");
    Profe(d, 1, Profesor("P2"), "P2", 1);
    const ResultadoDepart r = Crear();
    EXPECT_FALSE(r.errores);
    EXPECT_EQ(r.creadas, 2);
    const std::vector<std::pair<std::string, std::string>> esperadas = {{"1B", "P1"}, {"1A", "P2"}};
    EXPECT_EQ(Lineas(), esperadas);
    Crear();
    EXPECT_EQ(Lineas(), esperadas);
}

TEST_F(PruebaDepartamentos, FaltasDeUnaLinea) {
    struct Caso {
        const char* nombre;
        int ngrupos;
        const char* grupos;
        const char* nivel;
        const char* sesi;
        std::vector<std::string> textos;
    };
    const std::vector<Caso> casos = {
        {"tres grupos con dos letras", 3, "A,B", "ESO", "11",
         {"EN DEPARTAMENTOS", "N\xBA de grupos err\xF3neo en l\xEDnea n\xBA 1", "Hay errores. No se han creado las asignaturas."}},
        {"nivel desconocido", 2, "", "FP", "11",
         {"EN DEPARTAMENTOS", "Nivel desconocido en l\xEDnea n\xBA 1", "Hay errores. No se han creado las asignaturas."}},
        {"media hora al comienzo", 2, "", "ESO", "\xBD" "1\xBD",
         {"EN DEPARTAMENTOS", "En sesiones. Antes del '\xBD' debe haber un n\xFAmero (0,1,2..)",
          "Hay errores. No se han creado las asignaturas."}},
    };
    for (const Caso& c : casos) {
        SetUp();
        faltas.filas.clear();
        Grupo("1A", "ESO", "1", "A");
        Grupo("1B", "ESO", "1", "B");
        TAsigDepart& d = Linea(c.ngrupos, c.grupos);
        d.NIVEL.asignar(c.nivel);
        d.SESI.asignar(c.sesi);
        Profe(d, 0, Profesor("P1"), "P1", c.ngrupos);
        EXPECT_TRUE(Crear().errores) << c.nombre;
        EXPECT_EQ(Textos(), c.textos) << c.nombre;
        EXPECT_EQ(m().NumAsig, 0) << c.nombre;
    }
}

// How the line's groups A and B are shared between teachers P1 and P2: a
// share that names one group twice, or a negative count, would make two
// subject lines for one group and none for the other; the line is refused.
TEST_F(PruebaDepartamentos, ElRepartoDeLosGruposEntreProfesores) {
    struct Caso {
        const char* nombre;
        const char* grupos;  // of the line
        int ngr1;
        const char* gr1;
        int ngr2;
        const char* gr2;
        std::string falta;  // empty: the lines are made
        std::vector<std::pair<std::string, std::string>> lineas;
    };
    const std::string repetido = "Grupo repetido en l\xEDnea n\xBA 1";
    const std::string cuenta = "N\xBA de grupos err\xF3neo en un profesor en l\xEDnea n\xBA 1";
    const std::vector<Caso> casos = {
        {"uno cada uno", "", 1, "", 1, "", "", {{"1A", "P1"}, {"1B", "P2"}}},
        {"los dos al primero", "", 2, "", 0, "", "", {{"1A", "P1"}, {"1B", "P1"}}},
        {"letras de cada uno", "A,B", 1, "B", 1, "A", "", {{"1B", "P1"}, {"1A", "P2"}}},
        {"el mismo grupo a los dos", "", 1, "A", 1, "A", repetido, {}},
        {"el mismo grupo a los dos con lista", "A,B", 1, "A", 1, "A", repetido, {}},
        {"un grupo dos veces a uno", "", 2, "A,A", 0, "", repetido, {}},
        {"un grupo dos veces en la linea", "A,A", 1, "", 1, "", repetido, {}},
        {"una cuenta negativa", "", 3, "", -1, "", cuenta, {}},
    };
    for (const Caso& c : casos) {
        SetUp();
        faltas.filas.clear();
        Grupo("1A", "ESO", "1", "A");
        Grupo("1B", "ESO", "1", "B");
        TAsigDepart& d = Linea(2, c.grupos);
        Profe(d, 0, Profesor("P1"), "P1", c.ngr1, c.gr1);
        Profe(d, 1, Profesor("P2"), "P2", c.ngr2, c.gr2);
        const ResultadoDepart r = Crear();
        EXPECT_EQ(r.errores, !c.falta.empty()) << c.nombre;
        EXPECT_EQ(Lineas(), c.lineas) << c.nombre;
        if (c.falta.empty()) continue;
        const std::vector<std::string> textos = {"EN DEPARTAMENTOS", c.falta, "Hay errores. No se han creado las asignaturas."};
        EXPECT_EQ(Textos(), textos) << c.nombre;
    }
}

// Lines of other departments and inactive lines are not looked at.
TEST_F(PruebaDepartamentos, SoloLasLineasActivasDelDepartamento) {
    Grupo("1A", "ESO", "1", "A");
    Linea(5).MARCA = 0;
    Linea(5).DEPART.asignar("Otro");
    const ResultadoDepart r = Crear();
    EXPECT_FALSE(r.errores);
    EXPECT_EQ(r.creadas, 0);
    EXPECT_EQ(Textos(), std::vector<std::string>{"EN DEPARTAMENTOS"});
}

// Candidate teachers: the lines get "*" and one plan entry lists them.
TEST_F(PruebaDepartamentos, ProfesoresCandidatosVanAlPlan) {
    Grupo("1A", "ESO", "1", "A");
    Grupo("1B", "ESO", "1", "B");
    TAsigDepart& d = Linea(2);
    d.PROFINDET = 1;
    Profe(d, 0, Profesor("P1"), "P1", 1);
    Profe(d, 1, Profesor("P2"), "P2", 1);
    Crear();
    const std::vector<std::pair<std::string, std::string>> esperadas = {{"1A", "*"}, {"1B", "*"}};
    EXPECT_EQ(Lineas(), esperadas);
    ASSERT_EQ(m().NumAsigProf, 1);
    EXPECT_STREQ(m().AsigProfs[0].PR[1].str(), "P2");
    EXPECT_EQ(m().AsigProfs[0].NGR[0], 1);
}

// Twenty-five groups of one course and more new lines than the model holds:
// no list overruns, and the lines left out are counted.
TEST_F(PruebaDepartamentos, MuchosGruposYElModeloLleno) {
    for (int g = 0; g < 25; ++g) Grupo(("G" + std::to_string(g)).c_str(), "ESO", "1", std::string(1, static_cast<char>('A' + g)).c_str());
    TAsigDepart& d = Linea(25);
    Profe(d, 0, Profesor("P1"), "P1", 25);
    for (int i = 0; i < MaxAsig - 10; ++i) {
        m().Asignaturas[static_cast<std::size_t>(i)].id = i;
        m().Asignaturas[static_cast<std::size_t>(i)].IdNomAsig = IdVacio;
    }
    m().NumAsig = MaxAsig - 10;
    const ResultadoDepart r = Crear();
    EXPECT_FALSE(r.errores);
    EXPECT_EQ(r.creadas, 10);
    EXPECT_EQ(r.sinSitio, 15);
}

// A subject line with teacher and group, of 2½ hours, for the rebuild.
class PruebaReconstruir : public PruebaDepartamentos {
protected:
    void Asignatura(int grupo, int prof, const char* sesi = "11\xBD") {
        const int i = m().NumAsig++;
        TAsignatura& a = m().Asignaturas[static_cast<std::size_t>(i)];
        a.id = i;
        a.IdNomAsig = 0;
        a.ASIG.asignar("MAT");
        a.IdGrupo = grupo;
        a.GRUP = m().Grupos[static_cast<std::size_t>(grupo)].ABREV;
        a.IdProf = prof;
        a.PROF = m().Profes[static_cast<std::size_t>(prof)].ABREV;
        a.NHORAS.asignar("2\xBD");
        a.SESI.asignar(sesi);
    }
};

// Two lines of MAT for group 1A, of P1 in two sessions and of P2 in one,
// and their two department lines in either order: creating the lines again
// leaves each with its teacher (the second department line once gave its
// teacher to the first subject line too, and P1's line was lost). A third
// department line of the subject and group adds a line.
TEST_F(PruebaReconstruir, CadaLineaDelDepartamentoDaSuProfesorAUnaLinea) {
    for (const bool dosPrimero : {false, true}) {
        SetUp();
        const int g = Grupo("1A", "ESO", "1", "A");
        const int p1 = Profesor("P1"), p2 = Profesor("P2"), p3 = Profesor("P3");
        Asignatura(g, p1, "11");
        Asignatura(g, p2, "1");
        const auto departamento = [this](int prof, const char* abrev, const char* horas, const char* sesi) {
            TAsigDepart& d = Linea(1);
            d.NHORAS.asignar(horas);
            d.SESI.asignar(sesi);
            Profe(d, 0, prof, abrev, 1);
        };
        if (dosPrimero) departamento(p2, "P2", "1", "1");
        departamento(p1, "P1", "2", "11");
        if (!dosPrimero) departamento(p2, "P2", "1", "1");
        EXPECT_FALSE(Crear().errores);
        const std::vector<std::pair<std::string, std::string>> iguales = {{"1A", "P1"}, {"1A", "P2"}};
        EXPECT_EQ(Lineas(), iguales) << dosPrimero;
        departamento(p3, "P3", "2", "2");
        EXPECT_FALSE(Crear().errores);
        const std::vector<std::pair<std::string, std::string>> con3 = {{"1A", "P1"}, {"1A", "P2"}, {"1A", "P3"}};
        EXPECT_EQ(Lineas(), con3) << dosPrimero;
    }
}

// Groups A and B of P1 and C of P2 fold into one inactive line; 2½ hours
// add 2 per group; a second rebuild adds no letter twice.
TEST_F(PruebaReconstruir, UnaLineaPorAsignaturaNivelCursoYPatron) {
    const int a = Grupo("1A", "ESO", "1", "A"), b = Grupo("1B", "ESO", "1", "B"), c = Grupo("1C", "ESO", "1", "C");
    const int p1 = Profesor("P1"), p2 = Profesor("P2");
    m().Profes[static_cast<std::size_t>(p1)].DEPART.asignar("D");
    m().Profes[static_cast<std::size_t>(p2)].DEPART.asignar("D");
    Asignatura(a, p1);
    Asignatura(b, p1);
    Asignatura(c, p2);
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(AsigADepart("", "D", {}), 0);
        ASSERT_EQ(m().NumAsigDepart, 1);
        const TAsigDepart& d = m().AsigDeparts[0];
        EXPECT_EQ(d.MARCA, 0);
        EXPECT_STREQ(d.GRUPOS.str(), "A,B,C");
        EXPECT_EQ(d.NGRUPOS, 3);
        EXPECT_EQ(d.THORAS, 6);
        EXPECT_STREQ(d.GR[0].str(), "A,B");
        EXPECT_EQ(d.NGR[0], 2);
        EXPECT_STREQ(d.PR[1].str(), "P2");
        EXPECT_STREQ(d.GR[1].str(), "C");
    }
}

// Appends stop at the end of their fields: 25 groups of one course fill
// GRUPOS (40 characters) and the teacher's GR (20); a group GRUPOS cannot
// take is left out whole, a letter GR cannot take is counted; a second
// rebuild changes nothing.
TEST_F(PruebaReconstruir, LosTextosNoDesbordan) {
    const int p = Profesor("P1");
    m().Profes[static_cast<std::size_t>(p)].DEPART.asignar("D");
    for (int g = 0; g < 25; ++g)
        Asignatura(Grupo(("G" + std::to_string(g)).c_str(), "ESO", "1", std::string(1, static_cast<char>('A' + g)).c_str()), p);
    EXPECT_EQ(AsigADepart("", "D", {}), 5 + 10);
    const TAsigDepart& d = m().AsigDeparts[0];
    EXPECT_EQ(std::string(d.GRUPOS.str()).size(), 39u);  // "A,B,...,T": 20 letters
    EXPECT_EQ(std::string(d.GR[0].str()).size(), 19u);   // 10 letters
    EXPECT_EQ(d.NGRUPOS, 20);
    EXPECT_EQ(d.NGR[0], 20);
    EXPECT_EQ(AsigADepart("", "D", {}), 5);
    EXPECT_EQ(d.NGRUPOS, 20);
}

}  // namespace
}  // namespace medranto
