// The clipboard text of timetables: the exact layout of one timetable,
// the choice of timetables by range, list and current entity, lines per
// period with half hours, cells of rooms, free texts and accumulated
// groups, the all-entity layout, and a copy larger than any fixed buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solution/almacen/copia_portapapeles.h"
#include "app/modelo_celda.h"
#include "comun/modelo_prueba.h"
#include "comun/rejillas_prueba.h"
#include "model/horas_banda.h"

namespace medranto {
namespace {

class CopiaPortapapeles : public PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        m().nDias = 5;
        m().nHoras = 6;
        for (int vista = 1; vista <= 6; ++vista) Disenar(vista, 1, {"As4", "Gr"});
    }

    static void Disenar(int vista, int lineas, std::vector<const char*> codigos, bool acumular = false) {
        TModeloCelda& c = ModeloCelda(vista, ModeloElegido[static_cast<std::size_t>(vista - 1)]);
        c.NumLineas = lineas;
        c.HoraDesde = 1;
        c.HoraHasta = 6;
        c.AcumularGrupos = acumular;
        for (std::size_t j = 0; j < c.CodigosCelda.size(); ++j) c.CodigosCelda[j].asignar(j < codigos.size() ? codigos[j] : ".");
    }

    // Teacher i "P<i+1>", group i "<i+1>A", room i "A<i+1>", subject name i
    // "MAT" and line i joining them.
    int Linea(int i, const char* asig = "MAT") {
        const std::string n = std::to_string(i + 1);
        CrearRecurso(TipoRecurso::Prof, i, ("P" + n).c_str());
        CrearRecurso(TipoRecurso::Grup, i, (n + "A").c_str()).GRUPO.asignar("A");
        CrearRecurso(TipoRecurso::Aula, i, ("A" + n).c_str());
        CrearLinea(i, i, i, i);
        m().NomAsigs[i].id = i;
        m().NomAsigs[i].ABREV.asignar(asig);
        m().NumNomAsig = std::max(m().NumNomAsig, i + 1);
        return i;
    }

    // A session of line l written at half-slots desde..desde+largo-1 of its
    // teacher's and group's band 0 and of its room's `capa`.
    int Poner(int l, int desde, int largo = 2, int capa = 0) {
        const int s = CrearSesion(l, largo);
        TSesion& q = m().Sesiones[s];
        q.hora = desde;
        for (int h = desde; h < desde + largo; ++h) {
            m().Profes[q.prof].rejilla.celda(0, h) = s;
            m().Grupos[q.grupo].rejilla.celda(0, h) = s;
            m().Aulas[q.aula].rejilla.celda(capa, h) = s;
        }
        return s;
    }

    static std::string Celda(const std::string& a, const std::string& b) {
        return a + std::string(10 - a.size() + 1, ' ') + b + std::string(10 - b.size(), ' ') + "\t";
    }
    static std::vector<std::string> Lineas(const std::string& t) {
        std::vector<std::string> r;
        std::size_t i = 0;
        for (std::size_t j; (j = t.find('\n', i)) != std::string::npos; i = j + 1) r.push_back(t.substr(i, j - i));
        EXPECT_EQ(i, t.size()) << "the text ends with a line feed";
        return r;
    }
    static int Veces(const std::string& t, const std::string& que) {
        int n = 0;
        for (std::size_t i = t.find(que); i != std::string::npos; i = t.find(que, i + 1)) ++n;
        return n;
    }
};

// One teacher, elements "As4" and "Gr", markers only: the whole text.
TEST_F(CopiaPortapapeles, UnHorarioConMarcasTextoExacto) {
    Linea(0);
    Poner(0, 0);            // Monday, period 1
    Poner(0, 2 * 12 + 4);   // Wednesday, period 3
    const std::string t = TextoPortapapeles(1, 0, {0}, OpcionesCopia{});
    const std::string vacia = "\t";
    std::string esperado = "QINICIO\t\t\t\t\n";
    esperado += Celda("MAT", "1A") + "\t\t\t\n";
    esperado += "\t\t\t\t\n";
    esperado += "\t\t" + Celda("MAT", "1A") + "\t\n";
    for (int p = 4; p <= 6; ++p) esperado += "\t\t\t\t\n";
    esperado += "QFIN\t\t\t\t\n";
    esperado += "\t\t\t\t\n";
    EXPECT_EQ(t, esperado);
    EXPECT_EQ(Celda("MAT", "1A"), "MAT        1A        \t");
}

// Range, list and current entity choose the timetables; numbers count the
// table rows with a model entry before the other filters.
TEST_F(CopiaPortapapeles, EleccionDeHorarios) {
    for (int i = 0; i < 4; ++i) Linea(i);
    m().Profes[2].id = IdVacio;  // P3's row has no entry
    const std::vector<int32_t> filas = {0, 1, 2, 3, 999};
    const struct {
        int desde, hasta;
        const char* lista;
        bool soloActual;
        std::vector<std::string> copiados;
    } casos[] = {
        {0, 0, "", false, {"P1", "P2", "P4"}},
        {3, 0, "", false, {"P1", "P2", "P4"}},
        {2, 3, "", false, {"P2", "P4"}},
        {0, 0, "P1,P2", false, {"P1", "P2"}},
        {0, 0, "P1, P2", false, {"P1"}},
        {0, 0, "P2,P4   ", false, {"P2", "P4"}},
        {2, 3, "P1,P4", false, {"P4"}},
        {0, 0, "", true, {"P2"}},
    };
    for (const auto& c : casos) {
        OpcionesCopia o;
        o.desde = c.desde;
        o.hasta = c.hasta;
        o.lista = ListaAbreviaturas(c.lista);
        o.soloActual = c.soloActual;
        o.marcas = false;
        o.ident = true;
        std::vector<std::string> copiados;
        for (const std::string& l : Lineas(TextoPortapapeles(1, 1, filas, o)))
            if (!l.empty() && l[0] == 'P') copiados.push_back(l.substr(0, l.find('\t')));
        EXPECT_EQ(copiados, c.copiados) << c.desde << ".." << c.hasta << " [" << c.lista << "]";
    }
    EXPECT_EQ(ListaAbreviaturas(std::string(120, 'X')).size(), 99u);
    EXPECT_EQ(TextoPortapapeles(1, -1, filas, OpcionesCopia{}), "");
    EXPECT_EQ(TextoPortapapeles(7, 0, filas, OpcionesCopia{}), "");
}

// Lines of a period: without half hours NumLineas lines of the first
// half-slot; with half hours n - n/2 of the first and n/2 of the second.
TEST_F(CopiaPortapapeles, LineasPorPeriodoConMediasHoras) {
    Linea(0);
    Poner(0, 1, 1);  // Monday, second half of period 1
    const struct {
        int medias, lineas;
        std::vector<std::string> periodo1;
    } casos[] = {
        {0, 1, {"\t\t\t\t"}},
        {0, 2, {"\t\t\t\t", "\t\t\t\t"}},
        {1, 1, {"\t\t\t\t"}},
        {1, 4, {"\t\t\t\t", "\t\t\t\t", Celda("MAT", "1A").substr(0, 21) + "\t\t\t\t", "\t\t\t\t"}},
    };
    for (const auto& c : casos) {
        m().usarMediasHoras = c.medias;
        Disenar(1, c.lineas, {"As4", "Gr"});
        OpcionesCopia o;
        o.marcas = false;
        const std::vector<std::string> l = Lineas(TextoPortapapeles(1, 0, {0}, o));
        ASSERT_EQ(l.size(), 6 * c.periodo1.size() + 1) << c.medias << " " << c.lineas;
        EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(c.periodo1.size())), c.periodo1)
            << c.medias << " " << c.lineas;
    }
}

// A room with two sessions at one half-slot gives them on lines 0 and 1 in
// layer order; a free cell text fills the lines of a cell without session;
// accumulated groups give one line joining the groups of the ring.
TEST_F(CopiaPortapapeles, CeldasDeAulaTextosLibresYGruposAcumulados) {
    Linea(0, "MAT");
    Linea(1, "LEN");
    Disenar(3, 2, {"As4"});
    const int a = Poner(0, 0, 2, 3), b = Poner(1, 0, 2, 1);
    m().Sesiones[b].aula = 0;
    for (int h : {0, 1}) m().Aulas[0].rejilla.celda(1, h) = b;
    EXPECT_EQ(TextoCeldaPortapapeles(3, 0, 0, 0, 0), "LEN       \t");
    EXPECT_EQ(TextoCeldaPortapapeles(3, 0, 0, 0, 1), "MAT       \t");
    EXPECT_EQ(TextoCeldaPortapapeles(3, 0, 0, 0, 2), "\t");

    TTextoCelda& libre = m().TextosCelda[0];
    libre.hora = 12 + 2;
    libre.prof = 0;
    libre.textos[0].asignar("REUNION");
    libre.textos[1].asignar("Sala 2");
    m().NumTextosCelda = 1;
    EXPECT_EQ(TextoCeldaPortapapeles(1, 0, 1, 2, 0), "REUNION\t");
    EXPECT_EQ(TextoCeldaPortapapeles(1, 0, 1, 2, 1), "Sala 2\t");
    EXPECT_EQ(TextoCeldaPortapapeles(1, 0, 1, 2, 5), "\t");

    // Teacher P1 teaches groups 1A and 2A at once (one ring).
    m().Grupos[1].GRUPO.asignar("B");
    m().Asignaturas[0].NALUM = 20;
    m().Asignaturas[1].NALUM = 12;
    m().Sesiones[b].prof = 0;
    Enlazar(a, b);
    Disenar(1, 2, {"Gru", "NAI"}, true);
    EXPECT_EQ(TextoCeldaPortapapeles(1, 0, 0, 0, 0), "A,B        32 \t");
    EXPECT_EQ(TextoCeldaPortapapeles(1, 0, 0, 0, 1), "\t");
}

// With two bell schedules, a group of the second has its whole timetable in
// the second band of its grid, and a teacher may teach in both at one
// period: both are copied, each session with the bell row of its schedule.
TEST_F(CopiaPortapapeles, SesionesDelSegundoMarcoHorario) {
    Linea(0, "MAT");
    Linea(1, "LEN");
    const int a = Poner(0, 0);
    const int b = CrearSesion(1, 2);
    TSesion& q = m().Sesiones[b];
    q.hora = 0;
    q.banda = 1;
    q.prof = 0;  // P1 teaches 2A of the second schedule too
    m().Grupos[1].BANDAH = 1;
    for (int h : {0, 1}) m().Profes[0].rejilla.celda(1, h) = m().Grupos[1].rejilla.celda(1, h) = b;
    HorasBanda[0][0].HORA.asignar("08:00");
    HorasBanda[1][0].HORA.asignar("08:30");
    Disenar(1, 2, {"As4", "Hora"});
    Disenar(2, 1, {"As4", "Hora"});
    for (int bandas : {0, 1}) {
        m().usarBandas = bandas;
        SCOPED_TRACE(bandas);
        EXPECT_EQ(TextoCeldaPortapapeles(1, 0, 0, 0, 0), "MAT        08:00\t");
        EXPECT_EQ(TextoCeldaPortapapeles(1, 0, 0, 0, 1), bandas ? "LEN       \t" : "\t");
        EXPECT_EQ(TextoCeldaPortapapeles(2, 1, 0, 0, 0), bandas ? "LEN        08:30\t" : "\t");
    }
    EXPECT_EQ(m().Sesiones[a].banda, 0);
}

// A block of two one-period parts (one ring) stands once in each of its
// periods: its other part is no second line of the cell, so the group's
// other session of the ring there keeps its line, and a teacher's
// accumulated groups and pupils count the block once.
TEST_F(CopiaPortapapeles, BloqueDeDosPartesUnaVezPorPeriodo) {
    Linea(0, "MAT");
    Linea(1, "LEN");
    const int a = Poner(0, 0), b = Poner(0, 2);  // 1A with P1: Monday periods 1 and 2
    const int c = Poner(1, 0), d = Poner(1, 2);  // the other half of 1A, with P2
    m().Sesiones[b].parte = m().Sesiones[d].parte = 1;
    m().Sesiones[c].grupo = m().Sesiones[d].grupo = 0;
    Enlazar(a, d);
    Disenar(2, 2, {"As4"});
    for (int media : {0, 2}) {
        EXPECT_EQ(TextoCeldaPortapapeles(2, 0, 0, media, 0), "MAT       \t") << media;
        EXPECT_EQ(TextoCeldaPortapapeles(2, 0, 0, media, 1), "LEN       \t") << media;
    }
    EXPECT_EQ(TextoCeldaPortapapeles(2, 0, 0, 4, 0), "\t");
    m().Asignaturas[0].NALUM = 20;
    Disenar(1, 2, {"Gru", "NAI"}, true);
    for (int media : {0, 2}) EXPECT_EQ(TextoCeldaPortapapeles(1, 0, 0, media, 0), "A          20 \t") << media;
}

// The all-entity layout: day and period heads once, then one block per
// entity with its name cell on its first line only.
TEST_F(CopiaPortapapeles, TodosLosProfesores) {
    Linea(0);
    Linea(1);
    m().Profes[0].NOMBRE.asignar("Pilar");
    m().Profes[1].NOMBRE.asignar("Pablo");
    m().nDias = 2;
    m().nHoras = 2;
    for (int vista : {4}) {
        TModeloCelda& c = ModeloCelda(vista, ModeloElegido[3]);
        c.HoraHasta = 2;
        c.NumLineas = 2;
    }
    HorasBanda[0][0].TEXTO.asignar("1a");
    HorasBanda[0][2].TEXTO.asignar("2a");
    Poner(1, 4 + 2);  // Pablo, Tuesday period 2
    OpcionesCopia o;
    o.dias = o.horas = true;
    o.marcas = o.ident = true;  // not written in this layout
    const std::string t = TextoPortapapeles(4, 0, {0, 1, IdIndeterminado}, o);
    const std::string cel = Celda("MAT", "2A");
    EXPECT_EQ(t, "\tLunes\t\tMartes\t\n"
                 "\t1a\t2a\t1a\t2a\n"
                 "Pilar\t\t\t\t\t\n"
                 "\t\t\t\t\t\n"
                 "Pablo\t\t\t\t" + cel + "\n"
                 "\t\t\t\t\t\n");
}

// 200 timetables copy completely, however long the text.
TEST_F(CopiaPortapapeles, DoscientosHorariosCompletos) {
    std::vector<int32_t> filas;
    for (int i = 0; i < 200; ++i) {
        Linea(i);
        for (int d = 0; d < 5; ++d)
            for (int p = 0; p < 6; ++p) Poner(i, d * 12 + p * 2);
        filas.push_back(i);
    }
    const std::string t = TextoPortapapeles(1, 0, filas, OpcionesCopia{});
    EXPECT_GT(t.size(), 100000u);
    EXPECT_EQ(Veces(t, "QINICIO"), 200);
    EXPECT_EQ(Veces(t, "QFIN"), 200);
    EXPECT_EQ(Veces(t, "MAT"), 200 * 30);
    EXPECT_EQ(t.substr(t.size() - 5), "\t\t\t\t\n");
}

}  // namespace
}  // namespace medranto
