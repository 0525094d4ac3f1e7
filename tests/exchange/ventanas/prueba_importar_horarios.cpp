/*
 * Drives the import wizard from the main window's menu and checks which timetable is open
 * afterwards: the imported one, still unnamed, or the one that was there before. One complete
 * school file is written at the start and opened by each test, while the exchange database is
 * rebuilt before each test, so a test may replace or remove it. Dialog handlers are registered
 * before the click or action that opens the dialog, and the model is checked once the action
 * returns. Shell scripts play the external converters, and a scripted message port records the
 * messages and supplies the answers.
 */
#include <QtTest>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/modelo_celda.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "comun/dialogos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/escuela_completa_prueba.h"
#include "comun/intercambio_prueba.h"
#include "comun/puertos_prueba.h"
#include "comun/ventana_prueba.h"
#include "exchange/bd_intercambio.h"
#include "exchange/convertidores.h"
#include "exchange/ventanas/asistente_importar.h"
#include "generation/ventanas/paragen.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;
namespace fs = std::filesystem;

namespace {

// The click lands 8 pixels from the left edge, on the indicator, because the centre of a wide
// button can lie beyond its label and miss it.
void ElegirFila(QWidget* w, int fila) {
    auto* rb = Hijo<QRadioButton>(w, QStringLiteral("RadioGroup1_%1").arg(fila).toLatin1().constData());
    QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(8, rb->height() / 2));
}
// The general parameters, confirmed as they come.
void AceptarParametros() {
    // Call this before the click that leads to the parameters dialog: that dialog is modal, and
    // nothing else here would press its button.
    EnModal<TFormParaGen>([](TFormParaGen* d) { Clic(d, "BOK"); });
}

// Messages are compared as Latin-1 bytes, and \xBF is the inverted question mark. The escape ends
// there because "S" is not a hexadecimal digit. "Centro" is the name of the school file without
// its extension.
const std::string kPregunta = "Archivo actual (Centro) ha sido modificado. \xBFSalvar?";

// A converter of the program folder: it records its arguments, reports
// through the completion flag that it has finished, and stays running.
void ConvertidorDePrueba(const std::string& nombre, bool informa) {
    // The script writes with relative paths, so argumentos.txt and medranto.ini land in the
    // directory it is started in. The printf replaces the whole ini file. exec turns the shell
    // into the sleep, so ending the process leaves no child behind.
    const std::string ruta = EnCarpetaPrograma(nombre);
    std::ofstream(ruta) << "#!/bin/sh\n"
                        << "echo \"$1\" > argumentos.txt\n"
                        << (informa ? "printf '[Transformadores]\\nTransformado=1\\n' > medranto.ini\n" : "")
                        << "exec sleep 30\n";
    // The stream above was a temporary, already closed at the end of its statement, so the script
    // is complete before it is made executable.
    fs::permissions(ruta, fs::perms::owner_all);
}

}  // namespace

// Each test creates its own TMainForm, but the module, the message port and the school file are
// shared. The model is reached through globals, so a test must open the school through AbrirCentro
// before it relies on M() or Horario().
class PruebaImportarHorarios : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    // Installed as the global message port by address; it has to be uninstalled before this object
    // goes away.
    PuertoMensajesGuion guion_;
    std::unique_ptr<TDataMod> dm_;
    std::string centro_;
    // Number of lines in the school as opened, kept so that SigueElCentro can tell whether an
    // import replaced the model.
    int lineas_ = 0;

    void AbrirCentro(TMainForm& ventana) {
        ventana.resize(1200, 800);
        ventana.show();
        QVERIFY(ventana.AbrirArchivo(centro_));
        lineas_ = M().NumAsig;
        // Marking the timetable as changed is what brings up the save question. The messages are
        // cleared after the opening, so the question is the first one recorded, and the single
        // IdNo answers it.
        Horario().DatosModificados = true;
        guion_.mostrados.clear();
        guion_.respuestas = {IdNo};  // the save question
    }

    // The timetable that was open before an import that loaded nothing.
    void SigueElCentro(TMainForm& ventana) {
        // Answering No neither saves nor forgets the changes, so the changed mark set by
        // AbrirCentro must still be there along with the file name and the line count.
        QCOMPARE(Horario().ArchivoActual, centro_);
        QVERIFY(ventana.marcoDatos() != nullptr);
        QCOMPARE(M().NumAsig, lineas_);
        QVERIFY(Horario().DatosModificados);
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        dm_ = std::make_unique<TDataMod>();
        // DataMod is a plain global pointer to the module that dm_ owns, set before the work
        // databases and the model are created.
        DataMod = dm_.get();
        Puerto<PuertoMensajes>::Instalar(&guion_);
        const std::string datos = (entorno_.carpetaPrograma() + QStringLiteral("/datos")).toStdString();
        fs::create_directories(datos);
        fs::create_directories(EnCarpetaPrograma(CarpetaTemporalIntercambio));
        fs::create_directories(EnCarpetaPrograma(CarpetaImportacion));
        centro_ = datos + "/Centro.dat";
        QCOMPARE(RenovarBasesTrabajo(*dm_), 1);
        QVERIFY(CrearModelo() == 1);
        QVERIFY(GuardarEscuelaCompleta(*dm_, centro_));
        // The model was needed only to write the school file; it is released so that each test
        // gets its model by opening that file.
        LiberarModelo();
    }
    void cleanupTestCase() {
        // The globals are cleared before the objects they point to are destroyed.
        Puerto<PuertoMensajes>::Instalar(nullptr);
        DataMod = nullptr;
        dm_.reset();
    }
    void init() {
        guion_.mostrados.clear();
        // Puts back the management layout that other tests overwrite, delete or strip of a column.
        CrearIntercambio(RutaIntercambio(BaseIntercambio::Gestion), GestionPrueba());
    }

    // From the menu to the new unnamed timetable with the imported data,
    // and its save under a name.
    void delMenuAlHorarioImportado() {
        TMainForm ventana;
        AbrirCentro(ventana);
        // A file planted to see whether the import clears it: row 0 leaves it, while the converter
        // row in convertidorQueTermina removes it.
        std::ofstream(EnCarpetaPrograma("QTEMP/MATIB.DB")) << "x";
        // The checks inside the handler prove nothing if the wizard never opens, so its run is
        // recorded and verified afterwards.
        bool visto = false;
        EnModal<TFormAsistenteImportarDatos>([&](TFormAsistenteImportarDatos* w) {
            visto = true;
            QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
            QVERIFY(Hijo<QRadioButton>(w, "RadioGroup1_0")->isChecked());
            QCOMPARE(Hijo<QRadioButton>(w, "RadioGroup1_2")->text(), QStringLiteral("Organizador de grupos"));
            QCOMPARE(Hijo<QRadioButton>(w, "RadioGroup1_25")->text(), QString::fromUtf8("Raíces"));
            QVERIFY(!Hijo<QPushButton>(w, "BAnterior")->isVisible());
            // The completion flag must read 0 when the wizard opens; a value left from an earlier
            // converter would look like one that has already finished.
            QCOMPARE(LeerTransformado(), 0);
            Capturar(w, "importar_paso1");
            // Registered from inside the wizard's handler, just before the click that leads to the
            // parameters.
            AceptarParametros();
            Clic(w, "BSiguiente");
        });
        ventana.accion("MImportarDatos")->trigger();
        QVERIFY(visto);
        // Comparing the whole list also shows that the import raised no message besides the save
        // question.
        QCOMPARE(Textos(guion_), std::vector<std::string>{kPregunta});
        QVERIFY(fs::exists(EnCarpetaPrograma("QTEMP/MATIB.DB")));  // row 0 leaves them
        QCOMPARE(QString::fromStdString(fs::path(Horario().ArchivoActual).filename().string()), QStringLiteral("anonimo.dat"));
        QVERIFY(ventana.marcoDatos() != nullptr);
        QVERIFY(ventana.marcoSoluc() != nullptr);
        QCOMPARE(M().NumNomAsig, 2);
        QCOMPARE(M().NumGrupos, 2);
        QCOMPARE(M().NumAsig, 1);
        QCOMPARE(M().nHoras, 2);
        QCOMPARE(M().NoNuevosNomasgProfGrupAula, 1);
        QVERIFY(Horario().DatosModificados);
        QVERIFY(ventana.windowTitle().contains(QStringLiteral("anonimo"), Qt::CaseInsensitive));
        // The timetable it came from kept its settings in a file written
        // without cell layouts: the solution grid lays out the layouts of a
        // new timetable, each hour row as high as its lines and texts.
        QCOMPARE(ModeloCelda(HorarioProfe, ModeloElegido[0]).AltoCelda, 24);
        QCOMPARE(ModeloCelda(HorarioProfe, ModeloElegido[0]).AnchoCelda, 92);
        const DisposicionRejilla& rejilla = ventana.marcoSoluc()->rejilla(VistaProfe)->disposicion();
        // One heading row plus one for each of the two imported hours. The loop below starts at 1
        // to skip the heading and expects 2 * 24 = 48 for each hour row; the first column after
        // the heading is 92 + 20 - 1 = 111 wide.
        QCOMPARE(rejilla.altoFila.size(), std::size_t{3});
        for (std::size_t fila = 1; fila < rejilla.altoFila.size(); ++fila) QCOMPARE(rejilla.altoFila[fila], 2 * 24);
        QCOMPARE(rejilla.anchoColumna[1], 92 + 20 - 1);
        Capturar(&ventana, "importar_horario");

        // Saving asks for a name; the file holds the imported lines.
        const std::string guardado = fs::path(centro_).parent_path() / "Importado.DAT";
        EnModal<QFileDialog>([guardado](QFileDialog* d) {
            d->selectFile(QString::fromStdString(guardado));
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            // Queued, it runs from the event loop after this handler has returned.
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        });
        ventana.accion("MSalvarDatos")->trigger();
        // Polls while events are processed, because the file need not exist the moment the action
        // returns.
        QTRY_VERIFY(fs::exists(guardado));
        // Reads the file through a connection of its own, so the check covers what was saved and
        // not what the model holds.
        BaseDatos bd(guardado);
        bd.Conectar();
        // Joining the four columns lets one comparison cover the line. A second line in the table
        // would be caught by NumAsig above.
        QCOMPARE(bd.Consultar("SELECT ASIG || '/' || PROF || '/' || GRUP || '/' || SESI FROM Asig").ComoTextoUtf8(),
                 std::string("MAT/ANA/1A/1111"));
        QCOMPARE(bd.Consultar("SELECT nHoras FROM CONFIG").ComoEntero(), int64_t{2});
    }

    // The group organiser: the general parameters first, then the lines.
    void organizadorDeGrupos() {
        std::vector<Valor> tipo{T("MESO1A"), T("K"), T("MAT"), T("LEN")};
        // Replaces the layout written by init with one holding a single row that names two
        // subjects, MAT and LEN; that one row must become two lines.
        CrearIntercambio(RutaIntercambio(BaseIntercambio::Gestion), OrganizadorPrueba({tipo}));
        TMainForm ventana;
        AbrirCentro(ventana);
        EnModal<TFormAsistenteImportarDatos>([&](TFormAsistenteImportarDatos* w) {
            ElegirFila(w, FilaOrganizador);
            AceptarParametros();
            Clic(w, "BSiguiente");
        });
        ventana.accion("MImportarDatos")->trigger();
        QCOMPARE(M().NumAsig, 2);
        QCOMPARE(QString::fromLatin1(M().Asignaturas[0].SESI.str()), QStringLiteral("2221"));
        QCOMPARE(QString::fromLatin1(M().Asignaturas[1].SESI.str()), QStringLiteral("1111"));
    }

    // A converter that reports its end: the wizard closes by itself and the
    // management layout is imported; it got "exportar" and was ended.
    void convertidorQueTermina() {
        // The name has to be the one that row 7 starts. With true the script sets the completion
        // flag itself, so nobody has to press anything to end the wait.
        ConvertidorDePrueba("TransQuildaSaga", true);
        std::ofstream(EnCarpetaPrograma("QTEMP/MATIB.DB")) << "x";
        TMainForm ventana;
        AbrirCentro(ventana);
        EnModal<TFormAsistenteImportarDatos>([&](TFormAsistenteImportarDatos* w) {
            ElegirFila(w, 7);
            AceptarParametros();
            Clic(w, "BSiguiente");
        });
        ventana.accion("MImportarDatos")->trigger();
        QCOMPARE(M().NumAsig, 1);
        QCOMPARE(QString::fromStdString(fs::path(Horario().ArchivoActual).filename().string()), QStringLiteral("anonimo.dat"));
        // The script keeps only its first argument, and it is looked for in the current directory
        // because the script wrote it with a relative path.
        std::ifstream argumentos(fs::current_path() / "argumentos.txt");
        std::string primero;
        argumentos >> primero;
        QCOMPARE(QString::fromStdString(primero), QStringLiteral("exportar"));
        QVERIFY(!fs::exists(EnCarpetaPrograma("QTEMP/MATIB.DB")));
    }

    // Anterior while a converter is awaited, then a row that closes at once:
    // the wizard closes and that row is imported (the wait for the first
    // converter went on underneath, and the wizard stayed in it, hidden,
    // with no timetable shown).
    void anteriorYOtraFilaImporta() {
        // With false the flag is never written, so the wizard is still waiting when the timer
        // presses BAnterior.
        ConvertidorDePrueba("TransQuildaSauce", false);
        TMainForm ventana;
        AbrirCentro(ventana);
        EnModal<TFormAsistenteImportarDatos>([&](TFormAsistenteImportarDatos* w) {
            // The 5 second timer may fire after the wizard has gone; the QPointer is null by then
            // and the timer does nothing.
            QPointer<TFormAsistenteImportarDatos> asistente(w);
            // Set before BSiguiente is clicked, because that click starts the wait and the timer
            // has to fire during it, 300 ms later.
            QTimer::singleShot(300, [asistente] {
                Clic(asistente, "BAnterior");
                QVERIFY(Hijo<QRadioButton>(asistente, "RadioGroup1_0")->isVisible());
                ElegirFila(asistente, FilaIntercambio);
                Clic(asistente, "BSiguiente");
            });
            // A wizard that never returns is closed, so that the test ends.
            QTimer::singleShot(5000, [asistente] {
                if (asistente) asistente->reject();
            });
            AceptarParametros();
            ElegirFila(w, 8);
            Clic(w, "BSiguiente");
        });
        ventana.accion("MImportarDatos")->trigger();
        QCOMPARE(QString::fromStdString(fs::path(Horario().ArchivoActual).filename().string()), QStringLiteral("anonimo.dat"));
        QCOMPARE(M().NumAsig, 1);
        QVERIFY(ventana.marcoDatos() != nullptr);
    }

    // Nothing imported: the open timetable comes back as it was, with the
    // message that says why.
    void sinImportarQuedaElHorarioAbierto_data() {
        // caso selects the steps in the test below. An empty mensaje means that only the save
        // question may appear; otherwise exactly one more message must follow it, containing that
        // text.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("cerrar") << 0 << QString();
        QTest::newRow("escape") << 1 << QString();
        QTest::newRow("convertidor ausente") << 2 << QStringLiteral("No se encuentra el programa externo TransQuildaSice");
        QTest::newRow("convertidor sin informar") << 3 << QString();
        QTest::newRow("sin archivo") << 4 << QStringLiteral("No se encuentra el archivo de intercambio");
        QTest::newRow("archivo rechazado") << 5
                                           << QStringLiteral("La tabla PROFT del archivo de intercambio no tiene la columna EMAIL");
    }
    void sinImportarQuedaElHorarioAbierto() {
        QFETCH(int, caso);
        QFETCH(QString, mensaje);
        // Written for every case, though only case 3 starts it. The converter of row 10 is never
        // created, which is what case 2 relies on.
        ConvertidorDePrueba("TransQuildaSauce", false);
        if (caso == 4) fs::remove(RutaIntercambio(BaseIntercambio::Gestion));
        if (caso == 5) {
            std::vector<TablaPrueba> t = GestionPrueba();
            // The last column goes together with its value in each row, so the table stays
            // consistent and only the column named in the expected message, EMAIL, is absent.
            Buscar(t, "proft")->columnas.pop_back();
            for (auto& f : Buscar(t, "proft")->filas) f.pop_back();
            CrearIntercambio(RutaIntercambio(BaseIntercambio::Gestion), t);
        }
        TMainForm ventana;
        AbrirCentro(ventana);
        // Shows how far the timer got: 0 if it never acted, -2 once it is about to press BCerrar,
        // then the wizard's own Tag(), expected to be -1 after closing during a wait.
        int tag = 0;
        EnModal<TFormAsistenteImportarDatos>([&](TFormAsistenteImportarDatos* w) {
            QPointer<TFormAsistenteImportarDatos> asistente(w);
            // Holding tag by reference is sound because it outlives the trigger call below, and a
            // wizard already gone ends the timer before tag is touched.
            auto cerrar = [asistente, &tag] {
                QTimer::singleShot(300, [asistente, &tag] {
                    if (!asistente) return;
                    tag = -2;
                    Clic(asistente, "BCerrar");
                    tag = asistente->Tag();
                });
            };
            // Cases 0 and 1 leave the handler here, so BSiguiente is never pressed for them.
            if (caso == 0) return Clic(w, "BCerrar");
            if (caso == 1) return QTest::keyClick(w, Qt::Key_Escape);
            if (caso == 2) ElegirFila(w, 10);
            if (caso == 3) ElegirFila(w, 8);
            // Armed before BSiguiente for the two converter cases, which leave the wizard open and
            // need someone to close it.
            if (caso == 2 || caso == 3) cerrar();
            Clic(w, "BSiguiente");
        });
        ventana.accion("MImportarDatos")->trigger();
        std::vector<std::string> esperados{kPregunta};
        const std::vector<std::string> vistos = Textos(guion_);
        // The count is checked first, so vistos[1] exists when the next line reads it.
        QCOMPARE(vistos.size(), mensaje.isEmpty() ? std::size_t{1} : std::size_t{2});
        if (!mensaje.isEmpty()) QVERIFY2(QString::fromLatin1(vistos[1].c_str()).contains(mensaje), vistos[1].c_str());
        if (caso == 2 || caso == 3) QCOMPARE(tag, -1);
        SigueElCentro(ventana);
    }
};

// Supplies main with a QApplication, which the windows need. The moc file is included below
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(PruebaImportarHorarios)
#include "prueba_importar_horarios.moc"
