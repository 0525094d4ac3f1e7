// What the connection distribution panel does to a connection's matrix:
// the run of cells a user picks and where it may be dropped, and the day
// and hour of a cell's placed session.
#pragma once

#include <string>

namespace medranto {

// A run picked in level `Nivel`: `Longitud` columns from `Columna` (-1: none).
struct TArrastreConex {
    int Nivel = 0;
    int Columna = -1;
    int Longitud = 0;
};

// The run under column `columna` of level `nivel` of flexible connection n:
// a session picked anywhere is taken whole; a line of a normal connection
// takes with it that connection's cells in every level. None for a normal
// connection, outside the used columns, or when a cell of the run is placed.
TArrastreConex TomarRunConex(int n, int nivel, int columna);

// Drops the run at column `destino`: beyond the used columns it goes to
// the first free column; otherwise every target cell must be empty, every
// moved line fit its new column (no placed session there, no teacher or
// room of another level) and, unless the line is of TIPO 'B' or stays in
// its block, the line must not already start a session in the target
// block. The blocks are renumbered in any case. 1 when the run moved.
int SoltarRunConex(int n, const TArrastreConex& run, int destino);

// "Día: 2, Hora: 1.5" for the placed session of the cell; empty when the
// cell is empty or unplaced, or its session belongs to another flexible
// connection.
std::string TextoDiaHoraConex(int n, int nivel, int columna);

}  // namespace medranto
