#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "app/estado_programa.h"
#include "app/ventanas/idioma.h"
#include "app/ventanas/idioma2.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/teclado_marco.h"
#include "model/archivo_ini.h"
#include "model/traduccion.h"
#include "platform/registry/registro.h"

using namespace medranto;

class PruebaIdioma : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;

    void Escribir(const QString& nombre, const QByteArray& contenido) {
        QFile f(entorno_.carpetaPrograma() + "/" + nombre);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    ArchivoIni Archivo(const char* nombre) {
        return ArchivoIni((entorno_.carpetaPrograma() + "/" + nombre).toStdString());
    }
    // The section typed into the sections box, as a user chooses it.
    static void MostrarSeccion(TFormCambioIdioma2& dialogo, const QString& seccion) {
        QComboBox* secciones = dialogo.secciones();
        secciones->setFocus();
        secciones->lineEdit()->selectAll();
        QTest::keyClicks(secciones, seccion);
        QTest::keyClick(secciones, Qt::Key_Return);
    }

private slots:
    void init() {
        Escribir("Ingles.IDI", "[Menu]\r\nMArchivos=&Files\r\nMAyuda=&Help\r\n[Otros]\r\nSHorario=Timetable\r\n");
        Escribir("Ingles.INI", "[Menu]\r\nMArchivos=&File\r\n");
        Escribir("Frances.IDI", "[Menu]\r\nMArchivos=&Fichiers\r\n");
        registro::InstalarClaveInicial();
        registro::EscribirValor(registro::ClaveFabricante, "Idioma", "Ingles");
    }

    // A printed word or day name holds 19 characters: the edit takes no
    // more, so what is shown is what is stored (25 typed had been cut to 19
    // on OK without a word).
    void rotuloSeEscribeHastaDiecinueveCaracteres() {
        TMainForm ventana;
        TFormCambioIdioma dialogo(&ventana);
        QCOMPARE(dialogo.edicion("EdHorario")->text(), QStringLiteral("Timetable"));
        QLineEdit* prof = dialogo.edicion("EdProf");
        prof->selectAll();
        QTest::keyClicks(prof, QString(25, QLatin1Char('p')));
        QCOMPARE(prof->text(), QString(19, QLatin1Char('p')));
        QLineEdit* lunes = dialogo.edicion("EDia1");
        lunes->selectAll();
        QTest::keyClicks(lunes, QString(22, QLatin1Char('l')));
        QCOMPARE(lunes->text(), QString(19, QLatin1Char('l')));
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BOK"), Qt::LeftButton);
        QCOMPARE(QString::fromLatin1(RotulosImpresos[RotuloProfesor].str()), QString(19, QLatin1Char('p')));
        QCOMPARE(QString::fromStdString(Archivo("Ingles.IDI").Leer("Otros", "SProfe", "")), QString(19, QLatin1Char('p')));
        QCOMPARE(QString::fromStdString(Archivo("Ingles.IDI").Leer("Otros", "SLunes", "")), QString(19, QLatin1Char('l')));
    }

    // The dialog shows the language file's words; closed without OK it
    // leaves the timetable's own printed words and day names as they were
    // (they had become the language file's, and the next save stored them).
    void cerrarSinOKDejaLasPalabrasDelHorario() {
        const struct {
            const char* nombre;
            bool escape;
        } casos[] = {{"Escape", true}, {"cerrar la ventana", false}};
        for (const auto& c : casos) {
            TMainForm ventana;
            RotulosImpresos[RotuloHorario].asignar("Plan");
            NombresDias[0].asignar("Lunes");
            TFormCambioIdioma dialogo(&ventana);
            dialogo.show();
            QCOMPARE(dialogo.edicion("EdHorario")->text(), QStringLiteral("Timetable"));
            QLineEdit* lunes = dialogo.edicion("EDia1");
            lunes->selectAll();
            QTest::keyClicks(lunes, QStringLiteral("Hetfo"));
            if (c.escape)
                QTest::keyClick(lunes, Qt::Key_Escape);
            else
                dialogo.close();
            QVERIFY2(!dialogo.isVisible(), c.nombre);
            QVERIFY2(QString::fromLatin1(RotulosImpresos[RotuloHorario].str()) == QStringLiteral("Plan"), c.nombre);
            QVERIFY2(QString::fromLatin1(NombresDias[0].str()) == QStringLiteral("Lunes"), c.nombre);
            QVERIFY2(Archivo("Ingles.IDI").Leer("Otros", "SLunes", "") != "Hetfo", c.nombre);
        }
    }

    // The language file holds 8-bit text: a character it cannot hold is
    // refused as it is typed, in the printed words and day names and in the
    // texts of a section (they had been written as '?' without a word).
    void loQueElArchivoNoGuardaNoSeTeclea() {
        TMainForm ventana;
        const QString tecleado = QString::fromUtf8("Lun\u2192es\u0416");
        TFormCambioIdioma dialogo(&ventana);
        QLineEdit* lunes = dialogo.edicion("EDia1");
        lunes->selectAll();
        Teclear(lunes, tecleado);
        QCOMPARE(lunes->text(), QStringLiteral("Lunes"));
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BOK"), Qt::LeftButton);
        QCOMPARE(QString::fromLatin1(NombresDias[0].str()), QStringLiteral("Lunes"));
        QCOMPARE(Archivo("Ingles.IDI").Leer("Otros", "SLunes", ""), std::string("Lunes"));

        TFormCambioIdioma2 textos(&ventana);
        textos.secciones()->setCurrentText("Menu");
        textos.ComboBoxSeccionesChange();
        QTableWidget* rejilla = textos.rejilla();
        textos.show();
        rejilla->setFocus();
        rejilla->setCurrentCell(1, 1);
        QTest::keyClick(rejilla, Qt::Key_F2);
        QLineEdit* celda = rejilla->viewport()->findChild<QLineEdit*>();
        QVERIFY(celda);
        celda->selectAll();
        Teclear(celda, QString::fromUtf8("Ayuda\u2192"));
        QTest::keyClick(celda, Qt::Key_Return);
        QApplication::processEvents();  // the cell is committed once the key is handled
        QCOMPARE(rejilla->item(1, 1)->text(), QStringLiteral("Ayuda"));
        textos.secciones()->setCurrentText("Otros");
        textos.ComboBoxSeccionesChange();  // writes the section left
        QCOMPARE(Archivo("Ingles.IDI").Leer("Menu", "MAyuda", ""), std::string("Ayuda"));
    }

    void editarSeccionYRecuperarLinea() {
        TMainForm ventana;
        TFormCambioIdioma2 dialogo(&ventana);
        QCOMPARE(dialogo.secciones()->count(), 2);
        QCOMPARE(dialogo.idiomas()->count(), 2);
        dialogo.secciones()->setCurrentText("Menu");
        dialogo.ComboBoxSeccionesChange();
        QTableWidget* rejilla = dialogo.rejilla();
        QCOMPARE(rejilla->rowCount(), 2);
        QVERIFY(rejilla->isColumnHidden(0));
        rejilla->item(1, 1)->setText("&Ayuda!");
        rejilla->setCurrentCell(0, 1);
        dialogo.BRecuperarClick();  // from the reference file
        QCOMPARE(rejilla->item(0, 1)->text(), QStringLiteral("&File"));
        dialogo.secciones()->setCurrentText("Otros");
        dialogo.ComboBoxSeccionesChange();  // writes the section left
        QCOMPARE(Archivo("Ingles.IDI").Leer("Menu", "MAyuda", ""), std::string("&Ayuda!"));
        QCOMPARE(Archivo("Ingles.IDI").Leer("Menu", "MArchivos", ""), std::string("&File"));
        QCOMPARE(ventana.accion("MArchivos")->text(), QStringLiteral("&File"));
    }

    // A key written twice in a section: the grid shows the text in force
    // (the first) once, and what is typed there is what the program then
    // reads. Both lines had been shown and written back in turn, so the
    // later one, never read, replaced the text typed and took effect.
    void claveRepetidaGuardaLoTecleado() {
        Escribir("Ingles.IDI", "[Menu]\r\nMArchivos=&Files\r\nMAyuda=&Help\r\nmarchivos=&Old files\r\n");
        TMainForm ventana;
        TFormCambioIdioma2 dialogo(&ventana);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        MostrarSeccion(dialogo, QStringLiteral("Menu"));
        QTableWidget* rejilla = dialogo.rejilla();
        QCOMPARE(rejilla->rowCount(), 2);
        QCOMPARE(rejilla->item(0, 1)->text(), QStringLiteral("&Files"));
        rejilla->setFocus();
        rejilla->setCurrentCell(0, 1);
        QTest::keyClick(rejilla, Qt::Key_F2);
        QLineEdit* celda = rejilla->viewport()->findChild<QLineEdit*>();
        QVERIFY(celda);
        celda->selectAll();
        QTest::keyClicks(celda, QStringLiteral("&Fichero"));
        QTest::keyClick(celda, Qt::Key_Return);
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BSalir"), Qt::LeftButton);
        QCOMPARE(Archivo("Ingles.IDI").Leer("Menu", "MArchivos", ""), std::string("&Fichero"));
        QCOMPARE(ventana.accion("MArchivos")->text(), QStringLiteral("&Fichero"));
    }

    // A language file whose name was written in another case is read when
    // it is chosen: "frances.idi" was listed as "frances", and then
    // "frances.IDI", a file that is not there, was read (every text stayed
    // Spanish, no section was listed) and written.
    void archivoDeIdiomaEnOtroCaso() {
        const QString carpeta = entorno_.carpetaPrograma();
        QVERIFY(QFile::remove(carpeta + "/Frances.IDI"));
        Escribir("frances.idi", "[Menu]\r\nMArchivos=&Fichiers\r\n");
        TMainForm ventana;
        TFormCambioIdioma2 dialogo(&ventana);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        dialogo.idiomas()->setFocus();
        QTest::keyClicks(dialogo.idiomas(), QStringLiteral("f"));
        QCOMPARE(QString::fromLatin1(NombreIdioma.str()), QStringLiteral("frances"));
        QCOMPARE(dialogo.secciones()->count(), 1);
        QCOMPARE(ventana.accion("MArchivos")->text(), QStringLiteral("&Fichiers"));
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BSalir"), Qt::LeftButton);
        QCOMPARE(QDir(carpeta).entryList({QStringLiteral("frances.*")}, QDir::Files, QDir::Name),
                 QStringList{QStringLiteral("frances.idi")});
        QVERIFY(QFile::remove(carpeta + "/frances.idi"));
    }

    // A text that begins or ends with a blank keeps it when its section is
    // shown and left: every text of the section is written back, and the
    // quotes that kept "Current language:  " whole had been dropped with
    // its blanks.
    void textoConBlancosSeConserva() {
        Escribir("Ingles.IDI", "[CambioIdioma2]\r\nLIdiomaActual=\"Current language:  \"\r\n[Menu]\r\nMArchivos=&Files\r\n");
        TMainForm ventana;
        TFormCambioIdioma2 dialogo(&ventana);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        MostrarSeccion(dialogo, QStringLiteral("CambioIdioma2"));
        QCOMPARE(dialogo.rejilla()->rowCount(), 1);
        MostrarSeccion(dialogo, QStringLiteral("Menu"));
        QCOMPARE(Archivo("Ingles.IDI").Leer("CambioIdioma2", "LIdiomaActual", ""), std::string("Current language:  "));
    }

    // The dialog's own texts stay in the language once a section is chosen:
    // the main window, translated again then with every window inside it,
    // had turned them back to Spanish ("&Salir"), as each activation of the
    // main window did to the frames' texts.
    void textosDelDialogoSiguenTraducidos() {
        Escribir("Ingles.IDI", "[CambioIdioma2]\r\nBSalir=&Exit\r\n[Menu]\r\nMArchivos=&Files\r\n");
        TMainForm ventana;
        ventana.show();
        bool visto = false;
        // The dialog is shown maximised before it runs: it is found as the
        // main window's child once visible.
        std::function<void()> actuar = [&] {
            auto* d = ventana.findChild<TFormCambioIdioma2*>();
            if (!d || !d->isVisible()) return QTimer::singleShot(10, actuar);
            visto = true;
            const auto cerrar = qScopeGuard([d] { d->reject(); });
            QPushButton* salir = d->findChild<QPushButton*>("BSalir");
            QCOMPARE(salir->text(), QStringLiteral("&Exit"));
            MostrarSeccion(*d, QStringLiteral("Menu"));
            QCOMPARE(d->rejilla()->rowCount(), 1);
            QCOMPARE(salir->text(), QStringLiteral("&Exit"));
        };
        QTimer::singleShot(10, actuar);
        ventana.accion("MCambioIdioma")->trigger();
        QVERIFY(visto);
    }

    // With MEDRANTO_CAPTURA set, a picture of the language dialog is saved there.
    void captura() {
        const QString ruta = qEnvironmentVariable("MEDRANTO_CAPTURA");
        if (ruta.isEmpty()) QSKIP("sin MEDRANTO_CAPTURA");
        TMainForm ventana;
        TFormCambioIdioma2 dialogo(&ventana);
        dialogo.secciones()->setCurrentText("Menu");
        dialogo.ComboBoxSeccionesChange();
        dialogo.resize(760, 420);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QVERIFY(dialogo.grab().save(ruta));
    }

    // The language picked in the list translates the main window at once;
    // a text the new file lacks goes back to the program's own, not the
    // previous language's ("&Help" had stayed until the program was
    // started again).
    void cambiarDeIdiomaTraduceLaVentana() {
        TMainForm ventana;
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));  // translated as it comes to the front
        QCOMPARE(ventana.accion("MAyuda")->text(), QStringLiteral("&Help"));
        TFormCambioIdioma2 dialogo(&ventana);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        auto elegir = [&](const char* letra) {
            QTest::qWait(QApplication::keyboardInputInterval() + 50);  // a letter of its own, not a longer search
            dialogo.idiomas()->setFocus();
            QTest::keyClicks(dialogo.idiomas(), QString::fromLatin1(letra));
        };
        elegir("F");
        QCOMPARE(QString::fromLatin1(NombreIdioma.str()), QStringLiteral("Frances"));
        QCOMPARE(ventana.accion("MArchivos")->text(), QStringLiteral("&Fichiers"));
        QCOMPARE(ventana.accion("MAyuda")->text(), QStringLiteral("A&yuda"));
        elegir("I");
        QCOMPARE(ventana.accion("MAyuda")->text(), QStringLiteral("&Help"));
        elegir("F");
        QCOMPARE(ventana.accion("MAyuda")->text(), QStringLiteral("A&yuda"));
        QVERIFY(ArchivoIdioma != nullptr);
        QTest::mouseClick(dialogo.findChild<QPushButton*>("BSalir"), Qt::LeftButton);
        QCOMPARE(registro::LeerValor(registro::ClaveFabricante, "Idioma").value(), std::string("Frances"));
    }
};

QTEST_MAIN(PruebaIdioma)
#include "prueba_idioma.moc"
