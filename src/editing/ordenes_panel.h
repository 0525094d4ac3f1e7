// The commands of the session information panel that change the session
// table: splitting a multi-period session into single periods and joining
// it again, writing the reassignments typed for a session into its ring,
// and writing the lines of a free cell text.
#pragma once

#include <array>
#include <string>

#include "editing/edicion_manual.h"
#include "generation/modificar_estructura.h"  // DisgregarSesion
#include "model/modelo.h"

namespace medranto {

// Joins the block of the split session s into one ring and places it again
// from its first slot. Its parts must lie one after another in table order
// on one day; otherwise a warning says so and nothing changes (false).
// Empties the undo history, whose steps name the parts as rings of their own.
bool AgregarSesion(int s);

// The texts typed in the panel for the shown session: teacher, group and
// room abbreviations (empty: none) and the band.
struct ReasignacionTecleada {
    std::string prof, grup, aula;
    int banda = 0;
};
// Writes the band and the reassignments into the ring of s, asking when a
// member already uses the new teacher, group or room; a "No" stops with
// the earlier steps kept (false).
bool AplicarReasignacion(int s, const ReasignacionTecleada& r);

// Takes the ring of the placed session s out and places it again with its
// block starting at (dia, media) under the typed reassignments, through the
// placement analysis and the changes dialog. A refused placement gives every
// ring member its former reassignments, band, chosen teacher and room and
// flags back and returns the ring to its former first slot. An applied one
// is one undo step that holds the ring's former first slot and every
// reassignment and band it wrote too. The answer of PonerSesionEditada; -1
// when s is not placed.
int ReponerReasignada(int s, const ReasignacionTecleada& r, int dia, int media, const DestinoEdicion& destino);

// Takes the ring of s out of the grids wherever it lies and records the
// removal as one undo step (view kind `vista`).
void QuitarSesionMostrada(int s, int vista);

// The room of line `linea` (0..4) of a free text: 25 characters, 24 for
// the fifth line whose last byte keeps the band.
int LargoLineaTexto(int linea);

// Line `linea` (0..4) of a free text, bounded to its room.
void EscribirLineaTexto(TTextoCelda& t, int linea, const char* texto);

// Line `linea` typed into the shown free text (8-bit). A text placed in
// the timetable belongs to the solution, which is then changed.
void TeclearLineaTexto(int linea, const std::string& texto);

// The five lines typed for a free text (8-bit): each non-empty one goes
// into the shown text; one that differs from the stored text's line drops
// the stored text. Empty lines change nothing.
void GuardarLineasTexto(const std::array<std::string, 5>& lineas);

// Frees the free text of that cell of record r of the kind; its index, -1
// when the cell has none.
int QuitarTextoDeCelda(int dia, int media, TipoRecurso tipo, int r);

}  // namespace medranto
