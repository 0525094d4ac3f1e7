#include "platform/ui/modales_encima.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace medranto {

namespace {

bool Encima(const QWidget& w) { return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

bool OtraEncima(const QWidget& ventana) {
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    return std::any_of(ventanas.begin(), ventanas.end(),
                       [&](const QWidget* w) { return w != &ventana && w->isVisible() && Encima(*w); });
}

class FiltroModales : public QObject {
public:
    using QObject::QObject;

protected:
    // A window's show event comes before the window is mapped, so the flag
    // set on its native window holds from the start.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Show || !objeto->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(objeto);
        if (!w->isWindow() || !w->isModal() || Encima(*w) || !OtraEncima(*w)) return false;
        if (QWindow* nativa = w->windowHandle()) nativa->setFlags(nativa->flags() | Qt::WindowStaysOnTopHint);
        return false;
    }
};

}  // namespace

void MantenerModalesEncima(QObject& dueno) {
    if (qApp) qApp->installEventFilter(new FiltroModales(&dueno));
}

}  // namespace medranto
