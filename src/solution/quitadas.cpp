/*
 * Shows lines of text under a row of column heads and offers to print them. Anadir appends lines
 * to the list widget and Lineas reads them back from it, so the widget is their only store. The
 * constructor publishes the dialog in FormQuitadas and the destructor withdraws it.
 */
#include "solution/quitadas.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/puerto_impresion.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

TFormQuitadas* FormQuitadas = nullptr;

namespace {

// Joins the translated heads with five spaces into a single label text.
QString Titulos() {
    const ClaveTexto columnas[] = {{"SAsig", "Asig."}, {"SGrupo", "Grupo"}, {"SProf", "Prof."},
                                   {"SAula", "Aula"},  {"SSesiones", "Sesiones"}, {"SConex", "Conex"}};
    QStringList textos;
    for (const ClaveTexto& c : columnas) textos << QDesdeAnsi(Traducir(c.clave, c.defecto, nullptr, 0));
    return textos.join(QStringLiteral("     "));
}

QPushButton* Boton(QWidget* padre, const char* nombre, const char* clave, const char* defecto) {
    auto* b = new QPushButton(QDesdeAnsi(TraducirEnSeccion("Incidencias", clave, defecto, nullptr, 0)), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

}  // namespace

TFormQuitadas::TFormQuitadas(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormQuitadas"));
    setWindowTitle(QDesdeAnsi(Traducir("SSesQuitadas", "Lista de sesiones quitadas", nullptr, 0)));
    // Heads and lines share one fixed-width font, so equal character positions stand under each
    // other.
    QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fija.setPixelSize(13);
    auto* titulos = new QLabel(Titulos(), this);
    titulos->setObjectName(QStringLiteral("LabelTitulos"));
    titulos->setFont(fija);
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("ListBoxQuitadas"));
    lista_->setFont(fija);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* imprimir = Boton(this, "BImprimir", "BImprimir", "Imprimir");
    imprimir->setDefault(true);
    auto* cerrar = Boton(this, "BCancelar", "BCerrar", "Cerrar");
    // ImprimirListas is given no lines, so it has to run while the dialog still holds them, before
    // accept closes it.
    connect(imprimir, &QPushButton::clicked, this, [this] {
        Puerto<PuertoImpresion>::Actual().ImprimirListas();
        accept();
    });
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(imprimir);
    botones->addWidget(cerrar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(titulos);
    capa->addWidget(lista_);
    capa->addLayout(botones);
    resize(640, 360);
    FormQuitadas = this;
}

TFormQuitadas::~TFormQuitadas() {
    // Cleared only if it still points here: when a second dialog has taken the pointer, destroying
    // the first leaves it alone.
    if (FormQuitadas == this) FormQuitadas = nullptr;
}

std::vector<std::string> TFormQuitadas::Lineas() const {
    std::vector<std::string> r;
    for (int i = 0; i < lista_->count(); ++i) r.push_back(AnsiDesdeQ(lista_->item(i)->text()));
    return r;
}

// Repeated calls add to the list; nothing is cleared and duplicates stay.
void TFormQuitadas::Anadir(const std::vector<std::string>& lineas) {
    for (const std::string& l : lineas) lista_->addItem(QDesdeAnsi(l));
}

}  // namespace medranto
