// Copying timetables to the clipboard from a solution frame on a generated
// school: Ctrl+P on a teacher's timetable and the tool button on all
// teachers open the options dialog; OK puts the copy on the real clipboard,
// Cancel leaves it alone.
#include <QtTest>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "app/modelo_celda.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"
#include "solution/selec_clip.h"

using namespace medranto;

namespace {

int Veces(const QString& t, const QString& que) { return t.count(que); }

}  // namespace

class PruebaSelecClip : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoSoluc* marco() const { return ventana_->marcoSoluc(); }

    // Runs `disparar`, answering the options dialog with `responder`.
    QString Copiar(const std::function<void()>& disparar, const std::function<void(TFormSelecClip*)>& responder) {
        QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
        ventana_->activateWindow();
        if (!QTest::qWaitForWindowActive(ventana_.get())) return QStringLiteral("<not active>");
        GuionModal guion;
        guion.Esperar("FormSelecClip", [&](QWidget* w) { responder(static_cast<TFormSelecClip*>(w)); });
        guion.Empezar();
        disparar();
        guion.Terminar();
        if (!guion.pasos.empty() || !guion.inesperadas.isEmpty()) return QStringLiteral("<no dialog>");
        return QGuiApplication::clipboard()->text();
    }

private slots:
    void initTestCase() {
        std::string ruta;
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta));
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // Ctrl+P on a teacher's timetable: the dialog names teachers and offers
    // the department; ticking the markers unticks the heads; a list of two
    // abbreviations copies two timetables framed by markers.
    void copiaDeDosProfesoresConMarcas() {
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabProfe);
        RejillaSoluc* rejilla = marco()->rejilla(VistaProfe);
        const QString texto = Copiar([&] {
            rejilla->setFocus();
            QTest::keyClick(rejilla, Qt::Key_P, Qt::ControlModifier); },
                                     [](TFormSelecClip* d) {
                                         QCOMPARE(d->windowTitle(), QStringLiteral("Selecci\u00F3n de profesores"));
                                         QVERIFY(d->EdDepart->isVisible());
                                         QVERIFY(d->CBMarcas->isChecked());
                                         QTest::mouseClick(d->CBDias, Qt::LeftButton);
                                         QTest::mouseClick(d->CBHoras, Qt::LeftButton);
                                         QTest::mouseClick(d->CBMarcas, Qt::LeftButton);
                                         QTest::mouseClick(d->CBMarcas, Qt::LeftButton);
                                         QVERIFY(d->CBMarcas->isChecked());
                                         QVERIFY(!d->CBDias->isChecked());
                                         QVERIFY(!d->CBHoras->isChecked());
                                         QTest::keyClicks(d->EdAbrevHorarios, QStringLiteral("P1,P2"));
                                         Capturar(d, QStringLiteral("seleccion_portapapeles"));
                                         QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
                                     });
        QCOMPARE(Veces(texto, QStringLiteral("QINICIO\t\t\t\t\n")), 2);
        QCOMPARE(Veces(texto, QStringLiteral("QFIN\t\t\t\t\n")), 2);
        QVERIFY(texto.endsWith(QStringLiteral("QFIN\t\t\t\t\n\t\t\t\t\n")));
        // NumLineas lines of 5 cells for each of the 6 periods inside each pair of markers.
        const int n = ModeloCelda(HorarioProfe, ModeloElegido[0]).NumLineas;
        const QStringList lineas = texto.split(QLatin1Char('\n'));
        QCOMPARE(lineas.size(), 2 * (6 * n + 2) + 2);
        for (int l = 1; l <= 6 * n; ++l) QCOMPARE(lineas[l].count(QLatin1Char('\t')), 4);
    }

    // Cancel leaves the clipboard as it was.
    void cancelarNoCopia() {
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabGrupo);
        RejillaSoluc* rejilla = marco()->rejilla(VistaGrupo);
        const QString texto = Copiar([&] {
            rejilla->setFocus();
            QTest::keyClick(rejilla, Qt::Key_P, Qt::ControlModifier); },
                                     [](TFormSelecClip* d) {
                                         QCOMPARE(d->windowTitle(), QStringLiteral("Selecci\u00F3n de grupos"));
                                         QVERIFY(!d->EdDepart->isVisible());
                                         QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BCancelar")), Qt::LeftButton);
                                     });
        QCOMPARE(texto, QStringLiteral("antes"));
    }

    // The tool button on "Profes.": no markers nor identifier offered; the
    // day head once, then one block of lines per teacher (its name cell, empty
    // in this school, on its first line).
    void botonDeTodosLosProfesores() {
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabProfes);
        auto* boton = ventana_->findChild<QToolButton*>(QStringLiteral("SpeedButtonCopiaClip"));
        QVERIFY(boton);
        const QString texto = Copiar([&] { QTest::mouseClick(boton, Qt::LeftButton); },
                                     [](TFormSelecClip* d) {
                                         QVERIFY(!d->CBMarcas->isVisible());
                                         QVERIFY(!d->CBIdent->isVisible());
                                         QTest::mouseClick(d->CBDias, Qt::LeftButton);
                                         QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
                                     });
        QVERIFY(texto.startsWith(QStringLiteral("\tLunes\t\t\t\t\t\tMartes\t")));
        QVERIFY(!texto.contains(QStringLiteral("QINICIO")));
        const int n = ModeloCelda(HorarioProfes, ModeloElegido[3]).NumLineas;
        QCOMPARE(texto.count(QLatin1Char('\n')), 1 + 12 * n);  // the periods of a line lie side by side
    }
};

QTEST_MAIN(PruebaSelecClip)
#include "prueba_selec_clip.moc"
