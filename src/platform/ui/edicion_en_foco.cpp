#include "platform/ui/edicion_en_foco.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace medranto {

void EntregarEdicionEnFoco(const QWidget& dentro) {
    QWidget* foco = QApplication::focusWidget();
    auto* caja = qobject_cast<QLineEdit*>(foco);
    if (auto* lista = qobject_cast<QComboBox*>(foco)) caja = lista->lineEdit();  // the box's focus goes to its list
    if (caja && dentro.isAncestorOf(caja)) emit caja->editingFinished();
}

}  // namespace medranto
