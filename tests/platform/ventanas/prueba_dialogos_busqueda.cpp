// The lookup combo and its list dialog, the filter dialog and the search
// dialog of a navigator, driven by keys and clicks over a small database.
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "comun/puertos_prueba.h"
#include "model/mensajes.h"
#include "platform/db/base_datos.h"
#include "platform/db/tabla.h"
#include "platform/grid/dialogo_buscar.h"
#include "platform/grid/dialogo_filtro.h"
#include "platform/grid/lista_busqueda.h"
#include "platform/grid/rejilla_datos.h"

using namespace medranto;

namespace {

// Acts on the next modal window once it shows.
void AlAbrirse(std::function<void(QWidget*)> accion) {
    // The timer lives on the heap because this function returns before any window exists. A modal
    // dialog blocks its caller in its own event loop, so a test arms this first and then makes the
    // blocking call; the timer fires inside that loop.
    auto* reloj = new QTimer;
    reloj->setInterval(5);
    QObject::connect(reloj, &QTimer::timeout, [reloj, accion] {
        QWidget* w = QApplication::activeModalWidget();
        // With nothing modal on screen yet the timer keeps running and looks again 5 ms later.
        if (!w || !w->isVisible()) return;
        // Stopped before the action runs: the action may process events, and a further tick would
        // run it a second time on the same window.
        reloj->stop();
        // Deleted later, since this lambda belongs to the timer's own connection and is still
        // running.
        reloj->deleteLater();
        accion(w);
        // A QCOMPARE or QVERIFY that fails inside the action leaves only the lambda, with the
        // dialog still open and the test blocked behind it. The queued reject closes it after this
        // callback returns.
        if (w->isVisible()) QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);  // a failed step
    });
    reloj->start();
}

// Looks through all descendants for one that has both the type W and the object name, and gives
// null when there is none.
template <class W>
W* Hijo(QWidget* w, const char* nombre) {
    return w->findChild<W*>(QString::fromLatin1(nombre));
}

// Types the characters of a text, accented ones included, as key presses.
void Teclear(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        // Key code 0 leaves the character itself as the content of the event, so letters such as
        // "á" that have no plain ASCII key get through. sendEvent delivers at once, so each
        // character takes effect before the next.
        QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsada);
    }
}

// Lines L of teachers P; P holds a quote, an accent and two cases.
struct Banco {
    // Declared before bd, whose path is built from it; destruction runs in reverse, so the
    // directory is removed only after the database object is gone.
    QTemporaryDir dir;
    BaseDatos bd{(dir.path() + QStringLiteral("/t.db")).toStdString()};
    std::unique_ptr<Tabla> lineas, profes;
    std::shared_ptr<DefBusqueda> def = std::make_shared<DefBusqueda>();

    Banco() {
        bd.Conectar();
        bd.CrearTabla("P", {{"N", "INTEGER"}, {"ABREV", "TEXT(10)"}, {"NOMBRE", "TEXT(60)"}});
        bd.CrearTabla("L", {{"N", "INTEGER"}, {"PROF", "TEXT(10)"}});
        const std::vector<std::pair<const char*, const char*>> filas = {
            {"ANA", "Ana Ruiz"}, {"O'NEIL", "Oscar O'Neil"}, {"alv", "\xC3\x81lvaro L\xC3\xB3pez"}, {"ZOE", "Zoe Mar"}};
        // N counts from 1 in the order of the list: ANA 1, O'NEIL 2, alv 3, ZOE 4. The range case
        // relies on these numbers.
        for (std::size_t i = 0; i < filas.size(); ++i)
            bd.Ejecutar("INSERT INTO P (N, ABREV, NOMBRE) VALUES (?, ?, ?)",
                        {Valor::Entero(static_cast<int64_t>(i) + 1), Valor::Texto(filas[i].first), Valor::Texto(filas[i].second)});
        bd.Ejecutar("INSERT INTO L (N, PROF) VALUES (1, 'ANA')");
        // The tests expect ANA in row 0 and O'NEIL in row 1 of this order, so the lowercase alv
        // comes after the capitals and not beside ANA.
        profes = std::make_unique<Tabla>(bd, "P", "ABREV");
        profes->Abrir();
        lineas = std::make_unique<Tabla>(bd, "L", "N");
        lineas->Abrir();
        def->nombre = QStringLiteral("ListaProfes");
        def->titulo = QStringLiteral("Lista de profesores");
        // A borrowed pointer: Banco owns the table. Tests declare their Banco before the combo or
        // grid that uses the definition, so that it is destroyed after them.
        def->lista = profes.get();
        def->campoClave = "ABREV";
        // The order counts: the search dialog test picks NOMBRE by its position, index 1.
        def->columnas = {{"ABREV", QStringLiteral("Abrev"), 10}, {"NOMBRE", QStringLiteral("Nombre"), 30}};
    }
    // The tables go before the connection closes. Left to the members' own destruction, they would
    // be released only after this body, with the database already disconnected.
    ~Banco() {
        lineas.reset();
        profes.reset();
        bd.Desconectar();
    }

    // Walks the table from its first row, so the result follows the active filter and the current
    // order, and the cursor is left at the end.
    QStringList Abreviaturas(Tabla& t) {
        QStringList a;
        for (t.Primero(); !t.Eof(); t.Siguiente()) a << QString::fromStdString(t.Campo("ABREV").ComoUtf8());
        return a;
    }
};

}  // namespace

// Tests that need data build their own Banco, so no rows or filters pass from one to another. What
// they share is mensajes_, which takes the place of the message port and records the texts instead
// of showing a box that would wait for an answer.
class PruebaDialogosBusqueda : public QObject {
    Q_OBJECT
    PuertoMensajesGuion mensajes_;

private slots:
    void initTestCase() { Puerto<PuertoMensajes>::Instalar(&mensajes_); }
    void cleanupTestCase() { Puerto<PuertoMensajes>::Instalar(nullptr); }
    // Runs before each test and each data row, so a count of one message refers to the current
    // case alone.
    void init() { mensajes_.mostrados.clear(); }

    // OK writes the key of the row found by typing and reports it; Cancel
    // keeps the value and reports nothing written.
    void laListaDevuelveLaClaveElegida() {
        Banco b;
        ComboBusqueda combo(b.def);
        combo.FijarTexto(QStringLiteral("ANA"));
        combo.show();
        AlAbrirse([](QWidget* w) {
            QCOMPARE(w->objectName(), QStringLiteral("ListaProfes"));
            QCOMPARE(w->windowTitle(), QStringLiteral("Lista de profesores"));
            auto* vista = Hijo<QTableView>(w, "ListaBusqueda");
            QCOMPARE(vista->model()->rowCount(), 4);
            QCOMPARE(vista->currentIndex().row(), 0);  // opens on the value of the box
            // Lowercase text with a quote has to find O'NEIL, so the search ignores case and takes
            // the quote as an ordinary character.
            Teclear(Hijo<QLineEdit>(w, "EditBuscar"), QStringLiteral("o'n"));
            QCOMPARE(vista->currentIndex().row(), 1);
            QTest::mouseClick(Hijo<QPushButton>(w, "BAceptar"), Qt::LeftButton);
        });
        // Created after FijarTexto, so the starting value cannot be counted as a choice.
        QSignalSpy elegido(&combo, &ComboBusqueda::elegido);
        QVERIFY(combo.AbrirLista());
        QCOMPARE(combo.texto(), QStringLiteral("O'NEIL"));
        QCOMPARE(elegido.count(), 1);
        AlAbrirse([](QWidget* w) {
            // Typing first heads for ZOE; the value still being O'NEIL afterwards then shows that
            // Cancel discards the row reached in the list.
            Teclear(Hijo<QLineEdit>(w, "EditBuscar"), QStringLiteral("z"));
            QTest::mouseClick(Hijo<QPushButton>(w, "BCancelar"), Qt::LeftButton);
        });
        QVERIFY(!combo.AbrirLista());
        QCOMPARE(combo.texto(), QStringLiteral("O'NEIL"));
        QCOMPARE(elegido.count(), 1);
    }

    // In a grid the chosen key reaches the row; a user button with a text
    // shows, runs its action and lists the rows again; one without text hides.
    void enLaRejillaLaClaveLlegaALaFila() {
        Banco b;
        bool entrado = false;
        // Set on the shared definition before the grid receives it; the flag is checked once F2
        // has opened the editor.
        b.def->alEntrar = [&] { entrado = true; };
        b.def->botones = {{QStringLiteral("Solo A"),
                           [&] {
                               // Without regard to case, "A" keeps both ANA and alv. The condition
                               // is set first and then switched on with Filtrar.
                               Filtro f = Filtro::Condicion("ABREV", Filtro::Operador::Comienza, Valor::Texto("A"));
                               f.sinMayusculas = true;
                               b.profes->FijarFiltro(f);
                               b.profes->Filtrar(true);
                           }},
                          {QString(), nullptr}};
        QWidget ventana;
        // The window owns the grid and is declared after the Banco, so the grid is destroyed while
        // the table it refers to still exists.
        auto* rejilla = new RejillaDatos(*b.lineas, {{"N", QStringLiteral("N"), 4, true}, {"PROF", QStringLiteral("Prof"), 10}}, &ventana);
        rejilla->FijarBusqueda("PROF", b.def);
        rejilla->resize(400, 200);
        ventana.show();
        ventana.activateWindow();
        // QApplication::focusWidget gives null until the window is active, and the steps below
        // reach the cell editor through it.
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        const QModelIndex celda = rejilla->modelo().index(0, 1);
        // The click makes the PROF cell current, so that F2 edits that one.
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, rejilla->visualRect(celda).center());
        QTest::keyClick(rejilla, Qt::Key_F2);
        // The focus is on a child of the combo, hence the step up to its parent.
        auto* combo = qobject_cast<ComboBusqueda*>(QApplication::focusWidget()->parentWidget());
        QVERIFY(combo);
        QVERIFY(entrado);
        AlAbrirse([](QWidget* w) {
            QVERIFY(!Hijo<QPushButton>(w, "BUsuario2")->isVisible());
            auto* vista = Hijo<QTableView>(w, "ListaBusqueda");
            QTest::mouseClick(Hijo<QPushButton>(w, "BUsuario1"), Qt::LeftButton);
            QCOMPARE(vista->model()->rowCount(), 2);  // ANA and alv
            Teclear(Hijo<QLineEdit>(w, "EditBuscar"), QStringLiteral("al"));
            QTest::mouseClick(Hijo<QPushButton>(w, "BAceptar"), Qt::LeftButton);
        });
        // This call returns only when the list closes, so the action above must already be armed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QApplication::processEvents();
        b.lineas->Primero();
        QCOMPARE(QString::fromStdString(b.lineas->Campo("PROF").ComoUtf8()), QStringLiteral("alv"));
    }

    // Each criterion filters with its value bound: a quote is a quote,
    // accented capitals match in any case, a range takes both ends.
    void elFiltroAplicaSusCriterios_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("mayusculas");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("quedan");
        QTest::newRow("exacta con comilla") << QStringLiteral("ABREV") << QStringLiteral("RBExacta") << false << QStringLiteral("o'neil") << QStringList{"O'NEIL"};
        // The same text as the row before with only the case flag changed: "o'neil" no longer
        // equals "O'NEIL" and nothing remains.
        QTest::newRow("exacta sensible") << QStringLiteral("ABREV") << QStringLiteral("RBExacta") << true << QStringLiteral("o'neil") << QStringList{};
        QTest::newRow("comienzo") << QStringLiteral("NOMBRE") << QStringLiteral("RBComienzo") << false << QStringLiteral("\u00E1lv") << QStringList{"alv"};
        QTest::newRow("comienzo sensible") << QStringLiteral("NOMBRE") << QStringLiteral("RBComienzo") << true << QStringLiteral("\u00E1lv") << QStringList{};
        QTest::newRow("cualquier lugar") << QStringLiteral("NOMBRE") << QStringLiteral("RBCualquiera") << false << QStringLiteral("'") << QStringList{"O'NEIL"};
        // Pasted into the SQL, this text would end the literal and OR 1=1 would keep every row; as
        // a bound value it is just a string that no name contains.
        QTest::newRow("sin resultado") << QStringLiteral("NOMBRE") << QStringLiteral("RBCualquiera") << false << QStringLiteral("') OR 1=1 --") << QStringList{};
        // Both ends travel in one column, separated by ".."; the test splits them into 2 and 3.
        QTest::newRow("rango") << QStringLiteral("N") << QStringLiteral("RBPorRango") << false << QStringLiteral("2..3") << QStringList{"O'NEIL", "alv"};
    }
    void elFiltroAplicaSusCriterios() {
        QFETCH(QString, campo);
        QFETCH(QString, tipo);
        QFETCH(bool, mayusculas);
        QFETCH(QString, valor);
        QFETCH(QStringList, quedan);
        Banco b;
        // Ordering by N fixes the sequence of the result, which is compared as a list: 2..3 gives
        // O'NEIL and then alv.
        b.profes->FijarCamposIndice("N");
        // Outlives both runs of the dialog: the first fills it, the second shows what it holds and
        // empties it.
        std::vector<CriterioFiltro> criterios;
        const std::vector<CampoFiltro> campos = {{"ABREV", QStringLiteral("Abrev")},
                                                 {"NOMBRE", QStringLiteral("Nombre")},
                                                 {"N", QStringLiteral("N\u00BA")}};
        AlAbrirse([&](QWidget* w) {
            auto* d = qobject_cast<DialogoFiltro*>(w);
            // The field comes before the value, because the editors show and take the criterion of
            // the field selected.
            d->ElegirCampo(campo.toStdString());
            if (tipo == QLatin1String("RBPorRango")) {
                QTest::mouseClick(d->porRango(), Qt::LeftButton);
                Teclear(d->desde(), valor.section(QStringLiteral(".."), 0, 0));
                Teclear(d->hasta(), valor.section(QStringLiteral(".."), 1, 1));
            } else {
                QTest::mouseClick(Hijo<QRadioButton>(w, tipo.toLatin1().constData()), Qt::LeftButton);
                if (mayusculas) QTest::mouseClick(d->mayusculas(), Qt::LeftButton);
                Teclear(d->valor(), valor);
            }
            QTest::mouseClick(Hijo<QPushButton>(w, "BAceptar"), Qt::LeftButton);
        });
        QVERIFY(FiltrarTabla(*b.profes, QStringLiteral("Filtrar"), campos, criterios, nullptr));
        QCOMPARE(criterios.size(), std::size_t(1));
        QVERIFY(b.profes->Filtrado());
        QCOMPARE(b.Abreviaturas(*b.profes), quedan);

        // Run again: the criterion is shown; "Otra búsqueda" drops it and OK clears the filter.
        AlAbrirse([&](QWidget* w) {
            auto* d = qobject_cast<DialogoFiltro*>(w);
            // The dialog opens on the first field even when the criterion belongs to another, so
            // the field has to be chosen again before its value can be read.
            QCOMPARE(d->listaCampos()->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("ABREV"));
            d->ElegirCampo(campo.toStdString());
            QCOMPARE(tipo == QLatin1String("RBPorRango") ? d->desde()->text() : d->valor()->text(),
                     tipo == QLatin1String("RBPorRango") ? valor.section(QStringLiteral(".."), 0, 0) : valor);
            QTest::mouseClick(Hijo<QPushButton>(w, "BOtraBusqueda"), Qt::LeftButton);
            QVERIFY(d->valor()->text().isEmpty());
            QTest::mouseClick(Hijo<QPushButton>(w, "BAceptar"), Qt::LeftButton);
        });
        QVERIFY(FiltrarTabla(*b.profes, QStringLiteral("Filtrar"), campos, criterios, nullptr));
        QVERIFY(criterios.empty());
        QVERIFY(!b.profes->Filtrado());
        QCOMPARE(b.profes->NumeroRegistros(), 4);
    }

    // Emptying the value drops the criterion; the summary without criteria says so.
    void unValorVacioQuitaElCriterio() {
        std::vector<CriterioFiltro> criterios = {{"ABREV", Coincidencia::Exacta, false, false, "X", "", ""}};
        // Shown without a blocking call, so the test drives it directly and needs no AlAbrirse.
        DialogoFiltro d({{"ABREV", QStringLiteral("Abrev")}}, criterios);
        d.show();
        QCOMPARE(d.valor()->text(), QStringLiteral("X"));
        QTest::mouseClick(Hijo<QPushButton>(&d, "BLimpiar"), Qt::LeftButton);
        // Asked for before accept: the summary already goes by the emptied editor.
        QTest::mouseClick(Hijo<QPushButton>(&d, "BVerResumen"), Qt::LeftButton);
        QCOMPARE(mensajes_.mostrados.size(), std::size_t(1));
        // The port carries its texts as Latin-1 bytes, so they are decoded as such before
        // comparing.
        QCOMPARE(QString::fromLatin1(mensajes_.mostrados[0].texto.c_str()),
                 QStringLiteral("No ha seleccionado ning\u00FAn criterio de b\u00FAsqueda"));
        d.accept();
        QVERIFY(criterios.empty());
    }

    // The search dialog finds by the field chosen and moves the navigator's
    // cursor on OK; nothing found keeps it open with a message; Cancel moves nothing.
    void laBusquedaMueveElCursor() {
        Banco b;
        // Starts on ANA, so ending on ZOE proves that the cursor moved.
        b.profes->Primero();
        AlAbrirse([](QWidget* w) {
            auto* d = qobject_cast<DialogoBuscar*>(w);
            QCOMPARE(w->objectName(), QStringLiteral("wwSearchDialogProf"));
            d->buscarPor()->setCurrentIndex(1);
            QTest::keyClicks(d->caracteres(), QStringLiteral("zo"));
            // Álvaro comes last because the code of Á lies above those of the ASCII letters.
            QCOMPARE(d->vista()->currentIndex().row(), 2);  // by name: Ana, Oscar, Zoe, Álvaro
            QTest::mouseClick(Hijo<QPushButton>(w, "BAceptar"), Qt::LeftButton);
        });
        QVERIFY(BuscarEnTabla(*b.profes, QStringLiteral("wwSearchDialogProf"), QStringLiteral("Lista de profesores"),
                              b.def->columnas, nullptr));
        QCOMPARE(QString::fromStdString(b.profes->Campo("ABREV").ComoUtf8()), QStringLiteral("ZOE"));
        AlAbrirse([this](QWidget* w) {
            auto* d = qobject_cast<DialogoBuscar*>(w);
            QTest::keyClicks(d->caracteres(), QStringLiteral("qq"));
            QTest::mouseClick(Hijo<QPushButton>(w, "BAceptar"), Qt::LeftButton);
            QVERIFY(w->isVisible());
            // One message in all: the successful search before this one gave none.
            QCOMPARE(mensajes_.mostrados.size(), std::size_t(1));
            QCOMPARE(QString::fromLatin1(mensajes_.mostrados[0].texto.c_str()),
                     QStringLiteral("No se han encontrado coincidencias"));
            // The failed search left the dialog open, so the step has to close it itself.
            QTest::mouseClick(Hijo<QPushButton>(w, "BCancelar"), Qt::LeftButton);
        });
        QVERIFY(!BuscarEnTabla(*b.profes, QStringLiteral("wwSearchDialogProf"), QStringLiteral("Lista de profesores"),
                               b.def->columnas, nullptr));
        // Still the row that the first search reached.
        QCOMPARE(QString::fromStdString(b.profes->Campo("ABREV").ComoUtf8()), QStringLiteral("ZOE"));
    }
};

// Supplies main with a QApplication. The Q_OBJECT class is defined in this .cpp, so its moc file
// is included after it; without that the program would not link.
QTEST_MAIN(PruebaDialogosBusqueda)
#include "prueba_dialogos_busqueda.moc"
