#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "app/esquema.h"
#include "platform/db/base_datos.h"
#include "platform/db/tabla.h"
#include "platform/grid/editores_campo.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/grid/textos_dialogos.h"
#include "comun/puertos_prueba.h"
#include "comun/tiempo_hilo.h"

using namespace medranto;

namespace {

std::vector<ColumnaDatos> Columnas() {
    return {{"N", QStringLiteral("N\u00BA"), 4, true},
            {"ABREV", QStringLiteral("Abrev."), 8},
            {"NOMBRE", QStringLiteral("Nombre~largo"), 30},
            {"ACTIV", QStringLiteral("Ac~tiva"), 3, false, EditorColumna::Casilla},
            {"TIPO", QStringLiteral("Tipo"), 3, false, EditorColumna::Lista, {QStringLiteral(" "), QStringLiteral("G"), QStringLiteral("B")}}};
}

// Enter in a cell editor: the editor hands its text to the grid once the
// key has been handled.
void Confirmar() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

// A window with the grid, shown and active, over a cursor of table T ordered by N.
struct Banco {
    QTemporaryDir dir;
    BaseDatos bd{(dir.path() + QStringLiteral("/t.db")).toStdString()};
    std::unique_ptr<Tabla> tabla;
    QWidget ventana;
    RejillaDatos* rejilla = nullptr;

    explicit Banco(int filas) {
        bd.Conectar();
        bd.CrearTabla("T", {{"N", "INTEGER"}, {"ABREV", "TEXT(10)"}, {"NOMBRE", "TEXT(80)"}, {"ACTIV", "INTEGER"}, {"TIPO", "TEXT(1)"}});
        for (int i = 1; i <= filas; ++i)
            bd.Ejecutar("INSERT INTO T (N, ABREV, NOMBRE, ACTIV, TIPO) VALUES (?, ?, ?, 0, ' ')",
                        {Valor::Entero(i), Valor::Texto("A" + std::to_string(i)), Valor::Texto("Nombre " + std::to_string(i))});
        tabla = std::make_unique<Tabla>(bd, "T", "N");
        tabla->Abrir();
        rejilla = new RejillaDatos(*tabla, Columnas(), &ventana);
        ventana.resize(700, 300);
        rejilla->resize(700, 300);
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        rejilla->setFocus();
    }
    ~Banco() {
        delete rejilla;
        tabla.reset();
        bd.Desconectar();
    }

    QPoint Celda(int fila, const std::string& campo) const {
        const QModelIndex i = rejilla->modelo().index(fila, rejilla->modelo().ColumnaDeCampo(campo));
        return rejilla->visualRect(i).center();
    }
    void Pulsar(int fila, const std::string& campo, Qt::KeyboardModifiers teclas = Qt::NoModifier) const {
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, teclas, Celda(fila, campo));
    }
    // Types into the current cell: the first key opens its editor.
    void Escribir(const QString& texto) const {
        QTest::keyClick(rejilla, texto.at(0).toLatin1());
        QWidget* editor = QApplication::focusWidget();
        for (int i = 1; i < texto.size(); ++i) QTest::keyClick(editor, texto.at(i).toLatin1());
    }
    // Rows added are numbered from 11 and posted at once, as the data
    // module's events do; `nuevas` counts them.
    void NumerarAltas(int& nuevas) {
        tabla->AlNuevoRegistro = [&nuevas](Tabla& t) {
            ++nuevas;
            t.Campo("N").Asignar(10 + nuevas);
            t.Grabar();
        };
    }
    std::string Guardado(int n, const char* campo) {
        return bd.Consultar(std::string("SELECT ") + campo + " FROM T WHERE N = ?", {Valor::Entero(n)}).ComoTextoUtf8();
    }
};

// Counts the Escape keys that reach a window from its children.
class FiltroEscape : public QObject {
public:
    explicit FiltroEscape(int& cuenta) : cuenta_(cuenta) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) ++cuenta_;
        return false;
    }

private:
    int& cuenta_;
};

}  // namespace

class PruebaRejillaDatos : public QObject {
    Q_OBJECT

private slots:
    void disposicionDeColumnas() {
        Banco b(3);
        ModeloRejilla& m = b.rejilla->modelo();
        const int nombre = m.ColumnaDeCampo("NOMBRE");
        QCOMPARE(m.headerData(nombre, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nombre\nlargo"));
        const int linea = b.rejilla->horizontalHeader()->fontMetrics().height();
        QVERIFY2(b.rejilla->horizontalHeader()->height() >= 2 * linea, "two title lines fit");
        // A narrow column is widened to its title; a wide one keeps its characters.
        const QFontMetrics letra(b.rejilla->font());
        QVERIFY(b.rejilla->columnWidth(m.ColumnaDeCampo("ACTIV")) > b.rejilla->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("tiva")));
        QVERIFY(b.rejilla->columnWidth(nombre) >= letra.averageCharWidth() * 30);
        b.rejilla->OcultarCampo("NOMBRE");
        QVERIFY(b.rejilla->isColumnHidden(nombre));
        b.rejilla->OcultarCampo("NOMBRE", false);
        QVERIFY(!b.rejilla->isColumnHidden(nombre));
        // The fixed first column stays in place when the grid scrolls sideways.
        b.rejilla->FijarColumnasFijas(1);
        QTableView* fija = b.rejilla->columnaFija();
        QVERIFY(fija && fija->isVisible());
        const int x = fija->geometry().x();
        b.rejilla->resize(200, 300);
        b.rejilla->horizontalScrollBar()->setValue(b.rejilla->horizontalScrollBar()->maximum());
        QVERIFY(b.rejilla->horizontalScrollBar()->value() > 0);
        QCOMPARE(fija->geometry().x(), x);
        QCOMPARE(fija->columnWidth(0), b.rejilla->columnWidth(0));
        // The cell the keys move to is never under the fixed column, not
        // after a move to the last column and back either.
        b.Pulsar(0, "ABREV");
        QTest::keyClick(b.rejilla, Qt::Key_End);
        QTest::keyClick(b.rejilla, Qt::Key_Home);
        QCOMPARE(b.rejilla->CampoActivo(), std::string("ABREV"));
        QVERIFY(b.rejilla->visualRect(b.rejilla->currentIndex()).left() >= fija->width());
        // The fixed column's titles and rows stay level with the grid's when
        // the titles or the font change after it was placed (the font boxes
        // of the data tool panel): they once stood a few pixels apart.
        const auto alineadas = [&] {
            const QPoint enFija = fija->viewport()->mapToGlobal(fija->visualRect(m.index(1, 0)).topLeft());
            const QPoint enRejilla = b.rejilla->viewport()->mapToGlobal(b.rejilla->visualRect(m.index(1, 1)).topLeft());
            return enFija.y() == enRejilla.y();
        };
        QVERIFY(alineadas());
        b.rejilla->FijarTitulo("NOMBRE", QStringLiteral("Nombre"));
        QApplication::processEvents();
        QVERIFY(alineadas());
        b.rejilla->FijarTitulo("NOMBRE", QStringLiteral("Nombre~largo"));
        QApplication::processEvents();
        QVERIFY(alineadas());
        QFont letraGrande = b.rejilla->font();
        letraGrande.setPointSize(letraGrande.pointSize() + 6);
        b.rejilla->setFont(letraGrande);
        QApplication::processEvents();
        QVERIFY(b.rejilla->rowHeight(0) > QFontMetrics(letraGrande).height());  // a row holds a line of the font
        QVERIFY(alineadas());
    }

    // Going down a grid longer than its window, row by row to a new row
    // at the end: the fixed column stays level with the rows beside it.
    // Scrolled to its last row it once stood half a row off, each number
    // beside the row under it.
    void laColumnaFijaBajaConLasFilas() {
        Banco b(40);
        b.rejilla->FijarColumnasFijas(1);
        b.rejilla->resize(300, 200);  // narrower than the columns: the grid also scrolls sideways
        QTableView* fija = b.rejilla->columnaFija();
        ModeloRejilla& m = b.rejilla->modelo();
        b.Pulsar(0, "ABREV");
        for (int n = 0; n < 42; ++n) {
            QTest::keyClick(b.rejilla, Qt::Key_Down);
            QApplication::processEvents();
            const int fila = b.rejilla->currentIndex().row();
            const QPoint enFija = fija->viewport()->mapToGlobal(fija->visualRect(m.index(fila, 0)).topLeft());
            const QPoint enRejilla = b.rejilla->viewport()->mapToGlobal(b.rejilla->visualRect(m.index(fila, 1)).topLeft());
            QVERIFY2(enFija.y() == enRejilla.y(), qPrintable(QStringLiteral("fila %1").arg(fila)));
        }
        QCOMPARE(m.rowCount(), 41);
    }

    void titulosLlamanYSeColorean() {
        Banco b(3);
        std::vector<std::string> pulsados;
        b.rejilla->AlPulsarTitulo = [&](const std::string& campo) { pulsados.push_back(campo); };
        b.rejilla->FijarColorTitulo([](const std::string& campo) { return campo == "ABREV" ? QColor(Qt::red) : QColor(); });
        QHeaderView* titulos = b.rejilla->horizontalHeader();
        const int c = b.rejilla->modelo().ColumnaDeCampo("ABREV");
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, QPoint(titulos->sectionViewportPosition(c) + 5, 5));
        QCOMPARE(pulsados, std::vector<std::string>{"ABREV"});
        const QVariant rojo = b.rejilla->modelo().headerData(c, Qt::Horizontal, Qt::ForegroundRole);
        QCOMPARE(rojo.value<QBrush>().color(), QColor(Qt::red));
        QVERIFY(!b.rejilla->modelo().headerData(0, Qt::Horizontal, Qt::ForegroundRole).isValid());
        // The cell-colour callback paints by the row's values.
        b.rejilla->FijarColorCelda([](const CeldaPintada& celda) {
            const bool segunda = celda.fila[static_cast<std::size_t>(celda.tabla.IndiceCampo("N"))].ComoEntero() == 2;
            return ColoresCelda{segunda ? QColor(Qt::yellow) : QColor(), QColor()};
        });
        ModeloRejilla& m = b.rejilla->modelo();
        QCOMPARE(m.data(m.index(1, c), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
        QVERIFY(!m.data(m.index(0, c), Qt::BackgroundRole).isValid());
    }

    void filaYCursorVanJuntos() {
        Banco b(5);
        b.Pulsar(2, "ABREV");
        QCOMPARE(b.tabla->NumRegistro(), 3);
        QCOMPARE(b.rejilla->CampoActivo(), std::string("ABREV"));
        QTest::keyClick(b.rejilla, Qt::Key_Down);
        QCOMPARE(b.tabla->NumRegistro(), 4);
        b.tabla->Primero();
        QCOMPARE(b.rejilla->currentIndex().row(), 0);
        b.tabla->Ultimo();
        QCOMPARE(b.rejilla->currentIndex().row(), 4);
        b.rejilla->FijarCampoActivo("NOMBRE");
        QCOMPARE(b.rejilla->currentIndex().column(), b.rejilla->modelo().ColumnaDeCampo("NOMBRE"));
        QCOMPARE(b.rejilla->modelo().headerData(4, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("\u25BA"));
        QVERIFY(b.rejilla->modelo().headerData(3, Qt::Vertical, Qt::DisplayRole).toString().isEmpty());
    }

    void escribirEditaYGrabaAlCambiarDeFila() {
        Banco b(3);
        int avisos = 0;
        b.tabla->Suscribir([&](Tabla& t, int campo) { avisos += campo >= 0 && t.Modificado(); });
        b.Pulsar(0, "NOMBRE");
        b.Escribir(QStringLiteral("Lengua"));
        Confirmar();
        QVERIFY(b.tabla->Modificado());  // modified but not posted
        QCOMPARE(avisos, 1);
        QCOMPARE(b.Guardado(1, "NOMBRE"), std::string("Nombre 1"));
        QCOMPARE(b.rejilla->modelo().headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("I"));
        QTest::keyClick(b.rejilla, Qt::Key_Down);
        QVERIFY(!b.tabla->Modificado());
        QCOMPARE(b.Guardado(1, "NOMBRE"), std::string("Lengua"));
        QCOMPARE(b.tabla->NumRegistro(), 2);
        // Moving with the editor still open commits the cell and posts the row.
        b.Escribir(QStringLiteral("Arte"));
        b.Pulsar(2, "NOMBRE");
        QCOMPARE(b.Guardado(2, "NOMBRE"), std::string("Arte"));
        // An editor closed without a change leaves the row unmodified.
        QTest::keyClick(b.rejilla, Qt::Key_F2);
        Confirmar();
        QVERIFY(!b.tabla->Modificado());
    }

    // Down on the last row appends a row, once until something is typed into it.
    void abajoEnLaUltimaFilaAnade() {
        Banco b(2);
        int nuevas = 0;
        b.NumerarAltas(nuevas);
        b.Pulsar(1, "ABREV");
        QTest::keyClick(b.rejilla, Qt::Key_Down);
        QTest::keyClick(b.rejilla, Qt::Key_Down);
        QCOMPARE(nuevas, 1);
        QCOMPARE(b.rejilla->modelo().rowCount(), 3);
        QCOMPARE(b.rejilla->currentIndex().row(), 2);
        QCOMPARE(b.rejilla->CampoActivo(), std::string("ABREV"));  // the column stays
        b.Escribir(QStringLiteral("NUEVA"));
        Confirmar();
        QTest::keyClick(b.rejilla, Qt::Key_Down);
        QCOMPARE(nuevas, 2);
        QCOMPARE(b.Guardado(11, "ABREV"), std::string("NUEVA"));
    }

    // Tab from the grid's last cell appends a row as Down does; neither Tab
    // nor Return ever wraps round to the first row, where the next keys
    // would overwrite what it holds.
    void laUltimaCeldaNoVuelveALaPrimera() {
        Banco b(2);
        int nuevas = 0;
        b.NumerarAltas(nuevas);
        b.rejilla->OcultarCampo("ACTIV");
        b.rejilla->OcultarCampo("TIPO");
        b.rejilla->FijarColumnasFijas(1);
        auto tab = [](Qt::KeyboardModifiers teclas = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, teclas);
            QApplication::processEvents();
        };
        // As the user types: each key to the widget that has the focus, the
        // cell's editor once one is open.
        auto teclear = [](const QString& texto) {
            for (const QChar c : texto) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        };
        auto en = [&](int fila, const char* campo) {
            return b.rejilla->currentIndex().row() == fila && b.rejilla->CampoActivo() == campo;
        };
        // Typing along the last row and on into a new one.
        b.Pulsar(1, "NOMBRE");
        teclear(QStringLiteral("Lengua"));
        tab();  // from the open editor
        QCOMPARE(nuevas, 1);
        QVERIFY(en(2, "ABREV"));
        teclear(QStringLiteral("LEN"));
        tab();
        QVERIFY(en(2, "NOMBRE"));
        teclear(QStringLiteral("Ingles"));
        tab();
        QCOMPARE(nuevas, 2);
        QVERIFY(en(3, "ABREV"));
        QCOMPARE(b.Guardado(2, "NOMBRE"), std::string("Lengua"));
        QCOMPARE(b.Guardado(11, "ABREV"), std::string("LEN"));
        QCOMPARE(b.Guardado(11, "NOMBRE"), std::string("Ingles"));
        // A row appended and left untouched gets no other after it.
        tab();
        tab();  // no editor open
        QCOMPARE(nuevas, 2);
        QVERIFY(en(3, "NOMBRE"));
        // Return, where it moves on, goes no further than the last cell; nor
        // does Tab without additions from the keyboard.
        b.rejilla->FijarIntroAvanza(true);
        b.Pulsar(3, "NOMBRE");
        teclear(QStringLiteral("Ultima"));
        Confirmar();
        QVERIFY(en(3, "NOMBRE"));
        QTest::keyClick(b.rejilla, Qt::Key_Return);
        QVERIFY(en(3, "NOMBRE"));
        b.rejilla->FijarAltasYBajasTeclado(false);
        teclear(QStringLiteral("Otra"));
        tab();
        QVERIFY(en(3, "NOMBRE"));
        QCOMPARE(nuevas, 2);
        // Shift+Tab from the first free cell of the first row goes nowhere
        // either, and the grid keeps the focus.
        b.Pulsar(0, "ABREV");
        tab(Qt::ShiftModifier);
        QVERIFY(en(0, "ABREV"));
        QCOMPARE(QApplication::focusWidget(), b.rejilla);
        QCOMPARE(b.Guardado(1, "ABREV"), std::string("A1"));
        QCOMPARE(b.Guardado(1, "NOMBRE"), std::string("Nombre 1"));
        QCOMPARE(b.Guardado(12, "NOMBRE"), std::string("Otra"));
    }

    // Typing into a grid with no rows starts its first row, in the column
    // clicked, as typing into a row edits it; a grid that takes no rows from
    // the keyboard stays empty, and the keys go nowhere else.
    void escribirEnUnaRejillaVaciaEmpiezaUnaFila() {
        for (const bool altas : {true, false}) {
            Banco b(0);
            int nuevas = 0;
            b.NumerarAltas(nuevas);
            b.rejilla->FijarAltasYBajasTeclado(altas);
            const int nombre = b.rejilla->modelo().ColumnaDeCampo("NOMBRE");
            QTest::mouseClick(b.rejilla->viewport(), Qt::LeftButton, {}, QPoint(b.rejilla->columnViewportPosition(nombre) + 5, 10));
            QCOMPARE(QApplication::focusWidget(), b.rejilla);
            for (const QChar c : QStringLiteral("Lengua")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            Confirmar();
            QCOMPARE(nuevas, altas ? 1 : 0);
            QCOMPARE(b.rejilla->modelo().rowCount(), altas ? 1 : 0);
            if (!altas) {
                QCOMPARE(QApplication::focusWidget(), b.rejilla);
                continue;
            }
            QCOMPARE(b.rejilla->CampoActivo(), std::string("NOMBRE"));
            QCOMPARE(b.rejilla->currentIndex().data().toString(), QStringLiteral("Lengua"));
            b.tabla->Grabar();  // as leaving the row posts it
            QCOMPARE(b.Guardado(11, "NOMBRE"), std::string("Lengua"));
        }
    }

    // A click below the rows, with the cursor on the last row (a new one,
    // being inserted with its defaults as the data frame's detail grids
    // take one when entered empty, or appended and posted), puts the cursor
    // in that row under the click: what is typed next goes where the user
    // pointed.
    void unClicBajoLasFilasVaALaFilaNueva() {
        for (const bool posteada : {false, true}) {
            Banco b(1);
            int nuevas = 0;
            if (posteada) b.NumerarAltas(nuevas);
            b.Pulsar(0, "ABREV");
            QTest::keyClick(b.rejilla, Qt::Key_Down);  // a new row
            if (!posteada) b.tabla->Campo("N").Asignar(7);  // its defaults
            QCOMPARE(b.rejilla->modelo().rowCount(), 2);
            QCOMPARE(b.rejilla->CampoActivo(), std::string("ABREV"));
            const int nombre = b.rejilla->modelo().ColumnaDeCampo("NOMBRE");
            const QPoint abajo(b.rejilla->columnViewportPosition(nombre) + 5,
                               b.rejilla->rowViewportPosition(1) + 3 * b.rejilla->rowHeight(1));
            QTest::mouseClick(b.rejilla->viewport(), Qt::LeftButton, {}, abajo);
            QCOMPARE(b.rejilla->currentIndex().row(), 1);
            QCOMPARE(b.rejilla->CampoActivo(), std::string("NOMBRE"));
            for (const QChar c : QStringLiteral("Fisica")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            Confirmar();
            QCOMPARE(b.rejilla->currentIndex().data().toString(), QStringLiteral("Fisica"));
            // Below rows that hold data, with the cursor on another, a click moves nothing.
            b.Pulsar(0, "ABREV");
            QTest::mouseClick(b.rejilla->viewport(), Qt::LeftButton, {}, abajo);
            QCOMPARE(b.rejilla->currentIndex().row(), 0);
            QCOMPARE(b.rejilla->CampoActivo(), std::string("ABREV"));
        }
    }

    void escCancelaCeldaYFila() {
        Banco b(2);
        b.Pulsar(0, "ABREV");
        b.Escribir(QStringLiteral("ZZ"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // drops the cell edit
        QVERIFY(!b.tabla->Modificado());
        b.Escribir(QStringLiteral("QQ"));
        Confirmar();
        QVERIFY(b.tabla->Modificado());
        QTest::keyClick(b.rejilla, Qt::Key_Escape);  // drops the row's changes
        QCOMPARE(b.tabla->Estado(), EstadoTabla::Navegando);
        QTest::keyClick(b.rejilla, Qt::Key_Down);
        QCOMPARE(b.Guardado(1, "ABREV"), std::string("A1"));
        QCOMPARE(b.rejilla->modelo().data(b.rejilla->modelo().index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("A1"));
    }

    // Escape in a box of the row's fields gives up what was typed there, as
    // it does in the grid; with nothing in edit it reaches the window, where
    // a dialog would close.
    void escEnLasCajasDeCampoCancelaLaFila() {
        Banco b(2);
        // Gone before the table they follow, as in the data windows.
        auto abrevPropia = std::make_unique<EditorCampo>(*b.tabla, "ABREV", &b.ventana);
        auto tipoPropia = std::make_unique<ComboCampo>(*b.tabla, "TIPO", &b.ventana);
        EditorCampo* abrev = abrevPropia.get();
        ComboCampo* tipo = tipoPropia.get();
        tipo->FijarElementos({QStringLiteral(" "), QStringLiteral("G"), QStringLiteral("B")});
        abrev->move(0, 260);
        tipo->move(200, 260);
        abrev->show();
        tipo->show();
        int escapesEnLaVentana = 0;
        FiltroEscape filtro(escapesEnLaVentana);
        b.ventana.installEventFilter(&filtro);
        // A letter added to the abbreviation; the next element of the list.
        const std::pair<QWidget*, Qt::Key> cambios[] = {{abrev, Qt::Key_Z}, {tipo, Qt::Key_Down}};
        for (const auto& [caja, tecla] : cambios) {
            QTest::mouseClick(caja, Qt::LeftButton);
            QTRY_VERIFY(caja->hasFocus());
            QTest::keyClick(caja, Qt::Key_End);
            QTest::keyClick(caja, tecla);
            QVERIFY(b.tabla->Modificado());
            QTest::keyClick(caja, Qt::Key_Escape);
            QCOMPARE(b.tabla->Estado(), EstadoTabla::Navegando);
            QCOMPARE(escapesEnLaVentana, 0);
            QTest::keyClick(caja, Qt::Key_Escape);  // nothing in edit: the window's
            QCOMPARE(escapesEnLaVentana, 1);
            escapesEnLaVentana = 0;
        }
        QCOMPARE(abrev->text(), QStringLiteral("A1"));
        QCOMPARE(tipo->currentText(), QStringLiteral(" "));
        QCOMPARE(b.Guardado(1, "ABREV"), std::string("A1"));
        QCOMPARE(b.Guardado(1, "TIPO"), std::string(" "));
        QCOMPARE(b.rejilla->modelo().data(b.rejilla->modelo().index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("A1"));
    }

    // The drop-down box follows the row in its list too: after a row whose
    // value was chosen, the arrow keys on the next row move from that row's
    // own value (a group's "Marco" chosen with the down arrow on one group
    // could not be chosen so on the next, and a tutor jumped past the one
    // after the group's own), and the list still assigns what is chosen.
    void laListaSigueALaFila() {
        enum class Eleccion { Lista, Flecha };
        for (const Eleccion eleccion : {Eleccion::Lista, Eleccion::Flecha}) {
            Banco b(2);
            auto tipoPropia = std::make_unique<ComboCampo>(*b.tabla, "TIPO", &b.ventana);
            ComboCampo* tipo = tipoPropia.get();
            tipo->FijarElementos({QStringLiteral(" "), QStringLiteral("G"), QStringLiteral("B")});
            tipo->move(200, 260);
            tipo->show();
            const auto elegirG = [&] {
                if (eleccion == Eleccion::Flecha) {
                    QTest::mouseClick(tipo->lineEdit(), Qt::LeftButton);
                    QTest::keyClick(tipo, Qt::Key_Down);
                    return;
                }
                QTest::mouseClick(tipo, Qt::LeftButton, {}, QPoint(tipo->width() - 6, tipo->height() / 2));
                QAbstractItemView* lista = tipo->view();
                QTRY_VERIFY(lista->isVisible());
                QTest::qWait(QApplication::doubleClickInterval() + 50);
                const QPoint g = lista->visualRect(lista->model()->index(1, 0)).center();
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, g);
                QTRY_VERIFY(!lista->isVisible());
            };
            for (int fila = 0; fila < 2; ++fila) {
                b.Pulsar(fila, "ABREV");
                QCOMPARE(tipo->currentText(), QStringLiteral(" "));
                elegirG();
                QCOMPARE(tipo->currentText(), QStringLiteral("G"));
            }
            b.Pulsar(0, "ABREV");
            QCOMPARE(b.Guardado(1, "TIPO"), std::string("G"));
            QCOMPARE(b.Guardado(2, "TIPO"), std::string("G"));
        }
    }

    void filtroDeTeclasCambiaYDescarta() {
        Banco b(1);
        b.rejilla->FijarFiltroTecla([](const std::string& campo, QString& texto) {
            if (campo != "NOMBRE") return true;
            if (texto == QStringLiteral("\"")) texto = QStringLiteral("\u00BD");
            return texto.at(0).isDigit() || texto == QStringLiteral("\u00BD");
        });
        b.Pulsar(0, "NOMBRE");
        QTest::keyClick(b.rejilla, Qt::Key_2);
        QLineEdit* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("x\"a1"));
        QCOMPARE(editor->text(), QStringLiteral("2\u00BD1"));
        Confirmar();
        b.tabla->Grabar();
        QCOMPARE(b.Guardado(1, "NOMBRE"), std::string("2\xC2\xBD" "1"));
        // Other columns take every key.
        b.Pulsar(0, "ABREV");
        b.Escribir(QStringLiteral("x\""));
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QStringLiteral("x\""));
    }

    void casillaYListaGuardanSusValores() {
        Banco b(2);
        b.Pulsar(0, "ACTIV");
        QCOMPARE(b.tabla->Campo("ACTIV").ComoEntero(), 1);
        QTest::keyClick(b.rejilla, Qt::Key_Space);
        QCOMPARE(b.tabla->Campo("ACTIV").ComoEntero(), 0);
        QTest::keyClick(b.rejilla, Qt::Key_Space);
        QTest::keyClick(b.rejilla, Qt::Key_Down);
        QCOMPARE(b.Guardado(1, "ACTIV"), std::string("1"));
        b.Pulsar(1, "TIPO");
        QTest::keyClick(b.rejilla, Qt::Key_F2);
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(combo);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->count(), 3);
        combo->setCurrentIndex(2);
        Confirmar();
        QCOMPARE(b.tabla->Campo("TIPO").ComoUtf8(), std::string("B"));
    }

    void seleccionConControlYMayusculas() {
        Banco b(6);
        auto marca = [&](int fila) { return b.rejilla->modelo().MarcadorDe(fila); };
        using Lista = std::vector<int64_t>;
        b.Pulsar(1, "ABREV", Qt::ControlModifier);
        b.Pulsar(3, "ABREV", Qt::ControlModifier);
        b.Pulsar(0, "ABREV", Qt::ControlModifier);
        QCOMPARE(b.rejilla->Seleccion(), (Lista{marca(1), marca(3), marca(0)}));  // click order
        b.Pulsar(3, "ABREV", Qt::ControlModifier);                                // toggled off
        QCOMPARE(b.rejilla->Seleccion(), (Lista{marca(1), marca(0)}));
        QCOMPARE(b.rejilla->modelo().data(b.rejilla->modelo().index(0, 1), Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(Qt::blue));
        b.Pulsar(4, "ABREV", Qt::ShiftModifier);  // forward from the first selected row up to N 5
        QCOMPARE(b.rejilla->Seleccion(), (Lista{marca(0), marca(1), marca(2), marca(3), marca(4)}));
        b.Pulsar(2, "ABREV");  // a plain click releases every mark
        QVERIFY(b.rejilla->Seleccion().empty());
        b.Pulsar(1, "ABREV", Qt::ShiftModifier);  // nothing selected before: nothing added
        QVERIFY(b.rejilla->Seleccion().empty());
        b.Pulsar(4, "ABREV", Qt::ControlModifier);
        b.Pulsar(2, "ABREV", Qt::ShiftModifier);  // backward from the last selected row down to N 3
        QCOMPARE(b.rejilla->Seleccion(), (Lista{marca(4), marca(3), marca(2)}));
        b.rejilla->FijarSeleccionActiva(false);
        b.Pulsar(5, "ABREV", Qt::ControlModifier);
        QVERIFY(b.rejilla->Seleccion().empty());
    }

    void enganchesDeFocoTeclasYRaton() {
        Banco b(2);
        auto* otro = new QLineEdit(&b.ventana);
        otro->show();
        int entradas = 0, salidas = 0, soltadas = 0;
        std::vector<Qt::KeyboardModifiers> raton;
        b.rejilla->AlEntrar = [&] { ++entradas; };
        b.rejilla->AlSalir = [&] { ++salidas; };
        b.rejilla->AlSoltarTecla = [&](QKeyEvent*) { ++soltadas; };
        b.rejilla->AlPulsarRaton = [&](Qt::MouseButton, Qt::KeyboardModifiers m, QPoint) { raton.push_back(m); };
        b.rejilla->AlPulsarTecla = [](QKeyEvent* e) { return e->key() == Qt::Key_Down; };  // takes Down
        otro->setFocus();
        QCOMPARE(salidas, 1);
        b.Pulsar(0, "ABREV", Qt::ControlModifier);
        QCOMPARE(entradas, 1);
        QCOMPARE(raton, std::vector<Qt::KeyboardModifiers>{Qt::ControlModifier});
        b.Escribir(QStringLiteral("k"));  // the cell editor is inside the grid
        QCOMPARE(salidas, 1);
        Confirmar();
        QTest::keyClick(b.rejilla, Qt::Key_Down);
        QCOMPARE(b.tabla->NumRegistro(), 1);
        QVERIFY(soltadas > 0);
    }

    void navegadorMueveYEdita() {
        Banco b(25);
        NavegadorDatos nav(*b.tabla, {BotonNavegador::Primero, BotonNavegador::Menos10, BotonNavegador::Anterior,
                                      BotonNavegador::Siguiente, BotonNavegador::Mas10, BotonNavegador::Ultimo,
                                      BotonNavegador::Insertar, BotonNavegador::Borrar, BotonNavegador::Grabar,
                                      BotonNavegador::Cancelar});
        nav.show();
        std::vector<BotonNavegador> pulsados;
        nav.AlPulsar = [&](BotonNavegador p) { pulsados.push_back(p); };
        auto pulsar = [&](BotonNavegador p) { QTest::mouseClick(nav.boton(p), Qt::LeftButton); };
        QVERIFY(!nav.boton(BotonNavegador::Anterior)->isEnabled());
        pulsar(BotonNavegador::Mas10);
        QCOMPARE(b.tabla->NumRegistro(), 11);
        QCOMPARE(b.rejilla->currentIndex().row(), 10);
        pulsar(BotonNavegador::Siguiente);
        pulsar(BotonNavegador::Menos10);
        QCOMPARE(b.tabla->NumRegistro(), 2);
        pulsar(BotonNavegador::Ultimo);
        QCOMPARE(b.tabla->NumRegistro(), 25);
        QVERIFY(!nav.boton(BotonNavegador::Siguiente)->isEnabled());
        pulsar(BotonNavegador::Primero);
        QCOMPARE(b.tabla->NumRegistro(), 1);
        QVERIFY(!nav.boton(BotonNavegador::Grabar)->isEnabled());
        b.tabla->Editar();
        b.tabla->Campo("ABREV").AsignarUtf8("NUEVA");
        QVERIFY(nav.boton(BotonNavegador::Cancelar)->isEnabled());
        pulsar(BotonNavegador::Cancelar);
        QCOMPARE(b.tabla->Campo("ABREV").ComoUtf8(), std::string("A1"));
        b.tabla->Editar();
        b.tabla->Campo("ABREV").AsignarUtf8("NUEVA");
        pulsar(BotonNavegador::Grabar);
        QCOMPARE(b.Guardado(1, "ABREV"), std::string("NUEVA"));
        pulsar(BotonNavegador::Borrar);
        QCOMPARE(b.tabla->NumeroRegistros(), 24);
        pulsar(BotonNavegador::Insertar);
        QCOMPARE(b.tabla->Estado(), EstadoTabla::Insercion);
        QCOMPARE(b.rejilla->modelo().rowCount(), 25);  // the new row shows where it goes
        QCOMPARE(b.rejilla->modelo().headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("*"));
        QCOMPARE(pulsados.size(), std::size_t(9));
        QCOMPARE(pulsados.back(), BotonNavegador::Insertar);
    }

    // A hidden field stays hidden when the rows are reset (a new row, a
    // reopened cursor); two fixed columns span both; with keyboard inserts
    // and deletes off, Ins, Down on the last row and Ctrl+Del do nothing;
    // with them on, Ctrl+Del asks before it deletes.
    void ocultosFijasYAltasDelTeclado() {
        Banco b(3);
        PuertoMensajesGuion mensajes;
        Puerto<PuertoMensajes>::Instalacion instalada(mensajes);
        ModeloRejilla& m = b.rejilla->modelo();
        b.rejilla->OcultarCampo("NOMBRE");
        b.tabla->Cerrar();
        b.tabla->Abrir();
        b.tabla->Anadir();
        QCOMPARE(m.rowCount(), 4);
        QVERIFY(b.rejilla->isColumnHidden(m.ColumnaDeCampo("NOMBRE")));
        b.tabla->Cancelar();
        b.rejilla->FijarColumnasFijas(2);
        QCOMPARE(b.rejilla->columnaFija()->width(), b.rejilla->columnWidth(0) + b.rejilla->columnWidth(1));
        QVERIFY(!b.rejilla->columnaFija()->isColumnHidden(1));
        QVERIFY(b.rejilla->columnaFija()->isColumnHidden(2));

        b.rejilla->FijarSoloLectura("ABREV", true);
        b.Pulsar(2, "ABREV");
        b.Escribir(QStringLiteral("zz"));
        QCOMPARE(b.Guardado(3, "ABREV"), std::string("A3"));
        b.rejilla->FijarAltasYBajasTeclado(false);
        QTest::keyClick(b.rejilla, Qt::Key_Insert);
        QTest::keyClick(b.rejilla, Qt::Key_Down);
        QTest::keyClick(b.rejilla, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(b.tabla->Estado(), EstadoTabla::Navegando);
        QCOMPARE(b.tabla->NumeroRegistros(), 3);
        QVERIFY(mensajes.mostrados.empty());
        b.rejilla->FijarAltasYBajasTeclado(true);
        mensajes.respuestas = {IdNo, IdSi};
        QTest::keyClick(b.rejilla, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(b.tabla->NumeroRegistros(), 3);
        QTest::keyClick(b.rejilla, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(b.tabla->NumeroRegistros(), 2);
        QCOMPARE(b.bd.Consultar("SELECT COUNT(*) FROM T WHERE N = 3", {}).ComoEntero(), int64_t(0));
    }

    // The texts of the grid layer's dialogs come from the language file, key
    // by key (a key it lacks keeps its Spanish default); the navigator asks
    // with its text before it deletes a posted row.
    void textosDeDialogosYBorradoDelNavegador() {
        QTemporaryDir dir;
        const std::string idioma = (dir.path() + QStringLiteral("/Prueba.IDI")).toStdString();
        {
            ArchivoIni ini(idioma);
            QVERIFY(ini.Escribir("Otros", "SwwBorrarRegistro", "\xBF" "Quitar esta fila?"));
            QVERIFY(ini.Escribir("Otros", "SwwNoCoinciden", "Nada"));
        }
        QCOMPARE(TextoDeDialogo(TextoDialogo::BorrarRegistro), QStringLiteral("\u00BFBorrar registro actual?"));
        ArchivoIdioma = std::make_unique<ArchivoIni>(idioma);
        TraducirTextosDialogo();
        ArchivoIdioma.reset();
        QCOMPARE(TextoDeDialogo(TextoDialogo::BorrarRegistro), QStringLiteral("\u00BFQuitar esta fila?"));
        QCOMPARE(TextoDeDialogo(TextoDialogo::NoCoinciden), QStringLiteral("Nada"));
        QCOMPARE(TextoDeDialogo(TextoDialogo::NoMasCoinciden), QStringLiteral("No se han encontrado m\u00E1s coincidencias"));
        QCOMPARE(TextoDeDialogo(TextoDialogo::Alfabetico), QStringLiteral("&Alfab\u00E9tico"));

        Banco b(3);
        NavegadorDatos nav(*b.tabla, {BotonNavegador::Insertar, BotonNavegador::Borrar});
        nav.show();
        PuertoMensajesGuion mensajes;
        Puerto<PuertoMensajes>::Instalacion instalada(mensajes);
        mensajes.respuestas = {IdNo, IdSi};
        QTest::mouseClick(nav.boton(BotonNavegador::Borrar), Qt::LeftButton);
        QCOMPARE(b.tabla->NumeroRegistros(), 3);
        QCOMPARE(mensajes.mostrados.size(), std::size_t(1));
        QCOMPARE(mensajes.mostrados[0].texto, std::string("\xBFQuitar esta fila?"));
        QTest::mouseClick(nav.boton(BotonNavegador::Borrar), Qt::LeftButton);
        QCOMPARE(b.tabla->NumeroRegistros(), 2);
        // A new row not yet posted is dropped without a question.
        QTest::mouseClick(nav.boton(BotonNavegador::Insertar), Qt::LeftButton);
        QTest::mouseClick(nav.boton(BotonNavegador::Borrar), Qt::LeftButton);
        QCOMPARE(mensajes.mostrados.size(), std::size_t(2));
        QCOMPARE(b.tabla->Estado(), EstadoTabla::Navegando);
        QCOMPARE(b.tabla->NumeroRegistros(), 2);
        ArchivoIdioma.reset();
        TraducirTextosDialogo();
    }

    // A subject-line table of 10000 rows opens without reading every row.
    void diezMilFilasAbrenDeInmediato() {
        QTemporaryDir dir;
        const std::string ruta = (dir.path() + QStringLiteral("/asig.db")).toStdString();
        CrearBaseDesdeEsquema(ruta, BaseEsquema::Trabajo);
        BaseDatos bd(ruta);
        bd.Conectar();
        {
            BaseDatos::AmbitoMasivo masivo(bd);
            for (int i = 0; i < 10000; ++i)
                bd.Ejecutar("INSERT INTO Asig (N, ID, ASIG, GRUP, PROF, NHORAS) VALUES (?, ?, 'MAT', '1A', 'P1', '4')",
                            {Valor::Entero(10000 - i), Valor::Entero(i)}, "Asig");
        }
        std::vector<ColumnaDatos> columnas;
        for (const char* campo : {"N", "ASIG", "GRUP", "PROF", "AULA0", "NHORAS", "SESI", "NCON"})
            columnas.push_back({campo, QString::fromLatin1(campo), 8});
        // Processor time of this thread: the table and the grid do all their
        // work here, and a loaded machine does not fail the check.
        std::int64_t inicio = NanosegundosDelHilo();
        // The table outlives the window, so that a failed check leaves no
        // grid behind to follow a table that is gone.
        Tabla tabla(bd, "Asig", "N");
        tabla.Abrir();
        QWidget ventana;
        ventana.resize(900, 600);
        auto* rejilla = new RejillaDatos(tabla, columnas, &ventana);
        rejilla->resize(900, 600);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QApplication::processEvents();
        const std::int64_t abrir = NanosegundosDelHilo() - inicio;
        inicio = NanosegundosDelHilo();
        tabla.Ultimo();
        QApplication::processEvents();
        const std::int64_t ultima = NanosegundosDelHilo() - inicio;
        qInfo("10000 filas: abrir y mostrar %.1f ms, ir a la ultima %.1f ms", abrir / 1e6, ultima / 1e6);
        QCOMPARE(rejilla->currentIndex().row(), 9999);
        QCOMPARE(rejilla->modelo().data(rejilla->modelo().index(9999, 0), Qt::DisplayRole).toString(), QStringLiteral("10000"));
        QVERIFY2(abrir < 300'000'000, "opens in under 0.3 s");
        QVERIFY2(ultima < 50'000'000, "the last row is reached at once");
    }
};

QTEST_MAIN(PruebaRejillaDatos)
#include "prueba_rejilla_datos.moc"
