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

namespace medranto {

namespace {

// A tool button: name, hint "tool tip|status text", icon.
struct Boton {
    const char* nombre;
    const char* pista;
    QStyle::StandardPixmap icono;
};

constexpr Boton kAbrir[] = {
    {"SpeedButton4", "Nuevo horario|Nuevo horario", QStyle::SP_FileIcon},
    {"SpeedButton8", "Abrir horario|Abrir horario", QStyle::SP_DialogOpenButton},
};
constexpr Boton kGuardar[] = {
    {"SpeedButton3", "Salvar horario|Salvar horario", QStyle::SP_DialogSaveButton},
    {"SpeedButton5", "Solución nueva|Solución nueva", QStyle::SP_FileDialogNewFolder},
    {"SpeedButton9", "Imprimir|Imprimir", QStyle::SP_FileDialogDetailedView},
    {"SBLayout1", "Ver Datos y Solución|Ver Datos y Solución", QStyle::SP_TitleBarNormalButton},
    {"SBLayout2", "Ver solo Datos|Ver solo Datos", QStyle::SP_ArrowUp},
    {"SBLayout3", "Ver solo Solución|Ver solo Solución", QStyle::SP_ArrowDown},
};
constexpr Boton kDatos[] = {
    {"SpeedButtonCorta", "Cortar|Cortar", QStyle::SP_DialogDiscardButton},
    {"SpeedButtonCopia", "Copiar|Copiar", QStyle::SP_FileLinkIcon},
    {"SpeedButtonPega", "Pegar|Pegar", QStyle::SP_DialogApplyButton},
    {"SpeedButtonBusca", "Buscar|Buscar y/o reemplazar", QStyle::SP_FileDialogContentsView},
    {"SpeedButtonFiltro", "Filtrar|Filtrar", QStyle::SP_FileDialogListView},
};
constexpr Boton kSoluc[] = {
    {"SpeedButtonCopiar", "Copiar sesión|Copiar", QStyle::SP_FileLinkIcon},
    {"SpeedButtonQuitar", "Quitar sesión (cortar)|Quitar(cortar)|", QStyle::SP_DialogDiscardButton},
    {"SpeedButtonPoner", "Poner sesión(Pegar)|Poner(Pegar)", QStyle::SP_DialogApplyButton},
    {"SpeedButtonConfCelda", "Configurar celda|Configurar celda", QStyle::SP_FileDialogInfoView},
    {"SpeedButtonUndo", "Deshacer", QStyle::SP_ArrowBack},
    {"SpeedButtonRedo", "Rehacer", QStyle::SP_ArrowForward},
    {"SpeedButtonFijar", "Fijar sesión|Fijar sesión", QStyle::SP_DialogYesButton},
    {"SpeedButtonfijartodo", "Fijar todo|Fijar todo", QStyle::SP_DialogYesToAllButton},
    {"SpeedButtonFijarhorario", "Fijar horario completo|Fijar horario completo", QStyle::SP_DriveHDIcon},
    {"SpeedButtonMarcar", "Marcar sesión|Marcar", QStyle::SP_DialogOkButton},
    {"SpeedButtonMarcartodo", "Marcar todo|Marcar todo", QStyle::SP_DialogSaveAllButton},
    {"SpeedButtonPermutar", "Permutar|Permutar", QStyle::SP_BrowserReload},
    {"SpeedButtonIntercambiar", "Intercambiar|Intercambiar", QStyle::SP_MediaSeekForward},
    {"SpeedButtonCopiaClip", "Copiar|Copiar horarios en el prortapapeles de Windows", QStyle::SP_DialogResetButton},
};

constexpr int kTamanos[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

PanelHerramientas NuevoPanel(QToolBar* barra, const char* nombre) {
    auto* panel = new QWidget(barra);
    panel->setObjectName(QString::fromLatin1(nombre));
    auto* fila = new QHBoxLayout(panel);
    fila->setContentsMargins(2, 0, 6, 0);
    fila->setSpacing(1);
    return {panel, barra->addWidget(panel)};
}

template <std::size_t N>
void PonerBotones(QWidget* panel, const Boton (&botones)[N], PanelesHerramientas& p) {
    for (const Boton& b : botones) {
        auto* boton = new QToolButton(panel);
        boton->setObjectName(QString::fromLatin1(b.nombre));
        boton->setAutoRaise(true);
        boton->setIcon(panel->style()->standardIcon(b.icono));
        const QStringList partes = QString::fromUtf8(b.pista).split(QLatin1Char('|'));
        boton->setToolTip(partes.value(0));
        boton->setStatusTip(partes.value(1, partes.value(0)));
        panel->layout()->addWidget(boton);
        p.botones.insert(boton->objectName(), boton);
    }
}

}  // namespace

PanelesHerramientas ConstruirPanelesHerramientas(QMainWindow* ventana) {
    auto* barra = ventana->addToolBar(QStringLiteral("SpeedBarInicio"));
    barra->setObjectName(QStringLiteral("SpeedBarInicio"));
    barra->setMovable(false);
    PanelesHerramientas p;

    p.abrir = NuevoPanel(barra, "PanelSBAbrir");
    PonerBotones(p.abrir.widget, kAbrir, p);
    auto* lEstilos = new QLabel(QStringLiteral("Estilos"), p.abrir.widget);
    lEstilos->setObjectName(QStringLiteral("LEstilos"));
    p.estilos = new QComboBox(p.abrir.widget);
    p.estilos->setObjectName(QStringLiteral("CBEstilos"));
    p.estilos->setMinimumWidth(140);
    p.abrir.widget->layout()->addWidget(lEstilos);
    p.abrir.widget->layout()->addWidget(p.estilos);

    p.guardar = NuevoPanel(barra, "PanelSBGuardar");
    PonerBotones(p.guardar.widget, kGuardar, p);

    p.datos = NuevoPanel(barra, "PanelSBDatos");
    PonerBotones(p.datos.widget, kDatos, p);
    auto* sincro = new QCheckBox(QStringLiteral("Sincro"), p.datos.widget);
    sincro->setObjectName(QStringLiteral("CBSincro"));
    p.fuente = new QFontComboBox(p.datos.widget);
    p.fuente->setObjectName(QStringLiteral("OvcFontComboBox"));
    p.fuente->setToolTip(QStringLiteral("Fuentes"));
    p.fuente->setStatusTip(QStringLiteral("Seleccionar fuente"));
    p.tamanoFuente = new QComboBox(p.datos.widget);
    p.tamanoFuente->setObjectName(QStringLiteral("OvcComboSizeFontBox"));
    p.tamanoFuente->setEditable(true);
    p.tamanoFuente->setToolTip(QStringLiteral("Tamaño"));
    p.tamanoFuente->setStatusTip(QStringLiteral("Seleccionar tamaño de fuente"));
    for (int t : kTamanos) p.tamanoFuente->addItem(QString::number(t));
    for (QWidget* w : {static_cast<QWidget*>(sincro), static_cast<QWidget*>(p.fuente), static_cast<QWidget*>(p.tamanoFuente)})
        p.datos.widget->layout()->addWidget(w);

    p.soluc = NuevoPanel(barra, "PanelSBSoluc");
    PonerBotones(p.soluc.widget, kSoluc, p);

    for (const PanelHerramientas* panel : {&p.guardar, &p.datos, &p.soluc}) panel->mostrar(false);
    return p;
}

void PanelHerramientas::mostrar(bool v) const { accion->setVisible(v); }
bool PanelHerramientas::visible() const { return accion->isVisible(); }

}  // namespace medranto
