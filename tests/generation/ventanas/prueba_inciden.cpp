/*
 * Checks that the incidences noted during a generation are listed in a modal window, and that no
 * window opens when there are none. AnotarIncidencia writes through the installed port into a
 * table of the module's temporary connection, and MostrarIncidencias shows those rows. That call
 * blocks while the window is open, so Mostrar() queues its reading and closing beforehand and
 * leaves the results in a Vista. The main window, the module and both ports are shared by the
 * tests; init() empties the incidences.
 */
#include <QtTest>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <memory>

#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "app/incidencias_tabla.h"
#include "app/modulo.h"
#include "app/puerto_impresion.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "generation/puertos_motor.h"
#include "generation/ventanas/inciden.h"

using namespace medranto;

namespace {

// Records the print requests and whether the incidences window existed then.
class ImpresionGrabada : public PuertoImpresion {
public:
    // Not reset between tests, so the count of 1 expected below holds as long as a single test
    // presses the print button.
    int listas = 0;
    bool conVentana = false;
    void ImprimirListas() override {
        ++listas;
        conVentana = FormIncidencias != nullptr;
    }
};

// What the modal window showed, read while it is open; then it is closed
// through its "&Cerrar" button.
struct Vista {
    // Stays false if no window came up, which tells that case from a window with no texts.
    bool vista = false;
    QString titulo, rotulo, cabecera;
    QStringList filas;
};

}  // namespace

// The sink writes through a connection that belongs to the module, so it is created after the
// module and destroyed before it.
class PruebaIncidencias : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<TDataMod> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::unique_ptr<IncidenciasEnTabla> sumidero_;
    ImpresionGrabada impresion_;

    // Runs MostrarIncidencias; `mientras` acts on the window while it is open.
    bool Mostrar(Vista& v, const std::function<void(TFormIncidencias&)>& mientras = {}) {
        // Queued before the blocking call, so that the event loop of the modal window runs it. The
        // captures are references, which is sound because the function does not return until the
        // timer has fired.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<TFormIncidencias*>(QApplication::activeModalWidget());
            if (!w) return;
            v.vista = true;
            v.titulo = w->windowTitle();
            v.rotulo = w->findChild<QLabel*>("LDurante")->text();
            QAbstractItemModel* m = w->rejilla()->model();
            v.cabecera = m->headerData(0, Qt::Horizontal).toString();
            // The texts are copied out now, because the window and its open table are gone once
            // the call returns.
            for (int f = 0; f < m->rowCount(); ++f) v.filas << m->index(f, 0).data().toString();
            if (mientras) mientras(*w);
            QTest::mouseClick(w->findChild<QPushButton*>("BCerrar"), Qt::LeftButton);
        });
        const bool mostrada = MostrarIncidencias(*ventana_);
        // If no window opened, the timer is still pending and refers to this call's variables.
        // Handling events here lets it fire, find no modal window and end.
        QCoreApplication::processEvents();
        return mostrada;
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        modulo_ = std::make_unique<TDataMod>();
        DataMod = modulo_.get();
        ventana_ = std::make_unique<TMainForm>();
        QVERIFY(ventana_->modeloCreado());
        sumidero_ = std::make_unique<IncidenciasEnTabla>(DataMod->FDConnectionTemp);
        Puerto<PuertoIncidencias>::Instalar(sumidero_.get());
        Puerto<PuertoImpresion>::Instalar(&impresion_);
    }
    // The ports are taken out first, while the objects they point to still exist; the module goes
    // last, as the others use it.
    void cleanupTestCase() {
        Puerto<PuertoImpresion>::Instalar(nullptr);
        Puerto<PuertoIncidencias>::Instalar(nullptr);
        sumidero_.reset();
        ventana_.reset();
        DataMod = nullptr;
        modulo_.reset();
    }
    void init() { Puerto<PuertoIncidencias>::Actual().Vaciar(); }

    void sinFilasNoHayVentana() {
        Vista v;
        QVERIFY(!Mostrar(v));
        QVERIFY(!v.vista);
        QVERIFY(!DataMod->TablaIncidencias.Activa());
    }

    // The rows the worker wrote, one per subject line in NASIG order; the
    // print button asks for the list while the window exists.
    void filasDelTrabajoAbrenLaVentana() {
        // The number is the subject line and the key of the row. The third note repeats 7, so its
        // text is dropped and the first one stays.
        AnotarIncidencia(7, "No hay suficientes profesores para la conexi\xF3n 3.");
        AnotarIncidencia(2, "Compruebe si el profesor de la asignatura MAT 1A es correcto.");
        AnotarIncidencia(7, "repetida");
        Vista v;
        QVERIFY(Mostrar(v, [](TFormIncidencias& w) {
            QTest::mouseClick(w.findChild<QPushButton*>("BImprimir"), Qt::LeftButton);
        }));
        QVERIFY(v.vista);
        QCOMPARE(v.titulo, QStringLiteral("Incidencias en la generación"));
        QCOMPARE(v.rotulo, QStringLiteral("Durante la generación se han producido algunas incidencias"));
        QCOMPARE(v.cabecera, QStringLiteral("Advertencias"));
        // Sorted by number, 2 comes before 7 although it was noted later. The byte \xF3 of the
        // stored text is shown as "ó".
        QCOMPARE(v.filas, (QStringList{"Compruebe si el profesor de la asignatura MAT 1A es correcto.",
                                       "No hay suficientes profesores para la conexión 3."}));
        QCOMPARE(impresion_.listas, 1);
        QVERIFY(impresion_.conVentana);
        // The global pointer must be cleared on closing: it is what tells the rest of the program
        // that the window exists.
        QVERIFY(FormIncidencias == nullptr);
        QVERIFY(!DataMod->TablaIncidencias.Activa());
    }

    // The language name picks the file, "Ingles" for Ingles.IDI in the program folder, and the
    // window reads it on opening.
    void laVentanaSeTraduce() {
        QFile idioma(QString::fromLocal8Bit(CarpetaPrograma.str()) + "/Ingles.IDI");
        QVERIFY(idioma.open(QIODevice::WriteOnly));
        idioma.write("[Incidencias]\r\nFormIncidencias=Incidents\r\nLDurante=Some incidents were met\r\n");
        idioma.close();
        NombreIdioma.asignar("Ingles");
        AnotarIncidencia(1, "x");
        Vista v;
        QVERIFY(Mostrar(v));
        // Put back before the comparisons, because a failed QCOMPARE leaves the test at once and
        // the later tests would run in the other language.
        NombreIdioma.asignar("");
        QCOMPARE(v.titulo, QStringLiteral("Incidents"));
        QCOMPARE(v.rotulo, QStringLiteral("Some incidents were met"));
    }

    // With MEDRANTO_CAPTURA set, a picture of the window is saved there.
    void captura() {
        const QString ruta = qEnvironmentVariable("MEDRANTO_CAPTURA");
        if (ruta.isEmpty()) QSKIP("sin MEDRANTO_CAPTURA");
        AnotarIncidencia(3, "Compruebe si el profesor de la asignatura FIS 2B Lunes 3 (LAB1) es correcto.");
        AnotarIncidencia(9, "No hay suficientes profesores para la conexi\xF3n 12.");
        Vista v;
        QVERIFY(Mostrar(v, [&](TFormIncidencias& w) {
            w.grab().save(ruta);
        }));
    }
};

// Builds the application object that the windows need before it runs the tests.
QTEST_MAIN(PruebaIncidencias)
#include "prueba_inciden.moc"
