// The data-entry frame with the input tables in tabs.
#pragma once

#include <QWidget>

class QTabWidget;

namespace medranto {

class TMarcoDatos : public QWidget {
    Q_OBJECT
public:
    explicit TMarcoDatos(QWidget* padre);
    QTabWidget* paginas() const { return paginas_; }

private:
    QTabWidget* paginas_;
};

}  // namespace medranto
