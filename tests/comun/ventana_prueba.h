// For window tests: a child widget found by its object name (the test
// stops when it is missing), and a picture of a window left in the folder
// that MEDRANTO_CAPTURAS names, when it names one.
#pragma once

#include <QApplication>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace medranto {

template <class W>
W* Hijo(const QWidget& ventana, const char* nombre) {
    W* hijo = ventana.findChild<W*>(QString::fromLatin1(nombre));
    if (!hijo) qFatal("no widget %s", nombre);
    return hijo;
}

inline bool HayCapturas() { return !qgetenv("MEDRANTO_CAPTURAS").isEmpty(); }

inline void GuardarCaptura(const QPixmap& foto, const QString& nombre) {
    if (!HayCapturas()) return;
    foto.save(QString::fromLocal8Bit(qgetenv("MEDRANTO_CAPTURAS")) + QLatin1Char('/') + nombre + QStringLiteral(".png"));
}

// The window as it shows once the pending events are handled.
inline void Capturar(QWidget& w, const QString& nombre) {
    if (!HayCapturas()) return;
    QApplication::processEvents();
    GuardarCaptura(w.grab(), nombre);
}
inline void Capturar(QWidget* w, const QString& nombre) {
    if (w) Capturar(*w, nombre);
}

}  // namespace medranto
