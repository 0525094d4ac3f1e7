// A group of rounded push buttons of which at most one is down, laid out in
// columns filled top to bottom. Code can release them all.
#pragma once

#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QPushButton;

namespace medranto {

class GrupoBotones : public QWidget {
    Q_OBJECT
public:
    GrupoBotones(int filas, QWidget* padre = nullptr);
    // The next button, below the last one or at the top of a new column.
    QPushButton* Anadir(const QString& nombre, const QString& texto);
    // Leaves the next place empty.
    void Saltar() { ++cuenta_; }
    // No button down.
    void Soltar();

private:
    QButtonGroup* grupo_;
    QGridLayout* rejilla_;
    int filas_;
    int cuenta_ = 0;
};

}  // namespace medranto
