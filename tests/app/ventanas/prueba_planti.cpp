/*
 * Drives the template window TMarcoPlanti with mouse clicks, keys and menu actions, then checks
 * the result in the widgets, in the tables of the data module and in the template file itself. A
 * typical test creates a template with CrearPlantilla, which leaves it open, fills it, and builds
 * the window over the same TDataMod, so both sides see one connection. Questions to the user are
 * answered from a script held by guion_, and dialogs by callbacks or a timer. The current
 * template's name, NombrePlantilla, is global state, so init() clears it and deletes the template
 * files before a test starts. Tests that look at what is stored in a file close the connection
 * first.
 */
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/plantillas.h"
#include "app/ventanas/form_color.h"
#include "app/ventanas/main_form.h"
#include "app/ventanas/planti.h"
#include "comun/entorno_ventanas.h"
#include "comun/puertos_prueba.h"
#include "comun/ventana_prueba.h"
#include "model/mensajes.h"

using namespace medranto;

namespace {

namespace fs = std::filesystem;

// Fills a template through the data module, as the window would.
void AnadirNombres(TDataMod& dm, const std::vector<std::pair<const char*, const char*>>& filas) {
    // The template must already be open, and the rows go into whichever one that is. NumeroNuevo
    // is set before each insert, so three rows added to an empty table ask for the numbers 1, 2
    // and 3.
    for (const auto& [abrev, nombre] : filas) {
        dm.NumeroNuevo = dm.TablaNomAsgPl.NumeroRegistros() + 1;
        dm.TablaNomAsgPl.Insertar();
        dm.TablaNomAsgPl.Editar();
        dm.TablaNomAsgPl.Campo("ABREV").AsignarTexto(abrev);
        dm.TablaNomAsgPl.Campo("NOMBRE").AsignarTexto(nombre);
        dm.TablaNomAsgPl.Grabar();
    }
}

// Reads through the model, so tests compare what the grid shows rather than what the table holds.
// A cell outside the model gives an empty string.
QString Celda(QTableView* g, int fila, int columna) { return g->model()->index(fila, columna).data().toString(); }

// The click goes to the header's viewport, which is the widget that receives its mouse events. The
// x position is taken in viewport coordinates, so it still holds when the grid is scrolled
// sideways.
void ClicEnTitulo(QTableView* g, int columna) {
    QHeaderView* h = g->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(columna) + 5, h->height() / 2));
}

// The window shown and active, as the keys it is to take need.
bool MostrarActiva(QWidget& w) {
    // QApplication::focusWidget() is null while no window of the program is active, and several
    // tests send keys to it. Callers therefore check the result with QVERIFY before typing.
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

}  // namespace

// Qt Test runs the private slots in order of declaration, with init() and cleanup() around each
// test. The windows are locals of the tests, so they are gone before cleanup() destroys the data
// module they refer to.
class PruebaPlanti : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    // The message port keeps the address of this object for the whole run, so it is reset by
    // assignment and not replaced by another one.
    PuertoMensajesGuion guion_;
    std::unique_ptr<TDataMod> dm_;

    template <class T>
    static T* Hijo(QObject& w, const char* nombre) {
        // The search goes through all levels of children by object name. A missing child ends the
        // run with qFatal, because QVERIFY returns from its function without a value and cannot be
        // used in one that returns a pointer.
        T* h = w.findChild<T*>(QString::fromLatin1(nombre));
        if (!h) qFatal("missing child %s", nombre);
        return h;
    }
    // Takes the place of the name dialog, which would block the test. The answer stays in force
    // for later clicks until Nombrar is called again.
    static void Nombrar(TMarcoPlanti& m, const QString& nombre) {
        m.PedirNombre = [nombre](QWidget*, const QString&) { return nombre; };
    }

private slots:
    // The program folder has to be ready before the first init(), which lists the templates folder
    // in it and would throw if it were not there.
    void initTestCase() {
        PrepararCarpetaPrograma();
        Puerto<PuertoMensajes>::Instalar(&guion_);
    }
    // The port must let go of guion_ before this object, and guion_ with it, is destroyed.
    void cleanupTestCase() { Puerto<PuertoMensajes>::Instalar(nullptr); }
    void init() {
        // Only names recognised as template files are deleted; anything else in the folder stays.
        // Without this, templates of one test would show up in the combo box of the next and break
        // its counts.
        for (const auto& e : fs::directory_iterator(EnCarpetaPrograma(CarpetaPlantillas)))
            if (!NombreDeArchivoPlantilla(e.path().filename().string()).empty()) fs::remove(e.path());
        NombrePlantilla.limpiar();
        guion_ = PuertoMensajesGuion{};
        // A new module for each test, so no open connection, cursor or unsaved row carries over.
        dm_ = std::make_unique<TDataMod>();
    }
    void cleanup() { dm_.reset(); }

    void sinPlantillasLasPestanasEsperanAQueSeCreeUna() {
        TMarcoPlanti m(nullptr, *dm_);
        auto* caja = Hijo<QComboBox>(m, "cbPlantillas");
        auto* pestanas = Hijo<QTabWidget>(m, "PageControl");
        QCOMPARE(caja->count(), 0);
        QVERIFY(!pestanas->isEnabled());

        // A name its file could not hold as typed ("ESO:B" made the file of
        // "ESO_B") is refused like one that leaves the folder.
        const QStringList malos{QStringLiteral("../fuera"), QStringLiteral("a/b"), QStringLiteral("ESO:B"),
                                QStringLiteral("a*b"), QString(41, QLatin1Char('x'))};
        // One click for each bad name. The last one is 41 plain letters, so only its length can
        // get it refused.
        for (const QString& malo : malos) {
            Nombrar(m, malo);
            QTest::mouseClick(Hijo<QPushButton>(m, "BCrearPlantilla"), Qt::LeftButton);
        }
        // Five names, five messages: each refusal tells the user once.
        QCOMPARE(guion_.mostrados.size(), std::size_t(malos.size()));
        QCOMPARE(caja->count(), 0);
        // "../fuera" seen from the templates folder would have landed here, one level up in the
        // program folder.
        QVERIFY(!fs::exists(EnCarpetaPrograma("fuera.db")));
        QVERIFY(ListarPlantillas().empty());

        Nombrar(m, QStringLiteral(""));  // Cancel
        QTest::mouseClick(Hijo<QPushButton>(m, "BCrearPlantilla"), Qt::LeftButton);
        QCOMPARE(caja->count(), 0);

        Nombrar(m, QString::fromUtf8("Bachillerato 1º"));
        QTest::mouseClick(Hijo<QPushButton>(m, "BCrearPlantilla"), Qt::LeftButton);
        QCOMPARE(caja->currentText(), QString::fromUtf8("Bachillerato 1º"));
        QVERIFY(pestanas->isEnabled());
        // The same name in two encodings: the global holds the ANSI text, where º is the single
        // byte BA, while the path is built from UTF-8, where it is C2 BA.
        QCOMPARE(std::string(NombrePlantilla.str()), std::string("Bachillerato 1\xBA"));
        QVERIFY(fs::is_regular_file(RutaPlantilla("Bachillerato 1\xC2\xBA")));
        QVERIFY(dm_->TablaNomAsgPl.Activa());
    }

    // Creating a template under the name of an existing one asks first: No
    // keeps the file byte for byte, Yes replaces it by an empty template.
    void crearConElNombreDeOtraPreguntaAntesDeVaciarla() {
        QVERIFY(CrearPlantilla(*dm_, "ESO"));
        // The literal is split after \xED because a hex escape takes as many hex digits as follow,
        // and the "a" would be read as one of them.
        AnadirNombres(*dm_, {{"FIL", "Filosof\xED" "a"}});
        // Closed before the bytes are read, so that the comparison is made on a file nobody has
        // open.
        dm_->FDConnectionPlanti.Desconectar();
        const auto bytes = [] {
            QFile f(QString::fromStdString(RutaPlantilla("ESO")));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray antes = bytes();
        TMarcoPlanti m(nullptr, *dm_);
        Nombrar(m, QStringLiteral("ESO"));
        // The scripted answer has to be in place before the click, since the question is asked and
        // answered while the click is being handled.
        guion_.respuestas = {IdNo};
        QTest::mouseClick(Hijo<QPushButton>(m, "BCrearPlantilla"), Qt::LeftButton);
        QCOMPARE(guion_.mostrados.size(), std::size_t{1});
        QCOMPARE(guion_.mostrados[0].flags, static_cast<int>(MsgSiNoAviso));
        QVERIFY(QByteArray::fromStdString(guion_.mostrados[0].texto).contains("ESO ya existe"));
        QCOMPARE(Hijo<QTableView>(m, "DBGridNomAsgPl")->model()->rowCount(), 1);
        // The window has the template open again, and still shows its one row, so the connection
        // is closed once more before the file is compared.
        dm_->FDConnectionPlanti.Desconectar();
        QCOMPARE(bytes(), antes);

        guion_.respuestas = {IdSi};
        QTest::mouseClick(Hijo<QPushButton>(m, "BCrearPlantilla"), Qt::LeftButton);
        // The script was not reset, so the count runs on: one question for No and one for Yes.
        QCOMPARE(guion_.mostrados.size(), std::size_t{2});
        QCOMPARE(Hijo<QTableView>(m, "DBGridNomAsgPl")->model()->rowCount(), 0);
        // Replacing the template must not list it twice.
        QCOMPARE(Hijo<QComboBox>(m, "cbPlantillas")->count(), 1);
    }

    void preseleccionaLaPrimeraSiLaGuardadaFaltaYElegirCambiaDePlantilla() {
        // Each creation moves the connection to the new template, so after the loop Bach is the
        // open one.
        for (const char* n : {"ESO", "Bach"}) QVERIFY(CrearPlantilla(*dm_, n));
        AnadirNombres(*dm_, {{"FIL", "Filosof\xED" "a"}});  // into Bach
        dm_->FDConnectionPlanti.Desconectar();
        // No template has this name, so the window has to fall back on the first of its list. That
        // is Bach, although ESO was created first.
        NombrePlantilla.asignar("Borrada");
        {
            // The inner block destroys the window before the check after it, which is about what
            // closing leaves behind.
            TMarcoPlanti m(nullptr, *dm_);
            auto* caja = Hijo<QComboBox>(m, "cbPlantillas");
            QCOMPARE(caja->currentText(), QStringLiteral("Bach"));
            QCOMPARE(Hijo<QTableView>(m, "DBGridNomAsgPl")->model()->rowCount(), 1);
            caja->setCurrentText(QStringLiteral("ESO"));
            // One choice in the box has to move three things together: the connection, the stored
            // name and the rows of the grid. ESO is empty, so the count goes from 1 to 0.
            QCOMPARE(dm_->FDConnectionPlanti.Ruta(), RutaPlantilla("ESO"));
            QCOMPARE(std::string(NombrePlantilla.str()), std::string("ESO"));
            QCOMPARE(Hijo<QTableView>(m, "DBGridNomAsgPl")->model()->rowCount(), 0);
        }
        QVERIFY(!dm_->FDConnectionPlanti.Conectada());  // closed with the window
    }

    void clicEnTituloOrdenaRenumeraYPoneElTituloEnRojo() {
        QVERIFY(CrearPlantilla(*dm_, "ESO"));
        // Entered in the reverse of name order, as M=1, C=2, A=3. Sorted by NOMBRE they become
        // Arte, Ciencias, Música, so the loop below expects A, C, M numbered 1, 2, 3.
        AnadirNombres(*dm_, {{"M", "M\xFAsica"}, {"C", "Ciencias"}, {"A", "Arte"}});
        TMarcoPlanti m(nullptr, *dm_);
        m.show();
        auto* g = Hijo<QTableView>(m, "DBGridNomAsgPl");
        ClicEnTitulo(g, 3);  // NOMBRE
        // The order is identified by the table's name followed directly by the field's name.
        QCOMPARE(m.OrdenPlanti(), std::string("TablaNomAsgPlNOMBRE"));
        QCOMPARE(g->model()->headerData(3, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        QCOMPARE(g->model()->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        for (int f = 0; f < 3; ++f) {
            QCOMPARE(Celda(g, f, 0), QString::number(f + 1));
            QCOMPARE(Celda(g, f, 1), QString(QLatin1Char("ACM"[f])));
        }
        ClicEnTitulo(g, 0);  // N: nothing changes
        QCOMPARE(m.OrdenPlanti(), std::string("TablaNomAsgPlNOMBRE"));
    }

    void insertarLineaTomaLaNDeLaFilaYSuprimirLaQuita() {
        QVERIFY(CrearPlantilla(*dm_, "ESO"));
        AnadirNombres(*dm_, {{"A", "Arte"}, {"B", "Biolog\xED" "a"}, {"C", "Ciencias"}});
        TMarcoPlanti m(nullptr, *dm_);
        m.show();
        auto* g = Hijo<QTableView>(m, "DBGridNomAsgPl");
        // The current row is B, with N 2. The inserted row must take that 2 and push the later
        // ones down.
        g->setCurrentIndex(g->model()->index(1, 1));
        Hijo<QAction>(m, "MInsertar")->trigger();
        QCOMPARE(g->model()->rowCount(), 4);
        // The new row has no abbreviation yet, so a null value finds it. A successful search also
        // leaves the table on that row, and the next line reads its N.
        QVERIFY(dm_->TablaNomAsgPl.Localizar({"ABREV"}, {Valor()}));
        QCOMPARE(dm_->TablaNomAsgPl.Campo("N").ComoEntero(), 2);

        g->setCurrentIndex(g->model()->index(0, 1));
        Hijo<QAction>(m, "MSuprimirLinea")->trigger();
        QCOMPARE(g->model()->rowCount(), 3);
        QVERIFY(!dm_->TablaNomAsgPl.Localizar({"ABREV"}, {TextoAnsi("A")}));
    }

    // Tab from the grid's last cell stays there, and Shift+Tab from the
    // first: wrapping round, the next keys went into the other end.
    void elCursorNoDaLaVueltaALaRejilla() {
        QVERIFY(CrearPlantilla(*dm_, "ESO"));
        AnadirNombres(*dm_, {{"A", "Arte"}, {"B", "Biolog\xED" "a"}});
        TMarcoPlanti m(nullptr, *dm_);
        QVERIFY(MostrarActiva(m));
        auto* g = Hijo<QTableView>(m, "DBGridNomAsgPl");
        const QModelIndex ultima = g->model()->index(1, g->model()->columnCount() - 1);
        const QModelIndex primera = g->model()->index(0, 0);
        // Each pair is a corner cell and the modifier that would carry Tab past it: none for the
        // last cell, Shift for the first.
        for (const auto& [desde, teclas] : {std::pair{ultima, Qt::NoModifier}, std::pair{primera, Qt::ShiftModifier}}) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(desde).center());
            // The key goes to whatever has the focus, as from a real keyboard, and not straight to
            // the grid.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, teclas);
            QCOMPARE(g->currentIndex(), desde);
        }
        QCOMPARE(Celda(g, 0, 1), QStringLiteral("A"));
    }

    void cursoNuevoYComillasEnSesionesEscribenMedio() {
        QVERIFY(CrearPlantilla(*dm_, "ESO"));
        TMarcoPlanti m(nullptr, *dm_);
        QVERIFY(MostrarActiva(m));
        Hijo<QTabWidget>(m, "PageControl")->setCurrentIndex(1);
        // The second page works on the subjects of a course, so this is the table that the insert
        // action below adds to.
        QCOMPARE(m.TablaActualPlanti(), &dm_->TablaAsigCurPl);
        QTest::keyClicks(Hijo<QLineEdit>(m, "EditNivel"), QStringLiteral("1"));
        QTest::keyClicks(Hijo<QLineEdit>(m, "EditCurso"), QStringLiteral("ESO"));
        QTest::mouseClick(Hijo<QToolButton>(m, "NavGrabar"), Qt::LeftButton);
        // The key of a course is its level followed by its name: "1" and "ESO" give "1ESO".
        QVERIFY(dm_->TablaNivCurPl.BuscarClave({TextoAnsi("1ESO")}));

        Hijo<QAction>(m, "MInsertar")->trigger();
        auto* g = Hijo<QTableView>(m, "DBGridAsigCurPl");
        QCOMPARE(g->model()->rowCount(), 1);
        // Columns 3 and 4 show NHORAS and SESIONES. In both, typing 2 and a double quote must give
        // 2½.
        for (int columna : {3, 4}) {
            g->setFocus();
            g->setCurrentIndex(g->model()->index(0, columna));
            g->edit(g->currentIndex());
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            QTest::keyClicks(editor, QStringLiteral("2\""));
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();  // the commit is queued
            QCOMPARE(Celda(g, 0, columna), QString::fromUtf8("2½"));
        }
        // Read again from the first row, so the checks see what was stored. Here ½ is the single
        // ANSI byte BD, unlike the Unicode text of the grid.
        dm_->TablaAsigCurPl.Refrescar();
        dm_->TablaAsigCurPl.Primero();
        QCOMPARE(dm_->TablaAsigCurPl.Campo("NHORAS").ComoTexto(), std::string("2\xBD"));
        QCOMPARE(dm_->TablaAsigCurPl.Campo("SESIONES").ComoTexto(), std::string("2\xBD"));
        // Nobody typed this value: the new subject took the key of the course shown in the boxes.
        QCOMPARE(dm_->TablaAsigCurPl.Campo("NIVCUR").ComoTexto(), std::string("1ESO"));
        Capturar(m, "planti_cursos");
    }

    // "Insertar línea" (the Insert key) puts the new row in the place of
    // the current one and makes it current: the name typed next goes into
    // it. The grid's cursor went back to the first row, whose name the
    // typing replaced.
    void loTecleadoTrasInsertarVaALaFilaNueva() {
        QVERIFY(CrearPlantilla(*dm_, "ESO"));
        AnadirNombres(*dm_, {{"A", "Arte"}, {"B", "Biolog\xED" "a"}});
        TMarcoPlanti m(nullptr, *dm_);
        QVERIFY(MostrarActiva(m));
        auto* g = Hijo<QTableView>(m, "DBGridNomAsgPl");
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 1)).center());
        QTest::keyClick(g, Qt::Key_Insert);
        // Sent without clicking a cell first, so the letter lands wherever the insert left the
        // cursor.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C"));
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));  // the new row's name is being typed
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(g->model()->rowCount(), 3);
        // The new row C took the place of B, which moved from the second row to the third. The
        // check after the loop makes sure that B kept its name.
        for (int f = 0; f < 3; ++f) QCOMPARE(Celda(g, f, 1), QString(QLatin1Char("ACB"[f])));
        QCOMPARE(Celda(g, 2, 3), QString::fromUtf8("Biología"));
    }

    // A stored course whose level or course is changed takes the new key
    // with its subjects (the add-group dialog looks them up by it), and the
    // old level and course are free again.
    void cambiarElNivelDeUnCursoSeLlevaSusAsignaturas() {
        QVERIFY(CrearPlantilla(*dm_, "ESO"));
        Tabla& cursos = dm_->TablaNivCurPl;
        cursos.Insertar();
        cursos.Campo("NIVEL").AsignarTexto("2");
        cursos.Campo("CURSO").AsignarTexto("ESO");
        QVERIFY(cursos.Grabar());
        // The two subjects are written with plain SQL before the window opens, and only the text
        // "2ESO" in NIVCUR ties them to the course.
        dm_->FDConnectionPlanti.Ejecutar("INSERT INTO AsigCurPl (N, NIVCUR, ABREV, BLOQUE, NHORAS, SESIONES) VALUES "
                                         "(1, '2ESO', 'MAT', 'C', '3', '111'), (2, '2ESO', 'ING', 'O', '2', '11')");
        TMarcoPlanti m(nullptr, *dm_);
        m.show();
        Hijo<QTabWidget>(m, "PageControl")->setCurrentIndex(1);
        QCOMPARE(Hijo<QTableView>(m, "DBGridAsigCurPl")->model()->rowCount(), 2);
        auto* nivel = Hijo<QLineEdit>(m, "EditNivel");
        QTest::mouseClick(nivel, Qt::LeftButton);
        // Selects the old level so that the 3 replaces it; otherwise the box could end up with
        // both digits.
        QTest::keyClick(nivel, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(nivel, QStringLiteral("3"));
        QTest::mouseClick(Hijo<QToolButton>(m, "NavGrabar"), Qt::LeftButton);
        QCOMPARE(guion_.mostrados.size(), std::size_t{0});
        QCOMPARE(Hijo<QTableView>(m, "DBGridAsigCurPl")->model()->rowCount(), 2);
        const auto claves = [this](const char* sql) {
            return QString::fromStdString(dm_->FDConnectionPlanti.Consultar(sql).ComoTextoUtf8());
        };
        // One course gives one string without commas: key "3ESO", level "3" and course "ESO"
        // joined. The next query has two subjects, so group_concat puts a comma between their
        // keys.
        QCOMPARE(claves("SELECT group_concat(NIVCUR || NIVEL || CURSO) FROM NivCurPl"), QStringLiteral("3ESO3ESO"));
        QCOMPARE(claves("SELECT group_concat(NIVCUR) FROM AsigCurPl"), QStringLiteral("3ESO,3ESO"));

        // Stores a second course under the old level and name. It would clash with the first one
        // if "2ESO" were still in use, so no message and a count of 2 show that the key was
        // released.
        QTest::mouseClick(Hijo<QToolButton>(m, "NavInsertar"), Qt::LeftButton);
        QTest::keyClicks(nivel, QStringLiteral("2"));
        QTest::keyClicks(Hijo<QLineEdit>(m, "EditCurso"), QStringLiteral("ESO"));
        QTest::mouseClick(Hijo<QToolButton>(m, "NavGrabar"), Qt::LeftButton);
        QCOMPARE(guion_.mostrados.size(), std::size_t{0});
        QCOMPARE(claves("SELECT count(*) FROM NivCurPl"), QStringLiteral("2"));
    }

    // The navigator's delete button asks first: the course goes with its
    // subjects out of sight.
    void borrarUnCursoPregunta() {
        QVERIFY(CrearPlantilla(*dm_, "ESO"));
        dm_->TablaNivCurPl.Insertar();
        dm_->TablaNivCurPl.Campo("NIVEL").AsignarTexto("1");
        dm_->TablaNivCurPl.Campo("CURSO").AsignarTexto("ESO");
        QVERIFY(dm_->TablaNivCurPl.Grabar());
        TMarcoPlanti m(nullptr, *dm_);
        Hijo<QTabWidget>(m, "PageControl")->setCurrentIndex(1);
        // No has to come before Yes, because Yes deletes the only course and would leave nothing
        // to ask about.
        for (const int respuesta : {IdNo, IdSi}) {
            guion_.respuestas = {respuesta};
            QTest::mouseClick(Hijo<QToolButton>(m, "NavBorrar"), Qt::LeftButton);
            QCOMPARE(dm_->FDConnectionPlanti.Consultar("SELECT count(*) FROM NivCurPl").ComoEntero(),
                     respuesta == IdNo ? 1 : 0);
        }
        QCOMPARE(guion_.mostrados.size(), std::size_t{2});
    }

    // A course typed into the boxes and not stored with the navigator is
    // stored when its template is left: by "Salir", or by choosing another
    // template. Closing the connection dropped it.
    void elCursoTecleadoSeGuardaAlDejarLaPlantilla_data() {
        // Qt Test pairs this function with the test of the same name without "_data" and runs the
        // test once per row, with its own init() and cleanup().
        QTest::addColumn<bool>("salir");
        QTest::newRow("salir") << true;
        QTest::newRow("otra plantilla") << false;
    }
    void elCursoTecleadoSeGuardaAlDejarLaPlantilla() {
        QFETCH(bool, salir);
        for (const char* n : {"Bach", "ESO"}) QVERIFY(CrearPlantilla(*dm_, n));
        // The window is to open the template by its stored name, not find it already connected.
        dm_->FDConnectionPlanti.Desconectar();
        NombrePlantilla.asignar("ESO");
        TMarcoPlanti m(nullptr, *dm_);
        m.show();
        Hijo<QTabWidget>(m, "PageControl")->setCurrentIndex(1);
        QTest::keyClicks(Hijo<QLineEdit>(m, "EditNivel"), QStringLiteral("4"));
        QTest::keyClicks(Hijo<QLineEdit>(m, "EditCurso"), QStringLiteral("BAC"));
        if (salir) {
            QTest::mouseClick(Hijo<QPushButton>(m, "BSalir"), Qt::LeftButton);
        } else {
            auto* caja = Hijo<QComboBox>(m, "cbPlantillas");
            // The list has Bach before ESO, so one step up from ESO chooses it.
            QTest::keyClick(caja, Qt::Key_Up);
            QCOMPARE(caja->currentText(), QStringLiteral("Bach"));
        }
        // Closing and opening ESO again makes the query read what reached the file, not what a
        // table may still hold in memory.
        dm_->FDConnectionPlanti.Desconectar();
        QVERIFY(AbrirPlantilla(*dm_, "ESO"));
        QCOMPARE(QString::fromStdString(
                     dm_->FDConnectionPlanti.Consultar("SELECT NIVCUR || '/' || NIVEL || '/' || CURSO FROM NivCurPl")
                         .ComoTextoUtf8()),
                 QStringLiteral("4BAC/4/BAC"));
    }

    void laBusquedaDeCursosSituaElCursoElegido() {
        QVERIFY(CrearPlantilla(*dm_, "ESO"));
        for (const auto& [nivel, curso] : {std::pair{"1", "ESO"}, std::pair{"2", "BAC"}}) {
            dm_->TablaNivCurPl.Insertar();
            dm_->TablaNivCurPl.Campo("NIVEL").AsignarTexto(nivel);
            dm_->TablaNivCurPl.Campo("CURSO").AsignarTexto(curso);
            QVERIFY(dm_->TablaNivCurPl.Grabar());
        }
        TMarcoPlanti m(nullptr, *dm_);
        QStringList vistas;
        // Stands in for the search dialog: it keeps the rows offered and picks the second. With
        // fewer than two rows, value(1) would give an empty string instead of failing.
        m.ElegirCurso = [&vistas](QWidget*, const QString&, const QStringList& filas) {
            vistas = filas;
            return filas.value(1);
        };
        Hijo<QTabWidget>(m, "PageControl")->setCurrentIndex(1);
        QCOMPARE(Hijo<QLineEdit>(m, "EditNivel")->text(), QStringLiteral("1"));
        QTest::mouseClick(Hijo<QToolButton>(m, "NavBuscar"), Qt::LeftButton);
        // Each row is the key, the level and the course, separated by four spaces.
        QCOMPARE(vistas, (QStringList{QStringLiteral("1ESO    1    ESO"), QStringLiteral("2BAC    2    BAC")}));
        QCOMPARE(Hijo<QLineEdit>(m, "EditNivel")->text(), QStringLiteral("2"));
        QCOMPARE(Hijo<QLineEdit>(m, "EditCurso")->text(), QStringLiteral("BAC"));
    }

    void elMenuAbreLaVentanaModalYAlCerrarSeCierraLaPlantilla() {
        QVERIFY(CrearPlantilla(*dm_, "ESO"));
        dm_->FDConnectionPlanti.Desconectar();
        // The main window reaches the data module through this global. dm_ still owns it, so the
        // pointer is cleared below before cleanup() destroys the module.
        DataMod = dm_.get();
        TMainForm ventana;
        bool vista = false;
        // Set up before the action is triggered, because trigger() does not return until the modal
        // window closes. The timer fires inside that window's own event loop.
        QTimer::singleShot(0, [&vista] {
            auto* marco = qobject_cast<TMarcoPlanti*>(QApplication::activeModalWidget());
            QVERIFY(marco);
            vista = marco->findChild<QComboBox*>(QStringLiteral("cbPlantillas"))->currentText() == QStringLiteral("ESO");
            QTest::mouseClick(marco->findChild<QPushButton*>(QStringLiteral("BSalir")), Qt::LeftButton);
        });
        ventana.accion(QStringLiteral("MConfigurarPlantillas"))->trigger();
        DataMod = nullptr;
        // Stays false if the timer never ran or the window showed another template.
        QVERIFY(vista);
        QVERIFY(!dm_->FDConnectionPlanti.Conectada());
    }

    void elColorAceptadoSeGrabaEnLaFilaYSeMuestra() {
        QVERIFY(CrearPlantilla(*dm_, "ESO"));
        AnadirNombres(*dm_, {{"A", "Arte"}});
        TMarcoPlanti m(nullptr, *dm_);
        m.show();
        // As with the menu test, the timer must be waiting before the click that opens the modal
        // dialog.
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<TFormColor*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Color de la asignatura en el horario"));
            // Colours hold red in the lowest byte and blue in the third, so 0x0000FF is stored as
            // 255 and 0x800000 as 8388608, the decimal texts checked below.
            d->ColorFondo = 0x0000FF;  // red
            d->ColorLetra = 0x800000;  // navy
            d->EstiloFondo = 6;
            // 1 is QDialog::Accepted, so the dialog ends as if the user had confirmed it.
            d->done(1);
        });
        QTest::mouseClick(Hijo<QPushButton>(m, "BColorAsig"), Qt::LeftButton);
        Tabla& t = dm_->TablaNomAsgPl;
        // Reads the row again from the template, so the checks cover what was stored and not only
        // what is shown.
        t.Refrescar();
        t.Primero();
        QCOMPARE(t.Campo("COLORFONDO").ComoTexto(), std::string("255"));
        QCOMPARE(t.Campo("COLORFUENT").ComoTexto(), std::string("8388608"));
        QCOMPARE(t.Campo("ESTILOFOND").ComoEntero(), 6);
        Capturar(m, "planti_nombres");
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because the Q_OBJECT class is declared in a .cpp, not in a header.
QTEST_MAIN(PruebaPlanti)
#include "prueba_planti.moc"
