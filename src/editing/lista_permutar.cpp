/*
 * Holds the one table of sessions marked for a permutation; lookups go through the ring, so any
 * member of a listed ring gives its entry.
 */
#include "editing/lista_permutar.h"

#include "model/anillos.h"

namespace medranto {

std::array<EntradaPermutar, NumEntradasPermutar> ListaPermutar;

void VaciarListaPermutar() { ListaPermutar.fill(EntradaPermutar{}); }

int NumeroPermutar(int s) {
    if (!SesionValida(s)) return 0;
    for (int n = 1; n < NumEntradasPermutar; ++n) {
        const int32_t x = ListaPermutar[static_cast<std::size_t>(n)].sesion;
        if (x >= 0 && (x == s || EstaEnAnillo(x, s))) return n;
    }
    return 0;
}

}  // namespace medranto
