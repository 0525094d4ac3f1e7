// The message boxes answered from the keyboard, as a user answers them:
// the underlined letter of a button (with or without Alt), Enter for the
// default button and Escape.
#include <QtTest>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "model/mensajes.h"
#include "platform/ui/mensajes_qt.h"

using namespace medranto;

namespace {

constexpr int kSiNoCancelar = 35, kSiNo = 36, kAceptarCancelar = 33, kAviso = 48;

}  // namespace

class PruebaCajasMensaje : public QObject {
    Q_OBJECT

private slots:
    void teclas_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<int>("respuesta");
        const int nada = Qt::NoModifier, alt = Qt::AltModifier;
        QTest::newRow("guardar: N es No") << kSiNoCancelar << int(Qt::Key_N) << nada << int(IdNo);
        QTest::newRow("guardar: S es Sí") << kSiNoCancelar << int(Qt::Key_S) << nada << int(IdSi);
        QTest::newRow("guardar: Alt+N es No") << kSiNoCancelar << int(Qt::Key_N) << alt << int(IdNo);
        QTest::newRow("guardar: C cancela") << kSiNoCancelar << int(Qt::Key_C) << nada << int(IdCancelar);
        QTest::newRow("guardar: Escape cancela") << kSiNoCancelar << int(Qt::Key_Escape) << nada << int(IdCancelar);
        QTest::newRow("guardar: Enter es Sí") << kSiNoCancelar << int(Qt::Key_Return) << nada << int(IdSi);
        QTest::newRow("sí o no: N es No") << kSiNo << int(Qt::Key_N) << nada << int(IdNo);
        QTest::newRow("sí o no: Escape es No") << kSiNo << int(Qt::Key_Escape) << nada << int(IdNo);
        QTest::newRow("confirmar: Enter acepta") << kAceptarCancelar << int(Qt::Key_Return) << nada << int(IdAceptar);
        QTest::newRow("confirmar: Escape cancela") << kAceptarCancelar << int(Qt::Key_Escape) << nada << int(IdCancelar);
        QTest::newRow("aviso: Enter acepta") << kAviso << int(Qt::Key_Return) << nada << int(IdAceptar);
    }

    // The key is typed into the box once it shows, with the focus where the
    // box puts it.
    void teclas() {
        QFETCH(int, flags);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(int, respuesta);
        bool vista = false, sinRespuesta = false;
        QTimer reloj;
        reloj.setInterval(5);
        connect(&reloj, &QTimer::timeout, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The user types into the box once it is the active window: its
            // buttons' Alt shortcuts answer only then.
            if (!caja || !caja->isVisible() || !caja->isActiveWindow() || vista) return;
            vista = true;
            QWidget* foco = caja->focusWidget() ? caja->focusWidget() : caja;
            QTest::keyClick(foco, static_cast<Qt::Key>(tecla), Qt::KeyboardModifiers(modificadores));
            // A key the box does not take leaves it open: close it so the test ends.
            QTimer::singleShot(500, caja, [caja, &sinRespuesta] {
                sinRespuesta = true;
                caja->done(-1);
            });
        });
        reloj.start();
        PuertoMensajesQt cajas;
        const int obtenida = cajas.Mostrar("Archivo actual (prueba) ha sido modificado. \xbfSalvar?", "Advertencia", flags);
        reloj.stop();
        QVERIFY(vista);
        QVERIFY2(!sinRespuesta, "the key left the box open");
        QCOMPARE(obtenida, respuesta);
    }
};

QTEST_MAIN(PruebaCajasMensaje)
#include "prueba_cajas_mensaje.moc"
