#include "editing/deshacer.h"

#include <algorithm>

#include "editing/edicion_manual.h"
#include "model/anillos.h"
#include "model/modelo.h"

namespace medranto {

namespace {

constexpr int kVistas = 6;

// The entries of step `paso` in use, in log order, up to the first free one.
template <class Hacer>
void EntradasDelPaso(int paso, Hacer&& hacer) {
    for (const TPasoDeshacer& e : M().RegistroDeshacer) {
        if (e.paso < 0) return;
        if (e.paso == paso && SesionValida(e.sesion)) hacer(e);
    }
}

// Every ring of the step out of `desde`, then into `hacia`.
void Reponer(int paso, int32_t TPasoDeshacer::*desde, int32_t TPasoDeshacer::*hacia) {
    EntradasDelPaso(paso, [&](const TPasoDeshacer& e) {
        if (e.*desde >= 0) QuitarAnilloContando(e.sesion);
    });
    EntradasDelPaso(paso, [&](const TPasoDeshacer& e) {
        if (e.*hacia >= 0) PonerAnilloContando(e.sesion, e.*hacia);
    });
}

// The steps taken back are forgotten: a new step follows the applied ones.
void OlvidarDeshechos() {
    TModelo& m = M();
    if (m.PasosAplicados >= m.NumPasos) return;
    for (TPasoDeshacer& e : m.RegistroDeshacer)
        if (e.paso >= m.PasosAplicados) e = TPasoDeshacer{};
    m.NumPasos = m.PasosAplicados;
}

}  // namespace

bool AnotarMovimiento(int vista, const TMovimiento& movimiento) {
    OlvidarDeshechos();
    TModelo& m = M();
    auto libre = std::find_if(m.RegistroDeshacer.begin(), m.RegistroDeshacer.end(),
                              [](const TPasoDeshacer& e) { return e.paso < 0; });
    if (libre == m.RegistroDeshacer.end()) return false;
    *libre = TPasoDeshacer{m.NumPasos, vista >= 1 && vista <= kVistas ? vista : 0, movimiento.sesion,
                           movimiento.texto, movimiento.despues, movimiento.antes};
    return true;
}

void CerrarPaso() {
    OlvidarDeshechos();
    TModelo& m = M();
    m.PasosAplicados = ++m.NumPasos;
}

bool PuedeDeshacer() { return M().PasosAplicados >= 1; }
bool PuedeRehacer() { return M().PasosAplicados < M().NumPasos; }

void Deshacer() {
    if (!PuedeDeshacer()) return;
    const int paso = --M().PasosAplicados;
    Reponer(paso, &TPasoDeshacer::horaDespues, &TPasoDeshacer::horaAntes);
}

void Rehacer() {
    if (!PuedeRehacer()) return;
    Reponer(M().PasosAplicados, &TPasoDeshacer::horaAntes, &TPasoDeshacer::horaDespues);
    ++M().PasosAplicados;
}

}  // namespace medranto
