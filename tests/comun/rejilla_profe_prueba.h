// The hand on the teacher grid of a solution frame: a click on a cell, the
// session of the first teacher at a cell, and a Ctrl key whose dialog a
// script answers (the changes dialog, when it follows, answered "&Poner").
#pragma once

#include <QtTest>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "comun/guion_modal.h"
#include "model/anillos.h"
#include "model/modelo.h"
#include "solution/rejilla_soluc.h"

namespace medranto {

class ManoEnRejillaProfe {
public:
    virtual ~ManoEnRejillaProfe() = default;
    virtual RejillaSoluc* rejilla() const = 0;

    QPoint Punto(int dia, int periodo) const {
        return {rejilla()->columnViewportPosition(dia) + 40, rejilla()->rowViewportPosition(periodo) + 6};
    }
    void Clic(int dia, int periodo) {
        const QPoint p = Punto(dia, periodo);
        QTest::mousePress(rejilla()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(rejilla()->viewport(), Qt::LeftButton, {}, p);
    }
    static int Slot(int dia, int periodo) { return dia * 2 * M().nHoras + 2 * periodo; }
    // The session of the first teacher at (day, period), -1 none.
    static int SesionEn(int dia, int periodo) {
        const int s = M().Profes[0].rejilla.celda(0, Slot(dia, periodo));
        return SesionValida(s) ? s : -1;
    }
    // A key on the grid with the dialog it opens answered by `accion`; false
    // when that dialog did not show or another one did.
    bool Tecla(Qt::Key tecla, const char* dialogo, std::function<void(QWidget*)> accion) {
        bool hecho = false, ajeno = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w->property("visto").toBool()) return;
            w->setProperty("visto", true);
            if (w->objectName() == QLatin1String(dialogo) && !hecho) {
                hecho = true;
                accion(w);
            } else if (w->objectName() == QStringLiteral("FormVerCambios")) {
                Pulsar(w, "BPoner");
            } else {
                ajeno = true;
                QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
            }
        });
        vigia.start(5);
        QTest::keyClick(rejilla(), tecla, Qt::ControlModifier);
        return hecho && !ajeno;
    }
};

}  // namespace medranto
