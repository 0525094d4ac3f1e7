/*
 * Builds combinations of moves one at a time in a working list and copies each complete, new one,
 * with its measured statistics, into the next numbered list. EmpezarCombinacion empties the
 * working list, AnadirCambio appends to it and AnotarCombinacionActual stores it, so they are
 * called in that order. Two file-level variables carry state between calls: whether the working
 * list lost a move, and how many numbered lists need emptying.
 */
#include "generation/combinaciones.h"

#include <algorithm>

#include "generation/datos_listos.h"
#include "generation/medidas_solucion.h"
#include "model/modelo.h"

namespace medranto {

namespace {

// ListaActual lost moves for want of room since it was last emptied.
bool listaIncompleta = false;

// Lists 0 .. sucias - 1 may hold recorded moves; those above are empty
// since the whole set was emptied in run `runLimpia`. Outside a run, or in
// another run, every list is emptied again.
int sucias = ListaActual;
uint32_t runLimpia = 0;

void Reiniciar(TListaCambios& lista) {
    lista.cambios.fill(TCambio{-1, -1, -1});
    lista.numCambios = 0;
    lista.estadisticas.fill(0.0f);
}

bool MismoCambio(const TCambio& a, const TCambio& b) {
    return a.anillo == b.anillo && a.horaNueva == b.horaNueva && a.horaVieja == b.horaVieja;
}

// Compares position by position, so the same moves in another order count as a different
// combination.
bool YaAnotada(const TListaCambios& actual, int hasta) {
    const TModelo& m = M();
    const int n = std::clamp(actual.numCambios, 0, MaxCambios);
    for (int k = 0; k < hasta; ++k) {
        const auto& otra = m.ListasCambios[k].cambios;
        if (std::equal(actual.cambios.begin(), actual.cambios.begin() + n, otra.begin(), MismoCambio)) return true;
    }
    return false;
}

}  // namespace

Atomico<int32_t>& NumCombinaciones() { return Ejecucion().CombinacionesEncontradas; }

void LimpiaCambios(int modo) {
    TModelo& m = M();
    if (modo == 1) {
        Reiniciar(m.listaActual());
    } else {
        const uint32_t run = RunActual();
        // After three recorded combinations sucias is 3, so the next full clean in the same run
        // empties lists 0 to 2 only.
        if (run == 0 || run != runLimpia) sucias = ListaActual;
        for (int k = 0; k < sucias; ++k) Reiniciar(m.ListasCambios[k]);
        Reiniciar(m.listaActual());
        sucias = 0;
        runLimpia = run;
    }
    listaIncompleta = false;
    NumCombinaciones() = 0;
}

void EmpezarCombinacion() {
    // LimpiaCambios zeroes the count in mode 1 too, so it is saved here and put back.
    const int32_t n = NumCombinaciones();
    LimpiaCambios(1);
    NumCombinaciones() = n;
}

bool AnadirCambio(int32_t anillo, int32_t horaNueva, int32_t horaVieja) {
    TListaCambios& lista = M().listaActual();
    if (lista.numCambios < 0 || lista.numCambios >= MaxCambios) {
        listaIncompleta = true;
        return false;
    }
    lista.cambios[lista.numCambios++] = TCambio{anillo, horaNueva, horaVieja};
    return true;
}

int AnotarCombinacionActual() {
    TModelo& m = M();
    const int n = NumCombinaciones();
    if (listaIncompleta || n < 0 || n >= MaxCambios) return 0;
    const TListaCambios& actual = m.listaActual();
    if (YaAnotada(actual, n)) return 0;
    // Raised before the copy so that the next full clean covers list n. The maximum keeps an
    // earlier, higher mark, since mode 1 restarts the count without emptying the recorded lists.
    sucias = std::max(sucias, n + 1);
    TListaCambios& nueva = m.ListasCambios[n];
    nueva.cambios = actual.cambios;
    nueva.numCambios = actual.numCambios;
    MedirSolucion(nueva.estadisticas);
    NumCombinaciones() = n + 1;
    return 1;
}

}  // namespace medranto
