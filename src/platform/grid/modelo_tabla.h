// A data-aware grid on Qt model/view: a table model over a cursor of the
// dataset layer, one grid column per field given, with its title, width in
// characters and read-only flag. Editing a cell moves the cursor to the
// row, edits the field and posts it at once.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

class QTableView;

namespace medranto {

class Tabla;

struct ColumnaRejilla {
    std::string campo;
    QString titulo;
    int anchoCaracteres = 10;
    bool soloLectura = true;
};

class ModeloTabla : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloTabla(Tabla& tabla, std::vector<ColumnaRejilla> columnas, QObject* padre = nullptr);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override;

    // Shows the cursor's rows again (after it was opened, closed, filtered
    // or written through another way).
    void Recargar();
    // Moves the cursor to a row of the grid; false when there is none.
    bool Situar(int fila);
    // The grid row of the cursor's current row, -1 when none.
    int FilaActual() const;

    // Puts the model in the view with the column widths and titles and a
    // narrow row indicator.
    void Mostrar(QTableView* vista);

private:
    Tabla& tabla_;
    std::vector<ColumnaRejilla> columnas_;
    int filas_ = 0;
};

}  // namespace medranto
