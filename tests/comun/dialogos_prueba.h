// For window tests: acting on a modal dialog once it shows, finding a child
// widget by name, clicking a button of it and choosing a file.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace medranto {

// Acts on the next modal dialog of the type once it shows.
template <typename Dialogo>
void EnModal(std::function<void(Dialogo*)> accion, int intentos = 400) {
    QTimer::singleShot(5, [accion, intentos] {
        if (auto* d = qobject_cast<Dialogo*>(QApplication::activeModalWidget())) return accion(d);
        if (intentos > 0) EnModal<Dialogo>(accion, intentos - 1);
    });
}

template <class T>
T* Hijo(QWidget* w, const char* nombre) {
    T* h = w->findChild<T*>(QString::fromLatin1(nombre));
    if (!h) qFatal("falta %s", nombre);
    return h;
}

inline void Clic(QWidget* w, const char* boton) { QTest::mouseClick(Hijo<QPushButton>(w, boton), Qt::LeftButton); }

// Chooses the file in the next file dialog and accepts it.
inline void ElegirEnDialogoArchivo(const QString& ruta) {
    EnModal<QFileDialog>([ruta](QFileDialog* d) {
        d->selectFile(ruta);
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
}

}  // namespace medranto
