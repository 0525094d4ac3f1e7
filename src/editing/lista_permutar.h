// The sessions chosen for a permutation, by entry number: entries 1 to 9
// in use, -1 where free. The timetable drawings show each listed session's
// number in its cell.
#pragma once

#include <array>
#include <cstdint>

namespace medranto {

struct EntradaPermutar {
    int32_t sesion = -1;
    int32_t hora = -1;
};

constexpr int NumEntradasPermutar = 10;
extern std::array<EntradaPermutar, NumEntradasPermutar> ListaPermutar;

void VaciarListaPermutar();
// The first entry (1 to 9) whose session is `s` or stands in its ring; 0 when none.
int NumeroPermutar(int s);

}  // namespace medranto
