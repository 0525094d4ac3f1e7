// Test helper: exchange databases built in the test, one table at a time
// (columns without declared types, rows of values), and small management-
// layout and old-layout files with every table an import reads.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/sqlite.h"

namespace medranto {

// One exchange table held as plain data: the builders below return lists of these, a test can
// alter them through Buscar, and CrearIntercambio writes them out. Each row gives its values in
// the order of `columnas` and needs one per column, since they are inserted by position.
struct TablaPrueba {
    std::string nombre;
    std::vector<std::string> columnas;
    std::vector<std::vector<Valor>> filas;
};

// T, E and R fix the stored type of a value. The columns have no declared type, so SQLite converts
// nothing: E(0) and T("0") stay different in the file.
inline Valor T(const char* utf8) { return Valor::Texto(utf8); }
inline Valor E(int64_t v) { return Valor::Entero(v); }
inline Valor R(double v) { return Valor::Real(v); }

inline void CrearIntercambio(const std::string& ruta, const std::vector<TablaPrueba>& tablas) {
    // An earlier file at `ruta` has to go first, or CREATE TABLE would fail on a table it already
    // holds; removing a file that is not there is no error.
    std::filesystem::remove(ruta);
    Conexion c(ruta);
    for (const TablaPrueba& t : tablas) {
        // Both lists grow together, one entry per column: for TNCCON and NCON, `marcas` ends as
        // "?, ?".
        std::string columnas, marcas;
        for (const std::string& col : t.columnas) {
            columnas += (columnas.empty() ? "" : ", ") + Identificador(col);
            marcas += marcas.empty() ? "?" : ", ?";
        }
        c.Ejecutar("CREATE TABLE " + Identificador(t.nombre) + " (" + columnas + ")");
        for (const auto& fila : t.filas)
            c.Ejecutar("INSERT INTO " + Identificador(t.nombre) + " VALUES (" + marcas + ")", fila);
    }
}

// The match is exact, case included: "proft" is found, "PROFT" gives nullptr. The pointer goes
// into `tablas` itself, so edits reach the list, but adding or removing tables can leave it
// dangling.
inline TablaPrueba* Buscar(std::vector<TablaPrueba>& tablas, const std::string& nombre) {
    auto it = std::find_if(tablas.begin(), tablas.end(), [&](const TablaPrueba& t) { return t.nombre == nombre; });
    return it == tablas.end() ? nullptr : &*it;
}

// Subject names, groups, teachers and rooms of the management layout.
inline std::vector<TablaPrueba> RecursosGestion() {
    return {
        {"AsigNomt", {"COD", "NOMBRE", "CODLARGO"}, {{T("MAT"), T("Matemáticas"), T("MATEM")}, {T("LEN"), T("Lengua"), T("LENGUA")}}},
        {"GRUPOST", {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"},
         {{T("1A"), T("M"), T("ESO"), T("1"), T("A")}, {T("1B"), T("M"), T("ESO"), T("1"), T("B")}}},
        {"proft", {"ABREV", "NOMBRE", "DEPART", "EMAIL"}, {{T("ANA"), T("Ana Pérez"), T("Ciencias"), T("ana@x.es")}}},
        {"aulat", {"ABREV", "NOMBRE", "EDIFICIO"}, {{T("A1"), T("Aula 1"), T("P")}}},
    };
}

// The management layout as the general import reads it.
inline std::vector<TablaPrueba> GestionPrueba() {
    std::vector<TablaPrueba> r = RecursosGestion();
    // The line names only codes present in RecursosGestion (MAT, ANA, 1A, A1); a test that renames
    // one there must change it here too.
    r.push_back({"ASIGT", {"CASIG", "CPROF", "CGRUP", "CAULA", "HORAS", "SESIONES"},
                 {{T("MAT"), T("ANA"), T("1A"), T("A1"), R(4), T("1111")}}});
    r.push_back({"ORIGENES_C", {"C_ORIHOR", "D_ORIHOR"}, {{T("OR1"), T("Origen uno")}}});
    r.push_back({"DiasHorast", {"DIA", "HORA", "TEXTODIA", "HORADESDE", "MINUTOS", "MARCO"},
                 {{E(1), E(1), T("Lunes"), T("08:00"), T("60"), T("0")},
                  {E(1), E(2), T("Lunes"), T("09:00"), T("60"), T("0")},
                  {E(2), E(1), T("Martes"), T("08:00"), T("60"), T("0")}}});
    return r;
}

// The group organiser's tables beside the resources.
inline std::vector<TablaPrueba> OrganizadorPrueba(std::vector<std::vector<Valor>> tipos) {
    // `tipos` is taken by value because its rows are padded here and then moved into the table.
    std::vector<TablaPrueba> r = RecursosGestion();
    std::vector<std::string> columnas{"TNCG", "TNC"};
    // Gives 2 + 3 * 20 = 62 columns, grouped by prefix: ASIG1 is at index 2, CON1 at 22 and DIV1
    // at 42.
    for (const char* p : {"ASIG", "CON", "DIV"})
        for (int n = 1; n <= 20; ++n) columnas.push_back(p + std::to_string(n));
    // Callers may give just the leading values of a row; the rest become empty text, and values
    // past the 62nd are dropped.
    for (auto& fila : tipos) fila.resize(columnas.size(), T(""));
    r.push_back({"TIPGRUP", columnas, std::move(tipos)});
    r.push_back({"CONEX", {"TNCCON", "NCON"}, {{T("K1"), E(0)}, {T("@"), E(0)}, {T("K2"), E(0)}}});
    // Level ESO, course 1 is that of both groups in RecursosGestion, 1A and 1B.
    r.push_back({"ASIGCURT", {"NIVEL", "CURSO", "ASIG", "HORAS"},
                 {{T("ESO"), T("1"), T("MAT"), R(7)}, {T("ESO"), T("1"), T("LEN"), R(4)}}});
    return r;
}

// The old layout.
inline std::vector<TablaPrueba> AntiguoPrueba() {
    // Built apart from RecursosGestion, as its tables and columns differ; here NCON is text, and
    // teacher LUIS is in no subject line.
    return {
        {"ASIG", {"ASIG", "PROF", "GRUP", "AULA0", "NHORAS", "SESI", "TIPO", "NCON", "SESICON", "EDIFICIO", "PREF", "CUAD"},
         {{T("MAT"), T("ANA"), T("1A"), T("A1"), R(3.5), T("111"), T(""), T("2"), T("111"), T(""), T(""), T("")}}},
        {"NOMASG", {"NOMBRE", "ABREV", "ABREV8"}, {{T("Matemáticas"), T("MAT"), T("MATEM")}}},
        {"GRUP", {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO", "PREF", "CUAD", "MAXALUM"},
         {{T("1A"), T("M"), T("ESO"), T("1"), T("A"), T(""), T(".."), E(30)}}},
        {"PROF", {"ABREV", "NOMBRE", "DEPART", "PREF", "CUAD", "MAXHDIA", "MINHDIA"},
         {{T("ANA"), T("Ana"), T("Ciencias"), T(""), T(""), E(0), E(0)}, {T("LUIS"), T("Luis"), T("Letras"), T(""), T(""), E(6), E(1)}}},
        {"AULA", {"ABREV", "NOMBRE", "EDIFICIO", "PREF", "CUAD", "MAXALUM"}, {{T("A1"), T("Aula 1"), T("P"), T(""), T(""), E(25)}}},
    };
}

}  // namespace medranto
