// Cut, copy, paste and delete of the rows selected in the data frame's
// grids, and the line commands (insert, suppress and recover, duplicate,
// replicate): the ClipBoard table takes the columns of the table the rows
// come from, every row pasted, recovered or copied gets a record of its
// own (or the user is told how many could not be placed), a paste from a
// table of other columns does nothing; the main window's keys reach the
// same commands.
#include <QtTest>

#include <QAction>
#include <QMenu>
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

private slots:
    void initTestCase() { QVERIFY(Iniciar()); }
    void init() { QVERIFY(MostrarConComandos()); }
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

    // Suppress keeps the line for Recover, which brings it back beside the
    // current row under an ID of its own, never the one it had: here that
    // record went meanwhile to a duplicate.
    void suprimirYRecuperarDanUnIdPropio() {
        RejillaDatos& r = Asignaturas();
        Tabla& t = r.tabla();
        Pulsar(r, Fila(r, "MAT", "1B"), "GRUP");
        const int64_t id = t.Campo("ID").ComoEntero();
        marco_->SuprimirLinea();
        QCOMPARE(t.NumeroRegistros(), 3);
        QCOMPARE(M().Asignaturas[static_cast<std::size_t>(id)].id, IdVacio);
        QVERIFY(comandos_["MRecuperarLinea"]);
        Pulsar(r, Fila(r, "LEN", "1A"), "GRUP");
        const int64_t n = t.Campo("N").ComoEntero();
        marco_->InsertarLinea();  // takes the record the suppressed line left free
        Horario().DatosModificados = false;
        marco_->RecuperarLinea();
        QCOMPARE(t.NumeroRegistros(), 5);
        const std::vector<int64_t> ids = Ids(t);
        QCOMPARE(std::set<int64_t>(ids.begin(), ids.end()).size(), std::size_t(5));
        const int fila = Fila(r, "MAT", "1B");
        QVERIFY(fila >= 0);
        const std::vector<Valor>& recuperada = t.FilaEn(fila);
        const int64_t nuevo = recuperada[static_cast<std::size_t>(t.IndiceCampo("ID"))].ComoEntero();
        QCOMPARE(recuperada[static_cast<std::size_t>(t.IndiceCampo("N"))].ComoEntero(), n);
        QCOMPARE(QByteArray(M().Asignaturas[static_cast<std::size_t>(nuevo)].GRUP.str()), QByteArray("1B"));
        QVERIFY(Horario().DatosModificados);
    }

    // A subject name used only by a plan line asks before it goes; No
    // changes nothing; once gone it cannot be recovered.
    void suprimirUnNombreDelPlanPregunta() {
        marco_.reset();
        Nombre(2, "ING", "Ingl\xE9s");
        M().AsigProfs[0].nomAsig = 2;
        M().AsigProfs[0].ASIG.asignar("ING");
        marco_ = MarcoMostrado();
        QVERIFY(marco_);
        marco_->EstadoComandos = [this](const char* c, bool activo) { comandos_[c] = activo; };
        RejillaDatos& r = *marco_->rejilla(TMarcoDatos::TabNomAsg);
        int fila = -1;
        for (int f = 0; f < r.modelo().rowCount(); ++f)
            if (Celda(r, f, "ABREV") == QLatin1String("ING")) fila = f;
        QVERIFY(fila >= 0);
        Pulsar(r, fila, "NOMBRE");
        modulo_->mensajes.respuestas = {IdNo, IdSi};
        marco_->SuprimirLinea();
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(1));
        QVERIFY(modulo_->mensajes.mostrados[0].texto.rfind("Hay asignaturas que usan este nombre", 0) == 0);
        QCOMPARE(r.tabla().NumeroRegistros(), 3);
        QCOMPARE(M().NomAsigs[2].id, 2);
        QVERIFY(!modulo_->dm.FDConnectionTemp.ExisteTabla("ClipBoard") ||
                modulo_->dm.FDConnectionTemp.Consultar("SELECT COUNT(*) FROM ClipBoard", {}).ComoEntero() == 0);
        marco_->SuprimirLinea();
        QCOMPARE(r.tabla().NumeroRegistros(), 2);
        QCOMPARE(M().NomAsigs[2].id, IdVacio);
        QVERIFY(!comandos_["MRecuperarLinea"]);
    }

    // On the teacher tab the copy goes after the teacher's lines.
    void duplicarEnUnProfesorVaAlFinal() {
        Pestana(TMarcoDatos::TabProfes);
        RejillaDatos& r = *marco_->paginaRecurso(TipoRecurso::Prof).detalle;
        QCOMPARE(r.modelo().rowCount(), 2);
        Pulsar(r, 0, "GRUP");
        Horario().DatosModificados = false;
        Tabla& t = r.tabla();
        const std::vector<int64_t> antes = Ids(t);
        marco_->DuplicarLinea();
        QVERIFY(Horario().DatosModificados);
        QCOMPARE(t.NumeroRegistros(), 3);
        // The copy has the largest number of the teacher's lines.
        const auto n = [&t](int f) { return t.FilaEn(f)[static_cast<std::size_t>(t.IndiceCampo("N"))].ComoEntero(); };
        int copia = -1;
        for (int f = 0; f < 3; ++f)
            if (std::find(antes.begin(), antes.end(), Ids(t)[static_cast<std::size_t>(f)]) == antes.end()) copia = f;
        QVERIFY(copia >= 0);
        for (int f = 0; f < 3; ++f)
            if (f != copia) QVERIFY(n(f) < n(copia));
        const std::vector<int64_t> ids = Ids(t);
        QCOMPARE(std::set<int64_t>(ids.begin(), ids.end()).size(), std::size_t(3));
    }

    // A line of an undetermined teacher copied to every real teacher; the
    // line itself stays.
    void replicarUnaLineaIndeterminada() {
        marco_.reset();
        Linea(4, "MAT", "1B", "*", "", "2", "11");
        marco_ = MarcoMostrado();
        QVERIFY(marco_);
        RejillaDatos& r = Asignaturas();
        int fila = -1;
        for (int f = 0; f < r.modelo().rowCount(); ++f)
            if (Celda(r, f, "PROF") == QLatin1String("*")) fila = f;
        QVERIFY(fila >= 0);
        Pulsar(r, fila, "GRUP");
        Horario().DatosModificados = false;
        marco_->ReplicarLinea(TipoRecurso::Prof);
        QVERIFY(Horario().DatosModificados);
        QCOMPARE(r.tabla().NumeroRegistros(), 7);
        QStringList profes;
        for (int f = 0; f < r.modelo().rowCount(); ++f)
            if (Celda(r, f, "ASIG") == QLatin1String("MAT") && Celda(r, f, "GRUP") == QLatin1String("1B") &&
                Celda(r, f, "NHORAS") == QLatin1String("2"))
                profes << Celda(r, f, "PROF");
        profes.sort();
        QCOMPARE(profes, (QStringList{QStringLiteral("*"), QStringLiteral("ANA"), QStringLiteral("LUIS")}));
    }

    // With no record left, Insert adds nothing and renumbers nothing.
    void insertarSinSitioNoTocaOtrasFilas() {
        RejillaDatos& r = Asignaturas();
        Pulsar(r, 1, "GRUP");
        for (int i = 4; i < MaxAsig; ++i) M().Asignaturas[static_cast<std::size_t>(i)].id = i;
        Tabla& t = r.tabla();
        std::vector<int64_t> antes;
        for (int f = 0; f < 4; ++f) antes.push_back(t.FilaEn(f)[static_cast<std::size_t>(t.IndiceCampo("N"))].ComoEntero());
        marco_->InsertarLinea();
        QCOMPARE(t.NumeroRegistros(), 4);
        for (int f = 0; f < 4; ++f) QCOMPARE(t.FilaEn(f)[static_cast<std::size_t>(t.IndiceCampo("N"))].ComoEntero(), antes[static_cast<std::size_t>(f)]);
        for (int i = 4; i < MaxAsig; ++i) M().Asignaturas[static_cast<std::size_t>(i)].id = IdVacio;
        QCOMPARE(t.NumRegistro(), 2);  // still on the row clicked
        marco_->InsertarLinea();
        QCOMPARE(t.NumeroRegistros(), 5);
        QCOMPARE(t.Campo("N").ComoEntero(), antes[1]);
    }

    // A right click opens the grids' menu with the commands of the tab.
    void elMenuDeLaRejilla() {
        RejillaDatos& r = Asignaturas();
        QTest::mouseClick(r.viewport(), Qt::RightButton, {}, Centro(r, Fila(r, "LEN", "1B"), "GRUP"));
        QMenu* menu = marco_->menuEdicion();
        QTRY_VERIFY(menu->isVisible());
        auto accion = [menu](const char* nombre) { return menu->findChild<QAction*>(QString::fromLatin1(nombre)); };
        QVERIFY(accion("MSuprimirLinea")->isEnabled() && accion("MReplicarLinea")->isEnabled());
        QVERIFY(!accion("MPegar")->isEnabled() && !accion("MCortar")->isEnabled());
        menu->hide();
        accion("MSuprimirLinea")->trigger();
        QCOMPARE(r.tabla().NumeroRegistros(), 3);
        QCOMPARE(Fila(r, "LEN", "1B"), -1);
        QVERIFY(accion("MRecuperarLinea")->isEnabled());
    }

    // Through the main window: two names selected with Ctrl-clicks, Ctrl+C,
    // another row, Ctrl+V: two more names with their own IDs.
    void lasTeclasDeLaVentanaCopianYPegan() {
        marco_.reset();
        TMainForm ventana;
        QVERIFY(HorarioNuevo(ventana));
        RejillaDatos& r = Mecanografo(*ventana.marcoDatos())
                              .Nombres({QStringLiteral("MAT"), QStringLiteral("LEN"), QStringLiteral("ING")});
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
        // Each tab offers its own commands; the rest are off.
        auto activa = [&ventana](const char* c) { return ventana.accion(QString::fromLatin1(c))->isEnabled(); };
        QVERIFY(activa("MInsertar") && activa("MBuscar") && !activa("MFiltro") && !activa("MReplicarLinea"));
        Mecanografo teclas(*ventana.marcoDatos());
        teclas.Pestana(TMarcoDatos::TabAsig);
        QVERIFY(activa("MFiltro") && activa("MReplicarLinea") && activa("MDuplicarLinea") && !activa("MPegar"));
        teclas.Pestana(TMarcoDatos::TabComent);
        for (const char* c : {"MInsertar", "MSuprimirLinea", "MBuscar", "MFiltro", "MCortar"}) QVERIFY2(!activa(c), c);
        Horario().DatosModificados = false;
    }  // the main window frees the model as it closes: this test runs last
};

QTEST_MAIN(PruebaDeposito)
#include "prueba_deposito.moc"
