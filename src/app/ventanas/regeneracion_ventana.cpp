/*
 * Carries out in the main window what a regeneration asks for: it greys out undo and redo,
 * repaints the solution views after the base class has updated the table, and lists removed
 * sessions in a modal window.
 */
#include "app/ventanas/regeneracion_ventana.h"

#include <QToolButton>

#include "app/ventanas/main_form.h"
#include "solution/quitadas.h"

namespace medranto {

void RegeneracionVentana::Desactivar() {
    for (const char* nombre : {"SpeedButtonUndo", "SpeedButtonRedo"})
        if (QToolButton* b = principal_.paneles().botones.value(QString::fromLatin1(nombre))) b->setEnabled(false);
}

void RegeneracionVentana::TablaAlDia() {
    RegeneracionHorario::TablaAlDia();
    principal_.RefrescarSoluciones();
}

void RegeneracionVentana::MostrarQuitadas(const std::vector<std::string>& lineas) {
    TFormQuitadas ventana(&principal_);
    principal_.TraducirFormulario(&ventana);
    ventana.Anadir(lineas);
    ventana.exec();
}

}  // namespace medranto
