#include "solution/rejilla_soluc.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace medranto {

// Counts and head texts only: the cells are painted by the frame.
class ModeloRejillaSoluc : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void Fijar(std::vector<QString> columnas, std::vector<QString> filas) {
        beginResetModel();
        columnas_ = std::move(columnas);
        filas_ = std::move(filas);
        endResetModel();
    }
    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : static_cast<int>(filas_.size()); }
    int columnCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : static_cast<int>(columnas_.size());
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override {
        if (rol != Qt::DisplayRole || seccion < 0) return {};
        const auto& textos = o == Qt::Horizontal ? columnas_ : filas_;
        return static_cast<std::size_t>(seccion) < textos.size() ? textos[static_cast<std::size_t>(seccion)] : QString();
    }

private:
    std::vector<QString> columnas_, filas_;
};

namespace {

class PintorCeldas : public QStyledItemDelegate {
public:
    explicit PintorCeldas(RejillaSoluc* rejilla) : QStyledItemDelegate(rejilla), rejilla_(rejilla) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        if (!rejilla_->PintarCelda) return;
        p->save();
        rejilla_->PintarCelda(*p, opcion.rect, indice.column() + 1, indice.row() + 1);
        p->restore();
    }

private:
    RejillaSoluc* rejilla_;
};

}  // namespace

RejillaSoluc::RejillaSoluc(QWidget* padre) : QTableView(padre), modelo_(new ModeloRejillaSoluc(this)) {
    setModel(modelo_);
    setItemDelegate(new PintorCeldas(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setWordWrap(true);
    for (QHeaderView* cabecera : {horizontalHeader(), verticalHeader()}) {
        cabecera->setSectionResizeMode(QHeaderView::Fixed);
        cabecera->setMinimumSectionSize(0);
        cabecera->setDefaultAlignment(Qt::AlignCenter);
    }
}

void RejillaSoluc::Disponer(const DisposicionRejilla& d, std::vector<QString> columnas, std::vector<QString> filas) {
    disposicion_ = d;
    columnas.resize(static_cast<std::size_t>(std::max(0, d.numColumnas - 1)));
    filas.resize(static_cast<std::size_t>(std::max(0, d.numFilas - 1)));
    modelo_->Fijar(std::move(columnas), std::move(filas));
    for (int c = 1; c < d.numColumnas; ++c) horizontalHeader()->resizeSection(c - 1, d.anchoColumna[static_cast<std::size_t>(c)]);
    for (int f = 1; f < d.numFilas; ++f) verticalHeader()->resizeSection(f - 1, d.altoFila[static_cast<std::size_t>(f)]);
    horizontalHeader()->setFixedHeight(d.altoFila.empty() ? 0 : d.altoFila[0]);
    const int cabecera = d.anchoColumna.empty() ? 0 : d.anchoColumna[0];
    verticalHeader()->setVisible(cabecera > 0);
    verticalHeader()->setFixedWidth(cabecera);
    viewport()->update();
}

}  // namespace medranto
