// The teacher/group/subject cross table: the subject lines of the model laid
// out as a matrix whose rows list the entities of one kind and whose columns
// those of another ('P' teachers, 'G' groups, 'A' subject names), each cell
// holding the line that joins its row and column entity. Rows and columns
// are numbered from 1; row 0 and column 0 are the headings. The cell store
// is sized rows x columns for each layout and every read and write is
// checked against it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/modelo.h"

namespace medranto {

// One entry of a key list: the entity's model id and its abbreviation.
struct ClavePGA {
    int32_t id = IdVacio;
    Texto<11> abrev;
};

// Background and font colour of a cell, as stored colour values.
struct ColoresPGA {
    int32_t fondo = 0;
    int32_t fuente = 0;
    bool operator==(const ColoresPGA&) const = default;
};

inline constexpr int32_t ColorFondoPGA = 16121855;   // light ivory
inline constexpr int32_t ColorMarcaPGA = 8421504;    // grey: a cell with more lines, or an emptied one
inline constexpr int32_t ColorLetraMarcaPGA = 65535;  // yellow
inline constexpr int32_t ColorNegro = 0;
inline constexpr int32_t ColorBlanco = 0xFFFFFF;

// The texts of the edit panel under the table, as the user typed them.
struct PanelPGA {
    std::string asig, prof, grup, aula, activ;
    std::string nalum, nhoras, sesion, edificio, tipo, ncon, nconflex, nivelcon, sesicon;
    bool operator==(const PanelPGA&) const = default;
};

class CuadroPGA {
public:
    // The key list of a kind, in the order its table shows it.
    void FijarLista(char tipo, std::vector<ClavePGA> lista);
    const std::vector<ClavePGA>& Lista(char tipo) const;

    char TipoFilas() const { return tipoFilas_; }
    char TipoColumnas() const { return tipoColumnas_; }
    // The kind of the rows (or columns) changes only when the other axis
    // does not show it; true when it changed. The table is laid out again.
    bool ElegirFilas(char tipo);
    bool ElegirColumnas(char tipo);
    // Teachers in rows and groups in columns, laid out.
    void Reiniciar();
    // Sizes the cell store for the current kinds and fills it from the model.
    void Disponer();
    int Filas() const { return filas_; }
    int Columnas() const { return columnas_; }

    // The line in cell (r, c); IdVacio for an empty cell, a heading or a
    // cell outside the layout.
    int32_t Leer(int r, int c) const;
    // Stores v into cell (r, c) when the cell lies in the layout.
    void Escribir(int32_t v, int r, int c);
    bool EnCuadro(int r, int c) const { return r >= 1 && r <= filas_ && c >= 1 && c <= columnas_; }

    // Texts shown: the heading of column c (the model's abbreviation of the
    // entity), of row r (the key list's abbreviation) and of a data cell
    // (the abbreviation of the line's entity of the third kind).
    std::string TituloColumna(int c) const;
    std::string TituloFila(int r) const;
    std::string TextoCelda(int r, int c) const;
    // Colours of data cell (r, c) while (ra, ca) is the active cell.
    ColoresPGA Colores(int r, int c, int ra, int ca) const;
    // The lines whose abbreviations of the two axis kinds are those of the
    // row and column entity of (r, c).
    int LineasDeCelda(int r, int c) const;

    // The next line of the same pair of entities after the cell's own, in
    // index order and round; the cell becomes empty when there is none.
    void OtraAsig(int r, int c);
    // The panel's view of the line in (r, c); for an empty cell only the
    // abbreviations of the row and column entities.
    PanelPGA PanelDeCelda(int r, int c) const;
    // Commits the panel into the line of (r, c): its third entity, first
    // room and values. An empty cell whose panel names a third entity gets
    // a new line at the lowest free index (none while every line is in
    // use); an empty cell without one stores nothing. False when nothing
    // was stored.
    bool ConfirmarPanel(int r, int c, const PanelPGA& panel);

    // Moves the line of cell (r0, c0) to cell (r1, c1): false (nothing done)
    // when the target is the origin or a heading, or the origin is empty.
    bool Mover(int r0, int c0, int r1, int c1);

    // The clipboard of the table: one subject line held aside.
    bool Cortar(int r, int c);
    bool Copiar(int r, int c);
    bool Pegar(int r, int c);  // false when nothing was pasted
    void Borrar(int r, int c);
    bool HayCopia() const { return !copiada_.ASIG.vacio(); }

private:
    const std::vector<ClavePGA>& ListaFilas() const { return Lista(tipoFilas_); }
    const std::vector<ClavePGA>& ListaColumnas() const { return Lista(tipoColumnas_); }
    char TipoTercero() const;
    int32_t IdEntidad(char tipo, int posicion) const;  // IdVacio outside the list
    int Posicion(char tipo, int32_t id) const;          // -1 when not in the list
    bool Coincide(const TAsignatura& a, const char* abrevFila, const char* abrevColumna) const;
    std::string AbrevEntidadFila(int r) const;
    std::string AbrevEntidadColumna(int c) const;
    int LineaLibre() const;  // lowest index of a line set free, -1 when none
    void PonerEjes(TAsignatura& a, int r, int c) const;
    // A copy of a line written at index i, given the entities of the cell (r, c).
    void ColocarCopia(const TAsignatura& linea, int i, int r, int c);
    void Llenar();

    std::array<std::vector<ClavePGA>, 3> listas_;
    std::array<std::vector<int32_t>, 3> posiciones_;  // model id -> position in the key list
    char tipoFilas_ = 'P', tipoColumnas_ = 'G';
    int filas_ = 0, columnas_ = 0;
    std::vector<int16_t> celdas_;
    TAsignatura copiada_;
};

// The abbreviation field of a line for a kind, and the model abbreviation of an entity.
Texto<11>& AbrevDeLinea(TAsignatura& a, char tipo);
const Texto<11>& AbrevDeLinea(const TAsignatura& a, char tipo);
std::string AbrevDeEntidad(char tipo, int32_t id);
// A line set free: every field cleared, its ids and connections IdVacio,
// its time map all free ('.').
void LiberarLinea(TAsignatura& a);

}  // namespace medranto
