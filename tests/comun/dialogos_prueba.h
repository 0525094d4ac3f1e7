// For window tests: acting on a modal dialog once it shows, finding a child
// widget by name, clicking a button of it and choosing a file.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace medranto {

namespace detalle {

template <typename Dialogo>
void VigilarModal(const QByteArray& funcion, std::function<void(Dialogo*)> accion, int intentos) {
    QTimer::singleShot(5, [funcion, accion, intentos] {
        const char* ahora = QTest::currentTestFunction();
        if (!ahora || funcion != ahora) return;  // its test function is over
        if (auto* d = qobject_cast<Dialogo*>(QApplication::activeModalWidget())) return accion(d);
        if (intentos > 0) VigilarModal<Dialogo>(funcion, accion, intentos - 1);
    });
}

}  // namespace detalle

// Acts on the next modal dialog of the type once it shows, within the test
// function that asked for it. A watch whose dialog never came (a test that
// checks no dialog shows) stops when its function ends: on a loaded machine
// it once outlived it, acted on a later test's dialog and wrote into the
// locals it had captured by reference, in a stack frame long gone.
template <typename Dialogo>
void EnModal(std::function<void(Dialogo*)> accion, int intentos = 400) {
    detalle::VigilarModal<Dialogo>(QByteArray(QTest::currentTestFunction()), std::move(accion), intentos);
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
