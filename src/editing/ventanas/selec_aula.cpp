/*
 * Asks the room question of a manual placement in a modal dialog. The port object builds a new
 * dialog for each question, has it translated, fills it with the question, runs it and reads the
 * answer from its widgets. The "any" box and the lack of candidates together decide whether the
 * room list can be seen, and one method applies that rule after either of them changes.
 */
#include "editing/ventanas/selec_aula.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <class W>
W* Nombrado(W* w, const char* nombre) {
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
    return Nombrado(new QLabel(QDesdeAnsi(texto), padre), nombre);
}

// Window colours plain widgets and Base the entry fields, so both are set. Qt does not paint a
// child's own background unless autoFillBackground is on.
void Colorear(QWidget* w, QRgb color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(color));
    p.setColor(QPalette::Base, QColor(color));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

TFormSelecAula::TFormSelecAula(QWidget* padre, bool cualquiera) : QDialog(padre) {
    setObjectName(QStringLiteral("FormSelecAula"));
    setWindowTitle(QStringLiteral("Seleccionar aula"));
    setFixedSize(394, 225);
    Colorear(this, qRgb(240, 240, 240));
    auto* capa = new QGridLayout(this);
    labAulaActual_ = Etiqueta(this, "labAulaActual", "");
    labAulasDisp_ = Etiqueta(this, "labAulasDisp", "");
    labAulasDisp_->setWordWrap(true);
    labAulasDisp_->setFixedSize(364, 65);
    labAulasDisp_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cbCualquiera_ = Nombrado(new QCheckBox(this), "CBCualquiera");
    lEscriba_ = Etiqueta(this, "LEscriba", "Seleccione un aula de la lista anterior");
    lAula_ = Etiqueta(this, "LAula", "Aula:");
    cbAula_ = Nombrado(new QComboBox(this), "CBAula");
    // Only a listed room can be picked, so the answer is one of the candidates or empty.
    cbAula_->setEditable(false);
    Colorear(cbAula_, qRgb(254, 255, 235));
    bOK_ = Nombrado(new QPushButton(QStringLiteral("OK"), this), "BOK");
    bOK_->setDefault(true);
    auto* cancelar = Nombrado(new QPushButton(QStringLiteral("Cancelar"), this), "BCancelar");
    capa->addWidget(labAulaActual_, 0, 0, 1, 3);
    capa->addWidget(labAulasDisp_, 1, 0, 1, 3);
    capa->addWidget(cbCualquiera_, 2, 0);
    capa->addWidget(Etiqueta(this, "LCualquiera", "Cualquiera de las disponibles."), 2, 1, 1, 2);
    capa->addWidget(lEscriba_, 3, 0, 1, 3);
    capa->addWidget(lAula_, 4, 0);
    capa->addWidget(cbAula_, 4, 1);
    capa->addWidget(bOK_, 5, 1, Qt::AlignRight);
    capa->addWidget(cancelar, 5, 2);
    capa->setColumnStretch(1, 1);
    // Respuesta compares the result with 1. Closing the window or pressing Escape gives 0, which
    // counts as a refusal just as the 2 of Cancelar does.
    connect(bOK_, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancelar, &QPushButton::clicked, this, [this] { done(2); });
    connect(cbCualquiera_, &QCheckBox::clicked, this, &TFormSelecAula::CBCualquieraClick);
    cbCualquiera_->setChecked(cualquiera);
    // The clicked signal is not sent by setChecked, so the first state has to be applied by hand.
    CBCualquieraClick();
}

// The list to pick from is shown exactly while "any" is unchecked.
void TFormSelecAula::CBCualquieraClick() {
    const bool ver = !cbCualquiera_->isChecked() && !sinAulas_;
    lEscriba_->setVisible(ver);
    lAula_->setVisible(ver);
    cbAula_->setVisible(ver);
}

void TFormSelecAula::Preparar(const TPreguntaAula& pregunta) {
    labAulaActual_->setText(QDesdeAnsi(pregunta.motivo));
    labAulasDisp_->setText(QDesdeAnsi(pregunta.disponibles));
    cbAula_->clear();
    for (const std::string& aula : pregunta.aulas) cbAula_->addItem(QDesdeAnsi(aula));
    // Must be set before CBCualquieraClick at the end, which reads it.
    sinAulas_ = pregunta.aulas.empty();
    if (!sinAulas_) cbAula_->setCurrentIndex(0);
    // With no candidates there is nothing to accept, so only Cancelar is left and the list stays
    // hidden even with the box unticked.
    bOK_->setVisible(!sinAulas_);
    CBCualquieraClick();
}

TRespuestaAula TFormSelecAula::Respuesta() const {
    TRespuestaAula r;
    r.aceptada = result() == 1;
    // Filled in even when the box is ticked or the dialog was cancelled; ElegirAulaColocacion uses
    // it only for an accepted answer with the box unticked.
    r.aula = AnsiDesdeQ(cbAula_->currentText());
    r.cualquiera = cbCualquiera_->isChecked();
    return r;
}

SeleccionAulaVentana::SeleccionAulaVentana(QWidget* padre, std::function<void(QWidget*)> traducir)
    : padre_(padre), traducir_(std::move(traducir)) {}

TRespuestaAula SeleccionAulaVentana::Preguntar(const TPreguntaAula& pregunta) {
    TFormSelecAula dialogo(padre_, pregunta.cualquiera);
    // Runs before Preparar, so the question's own texts are put in after the translation.
    if (traducir_) traducir_(&dialogo);
    dialogo.Preparar(pregunta);
    dialogo.exec();
    // The answer is read while the dialog still exists, because it comes from the widgets and the
    // stored result.
    return dialogo.Respuesta();
}

}  // namespace medranto
