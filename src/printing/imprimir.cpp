/*
 * Asks for paper size and orientation in a small modal dialog and writes the answer into the
 * caller's sheet. ConfigurarImpresion builds the dialog, translates it, runs it and reads it back
 * through Papel and Orientacion. The radio buttons hold the choice themselves, so the dialog keeps
 * no separate copy of it.
 */
#include "printing/imprimir.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/rotulos.h"
#include "platform/ui/traduccion_ventanas.h"

namespace medranto {

namespace {

// A sheet drawn upright or lying, over its orientation choice.
QLabel* Dibujo(QWidget* padre, const char* nombre, bool horizontal) {
    QPixmap hoja(40, 40);
    hoja.fill(Qt::transparent);
    QPainter p(&hoja);
    // Both sheets are 22 by 32 pixels, turned for the lying one, and fit in the 40 by 40 pixmap.
    const QRect caja = horizontal ? QRect(4, 10, 32, 22) : QRect(9, 3, 22, 32);
    p.fillRect(caja, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(caja);
    // The strokes imitate text, 4 pixels apart: the upright sheet gets six, from y 8 to 28, and
    // the lying one four, from 15 to 27.
    for (int y = caja.top() + 5; y < caja.bottom() - 3; y += 4) p.drawLine(caja.left() + 4, y, caja.right() - 4, y);
    // Painting has to end before the pixmap is handed to the label, since the painter is still
    // active on it until then.
    p.end();
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setPixmap(hoja);
    return l;
}

QGroupBox* Grupo(QWidget* padre, const char* nombre, const QString& titulo) {
    auto* g = new QGroupBox(titulo, padre);
    g->setObjectName(QString::fromLatin1(nombre));
    QFont f(QStringLiteral("Arial"), 8, QFont::Bold);
    g->setFont(f);
    g->setStyleSheet(QStringLiteral("QGroupBox { background-color: #FCE2C9; color: black; }"));
    return g;
}

// The group box owns the button; the QButtonGroup only makes the options exclusive and does not
// place them, so the caller still has to add the button to a layout.
QRadioButton* Opcion(QGroupBox* grupo, QButtonGroup* botones, const char* nombre, const QString& texto) {
    auto* r = new QRadioButton(texto, grupo);
    r->setObjectName(QString::fromLatin1(nombre));
    botones->addButton(r);
    return r;
}

}  // namespace

// Widgets are created with a Qt parent and are destroyed with the dialog. Just a3_ and horizontal_
// are kept as members: each pair is exclusive and starts with one option checked, so one button of
// the pair tells which is chosen.
TFormConfImp::TFormConfImp(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormConfImp"));
    setWindowTitle(QStringLiteral("Imprimir en "));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAutoFillBackground(true);
    QPalette fondo = panel->palette();
    fondo.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    panel->setPalette(fondo);

    QGroupBox* papel = Grupo(panel, "RGPapel", QString::fromUtf8("Tama\u00F1o de hoja"));
    auto* papeles = new QButtonGroup(papel);
    QRadioButton* a4 = Opcion(papel, papeles, "A4", QStringLiteral("A4"));
    a3_ = Opcion(papel, papeles, "A3", QStringLiteral("A3"));
    auto* filaPapel = new QHBoxLayout(papel);
    filaPapel->addWidget(a4);
    filaPapel->addWidget(a3_);
    // Checked at the start so that the pair is never without a choice; Papel would read an empty
    // pair as A4 anyway.
    a4->setChecked(true);

    QGroupBox* orienta = Grupo(panel, "RGOrienta", QString::fromUtf8("Orientaci\u00F3n"));
    auto* orientaciones = new QButtonGroup(orienta);
    // The orientation buttons have no text: the drawing placed beside each one in the grid is its
    // label.
    QRadioButton* vertical = Opcion(orienta, orientaciones, "Vertical", QString());
    horizontal_ = Opcion(orienta, orientaciones, "Horizontal", QString());
    auto* filaOrienta = new QGridLayout(orienta);
    filaOrienta->addWidget(vertical, 0, 0);
    filaOrienta->addWidget(Dibujo(orienta, "fcImageBtn1", false), 0, 1);
    filaOrienta->addWidget(horizontal_, 0, 2);
    filaOrienta->addWidget(Dibujo(orienta, "fcImageBtn2", true), 0, 3);
    vertical->setChecked(true);

    auto* ok = new QPushButton(QStringLiteral("OK"), panel);
    ok->setObjectName(QStringLiteral("BOK"));
    ok->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), panel);
    cancelar->setObjectName(QStringLiteral("BitBtn1"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Created without a parent; panel's layout takes ownership in addLayout below.
    auto* botones = new QHBoxLayout;
    botones->addWidget(ok);
    botones->addWidget(cancelar);

    auto* capaPanel = new QVBoxLayout(panel);
    capaPanel->addWidget(papel);
    capaPanel->addWidget(orienta);
    capaPanel->addLayout(botones);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(panel);
    resize(215, 180);
}

informe::Papel TFormConfImp::Papel() const { return a3_->isChecked() ? informe::Papel::A3 : informe::Papel::A4; }

informe::Orientacion TFormConfImp::Orientacion() const {
    return horizontal_->isChecked() ? informe::Orientacion::Horizontal : informe::Orientacion::Vertical;
}

// Returns true only if the dialog was accepted. The dialog opens at A4 upright whatever hoja held,
// and hoja receives the choices after a cancel as well, so the caller must go by the result and
// not by a change in hoja.
bool ConfigurarImpresion(QWidget* duenio, informe::Hoja& hoja) {
    TFormConfImp dialogo(duenio);
    // Done before exec, which shows the window, so that it appears already translated.
    TraducirVentana(&dialogo, RutaArchivoIdioma());
    const bool ok = dialogo.exec() == QDialog::Accepted;
    hoja.orientacion = dialogo.Orientacion();
    hoja.papel = dialogo.Papel();
    return ok;
}

}  // namespace medranto
