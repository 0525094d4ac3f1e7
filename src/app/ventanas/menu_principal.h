// The main menu of the main window, built from a table of its items.
#pragma once

#include <QAction>
#include <QHash>
#include <QString>

class QMenuBar;

namespace medranto {

// Fills the menu bar with the full menu and returns every action by its
// object name (menus included: the action of a menu carries its name).
QHash<QString, QAction*> ConstruirMenuDatos(QMenuBar* barra);

}  // namespace medranto
