/*
 * Steps the user through a fixed table of pages. The Anterior and Siguiente buttons move `paso_`,
 * and `MostrarPaso` then derives the text, the help context and the one visible tab from the table
 * entry for that step. The data frame and the main window are changed from the constructor on and
 * put back in `closeEvent`, where `restaurado_` makes that happen once. The frame is asked for
 * anew each time and may be null, in which case the tabs are left alone.
 */
#include "dataentry/asistente_entrar_datos.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolBar>
#include <array>

#include "app/ventanas/main_form.h"
#include "dataentry/marco_datos.h"
#include "model/modelo.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// `clave` is looked up in the language section "AsistenteEntrarDatos", with `defecto` passed along
// as the default text. `contextoAyuda` is kept for whoever asks through `ContextoAyuda()`.
struct DefPaso {
    const char* clave;
    const char* defecto;  // 8-bit text
    TMarcoDatos::Pagina pagina;
    int contextoAyuda;
};

// The order here is the order of the guide. Steps 8 to 10 go back to the tabs and help contexts of
// steps 2 to 4 with other texts, so a page does not identify a step. The array takes its size from
// `NumPasos`: with fewer entries than that, the last ones would hold null texts. The literal is
// split after `\xED` where an "a" follows, because a hex escape would take that letter as another
// digit.
constexpr std::array<DefPaso, TFormAsistenteEntrarDatos::NumPasos> kPasos = {{
    {"LTextoNomAsg", "Escriba las abreviaturas y los nombres de todas las asignaturas que vaya a usar.",
     TMarcoDatos::TabNomAsg, 1032},
    {"LTextoProfes", "Complete la ficha de todos los profesores, incluyendo las preferencias.", TMarcoDatos::TabProfes,
     1033},
    {"LTextoGrupos", "Complete la ficha de todos los grupos, incluyendo las preferencias.", TMarcoDatos::TabGrupos, 1034},
    {"LTextoAulas", "Complete la ficha de todas las aulas, incluyendo las preferencias.", TMarcoDatos::TabAulas, 1035},
    {"LTextoDepart",
     "Escriba asignaturas de los departamentos. Consulte la ayuda para elegir entre las distintas v\xED" "as posibles",
     TMarcoDatos::TabDepart, 1036},
    {"LTextoAsig", "Escriba una l\xEDnea para cada asignatura de cada grupo.", TMarcoDatos::TabAsig, 1038},
    {"LTextoConex", "Revise las conexiones.", TMarcoDatos::TabConex, 1040},
    {"LTextoProfes2", "Revise las horas de todos los profesores, comprobando las sumas.", TMarcoDatos::TabProfes, 1033},
    {"LTextoGrupos2", "Revise las horas de todos los grupos, comprobando las sumas.", TMarcoDatos::TabGrupos, 1034},
    {"LTextoAulas2", "Revise las horas de todas las aulas, comprobando las sumas.", TMarcoDatos::TabAulas, 1035},
}};

// The tabs the guide hides and gives back, always; and those only while
// their option is on.
constexpr std::array<TMarcoDatos::Pagina, 9> kPestanasFijas = {
    TMarcoDatos::TabNomAsg, TMarcoDatos::TabProfes, TMarcoDatos::TabGrupos,
    TMarcoDatos::TabAulas,  TMarcoDatos::TabDepart, TMarcoDatos::TabAsig,
    TMarcoDatos::TabConex,  TMarcoDatos::TabResPref, TMarcoDatos::TabComent};

// The options are read from the model at each call, so hiding and restoring both go by their value
// at that moment.
std::array<std::pair<TMarcoDatos::Pagina, bool>, 3> PestanasOpcionales() {
    const TModelo& m = M();
    return {{{TMarcoDatos::TabPGA, m.usarPrGrAs != 0},
             {TMarcoDatos::TabAsigProf, m.usarProfIndet != 0},
             {TMarcoDatos::TabConcierto, m.usarConcierto != 0}}};
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

// The bar is found by its object name, so renaming it would turn this into a silent no-op.
void BarraInicio(TMainForm& v, bool visible) {
    if (auto* barra = v.findChild<QToolBar*>(QStringLiteral("SpeedBarInicio"))) barra->setVisible(visible);
}

}  // namespace

TFormAsistenteEntrarDatos::TFormAsistenteEntrarDatos(TMainForm& principal)
    : QWidget(&principal, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), principal_(principal) {
    // The style sheet below selects the window by this name; without it the border would not be
    // drawn.
    setObjectName(QStringLiteral("FormAsistenteEntrarDatos"));
    setWindowTitle(QStringLiteral("Asistente entrar datos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);  // the data are typed in the main window
    // The added 4 is the 2-pixel border on both sides, which gives a window of 522 by 73.
    setFixedSize(518 + 4, 69 + 4);
    setStyleSheet(QStringLiteral("#FormAsistenteEntrarDatos { border: 2px solid gray; }"));
    // A subclass of QWidget paints a style sheet's border and background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);

    lTitulo_ = new QLabel(QStringLiteral("Asistente para entrada de datos"), this);
    lTitulo_->setObjectName(QStringLiteral("LTitulo"));
    lTitulo_->setStyleSheet(QStringLiteral("color: navy; font: bold 13px Arial;"));
    lTexto_ = new QLabel(this);
    lTexto_->setObjectName(QStringLiteral("LTexto"));
    lTexto_->setWordWrap(true);
    lTexto_->setFixedWidth(500);
    lTexto_->setStyleSheet(QStringLiteral("color: maroon; font: bold 11px Arial;"));
    auto* anterior = Boton(this, "BAnterior", QStringLiteral("&Anterior"));
    auto* siguiente = Boton(this, "BSiguiente", QStringLiteral("&Siguiente"));
    auto* ayuda = Boton(this, "BAyuda", QStringLiteral("A&yuda"));
    auto* cerrar = Boton(this, "BCerrar", QStringLiteral("&Cerrar"));

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(8, 2, 8, 2);
    capa->setSpacing(0);
    capa->addWidget(lTitulo_);
    capa->addWidget(lTexto_, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* b : {anterior, siguiente, ayuda, cerrar}) {
        b->setFixedHeight(20);
        botones->addWidget(b);
    }
    capa->addLayout(botones);
    // There is no title bar to drag by, so the two labels serve as the handle, through
    // `eventFilter`.
    for (QLabel* l : {lTitulo_, lTexto_}) l->installEventFilter(this);
    connect(anterior, &QPushButton::clicked, this, &TFormAsistenteEntrarDatos::BAnteriorClick);
    connect(siguiente, &QPushButton::clicked, this, &TFormAsistenteEntrarDatos::BSiguienteClick);
    connect(cerrar, &QPushButton::clicked, this, &TFormAsistenteEntrarDatos::BCerrarClick);

    // The bottom right corner of the screen.
    const QRect pantalla = principal.screen()->geometry();
    // On a 1920 by 1080 screen this gives x = 1920 - 522 - 10 = 1388 and y = 930, so 77 pixels
    // stay free below the window.
    move(pantalla.width() - width() - 10, pantalla.height() - 150);
    OcultarPestanas();
    MostrarPaso();
    principal.FijarAnchoPanelInfo(500);
}

// Safe to repeat, since it only sets states: each change of step runs it again to clear the
// previous step's tab. Without a frame it returns before touching the main window.
void TFormAsistenteEntrarDatos::OcultarPestanas() {
    TMarcoDatos* marco = principal_.marcoDatos();
    if (!marco) return;
    marco->DibujoPropioPestanas(false);
    for (TMarcoDatos::Pagina p : kPestanasFijas) marco->VerPestana(p, false);
    for (const auto& [p, opcion] : PestanasOpcionales())
        if (opcion) marco->VerPestana(p, false);
    principal_.Layout(2);
    BarraInicio(principal_, false);
    principal_.menuBar()->setVisible(false);
}

// Every tab is made visible before the page changes, so the frame ends on the subject names
// whatever step was showing.
void TFormAsistenteEntrarDatos::RestaurarPestanas() {
    TMarcoDatos* marco = principal_.marcoDatos();
    if (!marco) return;
    for (TMarcoDatos::Pagina p : kPestanasFijas) marco->VerPestana(p, true);
    for (const auto& [p, opcion] : PestanasOpcionales())
        if (opcion) marco->VerPestana(p, true);
    marco->CambiarPagina(TMarcoDatos::TabNomAsg);
    principal_.Layout(1);
    BarraInicio(principal_, true);
    principal_.menuBar()->setVisible(true);
}

// The step's tab alone, made current as a user's change of tab would
// (the tab of the step left is committed and checked).
void TFormAsistenteEntrarDatos::MostrarPaso() {
    OcultarPestanas();
    // Steps count from 1 and the table from 0: step 8 reads entry 7, the second visit to the
    // teachers. The index stays in range because the two buttons keep `paso_` between 1 and
    // `NumPasos`.
    const DefPaso& paso = kPasos[static_cast<std::size_t>(paso_ - 1)];
    lTexto_->setText(QDesdeAnsi(TraducirEnSeccion("AsistenteEntrarDatos", paso.clave, paso.defecto, BufMensaje.data(), BufMensaje.size())));
    contextoAyuda_ = paso.contextoAyuda;
    if (TMarcoDatos* marco = principal_.marcoDatos()) {
        // The tab has just been hidden with the others, so it is shown first and only then made
        // current.
        marco->VerPestana(paso.pagina, true);
        marco->CambiarPagina(paso.pagina);
    }
}

// On the last step this does nothing; the guide stays open until it is closed.
void TFormAsistenteEntrarDatos::BSiguienteClick() {
    if (paso_ >= NumPasos) return;
    ++paso_;
    MostrarPaso();
}

void TFormAsistenteEntrarDatos::BAnteriorClick() {
    if (paso_ <= 1) return;
    --paso_;
    MostrarPaso();
}

// Only part of the way back is done here: `close()` leads to `closeEvent`, which restores the tabs
// and bars. The window deletes itself on closing, so nothing may use it afterwards.
void TFormAsistenteEntrarDatos::BCerrarClick() {
    if (TMarcoDatos* marco = principal_.marcoDatos()) marco->DibujoPropioPestanas(true);
    principal_.PonerTitulo();
    close();
}

// The keys are typed in the main window, and this one takes no focus from
// the keyboard: there the buttons answer their Alt letters too, as the
// language file gives them.
void TFormAsistenteEntrarDatos::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // A window can be shown more than once. A second set of shortcuts with the same keys would
    // make them ambiguous, and Qt would then activate neither; after closing none may be created
    // again.
    if (!atajos_.empty() || restaurado_) return;
    for (QPushButton* b : findChildren<QPushButton*>()) {
        // The letter comes from the button's text at the time of showing, so the text must be
        // final by then. The main window is the parent, which makes the keys work there but also
        // lets the shortcuts outlive the guide unless `closeEvent` deletes them.
        auto* atajo = new QShortcut(QKeySequence::mnemonic(b->text()), &principal_);
        connect(atajo, &QShortcut::activated, b, &QPushButton::click);
        atajos_.push_back(atajo);
    }
}

// However the guide closes, the frame and the main window come back.
void TFormAsistenteEntrarDatos::closeEvent(QCloseEvent* evento) {
    if (!restaurado_) {
        // Set before the work, so that another close event before the deferred deletion does not
        // restore twice.
        restaurado_ = true;
        qDeleteAll(atajos_);  // the menu bar's letters come back
        // `qDeleteAll` leaves the pointers in the vector, now dangling.
        atajos_.clear();
        if (TMarcoDatos* marco = principal_.marcoDatos()) marco->DibujoPropioPestanas(true);
        RestaurarPestanas();
    }
    QWidget::closeEvent(evento);
}

// Press and release both reach the label where the press began, so their positions share one
// origin. The event is passed on, not consumed.
bool TFormAsistenteEntrarDatos::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lTexto_ || objeto == lTitulo_) {
        if (evento->type() == QEvent::MouseButtonPress)
            Draw3D1MouseDown(static_cast<QMouseEvent*>(evento)->position().toPoint());
        else if (evento->type() == QEvent::MouseButtonRelease)
            Draw3D1MouseUp(static_cast<QMouseEvent*>(evento)->position().toPoint());
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFormAsistenteEntrarDatos::Draw3D1MouseDown(const QPoint& donde) { inicioArrastre_ = donde; }

// The window moves by the drag and stays whole on the screen.
void TFormAsistenteEntrarDatos::Draw3D1MouseUp(const QPoint& donde) {
    const QRect pantalla = screen()->geometry();
    // The window stands still during the drag, so the difference of the two label positions is the
    // distance moved: pressed at (10, 5) and released at (60, 25), it moves by (50, 20).
    QPoint p = pos() + donde - inicioArrastre_;
    p.setX(std::max(p.x(), 0));
    p.setY(std::max(p.y(), 0));
    // With a 1920-pixel screen and the 522-pixel window, an x of 1500 would end at 2022 and is
    // brought back to 1398.
    if (p.x() + width() > pantalla.width()) p.setX(pantalla.width() - width());
    if (p.y() + height() > pantalla.height()) p.setY(pantalla.height() - height());
    move(p);
}

}  // namespace medranto
