// Another arrangement of one level of a flexible connection: each request
// exchanges the session runs that start at the next pair of positions of
// the level (pairs in colexicographic order: 0 1, 0 2, 1 2, 0 3 ...), and
// keeps only arrangements that leave every session whole, clash with no
// other level, start no line twice in one block, keep the adjacency rule of
// the first arrangement where it applies (no two sessions of one subject for
// one group side by side under a longer session of another level) and were
// not shown since the level's search began. Where the arrangement shown
// already breaks one of those two rules (a run moved by hand), the block
// rule is asked of the exchanged level only and the adjacency rule not at
// all. Each arrangement is tried on the matrix and undone unless accepted.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/busqueda_conex.h"
#include "model/modelo.h"

namespace medranto {

constexpr int MaxVistasNivel = 1000;

// Where the search of one level stands: the next pair of positions to try
// (columns reach past 255, so they are ints) and how many pairs were used.
struct TBusquedaNivel {
    std::array<int32_t, 2> Posiciones{0, 1};
    int32_t ContadorCombinacion = 0;
    int32_t Combinaciones = 0;
};

struct TEstadoNivelesConex {
    int32_t Conex = IdVacio;
    int32_t ColumnasUsadas = 0;
    std::array<TBusquedaNivel, NumNivelesConex> Niveles{};
    // Arrangements shown since the search began: the lines of the used columns of a level row.
    std::vector<std::vector<int32_t>> Vistas;
    int32_t IndiceVistas = 0;
    bool Preparada = false;
};
extern TEstadoNivelesConex EstadoNivelesConex;

// Connection n with its matrix; none for another number or a matrix not built.
TConexion* ConexionConMatriz(int n);

// 1 + the highest column holding a subject line in some level row; 1 with none.
int ColumnasUsadasConex(int n);

// Whether line `linea` may stand at `columna` in level `nivel`: no level
// holds a placed session there, and no other level a line with the same
// teacher or room.
bool ColumnaCompatibleConex(int n, int nivel, int linea, int columna);

// The cells of the sessions of connection n (by NCON or NCONFLEX) take the
// sessions' slots (-1 unplaced) and indexes.
void MarcarColocadasConex(int n);

// Every level's search starts afresh, the placed cells marked; the arrangements shown begin with
// the current row of level `nivel` (none when it is negative).
void PrepararBusquedaNivel(int n, int nivel);

// Writes the next arrangement of level `nivel` (brought into the levels of
// the connection); 1 when one was accepted, 0 when none is left (the next
// request starts the level again), for a fixed or normal connection and
// for a connection without levels.
int OtraCombinacionNivel(int n, int nivel);

}  // namespace medranto
