// The data-entry frame with the input tables in tabs. Until the editing of
// the tables comes, each tab shows its table of the working database.
#pragma once

#include <QWidget>
#include <vector>

class QSplitter;
class QTabWidget;
class QTableView;

namespace medranto {

class ModeloTabla;

class TMarcoDatos : public QWidget {
    Q_OBJECT
public:
    explicit TMarcoDatos(QWidget* padre);
    QTabWidget* paginas() const { return paginas_; }
    // Shows the rows of the tables again, and the list of input faults
    // under the tabs while it has rows.
    void Refrescar();
    QTableView* gridErrores() const { return gridErrores_; }

private:
    QTabWidget* paginas_;
    QSplitter* splitErrores_;
    QTableView* gridErrores_;
    ModeloTabla* errores_ = nullptr;
    std::vector<ModeloTabla*> modelos_;
};

}  // namespace medranto
