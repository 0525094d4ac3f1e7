// The tool bar of the main window with its four tool panels.
#pragma once

#include <QHash>
#include <QString>
#include <QStyle>
#include <span>

#include "app/ventanas/rutas_ordenes.h"

class QAction;
class QComboBox;
class QFontComboBox;
class QToolButton;
class QWidget;

namespace medranto {

class TMainForm;

enum class PanelBoton : unsigned char { Abrir, Guardar, Datos, Soluc };

// A tool button: its panel, name, hint "tool tip|status text", icon, and
// the command it is routed to.
struct BotonHerramienta {
    PanelBoton panel;
    const char* nombre;
    const char* pista;
    QStyle::StandardPixmap icono;
    Regla regla;
    Orden orden;
    const char* argumento;
};

std::span<const BotonHerramienta> BotonesHerramientas();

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

// Builds the panels in the window's tool bar and routes every button.
PanelesHerramientas ConstruirPanelesHerramientas(TMainForm& v);

}  // namespace medranto
