// With "Sincro" ticked, moving through the teachers of the data frame moves
// the docked solution frame along while it shows one teacher; not when the
// box is clear, when it shows another tab, or while a floating solution
// frame is open.
#include <QtTest>

#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/ventana_escuela.h"
#include "dataentry/marco_datos.h"
#include "platform/db/tabla.h"
#include "platform/grid/navegador_datos.h"
#include "solution/marco_soluc.h"

using namespace medranto;

namespace {

void Pestana(QTabWidget* paginas, int p) {
    QTabBar* barra = paginas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(p).center());
    QApplication::processEvents();
}

QString Abrev(Tabla& t) { return QString::fromStdString(t.Campo("ABREV").ComoUtf8()); }

}  // namespace

class PruebaSincro : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    // The next teacher through the data frame's navigator; the teacher
    // shown by the docked solution frame afterwards.
    QString SiguienteProfesor() {
        TMarcoDatos* datos = ventana_->marcoDatos();
        NavegadorDatos* nav = datos->paginaRecurso(TipoRecurso::Prof).navegador;
        QTest::mouseClick(nav->boton(BotonNavegador::Siguiente), Qt::LeftButton);
        QApplication::processEvents();
        return Abrev(*ventana_->marcoSoluc()->tablaNavegacion(TipoRecurso::Prof));
    }
    QString ProfesorDeDatos() { return Abrev(modulo_->dm.TablaProf); }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        modulo_ = std::make_unique<ModuloConPuertos>();
        QVERIFY(AbrirEscuela(entorno_, modulo_->dm, ventana_));
        ventana_->Layout(1);
        Pestana(ventana_->marcoDatos()->paginas(), TMarcoDatos::TabProfes);
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    void laSolucionSigueAlProfesor() {
        auto* sincro = ventana_->findChild<QCheckBox*>(QStringLiteral("CBSincro"));
        QVERIFY(sincro->isChecked());
        Pestana(ventana_->marcoSoluc()->paginas(), TMarcoSoluc::TabProfe);
        Pestana(ventana_->marcoDatos()->paginas(), TMarcoDatos::TabProfes);
        for (int i = 0; i < 3; ++i) {
            const QString mostrado = SiguienteProfesor();
            QCOMPARE(mostrado, ProfesorDeDatos());
        }

        // Cleared box: the solution frame stays. (The data tool panel that
        // holds the box is not shown yet, so the box is set from code.)
        sincro->setChecked(false);
        QCOMPARE(SincroActiva, uint8_t(0));
        const QString quieto = Abrev(*ventana_->marcoSoluc()->tablaNavegacion(TipoRecurso::Prof));
        const QString mostrado = SiguienteProfesor();
        QCOMPARE(mostrado, quieto);
        QVERIFY(ProfesorDeDatos() != quieto);
        sincro->setChecked(true);
        QCOMPARE(SincroActiva, uint8_t(1));

        // Another tab of the solution frame: it stays.
        Pestana(ventana_->marcoSoluc()->paginas(), TMarcoSoluc::TabGrupo);
        Pestana(ventana_->marcoDatos()->paginas(), TMarcoDatos::TabProfes);
        const QString enGrupos = Abrev(*ventana_->marcoSoluc()->tablaNavegacion(TipoRecurso::Prof));
        QCOMPARE(SiguienteProfesor(), enGrupos);
        Pestana(ventana_->marcoSoluc()->paginas(), TMarcoSoluc::TabProfe);
        Pestana(ventana_->marcoDatos()->paginas(), TMarcoDatos::TabProfes);
        const QString deNuevo = SiguienteProfesor();
        QCOMPARE(deNuevo, ProfesorDeDatos());

        // A floating frame open: the docked one stays.
        TMarcoSoluc* acoplado = ventana_->marcoSoluc();
        ventana_->CrearMarcoSoluc();
        TMarcoSoluc* flotante = ventana_->marcoSoluc();
        QVERIFY(flotante != acoplado);
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        const QString antes = Abrev(*acoplado->tablaNavegacion(TipoRecurso::Prof));
        const QString antesFlotante = Abrev(*flotante->tablaNavegacion(TipoRecurso::Prof));
        SiguienteProfesor();
        QCOMPARE(Abrev(*acoplado->tablaNavegacion(TipoRecurso::Prof)), antes);
        QCOMPARE(Abrev(*flotante->tablaNavegacion(TipoRecurso::Prof)), antesFlotante);
        flotante->close();
    }
};

QTEST_MAIN(PruebaSincro)
#include "prueba_sincro.moc"
