// Three tabs of the data frame driven by keys and clicks: the quick filter
// of the subject lines (the five boxes above the grid), the general
// comment, and the preference summary counted over the time maps. With
// MEDRANTO_CAPTURAS naming a folder, a picture of the summary is left there.
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableWidget>
#include <map>
#include <memory>
#include <set>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/rotulos.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/rejillas_prueba.h"
#include "comun/teclado_marco.h"
#include "comun/ventana_prueba.h"
#include "dataentry/marco_datos.h"
#include "model/errores_entrada.h"
#include "model/modelo.h"
#include "model/utilidades.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

using namespace medranto;

namespace {

// A teacher, group or room with an open map (a group with its level).
void Recurso(TipoRecurso tipo, int id, const char* abrev) {
    TRecurso& r = CrearRecurso(tipo, id, abrev);
    // N runs one ahead of the id, so id 0 carries number 1.
    r.N = id + 1;
    r.CUAD.fill('.');
    // Teachers and rooms are complete at this point; only a group goes on to its level, course and
    // letter.
    if (tipo != TipoRecurso::Grup) return;
    r.NIVEL.asignar("ESO");
    r.CURSO.asignar("1");
    // Skips the first character of the abbreviation: "1A" gives "A". The course above is fixed at
    // "1", so only abbreviations that begin with 1 agree with it.
    r.GRUPO.asignar(abrev + 1);
}

// Writes straight into slot `id` and raises the count to id + 1, never lowering it. Ids 0 and 1
// leave a count of 2; a skipped id would leave an unfilled slot inside the count.
void Nombre(int id, const char* abrev) {
    M().NomAsigs[static_cast<std::size_t>(id)].id = id;
    M().NomAsigs[static_cast<std::size_t>(id)].ABREV.asignar(abrev);
    M().NumNomAsig = std::max(M().NumNomAsig, id + 1);
}

// One row of the table below. Its position there becomes the line's id, and the tests name lines
// by that id, so reordering rows changes their expected results. An empty `aula` means no room,
// and IdVacio means no connection of that kind.
struct DefLinea {
    const char* asig;
    const char* grup;
    const char* prof;
    const char* aula;
    int ncon;
    int nconflex;
};

// Two subjects, three teachers (one with a quote), two groups, a room;
// seven lines of two hours, two in an ordinary connection and two in a
// flexible one.
constexpr DefLinea kLineas[] = {
    {"MAT", "1A", "JPG", "LAB", IdVacio, IdVacio}, {"MAT", "1B", "ANA", "LAB", IdVacio, IdVacio},
    {"LEN", "1A", "JPG", "", IdVacio, IdVacio},    {"LEN", "1B", "JPG", "", IdVacio, 8},
    {"MAT", "1A", "ANA", "", 7, IdVacio},          {"LEN", "1B", "JPG", "", 7, IdVacio},
    {"MAT", "1A", "O'N", "LAB", IdVacio, 8},
};

// Fills the model that every test starts from. It only adds to what is there, so init empties the
// model first and builds the frame afterwards, when the data are complete.
void Centro() {
    TModelo& m = M();
    m.nDias = 5;
    m.nHoras = 6;
    Nombre(0, "MAT");
    Nombre(1, "LEN");
    Recurso(TipoRecurso::Prof, 0, "JPG");
    Recurso(TipoRecurso::Prof, 1, "ANA");
    Recurso(TipoRecurso::Prof, 2, "O'N");
    Recurso(TipoRecurso::Grup, 0, "1A");
    Recurso(TipoRecurso::Grup, 1, "1B");
    Recurso(TipoRecurso::Aula, 0, "LAB");
    for (int i = 0; i < static_cast<int>(std::size(kLineas)); ++i) {
        const DefLinea& d = kLineas[i];
        TAsignatura& a = CrearLinea(i, IdVacio, IdVacio, IdVacio);
        // The first pair fixes the element type of the list, and the other two braces are
        // converted to it. This works only while the three fields share one type.
        for (auto [campo, texto] : {std::pair{&a.ASIG, d.asig}, {&a.GRUP, d.grup}, {&a.PROF, d.prof}}) campo->asignar(texto);
        a.AULA[0].asignar(d.aula);
        a.NHORAS.asignar("2");
        a.SESI.asignar("11");
        a.NCON = static_cast<int16_t>(d.ncon);
        a.NCONFLEX = static_cast<int16_t>(d.nconflex);
        if (d.ncon != IdVacio || d.nconflex != IdVacio) a.SESICON.asignar("11");
        if (d.nconflex != IdVacio) a.NIVELCON = 1;
        a.CUAD.fill('.');
    }
}

// Changes page with a real click on the tab, so the frame runs its own leaving and entering work.
// The page value serves as the tab index, so both must keep the same order.
void Pestana(TMarcoDatos& marco, TMarcoDatos::Pagina p) {
    QTabBar* barra = marco.paginas()->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(p).center());
    QApplication::processEvents();
}

// Finds the column by field name and reads the text on display, so the checks do not depend on the
// order of the columns.
QString Celda(RejillaDatos& r, int fila, const char* campo) {
    return r.modelo().index(fila, r.modelo().ColumnaDeCampo(campo)).data().toString();
}

// The lines the grid shows, by model id, with the number each row shows.
std::map<int, int> Visibles(RejillaDatos& r) {
    std::map<int, int> filas;
    Tabla& t = r.tabla();
    // The id comes from the table's record and the number from the displayed cell, which relies on
    // row f being the same line in both. A cell that is not a number would count as 0.
    const auto id = static_cast<std::size_t>(t.IndiceCampo("ID"));
    for (int f = 0; f < r.modelo().rowCount(); ++f)
        filas[static_cast<int>(t.FilaEn(f)[id].ComoEntero())] = Celda(r, f, "N").toInt();
    return filas;
}

// Field N of every row of table Asig, filter or not, by id.
std::map<int, int> NumerosEnTabla() {
    std::map<int, int> numeros;
    // A separate table object on the same connection: the filter set on the grid's table does not
    // reach it, so hidden rows are read too.
    Tabla t(DataMod->FDConnection, "Asig", "ID");
    t.Abrir();
    for (t.Primero(); !t.Eof(); t.Siguiente()) numeros[t.Campo("ID").ComoEntero()] = t.Campo("N").ComoEntero();
    return numeros;
}

}  // namespace

// Qt Test runs initTestCase once, then init and cleanup around each test and each data row, so
// every case gets fresh databases, a fresh model and a new frame. Only the module and its checking
// port live through the whole run.
class PruebaFiltroResumen : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    // Built on the module's `dm`, hence declared after the module: members are destroyed in
    // reverse order.
    std::unique_ptr<PuertoComprobacionesModulo> comprobaciones_;
    std::unique_ptr<TMarcoDatos> marco_;
    std::vector<bool> comandos_;  // each call of the filter commands

    QComboBox* Caja(FiltroAsig f) { return marco_->panelFiltro().caja(f); }
    // Dereferences without a check, which holds for the subject lines; a page such as the comment
    // has no grid and returns null.
    RejillaDatos& Lineas() { return *marco_->rejilla(TMarcoDatos::TabAsig); }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        QVERIFY(CrearModelo() == 1);
        modulo_ = std::make_unique<ModuloConPuertos>();
        comprobaciones_ = std::make_unique<PuertoComprobacionesModulo>(modulo_->dm);
        // The port is handed over as a raw pointer while this object keeps the ownership, so
        // cleanupTestCase installs null before it drops the module.
        Puerto<PuertoComprobaciones>::Instalar(comprobaciones_.get());
    }
    void init() {
        QCOMPARE(RenovarBasesTrabajo(modulo_->dm), 1);
        AjustesPorDefecto();
        // The model and the timetable state are global and outlive a test, so they are reset here
        // before the sample data go in.
        VaciarModelo();
        Horario() = EstadoHorario{};
        TraducirNombresDias();
        ErroresEnAsig = 0;
        Centro();
        marco_ = std::make_unique<TMarcoDatos>(nullptr, 0);
        comandos_.clear();
        // Connected after the frame is built, so the list holds only calls made from here on,
        // starting with the change to the lines tab below.
        marco_->ComandosFiltro = [this](bool habilitados) { comandos_.push_back(habilitados); };
        marco_->resize(1300, 520);
        marco_->show();
        marco_->activateWindow();
        // Keys typed by the tests go to the focus widget, which needs an active window.
        QVERIFY(QTest::qWaitForWindowActive(marco_.get()));
        Pestana(*marco_, TMarcoDatos::TabAsig);
        QCOMPARE(Lineas().modelo().rowCount(), 7);
    }
    // The frame goes before the next init renews the databases it works on.
    void cleanup() { marco_.reset(); }
    void cleanupTestCase() {
        marco_.reset();
        Puerto<PuertoComprobaciones>::Instalar(nullptr);
        modulo_.reset();
    }

    // ---- Quick filter ----

    void elFiltroRapidoMuestraLasLineasQueCoinciden_data() {
        // The position of a text in the list is the FiltroAsig value of its box.
        QTest::addColumn<QStringList>("textos");  // subject, teacher, group, room, connection
        QTest::addColumn<QList<int>>("lineas");
        QTest::newRow("asignatura y profesor") << QStringList{"MAT", "JPG", "", "", ""} << QList<int>{0};
        QTest::newRow("solo un grupo") << QStringList{"", "", "1A", "", ""} << QList<int>{0, 2, 4, 6};
        QTest::newRow("aula primera") << QStringList{"", "", "", "LAB", ""} << QList<int>{0, 1, 6};
        QTest::newRow("conexión normal") << QStringList{"", "", "", "", "007"} << QList<int>{4, 5};
        QTest::newRow("conexión flexible") << QStringList{"", "", "", "", "008"} << QList<int>{3, 6};
        QTest::newRow("conexión y asignatura") << QStringList{"LEN", "", "", "", "8"} << QList<int>{3};
        QTest::newRow("comilla literal") << QStringList{"", "O'N", "", "", ""} << QList<int>{6};
        QTest::newRow("comilla que no existe") << QStringList{"", "N'O", "", "", ""} << QList<int>{};
        QTest::newRow("blancos detrás cuentan") << QStringList{"MAT ", "", "", "", ""} << QList<int>{};
        // A connection text that is no valid number is left out of the filter instead of matching
        // nothing, so all seven lines stay. In the next case 1000 is dropped in the same way while
        // the group still applies, leaving 1, 3 and 5.
        QTest::newRow("conexión que no es número") << QStringList{"", "", "", "", "7a"}
                                                    << QList<int>{0, 1, 2, 3, 4, 5, 6};
        QTest::newRow("conexión fuera de rango") << QStringList{"", "", "1B", "", "1000"} << QList<int>{1, 3, 5};
    }
    void elFiltroRapidoMuestraLasLineasQueCoinciden() {
        QFETCH(QStringList, textos);
        QFETCH(QList<int>, lineas);
        // Boxes are filled one after another, so with two texts the second is typed while the
        // first already filters. Empty texts leave their box untouched.
        for (int i = 0; i < textos.size(); ++i)
            if (!textos[i].isEmpty()) EscribirEnCaja(Caja(static_cast<FiltroAsig>(i)), textos[i]);
        std::set<int> vistas;
        for (const auto& [id, n] : Visibles(Lineas())) vistas.insert(id);
        // Compared as sets: the order of the rows does not matter here.
        QCOMPARE(vistas, std::set<int>(lineas.begin(), lineas.end()));
        // Every box emptied: the whole table again, the commands back.
        for (int i = 0; i < textos.size(); ++i)
            if (!textos[i].isEmpty()) EscribirEnCaja(Caja(static_cast<FiltroAsig>(i)), QString());
        QCOMPARE(Lineas().modelo().rowCount(), 7);
        QVERIFY(!DataMod->TablaAsig.Filtrado());
        QVERIFY(marco_->FiltroHabilitado());
    }

    // The rows shown keep the numbers they held, in the grid's order; the
    // hidden rows keep theirs; the filter commands are off meanwhile.
    void elFiltroRenumeraSoloLoVisibleYApagaLosComandos() {
        // Read before any filter, as the reference for both the visible and the hidden rows.
        const std::map<int, int> antes = NumerosEnTabla();
        EscribirEnCaja(Caja(FiltroAsig::Grup), QStringLiteral("1B"));
        const std::map<int, int> vistas = Visibles(Lineas());
        QCOMPARE(vistas.size(), std::size_t(3));
        std::set<int> numeros, tenian;
        for (const auto& [id, n] : vistas) {
            numeros.insert(n);
            tenian.insert(antes.at(static_cast<int>(id)));
        }
        QCOMPARE(numeros, tenian);
        const std::map<int, int> despues = NumerosEnTabla();
        for (const auto& [id, n] : antes)
            if (!vistas.count(id)) QCOMPARE(despues.at(id), n);
        QVERIFY(!marco_->FiltroHabilitado());
        // Only the last call counts, since the frame may report its state several times on the
        // way.
        QVERIFY(!comandos_.empty() && !comandos_.back());
        // A new line typed under the filter takes the boxes' texts.
        QCOMPARE(marco_->TextoFiltro(FiltroAsig::Grup), std::string("1B"));
        // Leaving the tab and coming back keeps the filter.
        Pestana(*marco_, TMarcoDatos::TabNomAsg);
        // Coming back must apply the filter again from the boxes: three rows, with the commands
        // still off.
        Pestana(*marco_, TMarcoDatos::TabAsig);
        QCOMPARE(Lineas().modelo().rowCount(), 3);
        QVERIFY(!marco_->FiltroHabilitado());
    }

    // The boxes and the filter dialog exclude each other: criteria of the
    // dialog hide the boxes; a box that filters clears those criteria.
    void lasCajasYElDialogoDeFiltroSeExcluyen() {
        // The criteria are set directly, in place of running the dialog, and take effect when the
        // tab is entered again; that is why the test leaves and returns.
        CriterioFiltro criterio;
        criterio.campo = "ASIG";
        criterio.valor = "MAT";
        marco_->CriteriosFiltroAsig = {criterio};
        Pestana(*marco_, TMarcoDatos::TabNomAsg);
        Pestana(*marco_, TMarcoDatos::TabAsig);
        QVERIFY(marco_->panelFiltro().panel->isHidden());
        // Under the dialog's criteria the filter commands stay on, unlike under the boxes, where
        // the last check of this test finds them off.
        QVERIFY(marco_->FiltroHabilitado());
        marco_->panelFiltro().panel->show();  // as before the dialog ran
        EscribirEnCaja(Caja(FiltroAsig::Grup), QStringLiteral("1A"));
        QVERIFY(marco_->CriteriosFiltroAsig.empty());
        QVERIFY(marco_->panelFiltro().panel->isVisible());
        QVERIFY(!marco_->FiltroHabilitado());
    }

    // With faults in the lines a box only commits the tab: the boxes are
    // emptied and hidden and the table is shown whole.
    void conFaltasEnLasLineasSoloSeConfirma() {
        RejillaDatos& r = Lineas();
        int fila = -1;
        for (const auto& [id, n] : Visibles(r))
            if (id == 2) fila = n - 1;
        const QModelIndex celda = r.modelo().index(fila, r.modelo().ColumnaDeCampo("PROF"));
        QTest::mouseClick(r.viewport(), Qt::LeftButton, {}, r.visualRect(celda).center());
        // The first key goes to the grid and opens the cell editor, which takes the focus; the
        // remaining keys must therefore go to the focus widget. The result is no teacher's
        // abbreviation.
        QTest::keyClick(&r, Qt::Key_Z);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ZZ"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EscribirEnCaja(Caja(FiltroAsig::Asig), QStringLiteral("MAT"));
        // init set this to 0, so a value here comes from the teacher just typed.
        QVERIFY(ErroresEnAsig != 0);
        QVERIFY(!DataMod->TablaAsig.Filtrado());
        QCOMPARE(Lineas().modelo().rowCount(), 7);
        QVERIFY(!marco_->panelFiltro().panel->isVisible());
        QCOMPARE(Caja(FiltroAsig::Asig)->currentText(), QString());
        // The commands are off although no filter is in force: faults in the lines are enough.
        QVERIFY(!marco_->FiltroHabilitado());
    }

    // ---- General comment ----

    void elComentarioNoCreceAlVolver() {
        // Starts with Windows line ends and a final break. The first visit reduces them to plain
        // breaks with none at the end, and the later rounds must leave that text as it is.
        M().TextoComentaf.asignar("Primera\r\nSegunda\r\n");
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            Pestana(*marco_, TMarcoDatos::TabComent);
            QCOMPARE(marco_->memoComent()->toPlainText(), QStringLiteral("Primera\nSegunda"));
            Pestana(*marco_, TMarcoDatos::TabNomAsg);
            QCOMPARE(QByteArray(M().TextoComentaf.str()), QByteArray("Primera\nSegunda"));
        }
    }

    void cualquierCambioDelComentarioMarcaElHorario() {
        Pestana(*marco_, TMarcoDatos::TabComent);
        QVERIFY(!marco_->rejilla(TMarcoDatos::TabComent));
        // With no grid on this tab, both current pointers are null, so code that uses them must
        // allow for that.
        QVERIFY(marco_->GridActual == nullptr && marco_->TablaActual == nullptr);
        // Showing the text is no change.
        M().TextoComentaf.asignar("Notas");
        // Cleared just before the page is shown again, so the check sees only what filling the box
        // does. The key typed afterwards must set it.
        Horario().DatosModificados = false;
        marco_->MostrarPagina(TMarcoDatos::TabComent);
        QVERIFY(!Horario().DatosModificados);
        QPlainTextEdit* memo = marco_->memoComent();
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        QTest::keyClick(memo, Qt::Key_X);
        QVERIFY(Horario().DatosModificados);
        // A long text keeps its first 1190 characters.
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        // Five characters replace five, so the length stays 1300. The two accented letters take
        // two bytes each in UTF-8, so a limit counted in bytes would cut the text short of 1190
        // characters.
        const QString largo = QString(1300, QLatin1Char('k')).replace(0, 5, QStringLiteral("\u00F1and\u00FA"));
        // Replaces the whole selection made by Ctrl+A, so nothing of the earlier text remains.
        memo->insertPlainText(largo);
        // Leaving the tab stores the text and returning reads it back, which is where the cut
        // shows.
        Pestana(*marco_, TMarcoDatos::TabNomAsg);
        Pestana(*marco_, TMarcoDatos::TabComent);
        QCOMPARE(marco_->memoComent()->toPlainText(), largo.left(1190));
    }

    // ---- Preference summary ----

    void elResumenCuentaUtilesYProhibidos() {
        TModelo& m = M();
        m.usarMediasHoras = 1;
        // Teachers' Monday first period, first half: three usable, two prohibited.
        const char codigos[] = {'.', 'p', 'z', 'x', '.'};
        const char* abrevs[] = {"MARTA", "JPG", "MIGUEL", "ANA", "O'N"};
        for (int i = 0; i < 5; ++i) {
            // Ids 0 to 2 take the place of the sample teachers and 3 and 4 are new, making five in
            // all.
            Recurso(TipoRecurso::Prof, i, abrevs[i]);
            m.Profes[static_cast<std::size_t>(i)].CUAD[0] = codigos[i];
            // Entry 1 is the second half of the same period. All five are prohibited there, hence
            // "0/5" in the first case.
            m.Profes[static_cast<std::size_t>(i)].CUAD[1] = 'x';
        }
        m.Aulas[0].CUAD[0] = '5';  // a capacity counts in neither
        Pestana(*marco_, TMarcoDatos::TabResPref);
        const PaginaResumenPref& p = marco_->paginaResumenPref();
        for (QComboBox* caja : p.cajas) QCOMPARE(caja->currentText(), QStringLiteral("*"));
        QTableWidget& rejilla = *p.rejilla;
        auto texto = [&rejilla](int fila, int columna) {
            QTableWidgetItem* i = rejilla.item(fila, columna);
            // A missing cell reads as empty text, so a comparison fails instead of following a
            // null pointer.
            return i ? i->text() : QString();
        };
        // Each result is usable/prohibited. "M*" takes MARTA ('.') and MIGUEL ('z'), giving 1/1.
        // The room case keeps "M*" to show that the teacher pattern does not touch rooms: LAB has
        // a capacity in the first half, 0/0, and is free in the second, 1/0.
        const struct {
            const char* boton;
            const char* patronProf;
            QString primera, segunda;
        } casos[] = {
            {"BPrefProf", "*", QStringLiteral("3/2"), QStringLiteral("0/5")},
            {"BPrefProf", "M*", QStringLiteral("1/1"), QStringLiteral("0/2")},
            {"BPrefProf", "Q*", QStringLiteral("0/0"), QStringLiteral("0/0")},
            {"BPrefAula", "M*", QStringLiteral("0/0"), QStringLiteral("1/0")},
            {"BPrefGrup", "*", QStringLiteral("2/0"), QStringLiteral("2/0")},
        };
        for (const auto& c : casos) {
            EscribirEnCaja(p.cajas[1], QString::fromLatin1(c.patronProf));
            QAbstractButton* boton = marco_->findChild<QAbstractButton*>(QString::fromLatin1(c.boton));
            QTest::mouseClick(boton, Qt::LeftButton);
            // Rows 0 to 2 are headings and column 0 holds the hours, so row 3 is the first period
            // and columns 1 and 2 are Monday's two halves.
            QCOMPARE(texto(3, 1), c.primera);
            QCOMPARE(texto(3, 2), c.segunda);
        }
        // Three heading rows above six periods, and two columns per day beside the hour column.
        // Day d starts at column 2d + 1, so Friday, d = 4, is at column 9.
        QCOMPARE(rejilla.rowCount(), 6 + 3);
        QCOMPARE(rejilla.columnCount(), 2 * 5 + 1);
        QCOMPARE(texto(0, 1), QStringLiteral("Lunes"));
        QCOMPARE(texto(0, 9), QStringLiteral("Viernes"));
        QCOMPARE(texto(1, 0), QStringLiteral("Hora"));
        QCOMPARE(texto(1, 1), QStringLiteral("1\u00AA/2"));
        // The heading names the codes on each side of the slash: '.' and 'p' count as usable, 'x'
        // and 'z' as prohibited.
        QCOMPARE(texto(2, 2), QStringLiteral(".p/xz"));
        QCOMPARE(texto(8, 0), QStringLiteral(" 6"));
        for (int c = 1; c < rejilla.columnCount(); ++c) QVERIFY(!rejilla.isColumnHidden(c));
        Capturar(*marco_, "resumen_preferencias");
    }

    // Without half hours the grid keeps its columns and hides the second half of each day, column
    // 2d + 2: 2 for Monday, 10 for Friday.
    void sinMediasHorasUnaColumnaPorDia() {
        M().usarMediasHoras = 0;
        Pestana(*marco_, TMarcoDatos::TabResPref);
        QTest::mouseClick(marco_->findChild<QAbstractButton*>(QStringLiteral("BPrefAsig")), Qt::LeftButton);
        QTableWidget& rejilla = *marco_->paginaResumenPref().rejilla;
        int visibles = 0;
        for (int c = 1; c < rejilla.columnCount(); ++c) visibles += rejilla.isColumnHidden(c) ? 0 : 1;
        QCOMPARE(visibles, 5);
        for (int d = 0; d < 5; ++d) QVERIFY(rejilla.isColumnHidden(2 * d + 2));
        // Seven lines, the ordinary connection counted once: 6 in every slot.
        QCOMPARE(rejilla.item(3, 1)->text(), QStringLiteral("6/0"));
    }
};

// Supplies main with a QApplication. The moc file has to be included below because the Q_OBJECT
// class is defined in this source and not in a header.
QTEST_MAIN(PruebaFiltroResumen)
#include "prueba_filtro_resumen.moc"
