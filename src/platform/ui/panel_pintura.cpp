/*
 * Lends its painter to pintar's handlers, for the call only.
 */
#include "platform/ui/panel_pintura.h"

#include <QPainter>

namespace medranto {

void PanelPintura::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), color_);
    emit pintar(p);
}

}  // namespace medranto
