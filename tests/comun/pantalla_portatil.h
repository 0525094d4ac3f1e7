// For window tests: the screen of an ordinary school laptop, 1280 pixels
// wide (1280x800) and 768 high (1366x768), and whether a window and the
// widgets in it fit there.
#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

namespace medranto {

// What a window may take of that screen, the window manager's title bar
// left out of its height.
inline constexpr QSize PantallaPortatil(1280, 768 - 32);

inline bool CabeEnPortatil(const QWidget* ventana) {
    return ventana->width() <= PantallaPortatil.width() && ventana->height() <= PantallaPortatil.height();
}

// Whether `w` lies whole inside its window, none of it cut by the window's edges.
inline bool EnteroEnSuVentana(const QWidget* w) {
    const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return w->window()->rect().contains(r);
}

}  // namespace medranto
