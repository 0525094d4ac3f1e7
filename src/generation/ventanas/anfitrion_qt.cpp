/*
 * Carries the worker's requests over to the progress dialog's thread as events for that dialog,
 * through Encolar, which drops them once the dialog is gone. The lambdas hold copies of the texts,
 * and their own QPointer where they use the dialog, since they run after the calling method has
 * returned. ElegirCambio alone bypasses that path, because it has to bring an answer back.
 */
#include "generation/ventanas/anfitrion_qt.h"

#include <QMetaObject>
#include <QThread>

#include "generation/ventanas/generar.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

template <class F>
void AnfitrionQt::Encolar(F&& f) {
    if (TFormGenerar* d = dialogo_.data()) QMetaObject::invokeMethod(d, std::forward<F>(f), Qt::QueuedConnection);
}

void AnfitrionQt::Mensaje(const std::string& texto, const std::string& titulo, int flags) {
    Encolar([texto, titulo, flags] { MostrarMensaje(texto.c_str(), titulo.c_str(), flags); });
}

void AnfitrionQt::Parar() {
    Encolar([d = dialogo_] {
        if (d) d->BPararClick();
    });
}

void AnfitrionQt::Salir() {
    Encolar([d = dialogo_] {
        if (d) d->BSalirClick();
    });
}

void AnfitrionQt::DetenerReloj() {
    Encolar([d = dialogo_] {
        if (d) d->DetenerReloj();
    });
}

void AnfitrionQt::MostrarAviso(const std::string& texto) {
    Encolar([d = dialogo_, t = QDesdeAnsi(texto)] {
        if (d) d->MostrarAviso(t);
    });
}

void AnfitrionQt::Finalizar() {
    Encolar([d = dialogo_] {
        if (d) d->FinalizarGeneracion();
    });
}

int AnfitrionQt::ElegirCambio(int num) {
    TFormGenerar* d = dialogo_.data();
    // A blocking queued call from the dialog's own thread would deadlock, so that case, like a
    // vanished dialog, is answered with CambiosNoPoner.
    if (!d || QThread::currentThread() == d->thread()) return CambiosNoPoner;
    int respuesta = CambiosNoPoner;
    QMetaObject::invokeMethod(
        d, [d, num] { return d->ElegirCambio(num); }, Qt::BlockingQueuedConnection, &respuesta);
    return respuesta;
}

void AnfitrionQt::MemoriaInsuficiente(const std::string& donde) {
    Mensaje("MEMORIA INSUFICIENTE " + donde, TituloAtencion.data(), MsgError);
}

}  // namespace medranto
