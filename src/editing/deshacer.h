// The history of manual moves for undo and redo: every placement and
// removal made by hand is recorded as a move of one step (an action that
// displaced other rings records one move per ring under the same step);
// undo takes back the last applied step, redo applies again the step
// taken back last. A step that gave sessions another teacher, group, room
// or band, another chosen teacher or room, or other fixed and marked flags
// records each field it changed too. The history lives in the model and is
// emptied with it.
#pragma once

#include <cstdint>

#include "model/modelo.h"

namespace medranto {

// One move: a ring (by one of its sessions) or a free cell text, with the
// slot where its block started before and after (-1: not placed).
struct TMovimiento {
    int32_t sesion = -1;
    int32_t texto = -1;
    int32_t antes = -1;
    int32_t despues = -1;
};

// Starts recording a manual operation: the chosen teacher and room and the
// fixed and marked flags of every session are kept, so that closing the
// step records each of them that the operation changed on a ring it moved,
// for undo and redo to give back.
void EmpezarPaso();
// Records a move of the step being recorded; taken-back steps are
// forgotten first. `vista` is the view kind of the tab the move was made
// on (1 to 6, 0 for any other). False when all entries are in use: the move
// is then not recorded, though the caller still carries it out.
bool AnotarMovimiento(int vista, const TMovimiento& movimiento);
// One field of a session that a reassignment wrote (teacher, group or
// room reassigned, or band), with its value before and after.
struct TReasignacion {
    int32_t sesion = -1;
    CampoDeshacer campo = CampoDeshacer::ProfReasig;
    int32_t antes = IdVacio;
    int32_t despues = IdVacio;
};

// Records a reassignment of the step being recorded, as AnotarMovimiento a
// move.
bool AnotarReasignacion(int vista, const TReasignacion& reasignacion);
// Ends the step being recorded (also when nothing of it was recorded),
// with the fields its operation changed since EmpezarPaso.
void CerrarPaso();
// Forgets what the step being recorded holds (nothing of it was done);
// the steps closed before, applied or taken back, stay. Nothing after a
// CerrarPaso.
void DescartarPaso();

bool PuedeDeshacer();
bool PuedeRehacer();
// Takes the rings of the last applied step out, gives back the fields it
// wrote to sessions then out of the grids, and puts the rings back where
// they were, each keeping its fixed and marked flags unless the step
// changed them; nothing when there is none. Free cell texts stay where
// they are. A ring that no longer fits where the step puts it (a teacher,
// group or room given to it or to another session outside the history
// holds its cells) leaves the timetable and the history as they stood, and
// a message names its session.
void Deshacer();
// Applies again the step taken back last, as Deshacer takes one back;
// nothing when there is none.
void Rehacer();

}  // namespace medranto
