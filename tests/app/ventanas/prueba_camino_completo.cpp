// The whole road of a new user on a fresh program folder, with real keys
// and clicks: a new timetable of seven periods, its bell times typed in the
// general parameters, subject names, a group, four teachers typed into
// "Añadir profesores", the subject lines, every session placed from the
// menu, each teacher's view showing all seven periods, and the group's
// printed timetable, whose PDF text holds every lesson, the last bell time
// and the date in the Spanish way.
#include <QtTest>

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

#include "solution/almacen/disposicion_rejilla.h"
#include "app/estado_horario.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "comun/dialogo_usuario.h"
#include "comun/entorno_ventanas.h"
#include "comun/programa_ventanas.h"
#include "comun/soluc_prueba.h"
#include "comun/vista_previa_prueba.h"
#include "dataentry/marco_datos.h"
#include "generation/estado_generacion.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/traducciones_qt.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

namespace {

const QStringList kAsignaturas = {"MAT", "FIS", "LEN", "HIS", "ING", "EFI", "MUS"};
const QStringList kProfesores = {"P1", "P2", "P3", "P4"};
const QStringList kTimbres = {"8:30", "9:25", "10:20", "11:40", "12:35", "13:30", "14:25"};
constexpr int kDias = 5, kPeriodos = 7;

// A number typed over the text of a spin box.
void Numero(QWidget* dialogo, const char* nombre, int valor) {
    auto* caja = Hijo<QSpinBox>(dialogo, nombre);
    caja->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
    Teclear(caja, QString::number(valor));
    QCOMPARE(caja->value(), valor);
}

// The lessons the single-entity view shows, one per line of its cells.
int LeccionesEnVista(const TMarcoSoluc& s, int vista) {
    const DisposicionRejilla& d = s.rejilla(vista)->disposicion();
    int lecciones = 0;
    for (int col = 1; col < d.numColumnas; ++col)
        for (int fila = 1; fila < d.numFilas; ++fila) {
            const QString texto = s.TextoCelda(vista, col, fila);
            if (!texto.isEmpty()) lecciones += static_cast<int>(texto.count(QLatin1Char('\n'))) + 1;
        }
    return lecciones;
}

}  // namespace

class PruebaCaminoCompleto : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    QTemporaryDir temporal_;
    std::unique_ptr<PuertosPrograma> puertos_;
    VistaPreviaGrabada vista_;

private slots:
    void initTestCase() {
        QVERIFY(!QFile::exists(entorno_.carpetaPrograma() + QStringLiteral("/MEDRANTO.CFG")));  // a fresh folder
        InstalarTraduccionesQt(*QCoreApplication::instance());  // as the program does at start
        puertos_ = std::make_unique<PuertosPrograma>();
    }
    void cleanupTestCase() { puertos_.reset(); }

    void deUnHorarioNuevoAlHorarioImpreso() {
        TMainForm ventana;
        ventana.resize(1300, 850);
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));

        // A new timetable of seven periods, teachers at 1 to 4 periods a day.
        EnDialogo("FormParaGen", [](QWidget* w) {
            Numero(w, "EdHoras", kPeriodos);
            Numero(w, "EdMaxHoras", 4);
            Numero(w, "EdMinHoras", 1);
            QTest::mouseClick(Hijo<QPushButton>(w, "BOK"), Qt::LeftButton);
        }, [&] { ventana.accion(QStringLiteral("MNuevosDatos"))->trigger(); });
        QCOMPARE(M().nHoras, kPeriodos);
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));

        // Its bell times, typed in the parameters opened again; the grid of
        // the day texts shows the five days chosen.
        EnDialogo("FormParaGen", [](QWidget* w) {
            auto* horas = Hijo<QTableWidget>(w, "DBGridHorat1");
            QCOMPARE(horas->rowCount(), kPeriodos);
            for (int f = 0; f < kPeriodos; ++f) {
                EnCelda(horas, f, 1, kTimbres[f]);
                EnCelda(horas, f, 2, QStringLiteral("55"));
            }
            auto* dias = Hijo<QTableWidget>(w, "DBGridDiasHoras1");
            for (int d = 0; d < dias->columnCount(); ++d) QCOMPARE(dias->isColumnHidden(d), d >= kDias);
            QTest::mouseClick(Hijo<QPushButton>(w, "BOK"), Qt::LeftButton);
        }, [&] { ventana.accion(QStringLiteral("MParametrosGenerales"))->trigger(); });
        QCOMPARE(QByteArray(HorasBanda[0][2 * (kPeriodos - 1)].HORA.str()), kTimbres.last().toLatin1());
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));

        TMarcoDatos& marco = *ventana.marcoDatos();
        Mecanografo m(marco);
        m.Nombres(kAsignaturas);
        m.Pestana(TMarcoDatos::TabGrupos);
        m.Nuevo(TipoRecurso::Grup);
        m.Caja(TipoRecurso::Grup, "ABREV", QStringLiteral("1A"));
        m.Caja(TipoRecurso::Grup, "NIVEL", QStringLiteral("ESO"));
        m.Caja(TipoRecurso::Grup, "CURSO", QStringLiteral("1"));
        m.Caja(TipoRecurso::Grup, "GRUPO", QStringLiteral("A"));

        // Four teachers typed one by one into the add dialog, each on the
        // row "+" appends; each takes the parameters' daily limits.
        m.Pestana(TMarcoDatos::TabProfes);
        EnDialogo("FormAnadirProfes", [](QWidget* w) {
            auto* rejilla = Hijo<RejillaDatos>(w, "DBGridProfes");
            auto* mas = Hijo<NavegadorDatos>(w, "wwDBNavigator1")->boton(BotonNavegador::Insertar);
            for (int i = 0; i < kProfesores.size(); ++i) {
                QTest::mouseClick(mas, Qt::LeftButton);
                QCOMPARE(rejilla->modelo().FilaCursor(), i);
                EnCelda(rejilla, i, "ABREV", kProfesores[i]);
                EnCelda(rejilla, i, "NOMBRE", QStringLiteral("Profesor ") + kProfesores[i]);
            }
            QTest::mouseClick(Hijo<QPushButton>(w, "BOK"), Qt::LeftButton);
        }, [&] { QTest::mouseClick(marco.paginaRecurso(TipoRecurso::Prof).anadir, Qt::LeftButton); });
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || MAXHDIA || '/' || MINHDIA FROM Prof ORDER BY ABREV"),
                 (std::vector<std::string>{"P1/4/1", "P2/4/1", "P3/4/1", "P4/4/1"}));

        // Seven lines of five hours fill the group's week.
        m.Pestana(TMarcoDatos::TabAsig);
        RejillaDatos& lineas = *marco.rejilla(TMarcoDatos::TabAsig);
        for (int f = 0; f < kAsignaturas.size(); ++f) {
            if (f > 0) QTest::keyClick(&lineas, Qt::Key_Down);  // a new line at the end
            EnCelda(&lineas, f, "ASIG", kAsignaturas[f]);
            EnCelda(&lineas, f, "GRUP", QStringLiteral("1A"));
            EnCelda(&lineas, f, "PROF", kProfesores[std::min(f / 2, 3)]);
            EnCelda(&lineas, f, "NHORAS", QStringLiteral("5"));  // the sessions take their default
        }
        QCOMPARE(M().NumAsig, static_cast<int>(kAsignaturas.size()));

        puertos_->mensajes.mostrados.clear();
        puertos_->mensajes.respuestas = {IdNo};  // no checks: the full week gives warnings
        GenerarDesdeElMenu(ventana);
        QVERIFY2(puertos_->mensajes.mostrados.size() == 1, puertos_->mensajes.mostrados.back().texto.c_str());  // the checks' question
        QCOMPARE(static_cast<int>(Ejecucion().NumSinColocar), 0);
        QCOMPARE(static_cast<int>(Ejecucion().TotalSesiones), kDias * kPeriodos);

        // Every teacher's view shows the seven periods and all his lessons.
        ventana.Layout(3);
        TMarcoSoluc& soluc = *ventana.marcoSoluc();
        ElegirPestana(soluc.paginas(), TMarcoSoluc::TabProfe);
        int lecciones = 0;
        for (int p = 0; p < kProfesores.size(); ++p) {
            if (p > 0) QTest::mouseClick(soluc.navegador(TipoRecurso::Prof)->boton(BotonNavegador::Siguiente), Qt::LeftButton);
            QCOMPARE(soluc.rejilla(VistaProfe)->disposicion().numPeriodosVista, kPeriodos);
            lecciones += LeccionesEnVista(soluc, VistaProfe);
        }
        QCOMPARE(lecciones, kDias * kPeriodos);
        Capturar(&ventana, "camino_profesor");

        // The group's timetable printed: every lesson, the last period's
        // bell time and today's date as Spain writes it.
        vista_.pdf = temporal_.filePath(QStringLiteral("grupo.pdf"));
        const Puerto<PuertoVistaPrevia>::Instalacion conVista(vista_);
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        QApplication::processEvents();  // back in front before the user picks the tab
        ElegirPestana(soluc.paginas(), TMarcoSoluc::TabGrupo);
        soluc.paginas()->tabBar()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EnDialogo("FormSelecImprimir", [](QWidget* w) { QTest::mouseClick(Hijo<QPushButton>(w, "BOK"), Qt::LeftButton); },
                  [&] { QTest::mouseClick(ventana.paneles().botones.value(QStringLiteral("SpeedButton9")), Qt::LeftButton); });
        QCOMPARE(vista_.vistas.size(), std::size_t{1});
        QVERIFY(vista_.ultima().pdfEscrito);
        const QString texto = TextoPdf(vista_.pdf);
        QVERIFY2(!texto.isEmpty(), "pdftotext");
        for (const QString& asignatura : kAsignaturas)
            QVERIFY2(texto.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(asignatura))) == kDias,
                     qPrintable(asignatura + QStringLiteral(" en:\n") + texto));
        QVERIFY2(texto.contains(kTimbres.last()), qPrintable(texto));
        const QString hoy = QLocale(QLocale::Spanish, QLocale::Spain).toString(QDate::currentDate(), QLocale::ShortFormat);
        QVERIFY2(texto.contains(hoy), qPrintable(hoy + QStringLiteral(" en:\n") + texto));
    }
};

QTEST_MAIN(PruebaCaminoCompleto)
#include "prueba_camino_completo.moc"
