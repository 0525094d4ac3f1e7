/*
 * Turns filter texts into SQL conditions and checks both the SQL and the values bound to it.
 * AnalizarFiltro parses the text, and FiltroASql writes the condition while filling a value list.
 * Literals never enter the SQL, so the list must follow the order of the question marks.
 */
#include "platform/db/filtro.h"

#include <gtest/gtest.h>

namespace medranto {
namespace {

// The callback puts field names in brackets, which makes them easy to tell from the rest of the
// SQL.
std::string Sql(const std::string& texto, std::vector<Valor>& p) {
    return FiltroASql(AnalizarFiltro(texto), p, [](const std::string& c) { return "[" + c + "]"; });
}

TEST(Filtro, TextosDeLasPantallasSeTraducenConValoresVinculados) {
    struct Caso {
        const char* texto;
        const char* sql;
        std::vector<std::string> valores;
    };
    // Comparing with '' must treat NULL as empty text, hence the extra IS NULL and IS NOT NULL.
    const Caso casos[] = {
        {"PROF='10'", "[PROF] = ?", {"10"}},
        {"NIVEL='1' AND CURSO='A'", "(([NIVEL] = ?) AND ([CURSO] = ?))", {"1", "A"}},
        {"DENIVEL='1' AND (DECURSO='' OR DECURSO='B')",
         "(([DENIVEL] = ?) AND (((([DECURSO] = ? OR [DECURSO] IS NULL)) OR ([DECURSO] = ?))))", {"1", "", "B"}},
        {"  GRUP = 'O''Neil; DROP TABLE x' ", "[GRUP] = ?", {"O'Neil; DROP TABLE x"}},
        {"ACTIV<>''", "([ACTIV] <> ? AND [ACTIV] IS NOT NULL)", {""}},
        {"not NCON='1' or n >= 3", "((NOT ([NCON] = ?)) OR ([n] >= ?))", {"1", "3"}},
    };
    for (const Caso& c : casos) {
        std::vector<Valor> p;
        EXPECT_EQ(Sql(c.texto, p), c.sql) << c.texto;
        // Stops here on a mismatch, since the loop indexes both lists.
        ASSERT_EQ(p.size(), c.valores.size()) << c.texto;
        for (std::size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].ComoTextoUtf8(), c.valores[i]) << c.texto;
    }
}

TEST(Filtro, ElTextoDe8BitsLlegaComoUtf8) {
    std::vector<Valor> p;
    Sql("NOMBRE='Matem\xE1ticas \xBD'", p);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].datos, "Matem\xC3\xA1ticas \xC2\xBD");
}

TEST(Filtro, TextoVacioEsFiltroVacioYLosErroresSeRechazan) {
    EXPECT_TRUE(AnalizarFiltro("   ").vacio());
    for (const char* malo : {"PROF='10", "PROF 10", "(PROF='1'", "PROF='1' X", "='1'"})
        EXPECT_THROW(AnalizarFiltro(malo), ErrorBaseDatos) << malo;
}

}  // namespace
}  // namespace medranto
