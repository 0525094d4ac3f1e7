/*
 * Creates the standard cell editor and, when it is a line edit, passes it to AcotarEdicionAnsi
 * with the length limit.
 */
#include "platform/ui/delegado_texto_ansi.h"

#include <QLineEdit>

#include "platform/ui/validador_ansi.h"

namespace medranto {

DelegadoTextoAnsi::DelegadoTextoAnsi(QObject* padre, int largo) : QStyledItemDelegate(padre), largo_(largo) {}

QWidget* DelegadoTextoAnsi::createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                                         const QModelIndex& indice) const {
    QWidget* editor = QStyledItemDelegate::createEditor(padre, opcion, indice);
    // Other editors, such as a number's spin box, are returned as they are.
    if (auto* linea = qobject_cast<QLineEdit*>(editor)) AcotarEdicionAnsi(*linea, largo_);
    return editor;
}

}  // namespace medranto
