// The recursive displacement search: a ring is tried at its candidate
// positions in order; a position that needs other rings to leave makes
// them children in a tree of displaced rings, and each child must find
// another position in turn, down to the depth allowed. A failed branch is
// undone exactly: grids, slots, flags and chosen resources as they were.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "generation/candidatos.h"
#include "generation/evaluacion_posicion.h"

namespace medranto {

constexpr int NodosPorNivel = DesplazarEnArbol;

struct TNodoBusqueda;
using TNodos = std::array<TNodoBusqueda, NodosPorNivel>;

struct TNodoBusqueda {
    int32_t Sesion = -1;            // head of the ring moved; -1 = empty node
    int32_t PosicionAnterior = -1;  // ring start before the search took it out
    int32_t PosicionNueva = -1;     // ring start where the search placed it
    TNodos* Padre = nullptr;
    std::unique_ptr<TNodos> Hijos;
    int32_t AnilloEnCuenta = -2;    // the search's count of the tree's rings: -2 not counted
};

// Root array of the search in progress (the tree test starts there) and the
// depth iteration the placement driver is in.
extern TNodos* RaizBusqueda;
extern int ProfundidadActual;

// Who shares the failures noted under the candidates of the root: a
// displaced ring refused for its failures stays refused for them all.
enum class AmbitoFallos : uint8_t {
    Busqueda,   // every candidate of the search
    Dia,        // the candidates of one day, over the pass
    Candidato,  // each candidate alone, over the pass
};

// Work allowed to each candidate position of the root: the evaluations made
// below it, 0 for no limit. A candidate that uses it up is abandoned as a
// failed one (its branch undone) and the search notes it, so that the
// driver knows whether the depth was searched through or only in part.
// With `recorridas`, the candidates of the root that an earlier search of
// the same depth searched through are passed over, and the ones this search
// searches through without placing the ring are added to them.
struct PresupuestoBusqueda {
    int64_t porCandidato = 0;
    int64_t usado = 0;
    bool abandonada = false;  // some candidate of the root was abandoned
    PosicionesCandidatas* recorridas = nullptr;
    AmbitoFallos ambito = AmbitoFallos::Candidato;
    // Unless the whole search shares them, the pass (from
    // NuevaPasadaDeFallos) within which a branch keeps the failures noted in
    // it, from one search to the next; 0: a pass of this search alone.
    uint64_t pasada = 0;
    bool rechazo = false;  // some displaced ring was refused for its failures
    // With `limpias`, the candidates of the root searched through with no
    // displaced ring refused under them are added to it: no search at the
    // same depth and levels can place the ring there, whatever failures it
    // shares.
    PosicionesCandidatas* limpias = nullptr;
    bool rechazoEnCandidato = false;
    bool agotado() const { return porCandidato > 0 && usado > porCandidato; }
};
extern PresupuestoBusqueda Presupuesto;

// A new pass for PresupuestoBusqueda::pasada.
uint64_t NuevaPasadaDeFallos();

// The allowance per candidate of the root in the placement driver's first
// pass over the depths, the factor each further pass multiplies it by, and
// the allowance from which a pass has no limit.
struct TAjustePresupuesto {
    int64_t inicial = 800000;
    int64_t factor = 8;
    int64_t sinLimite = int64_t{1} << 36;
};
extern TAjustePresupuesto AjustePresupuesto;

// Settles every node of the array: 1 when every non-empty node ends placed.
int BusquedaRecursiva(TNodos& nodos, int profundidad, int ponderacion, int alternancia, int contiguidad,
                      int preferencias);

// Whether `sesion` belongs to the ring of a node of the subtree.
bool EstaEnArbol(const TNodos& nodos, int sesion);
// Takes out every ring the search placed in the subtree and puts every ring
// it displaced back where it was, with its chosen resources and flags.
void RestaurarArbol(TNodos& nodos);
// Releases the children of the subtree.
void LiberarArbol(TNodos& nodos);

// Flag bit 2 on every real member of the ring / every bit above bit 1 off.
void RetenerAnillo(int sesion);
void SoltarAnillo(int sesion);
// Every bit above bit 1 off: on every session with `todas`, else on the
// rings held (or given a kept hold back) since the last call.
void SoltarRetenidas(bool todas);

// Appends one move per non-empty node to ListaActual, depth first.
void ListarCambiosArbol(const TNodos& nodos);
// Records the moves of the tree as a combination (1 recorded, 0 refused).
int AnotarCombinacion(const TNodos& nodos);

// The chosen teacher and room of every real member kept in the spare fields
// of its record, with its flags; and given back.
void GuardarEleccionesAnillo(int sesion);
void RecuperarEleccionesAnillo(int sesion);
// Only the kept fixed and marked bits given back.
void RecuperarMarcasAnillo(int sesion);

// Some real member of the ring is fixed: the whole ring stays.
bool AnilloFijo(int sesion);

// Start slot of the ring of a placed member (its slot less its offset), -1
// when it is not placed.
int InicioAnillo(int sesion);

}  // namespace medranto
