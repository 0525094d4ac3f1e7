/*
 * Builds the modal pick list over a cursor and the edit box that opens it. DialogoLista shows the
 * cursor through a ModeloTabla and keeps the two in step: a change of current row in the view
 * moves the cursor, while a search or a reload selects the cursor's row in the view. ElegirDeLista
 * runs the dialog, writes the key back and calls the owner's alElegir; ComboBusqueda goes through
 * it and puts the key in its box. The dialog holds the definition by reference, so the definition
 * must outlive it.
 */
#include "platform/grid/lista_busqueda.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/tabla.h"
#include "platform/grid/modelo_tabla.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

std::vector<ColumnaRejilla> ColumnasRejilla(const std::vector<ColumnaLista>& columnas) {
    std::vector<ColumnaRejilla> c;
    for (const ColumnaLista& l : columnas) c.push_back({l.campo, l.titulo, l.anchoCaracteres, true});
    return c;
}

}  // namespace

DialogoLista::DialogoLista(DefBusqueda& def, const QString& actual, QWidget* padre) : QDialog(padre), def_(def) {
    setObjectName(def.nombre);
    setWindowTitle(def.titulo);
    auto* capa = new QVBoxLayout(this);
    buscador_ = new QLineEdit(this);
    buscador_->setObjectName(QStringLiteral("EditBuscar"));
    capa->addWidget(buscador_);
    vista_ = new QTableView(this);
    vista_->setObjectName(QStringLiteral("ListaBusqueda"));
    vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista_->setSelectionMode(QAbstractItemView::SingleSelection);
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    capa->addWidget(vista_, 1);
    // Without a list cursor the dialog still opens, with an empty view and modelo_ left null; the
    // methods below test for that.
    if (def.lista) {
        if (!def.lista->Activa()) def.lista->Abrir();
        modelo_ = new ModeloTabla(*def.lista, ColumnasRejilla(def.columnas), this);
        modelo_->Mostrar(vista_);
    }
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BAceptar"));
    botones->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BCancelar"));
    for (std::size_t i = 0; i < def.botones.size(); ++i) {
        auto* b = botones->addButton(def.botones[i].texto, QDialogButtonBox::ActionRole);
        b->setObjectName(QStringLiteral("BUsuario%1").arg(i + 1));
        // A button without text is hidden but still created, so that the index given to
        // botonUsuario stays the index in def.botones.
        b->setVisible(!def.botones[i].texto.isEmpty());
        b->setAutoDefault(false);
        // The action is looked up at the click, so one replaced meanwhile is the one that runs;
        // botones must not get shorter while the dialog is open.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (def_.botones[i].accion) def_.botones[i].accion();
            Recargar();
        });
        usuario_.push_back(b);
    }
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    capa->addWidget(botones);
    connect(buscador_, &QLineEdit::textEdited, this, &DialogoLista::Localizar);
    connect(vista_, &QTableView::doubleClicked, this, &QDialog::accept);
    // A view has no selection model until a model is set on it, so without a list there is nothing
    // to connect.
    if (vista_->selectionModel())
        connect(vista_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& i) { modelo_->Situar(i.row()); });
    // The list opens on the row of the value already in the box; an empty box leaves the cursor
    // where it was.
    if (def.lista && def.lista->Activa() && !actual.isEmpty())
        def.lista->Localizar({def.campoClave}, {Valor::Texto(actual.toStdString())});
    SituarCursor();
    // The width follows the columns up to a limit: 500 pixels of columns give 560, 800 give 700.
    resize(std::min(700, vista_->horizontalHeader()->length() + 60), 400);
    buscador_->setFocus();
}

DialogoLista::~DialogoLista() = default;

QString DialogoLista::Clave() const {
    if (!def_.lista || !def_.lista->Activa() || def_.lista->NumRegistro() <= 0) return {};
    return QString::fromStdString(def_.lista->Campo(def_.campoClave).ComoUtf8());
}

void DialogoLista::PermitirVarias() { vista_->setSelectionMode(QAbstractItemView::ExtendedSelection); }

// View rows are taken as cursor positions, so the view must show the rows in the cursor's order. A
// closed cursor or an unknown key field gives an empty list.
std::vector<std::string> DialogoLista::ClavesElegidas() const {
    std::vector<std::string> claves;
    const int campo = def_.lista && def_.lista->Activa() ? def_.lista->IndiceCampo(def_.campoClave) : -1;
    if (campo < 0 || !vista_->selectionModel()) return claves;
    for (const QModelIndex& i : vista_->selectionModel()->selectedRows())
        claves.push_back(AnsiDesdeUtf8(def_.lista->FilaEn(i.row())[static_cast<std::size_t>(campo)].ComoTextoUtf8()));
    return claves;
}

void DialogoLista::Recargar() {
    if (!modelo_) return;
    // The model reloads first, so that the row selected next is counted among the rows now shown.
    modelo_->Recargar();
    SituarCursor();
}

// The row of the first column that starts with what was typed, in any case.
void DialogoLista::Localizar(const QString& texto) {
    if (!modelo_ || def_.columnas.empty() || texto.isEmpty()) return;
    // The search goes by the first column shown, which need not be the key field that Clave
    // returns.
    def_.lista->Localizar({def_.columnas.front().campo}, {Valor::Texto(texto.toStdString())}, OpcionesLocalizar{true, true});
    SituarCursor();
}

void DialogoLista::SituarCursor() {
    if (!modelo_) return;
    const int fila = modelo_->FilaActual();
    if (fila >= 0) vista_->selectRow(fila);
}

// OK on a list without a current row counts as no choice. The key is read while the dialog still
// exists, and alElegir runs after `valor` is written.
bool ElegirDeLista(DefBusqueda& def, QString& valor, QWidget* padre) {
    DialogoLista dialogo(def, valor, padre);
    if (dialogo.exec() != QDialog::Accepted || !def.lista || !def.lista->Activa() || def.lista->NumRegistro() <= 0)
        return false;
    valor = dialogo.Clave();
    if (def.alElegir) def.alElegir(*def.lista);
    return true;
}

// ---- The lookup combo ----

ComboBusqueda::ComboBusqueda(std::shared_ptr<DefBusqueda> def, QWidget* padre) : QWidget(padre), def_(std::move(def)) {
    setObjectName(def_->nombre);
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    editor_ = new QLineEdit(this);
    editor_->setFrame(false);
    boton_ = new QToolButton(this);
    boton_->setText(QStringLiteral("\u2026"));
    boton_->setFocusPolicy(Qt::NoFocus);
    capa->addWidget(editor_, 1);
    capa->addWidget(boton_);
    // The box takes the focus meant for the whole widget, and the button takes none, so pressing
    // it leaves the focus in the box.
    setFocusProxy(editor_);
    editor_->installEventFilter(this);
    connect(boton_, &QToolButton::clicked, this, [this] { AbrirLista(); });
    // Runs once for each combo, as it is built; AbrirLista reads the definition later, with
    // whatever this changed in it.
    if (def_->alEntrar) def_->alEntrar();
}

ComboBusqueda::~ComboBusqueda() = default;

QString ComboBusqueda::texto() const { return editor_->text(); }

void ComboBusqueda::FijarTexto(const QString& texto) { editor_->setText(texto); }

bool ComboBusqueda::AbrirLista() {
    QString valor = editor_->text();
    if (!ElegirDeLista(*def_, valor, this)) return false;
    // The text changes only after alElegir has run, so that callback still sees the old text here,
    // while listeners of elegido see the new one.
    editor_->setText(valor);
    emit elegido();
    return true;
}

bool ComboBusqueda::eventFilter(QObject* objeto, QEvent* evento) {
    // Keys reach the box and not this widget, hence the filter. The opening key is consumed even
    // when the list is cancelled.
    if (objeto == editor_ && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool abrir = tecla->key() == Qt::Key_F4 ||
                           (tecla->key() == Qt::Key_Down && (tecla->modifiers() & Qt::AltModifier));
        if (abrir) {
            AbrirLista();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace medranto
