// What a user types into the data frame lands where it was typed and
// survives every reload and save, through real clicks and keys from a new
// timetable: a tab change adds no line; time maps typed in the preference
// panel outlive the add dialogs, the connections tab and a line suppressed
// and recovered; the focus stays in a map while it is typed; connection
// numbers typed in the lines clicked; Return in the add dialog's grid moves
// on; "Salvar horario como" keeps a ".dat" as typed; and a whole school
// typed, placed, saved and reopened from Historia; what is typed fits its
// field. No grid ever warns of a cell editor it no longer knows.
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <tuple>

#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/estados.h"
#include "app/historia.h"
#include "app/modulo.h"
#include "app/ventanas/comandos_horario.h"
#include "app/ventanas/form_color.h"
#include "app/ventanas/main_form.h"
#include "comun/dialogos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/programa_ventanas.h"
#include "comun/soluc_prueba.h"
#include "dataentry/marco_datos.h"
#include "dataentry/pagina_pga.h"
#include "editors/anadir_recursos.h"
#include "editors/prefer.h"
#include "generation/estado_generacion.h"
#include "generation/ventanas/paragen.h"
#include "model/mapas_pref.h"
#include "model/modelo.h"
#include "model/utilidades.h"
#include "platform/db/base_datos.h"
#include "platform/db/sqlite.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "printing/color_nom_asg.h"
#include "solution/marco_soluc.h"

using namespace medranto;

namespace {

using Mapa = TFormPref::Mapa;

// Qt's warnings of a cell editor that its grid no longer knows.
QStringList avisosEditor;
QtMessageHandler manejadorAnterior = nullptr;

void VigilarAvisos(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (texto.contains(QStringLiteral("does not belong to this view"))) avisosEditor << texto;
    if (manejadorAnterior) manejadorAnterior(tipo, contexto, texto);
}

// A click on a cell, scrolled into view first as the user would.
void ClicCelda(QTableView* r, int fila, int columna) {
    const QModelIndex celda = r->model()->index(fila, columna);
    r->scrollTo(celda);
    QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(celda).center());
    QApplication::processEvents();
}

// The rows of a query on a database file, as UTF-8 texts joined by '/'.
std::vector<std::string> FilasArchivo(const std::string& ruta, const char* sql) {
    BaseDatos bd(ruta);
    bd.Conectar();
    std::vector<std::string> filas;
    for (Sentencia s(bd.conexion().db(), sql); s.Paso();) {
        std::string fila;
        for (int c = 0; c < s.Columnas(); ++c) fila += (c ? "/" : "") + s.Columna(c).ComoTextoUtf8();
        filas.push_back(fila);
    }
    return filas;
}

// The id of a teacher, group or room, -1 when none has that abbreviation.
int IdRecurso(TipoRecurso tipo, const char* abrev) {
    const int32_t id = BuscarRecursoPorAbrev(tipo, abrev, -1);
    return id >= 0 && id < IdIndeterminado ? id : -1;
}

// The subject line of that subject and group, -1 when none.
int Linea(const char* asig, const char* grupo) {
    const TModelo& m = M();
    for (int i = 0; i < m.NumAsig; ++i)
        if (m.Asignaturas[i].id != IdVacio && m.Asignaturas[i].ASIG == asig && m.Asignaturas[i].GRUP == grupo) return i;
    return -1;
}

// A map text of the timetable's length with code `c` at the given slots.
std::string MapaCon(std::initializer_list<std::pair<int, char>> codigos) {
    std::string mapa(static_cast<std::size_t>(M().nDias * M().nHoras * 2), '.');
    for (auto [slot, c] : codigos) {
        mapa[static_cast<std::size_t>(slot)] = c;
        if (!M().usarMediasHoras) mapa[static_cast<std::size_t>(slot) + 1] = c;
    }
    return mapa;
}

struct LineaTecleada {
    const char* asig;
    const char* grupo;
    const char* prof;
    const char* aula;
    const char* horas;
};

}  // namespace

class PruebaDatosTecleados : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<PuertosPrograma> puertos_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoDatos& marco() { return *ventana_->marcoDatos(); }
    TFormPref& panel() { return *marco().panelPref(); }
    Mecanografo teclas() { return Mecanografo(marco()); }
    std::string Ruta(const char* nombre) { return (entorno_.carpetaPrograma() + QLatin1Char('/') + QLatin1String(nombre)).toStdString(); }

    // The main window active again after a dialog.
    void Volver() {
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
    }

    // A menu item chosen.
    void Orden(const char* nombre) {
        QAction* a = ventana_->accion(QString::fromLatin1(nombre));
        QVERIFY2(a->isEnabled(), nombre);
        a->trigger();
        QApplication::processEvents();
    }

    // A new timetable in a new main window; what the last test left counts as saved.
    bool Nuevo() {
        if (ventana_) {
            Horario().DatosModificados = false;
            M().SolucionModificada = 0;
            ventana_.reset();
        }
        ventana_ = std::make_unique<TMainForm>();
        return HorarioNuevo(*ventana_);
    }

    // A tab clicked, then the pending events handled.
    void Pestana(TMarcoDatos::Pagina p) {
        teclas().Pestana(p);
        QApplication::processEvents();
    }

    // Subject names typed one per row, each with its full name, from the
    // keyboard alone once the first cell is clicked: Tab on past the last
    // cell of a row into a new one, the abbreviation, Tab on to the name.
    void Nombres(const std::vector<std::pair<QString, QString>>& nombres) {
        Pestana(TMarcoDatos::TabNomAsg);
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabNomAsg);
        ClicCelda(&r, 0, r.modelo().ColumnaDeCampo("ABREV"));
        auto tabHasta = [&r](auto llegado) {
            for (int n = 0; n < r.modelo().columnCount() && !llegado(); ++n)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        };
        for (std::size_t f = 0; f < nombres.size(); ++f) {
            tabHasta([&r, f] { return r.currentIndex().row() == static_cast<int>(f); });
            for (const auto& [campo, texto] : {std::pair{"ABREV", nombres[f].first}, std::pair{"NOMBRE", nombres[f].second}}) {
                tabHasta([&r, campo] { return r.CampoActivo() == campo; });
                for (const QChar c : texto) Teclear(QApplication::focusWidget(), QString(c));
            }
        }
    }

    // A teacher, group or room typed into the boxes of its tab after the
    // navigator's insert; pairs of field and text.
    void Recurso(TipoRecurso tipo, const std::vector<std::pair<const char*, QString>>& campos) {
        Pestana(static_cast<TMarcoDatos::Pagina>(TMarcoDatos::TabProfes + static_cast<int>(tipo)));
        teclas().Nuevo(tipo);
        for (const auto& [campo, texto] : campos) teclas().Caja(tipo, campo, texto);
    }

    // Subject lines typed into the subject-line grid of a timetable with
    // none, each on a new row.
    void Lineas(const std::vector<LineaTecleada>& lineas) {
        Pestana(TMarcoDatos::TabAsig);
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabAsig);
        for (std::size_t k = 0; k < lineas.size(); ++k) {
            const int f = static_cast<int>(k);
            if (f > 0) QTest::keyClick(&r, Qt::Key_Down);  // a new line at the end
            const LineaTecleada& l = lineas[k];
            const std::array<std::pair<const char*, const char*>, 5> celdas = {
                {{"ASIG", l.asig}, {"GRUP", l.grupo}, {"PROF", l.prof}, {"AULA0", l.aula}, {"NHORAS", l.horas}}};
            for (auto [campo, texto] : celdas)
                if (*texto) teclas().Celda(r, f, campo, QString::fromLatin1(texto));
            teclas().Celda(r, f, "EDIFICIO", QStringLiteral("A"));
        }
    }

    // The grid row of the subject line of that subject and group.
    int FilaLinea(const char* asig, const char* grupo) {
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabAsig);
        for (int f = 0; f < r.modelo().rowCount(); ++f)
            if (r.modelo().index(f, r.modelo().ColumnaDeCampo("ASIG")).data().toString() == QLatin1String(asig) &&
                r.modelo().index(f, r.modelo().ColumnaDeCampo("GRUP")).data().toString() == QLatin1String(grupo))
                return f;
        return -1;
    }

    // The abbreviation the tab of a teacher, group or room shows.
    std::string Mostrado(TipoRecurso tipo) {
        return qobject_cast<QLineEdit*>(marco().paginaRecurso(tipo).caja("ABREV"))->text().toStdString();
    }

    // A code typed into a map cell (hour `fila`, day `dia`); the slot painted.
    int Pintar(Mapa m, int fila, int dia, char tecla) {
        QTableWidget* r = panel().rejilla(m);
        ClicCelda(r, fila, 2 * dia);
        QTest::keyClick(r, tecla);
        QApplication::processEvents();
        return IndiceMediaHora(fila, 2 * dia);
    }

    // An add dialog opened from its button, `accion` done in it.
    template <class Dialogo>
    void Dialogo_(const char* boton, std::function<void(Dialogo*)> accion) {
        bool visto = false;
        EnModal<Dialogo>([&visto, accion](Dialogo* d) {
            visto = true;
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            accion(d);
        });
        QTest::mouseClick(marco().findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY2(visto, boton);
        Volver();
    }
    void AbrirYCancelar(const char* boton) {
        Dialogo_<QDialog>(boton, [](QDialog* d) {
            QPushButton* cerrar = d->findChild<QPushButton*>(QStringLiteral("BCancelar"));
            if (!cerrar) cerrar = d->findChild<QPushButton*>(QStringLiteral("BSalir"));
            QTest::mouseClick(cerrar, Qt::LeftButton);
        });
    }

    // In the add-teachers dialog: "+", then each field typed and Return,
    // the department passed over with Return.
    static void TeclearProfesor(TFormAnadirRecursos* d, const QStringList& valores) {
        RejillaDatos* r = d->rejilla();
        QTest::mouseClick(d->navegador()->boton(BotonNavegador::Insertar), Qt::LeftButton);
        ClicCelda(r, r->modelo().FilaCursor(), r->modelo().ColumnaDeCampo("ABREV"));
        for (const QString& v : valores) {
            if (!v.isEmpty()) {
                QTest::keyClick(QApplication::focusWidget(), v.at(0).toLatin1());
                Teclear(QApplication::focusWidget(), v.mid(1));
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
        }
    }

    // The colour dialog of the current subject name: a background and a
    // font colour chosen from its lists, OK.
    void Colores(int fondo, int letra) {
        EnModal<TFormColor>([fondo, letra](TFormColor* d) {
            for (auto [lista, fila] : {std::pair{"fcColorListFondo", fondo}, std::pair{"fcColorListLetra", letra}}) {
                auto* l = d->findChild<QListWidget*>(QString::fromLatin1(lista));
                const QPoint p = l->visualItemRect(l->item(fila)).center();
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
                QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
            }
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
        });
        QTest::mouseClick(marco().panelColorNomAsg()->findChild<QPushButton*>(QStringLiteral("BColorAsig")), Qt::LeftButton);
        QApplication::processEvents();
        Volver();
    }

    // "Salvar horario como" from the menu, the path chosen in the file
    // dialog and the dialog accepted; a question to replace
    // the file answered Yes.
    void SalvarComo(const std::string& ruta) {
        auto escrito = std::make_shared<bool>(false);
        EnModal<QFileDialog>([escrito, ruta](QFileDialog* d) {
            *escrito = true;
            d->selectFile(QString::fromStdString(ruta));
            EnModal<QMessageBox>([](QMessageBox* pregunta) {
                QTest::mouseClick(pregunta->button(QMessageBox::Yes), Qt::LeftButton);
            }, 200);
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);  // as its save button does
        }, 100000);
        ventana_->accion(QStringLiteral("MSalvarDatosComo"))->trigger();
        QApplication::processEvents();
        QVERIFY(*escrito);
        Volver();
    }

    // Names, teachers, groups and rooms for the map tests, each posted by
    // the tab changes that follow its typing.
    void CentroPequeno() {
        Nombres({{QStringLiteral("MAT"), QStringLiteral("Matem\u00E1ticas")}, {QStringLiteral("ING"), QStringLiteral("Ingl\u00E9s")}});
        Recurso(TipoRecurso::Prof, {{"ABREV", QStringLiteral("ANA")}, {"NOMBRE", QStringLiteral("Ana")}});
        Recurso(TipoRecurso::Grup, {{"ABREV", QStringLiteral("1A")}, {"NIVEL", QStringLiteral("ESO")}});
        Recurso(TipoRecurso::Aula, {{"ABREV", QStringLiteral("LAB")}, {"NOMBRE", QStringLiteral("Laboratorio")}});
        Pestana(TMarcoDatos::TabNomAsg);
    }

private slots:
    void initTestCase() {
        puertos_ = std::make_unique<PuertosPrograma>();
        manejadorAnterior = qInstallMessageHandler(VigilarAvisos);
    }
    void cleanupTestCase() {
        ventana_.reset();
        puertos_.reset();
        qInstallMessageHandler(manejadorAnterior);
    }
    void init() { avisosEditor.clear(); }
    void cleanup() { QVERIFY2(avisosEditor.isEmpty(), qPrintable(avisosEditor.join(QLatin1Char('\n')))); }

    // Back on the teachers' tab the focus is in the teacher's boxes: no
    // line is added, no untitled map shows, and a code typed into the
    // teacher's map is the teacher's.
    void unCambioDePestanaNoCreaLinea() {
        QVERIFY(Nuevo());
        CentroPequeno();
        Pestana(TMarcoDatos::TabProfes);
        QCOMPARE(M().NumAsig, 0);
        QCOMPARE(FilasTrabajo("SELECT COUNT(*) FROM Asig"), std::vector<std::string>{"0"});
        QVERIFY(panel().panel(TFormPref::Asig)->isHidden());
        QVERIFY(!panel().panel(TFormPref::Prof)->isHidden());
        QCOMPARE(QApplication::focusWidget(), marco().paginaRecurso(TipoRecurso::Prof).caja("ABREV"));
        const int slot = Pintar(TFormPref::Prof, 0, 0, 'x');
        QCOMPARE(M().Profes[IdRecurso(TipoRecurso::Prof, "ANA")].CUAD[slot], 'x');
        Pestana(TMarcoDatos::TabGrupos);
        Pestana(TMarcoDatos::TabProfes);
        QCOMPARE(M().NumAsig, 0);
    }

    // A new timetable opens on its first subject name with the keys in
    // the grid: what is typed at once is its abbreviation, Tab goes on to
    // the name. The cursor once stood in the number column, which takes
    // no typing, and the abbreviation typed first went nowhere.
    void loPrimeroTecleadoEsLaAbreviatura() {
        QVERIFY(Nuevo());
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabNomAsg);
        QCOMPARE(QApplication::focusWidget(), &r);
        QCOMPARE(r.CampoActivo(), std::string("ABREV"));
        QTest::keyClick(&r, 'M');
        Teclear(QApplication::focusWidget(), QStringLiteral("AT"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(r.CampoActivo(), std::string("NOMBRE"));
        Teclear(QApplication::focusWidget(), QString::fromUtf8("Matemáticas"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QApplication::processEvents();
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || NOMBRE FROM NomAsg WHERE ABREV <> ''"),
                 std::vector<std::string>{QString::fromUtf8("MAT/Matemáticas").toStdString()});
    }

    // A teacher's first line typed into the empty grid of the teacher's
    // tab: the grid takes a line when entered, and the click below it under
    // "Asig." puts the keys there (they once went into "Edif", where the
    // entry leaves the cursor, and the subject was cut to one letter).
    void laPrimeraLineaDeUnProfesorVaDondeSePulsa() {
        QVERIFY(Nuevo());
        CentroPequeno();
        Pestana(TMarcoDatos::TabProfes);
        RejillaDatos& r = *marco().paginaRecurso(TipoRecurso::Prof).detalle;
        QCOMPARE(r.modelo().rowCount(), 0);
        const int asig = r.modelo().ColumnaDeCampo("ASIG");
        QTest::mouseClick(r.viewport(), Qt::LeftButton, {}, QPoint(r.columnViewportPosition(asig) + 5, r.viewport()->height() / 2));
        QApplication::processEvents();
        QCOMPARE(r.modelo().rowCount(), 1);
        QCOMPARE(r.CampoActivo(), std::string("ASIG"));
        for (const QString& texto : {QStringLiteral("MAT"), QStringLiteral("1A")}) {
            for (const QChar c : texto) Teclear(QApplication::focusWidget(), QString(c));  // the editor, once open
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        Pestana(TMarcoDatos::TabGrupos);
        QCOMPARE(FilasTrabajo("SELECT ASIG || '/' || GRUP || '/' || PROF FROM Asig"), std::vector<std::string>{"MAT/1A/ANA"});
        const std::string ruta = Ruta("PrimeraLinea.dat");
        SalvarComo(ruta);
        QCOMPARE(FilasArchivo(ruta, "SELECT ASIG || '/' || GRUP || '/' || PROF FROM Asig"), std::vector<std::string>{"MAT/1A/ANA"});
    }

    // A department's first line typed into its empty grid after a click
    // under "Asig.": the keys start the line there (they once went nowhere,
    // and Tab took the focus on to the timetable below), and the save
    // writes it.
    void laPrimeraLineaDeUnDepartamentoSeTeclea() {
        QVERIFY(Nuevo());
        CentroPequeno();
        Pestana(TMarcoDatos::TabDepart);
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabDepart);
        QCOMPARE(r.modelo().rowCount(), 0);
        const int asig = r.modelo().ColumnaDeCampo("ASIG");
        QTest::mouseClick(r.viewport(), Qt::LeftButton, {}, QPoint(r.columnViewportPosition(asig) + 5, r.viewport()->height() / 2));
        for (const QString& texto : {QStringLiteral("MAT"), QStringLiteral("ESO")}) {
            for (const QChar c : texto) Teclear(QApplication::focusWidget(), QString(c));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        QVERIFY(QApplication::focusWidget() == &r || r.isAncestorOf(QApplication::focusWidget()));  // the keys stayed in the grid
        Pestana(TMarcoDatos::TabNomAsg);
        const std::string ruta = Ruta("Departamento.dat");
        SalvarComo(ruta);
        QCOMPARE(FilasArchivo(ruta, "SELECT ASIG || '/' || NIVEL FROM AsigDepart"), std::vector<std::string>{"MAT/ESO"});
    }

    // What is typed fits its field. The fixed Nº column takes no typing:
    // Home stops at the first free column and a click on Nº takes its row,
    // so names typed row after row land in their own rows (the keys once
    // went unseen into Nº, a text there sorted its row last, and the next
    // name overwrote it). An integer takes digits only and a text no more
    // characters than the field holds, in the grid and in the boxes; a digit
    // past the largest number the field holds is refused, so the box shows
    // the number stored (it once showed every digit typed and kept fewer),
    // and a character the model's texts cannot hold is refused as typed (it
    // was kept in the table and became '?' in the model and its prints).
    void loTecleadoCabeEnSuCampo() {
        QVERIFY(Nuevo());
        Pestana(TMarcoDatos::TabNomAsg);
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabNomAsg);
        teclas().Celda(r, 0, "ABREV", QStringLiteral("MATEMATICAS1"));
        teclas().Celda(r, 0, "POND", QStringLiteral("x3"));
        for (const char* nombre : {"LEN", "ING"}) {
            QTest::keyClick(&r, Qt::Key_Down);  // a new row
            QTest::keyClick(&r, Qt::Key_Home);
            QCOMPARE(r.CampoActivo(), std::string("ABREV"));
            QTest::keyClick(&r, nombre[0]);
            Teclear(QApplication::focusWidget(), QString::fromLatin1(nombre + 1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
        }
        QTableView* numeros = r.columnaFija();
        QTest::mouseClick(numeros->viewport(), Qt::LeftButton, {}, numeros->visualRect(numeros->model()->index(0, 0)).center());
        QCOMPARE(r.modelo().FilaCursor(), 0);
        QVERIFY(r.CampoActivo() != "N");
        QVERIFY(!(r.modelo().flags(r.modelo().index(0, r.modelo().ColumnaDeCampo("N"))) & Qt::ItemIsEditable));
        Recurso(TipoRecurso::Prof, {{"ABREV", QStringLiteral("PROFESORA_ANA")},
                                    {"NOMBRE", QString::fromUtf8("Kov\u00E1cs Dezs\u0151 Mih\u00E1ly")},
                                    {"MAXHDIA", QStringLiteral("a7")},
                                    {"MINHDIA", QStringLiteral("99999999999")}});
        const auto* minimo = qobject_cast<QLineEdit*>(marco().paginaRecurso(TipoRecurso::Prof).caja("MINHDIA"));
        QVERIFY(minimo);
        QCOMPARE(minimo->text(), QStringLiteral("999999999"));
        const auto* nombre = qobject_cast<QLineEdit*>(marco().paginaRecurso(TipoRecurso::Prof).caja("NOMBRE"));
        QVERIFY(nombre);
        QCOMPARE(nombre->text(), QString::fromUtf8("Kov\u00E1cs Dezs Mih\u00E1ly"));
        Pestana(TMarcoDatos::TabNomAsg);
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || POND FROM NomAsg ORDER BY ABREV"),
                 (std::vector<std::string>{"ING/1", "LEN/1", "MATEMATICA/3"}));
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || MAXHDIA || '/' || MINHDIA || '/' || NOMBRE FROM Prof WHERE ABREV <> '*'"),
                 std::vector<std::string>{"PROFESORA_/7/999999999/Kov\u00E1cs Dezs Mih\u00E1ly"});
    }

    // Every key typed into a map leaves the focus there: Space cycles the
    // code in place, a code moves on; nothing else runs.
    void elFocoSeQuedaEnElMapa() {
        QVERIFY(Nuevo());
        CentroPequeno();
        Pestana(TMarcoDatos::TabProfes);
        QTableWidget* mapa = panel().rejilla(TFormPref::Prof);
        ClicCelda(mapa, 0, 0);
        puertos_->mensajes.mostrados.clear();
        const int id = IdRecurso(TipoRecurso::Prof, "ANA");
        for (char tecla : {'x', 'x', ' ', ' '}) {
            QTest::keyClick(QApplication::focusWidget(), tecla);
            QApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(mapa));
        }
        const int paso = M().usarMediasHoras ? 1 : 2;  // the next cell
        QCOMPARE(M().Profes[id].CUAD[IndiceMediaHora(0, 0)], 'x');
        QCOMPARE(M().Profes[id].CUAD[IndiceMediaHora(0, paso)], 'x');
        QCOMPARE(M().Profes[id].CUAD[IndiceMediaHora(0, 2 * paso)],
                 SiguienteCodigo(SiguienteCodigo('.', MapaPref::Prof), MapaPref::Prof));
        QCOMPARE(Textos(puertos_->mensajes), std::vector<std::string>{});
    }

    // Maps typed on the teachers', groups', rooms' and subject lines' tabs
    // outlive the add dialogs opened and cancelled, a visit to the
    // connections tab, a line suppressed and recovered, and a save.
    void losMapasSobrevivenALasRecargas() {
        QVERIFY(Nuevo());
        CentroPequeno();
        Lineas({{"MAT", "1A", "ANA", "LAB", "2"}});
        const int ana = IdRecurso(TipoRecurso::Prof, "ANA"), grupo = IdRecurso(TipoRecurso::Grup, "1A"),
                  aula = IdRecurso(TipoRecurso::Aula, "LAB");

        Pestana(TMarcoDatos::TabProfes);
        const int sProf = Pintar(TFormPref::Prof, 0, 0, 'x');
        AbrirYCancelar("BAnadirProfes");
        QCOMPARE(M().Profes[ana].CUAD[sProf], 'x');

        Pestana(TMarcoDatos::TabGrupos);
        const int sGrup = Pintar(TFormPref::Grup, 1, 0, 'x');
        AbrirYCancelar("BAnadirGrupo");
        QCOMPARE(M().Grupos[grupo].CUAD[sGrup], 'x');
        AbrirYCancelar("BAnadirGrupo");
        QCOMPARE(M().Profes[ana].CUAD[sProf], 'x');

        Pestana(TMarcoDatos::TabAulas);
        const int sAula = Pintar(TFormPref::Aula, 2, 0, 'x');
        AbrirYCancelar("BAnadirAulas");
        QCOMPARE(M().Aulas[aula].CUAD[sAula], 'x');

        Pestana(TMarcoDatos::TabAsig);
        RejillaDatos& lineas = *marco().rejilla(TMarcoDatos::TabAsig);
        ClicCelda(&lineas, FilaLinea("MAT", "1A"), lineas.modelo().ColumnaDeCampo("NHORAS"));
        const int sLinea = Pintar(TFormPref::Asig, 3, 0, 'x');
        QCOMPARE(M().Asignaturas[Linea("MAT", "1A")].CUAD[sLinea], 'x');
        Pestana(TMarcoDatos::TabConex);
        Pestana(TMarcoDatos::TabAsig);
        QCOMPARE(M().Asignaturas[Linea("MAT", "1A")].CUAD[sLinea], 'x');

        // "Suprimir línea" on the line, then "Recuperar línea", from the menu.
        ClicCelda(&lineas, FilaLinea("MAT", "1A"), lineas.modelo().ColumnaDeCampo("NHORAS"));
        Orden("MSuprimirLinea");
        QCOMPARE(Linea("MAT", "1A"), -1);
        Orden("MRecuperarLinea");
        QVERIFY(Linea("MAT", "1A") >= 0);
        QCOMPARE(M().Asignaturas[Linea("MAT", "1A")].CUAD[sLinea], 'x');
        Pestana(TMarcoDatos::TabProfes);
        AbrirYCancelar("BAnadirProfes");

        const std::string ruta = Ruta("Mapas.dat");
        SalvarComo(ruta);
        QCOMPARE(FilasArchivo(ruta, "SELECT CUAD FROM Prof WHERE ABREV = 'ANA'"), std::vector<std::string>{MapaCon({{sProf, 'x'}})});
        QCOMPARE(FilasArchivo(ruta, "SELECT CUAD FROM Grup WHERE ABREV = '1A'"), std::vector<std::string>{MapaCon({{sGrup, 'x'}})});
        QCOMPARE(FilasArchivo(ruta, "SELECT CUAD FROM Aula WHERE ABREV = 'LAB'"), std::vector<std::string>{MapaCon({{sAula, 'x'}})});
        QCOMPARE(FilasArchivo(ruta, "SELECT CUAD FROM Asig"), std::vector<std::string>{MapaCon({{sLinea, 'x'}})});
    }

    // A connection number typed into the Conex cells of two lines chosen
    // by clicking them lands on those two lines.
    void laConexionVaALasLineasPulsadas() {
        QVERIFY(Nuevo());
        Nombres({{QStringLiteral("MAT"), QStringLiteral("Matem\u00E1ticas")}, {QStringLiteral("ING"), QStringLiteral("Ingl\u00E9s")}});
        Recurso(TipoRecurso::Prof, {{"ABREV", QStringLiteral("ANA")}});
        Recurso(TipoRecurso::Prof, {{"ABREV", QStringLiteral("LUIS")}});
        Recurso(TipoRecurso::Grup, {{"ABREV", QStringLiteral("1A")}});
        Recurso(TipoRecurso::Grup, {{"ABREV", QStringLiteral("1B")}});
        Lineas({{"MAT", "1A", "ANA", "", "2"}, {"ING", "1A", "LUIS", "", "2"}, {"MAT", "1B", "LUIS", "", "2"},
                {"ING", "1B", "ANA", "", "2"}});
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabAsig);
        teclas().Celda(r, FilaLinea("ING", "1B"), "NCON", QStringLiteral("1"));
        teclas().Celda(r, FilaLinea("ING", "1A"), "NCON", QStringLiteral("1"));
        teclas().Celda(r, FilaLinea("MAT", "1A"), "NHORAS", QStringLiteral("2"));
        QCOMPARE(FilasTrabajo("SELECT ASIG || ' ' || GRUP || ' ' || IFNULL(NCON, '') FROM Asig ORDER BY ASIG, GRUP"),
                 (std::vector<std::string>{"ING 1A 001", "ING 1B 001", "MAT 1A ", "MAT 1B "}));
        QCOMPARE(M().Asignaturas[Linea("ING", "1A")].NCON, M().Asignaturas[Linea("ING", "1B")].NCON);
        QVERIFY(M().Asignaturas[Linea("MAT", "1A")].NCON == IdVacio);
    }

    // Return in the grid of "Añadir profesores" moves to the next cell and
    // never closes the dialog; what was typed goes in with OK only.
    void introEnElDialogoPasaDeCelda() {
        QVERIFY(Nuevo());
        Nombres({{QStringLiteral("MAT"), QStringLiteral("Matem\u00E1ticas")}});
        Pestana(TMarcoDatos::TabProfes);
        bool abierto = false;
        QString columna;
        Dialogo_<TFormAnadirRecursos>("BAnadirProfes", [&](TFormAnadirRecursos* d) {
            TeclearProfesor(d, {QStringLiteral("EVA"), QStringLiteral("Eva")});
            abierto = d->isVisible();
            columna = QString::fromStdString(d->rejilla()->CampoActivo());
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BCancelar")), Qt::LeftButton);
        });
        QVERIFY(abierto);
        QCOMPARE(columna, QStringLiteral("DEPART"));
        QCOMPARE(IdRecurso(TipoRecurso::Prof, "EVA"), -1);
        Dialogo_<TFormAnadirRecursos>("BAnadirProfes", [&](TFormAnadirRecursos* d) {
            TeclearProfesor(d, {QStringLiteral("EVA"), QStringLiteral("Eva Ruiz"), QString(), QStringLiteral("6"), QStringLiteral("1")});
            TeclearProfesor(d, {QStringLiteral("PEDRO"), QStringLiteral("Pedro")});
            abierto = d->isVisible();
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
        });
        QVERIFY(abierto);
        const int eva = IdRecurso(TipoRecurso::Prof, "EVA");
        QVERIFY(eva >= 0);
        QCOMPARE(QByteArray(M().Profes[eva].NOMBRE.str()), QByteArray("Eva Ruiz"));
        QCOMPARE(FilasTrabajo("SELECT MAXHDIA || '/' || MINHDIA FROM Prof WHERE ABREV = 'EVA'"), std::vector<std::string>{"6/1"});
        QVERIFY(IdRecurso(TipoRecurso::Prof, "PEDRO") >= 0);
    }

    // An edit cancelled gives the model back what the row holds: a
    // teacher's new abbreviation, carried into his lines as it was typed,
    // leaves them again with the navigator's cancel, and a subject's, typed
    // into its grid, with Escape. No line is left naming a teacher or a
    // subject that the tables do not have.
    void unaEdicionCanceladaVuelveAlModelo() {
        QVERIFY(Nuevo());
        CentroPequeno();
        Lineas({{"MAT", "1A", "ANA", "LAB", "2"}, {"ING", "1A", "ANA", "", "2"}});
        const int ana = IdRecurso(TipoRecurso::Prof, "ANA"), mat = Linea("MAT", "1A"), ing = Linea("ING", "1A");
        Pestana(TMarcoDatos::TabProfes);
        const PaginaRecurso& p = marco().paginaRecurso(TipoRecurso::Prof);
        // The time-preference panel names the teacher as the row stands.
        const auto* titulo = panel().findChild<QLabel*>(QStringLiteral("LProf"));
        teclas().Caja(TipoRecurso::Prof, "NOMBRE", QStringLiteral("Ana Mar\u00EDa"));
        QCOMPARE(titulo->text().section(QLatin1Char('\n'), 1), QStringLiteral("ANA >> Ana Mar\u00EDa"));
        QTest::mouseClick(p.navegador->boton(BotonNavegador::Cancelar), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(titulo->text().section(QLatin1Char('\n'), 1), QStringLiteral("ANA >> Ana"));
        teclas().Caja(TipoRecurso::Prof, "ABREV", QStringLiteral("PX1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(FilasTrabajo("SELECT DISTINCT PROF FROM Asig"), std::vector<std::string>{"PX1"});  // carried as typed
        QTest::mouseClick(p.navegador->boton(BotonNavegador::Cancelar), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(Mostrado(TipoRecurso::Prof), std::string("ANA"));
        QCOMPARE(QByteArray(M().Profes[ana].ABREV.str()), QByteArray("ANA"));
        for (int linea : {mat, ing}) QCOMPARE(QByteArray(M().Asignaturas[linea].PROF.str()), QByteArray("ANA"));
        QCOMPARE(FilasTrabajo("SELECT DISTINCT PROF FROM Asig"), std::vector<std::string>{"ANA"});
        QCOMPARE(p.detalle->modelo().rowCount(), 2);  // his lines listed again
        QCOMPARE(QApplication::focusWidget(), p.caja("ABREV"));  // not the next button of the navigator

        Pestana(TMarcoDatos::TabNomAsg);
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabNomAsg);
        int fila = 0;
        while (r.modelo().index(fila, r.modelo().ColumnaDeCampo("ABREV")).data().toString() != QLatin1String("MAT")) ++fila;
        teclas().Celda(r, fila, "ABREV", QStringLiteral("MTX"));
        QCOMPARE(QByteArray(M().Asignaturas[mat].ASIG.str()), QByteArray("MTX"));  // carried as typed
        QTest::keyClick(&r, Qt::Key_Escape);
        QApplication::processEvents();
        QCOMPARE(FilasTrabajo("SELECT ABREV FROM NomAsg ORDER BY ABREV"), (std::vector<std::string>{"ING", "MAT"}));
        QCOMPARE(QByteArray(M().Asignaturas[mat].ASIG.str()), QByteArray("MAT"));
        QCOMPARE(FilasTrabajo("SELECT ASIG FROM Asig ORDER BY ASIG"), (std::vector<std::string>{"ING", "MAT"}));
    }

    // The general comment typed and saved while its tab is still shown is
    // in the file: the save once wrote the text of the last tab change.
    void elComentarioSeSalvaSinDejarSuPestana() {
        QVERIFY(Nuevo());
        Pestana(TMarcoDatos::TabComent);
        auto* memo = marco().findChild<QPlainTextEdit*>(QStringLiteral("MemoComent"));
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        Teclear(memo, QStringLiteral("Nota de jefatura"));
        const std::string ruta = Ruta("Comentario.dat");
        SalvarComo(ruta);
        QCOMPARE(FilasArchivo(ruta, "SELECT texto FROM comentaf"), std::vector<std::string>{"Nota de jefatura"});
    }

    // Text still in a box that hands it to the model when the focus leaves
    // it (a preference macro, the cross table's panel, the solution's
    // comments) is saved by "Salvar horario" from the menu, and a command
    // that replaces the timetable asks to save it first: a menu item takes
    // no focus.
    void loQueQuedaEnUnaCajaSeSalva() {
        QVERIFY(Nuevo());
        CentroPequeno();
        Lineas({{"MAT", "1A", "ANA", "LAB", "2"}});
        EnModal<TFormParaGen>([](TFormParaGen* d) {
            for (const char* casilla : {"CBMacrosPref", "CBPrGrAs"})
                QTest::mouseClick(Hijo<QCheckBox>(d, casilla), Qt::LeftButton);
            Clic(d, "BOK");
        });
        Orden("MParametrosGenerales");
        Volver();
        const std::string ruta = Ruta("Cajas.dat");
        SalvarComo(ruta);

        Pestana(TMarcoDatos::TabProfes);
        QPlainTextEdit* macro = panel().macro(TFormPref::Prof);
        QTest::mouseClick(macro->viewport(), Qt::LeftButton);
        Teclear(macro, QStringLiteral("Lx(1,3)"));
        Orden("MSalvarDatos");
        QCOMPARE(FilasArchivo(ruta, "SELECT PREF FROM Prof WHERE ABREV = 'ANA'"), std::vector<std::string>{"Lx(1,3)"});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(macro));

        Pestana(TMarcoDatos::TabPGA);
        PaginaPGA& pga = *marco().paginaPGA();
        const int linea = Linea("MAT", "1A");
        for (int f = 1; f <= pga.tabla()->model()->rowCount(); ++f)
            for (int c = 1; c <= pga.tabla()->model()->columnCount(); ++c)
                if (pga.LeerCelda(f, c) == linea)
                    ClicCelda(pga.tabla(), f - 1, c - 1);
        auto* horas = pga.findChild<QLineEdit*>(QStringLiteral("EdNHoras"));
        QCOMPARE(horas->text(), QStringLiteral("2"));
        for (const bool dejada : {true, false}) {  // the box left, then still holding the focus
            const std::string nuevas = dejada ? "5" : "6";
            QTest::mouseClick(horas, Qt::LeftButton);
            QTest::keyClick(horas, Qt::Key_A, Qt::ControlModifier);
            Teclear(horas, QString::fromStdString(nuevas));
            if (dejada) QTest::keyClick(horas, Qt::Key_Tab);
            Orden("MSalvarDatos");
            QCOMPARE(FilasArchivo(ruta, "SELECT NHORAS FROM Asig"), std::vector<std::string>{nuevas});
        }

        TMarcoSoluc* soluc = ventana_->marcoSoluc();
        QVERIFY(soluc);
        ElegirPestana(soluc->paginas(), TMarcoSoluc::TabComent);
        auto* memo = soluc->findChild<QPlainTextEdit*>(QStringLiteral("MemoComent"));
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        Teclear(memo, QStringLiteral("Guardias"));
        Orden("MSalvarDatos");
        QCOMPARE(FilasArchivo(ruta, "SELECT texto FROM comentar"), std::vector<std::string>{"Guardias"});

        Teclear(memo, QStringLiteral(" del lunes"));
        puertos_->mensajes.mostrados.clear();
        puertos_->mensajes.respuestas = {IdCancelar};
        Orden("MNuevosDatos");
        QCOMPARE(Textos(puertos_->mensajes), std::vector<std::string>{PreguntaArchivoModificado()});
        QCOMPARE(M().TextoComentar.str(), std::string("Guardias del lunes"));
    }

    // A row taken by Tab past the last name and left blank is not saved
    // with the names, though the tab is still shown: leaving the tab would
    // have dropped it, and the save does the same.
    void unaFilaEnBlancoNoSeSalva() {
        QVERIFY(Nuevo());
        Nombres({{QStringLiteral("MAT"), QStringLiteral("Matem\u00E1ticas")}, {QStringLiteral("ING"), QStringLiteral("Ingl\u00E9s")}});
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabNomAsg);
        for (int n = 0; n < r.modelo().columnCount() && r.currentIndex().row() < 2; ++n)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(r.modelo().rowCount(), 3);
        const std::string ruta = Ruta("SinBlancos.dat");
        SalvarComo(ruta);
        QCOMPARE(FilasArchivo(ruta, "SELECT ifnull(ABREV, '') FROM NomAsg ORDER BY ABREV"), (std::vector<std::string>{"ING", "MAT"}));
        QCOMPARE(r.modelo().rowCount(), 2);
        QCOMPARE(marco().PaginaActiva(), TMarcoDatos::TabNomAsg);
    }

    // The automatic backup that falls due while a name is typed waits for
    // the row: it once closed the open cell, and the keys typed after it
    // began the cell afresh ("MAT" became "T"). Once the row is posted the
    // backup comes, with the name whole.
    void elRespaldoEsperaALaFilaTecleada() {
        QVERIFY(Nuevo());
        Pestana(TMarcoDatos::TabNomAsg);
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabNomAsg);
        ClicCelda(&r, 0, r.modelo().ColumnaDeCampo("ABREV"));
        for (const QChar c : QStringLiteral("MA")) Teclear(QApplication::focusWidget(), QString(c));
        std::filesystem::remove(RutaRespaldo());
        const auto intervalo = qScopeGuard([] { IntervaloRespaldo = 10; });
        IntervaloRespaldo = 0;
        QTest::qWait(2500);  // the backup clock ticks meanwhile
        Teclear(QApplication::focusWidget(), QStringLiteral("T"));
        QVERIFY(!std::filesystem::exists(RutaRespaldo()));
        Pestana(TMarcoDatos::TabProfes);
        QCOMPARE(FilasTrabajo("SELECT ABREV FROM NomAsg"), std::vector<std::string>{"MAT"});
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(RutaRespaldo()), 5000);
        QCOMPARE(FilasArchivo(RutaRespaldo(), "SELECT ABREV FROM NomAsg"), std::vector<std::string>{"MAT"});
    }

    // "Salvar horario como" keeps a ".dat" typed in lower case: the file
    // named is written, replaced after the question, and listed in
    // Historia as typed.
    void salvarComoConservaLaExtension() {
        QVERIFY(Nuevo());
        Nombres({{QStringLiteral("MAT"), QStringLiteral("Matem\u00E1ticas")}});
        const std::string ruta = Ruta("Horario.dat");
        SalvarComo(ruta);
        QVERIFY(std::filesystem::exists(ruta));
        QVERIFY(!std::filesystem::exists(Ruta("Horario.DAT")));
        QCOMPARE(Horario().ArchivoActual, ruta);

        Nombres({{QStringLiteral("MAT"), QStringLiteral("Matem\u00E1ticas")}, {QStringLiteral("ING"), QStringLiteral("Ingl\u00E9s")}});
        QVERIFY(Horario().DatosModificados);
        SalvarComo(ruta);  // the dialog asks to replace it
        QVERIFY(!Horario().DatosModificados);
        QCOMPARE(FilasArchivo(ruta, "SELECT ABREV FROM NomAsg ORDER BY ABREV"), (std::vector<std::string>{"ING", "MAT"}));
        QVERIFY(!std::filesystem::exists(Ruta("Horario.DAT")));
        QCOMPARE(EntradasHistoria().front(), ruta);
    }

    // A small school typed from a new timetable, every session placed,
    // saved, the program closed, the file reopened from Historia: every
    // typed field is in the file.
    void unaEscuelaTecleadaVuelveDesdeHistoria() {
        QVERIFY(Nuevo());
        Nombres({{QStringLiteral("MAT"), QStringLiteral("Matem\u00E1ticas")},
                 {QStringLiteral("ING"), QStringLiteral("Ingl\u00E9s")},
                 {QStringLiteral("HIS"), QStringLiteral("Historia")},
                 {QStringLiteral("EF"), QStringLiteral("Educaci\u00F3n f\u00EDsica")},
                 {QStringLiteral("MUS"), QStringLiteral("M\u00FAsica")}});
        RejillaDatos& nombres = *marco().rejilla(TMarcoDatos::TabNomAsg);
        auto clicEnNombre = [&nombres](const QString& abrev) {
            const ModeloRejilla& m = nombres.modelo();
            for (int f = 0; f < m.rowCount(); ++f)
                if (m.index(f, m.ColumnaDeCampo("ABREV")).data().toString() == abrev)
                    return ClicCelda(&nombres, f, m.ColumnaDeCampo("NOMBRE"));
        };
        clicEnNombre(QStringLiteral("MAT"));
        Colores(2, 10);
        clicEnNombre(QStringLiteral("EF"));
        Colores(5, 0);

        Recurso(TipoRecurso::Prof, {{"ABREV", QStringLiteral("ANA")}, {"NOMBRE", QStringLiteral("Ana P\u00E9rez")}});
        Recurso(TipoRecurso::Prof, {{"ABREV", QStringLiteral("LUIS")}, {"NOMBRE", QStringLiteral("Luis G\u00F3mez")}});
        Dialogo_<TFormAnadirRecursos>("BAnadirProfes", [](TFormAnadirRecursos* d) {
            TeclearProfesor(d, {QStringLiteral("EVA"), QStringLiteral("Eva Ruiz"), QString(), QStringLiteral("6"), QStringLiteral("1")});
            TeclearProfesor(d, {QStringLiteral("PEDRO"), QStringLiteral("Pedro Sanz"), QString(), QStringLiteral("6"), QStringLiteral("1")});
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
        });
        for (auto [abrev, nivel, curso, letra] : {std::tuple{"1A", "ESO", "1", "A"}, std::tuple{"1B", "ESO", "1", "B"},
                                                 std::tuple{"2A", "ESO", "2", "A"}})
            Recurso(TipoRecurso::Grup, {{"ABREV", QString::fromLatin1(abrev)}, {"NIVEL", QString::fromLatin1(nivel)},
                                        {"CURSO", QString::fromLatin1(curso)}, {"GRUPO", QString::fromLatin1(letra)}});
        AbrirYCancelar("BAnadirGrupo");
        for (auto [abrev, nombre] : {std::pair{"LAB", "Laboratorio"}, std::pair{"GIM", "Gimnasio"}, std::pair{"AUD", "Auditorio"}})
            Recurso(TipoRecurso::Aula, {{"ABREV", QString::fromLatin1(abrev)}, {"NOMBRE", QString::fromLatin1(nombre)}});
        AbrirYCancelar("BAnadirAulas");

        const std::vector<LineaTecleada> lineas = {
            {"MAT", "1A", "ANA", "LAB", "2"}, {"ING", "1A", "LUIS", "", "2"},   {"HIS", "1A", "EVA", "", "2"},
            {"MAT", "1B", "ANA", "LAB", "2"}, {"ING", "1B", "LUIS", "", "2"},   {"EF", "1B", "PEDRO", "GIM", "2"},
            {"MAT", "2A", "ANA", "", "2"},    {"MUS", "2A", "EVA", "AUD", "2"}, {"EF", "2A", "PEDRO", "GIM", "2"},
            {"HIS", "1B", "EVA", "", "2"},    {"EF", "1A", "PEDRO", "GIM", "2"},  {"ING", "2A", "LUIS", "", "2"}};
        Lineas(lineas);
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabAsig);
        for (const char* asig : {"MUS", "ING"}) {
            const int fila = FilaLinea(asig, asig == std::string("MUS") ? "2A" : "1A");
            teclas().Celda(r, fila, "NCON", QStringLiteral("1"));
            teclas().Celda(r, fila, "SESICON", QStringLiteral("11"));
        }

        // Maps on the four tabs, other tabs and the add dialogs between them.
        ClicCelda(&r, FilaLinea("MAT", "1B"), r.modelo().ColumnaDeCampo("NHORAS"));
        const int sLinea = Pintar(TFormPref::Asig, 3, 1, 'x');
        Pestana(TMarcoDatos::TabProfes);
        const int sProf = Pintar(TFormPref::Prof, 0, 0, 'x');
        const std::string profMapa = Mostrado(TipoRecurso::Prof);
        AbrirYCancelar("BAnadirProfes");
        Pestana(TMarcoDatos::TabConex);
        Pestana(TMarcoDatos::TabGrupos);
        const int sGrup = Pintar(TFormPref::Grup, 5, 4, 'x');
        const std::string grupMapa = Mostrado(TipoRecurso::Grup);
        AbrirYCancelar("BAnadirGrupo");
        Pestana(TMarcoDatos::TabAulas);
        const int sAula = Pintar(TFormPref::Aula, 2, 2, 'x');
        const std::string aulaMapa = Mostrado(TipoRecurso::Aula);
        AbrirYCancelar("BAnadirAulas");
        Pestana(TMarcoDatos::TabAsig);

        GenerarDesdeElMenu(*ventana_);
        QCOMPARE(static_cast<int>(Ejecucion().NumSinColocar), 0);
        const std::string ruta = Ruta("Escuela.dat");
        SalvarComo(ruta);
        QVERIFY(!Horario().DatosModificados);
        ventana_->close();
        ventana_.reset();  // the program ends
        ventana_ = std::make_unique<TMainForm>();
        ventana_->show();
        ventana_->accion(QStringLiteral("MHist1"))->trigger();
        QApplication::processEvents();
        QCOMPARE(Horario().ArchivoActual, ruta);

        const int32_t rojo = TFormColor::ColorDeLista(2), azul = TFormColor::ColorDeLista(10);
        const int32_t fondoEF = TFormColor::ColorDeLista(5), letraEF = TFormColor::ColorDeLista(0);
        QCOMPARE(FilasArchivo(ruta, "SELECT ABREV, NOMBRE FROM NomAsg ORDER BY ABREV"),
                 (std::vector<std::string>{"EF/Educaci\xC3\xB3n f\xC3\xADsica", "HIS/Historia", "ING/Ingl\xC3\xA9s",
                                           "MAT/Matem\xC3\xA1ticas", "MUS/M\xC3\xBAsica"}));
        QCOMPARE(FilasArchivo(ruta, "SELECT ABREV, COLORFONDO, COLORFUENT FROM NomAsg WHERE ABREV IN ('EF', 'MAT') ORDER BY ABREV"),
                 (std::vector<std::string>{"EF/" + std::to_string(fondoEF) + "/" + std::to_string(letraEF),
                                           "MAT/" + std::to_string(rojo) + "/" + std::to_string(azul)}));
        const std::string vacio = MapaCon({});
        auto mapa = [&vacio](const std::string& abrev, const std::string& conMapa, int slot) {
            return abrev == conMapa ? MapaCon({{slot, 'x'}}) : vacio;
        };
        std::vector<std::string> profes, grupos, aulas;
        for (auto [abrev, nombre] : {std::pair{"ANA", "Ana P\xC3\xA9rez"}, std::pair{"EVA", "Eva Ruiz"},
                                     std::pair{"LUIS", "Luis G\xC3\xB3mez"}, std::pair{"PEDRO", "Pedro Sanz"}})
            profes.push_back(std::string(abrev) + "/" + nombre + "/" + mapa(abrev, profMapa, sProf));
        for (auto [abrev, curso, letra] : {std::tuple{"1A", "1", "A"}, std::tuple{"1B", "1", "B"}, std::tuple{"2A", "2", "A"}})
            grupos.push_back(std::string(abrev) + "/ESO/" + curso + "/" + letra + "/" + mapa(abrev, grupMapa, sGrup));
        for (auto [abrev, nombre] : {std::pair{"AUD", "Auditorio"}, std::pair{"GIM", "Gimnasio"}, std::pair{"LAB", "Laboratorio"}})
            aulas.push_back(std::string(abrev) + "/" + nombre + "/" + mapa(abrev, aulaMapa, sAula));
        QCOMPARE(FilasArchivo(ruta, "SELECT ABREV, NOMBRE, CUAD FROM Prof WHERE ABREV <> '*' ORDER BY ABREV"), profes);
        QCOMPARE(FilasArchivo(ruta, "SELECT MAXHDIA || '/' || MINHDIA FROM Prof WHERE ABREV IN ('EVA', 'PEDRO')"),
                 (std::vector<std::string>{"6/1", "6/1"}));
        QCOMPARE(FilasArchivo(ruta, "SELECT ABREV, NIVEL, CURSO, GRUPO, CUAD FROM Grup ORDER BY ABREV"), grupos);
        QCOMPARE(FilasArchivo(ruta, "SELECT ABREV, NOMBRE, CUAD FROM Aula WHERE ABREV <> '*' ORDER BY ABREV"), aulas);
        std::vector<std::string> esperadas;
        for (const LineaTecleada& l : lineas) {
            const bool conex = (std::string(l.asig) == "MUS" && std::string(l.grupo) == "2A") ||
                               (std::string(l.asig) == "ING" && std::string(l.grupo) == "1A");
            const bool pintada = std::string(l.asig) == "MAT" && std::string(l.grupo) == "1B";
            esperadas.push_back(std::string(l.asig) + "/" + l.grupo + "/" + l.prof + "/" + l.aula + "/" + l.horas + "/" +
                                (conex ? "001" : "") + "/" + (pintada ? MapaCon({{sLinea, 'x'}}) : vacio));
        }
        std::sort(esperadas.begin(), esperadas.end());
        QCOMPARE(FilasArchivo(ruta, "SELECT ASIG, GRUP, PROF, AULA0, NHORAS, NCON, CUAD FROM Asig ORDER BY 1, 2"), esperadas);

        int colocadas = 0, sesiones = 0;
        for (int i = 0; i <= M().UltimaSesion; ++i) {
            const TSesion& s = M().Sesiones[i];
            if (s.asignatura < 0 || s.asignatura >= MaxAsig) continue;
            ++sesiones;
            colocadas += s.colocada() ? 1 : 0;
        }
        QCOMPARE(sesiones, 24);
        QCOMPARE(colocadas, 24);
    }
};

QTEST_MAIN(PruebaDatosTecleados)
#include "prueba_datos_tecleados.moc"
