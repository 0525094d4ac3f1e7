// The colour dialog: what it shows for the values it is given, what clicks
// in its lists, its style box and "Otros Colores" change, its results, and
// the style names taken from the language file each time it shows.
#include <QtTest>

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/ventanas/form_color.h"
#include "comun/trama_prueba.h"
#include "model/traduccion.h"

using namespace medranto;

namespace {

// The object names are the link to the dialog: findChild gives null when no child has both this
// type and this name, and the tests use the result directly, so these strings must follow the
// dialog's own.
QListWidget* Lista(TFormColor& d, const char* nombre) { return d.findChild<QListWidget*>(QString::fromLatin1(nombre)); }
QComboBox* Estilos(TFormColor& d) { return d.findChild<QComboBox*>(QStringLiteral("ComboBoxEstilo")); }
MuestraColor* Muestra(TFormColor& d, const char* nombre) { return d.findChild<MuestraColor*>(QString::fromLatin1(nombre)); }

// Scrolls first, because a row outside the visible part has a rectangle outside the viewport and a
// click there would miss it. The point is in viewport coordinates, so clicks go to l->viewport(),
// not to the list itself.
QPoint CentroDe(QListWidget* l, int fila) {
    l->scrollToItem(l->item(fila));
    return l->visualItemRect(l->item(fila)).center();
}

// Runs `accion` on the dialog once it is shown modally; the dialog's result.
int Mostrar(TFormColor& d, const std::function<void()>& accion) {
    // The timer is queued before exec() and fires once exec() has shown the dialog and runs its
    // event loop. `accion` has to end the dialog, since exec() returns only then.
    QTimer::singleShot(0, &d, accion);
    return d.exec();
}

}  // namespace

// Each test builds its own dialogs, so the only state that could pass from one test to the next is
// the global ArchivoIdioma.
class PruebaFormColor : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every test, failed ones included. It drops the language file set by
    // nombresDeEstiloTraducidos, so that tests expecting Spanish names such as "Cruz diagonal"
    // don't depend on the order they run in.
    void cleanup() { ArchivoIdioma.reset(); }

    void losColoresDeLaLista() {
        const std::vector<std::pair<int, QColor>> casos = {
            {0, QColor(0xff, 0xff, 0xff)}, {1, QColor(0, 0, 0)},          {2, QColor(0xff, 0x20, 0x20)},
            {9, QColor(0, 0x9f, 0)},       {13, QColor(0x80, 0x80, 0xff)}, {25, QColor(0xff, 0xc0, 0xff)}};
        // Compared as QColor, so the test doesn't depend on how the stored integer orders its
        // colour bytes.
        for (const auto& [i, color] : casos) QCOMPARE(QColorDeValor(TFormColor::ColorDeLista(i)), color);
        TFormColor d(nullptr);
        QCOMPARE(Lista(d, "fcColorListFondo")->count(), TFormColor::NumColoresLista);
        // An item's text is its colour in lowercase hex, red first: row 2 is (0xff, 0x20, 0x20),
        // hence "ff2020".
        QCOMPARE(Lista(d, "fcColorListLetra")->item(2)->text(), QStringLiteral("ff2020"));
        QCOMPARE(d.ColorFondo, 0);
        QCOMPARE(d.ColorLetra, 0);
        QCOMPARE(d.EstiloFondo, 0);
    }

    // What the dialog shows for the values it is given.
    void muestraLosValoresDados() {
        // The first three fields go into the dialog, the rest is what it must show. A row of -1
        // means that nothing is selected.
        struct Caso {
            int32_t fondo, letra, estilo;
            int filaFondo, filaLetra, estiloMostrado;
            Qt::BrushStyle pincel;
        };
        // The value 0 is black, which is row 1 of the lists; row 0 is white. That is why a colour
        // left at 0 expects row 1.
        const std::vector<Caso> casos = {
            {0, 0, 0, 1, 1, 0, Qt::SolidPattern},  // a new dialog: black on black, solid
            {TFormColor::ColorDeLista(3), TFormColor::ColorDeLista(0), 7, 3, 0, 7, Qt::DiagCrossPattern},
            {0x123456, 0, 2, -1, 1, 2, Qt::HorPattern},  // a colour from "Otros Colores": not selected
            {0, 0, 9, 1, 1, 0, Qt::SolidPattern},        // a style out of range reads as solid
        };
        for (const Caso& c : casos) {
            TFormColor d(nullptr);
            // The values are set after construction and before exec(), so the dialog has to read
            // them as it shows, not in its constructor.
            d.ColorFondo = c.fondo;
            d.ColorLetra = c.letra;
            d.EstiloFondo = c.estilo;
            Mostrar(d, [&] {
                QCOMPARE(Lista(d, "fcColorListFondo")->currentRow(), c.filaFondo);
                QCOMPARE(Lista(d, "fcColorListLetra")->currentRow(), c.filaLetra);
                QCOMPARE(Estilos(d)->count(), NumEstilosPincel);
                QCOMPARE(Estilos(d)->currentIndex(), c.estiloMostrado);
                // The corrected style is written back to the field, not just shown: given 9,
                // EstiloFondo reads 0 here.
                QCOMPARE(d.EstiloFondo, c.estiloMostrado);
                QCOMPARE(Muestra(d, "ShapeMuestra")->Estilo(), c.pincel);
                QCOMPARE(Muestra(d, "ShapeMuestraSolido")->Estilo(), Qt::SolidPattern);
                for (const char* m : {"ShapeMuestra", "ShapeMuestraSolido"}) {
                    QCOMPARE(Muestra(d, m)->Fondo(), QColorDeValor(c.fondo));
                    QCOMPARE(Muestra(d, m)->Letra(), QColorDeValor(c.letra));
                }
                d.reject();
            });
        }
    }

    // A single click only moves the selection; a double click takes the
    // colour; the style box changes the styled sample only.
    void losClicsEligen() {
        TFormColor d(nullptr);
        // Starts on a colour other than the one clicked, so that the single click on row 6 can be
        // seen to leave row 4's colour in place.
        d.ColorFondo = TFormColor::ColorDeLista(4);
        const int resultado = Mostrar(d, [&] {
            QListWidget* fondo = Lista(d, "fcColorListFondo");
            QTest::mouseClick(fondo->viewport(), Qt::LeftButton, {}, CentroDe(fondo, 6));
            QCOMPARE(fondo->currentRow(), 6);
            QCOMPARE(d.ColorFondo, TFormColor::ColorDeLista(4));
            QTest::mouseDClick(fondo->viewport(), Qt::LeftButton, {}, CentroDe(fondo, 6));
            QCOMPARE(d.ColorFondo, TFormColor::ColorDeLista(6));
            QListWidget* letra = Lista(d, "fcColorListLetra");
            QTest::mouseClick(letra->viewport(), Qt::LeftButton, {}, CentroDe(letra, 22));
            QTest::mouseDClick(letra->viewport(), Qt::LeftButton, {}, CentroDe(letra, 22));
            QCOMPARE(d.ColorLetra, TFormColor::ColorDeLista(22));
            for (const char* m : {"ShapeMuestra", "ShapeMuestraSolido"}) {
                QCOMPARE(Muestra(d, m)->Fondo(), QColorDeValor(TFormColor::ColorDeLista(6)));
                QCOMPARE(Muestra(d, m)->Letra(), QColorDeValor(TFormColor::ColorDeLista(22)));
            }
            // End goes to the last style, index 7, which the next checks expect as the diagonal
            // cross.
            QTest::keyClick(Estilos(d), Qt::Key_End);
            QCOMPARE(Estilos(d)->currentText(), QStringLiteral("Cruz diagonal"));
            QCOMPARE(d.EstiloFondo, 7);
            QCOMPARE(Muestra(d, "ShapeMuestra")->Estilo(), Qt::DiagCrossPattern);
            QCOMPARE(Muestra(d, "ShapeMuestraSolido")->Estilo(), Qt::SolidPattern);
            const QByteArray carpeta = qgetenv("MEDRANTO_CAPTURAS");
            if (!carpeta.isEmpty()) d.grab().save(QString::fromLocal8Bit(carpeta) + QStringLiteral("/form_color.png"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
        });
        QCOMPARE(resultado, 1);
    }

    // "Diagonal" draws lines rising to the right, "Diagonal inversa" lines
    // falling to the right, in the sample as in print.
    void lasDiagonalesVanComoSeLlaman() {
        TFormColor d(nullptr);
        // With ColorFondo left at 0, background and text would both be black; row 2 gives ff2020
        // against black text.
        d.ColorFondo = TFormColor::ColorDeLista(2);
        const QColor rojo = QColorDeValor(d.ColorFondo);
        Mostrar(d, [&] {
            // A failed QCOMPARE returns from the lambda at once; the guard still closes the dialog
            // then, so exec() can return.
            const auto cerrar = qScopeGuard([&d] { d.reject(); });
            QTest::keyClick(Estilos(d), Qt::Key_Home);
            // The selection starts at the top and only moves down, so "Diagonal" has to come
            // before "Diagonal inversa" in the box. The expected slope is 1 for rising lines and
            // -1 for falling ones; the solid sample gives 0.
            for (const auto& [nombre, inclinacion] : {std::pair{"Diagonal", 1}, std::pair{"Diagonal inversa", -1}}) {
                // The index limit ends the search at the last entry, so a missing name fails the
                // comparison below instead of looping forever.
                while (Estilos(d)->currentText() != QString::fromLatin1(nombre) && Estilos(d)->currentIndex() < 7)
                    QTest::keyClick(Estilos(d), Qt::Key_Down);
                QCOMPARE(Estilos(d)->currentText(), QString::fromLatin1(nombre));
                QCOMPARE(Inclinacion(Muestra(d, "ShapeMuestra")->grab().toImage(), rojo), inclinacion);
                QCOMPARE(Inclinacion(Muestra(d, "ShapeMuestraSolido")->grab().toImage(), rojo), 0);
            }
            // The last name searched for, "Diagonal inversa", is entry 5.
            QCOMPARE(d.EstiloFondo, 5);
        });
    }

    // OK gives 1; Cancel, Esc and closing the window give 2.
    void losResultados() {
        // Qt's own code for a rejected dialog is 0, so the 2 expected for Esc and for closing
        // depends on the dialog supplying its own result.
        const std::vector<std::pair<std::function<void(TFormColor&)>, int>> casos = {
            {[](TFormColor& d) { QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton); }, 1},
            {[](TFormColor& d) { QTest::keyClick(&d, Qt::Key_Return); }, 1},
            {[](TFormColor& d) { QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BCancelar")), Qt::LeftButton); }, 2},
            {[](TFormColor& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2},
            {[](TFormColor& d) { d.close(); }, 2},
        };
        for (const auto& [accion, esperado] : casos) {
            TFormColor d(nullptr);
            // `accion` is a structured binding, which a C++17 lambda can't capture by name; the
            // initialiser makes a reference to it.
            QCOMPARE(Mostrar(d, [&d, &accion = accion] { accion(d); }), esperado);
        }
    }

    // "Otros Colores" gives any background colour; the next dialog opened
    // on it selects nothing in the list.
    void otrosColores() {
        TFormColor d(nullptr);
        const QColor elegido(1, 2, 3);
        Mostrar(d, [&] {
            // Queued before the click, because the click doesn't return while the colour dialog is
            // open; the timer fires inside that dialog's own event loop.
            QTimer::singleShot(0, [&elegido] {
                auto* sistema = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                QVERIFY(sistema);
                sistema->setCurrentColor(elegido);
                sistema->accept();
            });
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BOtrosColores")), Qt::LeftButton);
            QCOMPARE(d.ColorFondo, ValorDeQColor(elegido));
            QCOMPARE(Muestra(d, "ShapeMuestraSolido")->Fondo(), elegido);
            d.accept();
        });
        // The field keeps its value after the first dialog closes. (1, 2, 3) matches no list
        // colour, so the second dialog must show row -1.
        TFormColor otro(nullptr);
        otro.ColorFondo = d.ColorFondo;
        Mostrar(otro, [&] {
            QCOMPARE(Lista(otro, "fcColorListFondo")->currentRow(), -1);
            otro.reject();
        });
    }

    // The style names come from the language file each time the dialog shows.
    void nombresDeEstiloTraducidos() {
        QTemporaryDir dir;
        const std::string ruta = (dir.path() + QStringLiteral("/Ingles.IDI")).toStdString();
        ArchivoIdioma = std::make_unique<ArchivoIni>(ruta);
        QVERIFY(ArchivoIdioma->Escribir("Otros", "SCruzDiagonal", "Diagonal cross"));
        // The same dialog is shown twice on purpose: names read only at construction would still
        // say "Diagonal cross" in the second round.
        TFormColor d(nullptr);
        for (const char* esperado : {"Diagonal cross", "Crossed"}) {
            Mostrar(d, [&] {
                QCOMPARE(Estilos(d)->itemText(7), QString::fromLatin1(esperado));
                // The file has no key for this style, so the program's own name stays.
                QCOMPARE(Estilos(d)->itemText(0), QString::fromUtf8("S\u00F3lido"));
                d.reject();
            });
            // Changes the file between the two showings: round one reads "Diagonal cross", round
            // two "Crossed". The write after round two puts the same text again.
            QVERIFY(ArchivoIdioma->Escribir("Otros", "SCruzDiagonal", "Crossed"));
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include has to stay below
// the class, as a Q_OBJECT class declared in a .cpp gets its meta-object code from there.
QTEST_MAIN(PruebaFormColor)
#include "prueba_form_color.moc"
