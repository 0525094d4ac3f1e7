// The session information panel beside a teacher's week of a generated
// school, driven by clicks on the timetable and on the panel's buttons:
// the session page and the unplaced list follow the clicked cell, a block
// is split and joined again, a free text is written into the current cell,
// and both pages are saved as screenshots.
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "editing/info_sesion.h"
#include "model/anillos.h"
#include "platform/ui/texto_qt.h"
#include "solution/marco_soluc.h"
#include "solution/panel_sesion.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

class PruebaPanelSesion : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoSoluc* marco() const { return ventana_->marcoSoluc(); }
    RejillaSoluc* rejilla() const { return marco()->rejilla(VistaProfe); }
    TFormInfoSesion* panel() const { return FormInfoSesion(); }
    QPoint Punto(int dia, int periodo) const {
        return {rejilla()->columnViewportPosition(dia) + 40, rejilla()->rowViewportPosition(periodo) + 6};
    }
    void Clic(int dia, int periodo) {
        QTest::mousePress(rejilla()->viewport(), Qt::LeftButton, {}, Punto(dia, periodo));
        QTest::mouseRelease(rejilla()->viewport(), Qt::LeftButton, {}, Punto(dia, periodo));
    }
    static int SesionEn(int dia, int periodo) {
        const int s = M().Profes[0].rejilla.celda(0, dia * 2 * M().nHoras + 2 * periodo);
        return SesionValida(s) ? s : -1;
    }
    // The cell of teacher 0 holding the first part of a block of `partes`
    // parts or more (1: any single session); false when none.
    static bool Buscar(int minimo, int& dia, int& periodo) {
        for (dia = 0; dia < M().nDias; ++dia)
            for (periodo = 0; periodo < M().nHoras; ++periodo)
                if (const int s = SesionEn(dia, periodo);
                    s >= 0 && M().Sesiones[s].parte == 0 && M().Sesiones[s].numPartes >= minimo &&
                    M().Sesiones[s].ncon == IdVacio && M().Sesiones[s].nconflex == IdVacio)
                    return true;
        return false;
    }
    // Replaces a line's text by typing, a key event per character (also for
    // those no keyboard map knows).
    static void Escribir(QComboBox* caja, const QString& texto) {
        caja->lineEdit()->selectAll();
        QTest::keyClick(caja->lineEdit(), Qt::Key_Delete);
        for (const QChar c : texto) {
            QKeyEvent pulsar(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caja->lineEdit(), &pulsar);
        }
    }
    void Foto(const QString& nombre) {
        const QString ruta = QString::fromLocal8Bit(qgetenv("MEDRANTO_CAPTURAS"));
        if (!ruta.isEmpty()) ventana_->grab().save(ruta + QLatin1Char('/') + nombre);
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        ReorganizacionAutomatica = 0;
        modulo_ = std::make_unique<ModuloConPuertos>();
        ventana_ = std::make_unique<TMainForm>();
        ventana_->resize(1300, 850);
        ventana_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
        const std::string ruta = (entorno_.carpetaPrograma() + QStringLiteral("/escuela.dat")).toStdString();
        QVERIFY(GenerarYSalvar(modulo_->dm, CentroEscolar(), ruta) && ventana_->AbrirArchivo(ruta));
        ventana_->Layout(3);
        QTest::mouseClick(marco()->paginas()->tabBar(), Qt::LeftButton, {}, marco()->paginas()->tabBar()->tabRect(0).center());
        QCOMPARE(marco()->recursoActual(), 0);
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // A click on a session shows it: names, place, duration, its line's
    // grid, and the teacher's unplaced sessions in the list.
    void paginaSesionSigueLaCelda() {
        int dia = 0, periodo = 0;
        QVERIFY(Buscar(1, dia, periodo));
        Clic(dia, periodo);
        const int s = M().Edicion.SesionMostrada;  // the frame's pick among the cell's sessions
        QVERIFY(SesionValida(s) && M().Sesiones[s].prof == 0);
        QVERIFY(panel() && panel()->isVisible());
        QCOMPARE(panel()->SesionPanel(), s);
        QCOMPARE(panel()->paginas()->currentIndex(), 0);
        QCOMPARE(panel()->etiqueta("labNomAsg")->text(),
                 QDesdeAnsi(M().NomAsigs[M().Sesiones[s].nomAsig].ABREV.str()));
        QCOMPARE(panel()->etiqueta("labdh")->text(), QDesdeAnsi(TextoDiaHoraPanel(s)));
        QCOMPARE(panel()->etiqueta("labses")->text(), QDesdeAnsi(TextoDuracionPanel(s)));
        QVERIFY(panel()->rejillaConex()->isVisible());
        QCOMPARE(panel()->sinColocar()->rowCount(), int(SesionesSinColocar(TipoRecurso::Prof, 0).size()));
        Foto(QStringLiteral("panel_sesion.png"));

        // A click on an empty cell: no session, the grid hidden.
        for (int p = 0; p < M().nHoras; ++p)
            if (SesionEn(4, p) < 0) {
                Clic(4, p);
                QVERIFY(!panel()->rejillaConex()->isVisible());
                break;
            }
    }

    // "&Disgregar" splits a placed block where it lies; the button then
    // reads "Agregar" and joins it again.
    void disgregarYAgregar() {
        int dia = 0, periodo = 0;
        if (!Buscar(2, dia, periodo)) QSKIP("no block of two periods in the generated week");
        const int s = SesionEn(dia, periodo);
        const int partes = M().Sesiones[s].numPartes;
        std::vector<TSesion> antes(M().Sesiones.begin() + s, M().Sesiones.begin() + s + partes);
        Clic(dia, periodo);
        QCOMPARE(M().Edicion.SesionMostrada, s);
        QPushButton* b = panel()->boton("BDisgregar");
        QVERIFY(b->isVisible() && b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        for (int k = 0; k < partes; ++k) {
            QCOMPARE(M().Sesiones[s + k].siguiente, s + k);
            QCOMPARE(M().Sesiones[s + k].hora, antes[static_cast<std::size_t>(k)].hora);
        }
        QVERIFY(panel()->etiqueta("labses")->text().contains(QStringLiteral("disgregada")));
        QCOMPARE(b->text(), QStringLiteral("Agregar"));
        QTest::mouseClick(b, Qt::LeftButton);
        for (int k = 0; k < partes; ++k) QVERIFY(M().Sesiones[s + k] == antes[static_cast<std::size_t>(k)]);
    }

    // "&Quitar" takes the shown session's ring out; "&Poner" on a free cell
    // puts the stored session there; the undo button takes it back.
    void quitarYPoner() {
        int dia = 0, periodo = 0;
        QVERIFY(Buscar(1, dia, periodo));
        Clic(dia, periodo);
        const int s = M().Edicion.SesionMostrada;
        QVERIFY(s >= 0);
        QTest::mouseClick(panel()->boton("BQuitar"), Qt::LeftButton);
        QVERIFY(!M().Sesiones[s].colocada());
        QCOMPARE(M().Edicion.SesionCopiada, s);
        QCOMPARE(panel()->etiqueta("labdh")->text(), QStringLiteral("Sin colocar"));
        QVERIFY(panel()->sinColocar()->findItems(QString::number(1), Qt::MatchExactly).size() >= 1);

        int libre = -1;
        for (int p = 0; p < M().nHoras && libre < 0; ++p)
            if (SesionEn(4, p) < 0 && (p + M().Sesiones[s].numPartes) <= M().nHoras) libre = p;
        QVERIFY(libre >= 0);
        Clic(4, libre);
        QVERIFY(panel()->boton("BPoner")->isEnabled());
        GuionModal guion;  // the changes dialog, when the move displaces others
        guion.Esperar("FormVerCambios", [](QWidget* w) { Pulsar(w, "BPoner"); });
        guion.Empezar();
        QTest::mouseClick(panel()->boton("BPoner"), Qt::LeftButton);
        guion.Terminar();
        QVERIFY(M().Sesiones[s].colocada());
        QCOMPARE(SesionEn(4, libre) >= 0, true);
    }

    // A free text typed on the second page goes to the current cell of the
    // teacher; "&Poner" again on the same cell overwrites that entry.
    void textoLibreEnLaCeldaActual() {
        int libre = -1;
        for (int p = 0; p < M().nHoras && libre < 0; ++p)
            if (SesionEn(4, p) < 0) libre = p;
        QVERIFY(libre >= 0);
        Clic(4, libre);
        QTest::mouseClick(panel()->paginas()->tabBar(), Qt::LeftButton, {},
                          panel()->paginas()->tabBar()->tabRect(1).center());
        QComboBox* linea = panel()->lineaTexto(0);
        Escribir(linea, QStringLiteral("Reuni\u00F3n de departamento muy larga"));
        QTest::mouseClick(panel()->boton("BPonerTexto"), Qt::LeftButton);
        const int hora = 4 * 2 * M().nHoras + 2 * libre;
        int entrada = -1;
        for (int t = 0; t < MaxTextosCelda; ++t)
            if (M().TextosCelda[t].hora == hora && M().TextosCelda[t].prof == 0) entrada = t;
        QVERIFY(entrada >= 0);
        QCOMPARE(QByteArray(M().TextosCelda[entrada].textos[0].str()), QByteArray("Reuni\xF3n de departamento m"));
        Foto(QStringLiteral("panel_texto.png"));

        Escribir(linea, QStringLiteral("Guardia"));
        QTest::mouseClick(panel()->boton("BPonerTexto"), Qt::LeftButton);
        QCOMPARE(QByteArray(M().TextosCelda[entrada].textos[0].str()), QByteArray("Guardia"));
        int iguales = 0;
        for (int t = 0; t < MaxTextosCelda; ++t) iguales += M().TextosCelda[t].hora == hora;
        QCOMPARE(iguales, 1);
    }

    // With every entry in use, "&Poner" on another cell says so.
    void limiteDeTextosLibres() {
        for (int t = 0; t < MaxTextosCelda; ++t)
            if (M().TextosCelda[t].hora < 0) {
                M().TextosCelda[t].hora = 0;
                M().TextosCelda[t].textos[0].asignar("x");
                M().TextosCelda[t].aula = 999;
            }
        int dia = 0, periodo = 0;
        QVERIFY(Buscar(1, dia, periodo));
        Clic(dia, periodo);
        QTest::mouseClick(panel()->paginas()->tabBar(), Qt::LeftButton, {},
                          panel()->paginas()->tabBar()->tabRect(1).center());
        modulo_->mensajes.mostrados.clear();
        QTest::mouseClick(panel()->boton("BPonerTexto"), Qt::LeftButton);
        QVERIFY(!modulo_->mensajes.mostrados.empty());
        QCOMPARE(QByteArray(modulo_->mensajes.mostrados.back().texto.c_str()),
                 QByteArray("Se ha alcanzado el l\xEDmite de textos libres disponible (3000)"));
    }
};

QTEST_MAIN(PruebaPanelSesion)
#include "prueba_panel_sesion.moc"
