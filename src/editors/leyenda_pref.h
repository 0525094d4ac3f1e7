// The legend of the time-preference panel: a strip of swatches, one per
// code a map takes, each in the colours the maps paint that code, with the
// code on it and its meaning when the mouse rests on the strip. The codes
// of every map come first, the room capacities after them.
#pragma once

#include <QColor>
#include <QWidget>

namespace medranto {

// Background and text colour of a map cell holding a code.
struct ColoresPref {
    QColor fondo;
    QColor texto;
};
ColoresPref ColoresCodigoPref(char codigo);

class LeyendaPref : public QWidget {
    Q_OBJECT
public:
    // Widths shown: the codes of every map, or these and the room capacities.
    static constexpr int AnchoCodigos = 82;
    static constexpr int AnchoConCapacidades = 186;

    explicit LeyendaPref(QWidget* padre);
    // Shows that many pixels of the strip (0: none).
    void Mostrar(int ancho);

protected:
    void paintEvent(QPaintEvent* evento) override;
};

}  // namespace medranto
