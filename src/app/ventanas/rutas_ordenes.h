// How the main window's menu items and tool buttons reach their commands:
// each row of the menu and tool-panel tables names a handler, an argument
// for it and the rule that lets it run. A command whose target does not
// exist does nothing; one not available yet is disabled, its reason in
// its hint.
#pragma once

#include <QString>

#include "model/puerto.h"

class QObject;

namespace medranto {

class TMainForm;

// A command's handler; `argumento` is the row's argument (a mode word, an
// index, the name of a frame's own command), empty when it has none.
using Orden = void (*)(TMainForm& v, const char* argumento);

enum class Regla : unsigned char {
    Menu,        // opens a menu or a submenu, or is a separator: no handler
    Siempre,     // runs whenever it is chosen
    Datos,       // a data-frame command: only while the data tool panel is shown
    MarcoDatos,  // a data-frame command that runs whenever the frame exists
    Soluc,       // acts on the current solution frame: nothing without one
};

// What a routed command meets before its handler runs. Tests install one to
// watch the routing; the default lets every command run.
class PuertoOrdenes {
public:
    virtual ~PuertoOrdenes() = default;
    // False keeps the handler from running.
    virtual bool Ejecutar(const QString& nombre, const char* argumento) {
        (void)nombre;
        (void)argumento;
        return true;
    }
};

// Whether the rule lets a command run now.
bool PuedeEjecutar(const TMainForm& v, Regla regla);
// Runs the command of `nombre` when its rule lets it.
void Encaminar(TMainForm& v, const QString& nombre, Regla regla, Orden orden, const char* argumento);

}  // namespace medranto
