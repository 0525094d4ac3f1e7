// The operations that change the placed timetable by hand: fixing and
// marking a ring, a timetable or the whole solution; taking a ring or a
// free cell text out of a cell; placing the edit record's session (or free
// text) at a slot after the analysis of what the move displaces, with the
// user's answer in the changes dialog, recorded as one undo step. The
// counters of undetermined teachers follow every removal and placement.
#pragma once

#include <cstdint>
#include <functional>

#include "editing/analisis_colocacion.h"
#include "model/modelo.h"
#include "model/puerto.h"

namespace medranto {

// The changes dialog of one manual placement, through a port. The base
// class stands for a user who refuses every proposal ("&No poner").
class PuertoCambiosManual {
public:
    virtual ~PuertoCambiosManual() = default;
    // The findings of the analysis and ListaActual; 2 refused, 500 placed
    // ("&Poner"), 6 placed and the displaced rings to the generator.
    virtual int MuestraCambios(const TInformeCambios&) { return CambiosRechazados; }
    static constexpr int CambiosRechazados = 2;
};

// The session table as it stands when a hand operation begins, before the
// operation takes any ring out for its analysis; the operation shows its
// changes dialog through MostrarCambiosManual, which forgets that table once
// the dialog is answered. While the dialog waits, ConSesionesAlEmpezar runs
// `hacer` (a state of the timetable saved from the dialog) with the session
// table as it was, so that the state holds the timetable the user sees, not
// the rings the operation has taken out meanwhile.
void TomarSesionesAlEmpezar();
int MostrarCambiosManual(const TInformeCambios& informe);
void ConSesionesAlEmpezar(const std::function<void()>& hacer);

constexpr int CambiosAceptados = 500;
constexpr int CambiosGenerar = 6;

// Where a manual operation is made: the timetable shown (its kind and
// entity) and the view kind recorded with its undo step.
struct DestinoEdicion {
    TipoRecurso recursos = TipoRecurso::Prof;
    int recurso = -1;
    int vista = 0;
};

// The session at a cell of a resource's timetable in band `banda`: the
// layer of the band for teachers and groups, the first room layer whose
// session has that band; -1 when none.
int SesionEnCelda(TipoRecurso tipo, int r, int dia, int media, int banda);

// Fixing a ring unmarks it; marking unfixes it; each toggles.
void FijarSesion(TipoRecurso tipo, int r, int dia, int media, int banda);
void MarcarSesion(TipoRecurso tipo, int r, int dia, int media, int banda);
// Every ring of the timetable (FijarTodo, MarcarTodo) or of the solution
// (FijarHorario) fixed (marked) exactly when the cell's session is, the
// other flag cleared, the hold bit kept.
void FijarTodo(TipoRecurso tipo, int r, int dia, int media, int banda);
void MarcarTodo(TipoRecurso tipo, int r, int dia, int media, int banda);
void FijarHorario(TipoRecurso tipo, int r, int dia, int media, int banda);

// Takes `s` (-1: the session at the cell) out with its ring, keeping its
// flags and freeing its chosen rooms; with no session, clears the cell's
// free text.
void QuitarSesion(TipoRecurso tipo, int r, int dia, int media, int banda, int s);
// A ring out of the grids with the undetermined-teacher counters following.
void QuitarAnilloContando(int s);
// A ring into the grids at `hora` with the counters following.
void PonerAnilloContando(int s, int hora);
// The same, kept only when every member takes all its cells (false: the
// ring stays out, the counters as they were).
bool PonerAnilloEnteroContando(int s, int hora);

// The counter of the chosen teacher of an undetermined-teacher session
// in its plan line, down (up) when no other placed session of its subject
// line, outside its ring, keeps that teacher.
void DescontarProfIndeterminado(int m);
void ContarProfIndeterminado(int m);

// The slot where the block of session `s` starts when `s` stands at `hora`.
int InicioDeBloque(int s, int hora);

// The rings the moves of ListaActual take out and do not place again, for
// the generation mode that places the displaced sessions, and the rings
// they put at a slot, which that mode keeps where they are.
void RecogerDesplazadas();

// Places the edit record's session (or free text) with its block starting
// at (dia, media): 1 nothing selected; 0 nothing left to place or applied
// without the dialog; 2 not placed; else the dialog's answer after the
// move was applied (6: the displaced rings wait for the generator). The
// undo step being recorded (begun by the caller with EmpezarPaso) is closed
// when the move is applied and discarded otherwise.
int PonerSesionEditada(int dia, int media, const DestinoEdicion& destino);

}  // namespace medranto
