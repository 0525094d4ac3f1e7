/*
 * Runs the new-timetable, new-solution and general-parameters commands against a real main window,
 * calling their functions directly. Questions are answered from the list in guion_, and dialogs by
 * a button press armed before the command is called. The results are then read from the window and
 * from global state such as M(), Horario() and HorasBanda. That state outlives a single test, so
 * several tests put Horario() back to its defaults at the end.
 */
#include <QtTest>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/parametros_generales.h"
#include "app/ventanas/comandos_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/puertos_prueba.h"
#include "model/horas_banda.h"
#include "model/mensajes.h"
#include "model/modelo.h"

using namespace medranto;

namespace {

// Presses a button of the next modal dialog once it shows.
void PulsarEnModal(const char* boton) {
    // A command that opens a modal dialog blocks its caller, so the press must be armed first. The
    // zero timer fires once an event loop runs, and is set again until a modal widget is active.
    // The lambda keeps only the pointer, so boton must outlive it, as a string literal does.
    QTimer::singleShot(0, [boton] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return PulsarEnModal(boton);
        QMetaObject::invokeMethod(modal->findChild<QPushButton*>(QString::fromLatin1(boton)), "click", Qt::QueuedConnection);
    });
}

}  // namespace

class PruebaComandosHorario : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    PuertoMensajesGuion guion_;
    std::unique_ptr<TDataMod> dm_;

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        dm_ = std::make_unique<TDataMod>();
        DataMod = dm_.get();
        Puerto<PuertoMensajes>::Instalar(&guion_);
    }
    // DataMod and the message port are raw pointers to objects this class owns, so both are
    // cleared before dm_ is destroyed.
    void cleanupTestCase() {
        Puerto<PuertoMensajes>::Instalar(nullptr);
        DataMod = nullptr;
        dm_.reset();
    }

    void nuevoConCambiosYCancelarNoCambiaNada() {
        TMainForm ventana;
        Horario().ArchivoActual = "/tmp/centro.dat";
        Horario().DatosModificados = true;
        // 8 differs from the 6 periods that a new timetable gets, so an unwanted reset would show.
        M().nHoras = 8;
        guion_.respuestas = {IdCancelar};
        FileNew(ventana);
        QCOMPARE(M().nHoras, 8);
        QCOMPARE(Horario().ArchivoActual, std::string("/tmp/centro.dat"));
        QVERIFY(ventana.marcoDatos() == nullptr);
        Horario() = EstadoHorario{};
    }

    void nuevoDejaUnHorarioVacioSinNadaQueSalvar() {
        TMainForm ventana;
        M().nHoras = 8;
        M().Corte[0] = 4;
        HorasBanda[1][3].HORA.asignar("99:99");
        guion_.mostrados.clear();
        PulsarEnModal("BOK");
        FileNew(ventana);
        QCOMPARE(M().nHoras, 6);
        QCOMPARE(M().Corte[0], 0);
        QCOMPARE(QString::fromLatin1(HorasBanda[1][3].HORA.str()), QStringLiteral("01:45"));
        QCOMPARE(QString::fromLatin1(TextosDiasHoras[0][1][3].str()), QString::fromLatin1("2-2\xBD"));
        QVERIFY(Horario().HorarioCargado);
        QVERIFY(!Horario().DatosModificados);
        QVERIFY(QString::fromStdString(Horario().ArchivoActual).endsWith(QStringLiteral("/anonimo.dat")));
        QCOMPARE(QString::fromLatin1(CarpetaDatos.str()), QDir::currentPath() + QStringLiteral("/"));
        // Must come before the next check, since back() on an empty vector is undefined.
        QVERIFY(!guion_.mostrados.empty());
        QVERIFY(QByteArray::fromStdString(guion_.mostrados.back().texto).startsWith("Se ha habilitado espacio"));
        QVERIFY(ventana.marcoDatos() != nullptr);
        QCOMPARE(ventana.marcosEnUso(), 1);
        Horario() = EstadoHorario{};
    }

    void nuevaSolucionRespondidaNoNoCambiaNada() {
        TMainForm ventana;
        ventana.CrearMarcoSoluc();
        M().HaySolucion = 1;
        guion_.respuestas = {IdNo};
        NuevaSolucClick(ventana);
        QCOMPARE(ventana.marcosEnUso(), 1);
        QCOMPARE(M().HaySolucion, 1);
        M().HaySolucion = 0;
    }

    void nuevaSolucionSinTablaPosibleDejaElMarcoDeDatosYNingunaSolucion() {
        TMainForm ventana;
        PrepararNuevoHorario();
        ventana.CrearMarcoSoluc();
        M().HaySolucion = 1;
        M().SolucionModificada = 1;
        Horario().ArchivoActual = "/tmp/centro.dat";
        guion_.mostrados.clear();
        // The No goes to the first question and the Yes to the second, whose text is checked
        // below.
        guion_.respuestas = {IdNo, IdSi};
        NuevaSolucClick(ventana);
        QCOMPARE(guion_.mostrados.size(), std::size_t(2));
        // The literal is split after \xBF because the C that follows is a hex digit and would be
        // read as part of the escape.
        QCOMPARE(QString::fromLatin1(guion_.mostrados[1].texto.c_str()),
                 QString::fromLatin1("La soluci\xF3n actual ser\xE1" " eliminada. \xBF" "Continuar?"));
        QCOMPARE(M().HaySolucion, 0);  // an empty timetable gives no session table
        QCOMPARE(ventana.marcosEnUso(), 0);
        QVERIFY(ventana.marcoDatos() != nullptr);
        Horario() = EstadoHorario{};
    }

    void parametrosGeneralesConOkRenuevaLasBasesYCreaMarcos() {
        TMainForm ventana;
        PulsarEnModal("BOK");
        MParametrosGeneralesClick(ventana);
        QVERIFY(ventana.marcoDatos() != nullptr);
        QCOMPARE(ventana.marcosEnUso(), 1);
        // Each call presses one button once, so it is armed again for the second dialog.
        PulsarEnModal("BCancelar");
        MParametrosGeneralesClick(ventana);
        QCOMPARE(ventana.marcosEnUso(), 1);  // nothing renewed after Cancel
    }
};

QTEST_MAIN(PruebaComandosHorario)
#include "prueba_comandos_horario.moc"
