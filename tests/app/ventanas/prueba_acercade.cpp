/*
 * Checks that typing one word reveals the about dialog's image, and that the centre name it shows
 * comes from the registry. Each test builds its own dialog, but they share the environment in
 * entorno_. The registry test leaves its value written, so a test that needs the default name has
 * to run before it.
 */
#include <QtTest>

#include <QLabel>

#include "app/ventanas/acercade.h"
#include "comun/entorno_ventanas.h"
#include "platform/registry/registro.h"

using namespace medranto;

class PruebaAcercade : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;

    // Each character travels only as the event's text, with Key_unknown as its key, so ó needs no
    // key code.
    static void Teclear(QWidget& w, const QString& texto) {
        for (QChar c : texto) QTest::sendKeyEvent(QTest::Click, &w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

private slots:
    void laPalabraAlEmpezarMuestraLaImagenYLaDejaVisible() {
        TFormAcercade d(nullptr);
        d.show();
        QVERIFY(!d.imagen()->isVisibleTo(&d));
        Teclear(d, QString::fromUtf8("lunói"));
        QVERIFY(d.imagen()->isVisibleTo(&d));
        Teclear(d, QString::fromUtf8("xlunói"));
        QVERIFY(d.imagen()->isVisibleTo(&d));
    }

    void otraTeclaAntesLaDejaOcultaAunqueSeRepitaLaPalabra() {
        TFormAcercade d(nullptr);
        d.show();
        Teclear(d, QStringLiteral("x"));
        for (int i = 0; i < 6; ++i) Teclear(d, QString::fromUtf8("lunói"));  // fills the buffer and beyond
        QVERIFY(!d.imagen()->isVisibleTo(&d));
    }

    void nombreDelCentroDelRegistro() {
        {
            // This dialog is built before the value is written, so it must show the default name.
            TFormAcercade d(nullptr);
            QCOMPARE(d.findChild<QLabel*>("OvcLabelNombre")->text(), QStringLiteral("nombre del centro"));
        }
        registro::InstalarClaveInicial();
        QVERIFY(registro::EscribirValor(registro::ClaveFabricante, "NombreCentro", "IES Ribera"));
        TFormAcercade d(nullptr);
        QCOMPARE(d.findChild<QLabel*>("OvcLabelNombre")->text(), QStringLiteral("IES Ribera"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Acerca de Medranto Plus V1"));
    }
};

QTEST_MAIN(PruebaAcercade)
#include "prueba_acercade.moc"
