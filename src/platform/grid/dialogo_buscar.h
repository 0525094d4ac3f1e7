// The search dialog of a navigator: the rows of a table in a list ordered
// by the field chosen in "Buscar por", and a box whose characters find the
// first row of that field starting with them (in any case). OK moves the
// navigator's cursor to the row found.
#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "platform/grid/lista_busqueda.h"

class QComboBox;
class QLineEdit;
class QTableView;

namespace medranto {

class ModeloTabla;
class Tabla;

class DialogoBuscar : public QDialog {
    Q_OBJECT
public:
    // `campos` are the columns of the list and the fields one may search by.
    DialogoBuscar(Tabla& destino, QString nombre, QString titulo, std::vector<ColumnaLista> campos,
                  QWidget* padre = nullptr);
    ~DialogoBuscar() override;

    QComboBox* buscarPor() const { return buscarPor_; }
    QLineEdit* caracteres() const { return caracteres_; }
    QTableView* vista() const { return vista_; }

    void accept() override;

private:
    void CambiarCampo(int i);
    void Buscar(const QString& texto);
    void SeleccionarActual();

    Tabla& destino_;
    std::vector<ColumnaLista> campos_;
    std::unique_ptr<Tabla> lista_;
    ModeloTabla* modelo_ = nullptr;
    QComboBox* buscarPor_;
    QLineEdit* caracteres_;
    QTableView* vista_;
};

// Opens the search dialog on `destino`; true when OK moved it.
bool BuscarEnTabla(Tabla& destino, const QString& nombre, const QString& titulo, std::vector<ColumnaLista> campos,
                   QWidget* padre);

}  // namespace medranto
