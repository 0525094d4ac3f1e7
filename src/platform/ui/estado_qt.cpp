#include "platform/ui/estado_qt.h"

#include <QApplication>
#include <QLabel>
#include <QThread>

#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// Runs f on the interface thread (at once when already there).
template <typename F>
void EnInterfaz(F f) {
    if (QThread::currentThread() == qApp->thread()) {
        f();
    } else {
        QMetaObject::invokeMethod(qApp, f, Qt::QueuedConnection);
    }
}

}  // namespace

void PuertoEstadoQt::Texto(int panel, const char* texto) {
    if (panel < 0 || panel >= static_cast<int>(paneles_.size())) return;
    QLabel* etiqueta = paneles_[static_cast<std::size_t>(panel)];
    const QString t = QDesdeAnsi(texto);
    EnInterfaz([etiqueta, t] {
        etiqueta->setText(t);
        etiqueta->repaint();  // long operations keep the loop busy: show it now
    });
}

void PuertoEstadoQt::Ocupado(bool activo) {
    EnInterfaz([activo] {
        if (activo) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else if (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
        }
    });
}

}  // namespace medranto
