#include "app/revision_filas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/modulo.h"
#include "dataentry/almacen/tablas_a_modelo.h"
#include "comun/horario_prueba.h"
#include "comun/puertos_prueba.h"
#include "model/codificacion.h"
#include "model/destino_errores.h"

namespace medranto {
namespace {

class PruebaRevisionFilas : public PruebaHorarioConFaltas {
protected:
    void Sql(const std::string& sql, const std::string& tabla) { dm->FDConnection.Ejecutar(sql, {}, tabla); }
    std::string Texto(const std::string& sql) { return dm->FDConnection.Consultar(sql).ComoTextoUtf8(); }
    int64_t Entero(const std::string& sql) { return dm->FDConnection.Consultar(sql).ComoEntero(); }
    int Avisos(const std::string& tabla) const {
        int n = 0;
        for (const auto& f : errores.filas) n += f.tabla == tabla && f.linea >= 0;
        return n;
    }
};

// Teachers, groups and rooms whose ID is past the capacity, negative (-1
// too), not a number, missing or repeated keep their rows under the lowest
// free IDs, written back into the table; the first of two rows with one ID
// keeps it.
TEST_F(PruebaRevisionFilas, FilasConIdQueNoValeTomanIdsLibres) {
    struct Caso {
        const char* tabla;
        TipoRecurso tipo;
        bool (*cargar)(TDataMod&);
    };
    const Caso casos[] = {
        {"Prof", TipoRecurso::Prof, TablaAModeloProf},
        {"Grup", TipoRecurso::Grup, TablaAModeloGrup},
        {"Aula", TipoRecurso::Aula, TablaAModeloAula},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabla);
        errores.filas.clear();
        const std::string tabla = c.tabla;
        Sql("INSERT INTO " + tabla + " (ID, ABREV) VALUES (1, 'R1'), (5000, 'LEJOS'), (-4, 'NEG'), (1, 'REP'), "
            "('x', 'LETRA'), (NULL, 'NULO'), (3, 'R3'), (2.5, 'MEDIO'), (-1, 'UNO')",
            tabla);
        ASSERT_TRUE(c.cargar(*dm));
        EXPECT_EQ(M().numRecursos(c.tipo), 9);
        std::vector<std::string> abrevs;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(M().recursos(c.tipo)[i].id, i);
            abrevs.push_back(M().recursos(c.tipo)[i].ABREV.str());
            EXPECT_EQ(Entero("SELECT ID FROM " + tabla + " WHERE ABREV = '" + abrevs.back() + "'"), i);
        }
        // Table order is by abbreviation: LEJOS, LETRA, MEDIO, NEG, NULO, REP, UNO take 0, 2, 4, 5, 6, 7, 8.
        EXPECT_EQ(abrevs,
                  (std::vector<std::string>{"LEJOS", "R1", "LETRA", "R3", "MEDIO", "NEG", "NULO", "REP", "UNO"}));
        EXPECT_EQ(Avisos(tabla == "Prof" ? "PROF" : tabla == "Grup" ? "GRUP" : "AULA"), 7);
        ASSERT_TRUE(c.cargar(*dm));  // once mended, nothing more to say
        EXPECT_EQ(errores.filas.size(), 7u);
    }
}

TEST_F(PruebaRevisionFilas, LaFilaDeLosProfesoresIndeterminadosNoEsUnFallo) {
    Sql("INSERT INTO Prof (ID, ABREV) VALUES (0, 'P0'), (29998, '*')", "Prof");
    ASSERT_TRUE(TablaAModeloProf(*dm));
    EXPECT_EQ(M().NumProfes, 1);
    EXPECT_TRUE(errores.filas.empty());
}

// More rows than the model holds: no ID left for the last ones, the table
// and row named, and the load stops.
TEST_F(PruebaRevisionFilas, SinIdLibreSeDiceQueTablaYFilaNoCaben) {
    std::string filas;
    for (int i = 0; i <= MaxConciertos; ++i)
        filas += (i ? ",(" : "(") + std::to_string(i % MaxConciertos) + ", 'C" + std::to_string(1000 + i) + "')";
    Sql("INSERT INTO Concierto (ID, CODCONC) VALUES " + filas, "Concierto");
    EXPECT_FALSE(TablaAModeloConcierto(*dm));
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_EQ(mensajes.mostrados[0].texto, "Este archivo no cabe en la memoria: tabla Concierto, fila 101.");
}

// Abbreviations that cannot be held (too long, outside Windows-1252) get a
// replacement of their own, in their table and in every column naming
// them; a line naming an unknown abbreviation keeps its own reading.
TEST_F(PruebaRevisionFilas, AbreviaturasSinSitioSeReemplazanEnTodasLasTablas) {
    Sql("INSERT INTO Prof (ID, ABREV) VALUES (0, 'PROFESORLARGO1'), (1, 'PROFESORLARGO2'), (2, 'PROFESORLA'), "
        "(3, 'P\xE2\x82\xAC')",  // the euro sign is in Windows-1252
        "Prof");
    Sql("INSERT INTO NomAsg (ID, ABREV) VALUES (0, 'M\xF0\x9F\x98\x80')", "NomAsg");
    Sql("INSERT INTO Asig (ID, N, ASIG, PROF) VALUES (0, 1, 'M\xF0\x9F\x98\x80', 'PROFESORLARGO1'), "
        "(1, 2, 'M\xF0\x9F\x98\x80', 'PROFESORLARGO2'), (2, 3, 'X', 'PROFESORLARGO3')",
        "Asig");
    Sql("INSERT INTO AsigProf (ID, ASIG, PR1, PR3) VALUES (0, 'M\xF0\x9F\x98\x80', 'PROFESORLARGO2', 'PROFESORLARGO1')",
        "AsigProf");
    ReemplazarAbreviaturasSinSitio(*dm);
    const std::string p0 = Texto("SELECT ABREV FROM Prof WHERE ID = 0"), p1 = Texto("SELECT ABREV FROM Prof WHERE ID = 1");
    const std::string m0 = Texto("SELECT ABREV FROM NomAsg WHERE ID = 0");
    // 'PROFESORLA' is taken by a teacher that fits, and the line naming
    // 'PROFESORLARGO3' (no such teacher) will read as 'PROFESORLA' too.
    EXPECT_EQ(p0, "PROFESORL1");
    EXPECT_EQ(p1, "PROFESORL2");
    EXPECT_EQ(m0, "M?");
    EXPECT_EQ(Texto("SELECT ABREV FROM Prof WHERE ID = 3"), "P\xE2\x82\xAC");
    EXPECT_EQ(Texto("SELECT PROF FROM Asig WHERE ID = 0"), p0);
    EXPECT_EQ(Texto("SELECT PROF FROM Asig WHERE ID = 1"), p1);
    EXPECT_EQ(Texto("SELECT PROF FROM Asig WHERE ID = 2"), "PROFESORLARGO3");
    EXPECT_EQ(Entero("SELECT count(*) FROM Asig WHERE ASIG = 'M?'"), 2);
    EXPECT_EQ(Texto("SELECT PR1 FROM AsigProf"), p1);
    EXPECT_EQ(Texto("SELECT PR3 FROM AsigProf"), p0);
    EXPECT_EQ(Texto("SELECT ASIG FROM AsigProf"), m0);
    EXPECT_EQ(Avisos("PROF"), 2);
    EXPECT_EQ(Avisos("NOMASG"), 1);
}

// Texts that do not fit the model field: what is kept is reported with the
// table, row and column; texts that fit say nothing.
TEST_F(PruebaRevisionFilas, TextosQueNoCabenSeAvisanConSuLugar) {
    struct Caso {
        std::string utf8;
        std::size_t largo;
        std::string queda;  // 8-bit
        bool aviso;
    };
    const Caso casos[] = {
        {"Matem\xC3\xA1ticas \xE2\x82\xAC", 20, "Matem\xE1ticas \x80", false},
        {std::string(300, 'n'), 80, std::string(80, 'n'), true},
        {"caf\xC3\xA9 \xE4\xB8\xAD", 20, "caf\xE9 ?", true},
        {std::string("a\0b", 3), 20, "a?b", true},
        {"\xFF", 20, "?", true},
        {"", 0, "", false},
    };
    for (const Caso& c : casos) {
        errores.filas.clear();
        EXPECT_EQ(TextoParaModelo(c.utf8, c.largo, {"Prof", 4, "NOMBRE"}), c.queda) << c.utf8;
        ASSERT_EQ(errores.filas.size(), c.aviso ? 1u : 0u) << c.utf8;
        if (!c.aviso) continue;
        EXPECT_EQ(errores.filas[0].tabla, "PROF");
        EXPECT_EQ(errores.filas[0].linea, 3);
        EXPECT_NE(errores.filas[0].texto.find("Tabla Prof, fila 4, columna NOMBRE"), std::string::npos);
    }
}

}  // namespace
}  // namespace medranto
