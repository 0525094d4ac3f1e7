// Commands of the data frame that the solution frame beside it follows, on
// a generated school opened in the main window: the first arrangement of a
// connection rebuilt after its placed sessions were taken out lists them
// at once among the unplaced sessions; the sort buttons of the teacher,
// group and room tabs order the solution frame's navigators too.
#include <QtTest>

#include <QApplication>
#include <QPushButton>
#include <map>
#include <memory>

#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "comun/soluc_prueba.h"
#include "dataentry/marco_datos.h"
#include "editors/distri_conex.h"
#include "model/distribucion_nivel.h"
#include "model/mensajes.h"
#include "platform/db/tabla.h"
#include "solution/informes_soluc.h"
#include "solution/marco_soluc.h"

using namespace medranto;

namespace {

// The values of a field over a table's rows in its order; the table keeps
// its row and tells nobody.
QStringList Valores(Tabla& t, const char* campo) {
    QStringList valores;
    const int64_t marca = t.Marcador();
    t.DesactivarControles();
    for (t.Primero(); !t.Eof(); t.Siguiente()) valores << QString::fromStdString(t.Campo(campo).ComoUtf8());
    if (marca) t.IrAMarcador(marca);
    t.ActivarControles();
    return valores;
}

}  // namespace

class PruebaDatosYSoluc : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoDatos& Datos() { return *ventana_->marcoDatos(); }
    TMarcoSoluc& Soluc() { return *ventana_->marcoSoluc(); }

private slots:
    void initTestCase() {
        std::string ruta;
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta));
        QVERIFY(ventana_->marcoDatos());
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // Taking a connection's placed sessions out shows in the unplaced list
    // of the solution frame, without another command.
    void laPrimeraDistribucionSeVeEnLaSolucion() {
        ElegirPestana(Soluc().paginas(), TMarcoSoluc::TabSinColocar);
        RejillaInforme* sinColocar = Soluc().informes()->rejilla(Informe::NoColocadas);
        const int antes = sinColocar->model()->rowCount();
        ElegirPestana(Datos().paginas(), TMarcoDatos::TabConex);
        QApplication::processEvents();
        TFormDistriConex* panel = Datos().panelConex();
        QVERIFY(panel && panel->isVisible());
        const int n = panel->ConexActual();
        const TConexion* con = ConexionConMatriz(n);
        QVERIFY(con);
        int colocadas = 0;
        for (int i = 0; i <= M().UltimaSesion; ++i) {
            const TSesion& s = M().Sesiones[static_cast<std::size_t>(i)];
            colocadas += s.asignatura != IdVacio && s.ncon == n && s.colocada() ? 1 : 0;
        }
        QVERIFY(colocadas > 0);
        modulo_->mensajes.mostrados.clear();
        modulo_->mensajes.respuestas = {IdSi};
        QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("BActDistribSes")), Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(!modulo_->mensajes.mostrados.empty());
        QCOMPARE(modulo_->mensajes.mostrados[0].flags, int(MsgSiNoAviso));
        for (int i = 0; i <= M().UltimaSesion; ++i) {
            const TSesion& s = M().Sesiones[static_cast<std::size_t>(i)];
            if (s.asignatura != IdVacio && s.ncon == n) QVERIFY(!s.colocada());
        }
        QCOMPARE(sinColocar->model()->rowCount(), antes + colocadas);
        Capturar(ventana_.get(), QStringLiteral("conexion_quitada"));
    }

    // A sort button orders the tab's tables and the solution frame's
    // navigator alike; numbers and names give different orders here
    // ("Profesor 10" comes before "Profesor 2").
    void losBotonesDeOrdenOrdenanLaSolucion() {
        ElegirPestana(Datos().paginas(), TMarcoDatos::TabProfes);
        QApplication::processEvents();
        Tabla* nav = Soluc().tablaNavegacion(TipoRecurso::Prof);
        QVERIFY(nav && nav->Activa());
        Tabla& profes = modulo_->dm.TablaProf;
        std::map<std::string, QStringList> ordenes;
        for (const char* boton : {"BNumProf", "BNombreProf", "BAbrevProf", "BNumProf"}) {
            QTest::mouseClick(Datos().findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
            QApplication::processEvents();
            QCOMPARE(Valores(*nav, "ABREV"), Valores(profes, "ABREV"));
            ordenes[boton] = Valores(*nav, "NOMBRE");
        }
        QVERIFY(ordenes["BNumProf"] != ordenes["BNombreProf"]);
        QStringList nombres = ordenes["BNombreProf"];
        std::sort(nombres.begin(), nombres.end());
        QCOMPARE(ordenes["BNombreProf"], nombres);
    }
};

QTEST_MAIN(PruebaDatosYSoluc)
#include "prueba_datos_y_soluc.moc"
