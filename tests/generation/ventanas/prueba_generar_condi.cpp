/*
 * Drives the generation settings dialog with mouse clicks and keys, then checks three places: the
 * shared settings object, the ConfGen table and the texts on the controls. One data module and one
 * scripted message port serve all the tests, and init() puts the settings, the table, the script
 * and the modified flag back before a test starts. A test fills that global state first and builds
 * the dialog afterwards, because the dialog takes its starting values from it. Answers to a
 * question must be placed in the script before the click that raises it, since the click does not
 * return until the question is answered.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "comun/entorno_ventanas.h"
#include "comun/puertos_prueba.h"
#include "comun/sin_raton.h"
#include "comun/ventana_prueba.h"
#include "generation/condiciones.h"
#include "generation/estado_generacion.h"
#include "generation/ventanas/generar_condi.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "platform/ui/traduccion_ventanas.h"

using namespace medranto;

namespace {

// Returns a reference, so an assignment through C() changes the settings the dialog itself works
// on. Fields are compared through load(), as QCOMPARE wants the same plain type on both sides.
TCondicionesGeneracion& C() { return CondicionesGeneracion(); }

// A click on the button; on a radio button's indicator, as its row is wider
// than its caption.
void Pulsar(QAbstractButton* b) {
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    // A radio button takes clicks over its indicator and caption, not over its whole rectangle. On
    // a row 300 pixels wide the centre, x = 150, could fall past a short caption and change
    // nothing, while x = 8 lands on the indicator.
    QTest::mouseClick(b, Qt::LeftButton, {}, radio ? QPoint(8, b->height() / 2) : b->rect().center());
}
void Pulsar(QWidget& w, const char* boton) { Pulsar(Hijo<QAbstractButton>(w, boton)); }

}  // namespace

// The fixture shares one module among its tests. The ports and the global DataMod hold bare
// pointers to members of this object, so cleanupTestCase() must clear them before those members
// go.
class PruebaGenerarCondi : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    // Owns the module that the global DataMod points to between initTestCase() and
    // cleanupTestCase().
    std::unique_ptr<TDataMod> modulo_;
    // Takes its replies from `respuestas` and keeps the messages in `mostrados`, in the order they
    // were shown.
    PuertoMensajesGuion mensajes_;

    Tabla& ConfGen() { return DataMod->TablaConfGen; }
    // Both strings go into the SQL text as they are, so the caller writes the quotes round text
    // values: "N, DESCRIP" with "1, 'uno'" gives INSERT INTO ConfGen (N, DESCRIP) VALUES (1,
    // 'uno'). Columns that are not named get whatever the table gives by default, which some tests
    // rely on.
    void Insertar(const QString& columnas, const QString& valores) {
        DataMod->FDConnection.Ejecutar(
            QStringLiteral("INSERT INTO ConfGen (%1) VALUES (%2)").arg(columnas, valores).toStdString(), {}, "ConfGen");
    }
    // QFile::copy refuses to overwrite, so a given name can be copied once into the temporary
    // program folder.
    void CopiarArbol(const char* nombre) {
        const QString origen = QStringLiteral(MEDRANTO_RECURSOS "/") + QString::fromLatin1(nombre);
        QVERIFY(QFile::copy(origen, entorno_.carpetaPrograma() + "/" + nombre));
    }
    // Expands the family's node and clicks one of its options.
    void ElegirOpcion(TFormGenerarCondi& d, Familia f, int indice) {
        QTreeWidgetItem* nodo = d.nodoFamilia(f);
        QVERIFY(nodo);
        // The option's button sits inside the tree below its family, so the node has to be open
        // before a click can land on it. The index counts from 0, as in AplicarOpcion and
        // OpcionActual.
        nodo->setExpanded(true);
        QRadioButton* rb = d.opcion(f, indice);
        QVERIFY(rb);
        Pulsar(rb);
    }
    // `fila` counts from 0. visualRect gives viewport coordinates, which is why the click goes to
    // the viewport and not to the table widget.
    void ClicEnFila(TFormGenerarCondi& d, int fila) {
        QTableView* grid = Hijo<QTableView>(d, "wwDBGridCondiPredef");
        const QRect celda = grid->visualRect(grid->model()->index(fila, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, celda.center());
    }
    // The family must be in the tree now shown, as the pointer is not checked here:
    // MostrarCambios, for one, has no node under the conventional generation.
    QString Nodo(TFormGenerarCondi& d, Familia f) { return d.nodoFamilia(f)->text(0); }

private slots:
    void initTestCase() {
        QVERIFY(CrearModelo() == 1);
        PrepararCarpetaPrograma();
        modulo_ = std::make_unique<TDataMod>();
        // The global has to be set before anything uses ConfGen() or Insertar(), since both reach
        // the database through it.
        DataMod = modulo_.get();
        QCOMPARE(RenovarBasesTrabajo(*modulo_), 1);
        CarpetaPrograma.asignar(entorno_.carpetaPrograma().toLocal8Bit().constData());
        // The copies go to the folder that CarpetaPrograma was given on the line above.
        CopiarArbol("nodos1.tvw");
        CopiarArbol("nodos2.tvw");
        Puerto<PuertoMensajes>::Instalar(&mensajes_);
    }
    void cleanupTestCase() {
        // Teardown runs backwards: the port is taken out while mensajes_ still exists, and DataMod
        // is cleared before the module is destroyed, so no global is left pointing at a dead
        // object.
        Puerto<PuertoMensajes>::Instalar(nullptr);
        DataMod = nullptr;
        modulo_.reset();
        LiberarModelo();
    }
    void init() {
        // Assigning a fresh object restores the defaults. Some checks depend on them, such as the
        // Potencia of 6 in elegirConfiguracionYCerrar().
        C() = TCondicionesGeneracion{};
        Ejecucion() = TEjecucionGeneracion{};
        M().usarMediasHoras = M().ponerEnterasEnMedias = 0;
        // The table starts closed and empty, so a test that finds it active knows that the dialog
        // opened it.
        ConfGen().Cerrar();
        DataMod->VaciarTabla(ConfGen());
        // Drops unused answers and old messages, so mostrados.at(0) is the first message of the
        // running test. The object keeps its address, and the installed port stays valid.
        mensajes_ = PuertoMensajesGuion{};
        Horario().DatosModificados = false;
    }

    // A quick test resets every family to its first option; back at the
    // advanced generation the tree shows those options checked.
    void pruebaRapidaReiniciaLasFamilias() {
        // Three families are moved away from option 0 first; otherwise the reset to 0 checked
        // below would prove nothing.
        C().TipoGeneracion = GenAvanzada;
        AplicarOpcion(Familia::Alternancia, 3);
        AplicarOpcion(Familia::Prohibiciones, 1);
        AplicarOpcion(Familia::AsigPonderacionAlta, 2);
        TFormGenerarCondi d(nullptr);
        // isVisible() is false for the children of a window that is not shown, so the dialog must
        // be shown before the visibility checks mean anything.
        d.show();
        QVERIFY(Hijo<QRadioButton>(d, "RBGenAvanzada")->isChecked());
        QCOMPARE(Nodo(d, Familia::Alternancia), QStringLiteral("Alternancia (Abs)"));
        // The comparison is exact: this caption has no space before the bracket, unlike
        // "Alternancia (Abs)".
        QCOMPARE(Nodo(d, Familia::AsigPonderacionAlta), QStringLiteral("Asig. con ponderación alta(Fin)"));
        QVERIFY(d.nodoFamilia(Familia::MostrarCambios));
        QVERIFY(d.opcion(Familia::Alternancia, 3)->isChecked());
        QVERIFY(ConfGen().Activa());

        Pulsar(d, "RBPruebaRapidaSinCond");
        QCOMPARE(C().TipoGeneracion.load(), GenRapidaSinCond);
        for (Familia f : OrdenAplicar) QCOMPARE(OpcionActual(f), 0);
        QVERIFY(!Hijo<QWidget>(d, "TreeCondiciones")->isVisible());
        QVERIFY(!Hijo<QWidget>(d, "PanelGenAv")->isVisible());
        QVERIFY(!Hijo<QWidget>(d, "BGuardaCondi")->isVisible());
        // The quick test has no use for saved configurations, so the table is closed along with
        // the hidden controls.
        QVERIFY(!ConfGen().Activa());
        QVERIFY(Hijo<QLabel>(d, "LConfGen")->text().startsWith(QStringLiteral("Generación rápida de prueba")));

        Pulsar(d, "RBPruebaRapidaConProhib");
        QCOMPARE(C().RespetarProhib.load(), uint8_t{1});

        // Going back does not bring the old options back. Alternancia went from 3 to 0 and stays
        // at 0, while Prohibiciones went from 1 to 0 with the first quick test and to 1 again with
        // the second, hence "Si".
        Pulsar(d, "RBGenAvanzada");
        QVERIFY(Hijo<QWidget>(d, "TreeCondiciones")->isVisible());
        QCOMPARE(Hijo<QWidget>(d, "TreeCondiciones")->minimumHeight(), 150);
        QVERIFY(d.opcion(Familia::Alternancia, 0)->isChecked());
        QCOMPARE(Nodo(d, Familia::Alternancia), QStringLiteral("Alternancia (No)"));
        QCOMPARE(Nodo(d, Familia::Prohibiciones), QStringLiteral("Prohibiciones (Si)"));

        Pulsar(d, "RBGenConvencional");
        QVERIFY(!d.nodoFamilia(Familia::MostrarCambios));  // the other tree
        // The conventional generation hides the combination limit and the values panel, and its
        // tree asks for at least 220 pixels in height where the advanced one asks for 150.
        QCOMPARE(Hijo<QWidget>(d, "TreeCondiciones")->minimumHeight(), 220);
        QVERIFY(!Hijo<QWidget>(d, "EdMaxCombi")->isVisible());
        QVERIFY(!Hijo<QWidget>(d, "PanelValoresGenAv")->isVisible());
        QVERIFY(Hijo<QWidget>(d, "BGuardaCondi")->isVisible());
    }

    // An option clicked in the tree is applied at once; the tree collapses
    // and the node shows the option in force.
    void opcionDelArbolSeAplica() {
        C().TipoGeneracion = GenAvanzada;
        TFormGenerarCondi d(nullptr);
        d.show();
        ElegirOpcion(d, Familia::Contiguidad, 2);
        QCOMPARE(OpcionActual(Familia::Contiguidad), 2);
        QCOMPARE(Nodo(d, Familia::Contiguidad), QStringLiteral("Contigüidad (Obl)"));
        QVERIFY(!d.nodoFamilia(Familia::Contiguidad)->isExpanded());
        // The summary text has to follow the click as well, not just the stored option.
        QVERIFY(QString::fromStdString(C().TextoCondiciones).contains(QStringLiteral("Huecos: 50\n")));

        ElegirOpcion(d, Familia::MostrarCambios, 1);
        QCOMPARE(C().MostrarCambios.load(), uint8_t{1});
        // The two settings go together: showing the changes requires the combinations method, so
        // one click sets both.
        QCOMPARE(C().UsarCombinaciones.load(), 1);

        // Without half hours "Si" stays "No".
        ElegirOpcion(d, Familia::SesionesMitadHora, 1);
        // init() left half hours off, so the choice is refused: the stored value stays 0 and the
        // check mark returns to option 0 instead of staying where the click put it.
        QCOMPARE(M().ponerEnterasEnMedias, 0);
        QVERIFY(d.opcion(Familia::SesionesMitadHora, 0)->isChecked());
    }

    // Without a mouse: Tab reaches the tree, the arrows walk its families,
    // Right opens one and Space chooses an option, applied as a click is;
    // the family stays the current row. The tree could not take the focus.
    void opcionDelArbolConElTeclado() {
        C().TipoGeneracion = GenAvanzada;
        TFormGenerarCondi d(nullptr);
        d.show();
        d.activateWindow();
        // Key focus moves with Tab only inside the active window, so the test waits for activation
        // before pressing keys.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto* arbol = Hijo<QTreeWidget>(d, "TreeCondiciones");
        QVERIFY(TabularHasta(arbol));
        QTest::keyClick(arbol, Qt::Key_Home);
        // Home goes to the first family, and with the nodes closed one Down moves one family on. A
        // family at index 4 therefore needs four presses.
        for (int i = 0; i < arbol->indexOfTopLevelItem(d.nodoFamilia(Familia::Contiguidad)); ++i) QTest::keyClick(arbol, Qt::Key_Down);
        QTest::keyClick(arbol, Qt::Key_Right);
        QVERIFY(d.nodoFamilia(Familia::Contiguidad)->isExpanded());
        // With the node open its options are the next rows: the first Down reaches option 0 and
        // the third reaches option 2.
        for (int i = 0; i < 3; ++i) QTest::keyClick(arbol, Qt::Key_Down);
        QTest::keyClick(arbol, Qt::Key_Space);
        QCOMPARE(OpcionActual(Familia::Contiguidad), 2);
        QCOMPARE(Nodo(d, Familia::Contiguidad), QStringLiteral("Contigüidad (Obl)"));
        QVERIFY(!d.nodoFamilia(Familia::Contiguidad)->isExpanded());
        // The option's row is hidden by the collapse, so the current row has to move up to the
        // family for the arrows to go on from there.
        QCOMPARE(arbol->currentItem(), d.nodoFamilia(Familia::Contiguidad));
        QVERIFY(d.isVisible());
    }

    // Saving asks for a new line; a new row is numbered above the highest,
    // so deleting a row never yields a duplicate; "No" rewrites the row.
    void guardarYBorrarConfiguraciones() {
        // Three rows belong to type 1, the advanced generation, and one to type 4, the
        // conventional one. The grid lists the rows of the current type, hence 3 and not 4.
        Insertar("N, TIPOGEN, DESCRIP", "1, 1, 'uno'");
        Insertar("N, TIPOGEN, DESCRIP", "2, 1, 'dos'");
        Insertar("N, TIPOGEN, DESCRIP", "3, 1, 'tres'");
        Insertar("N, TIPOGEN, DESCRIP", "4, 4, 'conv'");
        C().TipoGeneracion = GenAvanzada;
        TFormGenerarCondi d(nullptr);
        d.show();
        QTableView* grid = Hijo<QTableView>(d, "wwDBGridCondiPredef");
        QCOMPARE(grid->model()->rowCount(), 3);

        mensajes_.respuestas = {IdSi};
        Hijo<QSpinBox>(d, "SpinHuecos")->setValue(70);
        Pulsar(d, "BGuardaCondi");
        QCOMPARE(mensajes_.mostrados.at(0).texto, std::string("Guardar en una l\xEDnea nueva?"));
        QCOMPARE(mensajes_.mostrados.at(0).flags, int{MsgSiNo});
        QCOMPARE(grid->model()->rowCount(), 4);
        // The highest number is taken over the whole table: the hidden conventional row holds 4,
        // so the new row gets 5 although the grid showed three rows.
        QCOMPARE(grid->model()->index(3, 0).data().toString(), QStringLiteral("Nueva línea 5"));

        // Row index 1 is the configuration numbered 2. Deleting it leaves 1, 3, 4 and 5 in the
        // table, with no configuration chosen (-1).
        ClicEnFila(d, 1);
        QCOMPARE(C().ConfigElegida.load(), 2);
        mensajes_.respuestas = {IdSi};
        Pulsar(d, "BBorraCondi");
        // The literal is split because the E of "Esta" is a hexadecimal digit and would be read as
        // part of the \xBF escape.
        QCOMPARE(mensajes_.mostrados.at(1).texto, std::string("\xBF" "Esta usted seguro?."));
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(C().ConfigElegida.load(), -1);

        mensajes_.respuestas = {IdSi};
        Pulsar(d, "BGuardaCondi");
        // Four rows are left and the highest is 5, so the next number is 6. Counting the rows and
        // adding one would give 5 again.
        QCOMPARE(grid->model()->index(3, 0).data().toString(), QStringLiteral("Nueva línea 6"));
        // The query yields 1 when the number of distinct values equals the number of rows, that
        // is, when no number is repeated.
        const Valor distintos = DataMod->FDConnection.Consultar("SELECT COUNT(DISTINCT N) = COUNT(*) FROM ConfGen");
        QCOMPARE(distintos.ComoEntero(), int64_t{1});

        ClicEnFila(d, 0);
        Hijo<QSpinBox>(d, "SpinAlter")->setValue(30);
        mensajes_.respuestas = {IdNo};
        Pulsar(d, "BGuardaCondi");
        // ALTER is an SQL keyword, so the column name has to be quoted.
        QCOMPARE(DataMod->FDConnection.Consultar("SELECT \"ALTER\" FROM ConfGen WHERE N = 1").ComoEntero(), int64_t{30});
        // Row 1 was inserted without HUECOS. The 70 was typed before the first save and was still
        // in its box, so a rewrite stores what the controls show and not just the value changed
        // last.
        QCOMPARE(DataMod->FDConnection.Consultar("SELECT HUECOS FROM ConfGen WHERE N = 1").ComoEntero(), int64_t{70});
        // Four rows at the start, plus one saved, minus one deleted, plus one saved makes five:
        // answering "No" added none.
        QCOMPARE(DataMod->FDConnection.Consultar("SELECT COUNT(*) FROM ConfGen").ComoEntero(), int64_t{5});

        // The description is edited in the grid.
        QCOMPARE(grid->currentIndex().row(), 0);
        // F2 opens the cell editor, which the view creates as a child of its viewport; that is
        // where it is looked for.
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        editor->insert(QStringLiteral("Sin huecos, versión 2"));
        QTest::keyClick(editor, Qt::Key_Return);  // committed by a queued call
        QTRY_COMPARE(QString::fromStdString(
                     DataMod->FDConnection.Consultar("SELECT DESCRIP FROM ConfGen WHERE N = 1").ComoTextoUtf8()),
                 QStringLiteral("Sin huecos, versión 2"));
    }

    // The configurations live in the timetable file: saving, deleting or
    // renaming one leaves the timetable to be saved (closing asks), what is
    // refused or only chosen does not.
    void cambiarConfiguracionesMarcaElHorario() {
        Insertar("N, TIPOGEN, DESCRIP", "1, 1, 'uno'");
        Insertar("N, TIPOGEN, DESCRIP", "2, 1, 'dos'");
        C().TipoGeneracion = GenAvanzada;
        TFormGenerarCondi d(nullptr);
        d.show();
        QTableView* grid = Hijo<QTableView>(d, "wwDBGridCondiPredef");
        const auto renombrar = [&] {
            QTest::keyClick(grid, Qt::Key_F2);
            auto* editor = grid->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor);
            editor->selectAll();
            editor->insert(QStringLiteral("Trimestre"));
            QTest::keyClick(editor, Qt::Key_Return);
            // The edit is committed by a queued call. Waiting until the editor is gone makes sure
            // the row is written before the caller looks at the modified flag.
            QTRY_VERIFY(!grid->viewport()->findChild<QLineEdit*>());
        };
        // One user action, the name printed if it fails, and whether it must leave the timetable
        // marked as changed.
        struct Paso {
            const char* que;
            std::function<void()> hacer;
            bool cambiado;
        };
        // The steps share one dialog and one table, so their order counts. The click chooses the
        // row that later steps work on, and the rows go 2, 3, 3, 3, 2, which leaves one to rename
        // at the end.
        const Paso pasos[] = {
            {"elegir", [&] { ClicEnFila(d, 1); }, false},
            {"guardar nueva", [&] { mensajes_.respuestas = {IdSi}; Pulsar(d, "BGuardaCondi"); }, true},
            {"guardar encima", [&] { mensajes_.respuestas = {IdNo}; Pulsar(d, "BGuardaCondi"); }, true},
            {"no borrar", [&] { mensajes_.respuestas = {IdNo}; Pulsar(d, "BBorraCondi"); }, false},
            {"borrar", [&] { mensajes_.respuestas = {IdSi}; Pulsar(d, "BBorraCondi"); }, true},
            {"renombrar", renombrar, true},
        };
        for (const Paso& p : pasos) {
            // Cleared before the action, so a flag set by an earlier step cannot pass for this
            // one's.
            Horario().DatosModificados = false;
            p.hacer();
            QVERIFY2(Horario().DatosModificados == p.cambiado, p.que);
        }
        QCOMPARE(DataMod->FDConnection.Consultar("SELECT COUNT(*) FROM ConfGen WHERE DESCRIP = 'Trimestre'").ComoEntero(),
                 int64_t{1});
    }

    // Picking a row loads it; MAXCOMBI 0 shows 0 and becomes 200 on "&Ok".
    void elegirConfiguracionYCerrar() {
        Insertar("N, TIPOGEN, DESCRIP, POTENCIA, MAXCOMBI, TIEMPOSESION, HUECOS, GNALTER, MOSTRARCAMB",
                 "1, 1, 'a', 3, 0, 60, 40, 'O', 0");
        Insertar("N, TIPOGEN, DESCRIP, POTENCIA, MAXCOMBI, TIEMPOSESION, HUECOS, GNALTER, MOSTRARCAMB",
                 "2, 1, 'b', 8, 20, 90, 10, 'A', 0");
        C().TipoGeneracion = GenAvanzada;
        // Chosen before the dialog is built, so that it opens with this configuration already
        // marked in the grid.
        C().ConfigElegida = 2;
        TFormGenerarCondi d(nullptr);
        d.show();
        QTableView* grid = Hijo<QTableView>(d, "wwDBGridCondiPredef");
        QCOMPARE(grid->currentIndex().row(), 1);  // the chosen one, not loaded again
        // Row 2 holds a power of 8. Still reading the default 6 shows that marking the row at
        // opening did not load it over the current settings.
        QCOMPARE(C().Potencia.load(), uint8_t{6});
        // A click on another row does load it: the controls take 3, 0 and 40 from the first row,
        // and its GNALTER 'O' becomes the option shown as "Obl".
        ClicEnFila(d, 0);
        QCOMPARE(Hijo<QSlider>(d, "TrackBarPotencia")->value(), 3);
        QCOMPARE(Hijo<QSpinBox>(d, "EdMaxCombi")->value(), 0);
        QCOMPARE(Hijo<QSpinBox>(d, "SpinHuecos")->value(), 40);
        QCOMPARE(Nodo(d, Familia::Alternancia), QStringLiteral("Alternancia (Obl)"));
        QCOMPARE(C().ConfigElegida.load(), 1);
        Pulsar(d, "BOK");
        QCOMPARE(d.result(), int{QDialog::Accepted});
        // A limit of 0 is replaced when the dialog is accepted, both in the setting and in the
        // value used by the search.
        QCOMPARE(C().MaxCombi.load(), 200);
        QCOMPARE(C().MaxCombiBusqueda.load(), 200);
        QCOMPARE(C().TiempoSesion.load(), 60);
        QVERIFY(!ConfGen().Activa());
    }

    // A conventional configuration saved with "Mostrar Cambios" forces the
    // advanced generation and the combinations method when it is shown.
    void mostrarCambiosFuerzaLaGeneracionAvanzada() {
        // The row belongs to type 4 but has MOSTRARCAMB at 1, two things the dialog does not let
        // stand together.
        Insertar("N, TIPOGEN, DESCRIP, MOSTRARCAMB", "1, 4, 'c', 1");
        C().TipoGeneracion = GenConvencional;
        C().UsarCombinaciones = 0;
        TFormGenerarCondi d(nullptr);
        d.show();
        d.activateWindow();
        // The row to be clicked is already current, so the click changes no row and the loading
        // depends on the grid gaining focus. Without an active window no focus event would arrive.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(Hijo<QTableView>(d, "wwDBGridCondiPredef")->currentIndex().row(), 0);
        ClicEnFila(d, 0);  // the row already current: entering the grid loads it
        QVERIFY(Hijo<QRadioButton>(d, "RBGenAvanzada")->isChecked());
        QCOMPARE(C().UsarCombinaciones.load(), 1);
        QVERIFY(d.nodoFamilia(Familia::MostrarCambios));
        QVERIFY(d.opcion(Familia::MostrarCambios, 1)->isChecked());
        Pulsar(d, "BOK");
        QCOMPARE(C().TipoGeneracion.load(), GenAvanzada);
    }

    // "&Salir" closes with Cancel but still applies what the controls show.
    void salirAplicaLoQueMuestranLosControles() {
        C().TipoGeneracion = GenConvencional;
        TFormGenerarCondi d(nullptr);
        d.show();
        // These values differ from one another and are set directly in the controls, so what is
        // found in the settings after "&Salir" must have been read from them.
        Hijo<QSpinBox>(d, "EdTiempoMaxSesion")->setValue(100);
        Hijo<QSpinBox>(d, "EdTiempoParada")->setValue(30);
        Hijo<QSlider>(d, "TrackBarPotencia")->setValue(2);
        Pulsar(d, "BSalir");
        QCOMPARE(d.result(), int{QDialog::Rejected});
        QCOMPARE(C().TiempoSesion.load(), 100);
        QCOMPARE(C().TiempoParada.load(), 30);
        QCOMPARE(C().Potencia.load(), uint8_t{2});
        // The conventional generation was not changed, so the combinations method stays off.
        QCOMPARE(C().UsarCombinaciones.load(), 0);
    }

    // Optimising works with the advanced generation alone: opening the dialog in this mode changes
    // the type at once, hides the conventional button and shows the number of cycles.
    void optimizarMuestraLosCiclos() {
        Ejecucion().ModoGeneracion = Modo::Optimizar;
        C().TipoGeneracion = GenConvencional;
        C().NumCiclos = 7;
        TFormGenerarCondi d(nullptr);
        d.show();
        QCOMPARE(C().TipoGeneracion.load(), GenAvanzada);
        QVERIFY(!Hijo<QWidget>(d, "RBGenConvencional")->isVisible());
        QVERIFY(Hijo<QWidget>(d, "EdCiclos")->isVisible());
        QVERIFY(Hijo<QWidget>(d, "LNumCiclos")->isVisible());
        QCOMPARE(Hijo<QSpinBox>(d, "EdCiclos")->value(), 7);
        QVERIFY(Hijo<QLabel>(d, "LConfGen")->text().startsWith(QStringLiteral("Optimiza el horario")));
        // A 0 in the box stands for no limit, which CiclosOptimizar() reports as CiclosSinLimite.
        Hijo<QSpinBox>(d, "EdCiclos")->setValue(0);
        Pulsar(d, "BOK");
        QCOMPARE(CiclosOptimizar(), CiclosSinLimite);
    }

    // The keys of the language file are object names. The key with the form's own name sets the
    // window title, and the others set the texts of the controls.
    void seTraducePorNombres() {
        QFile idioma(entorno_.carpetaPrograma() + "/Ingles.IDI");
        QVERIFY(idioma.open(QIODevice::WriteOnly));
        idioma.write("[GenerarCondi]\r\nFormGenerarCondi=Generation settings\r\nRBGenAvanzada=Advanced\r\n"
                     "BGuardaCondi=&Save\r\n");
        // Closing writes out the buffered text, so the file is complete when TraducirVentana reads
        // it by name.
        idioma.close();
        TFormGenerarCondi d(nullptr);
        TraducirVentana(&d, idioma.fileName().toStdString());
        QCOMPARE(d.windowTitle(), QStringLiteral("Generation settings"));
        QCOMPARE(Hijo<QRadioButton>(d, "RBGenAvanzada")->text(), QStringLiteral("Advanced"));
        QCOMPARE(Hijo<QPushButton>(d, "BGuardaCondi")->text(), QStringLiteral("&Save"));
    }

    // With MEDRANTO_CAPTURA set, a picture of the dialog is saved there.
    void captura() {
        const QString ruta = qEnvironmentVariable("MEDRANTO_CAPTURA");
        if (ruta.isEmpty()) QSKIP("sin MEDRANTO_CAPTURA");
        Insertar("N, TIPOGEN, DESCRIP", "1, 1, 'Primer trimestre'");
        Insertar("N, TIPOGEN, DESCRIP", "2, 1, 'Sin huecos para el profesorado'");
        Insertar("N, TIPOGEN, DESCRIP", "3, 1, 'Alternancia estricta'");
        C().TipoGeneracion = GenAvanzada;
        AplicarOpcion(Familia::Alternancia, 2);
        AplicarOpcion(Familia::Prohibiciones, 1);
        TFormGenerarCondi d(nullptr);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.nodoFamilia(Familia::Alternancia)->setExpanded(true);
        QVERIFY(d.grab().save(ruta));
        for (const char* tipo : {"RBGenConvencional", "RBPruebaRapidaSinCond"}) {
            Pulsar(d, tipo);
            // replace() changes the string in place, so it works on a copy of the path. The path
            // has to contain ".png": "a.png" gives "a-RBGenConvencional.png" for the first type.
            QVERIFY(d.grab().save(QString(ruta).replace(".png", QStringLiteral("-%1.png").arg(tipo))));
        }
    }
};

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// at the end.
QTEST_MAIN(PruebaGenerarCondi)
#include "prueba_generar_condi.moc"
