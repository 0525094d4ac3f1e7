// The tool bar of the main window with its four tool panels.
#pragma once

#include <QHash>
#include <QString>

class QAction;
class QComboBox;
class QFontComboBox;
class QMainWindow;
class QToolButton;
class QWidget;

namespace medranto {

// A panel of the tool bar; the bar shows or hides it through its action.
struct PanelHerramientas {
    QWidget* widget = nullptr;
    QAction* accion = nullptr;
    void mostrar(bool visible) const;
    bool visible() const;
};

struct PanelesHerramientas {
    PanelHerramientas abrir;    // PanelSBAbrir: always shown
    PanelHerramientas guardar;  // PanelSBGuardar: shown with a timetable
    PanelHerramientas datos;    // PanelSBDatos: while the data frame is active
    PanelHerramientas soluc;    // PanelSBSoluc: while a solution frame is active
    QComboBox* estilos = nullptr;
    QFontComboBox* fuente = nullptr;
    QComboBox* tamanoFuente = nullptr;
    QHash<QString, QToolButton*> botones;  // by object name
};

PanelesHerramientas ConstruirPanelesHerramientas(QMainWindow* ventana);

}  // namespace medranto
