/*
 * Works out which columns the list reports print, and with what title and width, from plain lists
 * of fields. For a data listing, AplicarColumnas first merges the grid's list into the table's
 * fields and ColumnasListado then filters and retitles the result. The per-resource reports go
 * through ColumnasRecursos instead, which tells its columns apart by position and by the day and
 * period coded in the title.
 */
#include "printing/listas_columnas.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "model/codificacion.h"
#include "model/traduccion.h"
#include "platform/db/valor_tecleado.h"

namespace medranto {

namespace {

// Traducir works in ANSI while the titles here are UTF-8, so every translated title has to pass
// through this conversion.
std::string T(const char* clave, const char* defecto) { return Utf8DesdeAnsi(Traducir(clave, defecto)); }

bool Entre(const std::string& nombre, std::initializer_list<const char*> nombres) {
    return std::any_of(nombres.begin(), nombres.end(), [&](const char* n) { return nombre == n; });
}

// Fields are matched by their exact name. A field not named here is printed, so a new internal
// field of a table shows up in its listing until it is added.
bool Omitido(TablaListada tabla, const std::string& campo, bool usarAulasAlter, bool usarBandas) {
    switch (tabla) {
        case TablaListada::Incidencias: return campo == "NASIG";
        case TablaListada::NomAsg: return Entre(campo, {"COLORFUENT", "COLORFONDO", "ESTILOFOND", "ID", "N2"});
        case TablaListada::AsigProf: return Entre(campo, {"N2", "ID"});
        case TablaListada::Asig:
            // AULA0 is not among the alternative rooms, so it prints whatever the switch says.
            return (!usarAulasAlter && Entre(campo, {"AULA1", "AULA2", "AULA3", "AULA4"})) ||
                   Entre(campo, {"PREF", "ID", "N2", "PROFN", "GRUPN", "AULAN", "CUAD"});
        // The band ("Marco") only where the data frame shows it: a teacher's
        // or a group's, while the timetable uses bands.
        case TablaListada::Prof:
        case TablaListada::Grup:
            return Entre(campo, {"ID", "N", "N2", "CUAD", "PREF"}) || (!usarBandas && campo == "BANDAH");
        case TablaListada::Aula: return Entre(campo, {"ID", "N", "N2", "CUAD", "PREF", "BANDAH"});
        case TablaListada::Errores: return false;
    }
    return false;
}

bool EsRecurso(TablaListada t) { return t == TablaListada::Prof || t == TablaListada::Grup || t == TablaListada::Aula; }

// For teachers, groups and rooms the widths of ABREV and NIVEL are fixed and override the grid's.
// No column goes below 3 characters, so a field of width 1 still gets 3.
int AnchoListado(TablaListada tabla, const CampoListado& c) {
    int w = c.ancho;
    if (EsRecurso(tabla) && c.nombre == "ABREV") w = 12;
    if (EsRecurso(tabla) && c.nombre == "NIVEL") w = 7;
    return std::max(w, 3);
}

struct TituloCampo {
    const char* campo;
    ClaveTexto primera;
    ClaveTexto segunda;  // none when the title has one part
};

// The two parts of a title are joined without a space: SESICON gives "SesionesCon" when the
// defaults are used. A field missing from this table keeps the title it came with.
const TituloCampo kTitulos[] = {
    {"N", {"SNum", "N\xBA"}, {}},
    {"ABREV", {"SAbrev", "Abrev"}, {}},
    {"ABREV8", {"SAbrevLarga", "Abrev.2"}, {}},
    {"NOMBRE", {"SNombre", "Nombre"}, {}},
    {"POND", {"SPond", "Pond."}, {}},
    {"ASIG", {"SAsig", "Asig."}, {}},
    {"GRUP", {"SGrupo", "Grupo"}, {}},
    {"PROF", {"SProf", "Prof."}, {}},
    {"ACTIV", {"SActiv", "Activ"}, {}},
    {"NALUM", {"SAlum", "Alum"}, {}},
    {"NHORAS", {"SHoras", "Horas"}, {}},
    {"SESI", {"SSesiones", "Sesiones"}, {}},
    {"TIPO", {"STipo", "Tipo"}, {}},
    {"NCON", {"SConex", "Conex"}, {}},
    {"SESICON", {"SSesiones", "Sesiones"}, {"SCon", "Con"}},
    {"NCONFLEX", {"SConex", "Conex"}, {"SFlex", "Flex"}},
    {"NIVEL", {"SNivel", "Nivel"}, {}},
    {"EDIFICIO", {"SEdif", "Edif"}, {}},
    {"CURSO", {"SCurso", "Curso"}, {}},
    {"BANDAH", {"SMarco", "Marco"}, {}},
};

std::string TituloListado(const CampoListado& c) {
    // The rooms are numbered from 0 in the field names and from 1 in print: AULA0 becomes "Aula1"
    // and AULA4 becomes "Aula5". Names such as AULAN fail the digit test and go on to the table
    // below.
    if (c.nombre.size() == 5 && c.nombre.compare(0, 4, "AULA") == 0 && c.nombre[4] >= '0' && c.nombre[4] <= '4')
        return T("SAula", "Aula") + static_cast<char>(c.nombre[4] + 1);
    for (const TituloCampo& t : kTitulos) {
        if (c.nombre != t.campo) continue;
        std::string r = T(t.primera.clave, t.primera.defecto);
        if (t.segunda.clave) r += T(t.segunda.clave, t.segunda.defecto);
        return r;
    }
    return SinSaltoDeTitulo(c.titulo);
}

// The position of a letter is its day number, from 0 for L to 6 for D, so the order must not
// change.
constexpr std::array<char, 7> kLetrasDias = {'L', 'M', 'X', 'J', 'V', 'S', 'D'};

// The day (0-based) and period of a title "L~1" .. "D~20"; -1 as day when
// the title names none.
std::pair<int, int> DiaYPeriodo(const std::string& titulo) {
    // An empty title is looked up as a space, which matches no day letter and so ends in the -1
    // result.
    const auto letra = std::find(kLetrasDias.begin(), kLetrasDias.end(), titulo.empty() ? ' ' : titulo[0]);
    if (letra == kLetrasDias.end() || titulo.size() < 3) return {-1, 0};
    // For "X~12" the letter gives day 2 and the two characters after the separator give period 12.
    return {static_cast<int>(letra - kLetrasDias.begin()), std::atoi(titulo.substr(2, 2).c_str())};
}

std::string TrasSalto(const std::string& titulo) {
    const auto p = titulo.find('~');
    return p == std::string::npos ? titulo : titulo.substr(p + 1);
}

}  // namespace

// A type without a positive declared length falls back to 10 characters.
int AnchoPorTipo(const std::string& tipo) {
    const int n = LargoDeclarado(tipo);
    return n > 0 ? n : 10;
}

// With fields A, B, C and a list C, A, X the result is C, A, B: X is not in the table, and B was
// not listed.
std::vector<CampoListado> AplicarColumnas(const std::vector<CampoListado>& campos,
                                          const std::vector<CampoListado>& lista) {
    std::vector<CampoListado> r;
    std::vector<bool> usado(campos.size(), false);
    for (const CampoListado& col : lista) {
        const auto it = std::find_if(campos.begin(), campos.end(), [&](const CampoListado& c) { return c.nombre == col.nombre; });
        // A name listed twice counts only the first time, so the list cannot print a field in two
        // columns.
        if (it == campos.end() || usado[static_cast<std::size_t>(it - campos.begin())]) continue;
        usado[static_cast<std::size_t>(it - campos.begin())] = true;
        // The grid's entry is stored rather than the field's, which is how its title and width
        // take effect.
        r.push_back(col);
    }
    for (std::size_t i = 0; i < campos.size(); ++i)
        if (!usado[i]) r.push_back(campos[i]);
    return r;
}

std::string SinSaltoDeTitulo(const std::string& titulo) {
    std::string r = titulo;
    const auto p = r.find('~');
    if (p != std::string::npos) r.erase(p, 1);
    return r;
}

std::vector<CampoListado> ColumnasListado(TablaListada tabla, const std::vector<CampoListado>& campos,
                                          bool usarAulasAlter, bool usarBandas) {
    std::vector<CampoListado> r;
    for (const CampoListado& c : campos)
        if (!Omitido(tabla, c.nombre, usarAulasAlter, usarBandas)) r.push_back({c.nombre, TituloListado(c), AnchoListado(tabla, c)});
    return r;
}

// Positions 0 to 2 are the identifying fields. Later ones are counts, or day-and-period columns
// when `disponibilidad` is set, so the order of `campos` carries meaning and must not be altered
// before the call.
std::vector<ColumnaRecursos> ColumnasRecursos(bool disponibilidad, const std::vector<CampoListado>& campos,
                                              int nDias, int nHoras, const std::vector<std::string>& nombresDias) {
    std::vector<ColumnaRecursos> r;
    for (std::size_t p = 0; p < campos.size(); ++p) {
        const CampoListado& c = campos[p];
        const bool periodo = disponibilidad && p > 2;
        const auto [dia, hora] = DiaYPeriodo(c.titulo);
        // Periods outside the timetable are dropped: with 5 days and 6 periods, "S~1" (day 5) and
        // "L~7" are both left out.
        if (periodo && (dia < 0 || dia >= nDias || hora > nHoras)) continue;
        // Period columns take 10 characters and counts 8; an identifying field keeps its own width
        // up to 20, so one of 40 is cut to 20.
        ColumnaRecursos col{{c.nombre, {}, std::min(p > 2 ? (disponibilidad ? 10 : 8) : c.ancho, 20)}, periodo, false};
        if (periodo) {
            // The whole text after the separator is compared, so "L~1" opens a day and "L~10" does
            // not.
            col.primerPeriodo = TrasSalto(c.titulo) == "1";
            // A day without a name leaves an empty first line, so the period number still stands
            // on the second one.
            const std::string dia0 = static_cast<std::size_t>(dia) < nombresDias.size() ? nombresDias[static_cast<std::size_t>(dia)] : "";
            col.campo.titulo = col.primerPeriodo ? dia0 + "\r\n" + TrasSalto(c.titulo) : TrasSalto(c.titulo);
        } else {
            // In the free-period reports an identifying title keeps only what follows the
            // separator; in the teachers' information both parts are run together.
            col.campo.titulo = disponibilidad ? TrasSalto(c.titulo) : SinSaltoDeTitulo(c.titulo);
        }
        if (c.nombre == "NOMPROF" || c.nombre == "NOMAULA") col.campo.titulo = T("SNombre", "Nombre");
        r.push_back(std::move(col));
    }
    return r;
}

}  // namespace medranto
