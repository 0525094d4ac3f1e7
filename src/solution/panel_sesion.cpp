/*
 * Runs the session panel, one shared widget that shows and edits the session or free cell text in
 * hand. What is in hand lives in M().Edicion as indexes, negative for none: a shown and a stored
 * session, a shown and a stored text. Button handlers change these marks or the model, and
 * MostrarSesion then picks the page and fills it from the marks. ConectarPanelSesion ties a
 * frame's signals to the panel, and FijarMarco names the frame that supplies the entity, current
 * cell and counts. While ocupado_ is set, page and row signals caused by the panel's own filling
 * are ignored.
 */
#include "solution/panel_sesion.h"

#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editing/almacen/catalogo_textos.h"
#include "app/modulo.h"
#include "app/rotulos.h"
#include "app/ventanas/main_form.h"
#include "editing/edicion_manual.h"
#include "editing/ficha_sesion.h"
#include "editing/info_sesion.h"
#include "editing/ordenes_panel.h"
#include "editing/textos_edicion.h"
#include "editing/ventanas/buscar_sesion.h"
#include "model/anillos.h"
#include "model/mensajes.h"
#include "model/utilidades.h"
#include "platform/db/tabla.h"
#include "platform/ui/edicion_en_foco.h"
#include "platform/ui/texto_qt.h"
#include "platform/ui/validador_ansi.h"
#include "platform/ui/traduccion_ventanas.h"
#include "solution/edicion_soluc.h"
#include "solution/editar_sesion_ventana.h"
#include "solution/intercambiar.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_conex_panel.h"

namespace medranto {

namespace {

// The one panel in use, or null. The constructor fills it in and the destroyed signal empties it,
// so it does not outlive the widget.
TFormInfoSesion* gPanel = nullptr;

QString T(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

// True for an index that names a resource. Negative values and everything from IdIndeterminado up
// are markers, and must not be looked up as a resource.
bool Real(int32_t id) { return id >= 0 && id < IdIndeterminado; }

QString Abrev(TipoRecurso tipo, int32_t id) { return Real(id) ? QDesdeAnsi(AbrevRecurso(tipo, id)) : QString(); }

// Chooses the name to show for a teacher or room. With a real assigned id that one is named; with
// IdIndeterminado the chosen one is named, if it is real; with another marker the text is empty.
QString Asignado(TipoRecurso tipo, int32_t asignado, int32_t elegido) {
    if (Real(asignado)) return Abrev(tipo, asignado);
    return asignado == IdIndeterminado ? Abrev(tipo, elegido) : QString();
}

void Poner(QComboBox* caja, const QString& texto) { caja->setCurrentText(texto); }

// Titles of the unplaced list: key and default; "~" breaks a title in two.
struct TituloColumna {
    const char* clave;
    const char* defecto;
    const char* segunda = nullptr;
    const char* segundaDefecto = nullptr;
};
// The order is the column order of the unplaced list. Its ten entries match the ten columns of the
// table and, in LlenarSinColocar, the number followed by nine texts, so a column has to be added
// in all three places.
constexpr TituloColumna kColumnas[] = {
    {"SNum", "N\xBA"},         {"SAsig", "Asig."},     {"SProf", "Prof."},
    {"SGrup", "Grup."},        {"SAula", "Aula"},      {"SSesiones", "Sesiones"},
    {"STipo", "Tipo"},         {"SConexion", "Conexi\xF3n"},
    {"SConex", "Conex", "SFlexible", "Flexible"}, {"SNivel", "Nivel", "SConexion", "Conexion"},
};

// Both halves are translated on their own and joined by a line feed, which gives a header of two
// lines such as "Conex" over "Flexible".
QString TituloDe(const TituloColumna& c) {
    QString t = T(c.clave, c.defecto);
    if (c.segunda) t += QLatin1Char('\n') + T(c.segunda, c.segundaDefecto);
    return t;
}

QLabel* Leyenda(QWidget* padre, const char* nombre, const char* texto) {
    auto* l = new QLabel(QDesdeAnsi(texto), padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

// A page of the panel in a scroll area of its own: a short window scrolls
// the page instead of squeezing the panel's head.
QScrollArea* Desplazable(QWidget* pagina) {
    auto* area = new QScrollArea;
    area->setObjectName(pagina->objectName());
    // The scroll area takes over the page's name and the page gets a suffix: "TabSesion" becomes
    // the area and "TabSesionContenido" the page inside it. The area's name must be set first,
    // while the page still has the plain one.
    pagina->setObjectName(pagina->objectName() + QStringLiteral("Contenido"));
    area->setWidget(pagina);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the horizontal bar switched off a narrow area would cut the page, so the minimum width
    // holds the page plus the vertical bar.
    area->setMinimumWidth(pagina->minimumSizeHint().width() + area->verticalScrollBar()->sizeHint().width());
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

// A free-text line: an editable list of the catalogue's lines that tells
// when its list opens.
class LineaTexto : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> alDesplegar;
    void showPopup() override {
        // The callback runs before the list opens, so it can still refill the lines that are about
        // to be shown.
        if (alDesplegar) alDesplegar();
        QComboBox::showPopup();
    }
};

// Searches the top-level widgets for the main window. The result is null when there is none, and a
// panel created with it then has no parent.
TMainForm* VentanaPrincipal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* principal = qobject_cast<TMainForm*>(w)) return principal;
    return nullptr;
}

}  // namespace

TFormInfoSesion* FormInfoSesion() { return gPanel; }

// Creates the panel on first use. Once a panel exists the argument is ignored, and the panel keeps
// the parent it has.
TFormInfoSesion& CrearFormInfoSesion(QWidget* dueno) {
    if (!gPanel) gPanel = new TFormInfoSesion(dueno);
    return *gPanel;
}

// For callers that need the panel to exist without appearing: a new one is hidden at once, while
// an existing one is returned as it is, visible or not.
TFormInfoSesion& CrearFormInfoSesion() {
    if (gPanel) return *gPanel;
    TFormInfoSesion& panel = CrearFormInfoSesion(VentanaPrincipal());
    panel.hide();
    return panel;
}

void ConectarPanelSesion(TMainForm& principal, TMarcoSoluc* marco) {
    // Docked and translated each time it comes back; hidden where the
    // frame's tab does not want it.
    const auto mostrar = [&principal, marco](TFormInfoSesion& panel) {
        if (!marco->PanelDeseado()) return panel.hide();
        if (!panel.isVisible()) {
            principal.MostrarEnPanelInfo(&panel);
            principal.TraducirFormulario(&panel);
            panel.TraducirFormulario();
            panel.show();
        }
        // The frame is set first because MostrarSesion reads its entity and its tab, and because
        // FijarMarco also asks for the unplaced list to be filled again.
        panel.FijarMarco(marco);
        panel.MostrarSesion();
    };
    // This is the connection that may create the panel; the other two do nothing until one exists.
    QObject::connect(marco, &TMarcoSoluc::sesionMostrada, &principal,
                     [&principal, mostrar](int, int) { mostrar(CrearFormInfoSesion(&principal)); });
    QObject::connect(marco, &TMarcoSoluc::pestanaElegida, &principal, [marco, mostrar](bool, bool) {
        // A hidden panel may have to come back and a visible one may have to go. A visible panel
        // that the new tab still wants is left alone here.
        if (gPanel && (gPanel->isHidden() || !marco->PanelDeseado())) mostrar(*gPanel);
    });
    // Every refresh of the active frame gives the panel the frame's counts
    // and has it show the selection again, with the unplaced sessions of
    // the entity shown.
    QObject::connect(marco, &TMarcoSoluc::refrescado, &principal, [&principal, marco] {
        // A frame in the background may be refreshed too, and must not take the panel away from
        // the active one.
        if (!gPanel || gPanel->isHidden() || principal.marcoSoluc() != marco) return;
        gPanel->FijarMarco(marco);
        gPanel->MostrarSesion();
    });
}

TFormInfoSesion::TFormInfoSesion(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("FormInfoSesion"));
    auto* capa = new QVBoxLayout(this);
    labHoras_ = Valor("labHoras");
    labHoras_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    labHoras_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    capa->addWidget(labHoras_);
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl"));
    // The page order is fixed: index 0 is the session and index 1 the free text, and both
    // MostrarSesion and the handler below rely on these numbers.
    paginas_->addTab(Desplazable(ConstruirPaginaSesion()), QStringLiteral("Sesi\u00F3n"));
    paginas_->addTab(Desplazable(ConstruirPaginaTexto()), QStringLiteral("Texto libre"));
    capa->addWidget(paginas_, 1);
    capa->addWidget(Leyenda(this, "LTitSesEditada", "Sesi\xF3n almacenada"));
    sesEditada_ = Valor("LSesEditada");
    sesEditada_->setWordWrap(true);
    capa->addWidget(sesEditada_);
    capa->addWidget(Boton("BEditar", "&Editar", "Copiar a sesi\xF3n editada", &TFormInfoSesion::BEditarClick));
    connect(paginas_, &QTabWidget::currentChanged, this, [this](int p) {
        // When MostrarSesion switches the page it fills it itself, so the signal is ignored then.
        // Otherwise the page would be filled twice.
        if (ocupado_) return;
        if (p == 0) MostrarPaginaSesion();
        else MostrarPaginaTexto();
    });
    // Has to come after both pages are built, since it sets tooltips and headers on their boxes
    // and on the unplaced list.
    TraducirFormulario();
    if (gPanel == nullptr) gPanel = this;
    // The signal comes from the base destructor, when the panel's own members are gone, so the
    // handler does no more than compare the pointer.
    connect(this, &QObject::destroyed, [this] {
        if (gPanel == this) gPanel = nullptr;
    });
}

// Entering a reassignment box or the band makes the shown session the
// stored one; a reassignment box lists again the teachers or groups in
// use, or the rooms free over the session's span. The focus its own list
// hands back as it closes is no entry: refilled then, the list would drop
// what was just picked from it.
bool TFormInfoSesion::eventFilter(QObject* objeto, QEvent* e) {
    // Without a shown session there is nothing to store, and entering a box changes neither the
    // marks nor the lists.
    if (e->type() == QEvent::FocusIn && M().Edicion.SesionMostrada >= 0) {
        M().Edicion.SesionCopiada = M().Edicion.SesionMostrada;
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            for (int k = 0; k < 3; ++k)
                if (objeto == reasig_[k]) LlenarReasignacion(k);
    }
    // The focus event is passed on in every case, so the box still receives the focus after its
    // list was refilled.
    return QWidget::eventFilter(objeto, e);
}

void TFormInfoSesion::LlenarReasignacion(int k) {
    QComboBox* c = reasig_[k];
    // Clearing the list also empties the edit line, so the typed text is put aside and restored at
    // the end. The index k follows the order of TipoRecurso: 0 teacher, 1 group, 2 room.
    const QString tecleado = c->currentText();
    if (k == 2) {
        LlenarAulas(M().Edicion.SesionMostrada);
    } else {
        c->clear();
        DeRecursos(static_cast<TipoRecurso>(k))(c);
    }
    c->setCurrentText(tecleado);
}

// The label starts as a child of the panel and moves under a page when it is added to that page's
// layout. Its name still finds it, because findChild searches all levels.
QLabel* TFormInfoSesion::Valor(const char* nombre) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(nombre));
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return l;
}

QPushButton* TFormInfoSesion::Boton(const char* nombre, const char* texto, const char* ayuda,
                                    void (TFormInfoSesion::*accion)()) {
    auto* b = new QPushButton(QDesdeAnsi(texto), this);
    b->setObjectName(QLatin1String(nombre));
    b->setToolTip(QDesdeAnsi(ayuda));
    connect(b, &QPushButton::clicked, this, accion);
    return b;
}

// Returns null for an unknown name, and the callers use the result directly. A name changed where
// a widget is built must therefore change in the lists of names too.
QLabel* TFormInfoSesion::etiqueta(const char* nombre) const { return findChild<QLabel*>(QLatin1String(nombre)); }
QPushButton* TFormInfoSesion::boton(const char* nombre) const { return findChild<QPushButton*>(QLatin1String(nombre)); }

QWidget* TFormInfoSesion::ConstruirPaginaSesion() {
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("TabSesion"));
    auto* g = new QGridLayout(p);
    int fila = 0;
    // These six entries fill rows 0 to 5. The labels for the teacher and room variants are placed
    // on rows 1 and 3 by number, so a new entry in front of them means moving those as well.
    for (auto [rotulo, titulo, valor] :
         {std::tuple{"LAsig", "Asig:", "labNomAsg"}, {"LProf", "Prof:", "labProf"}, {"LGrupo", "Grupo:", "labGrup"},
          {"LAula", "Aula:", "labAula"}, {"LConex", "Conex:", "labConex"}, {"LConFlex", "Conex. flex:", "labConexFlex"}}) {
        g->addWidget(Leyenda(p, rotulo, titulo), fila, 0);
        g->addWidget(Valor(valor), fila++, 1);
    }
    g->addWidget(Valor("labProfVar"), 1, 2);
    g->addWidget(Valor("labAulaVar"), 3, 2);
    g->addWidget(Leyenda(p, "LReasignar", "Reasignar a:"), fila++, 0);
    // The order teacher, group, room is that of TipoRecurso, since reasig_ is indexed by the
    // type's value in other methods.
    const char* nombres[] = {"wwDBLookupComboDlgProfesLib", "wwDBLookupComboDlgGruposLib", "wwDBLookupComboDlgAulasLib"};
    for (int k = 0; k < 3; ++k) {
        reasig_[k] = new QComboBox(p);
        reasig_[k]->setObjectName(QLatin1String(nombres[k]));
        reasig_[k]->setEditable(true);
        g->addWidget(reasig_[k], fila++, 0, 1, 3);
    }
    marcoBanda_ = new QComboBox(p);
    marcoBanda_->setObjectName(QStringLiteral("wwDBComboBoxMarco"));
    for (QWidget* w : {static_cast<QWidget*>(reasig_[0]), static_cast<QWidget*>(reasig_[1]),
                       static_cast<QWidget*>(reasig_[2]), static_cast<QWidget*>(marcoBanda_)})
        w->installEventFilter(this);
    // The items are in band order, so the current index is itself the band number, as Tecleada
    // assumes.
    marcoBanda_->addItems({QStringLiteral("0"), QStringLiteral("1")});
    QLabel* lMarco = Leyenda(p, "LMarco", "Marco:");
    g->addWidget(lMarco, fila, 0);
    g->addWidget(marcoBanda_, fila++, 1);
    lMarco->setVisible(M().usarBandas);
    marcoBanda_->setVisible(M().usarBandas);
    g->addWidget(Valor("labses"), fila++, 0, 1, 3);
    g->addWidget(Valor("labdh"), fila++, 0, 1, 3);
    lSinColocar_ = Leyenda(p, "LSesSinColocar", "Sesiones sin colocar");
    g->addWidget(lSinColocar_, fila++, 0, 1, 3);
    sinColocar_ = new QTableWidget(0, 10, p);
    sinColocar_->setObjectName(QStringLiteral("DBGridSinColocar"));
    sinColocar_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sinColocar_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sinColocar_->setAlternatingRowColors(true);
    sinColocar_->setMinimumHeight(90);
    // The signal also comes when just the column changes. Comparing the rows avoids showing the
    // same session again, and ocupado_ keeps out the changes made while the list is being filled.
    connect(sinColocar_, &QTableWidget::currentCellChanged, this, [this](int f, int, int antes, int) {
        if (!ocupado_ && f != antes) FilaSinColocarElegida(f);
    });
    g->addWidget(sinColocar_, fila++, 0, 1, 3);
    g->addWidget(Boton("BLimpiar", "&Limpiar", "Limpiar  sesiones actual y editada", &TFormInfoSesion::BLimpiarClick), fila, 0);
    g->addWidget(Boton("BBuscaSesion", "&Buscar", "Buscar sesi\xF3n", &TFormInfoSesion::BBuscaSesionClick), fila, 1);
    g->addWidget(Boton("BDisgregar", "&Disgregar", "Disgregar sesi\xF3n  m\xFAltiple", &TFormInfoSesion::BDisgregarClick), fila++, 2);
    g->addWidget(Boton("BCopiar", "&Copiar", "Copiar sesi\xF3n", &TFormInfoSesion::BCopiarClick), fila, 0);
    g->addWidget(Boton("BQuitar", "&Quitar", "Quitar/Cortar sesi\xF3n actual", &TFormInfoSesion::BQuitarClick), fila, 1);
    g->addWidget(Boton("BPoner", "&Poner", "Poner/Pegar sesi\xF3n actual", &TFormInfoSesion::BPonerClick), fila++, 2);
    g->addWidget(Leyenda(p, "LDistribucion", "Distribuci\xF3n de las sesiones"), fila++, 0, 1, 3);
    conex_ = new RejillaConexPanel(p);
    connect(conex_, &RejillaConexPanel::celdaElegida, this, &TFormInfoSesion::ConexElegida);
    connect(conex_, &RejillaConexPanel::dobleClic, this, &TFormInfoSesion::BCopiarClick);
    marcoConex_ = new QScrollArea(p);
    marcoConex_->setObjectName(QStringLiteral("MarcoDGConex"));
    marcoConex_->setWidget(conex_);
    // Leaves room for four rows of cells, each with its line, plus six pixels; larger connection
    // grids scroll inside the area.
    marcoConex_->setMinimumHeight(4 * (RejillaConexPanel::Lado + RejillaConexPanel::Linea) + 6);
    g->addWidget(marcoConex_, fila++, 0, 1, 3);
    // The empty row after the last widget takes the spare height, which keeps the rows above it
    // together.
    g->setRowStretch(fila, 1);
    return p;
}

QWidget* TFormInfoSesion::ConstruirPaginaTexto() {
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("TabTextoLibre"));
    auto* g = new QGridLayout(p);
    for (int i = 0; i < 5; ++i) {
        // Names run from "Label10" to "Label14" while the captions run from 1 to 5: the third
        // line, with i = 2, gets "Label12" and shows 3.
        g->addWidget(Leyenda(p, ("Label" + std::to_string(10 + i)).c_str(), std::to_string(i + 1).c_str()), i, 0);
        auto* linea = new LineaTexto(p);
        linea->setObjectName(QStringLiteral("DBLookupComboDlgTexto%1").arg(i + 1));
        linea->setEditable(true);
        // Enter must not add typed text to the list of this one box; new lines reach the lists
        // through the catalogue.
        linea->setInsertPolicy(QComboBox::NoInsert);
        // The line takes what its free text keeps: no more characters, none
        // that 8-bit text cannot hold.
        AcotarEdicionAnsi(*linea->lineEdit(), LargoLineaTexto(i));
        linea->alDesplegar = [this] { LineaTextoDesplegada(); };
        // The typed line is handed over when its editing ends, by Enter or by leaving the box, and
        // not at each key.
        connect(linea->lineEdit(), &QLineEdit::editingFinished, this, [this, i] { LineaTextoSalida(i); });
        lineas_[i] = linea;
        g->addWidget(linea, i, 1, 1, 3);
    }
    g->addWidget(Leyenda(p, "LPonerestos", "Poner estos textos en:"), 5, 0, 1, 4);
    const char* rotulos[] = {"LProfesor", "LGrupo2", "LAula2"};
    const char* titulos[] = {"Profesor:", "Grupo:", "Aula:"};
    const char* nombres[] = {"wwDBLookupComboDlgProfesTexto", "wwDBLookupComboDlgGruposTexto", "wwDBLookupComboDlgAulasTexto"};
    for (int k = 0; k < 3; ++k) {
        g->addWidget(Leyenda(p, rotulos[k], titulos[k]), 6 + k, 0);
        textoRecurso_[k] = new QComboBox(p);
        textoRecurso_[k]->setObjectName(QLatin1String(nombres[k]));
        textoRecurso_[k]->setEditable(true);
        // Entries with an empty abbreviation are skipped, so a position in this list is not a
        // resource index. The id is looked up by name when the text is placed.
        for (int i = 0; i < std::min(M().numRecursos(static_cast<TipoRecurso>(k)), MaxProfes); ++i)
            if (const char* abrev = M().recursos(static_cast<TipoRecurso>(k))[static_cast<std::size_t>(i)].ABREV.str(); abrev[0])
                textoRecurso_[k]->addItem(QDesdeAnsi(abrev));
        g->addWidget(textoRecurso_[k], 6 + k, 1, 1, 3);
    }
    QLabel* lMarco = Leyenda(p, "LMarcoTexto", "Marco:");
    marcoTexto_ = new QComboBox(p);
    marcoTexto_->setObjectName(QStringLiteral("wwDBComboBoxMarcoTexto"));
    marcoTexto_->addItems({QStringLiteral("0"), QStringLiteral("1")});
    lMarco->setVisible(M().usarBandas);
    marcoTexto_->setVisible(M().usarBandas);
    g->addWidget(lMarco, 9, 0);
    g->addWidget(marcoTexto_, 9, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Boton("BCopiarTexto", "&Copiar", "Copiar sesi\xF3n", &TFormInfoSesion::BCopiarTextoClick));
    botones->addWidget(Boton("BLimpiarTexto", "&Limpiar", "Limpiar textos actual y editado", &TFormInfoSesion::BLimpiarTextoClick));
    botones->addWidget(Boton("BPonerTexto", "&Poner", "Poner/Pegar texto", &TFormInfoSesion::BPonerTextoClick));
    botones->addWidget(Boton("BQuitarTexto", "&Quitar", "Quitar texto actual", &TFormInfoSesion::BQuitarTextoClick));
    g->addLayout(botones, 10, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setRowStretch(11, 1);
    return p;
}

// Called by the constructor and again each time the panel comes back to view. It sets tooltips and
// headers only and leaves the contents of the boxes alone.
void TFormInfoSesion::TraducirFormulario() {
    const QString listas[] = {T("SListaProf", "Lista de profesores"), T("SListaGrup", "Lista de grupos"),
                              T("SListaAulas", "Lista de aulas")};
    for (int k = 0; k < 3; ++k) {
        reasig_[k]->setToolTip(listas[k]);
        textoRecurso_[k]->setToolTip(listas[k]);
    }
    for (QComboBox* c : lineas_) c->setToolTip(T("STexto", "Texto"));
    QStringList titulos;
    for (const TituloColumna& c : kColumnas) titulos << TituloDe(c);
    sinColocar_->setHorizontalHeaderLabels(titulos);
}

// Accepts null, which leaves the panel without a frame: the counts then stay as they are, and the
// accessors below fall back to neutral answers.
void TFormInfoSesion::FijarMarco(TMarcoSoluc* marco) {
    marco_ = marco;
    refrescarSinColocar_ = true;
    if (marco) PonerHoras();
}

// Without a frame the type is teacher, the entity is -1 and no timetable counts as open, so
// callers test the entity before they use it.
TipoRecurso TFormInfoSesion::Recursos() const { return marco_ ? marco_->recursos() : TipoRecurso::Prof; }
int TFormInfoSesion::Recurso() const { return marco_ ? marco_->recursoActual() : -1; }
// Relies on the order of the frame's tabs, in which the six timetables come first and TabAulas is
// the last of them.
bool TFormInfoSesion::EnHorario() const { return marco_ && marco_->PestanaActiva() <= TMarcoSoluc::TabAulas; }

void TFormInfoSesion::MostrarSesion() {
    const TMarcasEdicion& e = M().Edicion;
    // A shown session wins; a stored one is taken when no text is shown. With shown -1, stored 7
    // and no shown text the panel takes session 7, but with text 3 shown it takes none and turns
    // to the text page.
    sesionPanel_ = e.SesionMostrada >= 0 ? e.SesionMostrada
                   : (e.SesionCopiada >= 0 && e.TextoMostrado < 0) ? e.SesionCopiada : -1;
    ocupado_ = true;
    if (sesionPanel_ >= 0) {
        paginas_->setCurrentIndex(0);
        MostrarPaginaSesion();
    } else if (e.TextoMostrado >= 0 || e.TextoCopiado >= 0) {
        paginas_->setCurrentIndex(1);
        MostrarPaginaTexto();
    } else {
        MostrarPaginaSesion();  // nothing in hand: no session's names or place stay on the page
    }
    ocupado_ = false;
    LlenarRejillaConex(e.SesionMostrada);
    // False while the choice came from the unplaced list itself. Filling the list again at that
    // moment would lose the row just chosen in it.
    if (!refrescarSinColocar_) return;
    sinColocar_->setVisible(EnHorario());
    lSinColocar_->setVisible(EnHorario());
    if (EnHorario()) LlenarSinColocar();
}

// Two sessions meet on this page: the description at the bottom is that of the stored one, while
// the labels and boxes come from the shown one. With no valid shown session the labels stay blank,
// even when one is stored.
void TFormInfoSesion::MostrarPaginaSesion() {
    const TMarcasEdicion& e = M().Edicion;
    SeleccionarSesion(e.SesionCopiada >= 0 ? e.SesionCopiada : -1);
    sesEditada_->setText(QDesdeAnsi(DescripcionPanelFicha()));
    for (const char* n : {"labNomAsg", "labProf", "labGrup", "labAula", "labConex", "labConexFlex", "labses", "labdh",
                          "labProfVar", "labAulaVar"})
        etiqueta(n)->clear();
    for (QComboBox* c : reasig_) c->setCurrentText(QString());
    // All buttons start disabled, and the two blocks below turn on those that the shown session
    // and the stored session allow.
    for (const char* n : {"BLimpiar", "BDisgregar", "BCopiar", "BQuitar", "BPoner", "BEditar"}) boton(n)->setEnabled(false);
    const int s = e.SesionMostrada;
    if (SesionValida(s) && EsSesionReal(M().Sesiones[s])) {
        const TSesion& q = M().Sesiones[s];
        const TAsignatura& a = M().Asignaturas[q.asignatura];
        if (q.nomAsig >= 0 && q.nomAsig < MaxNomAsig) etiqueta("labNomAsg")->setText(QDesdeAnsi(M().NomAsigs[q.nomAsig].ABREV.str()));
        etiqueta("labProf")->setText(Asignado(TipoRecurso::Prof, q.prof, q.profElegido));
        etiqueta("labGrup")->setText(Abrev(TipoRecurso::Grup, q.grupo));
        etiqueta("labAula")->setText(Asignado(TipoRecurso::Aula, q.aula, q.aulaElegida));
        etiqueta("labConex")->setText(q.ncon == IdVacio ? QString() : QString::number(q.ncon));
        etiqueta("labConexFlex")->setText(q.nconflex == IdVacio ? QString() : QString::number(q.nconflex));
        marcoBanda_->setCurrentIndex(q.banda ? 1 : 0);
        // The band can be chosen just for a session without a real group, either its own or a
        // reassigned one.
        marcoBanda_->setEnabled(!Real(q.grupo) && !Real(q.grupoReasig));
        Poner(reasig_[0], Abrev(TipoRecurso::Prof, q.profReasig));
        Poner(reasig_[1], Abrev(TipoRecurso::Grup, q.grupoReasig));
        // The list is filled before the name is set, because filling clears the box and would wipe
        // the name out.
        LlenarAulas(s);
        Poner(reasig_[2], Abrev(TipoRecurso::Aula, q.aulaReasig));
        etiqueta("labdh")->setText(QDesdeAnsi(TextoDiaHoraPanel(s)));
        etiqueta("labses")->setText(QDesdeAnsi(TextoDuracionPanel(s)));
        etiqueta("labProfVar")->setText(q.prof == IdIndeterminado ? QStringLiteral("*") : QString());
        // An undetermined room lists the rooms named by the session's subject, each followed by a
        // blank.
        if (q.aula == IdIndeterminado) {
            QString aulas;
            for (const auto& x : a.AULA) aulas += QDesdeAnsi(x.str()) + QLatin1Char(' ');
            etiqueta("labAulaVar")->setText(aulas);
        }
        boton("BLimpiar")->setEnabled(true);
        boton("BCopiar")->setEnabled(true);
        boton("BPoner")->setEnabled(EnHorario());
        boton("BQuitar")->setEnabled(EnHorario() && q.colocada());
        QPushButton* d = boton("BDisgregar");
        // One button serves two opposite actions, told apart by its Tag. A separated session
        // without connections gets "Agregar" and Tag 1; an unseparated one with 3 parts gets
        // "Disgregar" and Tag 0; an unseparated one with a single part, or any connected session,
        // has no button.
        const bool conex = q.ncon != IdVacio || q.nconflex != IdVacio;
        const bool agregar = q.separada && !conex;
        d->setEnabled(EnHorario());
        d->setText(agregar ? T("SAgregar", "Agregar") : T("SDisgregar", "Disgregar"));
        d->setProperty("Tag", agregar ? 1 : 0);
        d->setVisible(!conex && (agregar || q.numPartes > 1));
    }
    // A stored session is enough to clear, edit or place, even when no session is shown.
    if (e.SesionCopiada >= 0) {
        boton("BLimpiar")->setEnabled(true);
        boton("BEditar")->setEnabled(EnHorario());
        boton("BPoner")->setEnabled(EnHorario());
    }
    paginas_->widget(1)->setEnabled(EnHorario());
}

// Fills the text page from the shown text. It can also change the marks: when no text is shown or
// stored it reserves a new one, so merely opening the page may take one of the limited texts.
void TFormInfoSesion::MostrarPaginaTexto() {
    TMarcasEdicion& e = M().Edicion;
    SeleccionarTextoLibre(e.TextoCopiado >= 0 ? e.TextoCopiado : -1);
    LlenarCatalogo();
    for (QComboBox* c : lineas_) c->setCurrentText(QString());
    for (const char* n : {"BLimpiarTexto", "BCopiarTexto", "BPonerTexto", "BQuitarTexto"}) boton(n)->setEnabled(false);
    for (QComboBox* c : textoRecurso_) c->setCurrentText(QString());
    const int r = Recurso();
    if (r >= 0) Poner(textoRecurso_[static_cast<int>(Recursos())], Abrev(Recursos(), r));
    if (e.TextoMostrado < 0 && e.TextoCopiado < 0) {
        e.TextoMostrado = ReservarTextoLibre();
        if (e.TextoMostrado >= 0) M().TextosCelda[static_cast<std::size_t>(e.TextoMostrado)].textos[0].asignar(" ");
    }
    // Still no text after the attempt above means that none could be reserved. The page is left
    // with empty lines and its buttons disabled.
    if (e.TextoMostrado < 0 && e.TextoCopiado < 0) {
        MostrarMensaje(FormatoTraducido("SLimTextLib", "Se ha alcanzado el l\xEDmite de textos libres disponible (%d)",
                                        MaxTextosCelda).c_str(),
                       Traducir("SAtencion", "Atenci\xF3n").c_str(), MsgError);
        return;
    }
    // With a stored text alone the lines stay empty, but it can still be placed, cleared or
    // edited.
    if (e.TextoMostrado < 0) {
        if (e.TextoCopiado >= 0) {
            for (const char* n : {"BEditar", "BPonerTexto", "BLimpiarTexto"}) boton(n)->setEnabled(true);
        }
        return;
    }
    const TTextoCelda& t = M().TextosCelda[static_cast<std::size_t>(e.TextoMostrado)];
    for (int i = 0; i < 5; ++i) lineas_[i]->setCurrentText(QDesdeAnsi(t.textos[static_cast<std::size_t>(i)].str()));
    // Byte 25 of the fifth line holds the band and is no part of the text; BPonerTextoClick writes
    // it there as 1 or 0.
    marcoTexto_->setCurrentIndex(t.textos[4].str()[25] == 1 ? 1 : 0);
    Poner(textoRecurso_[0], Abrev(TipoRecurso::Prof, t.prof));
    Poner(textoRecurso_[1], Abrev(TipoRecurso::Grup, t.grupo));
    Poner(textoRecurso_[2], Abrev(TipoRecurso::Aula, t.aula));
    // The entity of the open timetable replaces the text's own one of that type, so placing the
    // text puts it where the user is looking.
    if (r >= 0) Poner(textoRecurso_[static_cast<int>(Recursos())], Abrev(Recursos(), r));
    // In a group's timetable the band is the group's and cannot be chosen; elsewhere the box is
    // free.
    if (Recursos() == TipoRecurso::Grup && r >= 0) {
        marcoTexto_->setCurrentIndex(M().Grupos[static_cast<std::size_t>(r)].BANDAH == 1 ? 1 : 0);
        marcoTexto_->setEnabled(false);
    } else {
        marcoTexto_->setEnabled(true);
    }
    for (const char* n : {"BLimpiarTexto", "BCopiarTexto", "BPonerTexto"}) boton(n)->setEnabled(true);
    // A text with a negative hour stands in no cell, so there is nothing to remove.
    boton("BQuitarTexto")->setEnabled(t.hora >= 0);
    if (e.TextoCopiado >= 0) {
        for (const char* n : {"BEditar", "BPonerTexto", "BLimpiarTexto"}) boton(n)->setEnabled(true);
    }
}

// The rooms offered for the reassignment: free ones over the session's
// span first; busy ones marked "X".
void TFormInfoSesion::LlenarAulas(int s) {
    QComboBox* c = reasig_[2];
    c->clear();
    int dia = 0, media = 0, entidad = 0;
    // Turns the current cell into a half-hour number counted over the whole week. If a day had 30
    // half hours, day 2 and half hour 5 would give 65. Without a frame or a current cell 0 is
    // passed.
    const int actual = marco_ && marco_->edicion()->CeldaActual(dia, media, entidad) ? dia * MediasPorDia() + media : 0;
    for (const AulaOcupada& a : FilasAulasPanel(s, actual)) {
        c->addItem(Abrev(TipoRecurso::Aula, a.id), a.ocupada ? QStringLiteral("X") : QString());
        c->setItemData(c->count() - 1, a.ocupada ? QStringLiteral("X") : QString(), Qt::ToolTipRole);
        if (a.ocupada) c->setItemData(c->count() - 1, QColor(Qt::gray), Qt::ForegroundRole);
    }
}

ReasignacionTecleada TFormInfoSesion::Tecleada() const {
    return {AnsiDesdeQ(reasig_[0]->currentText()), AnsiDesdeQ(reasig_[1]->currentText()),
            AnsiDesdeQ(reasig_[2]->currentText()), marcoBanda_->currentIndex()};
}

// Lists the unplaced sessions of the entity shown. With no entity the list is left empty.
void TFormInfoSesion::LlenarSinColocar() {
    const bool ocupado = std::exchange(ocupado_, true);
    // Restores the former value on every way out, including the early return, so a call made while
    // the panel is already busy does not release it too soon.
    const auto fin = qScopeGuard([this, ocupado] { ocupado_ = ocupado; });
    sinColocar_->setRowCount(0);
    const int r = Recurso();
    if (r < 0) return;
    const std::vector<int32_t> lista = SesionesSinColocar(Recursos(), r);
    sinColocar_->setRowCount(static_cast<int>(lista.size()));
    for (int j = 0; j < static_cast<int>(lista.size()); ++j) {
        const FilaSinColocar f = FilaSinColocarDe(lista[static_cast<std::size_t>(j)], j);
        const std::string* celdas[] = {&f.asig, &f.prof, &f.grup, &f.aula, &f.sesion, &f.tipo, &f.con, &f.conflex, &f.nivelcon};
        auto* num = new QTableWidgetItem(QString::number(f.num));
        // The first cell carries the session's index as hidden data. FilaSinColocarElegida reads
        // it from there, because the number displayed in the cell is a separate value.
        num->setData(Qt::UserRole, f.posicion);
        sinColocar_->setItem(j, 0, num);
        // The nine texts go to columns 1 to 9, one to the right of their position in the array,
        // since column 0 is the number.
        for (int c = 0; c < 9; ++c) sinColocar_->setItem(j, c + 1, new QTableWidgetItem(QDesdeAnsi(*celdas[c])));
    }
}

void TFormInfoSesion::LlenarRejillaConex(int s) {
    const FormaRejillaConex forma = PrepararRejillaConex(s);
    marcoConex_->setVisible(s >= 0 && forma.visible);
    // Asks isHidden and not isVisible, since the panel or its page may be out of sight at this
    // moment while the grid still has to be filled.
    if (marcoConex_->isHidden()) return;
    conex_->Mostrar(forma, CeldasRejillaConex(s, forma));
}

// A press on a cell of the grid shows its session and stores it; the head
// row of a connection chooses nothing.
void TFormInfoSesion::ConexElegida(int fila, int col) {
    TMarcasEdicion& e = M().Edicion;
    // Without a real session in the panel the grid has nothing to choose from, and the press is
    // ignored.
    if (sesionPanel_ < 0 || !EsSesionReal(M().Sesiones[static_cast<std::size_t>(sesionPanel_)])) return;
    if (conex_->conex() != IdVacio && fila == 0) return;
    // A press on an empty cell keeps the session already shown, and the following step stores that
    // one.
    if (const CeldaRejillaConex* c = conex_->Celda(fila, col); c && SesionValida(c->sesion)) e.SesionMostrada = c->sesion;
    if (e.SesionMostrada >= 0) e.SesionCopiada = e.SesionMostrada;
    MostrarSesion();
}

// The counts of the open timetable above the pages, laid out at once so
// that the head always has the lines it needs.
void TFormInfoSesion::PonerHoras() {
    // Uses the frame without a test, so it must be called with one set, as FijarMarco and
    // Refrescar do.
    labHoras_->setText(QDesdeAnsi(marco_->textoHoras()));
    layout()->activate();
}

// Has the frame refresh itself before its counts are read, since the text is renewed by that
// refresh. Without a frame it does nothing.
void TFormInfoSesion::Refrescar() {
    if (marco_) {
        marco_->RefrescaSoluc();
        PonerHoras();
    }
}

void TFormInfoSesion::FilaSinColocarElegida(int fila) {
    const QTableWidgetItem* item = sinColocar_->item(fila, 0);
    // No item means that there is no row, for instance when the current row becomes -1.
    if (!item) return;
    // The flag is lowered just for this one call, and raised again so that later calls fill the
    // list as usual.
    refrescarSinColocar_ = false;
    M().Edicion.SesionMostrada = item->data(Qt::UserRole).toInt();
    MostrarSesion();
    refrescarSinColocar_ = true;
}

// Drops the shown and the stored session and empties the typed names of the session record. The
// text marks stay, which is why the session page is filled directly: MostrarSesion would turn to
// the text page if a text were in hand.
void TFormInfoSesion::BLimpiarClick() {
    TMarcasEdicion& e = M().Edicion;
    FichaSesion().SesionFicha = -1;
    sesionPanel_ = e.SesionCopiada = e.SesionMostrada = -1;
    TFichaSesion& f = FichaSesion();
    for (auto* t : {&f.TextoAsig, &f.TextoProf, &f.TextoGrup, &f.TextoAula, &f.TextoProfIndet, &f.TextoAulaIndet})
        t->limpiar();
    MostrarPaginaSesion();
    conex_->hide();
}

// A placed ring stands in the grids of its present teacher, group, room and
// band: the typed ones reach it only as "&Poner" places it again through
// the placement analysis, never written under it where it stands.
void TFormInfoSesion::BCopiarClick() {
    TMarcasEdicion& e = M().Edicion;
    // The stored session becomes the shown one, even when that is -1, which empties the store. The
    // validity test that follows keeps such an index away from the session table.
    e.SesionCopiada = sesionPanel_ = e.SesionMostrada;
    if (SesionValida(sesionPanel_) && !M().Sesiones[static_cast<std::size_t>(sesionPanel_)].colocada())
        AplicarReasignacion(sesionPanel_, Tecleada());
    if (FichaSesion().TextoDuracion.str()[0] == '.') FichaSesion().TextoDuracion.limpiar();
    MostrarSesion();
}

// The Tag was set by MostrarPaginaSesion together with the caption, so the action is the one the
// button announces: 0 splits the session and 1 joins it again.
void TFormInfoSesion::BDisgregarClick() {
    const int tag = boton("BDisgregar")->property("Tag").toInt();
    const int s = M().Edicion.SesionMostrada;
    if (s < 0 || (tag != 0 && tag != 1)) return;
    sesionPanel_ = s;
    if (tag == 0) DisgregarSesion(s);
    else AgregarSesion(s);
    Refrescar();
    if (marco_) emit marco_->editado();  // the undo buttons follow the emptied history
    // The refresh may have changed what is shown, so the session worked on is put back from the
    // local copy.
    M().Edicion.SesionMostrada = sesionPanel_ = s;
    refrescarSinColocar_ = true;
    MostrarSesion();
}

void TFormInfoSesion::BQuitarClick() {
    TMarcasEdicion& e = M().Edicion;
    if (!marco_) return;
    // With no session shown in the panel the removal is left to the frame's own command.
    if (e.SesionMostrada < 0) return marco_->edicion()->MQuitarClick();
    // The session is stored before it is taken out, so it stays in hand and can be placed again
    // elsewhere.
    e.SesionCopiada = e.SesionMostrada;
    QuitarSesionMostrada(e.SesionCopiada, marco_->tipoVista());
    Refrescar();
    emit marco_->editado();
    e.SesionMostrada = e.SesionCopiada;
    MostrarSesion();
}

void TFormInfoSesion::BPonerClick() {
    TMarcasEdicion& e = M().Edicion;
    int dia = 0, media = 0, entidad = 0;
    if (!marco_ || !marco_->edicion()->CeldaActual(dia, media, entidad)) return;
    // A session that is just stored becomes the shown one first. MostrarSesion fills the boxes
    // with its names, and Tecleada reads those boxes below, so this order must stay.
    if (e.SesionMostrada < 0 && e.SesionCopiada >= 0) {
        e.SesionMostrada = e.SesionCopiada;
        MostrarSesion();
    }
    const int s = e.SesionMostrada;
    if (!SesionValida(s)) return;
    ReasignacionTecleada r = Tecleada();
    // In a group's timetable the group's own band replaces the one in the box.
    if (Recursos() == TipoRecurso::Grup && Recurso() >= 0) r.banda = M().Grupos[static_cast<std::size_t>(Recurso())].BANDAH;
    const TSesion& q = M().Sesiones[s];
    auto id = [](TipoRecurso t, const std::string& a) { return a.empty() ? IdVacio : BuscarRecursoPorAbrev(t, a.c_str(), -1); };
    // Compares the typed names and band with what the session already has. Empty boxes count as
    // IdVacio, so a session without reassignments and with empty boxes matches when the band
    // agrees as well.
    if (q.profReasig == id(TipoRecurso::Prof, r.prof) && q.grupoReasig == id(TipoRecurso::Grup, r.grup) &&
        q.aulaReasig == id(TipoRecurso::Aula, r.aula) && q.banda == r.banda) {
        sesionPanel_ = s;
        AplicarReasignacion(s, r);
        // Nothing was changed in the boxes, so this is a plain placement in the current cell, done
        // by the frame.
        marco_->edicion()->MPonerClick();
    } else if (q.colocada()) {
        // A placed session with other names or band is placed anew under them, with the current
        // cell as its target.
        const int respuesta = ReponerReasignada(s, r, dia, media, {Recursos(), entidad, marco_->tipoVista()});
        // On a refusal the page is filled again from the session, which discards the typed names;
        // there is no refresh and no edit signal.
        if (respuesta == PuertoCambiosManual::CambiosRechazados) return MostrarPaginaSesion();
        if (respuesta == CambiosGenerar) emit marco_->generar(QStringLiteral("PonerDesplazadas"));
        emit marco_->editado();
    } else {
        // An unplaced session with changed names is not placed here. BCopiarClick writes the names
        // to it first, and after that the comparison above holds.
        return;
    }
    Refrescar();
    e.SesionMostrada = s;
    MostrarSesion();
}

// Lets go of both texts without touching their contents. As no text is then in hand, filling the
// page reserves a new one.
void TFormInfoSesion::BLimpiarTextoClick() {
    for (QComboBox* c : lineas_) c->setCurrentText(QString());
    M().Edicion.TextoCopiado = M().Edicion.TextoMostrado = -1;
    MostrarPaginaTexto();
}

void TFormInfoSesion::BPonerTextoClick() {
    TMarcasEdicion& e = M().Edicion;
    int dia = 0, media = 0, entidad = 0;
    if (!marco_ || !marco_->edicion()->CeldaActual(dia, media, entidad)) return;
    const int p = dia * MediasPorDia() + media;
    if (p < 0 || p >= NumMediasHoras) return;
    // The typed lines are saved before anything below can fill the boxes again from a text.
    GuardarTextos();
    if (e.TextoMostrado < 0 && e.TextoCopiado >= 0) {
        e.TextoMostrado = e.TextoCopiado;
        MostrarSesion();
    }
    // A text that stands at another hour is not moved. With the shown text at half hour 20 and the
    // current cell at 34 a new text is reserved for 34, and the one at 20 keeps its place.
    if (e.TextoMostrado < 0 || M().TextosCelda[static_cast<std::size_t>(e.TextoMostrado)].hora != p)
        e.TextoMostrado = ReservarTextoLibre();
    if (e.TextoMostrado < 0) {
        MostrarMensaje(FormatoTraducido("SLimTextLib", "Se ha alcanzado el l\xEDmite de textos libres disponible (%d)",
                                        MaxTextosCelda).c_str(),
                       Traducir("SAtencion", "Atenci\xF3n").c_str(), MsgError);
        return;
    }
    e.TextoCopiado = e.TextoMostrado;
    int32_t ids[3];
    const char* desconocido[] = {"Profesor desconocido", "Grupo desconocido", "Aula desconocido"};
    const char* claves[] = {"SProfDesc", "SGrupDesc", "SAulaDesc"};
    bool alguno = false;
    for (int k = 0; k < 3; ++k) {
        const std::string abrev = AnsiDesdeQ(textoRecurso_[k]->currentText().trimmed());
        // An empty box means no resource of that type. IdVacio for a name that is not empty means
        // that the name is unknown, and the method then ends before the text is written.
        ids[k] = abrev.empty() ? IdVacio : BuscarRecursoPorAbrev(static_cast<TipoRecurso>(k), abrev.c_str(), -1);
        alguno |= !abrev.empty();
        if (!abrev.empty() && ids[k] == IdVacio) {
            MostrarMensaje(Traducir(claves[k], desconocido[k]).c_str(), Traducir("SAtencion", "Atenci\xF3n").c_str(), MsgError);
            return;
        }
    }
    TTextoCelda& x = M().TextosCelda[static_cast<std::size_t>(e.TextoMostrado)];
    // A text that names no teacher, group or room belongs to no timetable, so its entry is reset
    // to an empty one.
    if (!alguno) {
        x = TTextoCelda{};
    } else {
        x.hora = static_cast<int16_t>(p);
        for (int i = 0; i < 5; ++i) EscribirLineaTexto(x, i, AnsiDesdeQ(lineas_[i]->currentText()).c_str());
        x.prof = ids[0];
        x.grupo = ids[1];
        x.aula = ids[2];
        const int r = Recurso();
        const int banda = Recursos() == TipoRecurso::Grup && r >= 0 ? M().Grupos[static_cast<std::size_t>(r)].BANDAH
                                                                     : marcoTexto_->currentIndex();
        // Written after the lines, because the band shares the array of the fifth line and writing
        // that text later could overwrite it.
        x.textos[4].data()[25] = static_cast<char>(banda == 1 ? 1 : 0);
    }
    M().SolucionModificada = 1;
    MostrarPaginaTexto();
    Refrescar();
}

// Finds the first session whose line has the typed names and shows it in
// the frame's timetables of its teacher, group and room.
void TFormInfoSesion::BBuscaSesionClick() {
    // Declared outside the block so that the names outlive the dialog, which is destroyed before
    // the search starts.
    NombresBusqueda nombres;
    {
        TFormBuscarSesion dialogo(this);
        TraducirVentana(&dialogo, RutaArchivoIdioma());
        if (dialogo.exec() != QDialog::Accepted) return;
        nombres = dialogo.Nombres();
    }
    if (nombres.Vacios()) return;
    const int s = BuscarSesionPanel(nombres);
    if (s < 0) {
        MostrarMensaje(Traducir("SSesDesc", "Sesi\xF3n desconocida").c_str(), Traducir("SAtencion", "Atenci\xF3n").c_str(),
                       MsgAviso);
        return;
    }
    TMarcasEdicion& e = M().Edicion;
    if (marco_) {
        // The names come from the session's subject, with the first of its rooms; reassigned names
        // are not considered.
        const TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(M().Sesiones[static_cast<std::size_t>(s)].asignatura)];
        const std::pair<TipoRecurso, const char*> recursos[] = {
            {TipoRecurso::Prof, a.PROF.str()}, {TipoRecurso::Grup, a.GRUP.str()}, {TipoRecurso::Aula, a.AULA[0].str()}};
        for (auto [tipo, abrev] : recursos) {
            Tabla* t = marco_->tablaNavegacion(tipo);
            // A missing or closed table or an empty name skips that type alone, and the navigators
            // of the other types still move.
            if (!t || !abrev[0] || !t->Activa()) continue;
            t->FijarCamposIndice("ABREV");
            t->Localizar({"ABREV"}, {TextoAnsi(abrev)});
        }
    }
    e.SesionMostrada = e.SesionCopiada = sesionPanel_ = s;
    MostrarSesion();
}

// The stored session and text are shown, then edited in the session
// editor on the frame's current cell.
void TFormInfoSesion::BEditarClick() {
    TMarcasEdicion& e = M().Edicion;
    e.SesionMostrada = e.SesionCopiada;
    e.TextoMostrado = e.TextoCopiado;
    MostrarSesion();
    int dia = 0, media = 0, entidad = 0;
    if (!marco_ || !marco_->edicion()->CeldaActual(dia, media, entidad)) return;
    // Both stored marks are handed over, so the editor can work on a session, a text or neither in
    // the cell.
    EditarSesion(marco_, {Recursos(), Recurso(), dia, media}, e.SesionCopiada, e.TextoCopiado);
    Refrescar();
    emit marco_->editado();
    // The stored session is read again here, so the panel shows the one that is stored once the
    // editor has closed.
    e.SesionMostrada = e.SesionCopiada;
    MostrarSesion();
}

void TFormInfoSesion::LlenarCatalogo() {
    if (!DataMod) return;
    QStringList lineas;
    for (const std::string& l : LineasDelCatalogo(DataMod->TablaTextoCelda)) lineas << QDesdeAnsi(l);
    for (QComboBox* c : lineas_) {
        // Replacing the items clears the edit line, so what each box holds is kept and set again.
        const QString actual = c->currentText();
        c->clear();
        c->addItems(lineas);
        c->setCurrentText(actual);
    }
}

// Hands the five lines over as they stand in the boxes, and adds them to the catalogue when the
// data module exists.
void TFormInfoSesion::GuardarTextos() {
    std::array<std::string, 5> lineas;
    for (int i = 0; i < 5; ++i) lineas[static_cast<std::size_t>(i)] = AnsiDesdeQ(lineas_[i]->currentText());
    GuardarLineasTexto(lineas);
    if (!DataMod) return;
    for (const std::string& l : lineas) AnadirAlCatalogo(DataMod->TablaTextoCelda, l);
}

void TFormInfoSesion::LineaTextoSalida(int i) {
    const std::string linea = AnsiDesdeQ(lineas_[i]->currentText());
    if (DataMod) AnadirAlCatalogo(DataMod->TablaTextoCelda, linea);
    // The line goes into the text before the timetables are repainted, or they would still paint
    // the old one. A repaint is enough here, as no refresh of the counts or reports is asked for.
    TeclearLineaTexto(i, linea);
    if (marco_) marco_->RepintarRejillas();  // the cell shows the text as it now stands
}

void TFormInfoSesion::EntregarLineaTexto() { EntregarEdicionEnFoco(*this); }

// Runs as a line's list is about to open. Filling the page reads the catalogue again, so all five
// lists offer its present lines, and dropping the stored text leaves the shown one as the text in
// hand.
void TFormInfoSesion::LineaTextoDesplegada() {
    M().Edicion.TextoCopiado = -1;
    MostrarPaginaTexto();
    GuardarTextos();
}

void TFormInfoSesion::BCopiarTextoClick() {
    // Saving comes first, since MostrarSesion may fill the boxes again and unsaved typing would be
    // lost.
    GuardarTextos();
    M().Edicion.TextoCopiado = M().Edicion.TextoMostrado;
    MostrarSesion();
}

void TFormInfoSesion::BQuitarTextoClick() {
    TMarcasEdicion& e = M().Edicion;
    int dia = 0, media = 0, entidad = 0;
    if (!marco_ || !marco_->edicion()->CeldaActual(dia, media, entidad)) return;
    // The session of the same cell, if there is one, becomes the stored one, and the text removed
    // from the cell is stored beside it.
    e.SesionCopiada = SesionEnCelda(Recursos(), entidad, dia, media, CeldaActualCompartida().banda);
    e.TextoCopiado = QuitarTextoDeCelda(dia, media, Recursos(), entidad);
    // A negative result means that the cell had no text to remove, and the solution is then not
    // marked as changed.
    if (e.TextoCopiado >= 0) M().SolucionModificada = 1;
    // A session found in the cell takes precedence over the removed text when one of them has to
    // be selected.
    if (e.SesionCopiada >= 0) SeleccionarSesion(e.SesionCopiada);
    else if (e.TextoCopiado >= 0) SeleccionarTextoLibre(e.TextoCopiado);
    MostrarSesion();
    Refrescar();
}

}  // namespace medranto
