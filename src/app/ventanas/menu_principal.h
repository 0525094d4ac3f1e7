// The main menu of the main window, built from one table: each item's
// caption, key, hint, help context, handler and the rule that lets it run.
#pragma once

#include <QAction>
#include <QHash>
#include <QString>
#include <span>

#include "app/ventanas/rutas_ordenes.h"

namespace medranto {

class TMainForm;

// One entry of the main menu: level 0 opens a menu, 1 is its item, 2 an item
// of the submenu opened by the last level-1 entry. "-" is a separator.
struct ElementoMenu {
    const char* nombre;
    int nivel;
    const char* titulo;
    const char* atajo;
    const char* pista;
    int ayuda;  // help context
    Regla regla;
    Orden orden;
    const char* argumento;
    bool deshabilitado = false;  // at start
};

std::span<const ElementoMenu> MenuDatos();

// Fills the window's menu bar with the full menu, routes every item to its
// command and returns every action by its object name (menus included: the
// action of a menu carries its name).
QHash<QString, QAction*> ConstruirMenuDatos(TMainForm& v);

}  // namespace medranto
