/*
 * Decides whether a menu or tool command may run now and then calls its handler.
 */
#include "app/ventanas/rutas_ordenes.h"

#include <QAction>
#include <QToolButton>

#include "app/ventanas/main_form.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

bool PuedeEjecutar(const TMainForm& v, Regla regla) {
    switch (regla) {
        case Regla::Siempre: return true;
        case Regla::Datos: return v.marcoDatos() && v.paneles().datos.visible();
        case Regla::MarcoDatos: return v.marcoDatos() != nullptr;
        case Regla::Soluc: return v.marcoSoluc() != nullptr;
        case Regla::Menu: return false;
    }
    return false;
}

void Encaminar(TMainForm& v, const QString& nombre, Regla regla, Orden orden, const char* argumento) {
    if (!orden || !PuedeEjecutar(v, regla)) return;
    // Asked after the handler and rule checks, so an installed port sees only commands that would
    // otherwise run, and can still stop them.
    if (!Puerto<PuertoOrdenes>::Actual().Ejecutar(nombre, argumento)) return;
    orden(v, argumento);
}

}  // namespace medranto
