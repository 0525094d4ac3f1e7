/*
 * Drives the real main window through actions that fail, are cancelled or replace the open
 * timetable, and checks that the timetable stays whole in its file and in the automatic backup. A
 * table of paths and a table of wizards feed the data-driven tests. Each test opens a copy of a
 * full school, keeps the rows of a reference save, acts on dialogs through callbacks, and compares
 * later files with those rows. The window, the data module, the message script and the backup
 * interval share global state, so the tests set and restore it in order.
 */
#include <QtTest>

#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/estados.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "app/ventanas/estados_form.h"
#include "app/ventanas/main_form.h"
#include "comun/dialogos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/escuela_completa_prueba.h"
#include "comun/filas_archivo_prueba.h"
#include "comun/puertos_prueba.h"
#include "exchange/ventanas/asistente_fundir_horarios.h"
#include "exchange/ventanas/asistente_importar.h"
#include "generation/ventanas/paragen.h"
#include "model/mensajes.h"
#include "platform/ui/texto_qt.h"

using namespace medranto;
namespace fs = std::filesystem;

namespace {

// Call it before triggering the menu action: the action runs the dialog modally and does not
// return until the dialog is closed.
void ElegirArchivo(const std::string& ruta) {
    EnModal<QFileDialog>([ruta](QFileDialog* d) {
        d->selectFile(QString::fromStdString(ruta));
        // Queued, so the dialog is accepted from its event loop once this callback has returned.
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
}

// Compared byte for byte with the shown message, so it is in Windows-1252 (\xBF is the opening
// question mark) and names Centro, from Centro.dat.
const std::string kPregunta = "Archivo actual (Centro) ha sido modificado. \xBFSalvar?";

struct Carpetas {
    std::string datos;  // where the timetables are
    std::string archivo() const { return datos + "/Centro.dat"; }
};

// A road that once emptied the timetable file: what the user does, and the
// messages the program shows (the save question answered No first).
struct Camino {
    const char* nombre;
    std::function<void(TMainForm&, const Carpetas&)> recorrer;
    std::vector<std::string> mensajes;
};

// Built once. The data rows carry only an index into this list, so its order must not change
// during a run.
const std::vector<Camino>& Caminos() {
    static const std::vector<Camino> caminos = {
        {"abrir cancelado",
         [](TMainForm& v, const Carpetas&) {
             // Escape closes the file dialog with nothing chosen, after the save question was
             // already answered No.
             EnModal<QFileDialog>([](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
             v.accion("MAbrirDatos")->trigger();
         },
         {kPregunta}},
        {"extension equivocada",
         [](TMainForm& v, const Carpetas& c) {
             std::ofstream(c.datos + "/centro.txt") << "texto";
             ElegirArchivo(c.datos + "/centro.txt");
             v.accion("MAbrirDatos")->trigger();
         },
         {kPregunta, "La extensi\xF3n debe ser  'DAT'"}},
        {"demasiado grande",
         [](TMainForm& v, const Carpetas& c) {
             const std::string grande = c.datos + "/Grande.dat";
             // Relies on Original.dat, which AbrirEscuela writes before any path is walked.
             fs::copy_file(c.datos + "/Original.dat", grande, fs::copy_options::overwrite_existing);
             BaseDatos bd(grande);
             bd.Conectar();
             // Adds IDs 100 to 1100, that is 1001 teachers on top of the school's 12, so the file
             // is a valid database that the model cannot hold.
             bd.Ejecutar("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 1100) "
                         "INSERT INTO Prof (ID, ABREV) SELECT i, 'X' || i FROM n");
             bd.Desconectar();
             ElegirArchivo(grande);
             v.accion("MAbrirDatos")->trigger();
         },
         {kPregunta, "Este archivo no cabe en la memoria."}},
        {"reciente desaparecido",
         [](TMainForm& v, const Carpetas& c) {
             const std::string perdido = c.datos + "/Perdido.dat";
             // The file is never created. Its path is put straight into the recent list, and the
             // menu must be rebuilt to show it.
             ArchivosRecientes[0].asignar(AnsiDesdeUtf8(perdido).c_str());
             v.ActualizarMenusHistoria();
             for (int i = 1; i <= NumArchivosRecientes; ++i) {
                 QAction* item = v.accion(QStringLiteral("MHist%1").arg(i));
                 // The menu shows paths in lower case, so the expected text is lowered too. The
                 // item is found by its text, not by its position.
                 if (item->isVisible() && item->text() == QString::fromStdString(perdido).toLower()) item->trigger();
             }
         },
         {kPregunta, "Imposible abrir archivo."}},
        {"estado desaparecido",
         [](TMainForm& v, const Carpetas& c) {
             const std::string estado = c.datos + "/Centro.Q01";
             fs::copy_file(c.archivo(), estado, fs::copy_options::overwrite_existing);
             EnModal<TFormEstados>([estado](TFormEstados* d) {
                 d->findChild<QListWidget*>(QStringLiteral("ListBoxEstados"))->setCurrentRow(0);
                 // Removed after the dialog has listed and selected it but before the button is
                 // pressed, so the recovery meets a file that has just vanished.
                 fs::remove(estado);
                 Clic(d, "BRecuperar");
             });
             v.accion("MRecuperarEstadosAnteriores")->trigger();
         },
         {kPregunta}},
        {"parametros generales aceptados",
         [](TMainForm& v, const Carpetas&) {
             // Accepting the dialog asks nothing, so this path expects no message and the scripted
             // No stays unused.
             EnModal<TFormParaGen>([](TFormParaGen* d) { Clic(d, "BOK"); });
             v.accion("MParametrosGenerales")->trigger();
         },
         {}},
    };
    return caminos;
}

// A wizard that replaces the open timetable, left open for a few seconds
// (the backup clock ticks meanwhile) and then closed with Cerrar: the menu
// item that opens it, and what the backup file holds while it is open.
struct AsistenteCerrado {
    const char* nombre;
    const char* orden;
    std::function<void(std::function<void(QWidget*)>)> vigilar;
};

// Hides the dialog class behind a plain QWidget callback, so that wizards of different types fit
// in one table.
template <class Asistente>
std::function<void(std::function<void(QWidget*)>)> Vigilar() {
    return [](std::function<void(QWidget*)> accion) { EnModal<Asistente>([accion](Asistente* a) { accion(a); }); };
}

const std::vector<AsistenteCerrado>& AsistentesCerrados() {
    static const std::vector<AsistenteCerrado> asistentes = {
        {"importar horarios", "MImportarDatos", Vigilar<TFormAsistenteImportarDatos>()},
        {"combinar horarios", "MAsistenteCombinarHorarios", Vigilar<TFormAsistenteFundirHorarios>()},
    };
    return asistentes;
}

}  // namespace

class PruebaAbrirSeguro : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    PuertoMensajesGuion guion_;
    std::unique_ptr<TDataMod> dm_;
    Carpetas carpetas_;

    // The school saved, copied as Centro.dat and opened in the window; the
    // rows a plain save of it writes.
    std::map<std::string, std::vector<std::string>> AbrirEscuela(TMainForm& ventana) {
        const std::string original = carpetas_.datos + "/Original.dat";
        if (!GuardarEscuelaCompleta(*dm_, original)) return {};
        fs::copy_file(original, carpetas_.archivo(), fs::copy_options::overwrite_existing);
        if (!ventana.AbrirArchivo(carpetas_.archivo())) return {};
        const std::string referencia = carpetas_.datos + "/Referencia.dat";
        // The reference is saved from the loaded data instead of being read from Original.dat, so
        // later saves are compared with another save of the same loaded timetable.
        if (SalvarCopia(*dm_, referencia) != 1) return {};
        // Drops messages shown while opening, so a test sees only those of its own path.
        guion_.mostrados.clear();
        return FilasDelArchivo(referencia);
    }

    // The automatic backup that comes next holds `esperado`.
    void RespaldoCompleto(const std::map<std::string, std::vector<std::string>>& esperado) {
        // An older backup would satisfy the wait below at once, so it is removed before the
        // interval is set to 0 to make a new one due.
        fs::remove(RutaRespaldo());
        IntervaloRespaldo = 0;
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(RutaRespaldo()), 5000);
        // Put back before the rows are read, so that no further backup is due while the file is
        // being compared.
        IntervaloRespaldo = 10;
        QCOMPARE(FilasDelArchivo(RutaRespaldo()), esperado);
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        dm_ = std::make_unique<TDataMod>();
        // The program reaches its tables through this global, so it must be set before any window
        // is created.
        DataMod = dm_.get();
        Puerto<PuertoMensajes>::Instalar(&guion_);
        carpetas_.datos = (entorno_.carpetaPrograma() + QStringLiteral("/datos")).toStdString();
        QDir().mkpath(QString::fromStdString(carpetas_.datos));
    }
    void cleanupTestCase() {
        // The message port and the global pointer are cleared before the module is destroyed, so
        // neither is left pointing at an object that is gone.
        Puerto<PuertoMensajes>::Instalar(nullptr);
        DataMod = nullptr;
        dm_.reset();
    }

    // Qt Test runs this slot first and then calls the test of the same name once per row, with the
    // path's name as its label.
    void cadaCaminoDejaElHorarioEnteroAlSalvarYEnElRespaldo_data() {
        QTest::addColumn<int>("camino");
        for (std::size_t i = 0; i < Caminos().size(); ++i) QTest::newRow(Caminos()[i].nombre) << static_cast<int>(i);
    }
    void cadaCaminoDejaElHorarioEnteroAlSalvarYEnElRespaldo() {
        QFETCH(int, camino);
        const Camino& c = Caminos()[static_cast<std::size_t>(camino)];
        std::map<std::string, std::vector<std::string>> esperado;
        {
            // This window lives in an inner block, so it is destroyed before the second one opens
            // the saved file.
            TMainForm ventana;
            ventana.show();
            esperado = AbrirEscuela(ventana);
            QVERIFY(!esperado.empty());
            // Answers the save question with No, so the path goes on without saving and the
            // timetable in memory is the only one with the pending changes.
            guion_.respuestas = {IdNo};
            c.recorrer(ventana, carpetas_);
            // Retried while events are processed, since a path may show its last message after the
            // action has returned.
            QTRY_COMPARE(Textos(guion_), c.mensajes);
            QCOMPARE(Horario().ArchivoActual, carpetas_.archivo());
            // Answering No and then failing to open anything must not drop the modified mark, or
            // closing the window would not offer to save.
            QVERIFY(Horario().DatosModificados);
            QVERIFY(ventana.marcoDatos() != nullptr);
            // A failed opening must not leave a second data frame behind.
            QCOMPARE(ventana.marcosEnUso(), 1);
            RespaldoCompleto(esperado);
            // Closing asks again. This time the answer is Yes, so the file is written from what
            // the path left in memory.
            guion_.respuestas = {IdSi};
            QVERIFY(ventana.close());
            QCOMPARE(FilasDelArchivo(carpetas_.archivo()), esperado);
        }
        // Opened again and saved from the menu: still the whole school.
        TMainForm ventana;
        QVERIFY(ventana.AbrirArchivo(carpetas_.archivo()));
        // The counts show that the model itself was filled, before the save that follows could
        // write an emptied one.
        QCOMPARE(M().NumProfes, 12);
        QCOMPARE(M().NumAsig, 40);
        ventana.accion("MSalvarDatos")->trigger();
        QCOMPARE(FilasDelArchivo(carpetas_.archivo()), esperado);
        // Clears the modified mark while the window still exists, so the next row starts from a
        // clean state.
        Horario() = EstadoHorario{};
    }

    // While a wizard that replaces the open timetable waits for the user,
    // the timetable is half gone (an emptied model, fresh working copies):
    // the automatic backup waits too, and once the wizard is closed it
    // copies the timetable that stayed open, whole.
    void elRespaldoEsperaAQueTermineElAsistente_data() {
        QTest::addColumn<int>("asistente");
        for (std::size_t i = 0; i < AsistentesCerrados().size(); ++i)
            QTest::newRow(AsistentesCerrados()[i].nombre) << static_cast<int>(i);
    }
    void elRespaldoEsperaAQueTermineElAsistente() {
        QFETCH(int, asistente);
        const AsistenteCerrado& a = AsistentesCerrados()[static_cast<std::size_t>(asistente)];
        TMainForm ventana;
        ventana.show();
        const auto esperado = AbrirEscuela(ventana);
        QVERIFY(!esperado.empty());
        fs::remove(RutaRespaldo());
        // A backup is due from here on, so only the open wizard can hold it back.
        IntervaloRespaldo = 0;
        // Starts as true so that the check below fails if the wizard never opens and the callback
        // never runs.
        bool respaldoDurante = true;
        a.vigilar([&respaldoDurante](QWidget* w) {
            // qWait keeps processing events, so the backup timer can fire during these 2.5
            // seconds.
            QTest::qWait(2500);
            respaldoDurante = fs::exists(RutaRespaldo());
            Clic(w, "BCerrar");
        });
        guion_.respuestas = {IdNo};
        ventana.accion(a.orden)->trigger();
        QVERIFY(!respaldoDurante);
        QCOMPARE(Textos(guion_), std::vector<std::string>{kPregunta});
        // No action is needed after closing the wizard: the backup that was held back must come by
        // itself within five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(RutaRespaldo()), 5000);
        IntervaloRespaldo = 10;
        QCOMPARE(FilasDelArchivo(RutaRespaldo()), esperado);
        QCOMPARE(Horario().ArchivoActual, carpetas_.archivo());
        Horario() = EstadoHorario{};
    }

    void unLimiteDiarioNuevoSeSalvaConTodasLasFilas() {
        std::map<std::string, std::vector<std::string>> esperado;
        {
            TMainForm ventana;
            ventana.show();
            esperado = AbrirEscuela(ventana);
            QVERIFY(!esperado.empty());
            EnModal<TFormParaGen>([](TFormParaGen* d) {
                auto* limite = d->findChild<QSpinBox*>(QStringLiteral("EdMaxHoras"));
                limite->setFocus();
                // The whole value is selected first, so the typed 4 replaces it instead of being
                // added to its digits.
                QTest::keyClick(limite, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(limite, QStringLiteral("4"));
                Clic(d, "BOK");
            });
            ventana.accion("MParametrosGenerales")->trigger();
            QCOMPARE(M().maxPrDia, 4);
            ventana.accion("MSalvarDatos")->trigger();
            QVERIFY(!Horario().DatosModificados);
        }
        // The new limit must not cost any rows: they equal those taken before the change.
        QCOMPARE(FilasDelArchivo(carpetas_.archivo()), esperado);
        BaseDatos bd(carpetas_.archivo());
        bd.Conectar();
        // The limit is read directly from CONFIG, because rows equal to the earlier ones cannot
        // show it. QCOMPARE needs both sides of the same type, hence int64_t.
        QCOMPARE(bd.Consultar("SELECT maxPrDia FROM CONFIG").ComoEntero(), int64_t(4));
        // The test's own connection is closed before the window opens the same file.
        bd.Desconectar();
        TMainForm ventana;
        QVERIFY(ventana.AbrirArchivo(carpetas_.archivo()));
        QCOMPARE(M().maxPrDia, 4);
        Horario() = EstadoHorario{};
    }
};

QTEST_MAIN(PruebaAbrirSeguro)
#include "prueba_abrir_seguro.moc"
