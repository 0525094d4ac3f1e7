// The cells of a table whose texts are kept as 8-bit (Windows-1252) text
// in fields of a fixed length: their editor refuses a character that text
// cannot hold and stops at the field's length, so a cell never shows more
// than is stored.
#pragma once

#include <QStyledItemDelegate>

namespace medranto {

class DelegadoTextoAnsi : public QStyledItemDelegate {
public:
    // `largo` 0: no length limit.
    explicit DelegadoTextoAnsi(QObject* padre, int largo = 0);
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;

private:
    int largo_;
};

}  // namespace medranto
