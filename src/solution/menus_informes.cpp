/*
 * Builds two popup menus for a solution frame's report grids and carries out the items that act on
 * the current row. Each connected grid carries its menu as a property, so the event filter can
 * offer it the shortcuts, and a right click opens the same menu. Both routes use AlAbrir to enable
 * the items for the present state. The session of the row goes into the marks of M().Edicion, and
 * generation runs are requested through the frame's generar signal.
 */
#include "solution/menus_informes.h"

#include <QAction>
#include <QMenu>

#include "editing/ficha_sesion.h"
#include "model/modelo.h"
#include "solution/almacen/informes_sesiones.h"
#include "solution/edicion_soluc.h"
#include "solution/informes_soluc.h"
#include "solution/marco_soluc.h"

namespace medranto {

// The frame must already have its edition object and its report pages, because both are used here
// to connect items and grids.
MenusInformes::MenusInformes(TMarcoSoluc& marco) : QObject(&marco), marco_(marco) {
    sinColocar_ = Menu("PopupMenuSinColocar");
    connect(AccionDeMenu(*sinColocar_, "MCopiar1", "&Copiar", QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, this, &MenusInformes::MCopiar1Click);
    connect(AccionDeMenu(*sinColocar_, "MPonerGenerar", "&Poner (Generar)", QKeySequence(Qt::CTRL | Qt::Key_G)), &QAction::triggered, this,
            &MenusInformes::MPonerGenerarClick);
    otros_ = Menu("PopupMenuOtrosInformes");
    connect(AccionDeMenu(*otros_, "MCopiar2", "&Copiar", QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, this, &MenusInformes::MCopiar1Click);
    connect(AccionDeMenu(*otros_, "MMoverGenerar1", "&Mover (Generar)", QKeySequence(Qt::CTRL | Qt::Key_G)), &QAction::triggered, marco_.edicion(),
            &EdicionSoluc::MMoverGenerarClick);
    for (auto [menu, nombre] : {std::pair{sinColocar_, "MAsistentePonerGenerar"}, {otros_, "MAsistenteMoverGenerar"}})
        connect(AccionDeMenu(*menu, nombre, "&Asistente (Generar)", QKeySequence(Qt::CTRL | Qt::Key_A)), &QAction::triggered, this,
                [this] { emit marco_.generar(QStringLiteral("Asistente")); });
    PaginasInformes* informes = marco_.informes();
    Conectar(informes->rejilla(Informe::NoColocadas), sinColocar_);
    for (Informe i : {Informe::Colocadas, Informe::Fijas, Informe::Marcadas, Informe::Reasignadas, Informe::NoProhib,
                      Informe::NoPrefer, Informe::NoAlter, Informe::ProfDisp, Informe::AulasDisp})
        Conectar(informes->rejilla(i), otros_);
}

QMenu* MenusInformes::Menu(const char* nombre) {
    auto* menu = new QMenu(&marco_);
    menu->setObjectName(QString::fromLatin1(nombre));
    return menu;
}

// The menu is kept as a property of the grid, which lets one filter serve grids with different
// menus.
void MenusInformes::Conectar(RejillaInforme* rejilla, QMenu* menu) {
    rejilla->setProperty("menu", QVariant::fromValue(menu));
    rejilla->installEventFilter(this);
    rejilla->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt gives this position in viewport coordinates, hence the mapping through
    // the viewport and not the grid.
    connect(rejilla, &QWidget::customContextMenuRequested, this, [this, rejilla, menu](const QPoint& p) {
        AlAbrir(menu);
        menu->exec(rejilla->viewport()->mapToGlobal(p));
    });
}

void MenusInformes::AlAbrir(QMenu* menu) {
    if (menu == sinColocar_) PopupMenuSinColocarPopup();
    else PopupMenuOtrosInformesPopup();
}

// An object without the property yields a null menu, and its event goes on untouched.
bool MenusInformes::eventFilter(QObject* objeto, QEvent* e) {
    auto* menu = objeto->property("menu").value<QMenu*>();
    return menu && AtajoDeMenu(*menu, e, [this, menu] { AlAbrir(menu); });
}

// Items are found by the object names used in the constructor, so both places must change
// together.
void MenusInformes::PopupMenuSinColocarPopup() {
    sinColocar_->findChild<QAction*>(QStringLiteral("MPonerGenerar"))->setEnabled(EdicionPermitida());
}

// Nothing of it applies to the teachers' free periods.
void MenusInformes::PopupMenuOtrosInformesPopup() {
    const bool libres = marco_.informes()->Mostrado() == Informe::ProfDisp;
    otros_->findChild<QAction*>(QStringLiteral("MCopiar2"))->setEnabled(!libres);
    otros_->findChild<QAction*>(QStringLiteral("MMoverGenerar1"))->setEnabled(!libres && EdicionPermitida());
    otros_->findChild<QAction*>(QStringLiteral("MAsistenteMoverGenerar"))->setEnabled(!libres);
}

// Serves the copy item of both menus. A negative session means no usable row and leaves the marks
// as they were.
void MenusInformes::MCopiar1Click() {
    PaginasInformes* informes = marco_.informes();
    const int p = informes->SesionDeFila();
    if (p < 0) return;
    M().Edicion.SesionCopiada = p;
    M().Edicion.TextoCopiado = -1;
    SeleccionarSesion(p);
    informes->rejilla(informes->Mostrado())->viewport()->update();
}

// The signal carries just a mode name, so the session has to be stored before it is emitted.
void MenusInformes::MPonerGenerarClick() {
    const PaginasInformes* informes = marco_.informes();
    const int p = informes->Mostrado() == Informe::NoColocadas ? informes->SesionDeFila() : -1;
    if (p < 0) return;
    M().Edicion.SesionCopiada = p;
    SeleccionarSesion(p);
    emit marco_.generar(QStringLiteral("PonerEditada"));
}

}  // namespace medranto
