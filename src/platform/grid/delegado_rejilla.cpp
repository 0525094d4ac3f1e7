/*
 * Builds, fills and reads the cell editors of a grid from the column descriptions of modelo_.
 * createEditor picks the widget by the column's editor kind, and setEditorData and setModelData
 * recognise it again by its class, so a new kind of widget may need a branch in all three.
 * Checkable cells are toggled by editorEvent straight in the model. While an editor is open,
 * eventFilter sees its keys first; where it ends the edit it commits before closing, because the
 * text is read from the editor widget.
 */
#include "platform/grid/delegado_rejilla.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/grid/editores_campo.h"
#include "platform/grid/lista_busqueda.h"
#include "platform/grid/modelo_rejilla.h"

namespace medranto {

namespace {

// Name of the dynamic property that ties an editor to its field; eventFilter reads it back to tell
// the key filter which column is being typed in.
constexpr const char* kCampo = "campoRejilla";

// The text box of a cell editor, whatever its kind.
QLineEdit* LineaDe(QWidget* editor) {
    if (auto* busqueda = qobject_cast<ComboBusqueda*>(editor)) return busqueda->editor();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(editor);
}

}  // namespace

DelegadoRejilla::DelegadoRejilla(ModeloRejilla& modelo, QObject* padre) : QStyledItemDelegate(padre), modelo_(modelo) {}

QWidget* DelegadoRejilla::createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
    const ColumnaDatos& col = modelo_.columna(indice.column());
    QWidget* editor = nullptr;
    if (col.editor == EditorColumna::Lista) {
        auto* combo = new QComboBox(padre);
        combo->addItems(col.elementos);
        combo->setEditable(!col.soloLista);
        editor = combo;
    } else if (col.editor == EditorColumna::Busqueda && col.busqueda) {
        auto* busqueda = new ComboBusqueda(col.busqueda, padre);
        // A key taken from the list reaches the row at once.
        auto* delegado = const_cast<DelegadoRejilla*>(this);
        // createEditor is const but the signal is not, hence the const_cast. The connection ends
        // when either the combo or the delegate is destroyed.
        connect(busqueda, &ComboBusqueda::elegido, delegado, [delegado, busqueda] { emit delegado->commitData(busqueda); });
        // The key filter looks for the property on the QLineEdit that receives the key, so the
        // inner text box needs it as well as the combo.
        busqueda->editor()->setProperty(kCampo, QString::fromStdString(col.campo));
        editor = busqueda;
    } else {
        editor = QStyledItemDelegate::createEditor(padre, opcion, indice);
    }
    editor->setProperty(kCampo, QString::fromStdString(col.campo));
    if (QLineEdit* linea = LineaDe(editor)) AjustarEdicionAlCampo(*linea, modelo_.tabla(), col.campo);
    return editor;
}

void DelegadoRejilla::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    if (auto* busqueda = qobject_cast<ComboBusqueda*>(editor)) {
        busqueda->FijarTexto(indice.data(Qt::EditRole).toString());
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString texto = indice.data(Qt::EditRole).toString();
        const int i = combo->findText(texto);
        if (i >= 0) combo->setCurrentIndex(i);
        // An editable combo shows the stored text even when findText did not find it in the list.
        if (combo->isEditable()) combo->setEditText(texto);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, indice);
}

void DelegadoRejilla::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const {
    if (auto* busqueda = qobject_cast<ComboBusqueda*>(editor)) {
        modelo->setData(indice, busqueda->texto(), Qt::EditRole);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        modelo->setData(indice, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, modelo, indice);
}

bool DelegadoRejilla::editorEvent(QEvent* evento, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcion,
                                  const QModelIndex& indice) {
    if (!(indice.flags() & Qt::ItemIsUserCheckable)) return QStyledItemDelegate::editorEvent(evento, modelo, opcion, indice);
    bool alternar = false;
    switch (evento->type()) {
        case QEvent::MouseButtonRelease: {
            const auto* raton = static_cast<QMouseEvent*>(evento);
            // Toggling waits for the release of the left button inside the cell, so a press that
            // is dragged out changes nothing.
            alternar = raton->button() == Qt::LeftButton && opcion.rect.contains(raton->position().toPoint());
            break;
        }
        // Consumed here, so the double click neither toggles by itself nor reaches the base class;
        // its button releases are handled above.
        case QEvent::MouseButtonDblClick: return true;
        case QEvent::KeyPress: {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            alternar = tecla == Qt::Key_Space || tecla == Qt::Key_Select;
            break;
        }
        default: return false;
    }
    if (!alternar) return false;
    // Whatever is not Checked, a missing state included, becomes Checked.
    const bool marcada = indice.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return modelo->setData(indice, marcada ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool TabConControl(const QKeyEvent& e) {
    const bool tab = e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab;
    // Shift is masked out because it only gives the direction; another modifier, as in
    // Ctrl+Alt+Tab, makes the test fail.
    return tab && (e.modifiers() & ~Qt::ShiftModifier) == Qt::ControlModifier;
}

bool DelegadoRejilla::eventFilter(QObject* objeto, QEvent* evento) {
    auto* editor = qobject_cast<QWidget*>(objeto);
    if (editor && evento->type() == QEvent::KeyPress && TabConControl(*static_cast<QKeyEvent*>(evento))) {
        // The cell keeps what was typed and stays current; the key goes on
        // to the controls around the grid.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        // False lets the key travel on; true would end it here.
        return false;
    }
    if (introAvanza_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (editor && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            emit commitData(editor);
            cerrandoConIntro_ = true;
            // The flag is true only while this emit runs, so a slot called directly by it can ask
            // CerrandoConIntro.
            emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
            cerrandoConIntro_ = false;
            return true;  // never the dialog's default button
        }
    }
    auto* linea = qobject_cast<QLineEdit*>(objeto);
    if (linea && filtro_ && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString original = tecla->text();
        // Keys without printable text, such as arrows or Backspace, skip the filter and keep their
        // editing role.
        if (!original.isEmpty() && original.at(0).isPrint()) {
            QString texto = original;
            if (!filtro_(linea->property(kCampo).toString().toStdString(), texto)) return true;
            if (texto != original) {
                // The replacement is inserted and the key itself consumed, or both would appear:
                // if the filter turns "a" into "A", the box receives just "A".
                linea->insert(texto);
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

}  // namespace medranto
