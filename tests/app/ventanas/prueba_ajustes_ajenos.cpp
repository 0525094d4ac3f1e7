// Opening a timetable whose settings file beside it was not written by
// this program: the file is kept under a free name beside it, the status
// line says so, and the timetable opens with the default settings.
#include <QtTest>

#include <QFileDialog>
#include <QLabel>
#include <fstream>
#include <memory>

#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/archivo_centro.h"
#include "comun/dialogos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "model/modelo.h"
#include "model/puerto.h"
#include "platform/ui/estado_qt.h"

using namespace medranto;

class PruebaAjustesAjenos : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;

    // A file that is missing or can't be opened gives an empty array, which differs from the
    // non-empty text expected, so the comparison fails.
    static QByteArray Bytes(const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        // A failed check here returns before modulo_ is made, and QtTest then runs no test
        // function, so the test can use modulo_->dm without checking for null.
        QVERIFY(CrearModelo() == 1);
        modulo_ = std::make_unique<ModuloConPuertos>();
    }
    void cleanupTestCase() { modulo_.reset(); }

    void unArchivoDeAjustesAjenoSeApartaYSeDiceEnLaLineaDeEstado() {
        TMainForm ventana;
        ventana.resize(1200, 800);
        ventana.show();
        const QString carpeta = entorno_.carpetaPrograma() + QStringLiteral("/datos");
        QDir().mkpath(carpeta);
        const QString ruta = carpeta + QStringLiteral("/Curso.dat");
        QCOMPARE(EscribirCentro(modulo_->dm, CentroEscolar(), ruta.toStdString()), 1);
        const QByteArray ajeno("OTRO PROGRAMA 2.1 ajustes que no son nuestros");
        QFile::remove(carpeta + QStringLiteral("/Curso.CFG"));
        // The stream is a temporary, destroyed at the end of this statement, so the bytes are
        // flushed and the file closed before the program opens it.
        std::ofstream((carpeta + QStringLiteral("/Curso.CFG")).toStdString(), std::ios::binary) << ajeno.toStdString();
        // Clears the shared state, so the ArchivoActual checked at the end can come only from this
        // opening.
        Horario() = EstadoHorario{};

        PuertoEstadoQt estado({ventana.panelEstado(0), ventana.panelEstado(1), ventana.panelEstado(2)});
        Puerto<PuertoEstado>::Instalar(&estado);
        EnModal<QFileDialog>([ruta](QFileDialog* d) {
            d->selectFile(ruta);
            // Queued, so the dialog is accepted from the event loop after this callback has
            // returned, with the file already selected.
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        });
        ventana.accion("MAbrirDatos")->trigger();
        QTRY_VERIFY(ventana.marcoDatos() != nullptr);
        // The port holds the address of the local estado, so it is taken out before that object
        // goes out of scope.
        Puerto<PuertoEstado>::Instalar(nullptr);

        QCOMPARE(Bytes(carpeta + QStringLiteral("/Curso.CFG.ajeno")), ajeno);
        QCOMPARE(ventana.panelEstado(0)->text(), QStringLiteral("Archivo de ajustes ajeno guardado como Curso.CFG.ajeno"));
        QCOMPARE(QString::fromStdString(Horario().ArchivoActual), ruta);
    }
};

QTEST_MAIN(PruebaAjustesAjenos)
#include "prueba_ajustes_ajenos.moc"
