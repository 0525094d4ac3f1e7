/*
 * Decides whether a database file carries constraints by reading the SQL text that SQLite keeps in
 * sqlite_master. Each table or index statement is reduced to its bare upper-case words, and those
 * words are searched for the clauses that matter. Names in quotes never reach the search, so a
 * column called "check" raises no alarm.
 */
#include "app/restricciones_sqlite.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/db/base_datos.h"
#include "platform/db/sqlite.h"

namespace medranto {

namespace {

bool Letra(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The position after the quoted name or literal opening at i: its closing
// quote doubled inside stands for itself.
std::size_t TrasCita(std::string_view sql, std::size_t i) {
    // A bracketed name ends at its first ']', while the other quotes may be doubled: in 'a''b' the
    // scan steps over the pair and stops after the last quote.
    const char cierre = sql[i] == '[' ? ']' : sql[i];
    for (++i; i < sql.size(); ++i) {
        if (sql[i] != cierre) continue;
        if (cierre == ']' || i + 1 >= sql.size() || sql[i + 1] != cierre) return i + 1;
        ++i;
    }
    return sql.size();
}

// The position after the comment opening at i.
std::size_t TrasComentario(std::string_view sql, std::size_t i) {
    const bool linea = sql[i] == '-';
    const std::size_t fin = sql.find(linea ? "\n" : "*/", i + 2);
    return fin == std::string_view::npos ? sql.size() : fin + (linea ? 1 : 2);
}

// Words that open a clause the program never writes into a table.
constexpr std::array<std::string_view, 8> kClausulasTabla{"CHECK",      "UNIQUE",    "PRIMARY", "REFERENCES",
                                                         "CONSTRAINT", "GENERATED", "AS",      "WITHOUT"};

bool Tiene(const std::vector<std::string>& palabras, std::string_view palabra) {
    return std::find(palabras.begin(), palabras.end(), palabra) != palabras.end();
}

bool NotNull(const std::vector<std::string>& palabras) {
    // Only adjacent words count: DEFAULT NULL passes, NOT NULL does not. Writing k + 1 keeps an
    // empty list from wrapping below zero.
    for (std::size_t k = 0; k + 1 < palabras.size(); ++k)
        if (palabras[k] == "NOT" && palabras[k + 1] == "NULL") return true;
    return false;
}

bool Restringe(const std::string& tipo, const std::string& sql) {
    const std::vector<std::string> palabras = PalabrasSql(sql);
    if (tipo == "index") return Tiene(palabras, "UNIQUE");
    return NotNull(palabras) ||
           std::any_of(kClausulasTabla.begin(), kClausulasTabla.end(), [&](std::string_view c) { return Tiene(palabras, c); });
}

}  // namespace

std::vector<std::string> PalabrasSql(std::string_view sql) {
    std::vector<std::string> palabras;
    for (std::size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            i = TrasCita(sql, i);
        } else if ((c == '-' || c == '/') && i + 1 < sql.size() && sql[i + 1] == (c == '-' ? '-' : '*')) {
            i = TrasComentario(sql, i);
        } else if (Letra(c)) {
            std::string palabra;
            for (; i < sql.size() && Letra(sql[i]); ++i)
                palabra += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i])));
            palabras.push_back(std::move(palabra));
        } else {
            ++i;
        }
    }
    return palabras;
}

bool ConRestricciones(BaseDatos& bd) {
    Sentencia s(bd.conexion().db(),
                "SELECT type, sql FROM sqlite_master WHERE type IN ('table', 'index') AND sql IS NOT NULL");
    // Indexes that SQLite makes by itself have a null sql and are not selected; the table's own
    // clause reveals them.
    while (s.Paso())
        if (Restringe(s.Texto(0), s.Texto(1))) return true;
    return false;
}

}  // namespace medranto
