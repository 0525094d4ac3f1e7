// The collective timetables from the print command of the solution frame's
// all-teachers, all-groups and all-rooms tabs, on a generated school: the
// report previewed with a row per entity of the tab, and its PDF file.
#include <QtTest>

#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "comun/arrastre_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "comun/teclado_marco.h"
#include "comun/ventana_prueba.h"
#include "comun/vista_previa_prueba.h"
#include "app/estado_programa.h"
#include "app/modelo_celda.h"
#include "dataentry/marco_datos.h"
#include "model/modelo.h"
#include "model/utilidades.h"
#include "platform/ui/panel_pintura.h"
#include "platform/ui/texto_qt.h"
#include "printing/conf_celda.h"
#include "printing/superficie_diseno.h"
#include "solution/marco_soluc.h"

using namespace medranto;

// Drives the print command through the real main window and checks the pages handed to a recording
// preview. Each test brings up a tab with PestanaSoluc, scripts the expected dialog in a
// GuionModal and passes it to Imprimir, which clicks the button and counts the new previews; the
// checks then read the last one. The window, the model and the cell layouts are shared by the
// tests, so a sheet size or a name set by one is still there for the next.
class PruebaHorarios : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    QTemporaryDir temporal_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::string ruta_;
    VistaPreviaGrabada vista_;
    // Held by pointer so that it can start in initTestCase and end in cleanupTestCase. It is built
    // on vista_ and declared after it, so it is also destroyed first.
    std::unique_ptr<Puerto<PuertoVistaPrevia>::Instalacion> instalada_;

    QToolButton* BotonImprimir() { return ventana_->paneles().botones.value(QStringLiteral("SpeedButton9")); }

    // The layout is switched before the tab is chosen, and the window must be active before the
    // tab bar can take the keyboard focus. Pending events are then handled so that the click on
    // the print button meets a settled window.
    void PestanaSoluc(int pestana) {
        ventana_->Layout(3);
        ElegirPestana(ventana_->marcoSoluc()->paginas(), pestana);
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        ventana_->marcoSoluc()->paginas()->tabBar()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    // Fill the script with its expected dialogs before calling: it is started before the click,
    // because a modal dialog keeps the click from returning until it closes. The result is the
    // number of previews this print added, so earlier ones need not be cleared.
    std::size_t Imprimir(GuionModal& guion) {
        const std::size_t antes = vista_.vistas.size();
        guion.Empezar();
        QTest::mouseClick(BotonImprimir(), Qt::LeftButton);
        guion.Terminar();
        return vista_.vistas.size() - antes;
    }
    // The texts of the rows' name column of every page (2 pixels inside
    // the left margin of 10 mm).
    static QStringList Nombres(const VistaPreviaGrabada::Vista& v) {
        // Page order and repeats are kept: a name printed again in another section of the week is
        // listed again, and the callers compare the list block by block. Only texts starting
        // exactly at pixel 40 count, so moving the column or the margin leaves the list empty.
        QStringList r;
        for (const PaginaColocada& p : v.paginas)
            for (const ElementoColocado* e : Elementos(p, false))
                if (e->caja.left() == 38 + 2) r << e->texto;
        return r;
    }

private slots:
    void initTestCase() {
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta_));
        instalada_ = std::make_unique<Puerto<PuertoVistaPrevia>::Instalacion>(vista_);
    }
    // Undone in the reverse order of the setup: first the preview port, then the window, and last
    // the module it was opened with.
    void cleanupTestCase() {
        instalada_.reset();
        ventana_.reset();
        modulo_.reset();
    }

    // Each all-entity tab asks for the print selection, captioned by its
    // kind, and on OK prints a row per entity of its list, titled by its
    // kind; the groups' report is written as a PDF file.
    void horariosDeCadaPestana() {
        // The last two columns are only endings: titulo of the report's title, compared without
        // regard to case, and caption of the selection dialog's title, compared exactly.
        const struct {
            int pestana;
            TipoRecurso tipo;
            const char* titulo;
            const char* caption;
        } casos[] = {{TMarcoSoluc::TabGrupos, TipoRecurso::Grup, "Grupo", "Horario Grupos"},
                     {TMarcoSoluc::TabProfes, TipoRecurso::Prof, "Profesor", "Horario Profesores"},
                     {TMarcoSoluc::TabAulas, TipoRecurso::Aula, "Aula", "Horario Aulas"}};
        for (const auto& c : casos) {
            PestanaSoluc(c.pestana);
            // Set on every turn, so that the path of the groups' turn does not carry over to the
            // teachers and rooms.
            vista_.pdf = c.tipo == TipoRecurso::Grup ? temporal_.filePath(QStringLiteral("grupos.pdf")) : QString();
            // The timetable types are numbered up from HorarioProfes in the order of TipoRecurso,
            // while ModeloElegido is indexed one lower, hence the tipo - 1 below.
            const int tipo = HorarioProfes + static_cast<int>(c.tipo);
            // This must stay a reference: the sheet size has to reach the program's own layout,
            // not a copy, before the print command is used.
            TModeloCelda& modelo = ModeloCelda(tipo, ModeloElegido[static_cast<std::size_t>(tipo - 1)]);
            modelo.AnchoPapel = 297;  // a sheet lying: its sides decide
            modelo.AltoPapel = 210;
            GuionModal guion;
            QString caption;
            // The title is copied out while the dialog is open and checked after printing. The
            // script writes to the local variable by reference, so both must live until Imprimir
            // returns.
            guion.Esperar("FormSelecImprimir", [&caption](QWidget* w) {
                caption = w->windowTitle();
                Pulsar(w, "BOK");
            });
            QCOMPARE(Imprimir(guion), std::size_t{1});
            QVERIFY2(caption.endsWith(QLatin1String(c.caption)), qPrintable(caption));
            QVERIFY(guion.inesperadas.isEmpty());
            const auto& v = vista_.ultima();
            QVERIFY2(v.titulo.endsWith(QLatin1String(c.titulo), Qt::CaseInsensitive), qPrintable(v.titulo));
            QVERIFY(!v.paginas.empty());
            // The header's date: the short date and the time as hh:nn:ss, no time zone.
            const QRegularExpression fecha(QStringLiteral("^.+ \\d\\d:\\d\\d:\\d\\d$"));
            const auto cabecera = Elementos(v.paginas.front(), true);
            QVERIFY(std::any_of(cabecera.begin(), cabecera.end(),
                                [&fecha](const ElementoColocado* e) { return fecha.match(e->texto).hasMatch(); }));
            // The expected rows follow the order of the frame's list; teachers are printed by
            // name, groups and rooms by abbreviation.
            QStringList esperados;
            for (int32_t e : ventana_->marcoSoluc()->listaEntidades()) {
                const TRecurso& r = M().recursos(c.tipo)[static_cast<std::size_t>(e)];
                esperados << QString::fromLatin1(c.tipo == TipoRecurso::Prof ? r.NOMBRE.str() : r.ABREV.str());
            }
            // Makes sure the tab lists every entity of its kind; otherwise a short list would
            // match an equally short report.
            QCOMPARE(esperados.size(), M().numRecursos(c.tipo));
            // Every section of the week prints every row again.
            const QStringList nombres = Nombres(v);
            QVERIFY(!nombres.isEmpty() && nombres.size() % esperados.size() == 0);
            // Compares one section at a time. With 12 groups and 3 sections there are 36 names,
            // and the blocks starting at 0, 12 and 24 must each equal the whole list.
            for (qsizetype k = 0; k < nombres.size(); k += esperados.size())
                QCOMPARE(nombres.mid(k, esperados.size()), esperados);
            if (c.tipo == TipoRecurso::Grup) {
                QVERIFY(nombres.size() > esperados.size());  // the portrait A4 holds less than the week
                QVERIFY(v.pdfEscrito);
                QVERIFY(PdfValido(vista_.pdf));
                // Read back: every group, every subject placed, every period
                // of the week under its day, every text of the pages.
                const QString texto = TextoPdf(vista_.pdf);
                // IdVacio in place of an entity asks for the subjects of all groups; the last test
                // passes one teacher's id instead.
                const QStringList asignaturas = AsignaturasColocadas(TipoRecurso::Grup, IdVacio);
                QVERIFY(!asignaturas.isEmpty());
                QCOMPARE(FaltanEnTextoPdf(texto, esperados + asignaturas, M().nDias), QStringList{});
                for (int d = 0; d < M().nDias; ++d) {
                    const QString dia = QDesdeAnsi(NombresDias[static_cast<std::size_t>(d)].str());
                    // Each period has its own day heading, so with 6 periods a day the name must
                    // occur at least 6 times. More is accepted, since this counts the name
                    // anywhere in the text.
                    QVERIFY2(texto.count(dia) >= M().nHoras, qPrintable(dia));
                }
                QCOMPARE(FaltanEnPdf(v.paginas, vista_.pdf), QStringList{});
                QFile pdf(vista_.pdf);
                QVERIFY(pdf.open(QIODevice::ReadOnly));
                // The sheet 297 x 210 mm lying: 842 x 595 points.
                const auto caja = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                                      .match(QString::fromLatin1(pdf.readAll()));
                QVERIFY(caja.hasMatch());
                // A point is 1/72 inch: 297 / 25.4 * 72 = 841.9 and 210 / 25.4 * 72 = 595.3, hence
                // the rounding before comparing.
                QCOMPARE(qRound(caja.captured(1).toDouble()), 842);
                QCOMPARE(qRound(caja.captured(2).toDouble()), 595);
                GuardarCaptura(QPixmap::fromImage(v.primera), "horarios_grupos");
            }
        }
    }

    // The typed abbreviations choose the rows; cancelling prints nothing.
    void seleccionYCancelacion() {
        PestanaSoluc(TMarcoSoluc::TabGrupos);
        const auto& lista = ventana_->marcoSoluc()->listaEntidades();
        // The test uses positions 0 and 2 of the list and needs a group between them that must not
        // be printed.
        QVERIFY(lista.size() >= 3);
        auto abrev = [&](std::size_t k) { return QString::fromLatin1(M().Grupos[static_cast<std::size_t>(lista[k])].ABREV.str()); };
        GuionModal guion;
        guion.Esperar("FormSelecImprimir", [&](QWidget* w) {
            auto* edit = w->findChild<QLineEdit*>(QStringLiteral("EdAbrevHorarios"));
            // Typed in reverse, third group before first, while the rows are expected first before
            // third: the list's order decides, not the typed one.
            QTest::keyClicks(edit, abrev(2) + QLatin1Char(',') + abrev(0));
            Pulsar(w, "BOK");
        });
        QCOMPARE(Imprimir(guion), std::size_t{1});
        const QStringList nombres = Nombres(vista_.ultima());
        QVERIFY(!nombres.isEmpty());
        // Each section prints the two chosen rows, so the names go in pairs; an odd name left over
        // would fail as a block of one.
        for (qsizetype k = 0; k < nombres.size(); k += 2) QCOMPARE(nombres.mid(k, 2), (QStringList{abrev(0), abrev(2)}));

        GuionModal cancelar;
        // Queued, so the dialog is rejected from its event loop after this step of the script has
        // returned, not in the middle of it.
        cancelar.Esperar("FormSelecImprimir", [](QWidget* w) { QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection); });
        QCOMPARE(Imprimir(cancelar), std::size_t{0});
        QVERIFY(cancelar.inesperadas.isEmpty());
    }

    // A teacher's name typed longer than a narrow sheet (the width typed in
    // the selection) leaves room for the periods: every page prints day
    // headings and the lessons, the name cut at its column.
    void nombreLargoEnHojaEstrecha() {
        // The accented letters have to survive the typing, the model and the report, as the
        // printed name is compared with this same string.
        const QString largo = QStringLiteral("MAR\u00CDA DE LOS \u00C1NGELES FERN\u00C1NDEZ-VILLAVERDE ORTIZ DE "
                                             "Z\u00C1RATE Y G\u00D3MEZ DE LA SERNA");
        Mecanografo m(*ventana_->marcoDatos());
        m.Pestana(TMarcoDatos::TabProfes);
        m.Caja(TipoRecurso::Prof, "NOMBRE", largo);
        m.Pestana(TMarcoDatos::TabGrupos);
        PestanaSoluc(TMarcoSoluc::TabProfes);
        GuionModal guion;
        guion.Esperar("FormSelecImprimir", [](QWidget* w) {
            auto* ancho = w->findChild<QLineEdit*>(QStringLiteral("EditAncho"));
            QTest::mouseClick(ancho, Qt::LeftButton);
            // Selects the old width so that the typed 105 replaces it; without this the digits
            // would be added to those already there.
            QTest::keyClick(ancho, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(ancho, QStringLiteral("105"));
            Pulsar(w, "BOK");
        });
        QCOMPARE(Imprimir(guion), std::size_t{1});
        QVERIFY(guion.inesperadas.isEmpty());
        const auto& v = vista_.ultima();
        QVERIFY(!v.paginas.empty());
        // The element keeps the whole name as its text; the cut comes from its box, which is
        // checked against the sheet's right edge below.
        QVERIFY(Nombres(v).contains(largo));
        int lecciones = 0;
        for (const PaginaColocada& p : v.paginas) {
            const auto cabecera = Elementos(p, true);
            // Day headings are recognised by their leading space. Every page needs at least one
            // that ends inside the sheet.
            QVERIFY(std::any_of(cabecera.begin(), cabecera.end(), [&](const ElementoColocado* e) {
                return e->texto.startsWith(QLatin1Char(' ')) && e->caja.right() < v.hoja.Ancho();
            }));
            for (const ElementoColocado* e : Elementos(p, false)) {
                if (e->texto == largo) QVERIFY(e->caja.right() < v.hoja.Ancho());
                // A text counts as a lesson when it is found among the subject abbreviations.
                // Lessons are totalled over all the pages, so a single page may have none.
                if (BuscarNomAsigPorAbrev(AnsiDesdeQ(e->texto).c_str(), -1) >= 0) ++lecciones;
            }
        }
        QVERIFY(lecciones > 0);
    }

    // A cell layout whose line is wider than the sheet typed in the
    // selection (the band widened in the layout editor of the teachers'
    // tab) is drawn smaller: every period of the week prints under its
    // day, with the teacher's lessons and whole name, inside the sheet.
    void celdaMasAnchaQueLaHoja() {
        PestanaSoluc(TMarcoSoluc::TabProfes);
        const int tipo = HorarioProfes;
        // The editor changes the layout shared with the other tests. The guard puts the default
        // cell back even when a failed check leaves the test early.
        const auto reponer = qScopeGuard([tipo] { CeldaPorDefecto(tipo, ModeloElegido[tipo - 1], ParteCelda); });
        auto* conf = ventana_->findChild<QToolButton*>(QStringLiteral("SpeedButtonConfCelda"));
        QVERIFY(conf && conf->isEnabled());
        GuionModal editor;
        editor.Esperar("FormConfCelda", [](QWidget* w) {
            SuperficieDiseno* s = static_cast<TFormConfCelda*>(w)->superficie();
            // Clicks 3 pixels inside the lower right corner of the band. This comes before the
            // search for the handle, which must be visible to be dragged and is a child of the
            // band's parent, not of the band.
            QTest::mouseClick(s->PanelCelda, Qt::LeftButton, {}, QPoint(s->PanelCelda->width() - 3, s->PanelCelda->height() - 3));
            QWidget* asa = s->PanelCelda->parentWidget()->findChild<QWidget*>(QStringLiteral("Asa3"));
            QVERIFY(asa && asa->isVisible());
            Arrastrar(asa, QPoint(3, 3), QPoint(450, 0));
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
        });
        editor.Empezar();
        QTest::mouseClick(conf, Qt::LeftButton);
        editor.Terminar();
        QVERIFY(editor.inesperadas.isEmpty());
        // Confirms that the drag and "OK" reached the stored layout; otherwise the print below
        // could pass with a cell of ordinary width.
        QVERIFY(ModeloCelda(tipo, ModeloElegido[tipo - 1]).AnchoCelda > 400);

        const int32_t id = ventana_->marcoSoluc()->listaEntidades().front();
        const TRecurso& profe = M().Profes[static_cast<std::size_t>(id)];
        GuionModal guion;
        guion.Esperar("FormSelecImprimir", [&profe](QWidget* w) {
            auto* ancho = w->findChild<QLineEdit*>(QStringLiteral("EditAncho"));
            QTest::mouseClick(ancho, Qt::LeftButton);
            QTest::keyClick(ancho, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(ancho, QStringLiteral("105"));
            // Limits the report to one teacher, so that the texts and the headings counted below
            // belong to a single row.
            QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("EdAbrevHorarios")), QString::fromLatin1(profe.ABREV.str()));
            Pulsar(w, "BOK");
        });
        QCOMPARE(Imprimir(guion), std::size_t{1});
        QVERIFY(guion.inesperadas.isEmpty());
        const auto& v = vista_.ultima();
        QStringList cabeceras, textos;
        for (const PaginaColocada& p : v.paginas)
            for (const ElementoColocado& e : p) {
                // Only the row elements are held to the sheet's width here; the headings are
                // gathered and counted instead.
                if (!e.cabecera) QVERIFY(e.caja.right() < v.hoja.Ancho());
                if (e.tipo == TipoElemento::Texto) (e.cabecera ? cabeceras : textos) << e.texto;
            }
        QVERIFY(textos.contains(QString::fromLatin1(profe.NOMBRE.str())));
        for (const QString& asignatura : AsignaturasColocadas(TipoRecurso::Prof, id)) QVERIFY2(textos.contains(asignatura), qPrintable(asignatura));
        for (int d = 0; d < M().nDias; ++d) {
            const QString dia = QLatin1Char(' ') + QDesdeAnsi(NombresDias[static_cast<std::size_t>(d)].str());
            // Whole texts are compared, so the leading space matters, and the count is exact: with
            // 6 periods each day is headed 6 times over all the pages, none lost and none
            // repeated.
            QCOMPARE(cabeceras.count(dia), M().nHoras);
        }
    }
};

// Qt Test runs the private slots in the order they are declared, which fixes the order in which
// the tests see each other's changes.
QTEST_MAIN(PruebaHorarios)
#include "prueba_horarios.moc"
