#include "dataentry/faltas_marco.h"

#include <array>

namespace medranto {

namespace {

constexpr std::array<DestinoFalta, 8> kDestinos = {{
    {"NOMASG", TablaFalta::NomAsg, false, true},
    {"ASIG", TablaFalta::Asig, false, true},
    {"ASIGPROF", TablaFalta::AsigProf, false, true},
    {"GRUPOS", TablaFalta::Grup, true, false},
    {"PROFES", TablaFalta::Prof, true, false},
    {"AULAS", TablaFalta::Aula, true, false},
    {"DEPART", TablaFalta::AsigDepart, false, true},
    {"CONCIERTO", TablaFalta::Concierto, false, true},
}};

// The field each ITEM stands for, as the checks of each table write it.
// A department line's check names its hours 5, its pattern 6, its number
// of groups 7, its group letters 9 and its teachers' counts 10 (the first
// teacher's stands for them all).
struct ColumnasFalta {
    const char* tabla;
    std::array<const char*, 11> campos;  // by ITEM
};

constexpr std::array<ColumnasFalta, 5> kColumnas = {{
    {"NOMASG", {"ABREV", "NOMBRE", "POND"}},
    {"ASIG", {"ASIG", "GRUP", "PROF", "AULA0", "NHORAS", "SESI", "TIPO", "SESICON", "NCON"}},
    {"ASIGPROF", {"ASIG", "NIVEL", "CURSO"}},
    {"DEPART", {"ASIG", "NIVEL", "CURSO", nullptr, nullptr, "NHORAS", "SESI", "NGRUPOS", nullptr, "GRUPOS", "NGR1"}},
    {"CONCIERTO", {"CODCONC", "DESCONC"}},
}};

}  // namespace

const DestinoFalta* DestinoDeFalta(std::string_view tabla) {
    for (const DestinoFalta& d : kDestinos)
        if (tabla == d.tabla) return &d;
    return nullptr;
}

const char* CampoDeFalta(std::string_view tabla, int item) {
    for (const ColumnasFalta& c : kColumnas)
        if (tabla == c.tabla)
            return item >= 0 && item < static_cast<int>(c.campos.size()) ? c.campos[static_cast<std::size_t>(item)] : nullptr;
    return nullptr;
}

}  // namespace medranto
