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

// Writes a recorded field of session q.
void Escribir(TSesion& q, CampoDeshacer campo, int32_t valor) {
    switch (campo) {
        case CampoDeshacer::ProfReasig: q.profReasig = valor; break;
        case CampoDeshacer::GrupoReasig: q.grupoReasig = valor; break;
        case CampoDeshacer::AulaReasig: q.aulaReasig = valor; break;
        case CampoDeshacer::Banda: q.banda = static_cast<uint8_t>(valor); break;
        case CampoDeshacer::Hora: break;
    }
}

// Every ring of the step out of `desde`, every recorded field to `valor`,
// then every ring into `hacia`. A field of a session still in the grids
// (its move was not recorded) is left as it is: the grids keep agreeing
// with the session table.
void Reponer(int paso, int32_t TPasoDeshacer::*desde, int32_t TPasoDeshacer::*hacia, int32_t TPasoDeshacer::*valor) {
    EntradasDelPaso(paso, [&](const TPasoDeshacer& e) {
        if (e.*desde >= 0) QuitarAnilloContando(e.sesion);
    });
    EntradasDelPaso(paso, [&](const TPasoDeshacer& e) {
        TSesion& q = M().Sesiones[static_cast<std::size_t>(e.sesion)];
        if (!q.colocada()) Escribir(q, e.campo, e.*valor);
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

// An entry of the step being recorded; false when all entries are in use.
bool Anotar(TPasoDeshacer entrada) {
    OlvidarDeshechos();
    TModelo& m = M();
    auto libre = std::find_if(m.RegistroDeshacer.begin(), m.RegistroDeshacer.end(),
                              [](const TPasoDeshacer& e) { return e.paso < 0; });
    if (libre == m.RegistroDeshacer.end()) return false;
    entrada.paso = m.NumPasos;
    if (entrada.tipoVista < 1 || entrada.tipoVista > kVistas) entrada.tipoVista = 0;
    *libre = entrada;
    return true;
}

}  // namespace

bool AnotarMovimiento(int vista, const TMovimiento& movimiento) {
    return Anotar({-1, vista, movimiento.sesion, movimiento.texto, movimiento.despues, movimiento.antes});
}

bool AnotarReasignacion(int vista, const TReasignacion& r) {
    return Anotar({-1, vista, r.sesion, -1, -1, -1, r.campo, r.despues, r.antes});
}

void CerrarPaso() {
    OlvidarDeshechos();
    TModelo& m = M();
    m.PasosAplicados = ++m.NumPasos;
}

void DescartarPaso() {
    for (TPasoDeshacer& e : M().RegistroDeshacer)
        if (e.paso >= M().NumPasos) e = TPasoDeshacer{};
}

bool PuedeDeshacer() { return M().PasosAplicados >= 1; }
bool PuedeRehacer() { return M().PasosAplicados < M().NumPasos; }

void Deshacer() {
    if (!PuedeDeshacer()) return;
    const int paso = --M().PasosAplicados;
    Reponer(paso, &TPasoDeshacer::horaDespues, &TPasoDeshacer::horaAntes, &TPasoDeshacer::valorAntes);
}

void Rehacer() {
    if (!PuedeRehacer()) return;
    Reponer(M().PasosAplicados, &TPasoDeshacer::horaAntes, &TPasoDeshacer::horaDespues, &TPasoDeshacer::valorDespues);
    ++M().PasosAplicados;
}

}  // namespace medranto
