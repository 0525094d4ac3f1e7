// Cell editors of the data-aware grid: a text box whose keys pass through
// a per-column filter, a check box that stores 1 or 0 (a click anywhere in
// the cell or the space bar toggles it) and a list combo.
#pragma once

#include <QStyledItemDelegate>
#include <functional>
#include <string>

class QKeyEvent;

namespace medranto {

class ModeloRejilla;

// Ctrl+Tab or Ctrl+Shift+Tab: the keys that leave a widget which takes Tab
// for itself, for the control around it (a page control shows another page).
bool TabConControl(const QKeyEvent& e);

class DelegadoRejilla : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Called with the field of the column and the text of a printable key;
    // may change the text; false drops the key.
    using FiltroTecla = std::function<bool(const std::string& campo, QString& texto)>;

    DelegadoRejilla(ModeloRejilla& modelo, QObject* padre);
    void FijarFiltroTecla(FiltroTecla filtro) { filtro_ = std::move(filtro); }
    // Return or Enter in a cell editor posts its text and moves to the next cell.
    void FijarIntroAvanza(bool si) { introAvanza_ = si; }
    // While an editor closes for Return or Enter: the grid moves on then,
    // but never past its last cell.
    bool CerrandoConIntro() const { return cerrandoConIntro_; }

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;
    bool editorEvent(QEvent* evento, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcion,
                     const QModelIndex& indice) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    ModeloRejilla& modelo_;
    FiltroTecla filtro_;
    bool introAvanza_ = false;
    bool cerrandoConIntro_ = false;
};

}  // namespace medranto
