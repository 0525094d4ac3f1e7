// The columns of the list reports: a grid's column list applied to a
// table, the fields each listing leaves out, its widths and titles, and
// the day-and-period columns of the free-period lists.
#include "printing/listas_columnas.h"

#include <gtest/gtest.h>

#include <string>

using namespace medranto;

namespace {

std::vector<std::string> Nombres(const std::vector<CampoListado>& c) {
    std::vector<std::string> r;
    for (const CampoListado& x : c) r.push_back(x.nombre);
    return r;
}

std::vector<CampoListado> Campos(std::initializer_list<const char*> nombres) {
    std::vector<CampoListado> r;
    for (const char* n : nombres) r.push_back({n, n, 10});
    return r;
}

}  // namespace

TEST(ListasColumnas, AnchoPorTipoDeclarado) {
    EXPECT_EQ(AnchoPorTipo("TEXT(80)"), 80);
    EXPECT_EQ(AnchoPorTipo("TEXT(1)"), 1);
    EXPECT_EQ(AnchoPorTipo("INTEGER"), 10);
    EXPECT_EQ(AnchoPorTipo("FLOAT"), 10);
    EXPECT_EQ(AnchoPorTipo("TEXT"), 10);
}

// Listed fields first in the list's order with its widths and titles, the
// rest after them in table order; a name the table lacks is skipped.
TEST(ListasColumnas, AplicarColumnas) {
    const auto r = AplicarColumnas(Campos({"ID", "N", "ABREV", "NOMBRE", "CUAD", "MAXHDIA"}),
                                   {{"ABREV", "Abrev.", 4}, {"NOMBRE", "Nombre", 40}, {"FALTA", "x", 3}, {"MAXHDIA", "MaxHDia", 10}});
    EXPECT_EQ(Nombres(r), (std::vector<std::string>{"ABREV", "NOMBRE", "MAXHDIA", "ID", "N", "CUAD"}));
    EXPECT_EQ(r[0].titulo, "Abrev.");
    EXPECT_EQ(r[1].ancho, 40);
    EXPECT_EQ(r[3].titulo, "ID");
}

// The teachers' listing: ABREV 12 wide, internal fields left out, the
// common names titled from the language file's defaults.
TEST(ListasColumnas, ListadoDeProfesores) {
    const auto campos = AplicarColumnas(Campos({"ID", "N", "ABREV", "NOMBRE", "DEPART", "CUAD", "PREF", "MAXHDIA", "MINHDIA"}),
                                        {{"ABREV", "Abrev.", 4}, {"NOMBRE", "Nombre", 40}, {"MAXHDIA", "MaxHDia", 10},
                                         {"MINHDIA", "MinHDia", 10}, {"PREF", "Preferencias", 80}});
    const auto r = ColumnasListado(TablaListada::Prof, campos, false, false);
    EXPECT_EQ(Nombres(r), (std::vector<std::string>{"ABREV", "NOMBRE", "MAXHDIA", "MINHDIA", "DEPART"}));
    EXPECT_EQ(r[0].ancho, 12);
    EXPECT_EQ(r[0].titulo, "Abrev");
    EXPECT_EQ(r[1].ancho, 40);
    EXPECT_EQ(r[1].titulo, "Nombre");
    EXPECT_EQ(r[2].titulo, "MaxHDia");
}

// The subject lines: one room column ("Aula1") without alternative rooms,
// five with them; translated titles of two parts run together; a title's
// "~" taken out; a width under 3 becomes 3.
TEST(ListasColumnas, ListadoDeLineasDeAsignatura) {
    auto campos = Campos({"ID", "N", "ASIG", "AULA0", "AULA1", "AULA2", "AULA3", "AULA4", "NALUM", "EDIFICIO",
                          "SESICON", "NCONFLEX", "PREF", "CUAD", "NIVELCON"});
    campos[8].titulo = "N\xC2\xBA~Alum";
    campos[9].ancho = 1;
    campos[14].titulo = "Nivel~Con";
    const auto sin = ColumnasListado(TablaListada::Asig, campos, false, false);
    EXPECT_EQ(Nombres(sin), (std::vector<std::string>{"N", "ASIG", "AULA0", "NALUM", "EDIFICIO", "SESICON", "NCONFLEX", "NIVELCON"}));
    EXPECT_EQ(sin[0].titulo, "N\xC2\xBA");
    EXPECT_EQ(sin[2].titulo, "Aula1");
    EXPECT_EQ(sin[3].titulo, "Alum");
    EXPECT_EQ(sin[4].ancho, 3);
    EXPECT_EQ(sin[5].titulo, "SesionesCon");
    EXPECT_EQ(sin[6].titulo, "ConexFlex");
    EXPECT_EQ(sin[7].titulo, "NivelCon");
    const auto con = ColumnasListado(TablaListada::Asig, campos, true, false);
    EXPECT_EQ(con.size(), sin.size() + 4);
    EXPECT_EQ(con[6].titulo, "Aula5");
}

// The fields the data frame never shows are left out; a teacher's or a
// group's band ("Marco") prints only while the timetable uses bands, as the
// data frame shows it, a room's never (its tab has no band).
TEST(ListasColumnas, CamposOmitidosPorTabla) {
    const auto prof = Campos({"N", "N2", "ID", "ABREV", "NOMBRE", "DEPART", "EMAIL", "MAXHDIA", "MINHDIA", "BANDAH", "PREF", "CUAD"});
    const auto grup = Campos({"N", "N2", "ID", "ABREV", "TURNO", "TUTOR", "DESCRIP", "BANDAH", "PREF", "CUAD"});
    const auto aula = Campos({"N", "N2", "ID", "ABREV", "NOMBRE", "EDIFICIO", "MAXALUM", "BANDAH", "PREF", "CUAD"});
    const struct {
        TablaListada tabla;
        std::vector<CampoListado> campos;
        bool bandas;
        std::vector<std::string> quedan;
    } casos[] = {
        {TablaListada::Incidencias, Campos({"NASIG", "TEXTO"}), false, {"TEXTO"}},
        {TablaListada::Errores, Campos({"TEXTO", "TABLA", "LINEA", "ITEM"}), false, {"TEXTO", "TABLA", "LINEA", "ITEM"}},
        {TablaListada::NomAsg, Campos({"ID", "N", "ABREV", "COLORFUENT", "COLORFONDO", "ESTILOFOND", "N2"}), false, {"N", "ABREV"}},
        {TablaListada::AsigProf, Campos({"ID", "N", "N2", "PROF"}), false, {"N", "PROF"}},
        {TablaListada::Grup, Campos({"ID", "N", "ABREV", "NIVEL", "CUAD", "PREF"}), false, {"ABREV", "NIVEL"}},
        {TablaListada::Prof, prof, false, {"ABREV", "NOMBRE", "DEPART", "EMAIL", "MAXHDIA", "MINHDIA"}},
        {TablaListada::Prof, prof, true, {"ABREV", "NOMBRE", "DEPART", "EMAIL", "MAXHDIA", "MINHDIA", "BANDAH"}},
        {TablaListada::Grup, grup, false, {"ABREV", "TURNO", "TUTOR", "DESCRIP"}},
        {TablaListada::Grup, grup, true, {"ABREV", "TURNO", "TUTOR", "DESCRIP", "BANDAH"}},
        {TablaListada::Aula, aula, false, {"ABREV", "NOMBRE", "EDIFICIO", "MAXALUM"}},
        {TablaListada::Aula, aula, true, {"ABREV", "NOMBRE", "EDIFICIO", "MAXALUM"}},
    };
    for (const auto& c : casos) EXPECT_EQ(Nombres(ColumnasListado(c.tabla, c.campos, false, c.bandas)), c.quedan);
    EXPECT_EQ(ColumnasListado(TablaListada::Grup, grup, false, true).back().titulo, "Marco");
    EXPECT_EQ(ColumnasListado(TablaListada::Grup, Campos({"NIVEL"}), false, false)[0].ancho, 7);
    EXPECT_EQ(ColumnasListado(TablaListada::Errores, {{"TEXTO", ".", 150}}, false, false)[0].titulo, ".");
}

// Free periods with 5 days of 6 periods: the three identifying fields, then
// L1..L6 to V1..V6; the day's name over its first period.
TEST(ListasColumnas, DisponibilidadSoloDiasYPeriodosEnUso) {
    std::vector<CampoListado> campos = {{"NUM", "N\xC2\xBA", 4}, {"PROF", "Prof.", 14}, {"NOMPROF", "Nombre", 50}};
    const char letras[] = "LMXJVSD";
    for (int d = 0; d < 7; ++d)
        for (int h = 1; h <= 20; ++h) {
            const std::string campo = std::string(1, letras[d]) + std::to_string(h);
            campos.push_back({campo, std::string(1, letras[d]) + "~" + std::to_string(h), 2});
        }
    const std::vector<std::string> dias = {"Lunes", "Martes", "Mi\xC3\xA9rcoles", "Jueves", "Viernes", "S\xC3\xA1" "bado", "Domingo"};
    const auto r = ColumnasRecursos(true, campos, 5, 6, dias);
    ASSERT_EQ(r.size(), 3u + 30u);
    EXPECT_EQ(r[2].campo.ancho, 20);  // a name wider than 20 prints 20 wide
    EXPECT_EQ(r[2].campo.titulo, "Nombre");
    EXPECT_FALSE(r[2].periodo);
    EXPECT_EQ(r[3].campo.nombre, "L1");
    EXPECT_TRUE(r[3].primerPeriodo);
    EXPECT_EQ(r[3].campo.titulo, "Lunes\r\n1");
    EXPECT_EQ(r[4].campo.titulo, "2");
    EXPECT_FALSE(r[4].primerPeriodo);
    EXPECT_EQ(r[9].campo.titulo, "Martes\r\n1");
    EXPECT_EQ(r.back().campo.nombre, "V6");
    EXPECT_EQ(r[3].campo.ancho, 10);
}

// The teachers' information: every count 8 characters wide whatever its
// own width; titles with their "~" taken out.
TEST(ListasColumnas, InformacionDeProfesores) {
    const std::vector<CampoListado> campos = {{"NUM", "N\xC2\xBA", 5}, {"PROF", "Prof.", 10}, {"NOMPROF", "Nombre", 30},
                                              {"PUESTAS", "Puestas", 8}, {"MAXMIN", "Cumple~Max", 22}};
    const auto r = ColumnasRecursos(false, campos, 5, 6, {});
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].campo.ancho, 5);
    EXPECT_EQ(r[2].campo.ancho, 20);
    EXPECT_EQ(r[3].campo.ancho, 8);
    EXPECT_EQ(r[4].campo.ancho, 8);
    EXPECT_EQ(r[4].campo.titulo, "CumpleMax");
}
