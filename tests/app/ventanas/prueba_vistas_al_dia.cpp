// What the windows show stays up to date with what the user just did,
// without a change of tab: the week view's day and period heads once the
// first teacher exists, a number typed after a box's initial 0, the
// colour panel of the first tab once a file is opened, and a teacher's
// lines after a generation run.
#include <QtTest>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <memory>

#include "app/estado_horario.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/marco_prueba.h"
#include "comun/modulo_ventanas.h"
#include "comun/programa_ventanas.h"
#include "comun/soluc_prueba.h"
#include "comun/teclado_marco.h"
#include "dataentry/marco_datos.h"
#include "dataentry/pagina_recurso.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "platform/grid/rejilla_datos.h"
#include "printing/color_nom_asg.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

namespace {

// Notes how many teachers the model had when a widget was last painted.
class ProfesAlPintar : public QObject {
public:
    explicit ProfesAlPintar(QWidget* w) { w->installEventFilter(this); }
    int profes = -1;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) profes = M().NumProfes;
        return false;
    }
};

// Picks `ruta` in the next file dialog once it shows.
void ElegirArchivo(const std::string& ruta, int intentos = 400) {
    QTimer::singleShot(5, [ruta, intentos] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            d->selectFile(QString::fromStdString(ruta));
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        } else if (intentos > 0) {
            ElegirArchivo(ruta, intentos - 1);
        }
    });
}

}  // namespace

class PruebaVistasAlDia : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;  // a new timetable, then the generated school

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        modulo_ = std::make_unique<ModuloConPuertos>();
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
        Horario() = EstadoHorario{};
    }

    // A new timetable: the first teacher typed in gives the week view its
    // heads (days across, periods down), painted then and there.
    void primerProfesorPintaLasCabeceras() {
        ventana_ = std::make_unique<TMainForm>();
        ventana_->resize(1400, 900);
        QVERIFY(HorarioNuevo(*ventana_));
        RejillaSoluc* semana = ventana_->marcoSoluc()->rejilla(VistaProfe);
        QVERIFY(semana->isVisible());
        ProfesAlPintar dias(semana->horizontalHeader()->viewport());
        ProfesAlPintar horas(semana->verticalHeader()->viewport());
        Mecanografo m(*ventana_->marcoDatos());
        m.Pestana(TMarcoDatos::TabProfes);
        m.Nuevo(TipoRecurso::Prof);
        m.Caja(TipoRecurso::Prof, "ABREV", QStringLiteral("ARUI"));
        m.Caja(TipoRecurso::Prof, "NOMBRE", QStringLiteral("Ana Ruiz"));
        QTRY_COMPARE(dias.profes, 1);
        QTRY_COMPARE(horas.profes, 1);
        // Each refresh of the frame (a teacher chosen, a session placed)
        // paints the heads again with the cells.
        QApplication::processEvents();
        dias.profes = horas.profes = -1;
        ventana_->marcoSoluc()->RefrescaSoluc();
        QTRY_COMPARE(dias.profes, 1);
        QTRY_COMPARE(horas.profes, 1);
    }

    // A group's number of pupils typed after the box's initial 0 reads as
    // typed; zeros typed before other digits give way to them too.
    void numeroDeAlumnosTecleadoTrasElCero() {
        QVERIFY(ventana_);
        Mecanografo m(*ventana_->marcoDatos());
        m.Pestana(TMarcoDatos::TabGrupos);
        m.Nuevo(TipoRecurso::Grup);
        m.Caja(TipoRecurso::Grup, "ABREV", QStringLiteral("1A"));
        auto* alumnos = qobject_cast<QLineEdit*>(ventana_->marcoDatos()->paginaRecurso(TipoRecurso::Grup).caja("MAXALUM"));
        QVERIFY(alumnos);
        QCOMPARE(alumnos->text(), QStringLiteral("0"));
        QTest::mouseClick(alumnos, Qt::LeftButton);
        QTest::keyClick(alumnos, Qt::Key_End);
        QTest::keyClicks(alumnos, QStringLiteral("28"));
        QCOMPARE(alumnos->text(), QStringLiteral("28"));
        QCOMPARE(alumnos->cursorPosition(), 2);
        QTest::keyClick(alumnos, Qt::Key_Backspace);
        QTest::keyClick(alumnos, Qt::Key_Backspace);
        QCOMPARE(alumnos->text(), QString());
        QTest::keyClicks(alumnos, QStringLiteral("007"));
        QCOMPARE(alumnos->text(), QStringLiteral("7"));
        QTest::keyClick(alumnos, Qt::Key_Home);
        QTest::keyClicks(alumnos, QStringLiteral("3"));
        m.Pestana(TMarcoDatos::TabAulas);
        QCOMPARE(FilasTrabajo("SELECT MAXALUM FROM Grup"), std::vector<std::string>{"37"});
        ventana_.reset();
        Horario() = EstadoHorario{};
    }

    // A timetable file opened: the subject names' colour panel is docked
    // beside the frame at once, not left under the grid with the side
    // panel empty.
    void panelDeColorAlAbrir() {
        ventana_.reset();
        modulo_.reset();
        PrepararCarpetaPrograma();
        modulo_ = std::make_unique<ModuloConPuertos>();
        TMainForm ventana;
        ventana.resize(1400, 900);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const std::string ruta = (entorno_.carpetaPrograma() + QStringLiteral("/escuela.dat")).toStdString();
        QVERIFY(GenerarYSalvar(modulo_->dm, CentroEscolar(), ruta));
        ElegirArchivo(ruta);
        QTest::mouseClick(ventana.findChild<QWidget*>(QStringLiteral("SpeedButton8")), Qt::LeftButton);
        QTRY_VERIFY(ventana.marcoDatos());
        TMarcoDatos& marco = *ventana.marcoDatos();
        QCOMPARE(marco.PaginaActiva(), TMarcoDatos::TabNomAsg);
        TFormColorNomAsg* color = marco.panelColorNomAsg();
        QVERIFY(color);
        QVERIFY(color->isVisible());
        QVERIFY(!marco.isAncestorOf(color));
        Horario() = EstadoHorario{};
    }

    // A run from the menu while a teacher's tab is shown: the teacher's
    // lines beside it still show their subjects and groups.
    void lineasDelProfesorTrasGenerar() {
        ventana_.reset();
        modulo_.reset();
        std::string ruta;
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta));
        Mecanografo m(*ventana_->marcoDatos());
        m.Pestana(TMarcoDatos::TabProfes);
        RejillaDatos& lineas = *ventana_->marcoDatos()->paginaRecurso(TipoRecurso::Prof).detalle;
        auto textos = [&lineas] {
            QStringList t;
            for (int f = 0; f < lineas.modelo().rowCount(); ++f)
                t << marco_prueba::Celda(lineas, f, "ASIG") + QLatin1Char('/') + marco_prueba::Celda(lineas, f, "GRUP");
            return t;
        };
        const QStringList antes = textos();
        QVERIFY(!antes.isEmpty());
        QVERIFY(!antes.front().startsWith(QLatin1Char('/')));
        modulo_->mensajes.respuestas = {IdNo};  // no warnings before the run
        GenerarDesdeElMenu(*ventana_);
        QApplication::processEvents();
        QCOMPARE(textos(), antes);
    }
};

QTEST_MAIN(PruebaVistasAlDia)
#include "prueba_vistas_al_dia.moc"
