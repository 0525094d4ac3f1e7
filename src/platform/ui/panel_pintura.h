// A plain panel of one colour whose owner paints on it: every paint first
// fills the panel with its colour, then hands the painter out.
#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace medranto {

class PanelPintura : public QWidget {
    Q_OBJECT
public:
    explicit PanelPintura(QWidget* padre = nullptr) : QWidget(padre) {}
    void FijarColor(const QColor& c) {
        color_ = c;
        update();
    }
    QColor color() const { return color_; }

signals:
    void pintar(QPainter& p);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor color_ = Qt::white;
};

}  // namespace medranto
