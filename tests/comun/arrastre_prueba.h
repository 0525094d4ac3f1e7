// For window tests: a drag with the mouse through real events.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

namespace medranto {

// A drag with the left button from a point of `w` by `delta`, in steps:
// the moves reach `w` wherever it has gone meanwhile.
inline void Arrastrar(QWidget* w, QPoint desde, QPoint delta) {
    const QPoint inicio = w->mapToGlobal(desde);
    QTest::mousePress(w, Qt::LeftButton, {}, desde);
    for (int paso = 1; paso <= 4; ++paso) {
        const QPoint global = inicio + delta * paso / 4;
        QMouseEvent e(QEvent::MouseMove, w->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(w, &e);
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(inicio + delta));
}

}  // namespace medranto
