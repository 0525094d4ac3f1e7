/*
 * Runs the template dialog, where the user picks or creates a template and edits its subjects on
 * one tab and its courses, with each course's subjects, on the other. Opening a template connects
 * its tables; entering a tab then points actual_ at the table that inserting, deleting,
 * renumbering and colouring work on. Moving to another course rewrites the two course boxes and
 * filters the course subjects by the course key. Typing in those boxes puts the course row in edit
 * state, and it is stored when the focus enters the subjects grid, when the user presses the store
 * button, or before the template is left. Table texts are ANSI and are converted on their way to
 * Qt.
 */
#include "app/ventanas/planti.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <cstdio>

#include "app/estado_programa.h"
#include "app/modulo.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/plantillas.h"
#include "app/ventanas/form_color.h"
#include "app/ventanas/main_form.h"
#include "model/codificacion.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/db/tabla.h"
#include "platform/grid/modelo_tabla.h"
#include "platform/grid/tabla_sin_vuelta.h"
#include "platform/grid/textos_dialogos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

// A template grid: the data-aware grid model with titles that the window
// translates, the ordering column's title in red and black cell text.
class ModeloPlanti : public ModeloTabla {
public:
    ModeloPlanti(Tabla& t, std::string nombreTabla, std::vector<ColumnaRejilla> columnas, QObject* padre)
        : ModeloTabla(t, columnas, padre), nombreTabla_(std::move(nombreTabla)) {
        // Keeps field names and titles in column order, so one index serves both lists and the
        // model's sections.
        for (const ColumnaRejilla& c : columnas) {
            campos_.push_back(c.campo);
            titulos_.push_back(c.titulo);
        }
    }
    // at() throws on a column out of range, a negative one included, because the cast turns it
    // into a huge index.
    const std::string& Campo(int columna) const { return campos_.at(static_cast<std::size_t>(columna)); }
    const std::string& NombreTabla() const { return nombreTabla_; }
    // The title comes as ANSI text in which '~' marks a line break: "N\xBA~Hor" is shown as "Nº"
    // above "Hor". A field that the grid does not have changes no title.
    void FijarTitulo(const std::string& campo, const std::string& ansi) {
        for (std::size_t i = 0; i < campos_.size(); ++i)
            if (campos_[i] == campo) titulos_[i] = QDesdeAnsi(ansi).replace(QLatin1Char('~'), QLatin1Char('\n'));
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    // The order is the table name followed by the field, for instance "TablaNomAsgPlABREV". Both
    // grids are given the same value, and the table name in it lets just one of them find a
    // matching column.
    void FijarOrden(const std::string& orden) {
        orden_ = orden;
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    // The text colour is fixed here and does not follow the palette; every other role is left to
    // the base model.
    QVariant data(const QModelIndex& indice, int rol) const override {
        if (rol == Qt::ForegroundRole) return QColor(Qt::black);
        return ModeloTabla::data(indice, rol);
    }
    // For its own columns the model answers just the title and its colour, and gives an empty
    // value for other roles. The base model is asked only about rows and sections out of range.
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override {
        if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= columnCount())
            return ModeloTabla::headerData(seccion, orientacion, rol);
        if (rol == Qt::DisplayRole) return titulos_[static_cast<std::size_t>(seccion)];
        if (rol == Qt::ForegroundRole)
            return QColor(orden_ == nombreTabla_ + Campo(seccion) ? QColor(255, 0, 0) : QColor(Qt::black));
        return {};
    }

private:
    std::string nombreTabla_;
    std::vector<std::string> campos_;
    std::vector<QString> titulos_;
    // Empty until a title is clicked, so at first it matches no column and no title is red.
    std::string orden_;
};

namespace {

// The order must match the symbol and name arrays in ConstruirPanelCurso: the button's position in
// them is the number that Navegar receives.
enum BotonNavegador { NavPrimero, NavAnterior, NavSiguiente, NavUltimo, NavInsertar, NavBorrar, NavGrabar, NavCancelar };

// Editors of the template grids: the weight spin box, a list of choices
// (the subject look-up or Common/Optional) and the hours and sessions texts,
// where a typed '"' becomes '½'.
class DelegadoPlanti : public QStyledItemDelegate {
public:
    enum class Tipo { Giro, Lista, Medio };
    using Opciones = std::function<std::vector<std::pair<QString, QString>>()>;  // value, shown text
    // A Lista delegate has to be given opciones, because createEditor calls it without checking;
    // the other two kinds never use it.
    DelegadoPlanti(Tipo tipo, QObject* padre, Opciones opciones = {})
        : QStyledItemDelegate(padre), tipo_(tipo), opciones_(std::move(opciones)) {}

    // The choices are asked for each time an editor opens, so a list editor shows the subjects as
    // they are at that moment.
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        if (tipo_ == Tipo::Giro) {
            auto* giro = new QSpinBox(padre);
            giro->setRange(1, 5);
            giro->setSingleStep(1);
            return giro;
        }
        if (tipo_ == Tipo::Lista) {
            auto* lista = new QComboBox(padre);
            for (const auto& [valor, texto] : opciones_()) lista->addItem(texto, valor);
            return lista;
        }
        // The base class picks the editor for the cell's type. If that is not a line edit the cast
        // gives null, which is why the connection below is conditional.
        auto* edicion = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(padre, o, i));
        if (edicion)
            connect(edicion, &QLineEdit::textEdited, edicion, [edicion](const QString& t) {
                if (!t.contains(QLatin1Char('"'))) return;
                // setText moves the cursor to the end, so its place is saved and put back. One
                // character replaces one, so the position stays right: 1" with the cursor at 2
                // becomes 1½ with the cursor at 2. textEdited is not emitted by setText, so this
                // handler does not call itself.
                const int cursor = edicion->cursorPosition();
                edicion->setText(QString(t).replace(QLatin1Char('"'), QChar(0xBD)));
                edicion->setCursorPosition(cursor);
            });
        return edicion;
    }
    // findData gives -1 for a stored value that is not among the choices; max turns that into 0
    // and the first choice is selected.
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        if (auto* lista = qobject_cast<QComboBox*>(editor))
            return lista->setCurrentIndex(std::max(0, lista->findData(i.data(Qt::EditRole).toString())));
        QStyledItemDelegate::setEditorData(editor, i);
    }
    // Writes the value attached to the entry, not its shown text: a subject is shown as
    // abbreviation and name, but only the abbreviation goes into the cell. With an empty list
    // there is no current entry and the cell is left alone.
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override {
        if (auto* lista = qobject_cast<QComboBox*>(editor)) {
            if (lista->currentIndex() >= 0) m->setData(i, lista->currentData(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, m, i);
    }

private:
    Tipo tipo_;
    Opciones opciones_;
};

// Reads a colour kept as decimal text, so "255" gives 255. Empty text, text that does not start
// with a number and a number too large for stol all give defecto; stol reports the last two by
// throwing.
int32_t ValorColor(Tabla& t, const char* campo, int32_t defecto) {
    const std::string texto = t.Campo(campo).ComoTexto();
    if (texto.empty()) return defecto;
    try {
        return static_cast<int32_t>(std::stol(texto));
    } catch (const std::exception&) {
        return defecto;
    }
}

// The model is put in the view here because the callers connect to the view's selectionModel()
// right afterwards. The clickable header is what lets a click on a title reach
// DBGridPlTitleButtonClick.
QTableView* Rejilla(const char* nombre, ModeloPlanti* modelo, QWidget* padre) {
    auto* vista = new SinVuelta<QTableView>(padre);
    vista->setObjectName(QString::fromLatin1(nombre));
    modelo->Mostrar(vista);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    vista->setAlternatingRowColors(true);
    vista->horizontalHeader()->setSectionsClickable(true);
    vista->horizontalHeader()->setStretchLastSection(true);
    return vista;
}

}  // namespace

// The order matters: the widgets must exist before the splitters are sized and the box is filled.
// ListarEnCaja fills the box with its signals blocked, so the chosen template is opened once, by
// the explicit call at the end.
TMarcoPlanti::TMarcoPlanti(QWidget* padre, TDataMod& dm, Traductor traducir)
    : QDialog(padre), dm_(dm), traducir_(std::move(traducir)) {
    // PedirNombre and ElegirCurso hold the two input dialogs as replaceable functions. Both give
    // an empty string when the user cancels, and the callers take empty as "do nothing".
    PedirNombre = [](QWidget* w, const QString& titulo) {
        return QInputDialog::getText(w, titulo, QString(), QLineEdit::Normal, QString()).trimmed();
    };
    ElegirCurso = [](QWidget* w, const QString& titulo, const QStringList& filas) {
        bool aceptado = false;
        const QString fila = QInputDialog::getItem(w, titulo, QString(), filas, 0, false, &aceptado);
        return aceptado ? fila : QString();
    };
    Construir();
    FormCreate();
    ListarEnCaja();
    AbrirElegida(cbPlantillas_->currentText());
}

// The splitters can still be read here, since Qt deletes child widgets only after this body has
// run.
TMarcoPlanti::~TMarcoPlanti() { FormDestroy(); }

void TMarcoPlanti::Construir() {
    setObjectName(QStringLiteral("MarcoPlanti"));
    setWindowTitle(QStringLiteral("Plantillas"));
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl"));
    pageControl_->addTab(ConstruirTabNomAsg(), QStringLiteral("Nombres de asignaturas"));
    pageControl_->addTab(ConstruirTabCursos(), QStringLiteral("Cursos"));
    // The page numbers carry meaning: the currentChanged handler and MostrarTabNomAsg take 0 as
    // the subjects tab, and any other number as the courses tab.
    pageControl_->widget(0)->setObjectName(QStringLiteral("TabNomAsg"));
    pageControl_->widget(1)->setObjectName(QStringLiteral("TabCursos"));
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(ConstruirCabecera());
    capa->addWidget(pageControl_, 1);
    ConstruirMenuRejillas();
    // Connected after both tabs are in place. Adding the first tab already emits currentChanged,
    // and the handler needs both grids and their models.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this](int i) {
        PonerTitulos();
        i == 0 ? TabNomAsgEnter() : TabCursosEnter();
    });
    resize(1000, 620);
}

QWidget* TMarcoPlanti::ConstruirCabecera() {
    auto* cabecera = new QWidget(this);
    auto* capa = new QHBoxLayout(cabecera);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* etiqueta = new QLabel(QStringLiteral("Plantilla actual:"), cabecera);
    etiqueta->setObjectName(QStringLiteral("LPlantillaActual"));
    cbPlantillas_ = new QComboBox(cabecera);
    cbPlantillas_->setObjectName(QStringLiteral("cbPlantillas"));
    cbPlantillas_->setMinimumWidth(220);
    auto* crear = new QPushButton(QStringLiteral("&Crear Plantilla"), cabecera);
    crear->setObjectName(QStringLiteral("BCrearPlantilla"));
    auto* salir = new QPushButton(QStringLiteral("&Salir"), cabecera);
    salir->setObjectName(QStringLiteral("BSalir"));
    capa->addWidget(etiqueta);
    capa->addWidget(cbPlantillas_);
    capa->addWidget(crear);
    capa->addStretch(1);
    capa->addWidget(salir);
    connect(cbPlantillas_, &QComboBox::currentTextChanged, this, [this] { cbPlantillasChange(); });
    connect(crear, &QPushButton::clicked, this, [this] { BCrearPlantillaClick(); });
    // accept() ends in done(), so a course still being typed is stored on this way out too.
    connect(salir, &QPushButton::clicked, this, &QDialog::accept);
    return cabecera;
}

QWidget* TMarcoPlanti::ConstruirTabNomAsg() {
    auto* tab = new QWidget(this);
    splitNomAsg_ = new QSplitter(Qt::Horizontal, tab);
    splitNomAsg_->setObjectName(QStringLiteral("SplitNomAsgPl"));
    modeloNomAsg_ = new ModeloPlanti(dm_.TablaNomAsgPl, "TablaNomAsgPl",
                                     {{"N", QString::fromUtf8("Nº"), 3, true},
                                      {"ABREV", QStringLiteral("Abrev."), 10, false},
                                      {"ABREV8", QStringLiteral("Abrev. 2"), 10, false},
                                      {"NOMBRE", QStringLiteral("Nombre"), 40, false},
                                      {"POND", QStringLiteral("Pond."), 5, false}},
                                     this);
    gridNomAsg_ = Rejilla("DBGridNomAsgPl", modeloNomAsg_, splitNomAsg_);
    // Delegate columns count from 0, so 4 is POND. Reordering the column list above means changing
    // this number.
    gridNomAsg_->setItemDelegateForColumn(4, new DelegadoPlanti(DelegadoPlanti::Tipo::Giro, gridNomAsg_));
    // The table is moved to the clicked row first, because the colour samples are read from the
    // table's current row.
    connect(gridNomAsg_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        modeloNomAsg_->Situar(i.row());
        DataSourceNomAsgPlDataChange();
    });
    auto* lado = new QWidget(splitNomAsg_);
    auto* capaLado = new QVBoxLayout(lado);
    auto* color = new QPushButton(QStringLiteral("Color"), lado);
    color->setObjectName(QStringLiteral("BColorAsig"));
    shapeMuestra_ = new MuestraColor("ShapeMuestra", "LabelMuestra", lado);
    shapeMuestraSolido_ = new MuestraColor("ShapeMuestraSolido", "LabelMuestraSolido", lado);
    for (MuestraColor* m : {shapeMuestra_, shapeMuestraSolido_}) m->setMinimumSize(120, 56);
    capaLado->addWidget(color);
    capaLado->addWidget(shapeMuestra_);
    capaLado->addWidget(shapeMuestraSolido_);
    capaLado->addStretch(1);
    connect(color, &QPushButton::clicked, this, [this] { BColorAsigClick(); });
    splitNomAsg_->addWidget(gridNomAsg_);
    splitNomAsg_->addWidget(lado);
    (new QVBoxLayout(tab))->addWidget(splitNomAsg_);
    return tab;
}

QWidget* TMarcoPlanti::ConstruirTabCursos() {
    auto* tab = new QWidget(this);
    splitCursos_ = new QSplitter(Qt::Horizontal, tab);
    splitCursos_->setObjectName(QStringLiteral("SplitCursosPl"));
    modeloAsigCur_ = new ModeloPlanti(dm_.TablaAsigCurPl, "TablaAsigCurPl",
                                      {{"N", QString::fromUtf8("Nº"), 4, true},
                                       {"ABREV", QStringLiteral("Asig."), 10, false},
                                       {"BLOQUE", QStringLiteral("Com\nOpt"), 5, false},
                                       {"NHORAS", QString::fromUtf8("Nº\nHor"), 4, false},
                                       {"SESIONES", QStringLiteral("Sesiones"), 28, false}},
                                      this);
    gridAsigCur_ = Rejilla("DBGridAsigCurPl", modeloAsigCur_, splitCursos_);
    // The filter lets the dialog see the grid gain the focus, which is the moment a typed course
    // is stored.
    gridAsigCur_->installEventFilter(this);
    // Walks TablaNomAsgPlList and not the table behind the subjects grid, so opening the list does
    // not move that grid's current row. An inactive table gives no choices.
    auto asignaturas = [this] {
        std::vector<std::pair<QString, QString>> v;
        Tabla& lista = dm_.TablaNomAsgPlList;
        if (!lista.Activa()) return v;
        for (lista.Primero(); !lista.Eof(); lista.Siguiente()) {
            const QString abrev = QDesdeAnsi(lista.Campo("ABREV").ComoTexto());
            v.emplace_back(abrev, abrev + QStringLiteral("  ") + QDesdeAnsi(lista.Campo("NOMBRE").ComoTexto()));
        }
        return v;
    };
    auto bloques = [] { return std::vector<std::pair<QString, QString>>{{"C", "C"}, {"O", "O"}}; };
    // Column 1 is the subject, column 2 the common or optional mark; 3 and 4 below are the hours
    // and the sessions.
    gridAsigCur_->setItemDelegateForColumn(1, new DelegadoPlanti(DelegadoPlanti::Tipo::Lista, gridAsigCur_, asignaturas));
    gridAsigCur_->setItemDelegateForColumn(2, new DelegadoPlanti(DelegadoPlanti::Tipo::Lista, gridAsigCur_, bloques));
    for (int c : {3, 4}) gridAsigCur_->setItemDelegateForColumn(c, new DelegadoPlanti(DelegadoPlanti::Tipo::Medio, gridAsigCur_));
    connect(gridAsigCur_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { modeloAsigCur_->Situar(i.row()); });
    splitCursos_->addWidget(gridAsigCur_);
    splitCursos_->addWidget(ConstruirPanelCurso());
    (new QVBoxLayout(tab))->addWidget(splitCursos_);
    return tab;
}

QWidget* TMarcoPlanti::ConstruirPanelCurso() {
    auto* panel = new QWidget(splitCursos_);
    auto* capa = new QVBoxLayout(panel);
    // Adds a label and its edit box to the panel and returns the box. The label is its buddy, and
    // the length limit applies to what the user types.
    auto campo = [&](const char* nombre, const char* rotulo, int largo) {
        auto* etiqueta = new QLabel(QString::fromLatin1(rotulo), panel);
        auto* edicion = new QLineEdit(panel);
        edicion->setObjectName(QString::fromLatin1(nombre));
        edicion->setMaxLength(largo);
        etiqueta->setBuddy(edicion);
        capa->addWidget(etiqueta);
        capa->addWidget(edicion);
        return edicion;
    };
    editNivel_ = campo("EditNivel", "Nivel", 5);
    editCurso_ = campo("EditCurso", "Curso", 3);
    // textEdited fires for the user's typing but not for setText. With textChanged, showing
    // another course would write its texts back and put the table in edit state.
    connect(editNivel_, &QLineEdit::textEdited, this, [this](const QString& t) { EscribirCurso("NIVEL", t); });
    connect(editCurso_, &QLineEdit::textEdited, this, [this](const QString& t) { EscribirCurso("CURSO", t); });
    auto* navegador = new QWidget(panel);
    navegador->setObjectName(QStringLiteral("wwDBNavigator2"));
    auto* capaNav = new QHBoxLayout(navegador);
    capaNav->setContentsMargins(0, 0, 0, 0);
    capaNav->setSpacing(2);
    const std::array<const char*, 8> simbolos = {"|<", "<", ">", ">|", "+", "-", "\xE2\x9C\x93", "\xE2\x9C\x97"};
    const std::array<const char*, 8> nombres = {"Primero", "Anterior", "Siguiente", "Ultimo", "Insertar", "Borrar", "Grabar", "Cancelar"};
    for (int b = 0; b < 8; ++b) {
        auto* boton = new QToolButton(navegador);
        boton->setObjectName(QStringLiteral("Nav") + QString::fromLatin1(nombres[static_cast<std::size_t>(b)]));
        boton->setText(QString::fromUtf8(simbolos[static_cast<std::size_t>(b)]));
        boton->setToolTip(QString::fromLatin1(nombres[static_cast<std::size_t>(b)]));
        boton->setFixedWidth(28);
        capaNav->addWidget(boton);
        // b is captured by value, so each button keeps its own number after the loop has ended.
        connect(boton, &QToolButton::clicked, this, [this, b] { Navegar(b); });
    }
    auto* buscar = new QToolButton(navegador);
    buscar->setObjectName(QStringLiteral("NavBuscar"));
    buscar->setText(QStringLiteral("?"));
    buscar->setToolTip(QStringLiteral("Buscar"));
    buscar->setFixedWidth(28);
    capaNav->addWidget(buscar);
    connect(buscar, &QToolButton::clicked, this, [this] { BuscarCurso(); });
    capaNav->addStretch(1);
    capa->addWidget(navegador);
    capa->addStretch(1);
    return panel;
}

void TMarcoPlanti::ConstruirMenuRejillas() {
    auto* insertar = new QAction(QString::fromUtf8("&Insertar línea"), this);
    insertar->setObjectName(QStringLiteral("MInsertar"));
    insertar->setShortcut(QKeySequence(Qt::Key_Insert));
    auto* suprimir = new QAction(QString::fromUtf8("&Suprimir línea"), this);
    suprimir->setObjectName(QStringLiteral("MSuprimirLinea"));
    suprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The shortcuts act only while the focus is in a grid, so Insert pressed in a course box does
    // not add a line.
    for (QAction* a : {insertar, suprimir}) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Both grids share the same two actions. The handlers do not ask which grid sent them; they
    // work on the table in actual_.
    for (QTableView* g : {gridNomAsg_, gridAsigCur_}) {
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
        g->addActions({insertar, suprimir});
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, g](int c) { DBGridPlTitleButtonClick(g, c); });
    }
    connect(insertar, &QAction::triggered, this, [this] { MInsertarClick(); });
    connect(suprimir, &QAction::triggered, this, [this] { MSuprimirLineaClick(); });
}

// A remembered width below 200, or none yet, is replaced by a default: 120 gives 450 on the
// subjects tab, while 300 stays 300.
void TMarcoPlanti::FormCreate() {
    pageControl_->setCurrentIndex(0);
    splitNomAsg_->setSizes({PosSplitNomAsgPl < 200 ? 450 : PosSplitNomAsgPl, 300});
    splitCursos_->setSizes({PosSplitCursosPl < 200 ? 540 : PosSplitCursosPl, 300});
}

void TMarcoPlanti::FormDestroy() {
    // A width of 0 means the pane was collapsed or never laid out, and the remembered value is
    // then kept.
    if (splitNomAsg_->sizes().value(0) > 0) PosSplitNomAsgPl = splitNomAsg_->sizes().value(0);
    if (splitCursos_->sizes().value(0) > 0) PosSplitCursosPl = splitCursos_->sizes().value(0);
    // The connection belongs to the dialog's lifetime, so the template is closed together with it.
    dm_.FDConnectionPlanti.Desconectar();
}

void TMarcoPlanti::ListarEnCaja() {
    // Without the blocker, adding the first name would already run cbPlantillasChange and open
    // that template.
    const QSignalBlocker bloqueo(cbPlantillas_);
    const std::vector<std::string> lista = ListarPlantillas();
    for (const std::string& n : lista) cbPlantillas_->addItem(QString::fromStdString(n));
    // If the preselected name is not in the list, findText gives -1 and nothing is selected; the
    // current text is then empty and AbrirElegida opens nothing.
    cbPlantillas_->setCurrentIndex(cbPlantillas_->findText(QString::fromStdString(PlantillaPreseleccionada(lista))));
}

// With no template open the tabs stay disabled until one is created.
void TMarcoPlanti::AbrirElegida(const QString& nombre) {
    const bool abierta = !nombre.isEmpty() && AbrirPlantilla(dm_, nombre.toStdString());
    // The tabs follow the connection, not the result of this attempt: if opening fails but a
    // connection remains, they stay usable.
    pageControl_->setEnabled(dm_.FDConnectionPlanti.Conectada());
    if (!abierta) return;
    // The name is recorded only after a successful opening, in ANSI like the other program texts.
    NombrePlantilla.asignar(AnsiDesdeUtf8(nombre.toStdString()).c_str());
    MostrarTabNomAsg();
}

void TMarcoPlanti::cbPlantillasChange() {
    if (cbPlantillas_->findText(cbPlantillas_->currentText()) < 0) return;
    // Must come before AbrirElegida, because the pending row belongs to the template that is still
    // open.
    GrabarCursoPendiente();
    AbrirElegida(cbPlantillas_->currentText());
}

// Nothing is created until the name has passed the validity check and, for an existing template,
// the user's confirmation. The pending course is stored first, since creating a template works
// through the same data module.
void TMarcoPlanti::BCrearPlantillaClick() {
    const QString nombre = PedirNombre(this, QDesdeAnsi(Traducir("SNombre", "Nombre")));
    if (nombre.isEmpty()) return;
    GrabarCursoPendiente();
    if (!NombrePlantillaValido(nombre.toStdString()))
        return Avisar("SNombrePlantillaMal", "El nombre de la plantilla tiene de 1 a 40 caracteres, sin '..' ni "
                                             "ninguno de estos: / \\ : * ? \" < > |");
    if (!ConfirmarReemplazo(nombre)) return;
    if (!CrearPlantilla(dm_, nombre.toStdString())) {
        // After a failed creation the tabs are set again from the connection, which may no longer
        // be the one they were enabled for.
        pageControl_->setEnabled(dm_.FDConnectionPlanti.Conectada());
        return Avisar("SPlantillaNoCreada", "No se ha podido crear la plantilla.");
    }
    {
        // Selecting the new name would otherwise run cbPlantillasChange and open the template a
        // second time; the call after this block opens it. A replaced template is already in the
        // list and is not added again.
        const QSignalBlocker bloqueo(cbPlantillas_);
        if (cbPlantillas_->findText(nombre) < 0) cbPlantillas_->addItem(nombre);
        cbPlantillas_->setCurrentText(nombre);
    }
    AbrirElegida(nombre);
}

void TMarcoPlanti::MostrarTabNomAsg() {
    // Changing the page emits currentChanged, whose handler sets the titles and enters the tab.
    // When page 0 is already current no signal comes, so the same two steps are done by hand
    // below.
    if (pageControl_->currentIndex() != 0) return pageControl_->setCurrentIndex(0);
    PonerTitulos();
    TabNomAsgEnter();
}

void TMarcoPlanti::TabNomAsgEnter() {
    // From here on inserting, deleting and colouring apply to the subjects.
    actual_ = &dm_.TablaNomAsgPl;
    RenumerarActual();
    DataSourceNomAsgPlDataChange();
}

// actual_ points at the subjects for a moment so that they are renumbered before the look-up list
// is refreshed. It then moves to the course subjects, which DatSourceNivCurPlDataChange filters
// and renumbers.
void TMarcoPlanti::TabCursosEnter() {
    actual_ = &dm_.TablaNomAsgPl;
    RenumerarActual();
    if (dm_.TablaNomAsgPlList.Activa()) dm_.TablaNomAsgPlList.Refrescar();
    actual_ = &dm_.TablaAsigCurPl;
    DatSourceNivCurPlDataChange();
}

// Brings the panel in line with the current course: its two boxes, and the subjects whose NIVCUR
// equals the course's key. The filter is set before RenumerarActual so that the reloaded grid
// shows this course's rows.
void TMarcoPlanti::DatSourceNivCurPlDataChange() {
    Tabla& cursos = dm_.TablaNivCurPl;
    if (!cursos.Activa() || !dm_.TablaAsigCurPl.Activa()) return;
    editNivel_->setText(QDesdeAnsi(cursos.Campo("NIVEL").ComoTexto()));
    editCurso_->setText(QDesdeAnsi(cursos.Campo("CURSO").ComoTexto()));
    dm_.TablaAsigCurPl.FijarFiltro(Filtro::Igual("NIVCUR", TextoAnsi(cursos.Campo("NIVCUR").ComoTexto())));
    dm_.TablaAsigCurPl.Filtrar(true);
    RenumerarActual();
}

void TMarcoPlanti::DataSourceNomAsgPlDataChange() {
    Tabla& t = dm_.TablaNomAsgPl;
    // With no row to read, the samples keep the colours they had.
    if (!t.Activa() || t.Vacia()) return;
    // Without a stored colour the sample is white with black text.
    const QColor fondo = QColorDeValor(ValorColor(t, "COLORFONDO", 0xFFFFFF));
    const QColor fuente = QColorDeValor(ValorColor(t, "COLORFUENT", 0));
    shapeMuestra_->Fijar(fondo, EstiloPincel(t.Campo("ESTILOFOND").ComoEntero()), fuente);
    shapeMuestraSolido_->Fijar(fondo, Qt::SolidPattern, fuente);
}

// Colours the current row of actual_. The dialog's title is set after the translation pass so that
// the pass cannot replace it, and the row's colours are loaded before exec. Any result other than
// 1, the accepted code, leaves the row as it was.
void TMarcoPlanti::BColorAsigClick() {
    if (!actual_ || !actual_->Activa() || actual_->Vacia()) return;
    Tabla& t = *actual_;
    TFormColor dialogo(this);
    if (traducir_) traducir_(&dialogo);
    dialogo.setWindowTitle(QDesdeAnsi(Traducir("SColorAsigHor", "Color de la asignatura en el horario")));
    LeerColoresFila(dialogo, t);
    if (dialogo.exec() != 1) return;
    GrabarColoresFila(dialogo, t);
    DataSourceNomAsgPlDataChange();
}

// Orders the clicked grid's table by that column. The row number column N is ignored, because
// RenumerarActual rewrites it to follow the order.
void TMarcoPlanti::DBGridPlTitleButtonClick(QTableView* rejilla, int columna) {
    auto* modelo = rejilla == gridNomAsg_ ? modeloNomAsg_ : modeloAsigCur_;
    Tabla& t = rejilla == gridNomAsg_ ? dm_.TablaNomAsgPl : dm_.TablaAsigCurPl;
    if (!t.Activa() || columna < 0 || columna >= modelo->columnCount()) return;
    const std::string& campo = modelo->Campo(columna);
    if (campo == "N") return;
    orden_ = modelo->NombreTabla() + campo;
    // Both models get the new order, so a red title in the other grid goes back to black.
    modeloNomAsg_->FijarOrden(orden_);
    modeloAsigCur_->FijarOrden(orden_);
    t.FijarCamposIndice(campo);
    RenumerarActual();
}

// Renumbers actual_ if it is open and then, in every case, reloads both grids and moves each
// view's current cell to its table's row.
void TMarcoPlanti::RenumerarActual() {
    if (actual_ && actual_->Activa()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor even if the renumbering throws.
        const auto normal = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        RenumerarTabla(*actual_);
    }
    for (auto [modelo, rejilla] : {std::pair{modeloNomAsg_, gridNomAsg_}, std::pair{modeloAsigCur_, gridAsigCur_}}) {
        modelo->Recargar();
        const int fila = modelo->FilaActual();
        // Column 1 is the first one after the row number. A negative row means the table has no
        // current row, and the selection is left alone.
        if (fila >= 0) rejilla->setCurrentIndex(modelo->index(fila, 1));
    }
}

void TMarcoPlanti::MInsertarClick() {
    if (!actual_ || !actual_->Activa()) return;
    Tabla& t = *actual_;
    if (&t == &dm_.TablaAsigCurPl &&
        (!dm_.TablaNivCurPl.Activa() || dm_.TablaNivCurPl.Vacia() || dm_.TablaNivCurPl.Estado() != EstadoTabla::Navegando))
        return;  // course subjects only under a stored course
    // Taken before Insertar, while the current row is still the one being pushed down: inserting
    // at the row numbered 4 passes 4, and an empty table passes 1.
    dm_.NumeroNuevo = t.Vacia() ? 1 : t.Campo("N").ComoEntero();
    // Two outcomes follow. If the row is already stored, the table is back to browsing and
    // everything is renumbered; if it is still being inserted, only the grid is reloaded and the
    // row waits for typing.
    t.Insertar();
    // The new row takes the place of the row it was inserted at and becomes
    // the grid's current row: what is typed next goes into it, not into the
    // row that was current before.
    if (t.Estado() == EstadoTabla::Navegando) return RenumerarActual();
    (&t == &dm_.TablaNomAsgPl ? modeloNomAsg_ : modeloAsigCur_)->Recargar();
}

void TMarcoPlanti::MSuprimirLineaClick() {
    if (!actual_ || !actual_->Activa() || actual_->Vacia()) return;
    // Only the grid is reloaded here; the remaining rows are renumbered at the next
    // RenumerarActual.
    actual_->Borrar();
    (actual_ == &dm_.TablaNomAsgPl ? modeloNomAsg_ : modeloAsigCur_)->Recargar();
}

// The first character typed opens the row: a new one if there are no courses, the current one
// otherwise. Later characters find the table already in edit state and just replace the field's
// text.
void TMarcoPlanti::EscribirCurso(const char* campo, const QString& texto) {
    Tabla& t = dm_.TablaNivCurPl;
    if (!t.Activa()) return;
    if (t.Estado() == EstadoTabla::Navegando) {
        if (t.Vacia()) t.Insertar();
        else t.Editar();
    }
    t.Campo(campo).AsignarUtf8(texto.toStdString());
}

void TMarcoPlanti::Navegar(int boton) {
    Tabla& t = dm_.TablaNivCurPl;
    if (!t.Activa()) return;
    // The cases are the BotonNavegador values; the cancel button has no case of its own and lands
    // in default.
    switch (boton) {
        case NavPrimero: t.Primero(); break;
        case NavAnterior: t.Anterior(); break;
        case NavSiguiente: t.Siguiente(); break;
        case NavUltimo: t.Ultimo(); break;
        case NavInsertar: t.Insertar(); break;
        // A row still being inserted was never stored, so it goes without a question; the || skips
        // the dialog in that case. An empty table has nothing to delete.
        case NavBorrar:
            // A stored course goes with its subjects out of sight: only after Yes.
            if (!t.Vacia() && (t.Estado() == EstadoTabla::Insercion || ConfirmarBorrado())) t.Borrar();
            break;
        // Storing while browsing is skipped, since no change is open.
        case NavGrabar: if (t.Estado() != EstadoTabla::Navegando) t.Grabar(); break;
        default: t.Cancelar(); break;
    }
    // A new course starts with empty boxes and the focus on the level. clear() does not emit
    // textEdited, so nothing is written yet, and the early return leaves the subjects' filter
    // alone until the course is stored.
    if (boton == NavInsertar) {
        editNivel_->clear();
        editCurso_->clear();
        return editNivel_->setFocus();
    }
    DatSourceNivCurPlDataChange();
}

// The search dialog of the navigator: the courses with their level and name.
void TMarcoPlanti::BuscarCurso() {
    Tabla& lista = dm_.TablaNivCurPlList;
    // The search would move away from a course being typed, so it waits until that one is stored
    // or cancelled.
    if (!lista.Activa() || dm_.TablaNivCurPl.Estado() != EstadoTabla::Navegando) return;
    // The list is a table of its own and has to be refreshed to show courses added or changed
    // meanwhile.
    lista.Refrescar();
    QStringList filas;
    std::vector<std::string> claves;
    for (lista.Primero(); !lista.Eof(); lista.Siguiente()) {
        // claves and filas grow together, so the position of the chosen line also finds its key.
        claves.push_back(lista.Campo("NIVCUR").ComoTexto());
        filas << QDesdeAnsi(claves.back() + "    " + lista.Campo("NIVEL").ComoTexto() + "    " + lista.Campo("CURSO").ComoTexto());
    }
    if (filas.isEmpty()) return;
    // Cancelling gives an empty string. No line is empty, so indexOf returns -1 and the current
    // course stays.
    const int elegida = filas.indexOf(ElegirCurso(this, QDesdeAnsi(Traducir("SCurso", "Ccurso")), filas));
    if (elegida < 0 || !dm_.TablaNivCurPl.BuscarClave({TextoAnsi(claves[static_cast<std::size_t>(elegida)])})) return;
    DatSourceNivCurPlDataChange();
}

// Course subjects hang from a stored course. An empty level or course sends the focus back to its
// box; with both filled, an open row is stored, and only if that succeeds are the boxes and the
// filter renewed.
void TMarcoPlanti::DBGridAsigCurPlEnter() {
    Tabla& t = dm_.TablaNivCurPl;
    if (!t.Activa()) return;
    if (editNivel_->text().isEmpty()) return editNivel_->setFocus();
    if (editCurso_->text().isEmpty()) return editCurso_->setFocus();
    if (t.Estado() != EstadoTabla::Navegando && t.Grabar()) DatSourceNivCurPlDataChange();
}

// A course typed into the boxes and not stored yet is stored before its
// template is left (another one chosen or created, the window closed):
// closing the connection dropped it without a word. A row without its
// level or its course is no course and goes.
void TMarcoPlanti::GrabarCursoPendiente() {
    Tabla& t = dm_.TablaNivCurPl;
    // A browsing table has nothing pending, so callers can use this without asking first.
    if (!t.Activa() || !t.EnEdicion()) return;
    if (t.Campo("NIVEL").ComoTexto().empty() || t.Campo("CURSO").ComoTexto().empty()) return t.Cancelar();
    (void)t.Grabar();
}

// The Salir button, Escape and closing the window all end here, before the destructor closes the
// connection.
void TMarcoPlanti::done(int resultado) {
    GrabarCursoPendiente();
    QDialog::done(resultado);
}

bool TMarcoPlanti::eventFilter(QObject* objeto, QEvent* evento) {
    // The event is only observed: the base class's answer is returned, so the grid still handles
    // its focus as usual.
    if (objeto == gridAsigCur_ && evento->type() == QEvent::FocusIn) DBGridAsigCurPlEnter();
    return QDialog::eventFilter(objeto, evento);
}

// The fallback texts are ANSI, where \xBA is the 'º' sign. The BLOQUE column and the course grid's
// N keep the titles given when the grids were built.
void TMarcoPlanti::PonerTitulos() {
    modeloNomAsg_->FijarTitulo("N", Traducir("SNum", "N\xBA"));
    modeloNomAsg_->FijarTitulo("ABREV", Traducir("SAbrev", "Abrev"));
    modeloNomAsg_->FijarTitulo("ABREV8", Traducir("SAbrevLarga", "Abrev.larga"));
    modeloNomAsg_->FijarTitulo("NOMBRE", Traducir("SNombre", "Nombre"));
    modeloNomAsg_->FijarTitulo("POND", Traducir("SPond", "Pond."));
    modeloAsigCur_->FijarTitulo("ABREV", Traducir("SAsig", "Asig."));
    modeloAsigCur_->FijarTitulo("NHORAS", Traducir("SNHor", "N\xBA~Hor"));
    modeloAsigCur_->FijarTitulo("SESIONES", Traducir("SSesiones", "Sesiones"));
    for (QTableView* g : {gridNomAsg_, gridAsigCur_}) {
        QHeaderView* h = g->horizontalHeader();
        // Sections are only widened. A column of 60 whose title needs 80 becomes 80, while one the
        // user has dragged to 120 stays at 120.
        for (int c = 0; c < h->count(); ++c) h->resizeSection(c, std::max(h->sectionSize(c), h->sectionSizeHint(c)));
    }
}

// An existing template is replaced only after the user says Yes.
bool TMarcoPlanti::ConfirmarReemplazo(const QString& nombre) {
    // A name that is not in use needs no question.
    if (!ExistePlantilla(nombre.toStdString())) return true;
    char texto[TamBufMensaje];
    // The name is converted to ANSI to match the rest of the message. snprintf cuts a text longer
    // than the buffer and still ends it with a null.
    std::snprintf(texto, sizeof texto,
                  Traducir("SPlantillaExiste", "La plantilla %s ya existe y se vaciar\xE1. \xBFReemplazarla?").c_str(),
                  AnsiDesdeQ(nombre).c_str());
    return MostrarMensaje(texto, TituloAdvertencia.data(), MsgSiNoAviso) == IdSi;
}

// Looks up the message by its key, with defecto as the fallback, and shows it with only a notice
// to accept; no answer is returned.
void TMarcoPlanti::Avisar(const char* clave, const char* defecto) {
    const std::string texto = Traducir(clave, defecto);
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
}

// Does nothing while the data module does not exist. The translator is handed in as well because
// the dialog opens further windows, such as the colour one, that it has to translate itself. The
// dialog is local, so its destructor saves the splitters and closes the template as soon as exec
// returns.
void MConfigurarplantillas0Click(TMainForm& v) {
    if (!DataMod) return;
    TMarcoPlanti marco(&v, *DataMod, [&v](QWidget* w) { v.TraducirFormulario(w); });
    v.TraducirFormulario(&marco);
    marco.exec();
}

}  // namespace medranto
