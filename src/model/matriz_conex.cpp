/*
 * Lays out each connection as a matrix with one row per member line and one column per time slot,
 * plus a last row for block numbers. ConstruirMatrizConex picks the normal or the flexible
 * builder; RecorrerPatronConex writes a line's session pattern into its row, and a callback
 * chooses the columns. The previous matrix from CopiaConexiones is then put back if it still fits.
 * NumerarBloquesConex groups columns tied by common sessions into blocks and needs the cells in
 * their final place. ConflictoEnColumnaConex tells whether a line would share a teacher or room
 * with others in a column.
 */
#include "model/matriz_conex.h"

#include <algorithm>
#include <new>
#include <vector>

#include "model/busqueda_conex.h"
#include "model/memoria.h"

namespace medranto {

std::array<int32_t, MaxConex> NumMiembrosConex{};
// This connection keeps its freshly built matrix once; RestaurarAnterior clears the mark when it
// meets it.
int32_t ConexARehacer = IdVacio;

namespace {

const TAsignatura& Asig(int linea) { return M().Asignaturas[linea]; }
TTrabajoAsig& Trabajo(int linea) { return (*M().TrabajosAsig)[linea]; }

// Two lines without a teacher or room do not count as sharing one.
bool MismoId(int32_t a, int32_t b) { return a == b && a != IdVacio; }

// Sum of the columns of a bracketed group opened at element k.
int ColumnasGrupo(const std::array<uint8_t, MaxElementosPatron>& patron, int k, int paso) {
    int cuenta = 0;
    // Elements are in half-slots and '.' stands for 2. The group ( 2 . 4 ) takes 8 columns with
    // half-hours (`paso` 1) and 4 without.
    for (int j = k + 1; j <= 13 && patron[j] != 0 && patron[j] != ')'; ++j)
        cuenta += (patron[j] == '.' ? 2 : patron[j]) / paso;
    return cuenta;
}

// Some member of connection n in normal connection N uses this teacher or room.
bool MiembroUsa(const TConexion& con, int conexNormal, int32_t prof, int32_t aula) {
    for (int32_t m : con.Miembros) {
        if (m < 0) break;
        if (ConexNormal(m) != conexNormal) continue;
        if (MismoId(Asig(m).IdProf, prof) || MismoId(Asig(m).IdAula, aula)) return true;
    }
    return false;
}

bool MiembrosChocan(const TConexion& con, int conexA, int conexB) {
    for (int32_t m : con.Miembros) {
        if (m < 0) break;
        if (ConexNormal(m) == conexA && MiembroUsa(con, conexB, Asig(m).IdProf, Asig(m).IdAula)) return true;
    }
    return false;
}

// Lines of one normal connection do not clash with each other. Against others, a line in a normal
// connection stands for all of that connection's members here, so a teacher or room shared by any
// of them is a clash.
bool Chocan(const TConexion& con, int x, int y) {
    const int nx = ConexNormal(x), ny = ConexNormal(y);
    if (nx && nx == ny) return false;
    if (!nx && !ny) return MismoId(Asig(x).IdProf, Asig(y).IdProf) || MismoId(Asig(x).IdAula, Asig(y).IdAula);
    if (!nx) return MiembroUsa(con, ny, Asig(x).IdProf, Asig(x).IdAula);
    if (!ny) return MiembroUsa(con, nx, Asig(y).IdProf, Asig(y).IdAula);
    return MiembrosChocan(con, nx, ny);
}

int ConstruirMatrizNormal(int n) {
    TConexion& con = M().Conexiones[n];
    // NFil must be set first, since ReservarMatriz sizes the matrix from it.
    con.NFil = NumMiembrosConex[n];
    if (!ReservarMatriz(con)) return 0;
    const auto enCursor = [](int cursor, int) { return cursor; };
    for (int fila = 0; fila < con.NFil && fila < static_cast<int>(con.Miembros.size()); ++fila) {
        const int32_t linea = con.Miembros[fila];
        if (linea < 0) break;
        RecorrerPatronConex(con, fila, linea, static_cast<int16_t>(n), true, enCursor);
    }
    return 1;
}

// Two real lines of different rows in one column of the previous matrix that
// share a teacher or a room without sharing a normal connection.
bool AnteriorConChoques(const TConexion& vieja) {
    for (int c = 0; c < vieja.NCol; ++c) {
        for (int i = 0; i < vieja.NFil; ++i) {
            const TCeldaConex& x = Celda(vieja, i, c);
            if (!CeldaReal(x)) continue;
            for (int j = i + 1; j < vieja.NFil; ++j) {
                const TCeldaConex& y = Celda(vieja, j, c);
                if (!CeldaReal(y)) continue;
                const int ny = ConexNormal(y.Asignatura);
                if (ny && ny == ConexNormal(x.Asignatura)) continue;
                const TAsignatura &ax = Asig(x.Asignatura), &ay = Asig(y.Asignatura);
                if (MismoId(ax.IdProf, ay.IdProf) || MismoId(ax.IdAula, ay.IdAula)) return true;
            }
        }
    }
    return false;
}

bool MismaSesion(const TCeldaConex& vieja, const TCeldaConex& nueva) {
    if (vieja.Asignatura == IdVacio && nueva.Asignatura == IdVacio) return true;
    return vieja.Asignatura == nueva.Asignatura && vieja.Paso == nueva.Paso && vieja.Parte == nueva.Parte &&
           vieja.NumPartes == nueva.NumPartes;
}

// Every previous cell of each row is matched by a distinct fresh cell of the row.
bool FilasCubiertas(const TConexion& vieja, const TConexion& nueva) {
    const int comunes = std::min(vieja.NCol, nueva.NCol);
    std::vector<char> tomada(vieja.NCol);
    for (int fila = 0; fila < nueva.NFil; ++fila) {
        std::fill(tomada.begin(), tomada.end(), 0);
        for (int c = 0; c < nueva.NCol; ++c) {
            const TCeldaConex& f = Celda(nueva, fila, c);
            // Taking the first free match costs no other cell its partner, because cells that
            // match the same cell also match each other. Order does not matter: an old row A, B is
            // covered by a fresh row B, A.
            for (int k = 0; k < vieja.NCol; ++k) {
                if (!tomada[k] && MismaSesion(Celda(vieja, fila, k), f)) {
                    tomada[k] = 1;
                    break;
                }
            }
        }
        for (int k = 0; k < comunes; ++k)
            if (!tomada[k]) return false;
    }
    return true;
}

void RestaurarAnterior(int n) {
    TModelo& m = M();
    if (n == ConexARehacer) {
        ConexARehacer = IdVacio;
        return;
    }
    TConexion& nueva = m.Conexiones[n];
    const TConexion& vieja = m.CopiaConexiones[n];
    // The copy is put back only if both matrices have the same number of rows, the old one has no
    // clash and the fresh one still holds its sessions; otherwise the fresh layout stays.
    if (!MatrizValida(vieja) || !MatrizValida(nueva) || vieja.NFil != nueva.NFil) return;
    if (AnteriorConChoques(vieja) || !FilasCubiertas(vieja, nueva)) return;
    const int comunes = std::min(vieja.NCol, nueva.NCol);
    // Runs to NFil inclusive to carry the block row along. Columns beyond the common width are
    // left blank.
    for (int fila = 0; fila <= nueva.NFil; ++fila) {
        for (int c = 0; c < nueva.NCol; ++c) IniciarCeldaConex(Celda(nueva, fila, c));
        for (int c = 0; c < comunes; ++c) Celda(nueva, fila, c) = Celda(vieja, fila, c);
    }
}

// A skipped hour inside a group has NumPartes set, so its column does not count as empty.
bool ColumnaVacia(const TConexion& con, int c) {
    for (int fila = 0; fila < con.NFil; ++fila)
        if (Celda(con, fila, c).NumPartes > 0) return false;
    return true;
}

// End of the block starting at `inicio`: grows while a session or group that
// starts inside it reaches further.
int FinDeBloque(const TConexion& con, int inicio) {
    int fin = inicio + 1;
    for (int x = inicio; x < fin && x < con.NCol; ++x) {
        for (int fila = 0; fila < con.NFil; ++fila) {
            const TCeldaConex& celda = Celda(con, fila, x);
            // A cell at column 5 with Parte 1 and NumPartes 3 belongs to a session from 4 to 6, so
            // `fin` becomes at least 7. The loop then visits the added columns, which may push it
            // further.
            if (celda.NumPartes > 0 && celda.Parte >= 0) fin = std::max(fin, x - celda.Parte + celda.NumPartes);
        }
    }
    return std::min(fin, con.NCol);
}

void NumerarBloque(TConexion& con, int inicio, int fin, int bloque) {
    for (int x = inicio; x < fin; ++x) {
        bool ocupada = false;
        for (int fila = 0; fila < con.NFil; ++fila) {
            TCeldaConex& celda = Celda(con, fila, x);
            // Later parts copy the offset of the cell on their left, so a whole session carries
            // that of its first column: in a block from 4, a session at 5 and 6 has 1 in both. The
            // block's first column never looks left, out of the block.
            const bool propia = celda.Parte == 0 || x == inicio;
            celda.Desplazamiento = static_cast<int16_t>(propia ? x - inicio : Celda(con, fila, x - 1).Desplazamiento);
            ocupada = ocupada || celda.Paso != 255;
        }
        if (ocupada) Celda(con, con.NFil, x).Paso = static_cast<uint8_t>(bloque);
    }
}

}  // namespace

void IniciarCeldaConex(TCeldaConex& celda) { celda = TCeldaConex{}; }

// Half-slots that one column spans: 1 with half-hours, 2 without.
int PasoConex() { return 2 - (M().usarMediasHoras ? 1 : 0); }

int ColumnasConex() {
    const TModelo& m = M();
    return std::clamp(m.nDias, 0, MaxDias) * std::clamp(m.nHoras, 0, MaxHoras) * (m.usarMediasHoras ? 2 : 1);
}

int ConexNormal(int linea) {
    if (linea < 0 || linea >= MaxAsig) return 0;
    const int n = M().Asignaturas[linea].NCON;
    return EsConexion(n) ? n : 0;
}

bool CeldaReal(const TCeldaConex& celda) { return celda.Asignatura >= 0 && celda.Asignatura < MaxAsig; }

bool MatrizValida(const TConexion& con) {
    return con.NFil > 0 && con.NCol > 0 &&
           con.Matriz.size() >= static_cast<std::size_t>(con.NFil + 1) * static_cast<std::size_t>(con.NCol);
}

// Rows lie one after another and row NFil is the block row. No index is checked, so callers must
// stay within the reserved matrix.
TCeldaConex& Celda(TConexion& con, int fila, int columna) {
    return con.Matriz[static_cast<std::size_t>(fila) * con.NCol + columna];
}

const TCeldaConex& Celda(const TConexion& con, int fila, int columna) {
    return con.Matriz[static_cast<std::size_t>(fila) * con.NCol + columna];
}

bool ReservarMatriz(TConexion& con) {
    con.NCol = ColumnasConex();
    try {
        // One extra row is for the block numbers; the extra cell keeps the vector from being empty
        // when there are no columns.
        con.Matriz.assign(static_cast<std::size_t>(con.NFil + 1) * con.NCol + 1, TCeldaConex{});
    } catch (const std::bad_alloc&) {
        // Without cells MatrizValida gives false, so later steps leave this connection alone.
        con.Matriz = {};
        MemoriaInsuficiente("EN ASIGNACLAV 2");
        LiberarTrabajoAsig();
        return false;
    }
    return true;
}

bool RecorrerPatronConex(TConexion& con, int fila, int linea, int16_t numConex, bool normal,
                         const ColocarSesionConex& colocar) {
    const auto& patron = Trabajo(linea).PatronConex;
    const int paso = PasoConex();
    // The counter is shared by all rows of the connection, so each group or long session gets its
    // own number in GrupoCeldas.
    int& contador = M().ContadorBloques;
    int cursor = 0, parte = 0, cuenta = 1;
    bool enGrupo = false;
    for (int k = 0; k < MaxElementosPatron && patron[k] != 0; ++k) {
        const int e = patron[k];
        if (e == '(') {
            cuenta = ColumnasGrupo(patron, k, paso);
            parte = 0;
            ++contador;
            enGrupo = true;
        } else if (e == ')') {
            parte = 0;
            cuenta = 1;
            enGrupo = false;
        } else if (e == '.') {
            // A skipped position is one hour: 2 / paso columns, as a group counts it.
            if (!normal) continue;
            if (!enGrupo) {
                parte = 0;
                cuenta = 1;
                cursor += 2 / paso;
                continue;
            }
            // Inside a group the skipped hour gets cells with a part number but no line, so the
            // parts on either side stay numbered in sequence.
            for (int h = 0; h < 2 / paso; ++h, ++cursor) {
                if (cursor >= con.NCol) continue;
                TCeldaConex& celda = Celda(con, fila, cursor);
                celda.Paso = static_cast<uint8_t>(paso);
                celda.Parte = static_cast<int16_t>(parte);
                celda.NumPartes = static_cast<int16_t>(cuenta);
                if (cuenta > 1) ++parte;
            }
        } else {
            // Inside a bracketed group the count stays the group's width.
            if (e > paso && !enGrupo) {
                cuenta = e / paso;
                if (cuenta > 1) {
                    parte = 0;
                    ++contador;
                }
            }
            const int columnas = e / paso;
            // `colocar` may move the session to another column; a negative answer ends the walk,
            // and cells already written stay in place.
            cursor = colocar(cursor, columnas);
            if (cursor < 0) return false;
            for (int h = 0; h < columnas && cursor < con.NCol; ++h, ++cursor) {
                TCeldaConex& celda = Celda(con, fila, cursor);
                celda.Asignatura = linea;
                celda.Paso = static_cast<uint8_t>(paso);
                celda.Parte = static_cast<int16_t>(parte);
                celda.NumPartes = static_cast<int16_t>(cuenta);
                celda.NumConex = numConex;
                celda.GrupoCeldas = static_cast<int16_t>(cuenta > 1 ? contador : IdVacio);
                if (cuenta > 1) ++parte;
            }
            if (e > paso && !enGrupo) {
                parte = 0;
                cuenta = 1;
            }
        }
    }
    return true;
}

int ConstruirMatrizConex(int n) {
    TModelo& m = M();
    // The counter is raised before use, so the first group gets 0.
    m.ContadorBloques = -1;
    if (n < 0 || n >= MaxConex || NumMiembrosConex[n] == 0 || !m.TrabajosAsig) return 0;
    const int hecha = m.Conexiones[n].Flex == 0 ? ConstruirMatrizNormal(n) : ConstruirMatrizFlexible(n);
    if (!hecha) return 0;
    RestaurarAnterior(n);
    return 1;
}

void NumerarBloquesConex(int n) {
    if (n < 0 || n >= MaxConex) return;
    TConexion& con = M().Conexiones[n];
    if (!MatrizValida(con)) return;
    // 255 marks a column without a block; setting it everywhere first drops the numbers of an
    // earlier run.
    for (int c = 0; c < con.NCol; ++c) Celda(con, con.NFil, c).Paso = 255;
    int bloque = 1;
    for (int c = 0; c < con.NCol;) {
        if (ColumnaVacia(con, c)) {
            ++c;
            continue;
        }
        // `fin` is at least c + 1, so the loop always moves on.
        const int fin = FinDeBloque(con, c);
        NumerarBloque(con, c, fin, bloque++);
        c = fin;
    }
}

int ConflictoEnColumnaConex(int n, int linea, int columna) {
    if (!EsConexion(n) || linea < 0 || linea >= MaxAsig) return 0;
    const TConexion& con = M().Conexiones[n];
    if (!MatrizValida(con) || columna < 0 || columna >= con.NCol) return 0;
    for (int fila = 0; fila < con.NFil; ++fila) {
        const TCeldaConex& celda = Celda(con, fila, columna);
        // The line's own cells are passed over, so testing a column where it already sits gives no
        // clash with itself.
        if (!CeldaReal(celda) || celda.Asignatura == linea) continue;
        if (Chocan(con, linea, celda.Asignatura)) return 1;
    }
    return 0;
}

}  // namespace medranto
