// What the session information panel shows about one session: its place
// and duration lines, the unplaced sessions of the open teacher, group or
// room, the shape and cells of the grid of its subject line or connection,
// and which rooms are free over its span for the room reassignment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/modelo.h"

namespace medranto {

// "Día: 3, Hora: 1.5" for a placed session, "Sin colocar" otherwise.
std::string TextoDiaHoraPanel(int s);
// "Sesión actual - Duración : 1½" (the disaggregated wording when marked).
std::string TextoDuracionPanel(int s);

// The unplaced sessions of record r of that kind, by its effective
// resource (the reassigned one when real), in table order; later parts of
// a block are left out while their line has a session with part 0.
std::vector<int32_t> SesionesSinColocar(TipoRecurso tipo, int r);

// One row of the unplaced list (8-bit texts; empty for none).
struct FilaSinColocar {
    int num = 0;
    int32_t posicion = -1;
    std::string asig, prof, grup, aula, sesion, tipo, con, conflex, nivelcon;
};
FilaSinColocar FilaSinColocarDe(int s, int j);

// The grid of the shown session: without connection one row with a column
// per unit of its line's hours; with connection n its NFIL + 1 rows and the
// columns up to the last one holding a member line. Hidden when empty.
struct FormaRejillaConex {
    int32_t conex = IdVacio;
    int filas = 1;
    int columnas = 1;
    bool visible = false;
};
// Writes slot and index of every session of the shown session's
// connections into their matrix cells, then measures the grid.
FormaRejillaConex PrepararRejillaConex(int s);
// Sessions of a subject line in table order (the columns of the grid
// without connection).
std::vector<int32_t> SesionesDeLinea(int32_t linea);

// One cell of that grid as it is painted, row by row: the colours (colour
// values of the subject name; white on black when none) and the first two
// characters of the subject's abbreviation; `unida` when it runs on into
// the next column (a block, or the same column block of the connection);
// `colocada` when its session is placed (a red mark on top). A press on it
// shows `sesion` (-1: nothing). The block row of a connection is grey, or
// white for an odd block and black for an even one.
struct CeldaRejillaConex {
    bool pintada = false;
    std::string texto;
    int32_t fondo = 0xFFFFFF;
    int32_t fuente = 0;
    bool unida = false;
    bool colocada = false;
    int32_t sesion = -1;
};
std::vector<CeldaRejillaConex> CeldasRejillaConex(int s, const FormaRejillaConex& forma);

// The names typed to find a session (8-bit, empty: any) and its duration
// ("2", "1½"; empty: any).
struct NombresBusqueda {
    std::string asig, prof, grup, aula, duracion;
    bool Vacios() const { return asig.empty() && prof.empty() && grup.empty() && aula.empty(); }
};
// The first session in table order whose line has those names (its first
// room for the room); the duration counts only for whole blocks and their
// first parts. -1 when none.
int BuscarSesionPanel(const NombresBusqueda& n);

// Whether each room (by index, rooms in use only) has a free layer within
// its capacity at every half-slot of [inicio, inicio + medias).
struct AulaOcupada {
    int32_t id = IdVacio;
    bool ocupada = false;
};
std::vector<AulaOcupada> OcupacionAulas(int s, int inicio, int medias);
// The rows of the room reassignment lookup: free rooms first, each group
// in room order.
std::vector<AulaOcupada> FilasAulasPanel(int s, int inicio);

}  // namespace medranto
