// The open command of the main window with files of the old format: a
// whole-file version shows its data and solution; a file up to version 'G'
// asks for its solution file, and without one gets a fresh session table.
#include <QtTest>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <memory>

#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/archivo_antiguo_prueba.h"
#include "comun/dialogos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "dataentry/marco_datos.h"
#include "platform/db/tabla.h"
#include "platform/grid/navegador_datos.h"

using namespace medranto;
using namespace medranto::prueba;

namespace {

// The file dialog takes `ruta`; then `despues` runs (the next dialog's stand-in).
void ElegirArchivo(const std::string& ruta, std::function<void()> despues = {}) {
    EnModal<QFileDialog>([ruta, despues](QFileDialog* d) {
        if (despues) despues();
        d->selectFile(QString::fromStdString(ruta));
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
}

void Cancelar() {
    EnModal<QFileDialog>([](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
}

}  // namespace

class PruebaAbrirAntiguo : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::string datos_;

    std::string Ruta(const char* nombre) const { return datos_ + "/" + nombre; }

    // The teachers the data frame's teachers tab walks through with its
    // navigator, from the first.
    QStringList ProfesEnElMarco(TMainForm& v) {
        QTabBar* barra = v.marcoDatos()->paginas()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(TMarcoDatos::TabProfes).center());
        QApplication::processEvents();
        NavegadorDatos* nav = v.marcoDatos()->paginaRecurso(TipoRecurso::Prof).navegador;
        QTest::mouseClick(nav->boton(BotonNavegador::Primero), Qt::LeftButton);
        QStringList abrevs;
        for (int i = 0; i < 4; ++i) {
            const QString abrev = QString::fromStdString(modulo_->dm.TablaProf.Campo("ABREV").ComoUtf8());
            if (!abrevs.isEmpty() && abrevs.back() == abrev) break;
            abrevs << abrev;
            QTest::mouseClick(nav->boton(BotonNavegador::Siguiente), Qt::LeftButton);
            QApplication::processEvents();
        }
        return abrevs;
    }

    // Writes the old-format file `nombre` and opens it from the menu; its
    // bytes as written.
    QByteArray AbrirArchivoT(TMainForm& ventana, const char* nombre) {
        ArchivoT().Guardar(Ruta(nombre));
        const QByteArray bytes = Bytes(Ruta(nombre));
        ventana.show();
        ElegirArchivo(Ruta(nombre));
        ventana.accion("MAbrirDatos")->trigger();
        (void)QTest::qWaitFor([&ventana] { return ventana.marcoDatos() != nullptr; });  // the caller checks it
        return bytes;
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        modulo_ = std::make_unique<ModuloConPuertos>();
        datos_ = (entorno_.carpetaPrograma() + QStringLiteral("/datos")).toStdString();
        QDir().mkpath(QString::fromStdString(datos_));
    }
    void cleanupTestCase() { modulo_.reset(); }
    void init() {
        Horario() = EstadoHorario{};
        modulo_->mensajes.mostrados.clear();
    }

    void unArchivoDeLaVersionTMuestraSusProfesoresYSuSolucion() {
        ArchivoT().Guardar(Ruta("Viejo.DAT"));
        TMainForm ventana;
        ventana.show();
        ElegirArchivo(Ruta("Viejo.DAT"));
        ventana.accion("MAbrirDatos")->trigger();
        QTRY_VERIFY(ventana.marcoDatos() != nullptr);
        QVERIFY(modulo_->mensajes.mostrados.empty());
        QCOMPARE(ProfesEnElMarco(ventana), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
        QCOMPARE(ventana.marcosEnUso(), 1);
        QCOMPARE(M().Sesiones[1].hora, 6);
        QCOMPARE(Horario().ArchivoActual, Ruta("Viejo.DAT"));
    }

    void unArchivoDeLaVersionGPideSuSolucion() {
        ArchivoG().Guardar(Ruta("Viejo.DAT"));
        SolucionE().Guardar(Ruta("Viejo.R01"));
        TMainForm ventana;
        ventana.show();
        ElegirArchivo(Ruta("Viejo.DAT"), [this] { ElegirArchivo(Ruta("Viejo.R01")); });
        ventana.accion("MAbrirDatos")->trigger();
        QTRY_COMPARE(ventana.marcosEnUso(), 1);
        QVERIFY(modulo_->mensajes.mostrados.empty());
        QCOMPARE(ProfesEnElMarco(ventana), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
        QCOMPARE(M().HaySolucion, uint8_t(1));
        QCOMPARE(M().UltimaSesion, 2);
        QCOMPARE(M().Sesiones[1].hora, 6);
        QCOMPARE(M().Profes[0].rejilla.celda(0, 6), 1);
    }

    // The solution dialog lists the solution file whatever the name of the
    // data file holds: a blank, an accented letter, brackets. (The dialog is
    // then closed: reading a chosen solution is the test above's; a name with
    // brackets typed into the dialog's own box it reads as a pattern.)
    void laSolucionSeListaConCualquierNombre() {
        for (const char* nombre : {"Mi viejo", "MA\xC3\x91" "ANA", "Viejo [1]"}) {
            const std::string datos = Ruta((std::string(nombre) + ".DAT").c_str());
            const std::string solucion = Ruta((std::string(nombre) + ".R01").c_str());
            ArchivoG().Guardar(datos);
            SolucionE().Guardar(solucion);
            TMainForm ventana;
            ventana.show();
            QStringList listados;
            ElegirArchivo(datos, [&listados] {
                EnModal<QFileDialog>([&listados](QFileDialog* d) {
                    listados = Listados(d);
                    QTest::keyClick(d, Qt::Key_Escape);
                });
            });
            ventana.accion("MAbrirDatos")->trigger();
            QTRY_COMPARE(ventana.marcosEnUso(), 1);
            QCOMPARE(listados, QStringList{QFileInfo(QString::fromStdString(solucion)).fileName()});
        }
    }

    void sinArchivoDeSolucionSeEmpiezaUnaSolucionNueva() {
        ArchivoG().Guardar(Ruta("Viejo.DAT"));
        TMainForm ventana;
        ventana.show();
        ElegirArchivo(Ruta("Viejo.DAT"), [] { Cancelar(); });
        ventana.accion("MAbrirDatos")->trigger();
        QTRY_VERIFY(ventana.marcoDatos() != nullptr);
        QCOMPARE(ProfesEnElMarco(ventana), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
        QCOMPARE(M().HaySolucion, uint8_t(1));
        QCOMPARE(ventana.marcosEnUso(), 1);
        // The fresh table holds the sessions of the lines: 2 of MAT, 1 of LEN.
        QCOMPARE(M().UltimaSesion, 2);
        QCOMPARE(M().Sesiones[0].hora, SinColocar);
    }

    // An old-format file is read, never written: "Salvar horario" asks for a
    // name as "Salvar horario como" does, proposing the first free name
    // beside the old file; the saved states and the timetable's settings go
    // beside that name. Once saved, the new file is the timetable's own.
    void salvarUnArchivoAntiguoPideUnNombreNuevoYNoLoEscribe() {
        TMainForm ventana;
        const QByteArray antes = AbrirArchivoT(ventana, "Viejo.DAT");
        QVERIFY(ventana.marcoDatos() != nullptr);
        std::ofstream(Ruta("Viejo-2.DAT")) << "de otro";  // taken

        ventana.accion("MSalvarestadoactual")->trigger();
        QVERIFY(QFileInfo::exists(QString::fromStdString(Ruta("Viejo-3.Q01"))));
        QVERIFY(!QFileInfo::exists(QString::fromStdString(Ruta("Viejo.Q01"))));

        QString propuesto;
        EnModal<QFileDialog>([&propuesto](QFileDialog* d) {
            propuesto = d->selectedFiles().value(0);
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        });
        ventana.accion("MSalvarDatos")->trigger();
        QCOMPARE(propuesto, QString::fromStdString(Ruta("Viejo-3.DAT")));
        QCOMPARE(Bytes(Ruta("Viejo.DAT")), antes);
        QVERIFY(!QFileInfo::exists(QString::fromStdString(Ruta("Viejo.CFG"))));
        QCOMPARE(Bytes(Ruta("Viejo-3.DAT")).left(6), QByteArray("SQLite"));
        QCOMPARE(Horario().ArchivoActual, Ruta("Viejo-3.DAT"));
        QVERIFY(modulo_->mensajes.mostrados.empty());

        // The new file is saved again without a question.
        bool pregunto = false;
        EnModal<QFileDialog>([&pregunto](QFileDialog* d) {
            pregunto = true;
            d->reject();
        }, 20);
        ventana.accion("MSalvarDatos")->trigger();
        QTest::qWait(250);
        QVERIFY(!pregunto);
        QCOMPARE(Bytes(Ruta("Viejo.DAT")), antes);
    }

    // Cancelling the question writes nothing at all.
    void cancelarElNombreNuevoNoEscribeNada() {
        TMainForm ventana;
        const QByteArray antes = AbrirArchivoT(ventana, "Otro.DAT");
        QVERIFY(ventana.marcoDatos() != nullptr);
        Cancelar();
        ventana.accion("MSalvarDatos")->trigger();
        QCOMPARE(Bytes(Ruta("Otro.DAT")), antes);
        QVERIFY(!QFileInfo::exists(QString::fromStdString(Ruta("Otro-2.DAT"))));
        QCOMPARE(Horario().ArchivoActual, Ruta("Otro.DAT"));
    }

    // The old file's own name typed in the dialog, and its question to
    // replace it answered yes: the file is not written, and the user is
    // told so instead of seeing a save that did nothing.
    void elNombreDelArchivoAntiguoSeRechazaConUnAviso() {
        TMainForm ventana;
        const QByteArray antes = AbrirArchivoT(ventana, "Propio.DAT");
        QVERIFY(ventana.marcoDatos() != nullptr);
        modulo_->mensajes.mostrados.clear();
        ElegirArchivo(Ruta("Propio.DAT"), [] {
            EnModal<QMessageBox>([](QMessageBox* m) { m->button(QMessageBox::Yes)->click(); });
        });
        ventana.accion("MSalvarDatos")->trigger();
        QCOMPARE(Bytes(Ruta("Propio.DAT")), antes);
        QCOMPARE(Horario().ArchivoActual, Ruta("Propio.DAT"));
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t{1});
        QVERIFY(modulo_->mensajes.mostrados[0].texto.find("formato antiguo") != std::string::npos);
    }

private:
    // The files a file dialog lists, once its folder is read.
    static QStringList Listados(QFileDialog* d) {
        QStringList nombres;
        auto* vista = d->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        if (!vista || !vista->model()) return nombres;
        const QAbstractItemModel* modelo = vista->model();
        (void)QTest::qWaitFor([&] { return modelo->rowCount(vista->rootIndex()) > 0; }, 2000);
        for (int r = 0; r < modelo->rowCount(vista->rootIndex()); ++r)
            nombres << modelo->index(r, 0, vista->rootIndex()).data().toString();
        return nombres;
    }
    static QByteArray Bytes(const std::string& ruta) {
        QFile f(QString::fromStdString(ruta));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

QTEST_MAIN(PruebaAbrirAntiguo)
#include "prueba_abrir_antiguo.moc"
