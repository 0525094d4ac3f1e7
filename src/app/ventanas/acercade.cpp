/*
 * Shows the product and the school centre's name, and watches the keyboard for a word that
 * uncovers a picture. The constructor builds the labels and the hidden picture, then has the
 * centre's name read from the registry. A key event hands its character to `FormKeyPress` and then
 * goes on to `QDialog`, so Enter and Escape still close the box.
 */
#include "app/ventanas/acercade.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cstring>

#include "platform/registry/registro.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// 8-bit text: 0xF3 is what `keyPressEvent` gets by narrowing the accented letter's Unicode number.
// As UTF-8 the letter would take two bytes and never match.
constexpr const char* kPalabra = "lun\xF3i";

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// The hidden picture: a small timetable grid drawn in the program's colours.
QPixmap Dibujo() {
    QPixmap p(202, 253);
    p.fill(Qt::white);
    QPainter g(&p);
    const QColor colores[] = {QColor(0x4A, 0x7F, 0xC1), QColor(0xF2, 0xB1, 0x34), QColor(0x6A, 0xB0, 0x4C)};
    for (int f = 0; f < 8; ++f)
        for (int c = 0; c < 5; ++c) {
            // Cells stand 38 by 30 apart and measure 34 by 26, leaving 4 white pixels between
            // them. A cell is coloured where row plus column divides by 3, and its row keeps one
            // colour: row 1, column 2 gives (5 + 2) % 3 = 1.
            g.fillRect(8 + c * 38, 8 + f * 30, 34, 26, (f + c) % 3 == 0 ? colores[(f * 5 + c) % 3] : QColor(0xEE, 0xEE, 0xEE));
        }
    return p;
}

}  // namespace

TFormAcercade::TFormAcercade(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormAcercade"));
    setWindowTitle(QStringLiteral("Acerca de Medranto Plus V1"));
    setFixedSize(609, 335);
    setAutoFillBackground(true);
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);
    auto* capa = new QGridLayout(this);
    auto* titulo = Etiqueta(this, "OvcLabel1", QStringLiteral("Medranto Plus"));
    titulo->setFont(QFont(QStringLiteral("Arial"), -1, QFont::Bold));
    QFont grande = titulo->font();
    grande.setPixelSize(29);
    titulo->setFont(grande);
    auto* nombre = Etiqueta(this, "OvcLabelNombre", QStringLiteral("nombre del centro"));
    capa->addWidget(Etiqueta(this, "LGenerador", QStringLiteral("Generador de horarios")), 0, 0);
    capa->addWidget(titulo, 1, 0);
    capa->addWidget(Etiqueta(this, "OvcLabel3", QDesdeAnsi("Versi\xF3n: 1.07")), 2, 0);
    capa->addWidget(nombre, 3, 0);
    capa->addWidget(Etiqueta(this, "LAviso1", QStringLiteral("Programa para la generaci\u00f3n de horarios escolares.")), 4, 0);
    capa->addWidget(Etiqueta(this, "LAviso2", QStringLiteral("Uso sujeto a la licencia del centro.")), 5, 0);
    capa->addWidget(Etiqueta(this, "LAviso3", QStringLiteral("Todos los derechos reservados.")), 6, 0);
    image1_ = Etiqueta(this, "Image1", QString());
    image1_->setPixmap(Dibujo());
    image1_->hide();
    capa->addWidget(image1_, 0, 1, 8, 1, Qt::AlignCenter);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    ok->setFocusPolicy(Qt::NoFocus);  // keys reach the window, not the button
    capa->addWidget(ok, 7, 0, Qt::AlignLeft);
    capa->setRowStretch(7, 1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate(nombre);
}

// The centre's name is a value of the installation's registry key.
void TFormAcercade::FormCreate(QLabel* nombre) {
    const auto clave = registro::ClaveIdiomaEstilo();
    const auto valor = clave ? registro::LeerValor(*clave, "NombreCentro") : std::nullopt;
    // Without the key, or with a missing or empty value, the label keeps its placeholder.
    if (valor && !valor->empty()) nombre->setText(QDesdeAnsi(*valor));
}

void TFormAcercade::keyPressEvent(QKeyEvent* e) {
    const QString texto = e->text();
    // Keys without text, such as Shift, and characters above 255 are passed over; a zero would end
    // the stored string early.
    if (texto.size() == 1 && texto[0].unicode() > 0 && texto[0].unicode() < 256) FormKeyPress(static_cast<char>(texto[0].unicode()));
    QDialog::keyPressEvent(e);
}

void TFormAcercade::FormKeyPress(char c) {
    if (numTeclas_ + 1 >= TamTeclas) return;  // the buffer is full: no later key can complete the word
    // At most 19 characters enter the 20 places, so a zero is left for `strcmp` to stop at.
    teclas_[numTeclas_++] = c;
    // The whole buffer is compared, so the word must be everything typed since the last clearing:
    // "x" before it prevents the match.
    if (std::strcmp(teclas_.data(), kPalabra) != 0) return;
    image1_->show();
    teclas_.fill(0);
    numTeclas_ = 0;
}

}  // namespace medranto
