// The preview's "Guardar como...": the teachers' list printed from the tool
// button, the preview opened, its save action clicked, the file dialog
// answered with a name and a format; the file holds the list in that format.
// A save that fails says so and leaves the old file.
#include <QtTest>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "comun/ventana_prueba.h"
#include "comun/vista_previa_prueba.h"
#include "dataentry/marco_datos.h"
#include "model/mensajes.h"
#include "platform/db/tabla.h"

using namespace medranto;

class PruebaGuardarInforme : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::string ruta_;
    VistaPreviaGrabada vista_;
    std::unique_ptr<Puerto<PuertoVistaPrevia>::Instalacion> instalada_;

    // The teachers' list ("No" to the subject lists) previewed; in the
    // preview the save action is clicked (or, `sinRaton`, reached with Tab
    // and pressed with Space) and the file dialog given `nombre` and the
    // filter of `filtro`; then the preview is closed.
    void GuardarLista(const QString& nombre, const QString& filtro, bool sinRaton = false) {
        ventana_->Layout(1);
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        QTabBar* barra = ventana_->marcoDatos()->paginas()->tabBar();
        barra->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(TMarcoDatos::TabProfes).center());
        modulo_->mensajes.respuestas = {IdNo};
        vista_.abrir = true;
        GuionModal guion;
        guion.Esperar("FormConfImp", [](QWidget* w) { Pulsar(w, "BOK"); });
        guion.Esperar("VistaPrevia", [sinRaton](QWidget* w) {
            QAction* accion = w->findChild<QAction*>(QStringLiteral("GuardarComo"));
            QWidget* boton = w->findChild<QToolBar*>()->widgetForAction(accion);
            if (!sinRaton) return QTimer::singleShot(0, boton, [boton] { QTest::mouseClick(boton, Qt::LeftButton); });
            for (int i = 0; i < 40 && QApplication::focusWidget() != boton; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* foco = QApplication::focusWidget();
            QTimer::singleShot(0, foco, [foco] { QTest::keyClick(foco, Qt::Key_Space); });
        }, [](QWidget* w) { return QApplication::activeWindow() == w && QApplication::focusWidget(); });
        guion.Esperar("DialogoGuardarComo", [nombre, filtro](QWidget* w) {
            auto* tipos = w->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            tipos->setCurrentIndex(tipos->findText(filtro));
            auto* edicion = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edicion->setFocus();
            QTest::keyClicks(edicion, nombre);
            if (QCompleter* c = edicion->completer()) c->popup()->hide();  // the names it offers, a popup
            QPushButton* guardar = w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
            QTimer::singleShot(0, guardar, [guardar] { QTest::mouseClick(guardar, Qt::LeftButton); });
        });
        guion.Esperar("VistaPrevia", [](QWidget* w) { QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection); });
        guion.Empezar();
        QTest::mouseClick(ventana_->paneles().botones.value(QStringLiteral("SpeedButton9")), Qt::LeftButton);
        guion.Terminar();
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(' '))));
        QVERIFY(guion.pasos.empty());
    }

private slots:
    void initTestCase() {
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta_));
        instalada_ = std::make_unique<Puerto<PuertoVistaPrevia>::Instalacion>(vista_);
    }
    void cleanupTestCase() {
        instalada_.reset();
        ventana_.reset();
        modulo_.reset();
    }
    void init() {
        modulo_->mensajes.respuestas.clear();
        modulo_->mensajes.mostrados.clear();
    }

    // CSV chosen by its filter, the name typed without extension in the
    // folder the dialog opens on (the program folder): the file gets ".csv"
    // and holds the column titles and one row per teacher, every column in it.
    void guardaCsv() {
        GuardarLista(QStringLiteral("profesores"), QStringLiteral("Archivo CSV (*.csv)"));
        QFile f(QDir::current().filePath(QStringLiteral("profesores.csv")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList filas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Each text in the column of its left edge: a title and the texts under it share one.
        const auto titulos = std::find_if(filas.begin(), filas.end(), [](const QString& l) { return l.startsWith(QStringLiteral("Abrev,,Nombre,,MaxHDia,")); });
        QVERIFY(titulos != filas.end());
        // The columns the portrait sheet puts in further lines are on the same row here.
        QVERIFY2(titulos->contains(QStringLiteral(",DEPART")) && titulos->contains(QStringLiteral(",EMAIL")), qPrintable(*titulos));
        Tabla& prof = modulo_->dm.TablaProf;
        prof.Primero();
        const QString primero = QString::fromStdString(prof.Campo("ABREV").ComoUtf8());
        QVERIFY(titulos[1].startsWith(primero + QStringLiteral(",,") + QString::fromStdString(prof.Campo("NOMBRE").ComoUtf8()) + QLatin1Char(',')));
        QCOMPARE(static_cast<int>(filas.end() - titulos - 1), prof.NumeroRegistros());
        QVERIFY(modulo_->mensajes.mostrados.size() == 1);  // only the question of the subject lists
    }

    // A name typed with the extension of another format than the filter
    // shown is written in the format its extension names, in any case.
    void guardaPorExtension_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QByteArray>("inicio");
        QTest::newRow("pdf bajo el filtro CSV") << QStringLiteral("lista.pdf") << QStringLiteral("Archivo CSV (*.csv)")
                                              << QByteArray("%PDF");
        QTest::newRow("HTM en mayusculas bajo el filtro de texto")
            << QStringLiteral("lista.HTM") << QStringLiteral("Texto (*.txt)") << QByteArray("<!DOCTYPE html>");
    }
    void guardaPorExtension() {
        QFETCH(QString, nombre);
        QFETCH(QString, filtro);
        QFETCH(QByteArray, inicio);
        GuardarLista(nombre, filtro);
        QFile f(QDir::current().filePath(nombre));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(f.readAll().startsWith(inicio), qPrintable(nombre));
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t{1});
    }

    // Without a mouse the preview's tool buttons are reached with Tab:
    // "Guardar como..." pressed with Space saves the list. Tab stopped only
    // at the zoom and page boxes, so nothing could be saved or printed.
    void guardaSinRaton() {
        GuardarLista(QStringLiteral("sin_raton"), QStringLiteral("Archivo CSV (*.csv)"), true);
        QVERIFY(QFile::exists(QDir::current().filePath(QStringLiteral("sin_raton.csv"))));
    }

    // The name with the format's extension is a folder: the save fails,
    // says so, and the folder is left as it was.
    void guardarFallidoAvisa() {
        QDir actual = QDir::current();
        QVERIFY(actual.mkdir(QStringLiteral("ocupado.xlsx")));
        QVERIFY(QFile(actual.filePath(QStringLiteral("ocupado.xlsx/dentro"))).open(QIODevice::WriteOnly));
        GuardarLista(QStringLiteral("ocupado"), QStringLiteral("Hoja de cálculo XLSX (*.xlsx)"));
        QVERIFY(QFileInfo(actual.filePath(QStringLiteral("ocupado.xlsx"))).isDir());
        QVERIFY(QFile::exists(actual.filePath(QStringLiteral("ocupado.xlsx/dentro"))));
        QCOMPARE(actual.entryList({QStringLiteral("ocupado*")}, QDir::AllEntries), QStringList{QStringLiteral("ocupado.xlsx")});
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t{2});
        QVERIFY(QString::fromLatin1(modulo_->mensajes.mostrados.at(1).texto.c_str()).startsWith(QStringLiteral("No se pudo guardar el informe")));
    }
};

QTEST_MAIN(PruebaGuardarInforme)
#include "prueba_guardar_informe.moc"
