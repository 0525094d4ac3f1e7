/*
 * Lets a Qt view show and edit the rows of a cursor, where grid row r stands for record r + 1. The
 * row count is cached in filas_ and refreshed only by Recargar, so whoever changes the cursor
 * elsewhere must call it. Painting reads a row by position, while an edit first brings the cursor
 * to the row through Situar and then posts it at once.
 */
#include "platform/grid/modelo_tabla.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "platform/db/tabla.h"

namespace medranto {

ModeloTabla::ModeloTabla(Tabla& tabla, std::vector<ColumnaRejilla> columnas, QObject* padre)
    : QAbstractTableModel(padre), tabla_(tabla), columnas_(std::move(columnas)) {
    Recargar();
}

int ModeloTabla::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : filas_; }

int ModeloTabla::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(columnas_.size());
}

QVariant ModeloTabla::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || (rol != Qt::DisplayRole && rol != Qt::EditRole) || !tabla_.Activa()) return {};
    if (indice.row() >= filas_) return {};
    const int campo = tabla_.IndiceCampo(columnas_[static_cast<std::size_t>(indice.column())].campo);
    // The cached count can lag behind the cursor, so the live count is checked too: a row gone
    // since the last Recargar shows blank, as does an unknown field.
    if (campo < 0 || indice.row() >= tabla_.NumeroRegistros()) return {};
    const Valor& v = tabla_.FilaEn(indice.row())[static_cast<std::size_t>(campo)];
    return QString::fromStdString(v.ComoTextoUtf8());
}

QVariant ModeloTabla::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (rol != Qt::DisplayRole) return {};
    if (orientacion == Qt::Vertical) return {};
    if (seccion < 0 || seccion >= columnCount()) return {};
    return columnas_[static_cast<std::size_t>(seccion)].titulo;
}

Qt::ItemFlags ModeloTabla::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && !columnas_[static_cast<std::size_t>(indice.column())].soloLectura) f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloTabla::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    // The cursor must reach the row before Editar, because the assignment below goes to its
    // current record.
    if (rol != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable) || !Situar(indice.row())) return false;
    tabla_.Editar();
    tabla_.Campo(columnas_[static_cast<std::size_t>(indice.column())].campo).AsignarUtf8(valor.toString().toStdString());
    if (!tabla_.Grabar()) return false;
    emit dataChanged(indice, indice);
    return true;
}

void ModeloTabla::Recargar() {
    beginResetModel();
    // A closed cursor counts as zero rows.
    filas_ = tabla_.Activa() ? tabla_.NumeroRegistros() : 0;
    endResetModel();
}

bool ModeloTabla::Situar(int fila) {
    if (!tabla_.Activa() || fila < 0 || fila >= tabla_.NumeroRegistros()) return false;
    // MoverPor takes a distance and NumRegistro counts from 1: from record 2 to grid row 4 it
    // moves 4 - (2 - 1) = 3. The position is then read again, since the move may not arrive.
    tabla_.MoverPor(fila - (tabla_.NumRegistro() - 1));
    return tabla_.NumRegistro() - 1 == fila;
}

int ModeloTabla::FilaActual() const { return tabla_.Activa() && filas_ > 0 ? tabla_.NumRegistro() - 1 : -1; }

void ModeloTabla::Mostrar(QTableView* vista) {
    // The model goes in first, as the header's size hints below depend on its titles.
    vista->setModel(this);
    vista->verticalHeader()->setFixedWidth(14);  // the row indicator
    const QFontMetrics medida(vista->font());
    for (std::size_t i = 0; i < columnas_.size(); ++i) {
        const int c = static_cast<int>(i);
        // Never narrower than its title, which would be cut.
        vista->setColumnWidth(c, std::max(medida.averageCharWidth() * columnas_[i].anchoCaracteres + 8,
                                          vista->horizontalHeader()->sectionSizeHint(c)));
    }
}

}  // namespace medranto
