// For window tests of a user without a mouse: the focus moved with Tab.
#pragma once

#include <QApplication>
#include <QWidget>
#include <QtTest>

namespace medranto {

// Presses Tab in the active window of `destino`, at most `veces` times,
// until `destino` has the focus; whether it got there.
inline bool TabularHasta(QWidget* destino, int veces = 40) {
    QWidget* ventana = destino->window();
    ventana->activateWindow();
    if (!QTest::qWaitFor([ventana] { return QApplication::activeWindow() == ventana; })) return false;
    for (int i = 0; i < veces && QApplication::focusWidget() != destino; ++i) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : destino->window(), Qt::Key_Tab);
    }
    return QApplication::focusWidget() == destino;
}

}  // namespace medranto
