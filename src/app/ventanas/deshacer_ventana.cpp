/*
 * Joins the edit history to the main window. The undo and redo buttons and the solution frames'
 * signals all end in `ActualizarBotonesDeshacer`, which reads the history anew, so the buttons
 * hold no state of their own to keep in step.
 */
#include "app/ventanas/deshacer_ventana.h"

#include <QToolButton>

#include "app/ventanas/main_form.h"
#include "editing/deshacer.h"
#include "generation/ventanas/asistente_generar.h"
#include "generation/ventanas/lanzar.h"
#include "solution/marco_soluc.h"

namespace medranto {

namespace {

// Null when no button has that name, so callers test the result.
QToolButton* Boton(TMainForm& v, const char* nombre) { return v.paneles().botones.value(QString::fromLatin1(nombre)); }

// The history moves first, because the buttons and the repainted frames show its new state.
void Aplicar(TMainForm& v, void (*operacion)()) {
    operacion();
    ActualizarBotonesDeshacer(v);
    v.RefrescarSoluciones();
}

}  // namespace

void SpeedButtonUndoClick(TMainForm& v) { Aplicar(v, Deshacer); }
void SpeedButtonRedoClick(TMainForm& v) { Aplicar(v, Rehacer); }

void ActualizarBotonesDeshacer(TMainForm& v) {
    if (QToolButton* b = Boton(v, "SpeedButtonUndo")) b->setEnabled(PuedeDeshacer());
    if (QToolButton* b = Boton(v, "SpeedButtonRedo")) b->setEnabled(PuedeRehacer());
}

void ConectarEdicionMarco(TMainForm& v, TMarcoSoluc* marco) {
    QObject::connect(marco, &TMarcoSoluc::editado, &v, [&v] {
        ActualizarBotonesDeshacer(v);
        v.RefrescarSoluciones();
    });
    // "Asistente" opens the assistant; any other text is passed on as the run's mode.
    QObject::connect(marco, &TMarcoSoluc::generar, &v, [&v](const QString& modo) {
        if (modo == QStringLiteral("Asistente")) AbrirAsistenteGenerar(v, 3);
        else LanzarGeneracion(v, modo.toLatin1().constData());
        ActualizarBotonesDeshacer(v);
    });
}

}  // namespace medranto
