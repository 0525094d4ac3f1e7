/*
 * Searches a table through a second cursor, lista_, so that the caller's cursor destino_ stays
 * where it is until OK. Typing goes through Buscar, which locates a row in lista_ and then selects
 * it in the view; choosing another field reorders lista_ and repeats the search. A row picked in
 * the view is passed back through the model. accept finally carries the rowid from lista_ to
 * destino_, which works across different orders because both cursors read the same table.
 */
#include "platform/grid/dialogo_buscar.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/db/tabla.h"
#include "platform/grid/modelo_tabla.h"
#include "platform/grid/textos_dialogos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

DialogoBuscar::DialogoBuscar(Tabla& destino, QString nombre, QString titulo, std::vector<ColumnaLista> campos,
                             QWidget* padre)
    : QDialog(padre), destino_(destino), campos_(std::move(campos)) {
    setObjectName(nombre);
    setWindowTitle(titulo);
    // Reads campos_, not the parameter, which has already been moved from.
    lista_ = std::make_unique<Tabla>(destino.base(), destino.NombreTabla(), campos_.empty() ? "" : campos_.front().campo);
    lista_->Abrir();
    auto* capa = new QVBoxLayout(this);
    auto* formulario = new QFormLayout;
    buscarPor_ = new QComboBox(this);
    buscarPor_->setObjectName(QStringLiteral("CBBuscarPor"));
    for (const ColumnaLista& c : campos_) buscarPor_->addItem(c.titulo);
    caracteres_ = new QLineEdit(this);
    caracteres_->setObjectName(QStringLiteral("EditCaracteres"));
    formulario->addRow(TextoDeDialogo(TextoDialogo::BuscarPor), buscarPor_);
    formulario->addRow(TextoDeDialogo(TextoDialogo::BuscarCar), caracteres_);
    capa->addLayout(formulario);
    vista_ = new QTableView(this);
    vista_->setObjectName(QStringLiteral("ListaBusqueda"));
    vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista_->setSelectionMode(QAbstractItemView::SingleSelection);
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    std::vector<ColumnaRejilla> columnas;
    for (const ColumnaLista& c : campos_) columnas.push_back({c.campo, c.titulo, c.anchoCaracteres, true});
    modelo_ = new ModeloTabla(*lista_, std::move(columnas), this);
    modelo_->Mostrar(vista_);
    capa->addWidget(vista_, 1);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BAceptar"));
    botones->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BCancelar"));
    // accept is virtual, so this connection and the double click below run the override, with its
    // check and its move of destino_.
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    capa->addWidget(botones);
    // Connected after the combo is filled: adding the first item changes the index, and
    // CambiarCampo would run before the model exists.
    connect(buscarPor_, &QComboBox::currentIndexChanged, this, &DialogoBuscar::CambiarCampo);
    connect(caracteres_, &QLineEdit::textEdited, this, &DialogoBuscar::Buscar);
    connect(vista_, &QTableView::doubleClicked, this, &QDialog::accept);
    // A view has no selection model until it is given a model, so this has to follow Mostrar.
    connect(vista_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { modelo_->Situar(i.row()); });
    // Opens on the caller's current row; a closed or empty cursor has none to offer.
    if (destino.Activa() && destino.NumRegistro() > 0) lista_->IrAMarcador(destino.Marcador());
    SeleccionarActual();
    // The opening width is that of the columns plus 60, up to 700: columns of 500 give 560,
    // columns of 800 give 700.
    resize(std::min(700, vista_->horizontalHeader()->length() + 60), 400);  // at most 400 pixels high
    caracteres_->setFocus();
}

// Defined here, where Tabla is a complete type, because the unique_ptr needs that to delete it and
// the header only declares the class.
DialogoBuscar::~DialogoBuscar() = default;

// The list in the order of the field searched by, on the same row.
void DialogoBuscar::CambiarCampo(int i) {
    // A combo without items reports -1.
    if (i < 0 || i >= static_cast<int>(campos_.size())) return;
    lista_->FijarCamposIndice(campos_[static_cast<std::size_t>(i)].campo);
    modelo_->Recargar();
    // The characters already typed are looked up again in the new field; with an empty box this
    // only selects the current row.
    Buscar(caracteres_->text());
}

void DialogoBuscar::Buscar(const QString& texto) {
    const int i = buscarPor_->currentIndex();
    if (i >= 0 && !texto.isEmpty())
        lista_->Localizar({campos_[static_cast<std::size_t>(i)].campo}, {Valor::Texto(texto.toStdString())},
                          OpcionesLocalizar{true, true});
    SeleccionarActual();
}

void DialogoBuscar::SeleccionarActual() {
    const int fila = modelo_->FilaActual();
    if (fila >= 0) vista_->selectRow(fila);
}

void DialogoBuscar::accept() {
    const int i = buscarPor_->currentIndex();
    const QString texto = caracteres_->text();
    // An empty box accepts the row the list stands on. With text, Localizar has to succeed again,
    // so characters that match no row cannot be accepted.
    const bool hay = lista_->NumRegistro() > 0 &&
                     (texto.isEmpty() || lista_->Localizar({campos_[static_cast<std::size_t>(i)].campo},
                                                           {Valor::Texto(texto.toStdString())}, OpcionesLocalizar{true, true}));
    // The move is the last operand, so destino_ is touched only once a row is found and the cursor
    // is open. It fails when destino_ does not show that row, for instance because of its own
    // filter; the dialog then stays open after the message.
    if (!hay || !destino_.Activa() || !destino_.IrAMarcador(lista_->Marcador())) {
        const std::string aviso = AnsiDesdeQ(TextoDeDialogo(TextoDialogo::NoCoinciden));
        MostrarMensaje(aviso.c_str(), TituloInformacion.data(), MsgInfo);
        return;
    }
    QDialog::accept();
}

bool BuscarEnTabla(Tabla& destino, const QString& nombre, const QString& titulo, std::vector<ColumnaLista> campos,
                   QWidget* padre) {
    DialogoBuscar dialogo(destino, nombre, titulo, std::move(campos), padre);
    // Cancelling leaves destino unmoved, since only accept moves it.
    return dialogo.exec() == QDialog::Accepted;
}

}  // namespace medranto
