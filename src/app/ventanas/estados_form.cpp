#include "app/ventanas/estados_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/estado_horario.h"
#include "app/estados.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "model/mensajes.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

}  // namespace

TFormEstados::TFormEstados(TMainForm* principal) : QDialog(principal), principal_(principal) {
    setObjectName(QStringLiteral("FormEstados"));
    setWindowTitle(QStringLiteral("Estados anteriores"));
    auto* etiqueta = new QLabel(QStringLiteral("Fecha y hora de los archivos conservados"), this);
    etiqueta->setObjectName(QStringLiteral("LFechayhora"));
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("ListBoxEstados"));
    lista_->setFont(QFont(QStringLiteral("Monospace")));
    auto* recuperar = Boton(this, "BRecuperar", "Recuperar");
    recuperar->setDefault(true);
    auto* cancelar = Boton(this, "BCancelar", "Cancelar");
    auto* borrar = Boton(this, "BBorrar", "Borrar");
    auto* borrarTodos = Boton(this, "BBorrartodos", "Borrar todos");
    auto* capa = new QGridLayout(this);
    capa->addWidget(etiqueta, 0, 0, 1, 2);
    capa->addWidget(lista_, 1, 0, 4, 1);
    capa->addWidget(recuperar, 1, 1);
    capa->addWidget(cancelar, 2, 1);
    capa->addWidget(borrar, 3, 1);
    capa->addWidget(borrarTodos, 4, 1, Qt::AlignTop);
    connect(recuperar, &QPushButton::clicked, this, [this] {
        BRecuperarClick();
        accept();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(borrar, &QPushButton::clicked, this, &TFormEstados::BBorrarClick);
    connect(borrarTodos, &QPushButton::clicked, this, &TFormEstados::BBorrartodosClick);
    FormCreate();
}

void TFormEstados::FormCreate() {
    lista_->clear();
    for (const EstadoGuardado& e : EstadosGuardados(ArchivoPropio()))
        lista_->addItem(QString::fromStdString(LineaEstado(e)));
}

// The line the user chose. The list's current line alone is no choice: the
// list takes its first line as current by itself when it gets the focus, and
// Borrar then deleted that state, or Recuperar opened it, unasked.
QListWidgetItem* TFormEstados::LineaElegida() const {
    const QList<QListWidgetItem*> elegidas = lista_->selectedItems();
    return elegidas.isEmpty() ? nullptr : elegidas.constFirst();
}

int TFormEstados::NumeroElegido() const {
    const QListWidgetItem* linea = LineaElegida();
    return linea ? linea->text().left(2).toInt() : 0;
}

void TFormEstados::BRecuperarClick() {
    const int n = NumeroElegido();
    if (n == 0 || !DataMod || !principal_->PreguntarSalvar()) return;
    const std::string ruta = ArchivoEstado(ArchivoPropio(), n);  // the file of the line, in its own case
    if (ruta.empty()) return;  // a vanished copy leaves the timetable as it was
    principal_->AbrirArchivo(ruta);
}

void TFormEstados::BBorrarClick() {
    const int n = NumeroElegido();
    if (n == 0) return;
    BorrarEstados(ArchivoPropio(), n);
    delete LineaElegida();
    lista_->clearSelection();  // the line that moves up is deleted only once chosen
}

// Every copy kept of the timetable goes at once: only after a question.
void TFormEstados::BBorrartodosClick() {
    if (lista_->count() == 0) return;
    const std::string pregunta =
        Traducir("SBorrarTodosEstados", "\xBF" "Borrar todos los estados anteriores de este horario?");
    if (MostrarMensaje(pregunta.c_str(), TituloAdvertencia.data(), MsgSiNo) != IdSi) return;
    BorrarEstados(ArchivoPropio(), -1);
    lista_->clear();
}

}  // namespace medranto
