// The text of timetables copied to the clipboard: one line per row of a
// timetable, cells separated by tabs, lines ended by a line feed, each cell
// line made of the elements of the view's current cell layout cut and
// padded to fixed widths. The single-timetable layout (views of one
// teacher, group or room) writes each chosen timetable as a week grid of
// its own, optionally framed by "QINICIO" and "QFIN" for a word-processor
// macro; the all-entity layout writes one block of lines per entity with
// every day and period side by side. The text is 8-bit (Windows-1252) and
// grows as needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/modelo.h"

namespace medranto {

struct OpcionesCopia {
    bool soloActual = false;  // only the timetable shown
    int desde = 0, hasta = 0; // range of timetable numbers, 1-based; none unless both above 0
    std::string lista;        // abbreviations wrapped ",A,B,", empty for all
    bool marcas = true;       // "QINICIO" / "QFIN" lines (single timetables only)
    bool ident = false;       // an identifier line (single timetables only)
    bool dias = false;        // head of day names
    bool horas = false;       // head of period texts
};

// The abbreviation list as typed (8-bit): trailing blanks cut, at most 97
// characters kept, wrapped in commas; empty stays empty.
std::string ListaAbreviaturas(std::string texto);

// The copy of view `vista` (1..3 single, 4..6 all-entity) with entity
// `actual` shown; `filas` are the ID values of the kind's table rows in the
// table's order. Empty for a view out of range, and for a single copy
// without a shown entity.
std::string TextoPortapapeles(int vista, int actual, const std::vector<int32_t>& filas, const OpcionesCopia& o);

// Line l of the cell at day `dia`, half-slot `media` of the day, for entry
// e of the view's kind (ending with a tab; a lone tab when empty).
std::string TextoCeldaPortapapeles(int vista, int e, int dia, int media, int l);

}  // namespace medranto
