// The grid commands that move sessions by hand, below the windows: cutting
// the session (or free text) of a cell, pasting the copied session at a
// cell, and dropping a dragged session or free text on another cell. Each
// works on the selection marks, records its moves as one undo step and
// leaves the view's refresh to its caller.
#pragma once

#include "editing/edicion_manual.h"

namespace medranto {

// Takes the session at the cell (band `banda`) of the timetable `destino`
// shows out of the grids and selects it; with no session there, selects
// the cell's free text, which stays where it is. Either is recorded as one
// undo step.
void CortarCelda(const DestinoEdicion& destino, int dia, int media, int banda);

// Places the copied session so that the copied part lands on (dia, media)
// (its block's earlier parts before it, unless they would begin before the
// day). The answer of PonerSesionEditada; 1 when no session is copied.
int PegarCopiada(const DestinoEdicion& destino, int dia, int media);

// Where a drag started: the cell of entity `recurso` of the timetable
// shown and the session taken there (-1: a free text or nothing).
struct OrigenArrastre {
    int recurso = -1;
    int dia = 0, media = 0;
    int sesion = -1;
};

// Drops what was dragged from `origen` on (dia, media): the ring leaves its
// block's start, whichever part was dragged, and is placed through the
// analysis with the dragged part on that cell; refused, it goes back where
// it was with its chosen rooms. A free text moves alike. The answer of
// PonerSesionEditada.
int SoltarArrastre(const OrigenArrastre& origen, int dia, int media, int banda, const DestinoEdicion& destino);

}  // namespace medranto
