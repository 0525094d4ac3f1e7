#include <QtTest>

#include "app/ventanas/main_form.h"
#include "model/modelo.h"

using namespace medranto;

class PruebaMainForm : public QObject {
    Q_OBJECT
private slots:
    void arrancaConTituloYModelo() {
        TMainForm ventana;
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Medranto. Generador de horarios "));
        QVERIFY(ventana.modeloCreado());
        QVERIFY(ModeloCreado());
        QCOMPARE(M().nDias, 5);
    }
    void liberaElModeloAlCerrar() { QVERIFY(!ModeloCreado()); }
};

QTEST_MAIN(PruebaMainForm)
#include "prueba_main_form.moc"
