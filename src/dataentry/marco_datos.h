// The data-entry frame with the input tables in tabs. Until the editing of
// the tables comes, each tab shows its table of the working database.
#pragma once

#include <QWidget>
#include <vector>

class QTabWidget;

namespace medranto {

class ModeloTabla;

class TMarcoDatos : public QWidget {
    Q_OBJECT
public:
    explicit TMarcoDatos(QWidget* padre);
    QTabWidget* paginas() const { return paginas_; }
    // Shows the rows of the tables again.
    void Refrescar();

private:
    QTabWidget* paginas_;
    std::vector<ModeloTabla*> modelos_;
};

}  // namespace medranto
