// The report tables over the solution: which sessions each list holds and
// the texts of a row, and the free periods and teachers' information read
// from the occupancy grids.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "solution/almacen/informes_recursos.h"
#include "solution/almacen/informes_sesiones.h"
#include "comun/horario_prueba.h"
#include "model/anillos.h"

namespace medranto {
namespace {

class InformesSoluc : public PruebaHorario {
protected:
    // Week of 5 days x 6 periods; teachers P1, P2, P3, groups G1, G2 (G2 in
    // band 1), rooms A1, A2; line 0 MAT G1 P1 A1, line 1 LEN G2 P2 A2,
    // line 2 FIS G1 P3 A1.
    void Escuela() {
        TModelo& mo = m();
        mo.nDias = 5;
        mo.nHoras = 6;
        mo.usarBandas = 1;
        mo.usarNombresAsig = 1;
        HorasDeBandas();
        NomAsig(0, "MAT", "Matem\xE1ticas");
        mo.NomAsigs[0].ABREV8.asignar("MATEM");
        NomAsig(1, "LEN", "Lengua");
        NomAsig(2, "FIS", "F\xEDsica");
        Recurso(TipoRecurso::Prof, 0, "P1", "Pilar");
        Recurso(TipoRecurso::Prof, 1, "P2", "Pablo");
        TRecurso& p3 = Recurso(TipoRecurso::Prof, 2, "P3", "Pedro");
        p3.MAXHDIA = 5;
        p3.MINHDIA = 2;
        Recurso(TipoRecurso::Grup, 0, "G1", "").BANDAH = 0;
        Recurso(TipoRecurso::Grup, 1, "G2", "").BANDAH = 1;
        Recurso(TipoRecurso::Aula, 0, "A1", "Aula uno");
        Recurso(TipoRecurso::Aula, 1, "A2", "Aula dos");
        Linea(0, "MAT", "G1", "P1", "A1");
        Linea(1, "LEN", "G2", "P2", "A2");
        Linea(2, "FIS", "G1", "P3", "A1");
        ClavesPendientes = 1;
        ASSERT_EQ(AsignaClav(), 1);
    }

    // The values of `campos` in every row of a table, in its current order.
    static std::vector<std::vector<std::string>> Filas(Tabla& t, const std::vector<std::string>& campos) {
        std::vector<std::vector<std::string>> r;
        for (t.Primero(); !t.Eof(); t.Siguiente()) {
            std::vector<std::string> fila;
            for (const std::string& c : campos) fila.push_back(t.Campo(c).EsNulo() ? "<null>" : t.Campo(c).ComoTexto());
            r.push_back(fila);
        }
        return r;
    }

    std::vector<int> Posiciones(Informe i) {
        RellenarInformeSesiones(*dm, i);
        Tabla& t = *TablaInforme(*dm, i);
        std::vector<int> r;
        int num = 1;
        for (t.Primero(); !t.Eof(); t.Siguiente()) {
            EXPECT_EQ(t.Campo("NUM").ComoEntero(), num++) << ClaveInforme(i);
            r.push_back(t.Campo("POSICION").ComoEntero());
        }
        return r;
    }
};

// Each report holds exactly the sessions of its rule: fixed and placed in
// "Colocadas" and "Fijas", fixed and unplaced in "Sin colocar" only, a
// reassigned room listed placed or not, deleted sessions never.
TEST_F(InformesSoluc, CadaSesionEnLosInformesDeSuRegla) {
    Escuela();
    TModelo& mo = m();
    const int fijaPuesta = Sesion(0, 2);
    const int fijaSinPoner = Sesion(0, 2);
    const int marcadaPuesta = Sesion(1, 2);
    const int borrada = Sesion(1, 2);
    const int marcadaSinPoner = Sesion(1, 2);
    const int aulaReasigSinPoner = Sesion(1, 2);
    const int aulaReasigPuesta = Sesion(0, 2);
    PonerAnillo(fijaPuesta, 0);
    PonerAnillo(marcadaPuesta, 14);
    PonerAnillo(aulaReasigPuesta, 26);
    mo.Sesiones[fijaPuesta].flags = mo.Sesiones[fijaSinPoner].flags = SesionFija;
    mo.Sesiones[marcadaPuesta].flags = mo.Sesiones[marcadaSinPoner].flags = SesionMarcada;
    mo.Sesiones[aulaReasigSinPoner].aulaReasig = 0;
    mo.Sesiones[aulaReasigPuesta].aulaReasig = 1;
    mo.Sesiones[borrada].asignatura = IdVacio;
    mo.Sesiones[borrada].hora = 40;

    const std::map<Informe, std::vector<int>> esperado = {
        {Informe::NoColocadas, {fijaSinPoner, marcadaSinPoner, aulaReasigSinPoner}},
        {Informe::Colocadas, {fijaPuesta, marcadaPuesta, aulaReasigPuesta}},
        {Informe::Fijas, {fijaPuesta}},
        {Informe::Marcadas, {marcadaPuesta}},
        {Informe::Reasignadas, {aulaReasigSinPoner, aulaReasigPuesta}},
        {Informe::NoProhib, {}},
        {Informe::NoPrefer, {}},
        {Informe::NoAlter, {}},
    };
    for (const auto& [informe, sesiones] : esperado) EXPECT_EQ(Posiciones(informe), sesiones) << ClaveInforme(informe);
    // A refill replaces the rows instead of adding to them.
    EXPECT_EQ(Posiciones(Informe::Colocadas).size(), 3u);
}

// Sessions placed on a prohibited or an unwanted half-slot of their
// teacher, group or room are listed in the report of that class only.
TEST_F(InformesSoluc, ProhibidasYNoDeseadas) {
    Escuela();
    TModelo& mo = m();
    mo.Profes[0].CUAD[2] = 'x';
    mo.Aulas[1].CUAD[14] = 'p';
    const int prohibida = Sesion(0, 2);
    const int noDeseada = Sesion(1, 2);
    const int libre = Sesion(0, 2);
    PonerAnillo(prohibida, 2);
    PonerAnillo(noDeseada, 14);
    PonerAnillo(libre, 24);
    EXPECT_EQ(Posiciones(Informe::NoProhib), std::vector<int>{prohibida});
    EXPECT_EQ(Posiciones(Informe::NoPrefer), std::vector<int>{noDeseada});
}

// A placed session that breaks a condition code ("5 days with the first two
// periods free") is listed: with the prohibitions when the failing entry
// prohibits, with the unwanted cells when it is a wish, also when its cell
// is unwanted besides. A condition that holds lists nothing.
TEST_F(InformesSoluc, CondicionesIncumplidasEnSuLista) {
    Escuela();
    TModelo& mo = m();
    mo.Profes[0].PREF = CodigoPref("5x04");
    mo.Profes[1].PREF = CodigoPref("5p04");
    mo.Aulas[1].CUAD[12] = 'p';
    mo.Profes[2].PREF = CodigoPref("5x04");
    const int prohibida = Sesion(0, 2);
    const int noDeseada = Sesion(1, 2);
    const int cumple = Sesion(2, 2);
    const int sinPoner = Sesion(0, 2);
    PonerAnillo(prohibida, 0);
    PonerAnillo(noDeseada, 12);
    PonerAnillo(cumple, 18);
    EXPECT_EQ(Posiciones(Informe::NoProhib), std::vector<int>{prohibida});
    EXPECT_EQ(Posiciones(Informe::NoPrefer), std::vector<int>{noDeseada});
    EXPECT_FALSE(EntraEnInforme(Informe::NoProhib, sinPoner));
}

// With 5 days, a subject taught 2 or 3 times a week to its group is tested:
// twice a week, both sessions on neighbouring days are listed; three times,
// a session on an odd day (Tuesday) is. Taught once or 4 times, never.
TEST_F(InformesSoluc, AlternanciaSoloConDosATresSesionesSemanales) {
    const struct {
        const char* sesiones;
        int segundoDia;
        int listadas;  // 0 none, 1 the second session, 2 both
    } casos[] = {{"11", 1, 2}, {"11", 2, 0}, {"111", 1, 1}, {"111", 2, 0}, {"1111", 1, 0}, {"1", 1, 0}};
    for (const auto& c : casos) {
        VaciarModelo();
        BorrarSolucion(1);
        Escuela();
        TModelo& mo = m();
        mo.Asignaturas[0].SESI.asignar(c.sesiones);
        ClavesPendientes = 1;
        ASSERT_EQ(AsignaClav(), 1);
        const int lunes = Sesion(0, 2), otro = Sesion(0, 2);
        PonerAnillo(lunes, 0);
        PonerAnillo(otro, c.segundoDia * 12);
        const std::vector<int> esperadas = c.listadas == 2   ? std::vector<int>{lunes, otro}
                                           : c.listadas == 1 ? std::vector<int>{otro}
                                                             : std::vector<int>{};
        EXPECT_EQ(Posiciones(Informe::NoAlter), esperadas) << c.sesiones << " " << c.segundoDia;
    }
}

// A block of three one-period parts is one row on its first part with
// 3.0 hours; without its first part each later part has its own row.
TEST_F(InformesSoluc, BloqueDeTresPartesUnaFila) {
    Escuela();
    TModelo& mo = m();
    const int primera = Sesion(0, 2, 0);
    Sesion(0, 2, 1);
    Sesion(0, 2, 2);
    for (int s = primera; s < primera + 3; ++s) mo.Sesiones[s].numPartes = 3;
    RellenarInformeSesiones(*dm, Informe::NoColocadas);
    EXPECT_EQ(Filas(dm->TablaSinColocar, {"POSICION", "SESION"}),
              (std::vector<std::vector<std::string>>{{std::to_string(primera), "3.0"}}));
    mo.Sesiones[primera].asignatura = IdVacio;
    RellenarInformeSesiones(*dm, Informe::NoColocadas);
    EXPECT_EQ(Filas(dm->TablaSinColocar, {"NUM", "POSICION", "SESION"}),
              (std::vector<std::vector<std::string>>{{"1", std::to_string(primera + 1), "2.0"},
                                                     {"2", std::to_string(primera + 2), "1.0"}}));
}

TEST_F(InformesSoluc, DuracionYDiaHora) {
    const struct {
        int medias, duracion, parte, partes;
        const char* texto;
    } duraciones[] = {
        {0, 2, 0, 1, "1.0"}, {0, 4, 0, 1, "2.0"}, {0, 2, 1, 3, "2.0"}, {0, 0, 0, 0, ""},
        {1, 1, 0, 1, "0.5"}, {1, 2, 0, 3, "1.0"}, {1, 1, 0, 3, "1.5"},
    };
    for (const auto& c : duraciones) {
        m().usarMediasHoras = c.medias;
        TSesion s;
        s.duracion = static_cast<uint8_t>(c.duracion);
        s.parte = static_cast<int16_t>(c.parte);
        s.numPartes = static_cast<int16_t>(c.partes);
        EXPECT_EQ(DuracionInforme(s), c.texto) << c.duracion << " " << c.parte << "/" << c.partes;
    }
    m().nHoras = 6;
    EXPECT_EQ(DiaHoraInforme(12 + 5), "Martes (3.5)");
    EXPECT_EQ(DiaHoraInforme(0), "Lunes (1.0)");
    EXPECT_EQ(DiaHoraInforme(4 * 12 + 11), "Viernes (6.5)");
    EXPECT_EQ(DiaHoraInforme(SinColocar), ".......");
}

// Every field of a row: an undetermined teacher gives the chosen one, a
// subject name out of range leaves ASIG and ASIGL null, connection numbers
// are empty when unset.
TEST_F(InformesSoluc, CamposDeUnaFila) {
    Escuela();
    TModelo& mo = m();
    mo.Asignaturas[1].NCON = 3;
    const int a = Sesion(0, 2);
    const int b = Sesion(1, 2);
    mo.Sesiones[a].prof = IdIndeterminado;
    mo.Sesiones[a].profElegido = 1;
    mo.Sesiones[a].tipo = 'L';
    mo.Sesiones[a].grupoReasig = 1;
    mo.Sesiones[b].nomAsig = MaxNomAsig;
    mo.Sesiones[b].aula = IdIndeterminado;
    PonerAnillo(b, 12 + 4);
    RellenarInformeSesiones(*dm, Informe::Reasignadas);
    RellenarInformeSesiones(*dm, Informe::Colocadas);
    const std::vector<std::string> campos = {"ASIG", "ASIGL", "PROF", "PROFR", "GRUP", "GRUPR", "AULA",
                                             "AULAR", "SESION", "TIPO", "CON", "CONFLEX", "NIVELCON", "DIAHORA"};
    EXPECT_EQ(Filas(dm->TablaReasig, campos),
              (std::vector<std::vector<std::string>>{
                  {"MAT", "MATEM", "P2", "", "G1", "G2", "A1", "", "1.0", "L", "", "", "", "......."}}));
    EXPECT_EQ(Filas(dm->TablaColocadas, campos),
              (std::vector<std::vector<std::string>>{
                  {"<null>", "<null>", "P2", "", "G2", "", "", "", "1.0", "", "3", "", "", "Martes (3.0)"}}));
}

// A list whose rows have a subject name, none, and one again: the rows of
// each set of fields share one insert, and each row keeps its own values.
TEST_F(InformesSoluc, FilasConYSinNombreSeguidas) {
    Escuela();
    TModelo& mo = m();
    const int a = Sesion(0, 2);
    const int b = Sesion(1, 2);
    const int c = Sesion(2, 2);
    mo.Sesiones[b].nomAsig = MaxNomAsig;
    PonerAnillo(a, 0);
    PonerAnillo(b, 12 + 4);
    PonerAnillo(c, 3 * 12 + 2);
    for (int vez = 0; vez < 2; ++vez) {
        RellenarInformeSesiones(*dm, Informe::Colocadas);
        EXPECT_EQ(Filas(dm->TablaColocadas, {"NUM", "POSICION", "ASIG", "ASIGL", "PROF", "GRUP", "DIAHORA"}),
                  (std::vector<std::vector<std::string>>{
                      {"1", std::to_string(a), "MAT", "MATEM", "P1", "G1", "Lunes (1.0)"},
                      {"2", std::to_string(b), "<null>", "<null>", "P2", "G2", "Martes (3.0)"},
                      {"3", std::to_string(c), "FIS", "", "P3", "G1", "Jueves (2.0)"}}))
            << vez;
    }
}

// Free periods: "D" only when both halves of both bands are free; a room
// busy only in its eighth layer is not free; with 5 days x 6 periods only
// L1..V6 are written.
TEST_F(InformesSoluc, PeriodosLibresDeProfesoresYAulas) {
    Escuela();
    TModelo& mo = m();
    const int s = Sesion(0, 2);
    mo.Profes[0].rejilla.celda(0, 0) = s;       // L1, band 0, first half
    mo.Profes[0].rejilla.celda(1, 3) = s;       // L2, band 1, second half
    mo.Profes[0].rejilla.celda(0, 12 + 1) = s;  // M1, second half
    mo.Aulas[1].rejilla.celda(7, 4 * 12 + 10) = s;  // V6 in layer 7
    mo.Profes[1].id = IdVacio;
    RellenarDisponibles(*dm, TipoRecurso::Prof);
    const std::vector<std::string> campos = {"NUM", "PROF", "NOMPROF", "L1", "L2", "L3", "M1", "V6", "L7", "S1", "D20"};
    EXPECT_EQ(Filas(dm->TablaProfDisp, campos),
              (std::vector<std::vector<std::string>>{
                  {"1", "P1", "Pilar", "", "", "D", "", "D", "<null>", "<null>", "<null>"},
                  {"3", "P3", "Pedro", "D", "D", "D", "D", "D", "<null>", "<null>", "<null>"}}));
    RellenarDisponibles(*dm, TipoRecurso::Aula);
    EXPECT_EQ(Filas(dm->TablaAulasDisp, {"NUM", "AULA", "NOMAULA", "V5", "V6", "S1"}),
              (std::vector<std::vector<std::string>>{{"1", "A1", "Aula uno", "D", "D", "<null>"},
                                                     {"2", "A2", "Aula dos", "D", "", "<null>"}}));
}

// Teachers' information: a teacher without placed sessions, and one whose
// day spans 7 half-slots with 2 placed (half hours on).
TEST_F(InformesSoluc, InformacionDeProfesores) {
    Escuela();
    TModelo& mo = m();
    mo.usarMediasHoras = 1;
    mo.Profes[0].MAXHDIA = 1;
    const int s = Sesion(0, 1);
    mo.Profes[0].rejilla.celda(0, 0) = s;
    mo.Profes[0].rejilla.celda(0, 6) = s;
    mo.Profes[1].id = IdVacio;
    RellenarInfoProf(*dm);
    const std::vector<std::string> campos = {"NUM", "PROF", "NOMPROF", "PUESTAS", "SINPONER",
                                             "HUECOS", "PERMANEN", "HDISPEXT", "MAXMIN"};
    EXPECT_EQ(Filas(dm->TablaInfoProf, campos),
              (std::vector<std::vector<std::string>>{
                  {"1", "P1", "Pilar", "1", "1", "2.5", "3.5", "27", "Si / Si"},
                  {"3", "P3", "Pedro", "0", "2", "0", "0", "30", "Si / No"}}));
    EXPECT_EQ(TotalesProf.huecos, 2);
    EXPECT_FLOAT_EQ(TotalesProf.puestas, 1.0f);
    EXPECT_FLOAT_EQ(TotalesProf.sinPoner, 3.0f);
}

// The busiest and lightest day are weighed against the daily limits in
// hours in either mode: three one-period sessions a day are within a
// maximum of 3 and reach a minimum of 3, and are over a maximum of 2 and
// short of a minimum of 4.
TEST_F(InformesSoluc, MaximoYMinimoDiariosEnHoras) {
    struct Caso {
        int medias, maximo, minimo;
        const char* esperado;
    };
    Escuela();
    TModelo& mo = m();
    TRecurso& p = mo.Profes[0];
    const int una = Sesion(0, 2);
    for (int d = 0; d < 5; ++d)
        for (int j = 0; j < 6; ++j) p.rejilla.celda(0, d * 12 + j) = una;
    for (const Caso& c : {Caso{0, 3, 3, "Si / Si"}, Caso{1, 3, 3, "Si / Si"}, Caso{0, 2, 4, "No / No"},
                          Caso{1, 2, 4, "No / No"}}) {
        mo.usarMediasHoras = c.medias;
        p.MAXHDIA = c.maximo;
        p.MINHDIA = c.minimo;
        RellenarInfoProf(*dm);
        EXPECT_EQ(Filas(dm->TablaInfoProf, {"MAXMIN"}).at(0).at(0), c.esperado) << c.medias << " " << c.maximo;
    }
}

// Day loads: without half hours three one-period sessions make 6, a
// two-period session counts its length once, 'G' sessions count nothing.
TEST_F(InformesSoluc, CargaDiariaDeUnProfesor) {
    Escuela();
    TModelo& mo = m();
    const int una = Sesion(0, 2), doble = Sesion(0, 4), guardia = Sesion(0, 2);
    mo.Sesiones[guardia].tipo = 'G';
    for (int j : {0, 1, 2, 3, 4, 5}) mo.Profes[0].rejilla.celda(0, j) = una;
    for (int j : {12, 13, 14, 15}) mo.Profes[0].rejilla.celda(0, j) = doble;
    for (int j : {16, 17}) mo.Profes[0].rejilla.celda(0, j) = guardia;
    for (int d = 2; d < 5; ++d) mo.Profes[0].rejilla.celda(0, d * 12) = una, mo.Profes[0].rejilla.celda(0, d * 12 + 1) = una;
    const CargaDias c = CargaDiasProf(0);
    EXPECT_EQ(c.maxima, 6);
    EXPECT_EQ(c.minima, 2);
}

}  // namespace
}  // namespace medranto
