/*
 * Builds a grid of checkable buttons. Anadir puts each in the place given by a running count,
 * which Saltar also advances, and a shared exclusive button group raises the old button when
 * another is pressed.
 */
#include "platform/ui/grupo_botones.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QPushButton>

namespace medranto {

GrupoBotones::GrupoBotones(int filas, QWidget* padre)
    : QWidget(padre), grupo_(new QButtonGroup(this)), rejilla_(new QGridLayout(this)), filas_(filas < 1 ? 1 : filas) {
    grupo_->setExclusive(true);
    rejilla_->setContentsMargins(0, 0, 0, 0);
    rejilla_->setSpacing(2);
    setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #7a7a7a; border-radius: 8px; padding: 2px 6px;"
                                 " background: #ececec; }"
                                 " QPushButton:checked { background: #9fb7d8; border-color: #1f3f7f; }"));
}

QPushButton* GrupoBotones::Anadir(const QString& nombre, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nombre);
    b->setCheckable(true);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    grupo_->addButton(b);
    // With three rows, the fifth place (count 4) is row 1, column 1. The constructor keeps filas_
    // at 1 or more, so the division holds.
    rejilla_->addWidget(b, cuenta_ % filas_, cuenta_ / filas_);
    ++cuenta_;
    return b;
}

void GrupoBotones::Soltar() {
    // An exclusive group keeps its checked button down, so exclusivity is lifted while unchecking.
    grupo_->setExclusive(false);
    for (QAbstractButton* b : grupo_->buttons()) b->setChecked(false);
    grupo_->setExclusive(true);
}

}  // namespace medranto
