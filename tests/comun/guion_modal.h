// Scripts for the modal dialogs of a generation run in window tests: each
// step waits until the active modal window is the named one and its
// condition holds, then acts on it; helpers to find, press and read the
// dialogs' buttons and labels.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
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
// A modal window no step expects is noted and closed; the window a step has
// just acted on is left alone for a while, as its action is often queued.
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
    QPointer<QWidget> atendida_;
    QElapsedTimer desde_;
    void Mirar() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (!pasos.empty() && w->objectName() == pasos.front().ventana) {
            if (!pasos.front().condicion(w)) return;
            const Paso p = pasos.front();
            pasos.pop_front();
            atendida_ = w;
            desde_.start();
            p.accion(w);
        } else if (w == atendida_ && desde_.elapsed() < 2000) {
            return;
        } else if (w->objectName() != QStringLiteral("FormGenerar")) {
            inesperadas << w->objectName();
            QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
        }
    }
};

inline QPushButton* Boton(QWidget* w, const char* nombre) { return w->findChild<QPushButton*>(QString::fromLatin1(nombre)); }
inline void Pulsar(QWidget* w, const char* nombre) { QMetaObject::invokeMethod(Boton(w, nombre), "click", Qt::QueuedConnection); }
inline bool Visible(QWidget* w, const char* nombre) { return Boton(w, nombre)->isVisible(); }

inline const QString Fin = QStringLiteral(" \n* * *   F I N   * * * ");
inline bool Terminada(QWidget* w) { return TextoDe(w, "labTextoGen") == Fin; }

}  // namespace medranto
