// The undo and redo buttons of the main window, and what a solution
// frame's manual editing asks of the main window: the buttons following
// the history, the other frames repainted, generation runs.
#pragma once

namespace medranto {

class TMainForm;
class TMarcoSoluc;

// The undo and redo buttons: one step taken back or applied again.
void SpeedButtonUndoClick(TMainForm& principal);
void SpeedButtonRedoClick(TMainForm& principal);
// Undo enabled exactly when a step is applied, redo when one was taken back.
void ActualizarBotonesDeshacer(TMainForm& principal);
// The frame's edits and requests for runs reach the main window.
void ConectarEdicionMarco(TMainForm& principal, TMarcoSoluc* marco);

}  // namespace medranto
