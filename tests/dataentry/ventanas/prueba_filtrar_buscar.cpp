// The filter dialog of the subject lines run from the grids' menu and from
// the grid's corner button: the rows it leaves, renumbered; the corner
// button and the message telling whether it is on; the quick filter boxes
// hidden while it is on and back once every criterion is cleared; the
// filter kept across tabs. The find window: created once, titled with the
// active column, finding down and up. Paste off when a detail grid is left.
#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "comun/centro_marco_prueba.h"
#include "dataentry/form_buscar.h"
#include "dataentry/marco_datos.h"
#include "platform/grid/dialogo_filtro.h"
#include "platform/grid/rejilla_datos.h"

using namespace medranto;

namespace {

// Works the filter dialog once it shows, then presses its OK.
void EnDialogoFiltro(std::function<void(DialogoFiltro&)> hacer) {
    QTimer::singleShot(0, [hacer] {
        auto* d = qobject_cast<DialogoFiltro*>(QApplication::activeModalWidget());
        if (!d) return EnDialogoFiltro(hacer);
        hacer(*d);
        d->accept();
    });
}

void Criterio(DialogoFiltro& d, const char* campo, const char* valor) {
    d.ElegirCampo(campo);
    QTest::keyClick(d.valor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(d.valor(), Qt::Key_Backspace);
    QTest::keyClicks(d.valor(), QString::fromLatin1(valor));
}

std::vector<QString> Columna(RejillaDatos& r, const char* campo) {
    std::vector<QString> textos;
    for (int f = 0; f < r.modelo().rowCount(); ++f) textos.push_back(Celda(r, f, campo));
    return textos;
}

}  // namespace

class PruebaFiltrarBuscar : public QObject, BancoCentro {
    Q_OBJECT

    QAction* Orden(const char* nombre) { return marco_->menuEdicion()->findChild<QAction*>(QString::fromLatin1(nombre)); }
    QString UltimoMensaje() const {
        return modulo_->mensajes.mostrados.empty() ? QString()
                                                   : QString::fromStdString(modulo_->mensajes.mostrados.back().texto);
    }

private slots:
    void initTestCase() { QVERIFY(Iniciar()); }
    void init() { QVERIFY(MostrarConComandos()); }
    void cleanup() { marco_.reset(); }
    void cleanupTestCase() { modulo_.reset(); }

    // A criterion on the group leaves the lines of 1B, numbered 2 and 4 as
    // in the whole table;
    // the corner button and the message say the filter is on and the quick
    // filter is hidden, also after another tab; cleared from the corner
    // button, every line comes back and the boxes too.
    void elDialogoFiltraYAlVaciarseVuelveElFiltroRapido() {
        RejillaDatos& r = Asignaturas();
        QAbstractButton* esquina = marco_->botonFiltro();
        QCOMPARE(esquina->objectName(), QStringLiteral("DBGridAsigIButton"));
        QVERIFY(!esquina->isEnabled());
        EnDialogoFiltro([](DialogoFiltro& d) { Criterio(d, "GRUP", "1B"); });
        Orden("MFiltro")->trigger();
        QCOMPARE(Columna(r, "GRUP"), (std::vector<QString>{QStringLiteral("1B"), QStringLiteral("1B")}));
        QCOMPARE(Columna(r, "N"), (std::vector<QString>{QStringLiteral("2"), QStringLiteral("4")}));
        QCOMPARE(UltimoMensaje(), QStringLiteral("Filtro activado"));
        QCOMPARE(modulo_->mensajes.mostrados.back().titulo, std::string("Atenci\xF3n"));
        QCOMPARE(esquina->toolTip(), QStringLiteral("Filtro activado"));
        QVERIFY(esquina->isEnabled());
        QVERIFY(!marco_->panelFiltro().panel->isVisible());
        QVERIFY(marco_->FiltroHabilitado());  // the dialog can be run again to clear it

        Pestana(TMarcoDatos::TabProfes);
        Asignaturas();
        QCOMPARE(r.modelo().rowCount(), 2);
        QVERIFY(!marco_->panelFiltro().panel->isVisible());

        EnDialogoFiltro([](DialogoFiltro& d) { Criterio(d, "GRUP", ""); });
        QTest::mouseClick(esquina, Qt::LeftButton);
        QCOMPARE(r.modelo().rowCount(), 4);
        QCOMPARE(UltimoMensaje(), QStringLiteral("Filtro desactivado"));
        QCOMPARE(esquina->toolTip(), QStringLiteral("Filtro desactivado"));
        QVERIFY(!esquina->isEnabled());
        QVERIFY(marco_->panelFiltro().panel->isVisible());
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(2));
    }

    // Outside the subject-line grid the command does nothing: no dialog,
    // no message, every row still shown.
    void fueraDeLasLineasNoFiltra() {
        Asignaturas();
        Pestana(TMarcoDatos::TabNomAsg);
        bool abierto = false;
        QTimer::singleShot(200, [&abierto] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                abierto = true;
                w->close();
            }
        });
        marco_->Filtrar();
        QTest::qWait(300);
        QVERIFY(!abierto);
        QVERIFY(modulo_->mensajes.mostrados.empty());
        QVERIFY(!modulo_->dm.TablaAsig.Filtrado());
    }

    // The find window is made once, titled "Buscar " and the active
    // column's title, retitled as the active column changes; it finds
    // down and up in that column, staying put when nothing matches.
    void buscarTitulaYEncuentra() {
        RejillaDatos& r = Asignaturas();
        Pulsar(r, 0, "GRUP");
        Orden("MBuscar")->trigger();
        TFormBuscar* f = marco_->formBuscar();
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Buscar Grupo"));
        Pulsar(r, 0, "PROF");
        QCOMPARE(f->windowTitle(), QStringLiteral("Buscar Prof."));
        f->close();
        Orden("MBuscar")->trigger();
        QCOMPARE(marco_->formBuscar(), f);
        QVERIFY(f->isVisible());

        Tabla& t = r.tabla();
        std::vector<int> luis;  // 1-based positions of the lines of LUIS
        const std::vector<QString> profes = Columna(r, "PROF");
        for (std::size_t i = 0; i < profes.size(); ++i)
            if (profes[i] == QStringLiteral("LUIS")) luis.push_back(static_cast<int>(i) + 1);
        QCOMPARE(luis.size(), std::size_t(2));
        Pulsar(r, 0, "PROF");
        f->direccion(0)->setChecked(true);
        QTest::keyClicks(f->textoBuscar(), QStringLiteral("lui"));
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BBusca")), Qt::LeftButton);
        QCOMPARE(t.NumRegistro(), luis[0] > 1 ? luis[0] : luis[1]);
        if (luis[0] > 1) QVERIFY(f->BuscarSiguiente());
        QCOMPARE(t.NumRegistro(), luis[1]);
        QVERIFY(!f->BuscarSiguiente());
        QCOMPARE(t.NumRegistro(), luis[1]);
        f->direccion(1)->setChecked(true);
        QVERIFY(f->BuscarSiguiente());
        QCOMPARE(t.NumRegistro(), luis[0]);
        f->mayoMin()->setChecked(false);
        QVERIFY(!f->BuscarSiguiente());  // "lui" is not "LUIS" in this case
        f->mayoMin()->setChecked(true);
        f->palabraCompleta()->setChecked(true);
        QVERIFY(!f->BuscarSiguiente());  // nor the whole of it
        QCOMPARE(t.NumRegistro(), luis[0]);
        f->close();
    }

    // Leaving a teacher's line grid turns Paste off with Cut and Copy;
    // coming back with copied rows turns it on again.
    void alSalirDelDetalleNoSePega() {
        Pestana(TMarcoDatos::TabProfes);
        RejillaDatos& detalle = *marco_->paginaRecurso(TipoRecurso::Prof).detalle;
        Pulsar(detalle, 0, "GRUP");
        QTest::mouseClick(detalle.viewport(), Qt::LeftButton, Qt::ControlModifier, Centro(detalle, 0, "GRUP"));
        marco_->Copiar();
        QVERIFY(comandos_["MPegar"]);
        marco_->paginaRecurso(TipoRecurso::Prof).caja("NOMBRE")->setFocus();
        QTRY_VERIFY(!comandos_["MPegar"]);
        QVERIFY(!comandos_["MCortar"] && !comandos_["MCopiar"]);
        Pulsar(detalle, 0, "GRUP");
        QTRY_VERIFY(comandos_["MPegar"]);
        marco_->Borrar();
        marco_->paginaRecurso(TipoRecurso::Prof).caja("NOMBRE")->setFocus();
        Pulsar(detalle, 0, "GRUP");
        QTRY_VERIFY(!comandos_["MPegar"]);  // nothing copied left to paste
    }
};

QTEST_MAIN(PruebaFiltrarBuscar)
#include "prueba_filtrar_buscar.moc"
