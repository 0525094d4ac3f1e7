/*
 * Builds the main window's tool bar from a constant table of button rows.
 * ConstruirPanelesHerramientas adds the bar, makes four panels in it, and has PonerBotones fill
 * each panel with the rows that carry its tag; the style, font and size controls are then appended
 * by hand. A click passes its row's name, rule, command and argument to Encaminar, so a button's
 * behaviour is changed in the table. The result holds plain pointers to widgets that Qt parents
 * own, and panels are shown or hidden through their tool bar actions.
 */
#include "app/ventanas/paneles_herramientas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "app/ventanas/main_form.h"
#include "app/ventanas/ordenes_principal.h"

namespace medranto {

namespace {

// Rows of one panel appear from left to right in the order they have here. Rows that share a
// command are told apart by the last field: the three ordenes::Layout rows pass "1", "2" and "3".
// The object names must stay unique, because they are the keys of the botones hash.
constexpr BotonHerramienta kBotones[] = {
    {PanelBoton::Abrir, "SpeedButton4", "Nuevo horario|Nuevo horario", QStyle::SP_FileIcon, Regla::Siempre, ordenes::FileNew, ""},
    {PanelBoton::Abrir, "SpeedButton8", "Abrir horario|Abrir horario", QStyle::SP_DialogOpenButton, Regla::Siempre, ordenes::FileOpen, ""},
    {PanelBoton::Guardar, "SpeedButton3", "Salvar horario|Salvar horario", QStyle::SP_DialogSaveButton, Regla::Siempre, ordenes::Salvar, ""},
    {PanelBoton::Guardar, "SpeedButton5", "Solución nueva|Solución nueva", QStyle::SP_FileDialogNewFolder, Regla::Siempre, ordenes::NuevaSoluc, ""},
    {PanelBoton::Guardar, "SpeedButton9", "Imprimir|Imprimir", QStyle::SP_FileDialogDetailedView, Regla::Siempre, ordenes::Imprimir, ""},
    {PanelBoton::Guardar, "SBLayout1", "Ver Datos y Solución|Ver Datos y Solución", QStyle::SP_TitleBarNormalButton, Regla::Siempre, ordenes::Layout, "1"},
    {PanelBoton::Guardar, "SBLayout2", "Ver solo Datos|Ver solo Datos", QStyle::SP_ArrowUp, Regla::Siempre, ordenes::Layout, "2"},
    {PanelBoton::Guardar, "SBLayout3", "Ver solo Solución|Ver solo Solución", QStyle::SP_ArrowDown, Regla::Siempre, ordenes::Layout, "3"},
    {PanelBoton::Datos, "SpeedButtonCorta", "Cortar|Cortar", QStyle::SP_DialogDiscardButton, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::Cortar>, ""},
    {PanelBoton::Datos, "SpeedButtonCopia", "Copiar|Copiar", QStyle::SP_FileLinkIcon, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::Copiar>, ""},
    {PanelBoton::Datos, "SpeedButtonPega", "Pegar|Pegar", QStyle::SP_DialogApplyButton, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::Pegar>, ""},
    {PanelBoton::Datos, "SpeedButtonBusca", "Buscar|Buscar y/o reemplazar", QStyle::SP_FileDialogContentsView, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::MBuscarClick>, ""},
    {PanelBoton::Datos, "SpeedButtonFiltro", "Filtrar|Filtrar", QStyle::SP_FileDialogListView, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::Filtrar>, ""},
    {PanelBoton::Soluc, "SpeedButtonCopiar", "Copiar sesión|Copiar", QStyle::SP_FileLinkIcon, Regla::Soluc, ordenes::SpeedButtonCopiarClick, ""},
    {PanelBoton::Soluc, "SpeedButtonQuitar", "Quitar sesión (cortar)|Quitar(cortar)|", QStyle::SP_DialogDiscardButton, Regla::Soluc, ordenes::OrdenDeMarcoSoluc, "MQuitar"},
    {PanelBoton::Soluc, "SpeedButtonPoner", "Poner sesión(Pegar)|Poner(Pegar)", QStyle::SP_DialogApplyButton, Regla::Soluc, ordenes::OrdenDeMarcoSoluc, "MPoner"},
    {PanelBoton::Soluc, "SpeedButtonConfCelda", "Configurar celda|Configurar celda", QStyle::SP_FileDialogInfoView, Regla::Soluc, ordenes::ConfigurarCelda, ""},
    {PanelBoton::Soluc, "SpeedButtonUndo", "Deshacer", QStyle::SP_ArrowBack, Regla::Soluc, ordenes::Deshacer, ""},
    {PanelBoton::Soluc, "SpeedButtonRedo", "Rehacer", QStyle::SP_ArrowForward, Regla::Soluc, ordenes::Rehacer, ""},
    {PanelBoton::Soluc, "SpeedButtonFijar", "Fijar sesión|Fijar sesión", QStyle::SP_DialogYesButton, Regla::Soluc, ordenes::OrdenDeMarcoSoluc, "MFijar"},
    {PanelBoton::Soluc, "SpeedButtonfijartodo", "Fijar todo|Fijar todo", QStyle::SP_DialogYesToAllButton, Regla::Soluc, ordenes::OrdenDeMarcoSoluc, "MFijarTodo"},
    {PanelBoton::Soluc, "SpeedButtonFijarhorario", "Fijar horario completo|Fijar horario completo", QStyle::SP_DriveHDIcon, Regla::Soluc, ordenes::OrdenDeMarcoSoluc, "MFijarHorario"},
    {PanelBoton::Soluc, "SpeedButtonMarcar", "Marcar sesión|Marcar", QStyle::SP_DialogOkButton, Regla::Soluc, ordenes::OrdenDeMarcoSoluc, "MMarcar"},
    {PanelBoton::Soluc, "SpeedButtonMarcartodo", "Marcar todo|Marcar todo", QStyle::SP_DialogSaveAllButton, Regla::Soluc, ordenes::OrdenDeMarcoSoluc, "MMarcarTodo"},
    {PanelBoton::Soluc, "SpeedButtonPermutar", "Permutar|Permutar", QStyle::SP_BrowserReload, Regla::Soluc, ordenes::OrdenDeMarcoSoluc, "MPermutar"},
    {PanelBoton::Soluc, "SpeedButtonIntercambiar", "Intercambiar|Intercambiar", QStyle::SP_MediaSeekForward, Regla::Soluc, ordenes::OrdenDeMarcoSoluc, "MIntercambiar"},
    {PanelBoton::Soluc, "SpeedButtonCopiaClip", "Copiar|Copiar horarios en el prortapapeles de Windows", QStyle::SP_DialogResetButton, Regla::Soluc, ordenes::CopiaClip, ""},
};

// These are only the sizes offered in the list; the box that shows them is editable, so another
// value can be typed.
constexpr int kTamanos[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Returns the panel together with the action that addWidget creates for it. Both are needed: a
// widget placed in a QToolBar is shown and hidden through that action, not through its own
// setVisible.
PanelHerramientas NuevoPanel(QToolBar* barra, const char* nombre) {
    auto* panel = new QWidget(barra);
    panel->setObjectName(QString::fromLatin1(nombre));
    auto* fila = new QHBoxLayout(panel);
    fila->setContentsMargins(2, 0, 6, 0);
    fila->setSpacing(1);
    return {panel, barra->addWidget(panel)};
}

// Walks the whole table and skips rows of other panels, so the rows of one panel need not be
// adjacent. The panel must already have its layout, which NuevoPanel gives it.
void PonerBotones(TMainForm& v, QWidget* panel, PanelBoton cual, PanelesHerramientas& p) {
    for (const BotonHerramienta& b : kBotones) {
        if (b.panel != cual) continue;
        auto* boton = new QToolButton(panel);
        boton->setObjectName(QString::fromLatin1(b.nombre));
        boton->setAutoRaise(true);
        boton->setIcon(panel->style()->standardIcon(b.icono));
        // The hint is split at '|' into tool tip and status text. "Buscar|Buscar y/o reemplazar"
        // gives one of each; "Deshacer" has a single part, so the status text falls back to the
        // tool tip; a trailing '|' only adds an empty third part that is not read.
        const QStringList partes = QString::fromUtf8(b.pista).split(QLatin1Char('|'));
        boton->setToolTip(partes.value(0));
        boton->setStatusTip(partes.value(1, partes.value(0)));
        // The row is captured by reference, which holds because kBotones has static storage and
        // outlives the buttons. The window is the context object, so Qt drops the connection when
        // the window is destroyed.
        QObject::connect(boton, &QToolButton::clicked, &v, [&v, &b] {
            Encaminar(v, QString::fromLatin1(b.nombre), b.regla, b.orden, b.argumento);
        });
        panel->layout()->addWidget(boton);
        // The name set above is the key, so a button can be found later by its object name.
        p.botones.insert(boton->objectName(), boton);
    }
}

}  // namespace

// The span points into the static table, so callers may keep it for the whole run.
std::span<const BotonHerramienta> BotonesHerramientas() { return kBotones; }

// Each call adds another bar to the window. The order of the NuevoPanel calls fixes the order of
// the panels in the bar, and within a panel widgets stand in the order they are added, so the
// table's buttons come before the hand-made controls.
PanelesHerramientas ConstruirPanelesHerramientas(TMainForm& v) {
    auto* barra = v.addToolBar(QStringLiteral("SpeedBarInicio"));
    barra->setObjectName(QStringLiteral("SpeedBarInicio"));
    barra->setMovable(false);
    PanelesHerramientas p;

    p.abrir = NuevoPanel(barra, "PanelSBAbrir");
    PonerBotones(v, p.abrir.widget, PanelBoton::Abrir, p);
    auto* lEstilos = new QLabel(QStringLiteral("Estilos"), p.abrir.widget);
    lEstilos->setObjectName(QStringLiteral("LEstilos"));
    p.estilos = new QComboBox(p.abrir.widget);
    p.estilos->setObjectName(QStringLiteral("CBEstilos"));
    p.estilos->setMinimumWidth(140);
    p.abrir.widget->layout()->addWidget(lEstilos);
    p.abrir.widget->layout()->addWidget(p.estilos);

    p.guardar = NuevoPanel(barra, "PanelSBGuardar");
    PonerBotones(v, p.guardar.widget, PanelBoton::Guardar, p);

    p.datos = NuevoPanel(barra, "PanelSBDatos");
    PonerBotones(v, p.datos.widget, PanelBoton::Datos, p);
    auto* sincro = new QCheckBox(QStringLiteral("Sincro"), p.datos.widget);
    sincro->setObjectName(QStringLiteral("CBSincro"));
    p.fuente = new QFontComboBox(p.datos.widget);
    p.fuente->setObjectName(QStringLiteral("OvcFontComboBox"));
    p.fuente->setToolTip(QStringLiteral("Fuentes"));
    p.fuente->setStatusTip(QStringLiteral("Seleccionar fuente"));
    p.tamanoFuente = new QComboBox(p.datos.widget);
    p.tamanoFuente->setObjectName(QStringLiteral("OvcComboSizeFontBox"));
    p.tamanoFuente->setEditable(true);
    // A typed size stays in the edit field and is not added to the list, which keeps the offered
    // sizes as they are in kTamanos.
    p.tamanoFuente->setInsertPolicy(QComboBox::NoInsert);
    p.tamanoFuente->setToolTip(QStringLiteral("Tamaño"));
    p.tamanoFuente->setStatusTip(QStringLiteral("Seleccionar tamaño de fuente"));
    for (int t : kTamanos) p.tamanoFuente->addItem(QString::number(t));
    // The casts give the braced list one element type; without them the three different pointer
    // types would not compile.
    for (QWidget* w : {static_cast<QWidget*>(sincro), static_cast<QWidget*>(p.fuente), static_cast<QWidget*>(p.tamanoFuente)})
        p.datos.widget->layout()->addWidget(w);

    p.soluc = NuevoPanel(barra, "PanelSBSoluc");
    PonerBotones(v, p.soluc.widget, PanelBoton::Soluc, p);

    // Only the opening panel is visible at first. The other three wait hidden until a caller shows
    // them with mostrar.
    for (const PanelHerramientas* panel : {&p.guardar, &p.datos, &p.soluc}) panel->mostrar(false);
    return p;
}

// Both methods need a panel made by NuevoPanel, since accion is null in a default one. visible()
// answers from the action's flag, not from whether the widget is on screen.
void PanelHerramientas::mostrar(bool v) const { accion->setVisible(v); }
bool PanelHerramientas::visible() const { return accion->isVisible(); }

}  // namespace medranto
