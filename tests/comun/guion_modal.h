// Scripts for the modal dialogs of a generation run in window tests: each
// step waits until the active modal window is the named one and its
// condition holds, then acts on it; helpers to find, press and read the
// dialogs' buttons and labels.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

namespace medranto {

inline QString TextoDe(QWidget* w, const char* nombre) { return w->findChild<QLabel*>(QString::fromLatin1(nombre))->text(); }

// A script for the modal dialogs of a run: each step waits until the active
// modal window is the named one and its condition holds, then acts on it.
// A modal window no step expects is noted and closed, but only once the
// events queued when it was seen have run and it is still the active one: a
// tick can come in the same pass of the event loop as the action that closes
// a dialog, inside that dialog's own loop, and see the window below it (the
// one the program closes as soon as that loop returns) or the window a step
// just acted on before its queued action ran.
class GuionModal {
public:
    struct Paso {
        QString ventana;
        std::function<bool(QWidget*)> condicion;
        std::function<void(QWidget*)> accion;
    };
    std::deque<Paso> pasos;
    QStringList inesperadas;

    void Esperar(const char* ventana, std::function<void(QWidget*)> accion,
                 std::function<bool(QWidget*)> condicion = [](QWidget*) { return true; }) {
        pasos.push_back({QString::fromLatin1(ventana), std::move(condicion), std::move(accion)});
    }
    void Empezar() {
        reloj_.setInterval(5);
        QObject::connect(&reloj_, &QTimer::timeout, [this] { Mirar(); });
        reloj_.start();
    }
    void Terminar() { reloj_.stop(); }

private:
    QTimer reloj_;
    void Mirar() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (!pasos.empty() && w->objectName() == pasos.front().ventana) {
            if (!pasos.front().condicion(w)) return;
            const Paso p = pasos.front();
            pasos.pop_front();
            p.accion(w);
        } else if (w->objectName() != QStringLiteral("FormGenerar")) {
            QMetaObject::invokeMethod(&reloj_, [this, ventana = QPointer<QWidget>(w)] { Rechazar(ventana); },
                                      Qt::QueuedConnection);
        }
    }
    void Rechazar(const QPointer<QWidget>& w) {
        if (!reloj_.isActive() || !w || !w->isVisible() || w != QApplication::activeModalWidget()) return;
        inesperadas << w->objectName();
        QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
    }
};

inline QPushButton* Boton(QWidget* w, const char* nombre) { return w->findChild<QPushButton*>(QString::fromLatin1(nombre)); }
inline void Pulsar(QWidget* w, const char* nombre) { QMetaObject::invokeMethod(Boton(w, nombre), "click", Qt::QueuedConnection); }
inline bool Visible(QWidget* w, const char* nombre) { return Boton(w, nombre)->isVisible(); }

// Runs `accion` answering the changes dialog of a manual move, when it
// appears, with `boton`; true when it appeared.
inline bool ConDialogoCambios(const char* boton, const std::function<void()>& accion) {
    GuionModal guion;
    guion.Esperar("FormVerCambios", [boton](QWidget* w) { Pulsar(w, boton); });
    guion.Empezar();
    accion();
    guion.Terminar();
    return guion.pasos.empty();
}

inline const QString Fin = QStringLiteral(" \n* * *   F I N   * * * ");
inline bool Terminada(QWidget* w) { return TextoDe(w, "labTextoGen") == Fin; }

}  // namespace medranto
