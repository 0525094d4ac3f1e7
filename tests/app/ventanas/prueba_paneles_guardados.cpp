// The sizes a user gives the main window's panels outlast the program: the
// edges dragged, the timetable saved on leaving, and after a new start the
// same timetable opens with its panels as they were left, while both stay
// shut until a timetable is open. Before any size is stored the solution
// panel opens with the timetable; a panel left shut comes back with its
// share of the window; a timetable opened while the fault list keeps the
// solution panel shut shows the height stored with it.
#include <QtTest>

#include <QSplitter>
#include <QToolButton>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/configuracion.h"
#include "app/estado_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/archivo_centro.h"
#include "comun/dialogos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/teclado_marco.h"
#include "dataentry/marco_datos.h"
#include "model/errores_entrada.h"
#include "model/mensajes.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

namespace {

constexpr int kAncho = 1200, kAlto = 800;

int AnchoPanelLateral(TMainForm& v) { return Hijo<QSplitter>(&v, "SplitVert")->sizes().value(1); }

// Drags the edge between the two panels of a splitter of the main window.
void Arrastrar(TMainForm& v, const char* separador, QPoint desplazamiento) {
    QSplitterHandle* borde = Hijo<QSplitter>(&v, separador)->handle(1);
    const QPoint desde(borde->width() / 2, borde->height() / 2);
    QTest::mousePress(borde, Qt::LeftButton, {}, desde);
    QTest::mouseMove(borde, desde + desplazamiento);
    QTest::mouseRelease(borde, Qt::LeftButton, {}, desde + desplazamiento);
}

}  // namespace

class PruebaPanelesGuardados : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    const QString ruta_ = entorno_.carpetaPrograma() + QStringLiteral("/escuela.dat");

    // The program started, its window at a known size and active.
    std::unique_ptr<TMainForm> Arrancar() {
        auto v = std::make_unique<TMainForm>();
        v->resize(kAncho, kAlto);
        v->show();
        v->activateWindow();
        if (!QTest::qWaitForWindowActive(v.get())) return nullptr;
        return v;
    }

    // Archivos > Abrir horario, No to a save question, the file chosen in the dialog.
    void Abrir(TMainForm& v) {
        modulo_->mensajes.respuestas = {IdNo};
        ElegirEnDialogoArchivo(ruta_);
        v.accion("MAbrirDatos")->trigger();
        QTRY_VERIFY(v.marcoSoluc() != nullptr);
    }

    // Archivos > Salir, Yes to saving the timetable; the program ends.
    void Salir(std::unique_ptr<TMainForm>& v) {
        modulo_->mensajes.respuestas = {IdSi};
        v->accion("MSalir")->trigger();
        QVERIFY(modulo_->mensajes.respuestas.empty());  // asked, and saved
        QVERIFY(!v->isVisible());
        v.reset();
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        modulo_ = std::make_unique<ModuloConPuertos>();
        QVERIFY(CrearModelo() == 1);
        QCOMPARE(RenovarBasesTrabajo(modulo_->dm), 1);
        QCOMPARE(EscribirCentro(modulo_->dm, CentroEscolar(), ruta_.toStdString()), 1);
        Horario() = EstadoHorario{};
    }
    void cleanupTestCase() { modulo_.reset(); }

    // A first start, nothing stored: the solution panel opens with the
    // timetable. Dragged taller, and the side panel wider, both come back so.
    void losPanelesVuelvenComoSeDejaron() {
        QFile::remove(QString::fromStdString(EnCarpetaPrograma("MEDRANTO.CFG")));
        QFile::remove(QString::fromStdString(RutaAjustesHorario(ruta_.toStdString())));
        auto ventana = Arrancar();
        QVERIFY(ventana);
        Abrir(*ventana);
        QVERIFY(ventana->alturaPanelSol() > kAlto / 5);
        Arrastrar(*ventana, "SplitHor", {0, -120});
        Arrastrar(*ventana, "SplitVert", {-150, 0});
        const int altura = ventana->alturaPanelSol(), ancho = AnchoPanelLateral(*ventana);
        QVERIFY(altura > 0 && ancho > 0);
        Salir(ventana);

        ventana = Arrancar();
        QVERIFY(ventana);
        QCOMPARE(ventana->alturaPanelSol(), 0);
        QCOMPARE(AnchoPanelLateral(*ventana), 0);
        Abrir(*ventana);
        QCOMPARE(ventana->alturaPanelSol(), altura);
        QCOMPARE(AnchoPanelLateral(*ventana), ancho);
        Salir(ventana);
    }

    // "Ver solo Datos" and the side panel dragged shut: the solution panel
    // comes back half the window high, the side panel all of its width but 500 pixels.
    void unPanelCerradoVuelveConSuParteDeLaVentana() {
        auto ventana = Arrancar();
        QVERIFY(ventana);
        Abrir(*ventana);
        QTest::mouseClick(ventana->paneles().botones.value("SBLayout2"), Qt::LeftButton);
        Arrastrar(*ventana, "SplitVert", {kAncho, 0});
        QCOMPARE(ventana->alturaPanelSol(), 0);
        QCOMPARE(AnchoPanelLateral(*ventana), 0);
        Salir(ventana);

        ventana = Arrancar();
        QVERIFY(ventana);
        Abrir(*ventana);
        QCOMPARE(ventana->alturaPanelSol(), kAlto / 2);
        QCOMPARE(AnchoPanelLateral(*ventana), kAncho - 500);
        Salir(ventana);
    }

    // A line given a teacher nobody knows, and a click into the timetable:
    // the fault list shuts the solution panel. The timetable opened again
    // (its changes not saved) shows the height stored with it, not the one
    // the panel had before the faults.
    void trasLaListaDeFaltasElHorarioAbiertoTomaSuAltura() {
        auto ventana = Arrancar();
        QVERIFY(ventana);
        Abrir(*ventana);
        Arrastrar(*ventana, "SplitHor", {0, -100});
        const int guardada = ventana->alturaPanelSol();
        ventana->accion("MSalvarDatos")->trigger();
        Arrastrar(*ventana, "SplitHor", {0, 80});
        QVERIFY(ventana->alturaPanelSol() != guardada);

        ventana->activateWindow();  // back from the file dialog
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        TMarcoDatos& datos = *ventana->marcoDatos();
        Mecanografo teclas(datos);
        teclas.Pestana(TMarcoDatos::TabAsig);
        teclas.Celda(*datos.rejilla(TMarcoDatos::TabAsig), 0, "PROF", QStringLiteral("NADIE"));
        RejillaSoluc* horario = ventana->marcoSoluc()->rejilla(VistaProfe);
        QTest::mouseClick(horario->viewport(), Qt::LeftButton, {}, QPoint(horario->viewport()->width() / 2, 10));
        QTRY_COMPARE(ventana->alturaPanelSol(), 0);
        QCOMPARE(ErroresEncontrados, 1);

        Abrir(*ventana);
        QCOMPARE(ventana->alturaPanelSol(), guardada);
    }
};

QTEST_MAIN(PruebaPanelesGuardados)
#include "prueba_paneles_guardados.moc"
