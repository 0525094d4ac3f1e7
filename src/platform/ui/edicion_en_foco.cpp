#include "platform/ui/edicion_en_foco.h"

#include <QAbstractItemView>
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

void EntregarCeldaEnFoco(const QWidget& dentro) {
    // A cell editor is a child of its grid's viewport (the text box of a
    // list editor, a child of the editor).
    for (QWidget* editor = QApplication::focusWidget(); editor && editor->parentWidget(); editor = editor->parentWidget()) {
        auto* rejilla = qobject_cast<QAbstractItemView*>(editor->parentWidget()->parentWidget());
        if (!rejilla || editor->parentWidget() != rejilla->viewport()) continue;
        QAbstractItemDelegate* delegado = rejilla->itemDelegateForIndex(rejilla->currentIndex());
        if (!delegado || !dentro.isAncestorOf(rejilla)) return;
        emit delegado->commitData(editor);
        emit delegado->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
}

}  // namespace medranto
