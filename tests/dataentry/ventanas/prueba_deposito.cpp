// Cut, copy, paste and delete of the rows selected in the data frame's
// grids: the ClipBoard table takes the columns of the table the rows come
// from, a paste gives every row a record of its own (or says how many it
// could not place), a paste from a table of other columns does nothing;
// and the main window's keys reach the same commands.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <map>
#include <memory>
#include <set>

#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/modulo.h"
#include "comun/centro_marco_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/teclado_marco.h"
#include "dataentry/marco_datos.h"
#include "model/modelo.h"
#include "platform/grid/rejilla_datos.h"

using namespace medranto;

namespace {

void CtrlClic(RejillaDatos& r, int fila) {
    QTest::mouseClick(r.viewport(), Qt::LeftButton, Qt::ControlModifier, Centro(r, fila, "GRUP"));
    QApplication::processEvents();
}

std::vector<int64_t> Ids(Tabla& t) {
    std::vector<int64_t> ids;
    for (int f = 0; f < t.NumeroRegistros(); ++f) ids.push_back(t.FilaEn(f)[static_cast<std::size_t>(t.IndiceCampo("ID"))].ComoEntero());
    return ids;
}

}  // namespace

class PruebaDeposito : public QObject, BancoCentro {
    Q_OBJECT
    std::map<std::string, bool> comandos_;

private slots:
    void initTestCase() { QVERIFY(Iniciar()); }
    void init() {
        QVERIFY(Preparar());
        marco_ = MarcoMostrado();
        QVERIFY(marco_);
        comandos_.clear();
        marco_->EstadoComandos = [this](const char* c, bool activo) { comandos_[c] = activo; };
    }
    void cleanup() { marco_.reset(); }
    void cleanupTestCase() { modulo_.reset(); }

    // Copy without a selection empties ClipBoard, gives it the columns of
    // the lines and enables Paste; that Paste adds nothing but marks the
    // input changed.
    void copiarSinSeleccionDejaElDepositoVacio() {
        RejillaDatos& r = Asignaturas();
        Horario().DatosModificados = false;
        marco_->Copiar();
        QVERIFY(comandos_["MPegar"]);
        BaseDatos& temporal = modulo_->dm.FDConnectionTemp;
        const std::vector<ColumnaTabla> columnas = temporal.Columnas("ClipBoard");
        const std::vector<ColumnaTabla>& origen = r.tabla().Columnas();
        QCOMPARE(columnas.size(), origen.size());
        for (std::size_t i = 0; i < columnas.size(); ++i) {
            QCOMPARE(columnas[i].nombre, origen[i].nombre);
            QCOMPARE(columnas[i].tipo, origen[i].tipo);  // type and size
        }
        QCOMPARE(temporal.Consultar("SELECT COUNT(*) FROM ClipBoard", {}).ComoEntero(), int64_t(0));
        marco_->Pegar();
        QCOMPARE(r.modelo().rowCount(), 4);
        QVERIFY(Horario().DatosModificados);
    }

    // Two lines pasted twice: four rows with four new IDs and four model
    // records, all numbered as the row that was current.
    void pegarDosVecesDaRegistrosPropios() {
        RejillaDatos& r = Asignaturas();
        CtrlClic(r, Fila(r, "MAT", "1A"));
        CtrlClic(r, Fila(r, "LEN", "1B"));
        marco_->Copiar();
        Pulsar(r, Fila(r, "LEN", "1A"), "GRUP");
        const int64_t n = r.tabla().Campo("N").ComoEntero();
        marco_->Pegar();
        marco_->Pegar();
        Tabla& t = r.tabla();
        QCOMPARE(t.NumeroRegistros(), 8);
        const std::vector<int64_t> ids = Ids(t);
        QCOMPARE(std::set<int64_t>(ids.begin(), ids.end()).size(), std::size_t(8));
        int nuevas = 0;
        for (int64_t id : ids) {
            if (id < 4) continue;
            ++nuevas;
            const TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(id)];
            QCOMPARE(a.id, int32_t(id));
            QVERIFY(QByteArray(a.ASIG.str()) == "MAT" || QByteArray(a.ASIG.str()) == "LEN");
            const int fila = t.PosicionDeMarcador(modulo_->dm.FDConnection.Consultar("SELECT rowid FROM Asig WHERE ID = ?", {Valor::Entero(id)}).ComoEntero());
            QCOMPARE(t.FilaEn(fila)[static_cast<std::size_t>(t.IndiceCampo("N"))].ComoEntero(), n);
        }
        QCOMPARE(nuevas, 4);
        QCOMPARE(M().NumAsig, 8);
        QVERIFY(Horario().DatosModificados);
    }

    // With every record of the lines in use nothing is pasted, no two rows
    // share an ID, and the user is told how many rows stayed out.
    void conElModeloLlenoNadaSePegaYSeDice() {
        RejillaDatos& r = Asignaturas();
        CtrlClic(r, 0);
        CtrlClic(r, 1);
        marco_->Copiar();
        for (int i = 4; i < MaxAsig; ++i) M().Asignaturas[static_cast<std::size_t>(i)].id = i;
        marco_->Pegar();
        QCOMPARE(r.tabla().NumeroRegistros(), 4);
        const std::vector<int64_t> ids = Ids(r.tabla());
        QCOMPARE(std::set<int64_t>(ids.begin(), ids.end()).size(), std::size_t(4));
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(1));
        QVERIFY(modulo_->mensajes.mostrados[0].texto.rfind("2 filas no se han pegado", 0) == 0);
    }

    // Rows of another table are never pasted; Cut takes rows out of the
    // model and Paste brings them back under new records; Delete keeps nothing.
    void cortarBorrarYPegarDeOtraTabla() {
        RejillaDatos& nombres = *marco_->rejilla(TMarcoDatos::TabNomAsg);
        QTest::mouseClick(nombres.viewport(), Qt::LeftButton, Qt::ControlModifier, Centro(nombres, 0, "NOMBRE"));
        marco_->Copiar();
        RejillaDatos& r = Asignaturas();
        QVERIFY(marco_->DepositoIncompatible());
        marco_->Pegar();
        QCOMPARE(r.tabla().NumeroRegistros(), 4);
        const int fila = Fila(r, "MAT", "1B");
        CtrlClic(r, fila);
        const int64_t id = r.tabla().Campo("ID").ComoEntero();
        marco_->Cortar();
        QCOMPARE(r.tabla().NumeroRegistros(), 3);
        QCOMPARE(M().Asignaturas[static_cast<std::size_t>(id)].id, IdVacio);
        QVERIFY(comandos_["MPegar"]);
        QVERIFY(!comandos_["MCortar"]);
        marco_->Pegar();
        QCOMPARE(r.tabla().NumeroRegistros(), 4);
        QVERIFY(Fila(r, "MAT", "1B") >= 0);
        CtrlClic(r, Fila(r, "LEN", "1A"));
        marco_->Borrar();
        QCOMPARE(r.tabla().NumeroRegistros(), 3);
        QVERIFY(!comandos_["MPegar"]);
        QCOMPARE(M().Asignaturas[1].id, IdVacio);
    }

    // Through the main window: two names selected with Ctrl-clicks, Ctrl+C,
    // another row, Ctrl+V: two more names with their own IDs.
    void lasTeclasDeLaVentanaCopianYPegan() {
        marco_.reset();
        TMainForm ventana;
        QVERIFY(HorarioNuevo(ventana));
        TMarcoDatos& marco = *ventana.marcoDatos();
        RejillaDatos& r = *marco.rejilla(TMarcoDatos::TabNomAsg);
        Mecanografo teclas(marco);
        teclas.Celda(r, 0, "ABREV", QStringLiteral("MAT"));
        QTest::keyClick(&r, Qt::Key_Down);
        teclas.Celda(r, 1, "ABREV", QStringLiteral("LEN"));
        QTest::keyClick(&r, Qt::Key_Down);
        teclas.Celda(r, 2, "ABREV", QStringLiteral("ING"));
        QTest::mouseClick(r.viewport(), Qt::LeftButton, Qt::ControlModifier, Centro(r, 0, "NOMBRE"));
        QTest::mouseClick(r.viewport(), Qt::LeftButton, Qt::ControlModifier, Centro(r, 1, "NOMBRE"));
        QTest::keyClick(&r, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(ventana.accion(QStringLiteral("MPegar"))->isEnabled());
        Pulsar(r, 2, "NOMBRE");
        QTest::keyClick(&r, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        const std::vector<int64_t> ids = Ids(r.tabla());
        QCOMPARE(ids.size(), std::size_t(5));
        QCOMPARE(std::set<int64_t>(ids.begin(), ids.end()).size(), std::size_t(5));
        QCOMPARE(M().NumNomAsig, 5);
        QCOMPARE(QByteArray(M().NomAsigs[3].ABREV.str()) + QByteArray(M().NomAsigs[4].ABREV.str()), QByteArray("MATLEN"));
        Horario().DatosModificados = false;
    }  // the main window frees the model as it closes: this test runs last
};

QTEST_MAIN(PruebaDeposito)
#include "prueba_deposito.moc"
