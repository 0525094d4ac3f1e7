// For window tests that work in a modal dialog as a user does: its children
// by name, the dialog an action opens, worked in while it is the user's (a
// step that failed closes it), and grid cells typed over through their
// editors.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>
#include <functional>

#include "comun/guion_modal.h"
#include "comun/teclado_marco.h"
#include "platform/grid/rejilla_datos.h"

namespace medranto {

// A child of a dialog by its name; a warning when it is missing.
template <typename W>
W* Hijo(QWidget* w, const char* nombre) {
    W* h = w->findChild<W*>(QString::fromLatin1(nombre));
    if (!h) qWarning("falta %s", nombre);
    return h;
}

// A cell of a grid typed over: a click, then the keys (the first opens its
// editor), Return.
inline void EnCelda(QAbstractItemView* v, const QModelIndex& i, const QString& texto) {
    v->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(v->window()));
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    QTest::keyClick(v, texto.at(0).toLatin1());
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : v->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;  // not one closed before, still waiting for its deletion
    QVERIFY(editor);
    Teclear(editor, texto.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

inline void EnCelda(QTableWidget* t, int fila, int columna, const QString& texto) { EnCelda(t, t->model()->index(fila, columna), texto); }

inline void EnCelda(RejillaDatos* r, int fila, const char* campo, const QString& texto) {
    EnCelda(r, r->modelo().index(fila, r->modelo().ColumnaDeCampo(campo)), texto);
}

// Runs `accion` on the modal window `ventana` that `abrir` opens.
inline void EnDialogo(const char* ventana, const std::function<void(QWidget*)>& accion, const std::function<void()>& abrir) {
    GuionModal guion;
    guion.Esperar(ventana, [&guion, ventana, accion](QWidget* w) {
        // The window is the user's while he works in it; one left open after a failed step is closed.
        guion.pasos.push_front({QString::fromLatin1(ventana), [](QWidget*) { return false; }, nullptr});
        const auto fin = qScopeGuard([&guion, w] {
            guion.pasos.pop_front();
            if (w->isVisible()) QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
        });
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        accion(w);
    });
    guion.Empezar();
    abrir();
    guion.Terminar();
    QVERIFY2(guion.pasos.empty(), ventana);
    QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
}

}  // namespace medranto
