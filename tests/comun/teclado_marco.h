// For window tests of the data frame: the main window with a new
// timetable, a user's clicks and keys on the frame's tabs, grids and boxes,
// and a button of the next modal dialog pressed.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <QToolButton>

#include "app/ventanas/comandos_horario.h"
#include "app/ventanas/main_form.h"
#include "dataentry/marco_datos.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"

namespace medranto {

// Presses a button of the next modal dialog once it shows.
inline void PulsarEnModal(const char* boton) {
    QTimer::singleShot(0, [boton] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return PulsarEnModal(boton);
        QMetaObject::invokeMethod(modal->findChild<QPushButton*>(QString::fromLatin1(boton)), "click", Qt::QueuedConnection);
    });
}

// The main window shown and active with a new timetable, its parameters
// dialog accepted; false when the window never became active.
inline bool HorarioNuevo(TMainForm& ventana) {
    ventana.resize(1300, 850);
    ventana.show();
    ventana.activateWindow();
    if (!QTest::qWaitForWindowActive(&ventana)) return false;
    PulsarEnModal("BOK");
    FileNew(ventana);
    ventana.activateWindow();  // back from the parameters dialog
    return QTest::qWaitForWindowActive(&ventana) && ventana.marcoDatos();
}

// Keys typed into a widget; a letter that has no key of its own (an accented
// one) comes as a key event carrying its text, as a keyboard layout sends it.
inline void Teclear(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A box's text typed over, as a user does it, ended with Return.
inline void EscribirEnCaja(QComboBox* caja, const QString& texto) {
    QLineEdit* linea = caja->lineEdit();
    QTest::mouseClick(linea, Qt::LeftButton);
    QTest::keyClick(linea, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(linea, Qt::Key_Delete);
    QTest::keyClicks(linea, texto);
    QTest::keyClick(linea, Qt::Key_Return);
    QApplication::processEvents();
}

// Typing as a user does it: a cell of a grid, a box of the current row.
class Mecanografo {
public:
    explicit Mecanografo(TMarcoDatos& marco) : marco_(marco) {}

    void Pestana(TMarcoDatos::Pagina p) {
        QTabBar* barra = marco_.paginas()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(p).center());
    }
    void Celda(RejillaDatos& rejilla, int fila, const char* campo, const QString& texto) {
        const QModelIndex i = rejilla.modelo().index(fila, rejilla.modelo().ColumnaDeCampo(campo));
        QTest::mouseClick(rejilla.viewport(), Qt::LeftButton, {}, rejilla.visualRect(i).center());
        QTest::keyClick(&rejilla, texto.at(0).toLatin1());
        Teclear(QApplication::focusWidget(), texto.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    void Nuevo(TipoRecurso tipo) {
        QTest::mouseClick(marco_.paginaRecurso(tipo).navegador->boton(BotonNavegador::Insertar), Qt::LeftButton);
    }
    void Caja(TipoRecurso tipo, const char* campo, const QString& texto) {
        QWidget* caja = marco_.paginaRecurso(tipo).caja(campo);
        QTest::mouseClick(caja, Qt::LeftButton);
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        Teclear(caja, texto);
    }

    // Subject names typed one per row of the subject-name grid, each on a new row.
    RejillaDatos& Nombres(const QStringList& abreviaturas) {
        RejillaDatos& r = *marco_.rejilla(TMarcoDatos::TabNomAsg);
        for (int f = 0; f < abreviaturas.size(); ++f) {
            if (f > 0) QTest::keyClick(&r, Qt::Key_Down);
            Celda(r, f, "ABREV", abreviaturas[f]);
        }
        return r;
    }

private:
    TMarcoDatos& marco_;
};

}  // namespace medranto
