/*
 * Drives the wizard that combines two timetable files through the real main window, then checks
 * both the model in memory and the files on disk. Setup writes one complete school and an edited
 * copy of it, which the tests feed to the wizard. Dialogs are modal, so each test registers a
 * handler first and then makes the click or menu trigger that opens the dialog. Message boxes go
 * to a scripted port that records their texts, and the tests compare that record with the exact
 * list expected. One test follows a merge to its end, the other checks that four ways of not
 * merging leave the open timetable alone.
 */
#include <QtTest>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "comun/dialogos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/escuela_completa_prueba.h"
#include "comun/fusion_prueba.h"
#include "comun/puertos_prueba.h"
#include "comun/ventana_prueba.h"
#include "dataentry/marco_datos.h"
#include "exchange/ventanas/asistente_fundir_horarios.h"
#include "generation/ventanas/paragen.h"
#include "model/horas_banda.h"
#include "model/mensajes.h"

using namespace medranto;
namespace fs = std::filesystem;

namespace {

QString Rotulo(QWidget* w, const char* etiqueta) { return Hijo<QLabel>(w, etiqueta)->text(); }

// The file dialog a file button opens, answered with `ruta`.
void Elegir(QWidget* asistente, const char* boton, const std::string& ruta) {
    EnModal<QFileDialog>([ruta](QFileDialog* d) {
        d->selectFile(QString::fromStdString(ruta));
        // Queued, so the dialog closes from its own event loop after this handler has returned. It
        // is invoked by name because accept() is protected in QFileDialog.
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
    Clic(asistente, boton);
}

// A start period typed over the edit's text.
void Teclear(QWidget* asistente, const char* edit, const QString& texto) {
    auto* e = Hijo<QLineEdit>(asistente, edit);
    e->setFocus();
    // Real key events rather than setText(), so the wizard reacts as it does to a user, including
    // to the moment when the box is empty.
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto);
}

// Messages recorded; the wizard shown while the first one came is pictured.
class MensajesConCaptura : public PuertoMensajesGuion {
public:
    const char* captura = nullptr;
    int Mostrar(const char* texto, const char* titulo, int flags) override {
        if (captura) Capturar(QApplication::activeModalWidget(), captura);
        // One picture per request: cleared before the message is passed on, so later messages
        // don't overwrite it.
        captura = nullptr;
        return PuertoMensajesGuion::Mostrar(texto, titulo, flags);
    }
};

// The question mark is one Latin-1 byte, as in the program's texts. The hex escape ends there
// because S is not a hex digit.
const std::string kPregunta = "Archivo actual (Centro) ha sido modificado. \xBFSalvar?";

}  // namespace

class PruebaCombinarHorarios : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    MensajesConCaptura guion_;
    std::unique_ptr<TDataMod> dm_;
    std::string datos_, centro_, otro_;
    int lineas_ = 0;  // subject lines of the school

    // The school open in the window as "Centro.dat", changed, with no message left.
    void AbrirCentro(TMainForm& ventana) {
        ventana.resize(1200, 800);
        ventana.show();
        QVERIFY(ventana.AbrirArchivo(centro_));
        // Read after opening, since the count comes from the model the window has just loaded.
        // Both tests measure their result against it.
        lineas_ = M().NumAsig;
        guion_.mostrados.clear();
        // The wizard's menu command asks to save because the timetable counts as modified.
        // Answering No leaves Centro.dat as setup wrote it.
        guion_.respuestas = {IdNo};  // the save question
    }

    // The timetable that was open before a wizard that merged nothing.
    void SigueElCentro(TMainForm& ventana, const std::vector<std::string>& mensajes) {
        // Retries until the lists match or time runs out. The whole list is compared, so an extra
        // message fails as well as a lacking one.
        QTRY_COMPARE(Textos(guion_), mensajes);
        QCOMPARE(Horario().ArchivoActual, centro_);
        QVERIFY(ventana.marcoDatos() != nullptr);
        QCOMPARE(M().NumAsig, lineas_);
        QCOMPARE(M().nHoras, 6);
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        dm_ = std::make_unique<TDataMod>();
        DataMod = dm_.get();
        Puerto<PuertoMensajes>::Instalar(&guion_);
        datos_ = (entorno_.carpetaPrograma() + QStringLiteral("/datos")).toStdString();
        fs::create_directories(datos_);
        centro_ = datos_ + "/Centro.dat";
        otro_ = datos_ + "/Tarde.dat";
        QCOMPARE(RenovarBasesTrabajo(*dm_), 1);
        QVERIFY(CrearModelo() == 1);  // each window makes its own model
        QVERIFY(GuardarEscuelaCompleta(*dm_, centro_));
        LiberarModelo();
        // The second school starts as an exact copy, so its connection numbers clash with the
        // first's and the merge has to renumber them.
        fs::copy_file(centro_, otro_);
        QVERIFY(SepararAbreviaturas(otro_));
    }
    void cleanupTestCase() {
        // The port and DataMod hold plain pointers to members of this object, so both are cleared
        // before what they point to goes away.
        Puerto<PuertoMensajes>::Instalar(nullptr);
        DataMod = nullptr;
        dm_.reset();
    }
    void init() { guion_.mostrados.clear(); }

    // From the menu to the combined timetable open in the window: the
    // file buttons, the start periods, the merge and the general parameters.
    void delMenuAlHorarioCombinado() {
        TMainForm ventana;
        AbrirCentro(ventana);
        // Set inside the handler: without it, a wizard that never opened would skip all the checks
        // there unnoticed.
        bool visto = false;
        EnModal<TFormAsistenteFundirHorarios>([&](TFormAsistenteFundirHorarios* w) {
            visto = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("Asistente para combinar horarios"));
            QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
            QVERIFY(Hijo<QWidget>(w, "Panel1")->isVisible() && !Hijo<QWidget>(w, "Panel2")->isVisible());
            Elegir(w, "BHorario1", centro_);
            Elegir(w, "BHorario2", otro_);
            QCOMPARE(Rotulo(w, "LHorario11"), QString::fromStdString(centro_));
            QCOMPARE(Rotulo(w, "LHorario12"), QString::fromStdString(otro_));
            Capturar(w, "combinar_paso1");
            Clic(w, "BAnterior");  // nothing before step 1
            QCOMPARE(w->Paso(), 1);
            Clic(w, "BSiguiente");
            QCOMPARE(w->Paso(), 2);
            QVERIFY(Hijo<QWidget>(w, "Panel2")->isVisible() && !Hijo<QWidget>(w, "Panel1")->isVisible());
            QCOMPARE(Rotulo(w, "LHorario21"), QStringLiteral("Centro.dat"));
            QCOMPARE(Rotulo(w, "LHorario22"), QStringLiteral("Tarde.dat"));
            QCOMPARE(Rotulo(w, "LnHoras1"), QStringLiteral("6"));
            QCOMPARE(Rotulo(w, "LnHoras2"), QStringLiteral("6"));
            QCOMPARE(Hijo<QLineEdit>(w, "EdCom1")->text(), QStringLiteral("1"));
            // The proposed start follows the first school directly: 1 + 6 = 7, and the last period
            // is 7 + 6 - 1 = 12.
            QCOMPARE(Hijo<QLineEdit>(w, "EdCom2")->text(), QStringLiteral("7"));
            QCOMPARE(Rotulo(w, "LComHor"), QStringLiteral("1"));
            QCOMPARE(Rotulo(w, "LFinHor"), QStringLiteral("12"));
            // 0 puts the start back, letters change nothing, 9 is taken.
            Teclear(w, "EdCom2", QStringLiteral("0"));
            QCOMPARE(Hijo<QLineEdit>(w, "EdCom2")->text(), QStringLiteral("7"));
            Teclear(w, "EdCom2", QStringLiteral("x"));
            QCOMPARE(Rotulo(w, "LFinHor"), QStringLiteral("12"));
            // A start of 9 leaves periods 7 and 8 free and moves the end to 9 + 6 - 1 = 14.
            Teclear(w, "EdCom2", QStringLiteral("9"));
            QCOMPARE(Rotulo(w, "LFinHor"), QStringLiteral("14"));
            Capturar(w, "combinar_paso2");
            // Registered before the click that finishes the wizard, because the general parameters
            // open as a consequence of it and would otherwise wait for an answer.
            EnModal<TFormParaGen>([](TFormParaGen* d) { Clic(d, "BOK"); });
            Clic(w, "BSiguiente");
        });
        ventana.accion("MAsistenteCombinarHorarios")->trigger();
        QVERIFY(visto);
        QCOMPARE(Textos(guion_), std::vector<std::string>{kPregunta});

        // The combined timetable is open, unnamed, and its file is whole.
        const std::string combinado = EnCarpetaPrograma("quilda1.dat");
        QCOMPARE(Horario().ArchivoActual, EnCarpetaPrograma("anonimo.dat"));
        QVERIFY(ventana.marcoDatos() != nullptr);
        QCOMPARE(M().nHoras, 14);
        // Each school's periods keep their own labels; the second's follow
        // the first's, the two free periods between them too, so the data
        // check finds no overlap.
        QStringList etiquetas, horas;
        // Only the even entries are read: 14 periods at 0, 2, ... 26. The second school begins at
        // r = 16, the ninth period, with label 1 and hour 16:00.
        for (std::size_t r = 0; r < 28; r += 2) {
            etiquetas << QString::fromLatin1(HorasBanda[0][r].N.str());
            horas << QString::fromLatin1(HorasBanda[0][r].HORA.str());
        }
        QCOMPARE(etiquetas.join(QLatin1Char(',')), QStringLiteral("1,2,3,4,5,6,7,8,1,2,3,4,5,6"));
        QCOMPARE(horas.join(QLatin1Char(',')), QStringLiteral("08:00,09:00,10:00,11:00,12:00,13:00,14:00,15:00,"
                                                               "16:00,17:00,18:00,19:00,20:00,21:00"));
        QCOMPARE(ventana.marcoDatos()->ValidarDatos(), 0);  // no fault found
        QCOMPARE(M().NumAsig, 2 * lineas_);
        // Twelve teachers from each school: none was joined with its double.
        QCOMPARE(M().NumProfes, 24);
        QCOMPARE(ReferenciasRotas(combinado), std::vector<std::string>{});
        // Reads the file itself, so the checks below don't depend on the model in memory.
        BaseDatos bd(combinado);
        bd.Conectar();
        QCOMPARE(bd.Consultar("SELECT nHoras FROM CONFIG").ComoEntero(), int64_t{14});
        // Both schools' connections 1 and 2: the second's became 3 and 4.
        QCOMPARE(bd.Consultar("SELECT group_concat(DISTINCT CAST(NCON AS INTEGER)) FROM "
                              "(SELECT NCON FROM ASIG WHERE NCON<>'' ORDER BY CAST(NCON AS INTEGER))").ComoTextoUtf8(),
                 std::string("1,2,3,4"));
        QCOMPARE(bd.Consultar("SELECT count(*) FROM PROF WHERE ABREV LIKE '%b'").ComoEntero(), int64_t{12});
        // The chosen files were only read.
        QCOMPARE(ReferenciasRotas(centro_), std::vector<std::string>{});
        BaseDatos original(centro_);
        original.Conectar();
        QCOMPARE(original.Consultar("SELECT nHoras FROM CONFIG").ComoEntero(), int64_t{6});
    }

    // Closed at step 1, or files that cannot be merged: the open timetable
    // stays as it was.
    void sinCombinarQuedaElHorarioAbierto_data() {
        // The number both picks the steps taken in the wizard and indexes the list of expected
        // messages, so the two must stay in the same order.
        QTest::addColumn<int>("caso");
        QTest::newRow("cerrar") << 0;
        QTest::newRow("siguiente sin archivos") << 1;
        QTest::newRow("archivo antiguo") << 2;
        QTest::newRow("no cabe") << 3;
    }
    void sinCombinarQuedaElHorarioAbierto() {
        QFETCH(int, caso);
        const std::string antiguo = datos_ + "/Antiguo.dat", grande = datos_ + "/Grande.dat";
        // Plain text instead of a database. The temporary stream closes at the end of the
        // statement, so the file is complete before the wizard reads it.
        std::ofstream(antiguo) << "QUILDA-VH.00\n1 2 3\n";
        // The function runs once per row, so the copy from the previous row has to be replaced.
        fs::copy_file(otro_, grande, fs::copy_options::overwrite_existing);
        {
            // The inner block closes this connection before the wizard opens the file.
            BaseDatos bd(grande);
            bd.Conectar();
            // Adds ids 12 to 999, 988 teachers. With the 12 already there the file reaches 1000,
            // the limit, so any teacher from Centro.dat is too many.
            bd.Ejecutar("WITH RECURSIVE n(i) AS (SELECT 12 UNION ALL SELECT i+1 FROM n WHERE i<999) "
                        "INSERT INTO PROF (ID, ABREV) SELECT i, 'X'||i FROM n");
        }
        const std::vector<std::vector<std::string>> mensajes = {
            {kPregunta},
            {kPregunta, "Imposible abrir archivo. ()", "Imposible abrir archivo. ()"},
            {kPregunta, "Archivo incompatible."},
            {kPregunta, "El horario combinado no cabe en la memoria. (PROF: 1001 > 1000)"}};
        TMainForm ventana;
        AbrirCentro(ventana);
        EnModal<TFormAsistenteFundirHorarios>([&](TFormAsistenteFundirHorarios* w) {
            if (caso == 0) return Clic(w, "BCerrar");
            if (caso >= 2) Elegir(w, "BHorario1", centro_);
            if (caso == 2) Elegir(w, "BHorario2", antiguo);
            if (caso == 3) Elegir(w, "BHorario2", grande);
            Clic(w, "BSiguiente");
            // Cases 1 and 2 are refused on leaving step 1. Only the oversized file gets to step 2,
            // and its merge fails at the second click.
            if (caso != 3) return;
            // Set only now, after the save question has been shown, so the picture is of the
            // wizard behind the capacity message.
            guion_.captura = "combinar_paso3";
            Clic(w, "BSiguiente");
        });
        ventana.accion("MAsistenteCombinarHorarios")->trigger();
        SigueElCentro(ventana, mensajes[static_cast<std::size_t>(caso)]);
    }
};

// Supplies main() with a QApplication, which the windows need. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(PruebaCombinarHorarios)
#include "prueba_combinar_horarios.moc"
