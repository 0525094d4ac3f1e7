/*
 * Shows a cross table of two of the three types teacher, group and subject, with a panel that
 * edits the line held by the current cell. CuadroPGA holds the contents and does the changes,
 * ModeloPGA presents it to the Qt view, and PaginaPGA turns clicks, drags and panel edits into
 * calls on it. Cells count from 1 here and from 0 in Qt, and fila_ and columna_ name the current
 * one. Mostrar must load the key lists before the table is laid out. Two flags steer the events:
 * llenando_ keeps a refill of the panel from being committed, and editando_ makes the next mouse
 * release on the table end an edit instead of a drag.
 */
#include "dataentry/pagina_pga.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/ventanas/form_color.h"
#include "model/guarda.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"
#include "platform/db/filtro.h"
#include "platform/db/tabla.h"
#include "platform/grid/lista_busqueda.h"
#include "platform/ui/edicion_en_foco.h"
#include "platform/ui/texto_qt.h"
#include "platform/ui/validador_ansi.h"

namespace medranto {

namespace {

constexpr std::array<char, 3> kTipos = {'P', 'G', 'A'};  // by button tag - 1
constexpr int kLargoCelda = 4;                             // characters a cell shows

QString T(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

// The key list of a table walked in `indice` order through a cursor of its
// own (the user's current row stays), ids below `capacidad`.
std::vector<ClavePGA> ListaDeTabla(Tabla& tabla, const std::string& indice, int capacidad) {
    // The second cursor has its own position and index, so walking it to the end leaves the
    // caller's table where it was.
    Tabla t(tabla.base(), tabla.NombreTabla(), indice);
    t.Abrir();
    std::vector<ClavePGA> lista;
    for (t.Primero(); !t.Eof(); t.Siguiente()) {
        const int id = t.Campo("ID").ComoEntero();
        // An id outside 0..capacidad-1 is left out of the list, so it gets no row or column.
        if (id < 0 || id >= capacidad) continue;
        ClavePGA clave;
        clave.id = id;
        clave.abrev.asignar(t.Campo("ABREV").ComoTexto().c_str());
        lista.push_back(clave);
    }
    return lista;
}

// A box of a field `largo` characters long: digits as `patron` says, or
// any text 8-bit text can hold (the line keeps its text that way, so that
// a character it cannot hold is refused as typed, never stored as '?').
QLineEdit* Edicion(const char* nombre, int largo, const char* patron, QWidget* padre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    // Without a pattern the box takes 8-bit text up to `largo`; with one, the validator refuses
    // what cannot match, so "\\d{0,3}" takes "120" but not "12a".
    if (!patron) {
        AcotarEdicionAnsi(*e, largo);
        return e;
    }
    e->setMaxLength(largo);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(patron)), e));
    return e;
}

QComboBox* Combo(const char* nombre, const QStringList& elementos, QWidget* padre) {
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->addItems(elementos);
    return c;
}

// The characters a text field of the model holds.
template <typename T>
constexpr int Largo() {
    return static_cast<int>(T::capacidad) - 1;
}

// The item of that text (" " for none); a stored value the list lacks is
// added, so that a commit writes it back unchanged.
void Elegir(QComboBox& combo, const QString& texto) {
    const QString elemento = texto.isEmpty() ? QStringLiteral(" ") : texto;
    // An added item stays in the combo for later cells. For example, a stored "12" in a list of "
    // " and 1 to 9 is appended once, and the next search finds it.
    if (combo.findText(elemento) < 0) combo.addItem(elemento);
    combo.setCurrentIndex(combo.findText(elemento));
}

}  // namespace

// ---- The model of the table ----

ModeloPGA::ModeloPGA(const CuadroPGA& cuadro, QObject* padre) : QAbstractTableModel(padre), cuadro_(cuadro) {}

// A table has no child rows, so a valid parent gives 0, as Qt expects of a flat model. The same
// holds for the columns.
int ModeloPGA::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : cuadro_.Filas(); }

int ModeloPGA::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : cuadro_.Columnas(); }

QVariant ModeloPGA::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) return {};
    // Qt counts rows and columns from 0 and the cuadro from 1, so index (0, 0) reads cell (1, 1).
    const int r = indice.row() + 1, c = indice.column() + 1;
    switch (rol) {
        // The cut is made on the 8-bit text, before conversion, so four bytes are four characters:
        // "MATEMA" shows as "MATE".
        case Qt::DisplayRole: return QDesdeAnsi(cuadro_.TextoCelda(r, c).substr(0, kLargoCelda));
        // The colours depend on the active cell as well as on the cell drawn, so moving the active
        // cell needs a Repintar even when no data changed.
        case Qt::BackgroundRole: return QColorDeValor(cuadro_.Colores(r, c, fila_, columna_).fondo);
        case Qt::ForegroundRole: return QColorDeValor(cuadro_.Colores(r, c, fila_, columna_).fuente);
        default: return {};
    }
}

QVariant ModeloPGA::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (rol != Qt::DisplayRole) return {};
    return QDesdeAnsi(orientacion == Qt::Horizontal ? cuadro_.TituloColumna(seccion + 1) : cuadro_.TituloFila(seccion + 1));
}

void ModeloPGA::Recargar() {
    // The reset tells the view that the number of rows and columns may have changed. The view
    // loses its current index with it, which is why Disponer sets the cell again afterwards.
    beginResetModel();
    endResetModel();
}

void ModeloPGA::FijarActiva(int fila, int columna) {
    // Storing the active cell emits nothing; the colours on screen follow when Repintar is called.
    fila_ = fila;
    columna_ = columna;
}

void ModeloPGA::Repintar() {
    // With no rows or no columns there is no valid corner index to report, so nothing is emitted.
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---- The page ----

PaginaPGA::PaginaPGA(TDataMod& dm, QWidget* padre) : QWidget(padre), dm_(dm) {
    modelo_ = new ModeloPGA(cuadro_, this);
    tabla_ = new QTableView(this);
    tabla_->setObjectName(QStringLiteral("OvcTablePGA"));
    tabla_->setModel(modelo_);
    tabla_->setSelectionMode(QAbstractItemView::NoSelection);  // the cells carry their own colours
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->setContextMenuPolicy(Qt::CustomContextMenu);
    tabla_->viewport()->installEventFilter(this);
    // The selection model exists once setModel has run, so this connection must come after it. It
    // brings keyboard moves, and clicks the view handles itself, into IrACelda.
    connect(tabla_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual) {
                if (actual.isValid()) IrACelda(actual.row() + 1, actual.column() + 1);
            });
    connect(tabla_, &QWidget::customContextMenuRequested, this,
            [this](QPoint p) { menu_->popup(tabla_->viewport()->mapToGlobal(p)); });
    // The layout must exist before ConstruirPanel, which adds the panel through layout(). The
    // panel is added before the table and so stands above it.
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(2, 2, 2, 2);
    ConstruirPanel();
    capa->addWidget(tabla_, 1);
    ConstruirMenu();
}

PaginaPGA::~PaginaPGA() = default;

void PaginaPGA::ConstruirPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelPGA"));
    auto* rejilla = new QGridLayout(panel);
    rejilla->setContentsMargins(0, 0, 0, 0);
    // Builds a box of three radio buttons with ids 1 to 3, in the order of kTipos, so that id - 1
    // is the index of the type. The button group belongs to its box.
    auto grupoEjes = [this, rejilla](const char* titulo, const std::array<const char*, 3>& nombres, int columna) {
        auto* caja = new QGroupBox(QDesdeAnsi(titulo), this);
        auto* botones = new QButtonGroup(caja);
        auto* capa = new QVBoxLayout(caja);
        const std::array<const char*, 3> textos = {"Profes.", "Grupos", "Asig."};
        for (int t = 0; t < 3; ++t) {
            auto* b = new QRadioButton(QDesdeAnsi(textos[static_cast<std::size_t>(t)]), caja);
            b->setObjectName(QString::fromLatin1(nombres[static_cast<std::size_t>(t)]));
            botones->addButton(b, t + 1);
            capa->addWidget(b);
        }
        rejilla->addWidget(caja, 0, columna, 4, 1);
        return botones;
    };
    filas_ = grupoEjes("En Filas", {"BProfFilas", "BGrupFilas", "BAsigFilas"}, 0);
    columnas_ = grupoEjes("En Columnas", {"BProfColum", "BGrupColum", "BAsigColum"}, 1);
    // idClicked comes from a user's click and not from setChecked, so ActivarBusquedas can set the
    // buttons without starting a new layout.
    connect(filas_, &QButtonGroup::idClicked, this, &PaginaPGA::BFilasClick);
    connect(columnas_, &QButtonGroup::idClicked, this, &PaginaPGA::BColumClick);

    struct DefLista {
        const char* nombre;
        const char* etiqueta;
        const char* titulo;
        Tabla* lista;
    };
    // The order must match the Bus indices and the text order in LlenarPanel: teacher, group,
    // subject, room, activity. The subject and activity entries share one table, so each sets the
    // filter it needs when its button is pressed.
    const std::array<DefLista, NumBusquedas> listas = {{
        {"wwDBLookupComboDlgProf2", "Profesor:", "Profesores", &dm_.TablaProfList},
        {"wwDBLookupComboDlgGrup2", "Grupo:", "Grupos", &dm_.TablaGrupList},
        {"wwDBLookupComboDlgAsig2", "Asignatura:", "Asignaturas", &dm_.TablaNomAsgList},
        {"wwDBLookupComboDlgAulas2", "Aula:", "Aulas", &dm_.TablaAulaList},
        {"wwDBLookupComboDlgNomActiv2", "Actividad", "Asignaturas", &dm_.TablaNomAsgList},
    }};
    for (std::size_t b = 0; b < listas.size(); ++b) {
        auto def = std::make_shared<DefBusqueda>();
        def->nombre = QString::fromLatin1(listas[b].nombre) + QStringLiteral("Lista");
        def->titulo = QDesdeAnsi(listas[b].titulo);
        def->lista = listas[b].lista;
        def->campoClave = "ABREV";
        def->columnas = {{"ABREV", T("SAbrev", "Abrev"), 10}, {"NOMBRE", T("SNombre", "Nombre"), 40}};
        defs_[b] = def;
        auto* combo = new ComboBusqueda(def, panel);
        combo->setObjectName(QString::fromLatin1(listas[b].nombre));
        AcotarEdicionAnsi(*combo->editor(), Largo<Texto<11>>());
        combo->editor()->installEventFilter(this);
        connect(combo, &ComboBusqueda::elegido, this, &PaginaPGA::ConfirmarPanel);
        // Leaving a box that was not typed in commits nothing; the modified flag tells a real edit
        // from a mere passage of the focus.
        connect(combo->editor(), &QLineEdit::editingFinished, this, [this, combo] {
            if (combo->editor()->isModified()) ConfirmarPanel();
        });
        busquedas_[b] = combo;
        // Three searches go in each pair of columns, label then combo: b = 4 gives row 1, label
        // column 4 and combo column 5.
        const int fila = static_cast<int>(b) % 3, col = 2 + 2 * (static_cast<int>(b) / 3);
        rejilla->addWidget(new QLabel(QDesdeAnsi(listas[b].etiqueta), panel), fila, col);
        rejilla->addWidget(combo, fila, col + 1);
    }
    std::array<char, 64> turno{};
    TraducirEnSeccion("ConfCelda", "BTurno", "Turno", turno.data(), turno.size());
    // Groups need more columns to be told apart, so these replace the abbreviation and name set in
    // the loop.
    defs_[BusGrup]->columnas = {{"ABREV", T("SAbrev", "Abrev"), 10},
                                {"TURNO", QDesdeAnsi(turno.data()), 1},
                                {"NIVEL", T("SNivel", "Nivel"), 5},
                                {"CURSO", T("SCurso", "Curso"), 3},
                                {"GRUPO", T("SGrupo", "Grupo"), 1},
                                {"DESCRIP", T("SDescripcion", "Descripcion"), 30}};
    // Removes the filter that the activity search may have left on the shared table, so that
    // subjects of either kind are listed.
    defs_[BusAsig]->alEntrar = [this] { defs_[BusAsig]->lista->Filtrar(false); };
    defs_[BusActiv]->alEntrar = [this] {
        Tabla& t = *defs_[BusActiv]->lista;
        t.FijarFiltro(Filtro::Igual("ACTIV", Valor::Entero(1)));
        t.Filtrar(true);
    };
    for (auto* combo : busquedas_) {
        // The signal is `pressed`, which comes before the release that completes the click, so the
        // filter is in place by then. Pressing the button also counts as editing the panel.
        connect(combo->boton(), &QAbstractButton::pressed, this, [this, combo] {
            editando_ = true;
            if (combo->definicion().alEntrar) combo->definicion().alEntrar();
        });
    }

    // Each box holds what its field can hold, so that a value the grids
    // stored is never cut when another box of the panel is committed.
    nalum_ = Edicion("EdNAlum", 5, "\\d{0,5}", panel);
    nhoras_ = Edicion("EdNHoras", Largo<decltype(TAsignatura::NHORAS)>(), nullptr, panel);
    sesion_ = Edicion("EdSesion", Largo<decltype(TAsignatura::SESI)>(), nullptr, panel);
    edificio_ = Edicion("EdEdificio", 1, nullptr, panel);
    ncon_ = Edicion("EdNCon", 3, "\\d{0,3}", panel);
    nconflex_ = Edicion("EdNConFlex", 3, "\\d{0,3}", panel);
    sesicon_ = Edicion("EdSesicon", Largo<decltype(TAsignatura::SESICON)>(), nullptr, panel);
    tipo_ = Combo("wwDBComboTipoHora2", {QStringLiteral(" "), QStringLiteral("G"), QStringLiteral("B")}, panel);
    // The blank item stands for no level; LeerPanel trims it to an empty text.
    QStringList niveles = {QStringLiteral(" ")};
    for (int n = 1; n <= 9; ++n) niveles << QString::number(n);
    nivelcon_ = Combo("wwDBComboBoxNivelCon2", niveles, panel);
    struct DefEdicion {
        const char* etiqueta;
        QWidget* control;
    };
    const std::array<DefEdicion, 9> ediciones = {{{"N\xBA Al.", nalum_},
                                                  {"N\xBA Horas", nhoras_},
                                                  {"Sesiones", sesion_},
                                                  {"Edif.", edificio_},
                                                  {"Tipo", tipo_},
                                                  {"N. Con.", ncon_},
                                                  {"N ConFlex", nconflex_},
                                                  {"Nivel Con", nivelcon_},
                                                  {"Sesiones conectadas", sesicon_}}};
    for (std::size_t e = 0; e < ediciones.size(); ++e) {
        // Nine boxes fill three rows and three pairs of columns after the searches: e = 4 gives
        // row 1, label column 8 and control column 9.
        const int fila = static_cast<int>(e) % 3, col = 6 + 2 * (static_cast<int>(e) / 3);
        rejilla->addWidget(new QLabel(QDesdeAnsi(ediciones[e].etiqueta), panel), fila, col);
        rejilla->addWidget(ediciones[e].control, fila, col + 1);
        // The filter sees these controls gain the focus and sets editando_.
        ediciones[e].control->installEventFilter(this);
    }
    for (QLineEdit* e : {nalum_, nhoras_, sesion_, edificio_, ncon_, nconflex_, sesicon_})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e->isModified()) ConfirmarPanel();
        });
    // `activated` is sent when the user picks an item, not when Elegir sets one, so filling the
    // panel does not commit it.
    for (QComboBox* c : {tipo_, nivelcon_}) connect(c, &QComboBox::activated, this, &PaginaPGA::ConfirmarPanel);

    auto* botones = new QHBoxLayout;
    auto boton = [this, panel, botones](const char* nombre, const char* texto, const char* consejo) {
        auto* b = new QPushButton(QDesdeAnsi(texto), panel);
        b->setObjectName(QString::fromLatin1(nombre));
        if (consejo) b->setToolTip(QDesdeAnsi(consejo));
        botones->addWidget(b);
        return b;
    };
    connect(boton("BOtraAsig", "&Otra Asig.", "Editar otra asignatura de la misma celda."), &QPushButton::clicked, this,
            &PaginaPGA::BOtraAsigClick);
    connect(boton("BNuevaAsig", "&Nueva Asig.", "Editar nueva asignatura en la misma celda."), &QPushButton::clicked,
            this, &PaginaPGA::BNuevaAsigClick);
    connect(boton("BConexUsadasPGA", "Conexiones Usadas", nullptr), &QPushButton::clicked, this, [this] {
        if (ConexUsadas) ConexUsadas();
    });
    botones->addStretch(1);
    // The button row lies under the searches and boxes, from column 2 to 11; the empty column 12
    // takes the spare width.
    rejilla->addLayout(botones, 3, 2, 1, 10);
    rejilla->setColumnStretch(12, 1);
    layout()->addWidget(panel);
}

// The same commands as the main window's Edit menu, whose shortcuts reach
// the frame's routines on this tab too.
void PaginaPGA::ConstruirMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu2"));
    for (auto [nombre, texto, orden] : {std::tuple{"MCortar0", "Cor&tar", &PaginaPGA::Cortar},
                                        std::tuple{"MCopiar0", "&Copiar", &PaginaPGA::Copiar},
                                        std::tuple{"MPegar0", "&Pegar", &PaginaPGA::Pegar},
                                        std::tuple{"MBorrar0", "&Borrar", &PaginaPGA::Borrar}}) {
        QAction* a = menu_->addAction(QDesdeAnsi(texto));
        a->setObjectName(QString::fromLatin1(nombre));
        connect(a, &QAction::triggered, this, orden);
    }
}

// ---- Layout ----

void PaginaPGA::ListasDeTablas() {
    // Subjects and groups follow the index in use on their tables, so their order here follows the
    // grids' order; teachers are always listed by ABREV. The lists are a snapshot and change when
    // this runs again.
    cuadro_.FijarLista('A', ListaDeTabla(dm_.TablaNomAsg, dm_.TablaNomAsg.CamposIndice(), MaxNomAsig));
    cuadro_.FijarLista('P', ListaDeTabla(dm_.TablaProf, "ABREV", MaxProfes));
    cuadro_.FijarLista('G', ListaDeTabla(dm_.TablaGrup, dm_.TablaGrup.CamposIndice(), MaxGrupos));
}

// The lists come first because the layout is built from them. With editando_ set, the first press
// on the table after showing starts no drag, and its release clears the flag.
void PaginaPGA::Mostrar() {
    ListasDeTablas();
    cuadro_.Reiniciar();
    Disponer();
    editando_ = true;
}

void PaginaPGA::ActivarBusquedas() {
    const std::array<int, 3> deTipo = {BusProf, BusGrup, BusAsig};
    for (std::size_t t = 0; t < kTipos.size(); ++t) {
        // A type already on an axis is fixed by the cell, so its search is disabled. With teachers
        // in rows and groups in columns, the subject search stays enabled; the room and activity
        // searches are not touched here.
        const bool tercero = kTipos[t] != cuadro_.TipoFilas() && kTipos[t] != cuadro_.TipoColumnas();
        busquedas_[static_cast<std::size_t>(deTipo[t])]->setEnabled(tercero);
    }
    // Brings the radio buttons in line with the axes the cuadro really has. The button id is the
    // position in kTipos plus 1, so 'G' checks button 2; a type outside kTipos would have no
    // button.
    filas_->button(1 + static_cast<int>(std::find(kTipos.begin(), kTipos.end(), cuadro_.TipoFilas()) - kTipos.begin()))
        ->setChecked(true);
    columnas_
        ->button(1 + static_cast<int>(std::find(kTipos.begin(), kTipos.end(), cuadro_.TipoColumnas()) - kTipos.begin()))
        ->setChecked(true);
}

void PaginaPGA::Disponer() {
    const CursorOcupadoEnAmbito ocupado;
    modelo_->Recargar();
    ActivarBusquedas();
    // A size of 0 or less means no font was chosen, and the table keeps its own.
    if (FuenteRejilla.Tamano > 0) tabla_->setFont(QFont(QDesdeAnsi(FuenteRejilla.Nombre.str()), FuenteRejilla.Tamano));
    // Columns and the row header are as wide as eight capital O's in the font in use, so this must
    // follow the font change.
    const int ancho = QFontMetrics(tabla_->font()).horizontalAdvance(QStringLiteral("OOOOOOOO"));
    tabla_->horizontalHeader()->setDefaultSectionSize(ancho);
    tabla_->verticalHeader()->setFixedWidth(ancho);
    // The new layout may be smaller than the old one, so the position is brought back inside it:
    // row 40 of a table now 25 rows long becomes 25, and an empty table gives 1.
    fila_ = std::clamp(fila_, 1, std::max(1, cuadro_.Filas()));
    columna_ = std::clamp(columna_, 1, std::max(1, cuadro_.Columnas()));
    IrACelda(fila_, columna_);
    // IrACelda refreshes nothing when the position is unchanged, yet after a new layout the same
    // position may hold another line, so the refresh is called here directly.
    CeldaActivaCambiada();
}

// ---- The current cell and the panel ----

void PaginaPGA::IrACelda(int fila, int columna) {
    const bool cambia = fila != fila_ || columna != columna_;
    // The position is stored before the view is told, because setCurrentIndex signals
    // currentChanged and comes back into this method. The inner call then finds no change, and the
    // panel is filled once.
    fila_ = fila;
    columna_ = columna;
    const QModelIndex indice = modelo_->index(fila - 1, columna - 1);
    if (indice.isValid() && tabla_->currentIndex() != indice) tabla_->setCurrentIndex(indice);
    if (cambia) CeldaActivaCambiada();
}

void PaginaPGA::CeldaActivaCambiada() {
    // The model must know the active cell before the repaint at the end, or the colours would
    // still mark the old one.
    modelo_->FijarActiva(fila_, columna_);
    if (fila_ >= 1 && columna_ >= 1) {
        LlenarPanel();
        // Tells the listener, if there is one, whether the cell holds a line.
        if (CeldaCambiada) CeldaCambiada(cuadro_.Leer(fila_, columna_) != IdVacio);
    }
    modelo_->Repintar();
}

void PaginaPGA::LlenarPanel() {
    // While the boxes are being filled ConfirmarPanel returns at once, so a half-filled panel
    // cannot be written to the line.
    const ConservarValor guarda(llenando_, true);
    const PanelPGA p = cuadro_.PanelDeCelda(fila_, columna_);
    const std::array<const std::string*, NumBusquedas> textos = {&p.prof, &p.grup, &p.asig, &p.aula, &p.activ};
    // The order of `textos` is the order of the Bus indices.
    for (std::size_t b = 0; b < busquedas_.size(); ++b) busquedas_[b]->FijarTexto(QDesdeAnsi(*textos[b]));
    const bool linea = cuadro_.Leer(fila_, columna_) != IdVacio;
    // With no line in the cell the number of pupils is left blank, whatever the panel data says.
    nalum_->setText(linea ? QDesdeAnsi(p.nalum) : QString());
    for (auto [e, texto] : {std::pair{nhoras_, &p.nhoras}, {sesion_, &p.sesion}, {edificio_, &p.edificio},
                            {ncon_, &p.ncon}, {nconflex_, &p.nconflex}, {sesicon_, &p.sesicon}})
        e->setText(QDesdeAnsi(*texto));
    for (auto [combo, texto] : {std::pair{tipo_, &p.tipo}, {nivelcon_, &p.nivelcon}}) Elegir(*combo, QDesdeAnsi(*texto));
}

PanelPGA PaginaPGA::LeerPanel() const {
    // Trimming also turns the blank item of a combo into an empty text.
    auto texto = [](const QString& s) { return AnsiDesdeQ(s.trimmed()); };
    PanelPGA p;
    p.prof = texto(busquedas_[BusProf]->texto());
    p.grup = texto(busquedas_[BusGrup]->texto());
    p.asig = texto(busquedas_[BusAsig]->texto());
    p.aula = texto(busquedas_[BusAula]->texto());
    p.activ = texto(busquedas_[BusActiv]->texto());
    p.nalum = texto(nalum_->text());
    p.nhoras = texto(nhoras_->text());
    // The sessions, the building and the connected sessions are read untrimmed, so spaces in them
    // reach the cuadro as typed.
    p.sesion = AnsiDesdeQ(sesion_->text());
    p.edificio = AnsiDesdeQ(edificio_->text());
    p.tipo = texto(tipo_->currentText());
    p.ncon = texto(ncon_->text());
    p.nconflex = texto(nconflex_->text());
    p.nivelcon = texto(nivelcon_->currentText());
    p.sesicon = AnsiDesdeQ(sesicon_->text());
    return p;
}

void PaginaPGA::ConfirmarPanel() {
    if (llenando_) return;
    // Whether the cell was empty is read before the commit, since the commit may put a line in it.
    const bool vacia = cuadro_.Leer(fila_, columna_) == IdVacio;
    if (!cuadro_.ConfirmarPanel(fila_, columna_, LeerPanel())) return;
    CambioHecho();
    if (vacia) {
        // A line has just appeared in the cell, so the whole panel is filled from it and the
        // listener learns that the cell is no longer empty.
        CeldaActivaCambiada();
    } else {
        const ConservarValor guarda(llenando_, true);
        const PanelPGA p = cuadro_.PanelDeCelda(fila_, columna_);
        // On a line that already existed, just the two connection numbers are read back from the
        // cuadro; the other boxes keep what the user has in them.
        ncon_->setText(QDesdeAnsi(p.ncon));
        nconflex_->setText(QDesdeAnsi(p.nconflex));
        modelo_->Repintar();
    }
}

void PaginaPGA::EntregarPanel() { EntregarEdicionEnFoco(*this); }

void PaginaPGA::CambioHecho() {
    if (Cambiado) Cambiado();
}

// ---- Buttons ----

void PaginaPGA::BFilasClick(int tag) {
    // Tag 2 asks for kTipos[1], 'G'. When the cuadro refuses the choice the clicked button is
    // already checked, so ActivarBusquedas puts the check back on the type in use.
    if (tag >= 1 && tag <= 3 && cuadro_.ElegirFilas(kTipos[static_cast<std::size_t>(tag - 1)])) return Disponer();
    ActivarBusquedas();
}

void PaginaPGA::BColumClick(int tag) {
    if (tag >= 1 && tag <= 3 && cuadro_.ElegirColumnas(kTipos[static_cast<std::size_t>(tag - 1)])) return Disponer();
    ActivarBusquedas();
}

void PaginaPGA::BOtraAsigClick() {
    cuadro_.OtraAsig(fila_, columna_);
    CeldaActivaCambiada();
}

void PaginaPGA::BNuevaAsigClick() {
    if (cuadro_.Leer(fila_, columna_) == IdVacio) return;
    // The cell is set to hold no line, so the panel is refilled for an empty cell and the next
    // commit takes the path of a new line. On a cell already empty there is nothing to do.
    cuadro_.Escribir(IdVacio, fila_, columna_);
    CeldaActivaCambiada();
}

// ---- Edit commands ----

// A tool button takes no focus: what a box of the panel holds reaches the
// current cell's line before the command refills the panel over it.
void PaginaPGA::Cortar() {
    EntregarPanel();
    // When nothing was cut, the listeners hear nothing and the panel stays as it is.
    if (!cuadro_.Cortar(fila_, columna_)) return;
    if (PegarDisponible) PegarDisponible();
    CambioHecho();
    CeldaActivaCambiada();
}

void PaginaPGA::Copiar() {
    EntregarPanel();
    // Copying changes no data, so it reports that pasting is possible but calls neither
    // CambioHecho nor a refresh.
    if (cuadro_.Copiar(fila_, columna_) && PegarDisponible) PegarDisponible();
}

void PaginaPGA::Pegar() {
    EntregarPanel();
    if (!cuadro_.Pegar(fila_, columna_)) return;
    CambioHecho();
    CeldaActivaCambiada();
}

void PaginaPGA::Borrar() {
    EntregarPanel();
    // The panel is handed over first, as in the other commands, and then a position below 1 stops
    // the deletion.
    if (fila_ < 1 || columna_ < 1) return;
    cuadro_.Borrar(fila_, columna_);
    CambioHecho();
    CeldaActivaCambiada();
}

// ---- Mouse: a line dragged to another cell ----

std::pair<int, int> PaginaPGA::CeldaEn(QPoint punto) const {
    // {-1, -1} means no cell: the point is outside the viewport, or rowAt or columnAt found
    // nothing there because the table ends before it.
    if (!tabla_->viewport()->rect().contains(punto)) return {-1, -1};
    const int fila = tabla_->rowAt(punto.y()), columna = tabla_->columnAt(punto.x());
    if (fila < 0 || columna < 0) return {-1, -1};
    return {fila + 1, columna + 1};
}

void PaginaPGA::PulsarTabla(QPoint punto) {
    const auto [fila, columna] = CeldaEn(punto);
    if (fila < 0) return;
    // The origin is kept because fila_ and columna_ will already name the target cell when the
    // line is moved on release.
    filaOrigen_ = fila;
    columnaOrigen_ = columna;
    arrastrando_ = false;
    IrACelda(fila, columna);
    const QSize cliente = tabla_->viewport()->size();
    // No drag starts when less than one cell's width or height is left to the edge of the
    // viewport. With a width of 80 and a viewport of 500, a press at x = 470 gives 550 and stops
    // here, though the cell has become the current one.
    if (punto.x() + tabla_->columnWidth(columna - 1) > cliente.width() ||
        punto.y() + tabla_->rowHeight(fila - 1) > cliente.height())
        return;
    // An empty cell has no line to drag.
    if (cuadro_.Leer(fila, columna) == IdVacio) return;
    arrastrando_ = true;
    tabla_->viewport()->setCursor(Qt::DragMoveCursor);
}

void PaginaPGA::SoltarEnTabla(QPoint punto) {
    // This release ends an edit of the panel: it clears the flag, so the next press can start a
    // drag.
    if (editando_) {
        editando_ = false;
        return;
    }
    if (!arrastrando_) return;
    arrastrando_ = false;
    // The cursor is restored before the target is examined, so a release outside the cells also
    // leaves the drag mode.
    tabla_->viewport()->unsetCursor();
    const auto [fila, columna] = CeldaEn(punto);
    if (fila < 1 || columna < 1) return;
    // The target becomes the current cell even when the cuadro refuses the move. After a
    // successful move the cell is refreshed again, because this call showed it before the line
    // arrived.
    IrACelda(fila, columna);
    if (!cuadro_.Mover(filaOrigen_, columnaOrigen_, fila, columna)) return;
    CambioHecho();
    CeldaActivaCambiada();
}

// A press after an editor of the panel had the focus only ends that
// editing (it moves the current cell but starts no drag).
bool PaginaPGA::eventFilter(QObject* objeto, QEvent* evento) {
    // The filter serves the panel's controls and the table's viewport; for the controls, gaining
    // the focus is all that matters.
    if (objeto != tabla_->viewport()) {
        if (evento->type() == QEvent::FocusIn) editando_ = true;
        return QWidget::eventFilter(objeto, evento);
    }
    const auto* raton = dynamic_cast<QMouseEvent*>(evento);
    if (!raton) return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
        case QEvent::MouseButtonPress:
            // While editando_ is set the press is left to the view, whose currentChanged signal
            // moves the current cell.
            if (raton->button() == Qt::LeftButton && !editando_) PulsarTabla(raton->position().toPoint());
            break;
        // During a drag the move is kept from the view, which would otherwise carry the current
        // cell along under the mouse and refill the panel on the way.
        case QEvent::MouseMove: return arrastrando_;
        case QEvent::MouseButtonRelease:
            if (raton->button() == Qt::LeftButton) SoltarEnTabla(raton->position().toPoint());
            break;
        default: break;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace medranto
