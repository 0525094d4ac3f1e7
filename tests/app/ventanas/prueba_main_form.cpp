/*
 * Runs the main window as a user would see it and checks captions, menus, solution frames,
 * closing, translation, recent files and timetable cells. Much of the state is global (Horario(),
 * ArchivosRecientes, DataMod, the message port, the model), so it outlives each window. Tests that
 * change it therefore put it back before returning, and Qt Test runs the slots in the order they
 * are declared. Messages go to a scripted port that supplies the answers and records what was
 * shown.
 */
#include <QtTest>

#include <QMenuBar>
#include <QTableWidget>

#include "app/estado_horario.h"
#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "comun/puertos_prueba.h"
#include "comun/sin_privilegios.h"
#include "comun/entorno_ventanas.h"
#include "app/ventanas/main_form.h"
#include "model/mensajes.h"
#include "model/colocacion.h"
#include "model/modelo.h"
#include "platform/registry/registro.h"
#include "platform/ui/traduccion_ventanas.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"
#include <QTabBar>
#include <QTabWidget>

using namespace medranto;

namespace {

// Reads the flag of each action, not what is painted, so it works on a window never shown. The
// texts keep their '&' and the order of the bar, so a comparison checks both.
QStringList MenusVisibles(QMainWindow& v) {
    QStringList visibles;
    for (QAction* a : v.menuBar()->actions())
        if (a->isVisible()) visibles << a->text();
    return visibles;
}

}  // namespace

class PruebaMainForm : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
private slots:
    void arrancaConTituloYMenuReducido() {
        TMainForm ventana;
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Medranto. Generador de horarios "));
        QVERIFY(ventana.modeloCreado());
        QCOMPARE(MenusVisibles(ventana), (QStringList{"&Archivos", "&Utilidades", "A&yuda"}));
        QVERIFY(ventana.accion("MSalvarDatosComo")->isVisible());
        QVERIFY(!ventana.accion("MSalvarDatos")->isVisible());
        QVERIFY(ventana.paneles().abrir.visible());
        QVERIFY(!ventana.paneles().guardar.visible());
        QVERIFY(!ventana.accion("MMarcoSoluciones")->isEnabled());
    }

    // Builds no window: it relies on the one in the slot before having been destroyed on return.
    void elModeloSeLiberaAlCerrar() { QVERIFY(!ModeloCreado()); }

    void onceMarcosDanDiezYSeReutilizaLaRanura() {
        TMainForm ventana;
        // Eleven requests, ten frames: the last one adds none.
        for (int i = 0; i < 11; ++i) ventana.CrearMarcoSoluc();
        QCOMPARE(ventana.marcosEnUso(), 10);
        QVERIFY(ventana.marcoDatos() != nullptr);
        QCOMPARE(MenusVisibles(ventana).size(), 7);
        QVERIFY(ventana.paneles().guardar.visible());
        auto marcos = ventana.findChildren<TMarcoSoluc*>();
        // Looked up by slot number, so the test does not depend on the order of the children.
        auto tercero = std::find_if(marcos.begin(), marcos.end(), [](TMarcoSoluc* m) { return m->ranura() == 3; });
        QVERIFY(tercero != marcos.end());
        (*tercero)->close();
        // No events run between close() and this count, so the slot must be given up within
        // close() itself, not at a later deletion.
        QCOMPARE(ventana.marcosEnUso(), 9);
        ventana.CrearMarcoSoluc();
        QCOMPARE(ventana.marcoSoluc()->ranura(), 3);
        QVERIFY(ventana.marcoSoluc()->isWindow());
        ventana.CerrarVentanas();
        QCOMPARE(ventana.marcosEnUso(), 0);
        QVERIFY(ventana.marcoDatos() == nullptr);
    }

    void tituloDelArchivoAbierto() {
        TMainForm ventana;
        // Used only as text for the title, which shows the whole path in lower case.
        Horario().ArchivoActual = "/home/Jefe/Horarios/Centro.DAT";
        ventana.PonerTitulo();
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Medranto Plus  /home/jefe/horarios/centro.dat"));
        Horario().ArchivoActual.clear();
    }

    void cerrarConCambiosPregunta() {
        // Declared before the window so that it is destroyed after it; the port holds its address
        // until Instalar(nullptr).
        PuertoMensajesGuion guion;
        Puerto<PuertoMensajes>::Instalar(&guion);
        TMainForm ventana;
        ventana.show();
        Horario().DatosModificados = true;
        Horario().ArchivoActual = "/tmp/centro.dat";
        guion.respuestas = {IdCancelar};
        QVERIFY(!ventana.close());
        QCOMPARE(guion.mostrados.size(), std::size_t(1));
        // The question names the file without folder or extension: "/tmp/centro.dat" gives
        // "centro". The text is Latin-1, where \xBF is the opening question mark.
        QCOMPARE(QString::fromLatin1(guion.mostrados[0].texto.c_str()),
                 QString::fromLatin1("Archivo actual (centro) ha sido modificado. \xBFSalvar?"));
        guion.respuestas = {IdNo};
        QVERIFY(ventana.close());
        // Answering No closes without saving, so the flag is cleared by hand for the tests that
        // follow.
        Horario().DatosModificados = false;
        Puerto<PuertoMensajes>::Instalar(nullptr);
    }

    void idiomaDelRegistroTraduceMenusYDias() {
        QFile f(entorno_.carpetaPrograma() + "/Prueba.IDI");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Three cases in one file: a key with a value, a key with nothing after '=', and
        // MAbrirDatos left out.
        f.write("[Menu]\r\nMArchivos=&Files\r\nMSalir=\r\n[Otros]\r\nSLunes=Monday\r\n");
        f.close();
        registro::InstalarClaveInicial();
        // The value is the file name without .IDI, and must be written before the window is built.
        QVERIFY(registro::EscribirValor(registro::ClaveFabricante, "Idioma", "Prueba"));
        {
            TMainForm ventana;
            ventana.show();
            ventana.activateWindow();
            QTRY_COMPARE(ventana.accion("MArchivos")->text(), QStringLiteral("&Files"));
            QCOMPARE(ventana.accion("MSalir")->text(), QString());  // an empty value empties the caption
            QCOMPARE(ventana.accion("MAbrirDatos")->text(), QStringLiteral("&Abrir horario..."));  // missing key
            // The day names are global, not part of the window; index 0 is Monday, and index 1
            // keeps its Spanish name as the file has no key for it.
            QCOMPARE(QString::fromLatin1(NombresDias[0].str()), QStringLiteral("Monday"));
            QCOMPARE(QString::fromLatin1(NombresDias[1].str()), QStringLiteral("Martes"));
        }
        registro::EscribirValor(registro::ClaveFabricante, "Idioma", "");
    }

    void recientesSobrevivenAlReinicio() {
        {
            TMainForm ventana;
            // Emptied after the window is built, so entries it may have loaded do not mix with the
            // two set here.
            for (auto& e : ArchivosRecientes) e.limpiar();
            ArchivosRecientes[4].asignar("/h/b.dat");
            ArchivosRecientes[3].asignar("/h/a.dat");
        }  // the settings are written when the window goes
        // With memory emptied, the second window can only get the names from the stored settings.
        for (auto& e : ArchivosRecientes) e.limpiar();
        TMainForm otra;
        // The array runs opposite to the menu: entry 4 is MHist1, entry 3 is MHist2, and the empty
        // entry 2 leaves MHist3 hidden.
        QCOMPARE(otra.accion("MHist1")->text(), QStringLiteral("/h/b.dat"));
        QCOMPARE(otra.accion("MHist2")->text(), QStringLiteral("/h/a.dat"));
        QVERIFY(!otra.accion("MHist3")->isVisible());
    }

    void siNoSePuedeSalvarLaVentanaSigueAbiertaConLosCambios() {
        PrepararCarpetaPrograma();
        TDataMod dm;
        // Points at a local, so it is set back to null before dm goes out of scope.
        DataMod = &dm;
        QVERIFY(RenovarBasesTrabajo(dm) == 1);
        PuertoMensajesGuion guion;
        Puerto<PuertoMensajes>::Instalar(&guion);
        const QString carpeta = entorno_.carpetaPrograma() + "/solo_lectura";
        QVERIFY(QDir().mkpath(carpeta));
        // Read and enter but not write: no file can be created inside.
        QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner);
        {
            TMainForm ventana;
            ventana.show();
            Horario().ArchivoActual = (carpeta + "/centro.dat").toStdString();
            Horario().DatosModificados = true;
            guion.respuestas = {IdSi};
            // Permission bits do not stop root, so the folder alone would not make the save fail
            // there. Declared after the window, this goes first.
            SinPrivilegiosDeArchivos sinPrivilegios;
            QVERIFY(!ventana.close());
            QVERIFY(Horario().DatosModificados);
            QVERIFY(guion.mostrados.size() >= 2);  // the question, then the failed save
            Horario().DatosModificados = false;
        }
        QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Puerto<PuertoMensajes>::Instalar(nullptr);
        DataMod = nullptr;
        Horario() = EstadoHorario{};
    }

    void elMarcoDeSolucionMuestraLasSesionesColocadas() {
        TMainForm ventana;
        // Taken after the window is built, since that is what creates the model.
        TModelo& m = M();
        m.NumNomAsig = 1;
        m.NomAsigs[0].id = 0;
        m.NomAsigs[0].ABREV.asignar("MAT");
        m.NumProfes = m.NumGrupos = 1;
        m.Profes[0].id = 0;
        m.Profes[0].ABREV.asignar("P1");
        m.Grupos[0].id = 0;
        m.Grupos[0].ABREV.asignar("1A");
        TSesion& s = m.Sesiones[0];
        s.asignatura = 0;
        s.nomAsig = 0;
        s.prof = 0;
        s.grupo = 0;
        s.duracion = 2;
        // Session 0 names itself as the next one, a ring of one; UltimaSesion is the last index,
        // not a count.
        s.siguiente = 0;
        m.UltimaSesion = 0;
        // Day 1 of 6 periods plus period 2 is 8, doubled is position 16; both indexes start at 0.
        PonerAnillo(0, (1 * 6 + 2) * 2);  // Tuesday, third period
        m.HaySolucion = 1;
        ventana.CrearMarcoSoluc();
        TMarcoSoluc* marco = ventana.marcoSoluc();
        QCOMPARE(marco->rejilla(VistaProfe)->model()->columnCount(), 5);
        QCOMPARE(marco->rejilla(VistaProfe)->model()->rowCount(), 6);
        // Cells count from 1, so day index 1 and period index 2 are read as (2, 3). The teacher
        // view shows subject and group, the group view subject and teacher.
        QCOMPARE(marco->TextoCelda(VistaProfe, 2, 3), QStringLiteral("MAT 1A"));
        QCOMPARE(marco->TextoCelda(VistaProfe, 1, 3), QString());
        QTest::mouseClick(marco->paginas()->tabBar(), Qt::LeftButton, {},
                          marco->paginas()->tabBar()->tabRect(TMarcoSoluc::TabGrupo).center());
        QCOMPARE(marco->tipoVista(), int(VistaGrupo));
        QCOMPARE(marco->TextoCelda(VistaGrupo, 2, 3), QStringLiteral("MAT P1"));
        // The frames go before the solution and model they display are emptied.
        ventana.CerrarVentanas();
        m.HaySolucion = 0;
        BorrarSolucion(1);
        VaciarModelo();
    }

    void seccionesDeVentanas() {
        QCOMPARE(SeccionDeVentana("MainForm"), std::string("Menu"));
        QCOMPARE(SeccionDeVentana("FormParaGen"), std::string("ParaGen"));
        QCOMPARE(SeccionDeVentana("MarcoSoluc_3"), std::string("Soluciones"));
        QCOMPARE(SeccionDeVentana("MarcoDatos"), std::string("Datos"));
        // "Form", "Marco" and the "_1" ending are all dropped, which leaves "X"; MarcoSoluc_3
        // likewise loses its number, so numbered frames share a section.
        QCOMPARE(SeccionDeVentana("FormMarcoX_1"), std::string("X"));
    }
};

// The .moc include below is needed because a Q_OBJECT class is defined in a .cpp; without it the
// test would not link.
QTEST_MAIN(PruebaMainForm)
#include "prueba_main_form.moc"
