// For window tests: a child widget found by its object name (the test
// stops when it is missing), and a picture of a window left in the folder
// that MEDRANTO_CAPTURAS names, when it names one.
#pragma once

#include <QApplication>
#include <QPixmap>
#include <QWidget>

namespace medranto {

template <class W>
W* Hijo(const QWidget& ventana, const char* nombre) {
    W* hijo = ventana.findChild<W*>(QString::fromLatin1(nombre));
    if (!hijo) qFatal("no widget %s", nombre);
    return hijo;
}

inline bool HayCapturas() { return !qgetenv("MEDRANTO_CAPTURAS").isEmpty(); }

inline void GuardarCaptura(const QPixmap& foto, const char* nombre) {
    if (!HayCapturas()) return;
    foto.save(QString::fromLocal8Bit(qgetenv("MEDRANTO_CAPTURAS")) + QLatin1Char('/') + QString::fromLatin1(nombre) +
              QStringLiteral(".png"));
}

inline void Capturar(QWidget& w, const char* nombre) {
    QApplication::processEvents();
    GuardarCaptura(w.grab(), nombre);
}

}  // namespace medranto
