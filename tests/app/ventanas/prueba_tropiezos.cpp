// Where a new user stumbled on the way to a timetable, with real keys and
// clicks: teachers typed into "Añadir profesores" and their daily limits,
// "+" in that dialog, the day columns of the bell times, the periods and
// cell layouts of timetables opened with and without settings of their
// own, a generation refused for faults, the questions of a run over its
// progress dialog, and the changed mark when the focus moves into the
// solution frame.
#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/configuracion.h"
#include "solution/almacen/disposicion_rejilla.h"
#include "app/estado_horario.h"
#include "app/modelo_celda.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/dialogo_usuario.h"
#include "comun/entorno_ventanas.h"
#include "comun/filas_archivo_prueba.h"
#include "comun/guion_modal.h"
#include "comun/programa_ventanas.h"
#include "comun/soluc_prueba.h"
#include "dataentry/marco_datos.h"
#include "dataentry/pagina_recurso.h"
#include "editors/prefer.h"
#include "generation/estado_generacion.h"
#include "model/anillos.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/mensajes_qt.h"
#include "solution/marco_soluc.h"
#include "solution/panel_sesion.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;
namespace fs = std::filesystem;

namespace {

void Clic(QWidget* w, const char* nombre) { QTest::mouseClick(Hijo<QAbstractButton>(w, nombre), Qt::LeftButton); }

// A box typed over as a user does: a click, Ctrl+A, the text.
void Escribir(QWidget* caja, const QString& texto) {
    QTest::mouseClick(caja, Qt::LeftButton);
    QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
    Teclear(caja, texto);
}

bool Contiene(const std::vector<PuertoMensajesGuion::Mostrado>& mostrados, const char* texto) {
    return std::any_of(mostrados.begin(), mostrados.end(), [texto](const auto& m) { return m.texto.find(texto) != std::string::npos; });
}

// A school of seven periods placed by the engine and saved; without its
// settings file when `sinAjustes`.
std::string EscuelaDeSietePeriodos(const QString& carpeta, const char* nombre, bool sinAjustes) {
    const std::string ruta = (carpeta + QLatin1Char('/') + QLatin1String(nombre)).toStdString();
    TCentro centro = CentroEscolar();
    centro.horas = 7;
    if (!GenerarYSalvar(*DataMod, centro, ruta)) return {};
    if (sinAjustes) fs::remove(RutaAjustesHorario(ruta));
    return ruta;
}

const TModeloCelda& ModeloProfesor() { return ModeloCelda(VistaProfe, ModeloElegido[0]); }

}  // namespace

class PruebaTropiezos : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<PuertosPrograma> puertos_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoDatos& Marco() { return *ventana_->marcoDatos(); }

    // The main window of a new timetable, its parameters accepted.
    void Nuevo() {
        Horario().DatosModificados = false;  // what the test before left is not saved
        ventana_.reset();
        ventana_ = std::make_unique<TMainForm>();
        QVERIFY(HorarioNuevo(*ventana_));
        puertos_->mensajes.mostrados.clear();
    }
    // The main window on a timetable file.
    void Abrir(const std::string& ruta) {
        QVERIFY(!ruta.empty());
        if (!ventana_) ventana_ = std::make_unique<TMainForm>();
        if (!ventana_->isVisible()) {
            ventana_->resize(1300, 850);
            ventana_->show();
            QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
        }
        QVERIFY(ventana_->AbrirArchivo(ruta));
        ventana_->Layout(3);
        QVERIFY(ventana_->marcoSoluc());
    }
    // The main window active again after the dialogs: moves of the focus
    // inside it are what the frames follow.
    void ActivarVentana() {
        QApplication::processEvents();
        ventana_->raise();
        ventana_->activateWindow();
        QTRY_VERIFY(ventana_->isActiveWindow());
    }
    // A school opened, its lines' tab shown and the first line's number of
    // pupils typed into the cell, whose editor is left open.
    std::string AlumnosSinSalirDeLaCelda(const char* nombre, const QString& alumnos) {
        ventana_.reset();
        ventana_ = std::make_unique<TMainForm>();
        const std::string ruta = EscuelaDeSietePeriodos(entorno_.carpetaPrograma(), nombre, true);
        Abrir(ruta);
        ActivarVentana();
        ventana_->Layout(1);
        Mecanografo m(Marco());
        m.Pestana(TMarcoDatos::TabAsig);
        RejillaDatos& lineas = *Marco().rejilla(TMarcoDatos::TabAsig);
        const QModelIndex celda = lineas.modelo().index(0, lineas.modelo().ColumnaDeCampo("NALUM"));
        static_cast<QAbstractItemView&>(lineas).scrollTo(celda);
        QTest::mouseClick(lineas.viewport(), Qt::LeftButton, {}, lineas.visualRect(celda).center());
        QTest::keyClick(&lineas, alumnos.at(0).toLatin1());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor) return {};
        Teclear(editor, alumnos.mid(1));
        return ruta;
    }
    // A group typed into the boxes of its tab, with a level, a course and a letter.
    void Grupo(Mecanografo& m, const char* abrev) {
        m.Pestana(TMarcoDatos::TabGrupos);
        m.Nuevo(TipoRecurso::Grup);
        for (auto [campo, texto] : {std::pair{"ABREV", abrev}, {"NIVEL", "ESO"}, {"CURSO", "1"}, {"GRUPO", "A"}})
            m.Caja(TipoRecurso::Grup, campo, QString::fromLatin1(texto));
    }
    // The focus leaves the tabs for the fault list and comes back to the
    // subject lines, as the menus follow it.
    void VolverALasLineas() {
        RejillaDatos& lineas = *Marco().rejilla(TMarcoDatos::TabAsig);
        ActivarVentana();
        QTest::mouseClick(Marco().gridErrores(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(lineas.viewport(), Qt::LeftButton, {}, lineas.visualRect(lineas.modelo().index(0, 0)).center());
        QApplication::processEvents();
    }
    // A new timetable whose one subject line names an unknown group; the run
    // is started (and refused, its fault listed), and the focus is back in
    // the lines' grid.
    RejillaDatos& GeneracionRechazadaPorUnGrupo() {
        Nuevo();
        Mecanografo m(Marco());
        m.Nombres({QStringLiteral("MAT")});
        Grupo(m, "1A");
        m.Pestana(TMarcoDatos::TabAsig);
        RejillaDatos& lineas = *Marco().rejilla(TMarcoDatos::TabAsig);
        m.Celda(lineas, 0, "ASIG", QStringLiteral("MAT"));
        m.Celda(lineas, 0, "GRUP", QStringLiteral("NOHAY"));
        m.Celda(lineas, 0, "NHORAS", QStringLiteral("2"));
        ventana_->accion(QStringLiteral("MPonerTodas"))->trigger();
        VolverALasLineas();
        return lineas;
    }
    // A school opened, its lines' tab shown, and a second solution frame
    // opened from the menu, floating on top; the main window active again.
    QWidget* MarcoFlotanteSobreLasLineas(const char* nombre) {
        ventana_.reset();
        ventana_ = std::make_unique<TMainForm>();
        Abrir(EscuelaDeSietePeriodos(entorno_.carpetaPrograma(), nombre, true));
        ActivarVentana();
        Mecanografo(Marco()).Pestana(TMarcoDatos::TabAsig);
        ventana_->accion(QStringLiteral("MMarcoSoluciones"))->trigger();
        QWidget* flotante = ventana_->marcoSoluc();
        if (!flotante->isWindow() || !flotante->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ||
            !QTest::qWaitForWindowExposed(flotante))
            return nullptr;
        ActivarVentana();
        return flotante;
    }
    void ClicEnLinea(int fila) {
        RejillaDatos& lineas = *Marco().rejilla(TMarcoDatos::TabAsig);
        const QRect celda = lineas.visualRect(lineas.modelo().index(fila, 2));
        QTest::mouseClick(lineas.viewport(), Qt::LeftButton, {}, celda.center());
    }
    // Whether the entries that start a run are enabled, and say nothing of faults.
    bool GeneracionAbierta() {
        for (const char* nombre : {"MPonerTodas", "MAsistenteGenerar"}) {
            QAction* a = ventana_->accion(QString::fromLatin1(nombre));
            if (!a->isEnabled() || a->toolTip().contains(QStringLiteral("lista de errores"))) return false;
        }
        return true;
    }
    int PeriodosVistos(int pestana, int vista) {
        ElegirPestana(ventana_->marcoSoluc()->paginas(), pestana);
        return ventana_->marcoSoluc()->rejilla(vista)->disposicion().numPeriodosVista;
    }

private slots:
    void initTestCase() {
        puertos_ = std::make_unique<PuertosPrograma>();
        ReorganizacionAutomatica = 0;
    }
    void cleanupTestCase() {
        ventana_.reset();
        puertos_.reset();
    }
    void init() { puertos_->mensajes = PuertoMensajesGuion{}; }

    // A teacher typed into the dialog takes the general parameters' daily
    // maximum and minimum at once, and keeps them when OK writes him; "+"
    // appends its row after the last one whatever the current row.
    void profesorTecleadoConLimitesDiarios() {
        Nuevo();
        Mecanografo m(Marco());
        m.Pestana(TMarcoDatos::TabProfes);
        EnDialogo("FormAnadirProfes", [](QWidget* w) {
            Escribir(Hijo<QSpinBox>(w, "EdNumProf"), QStringLiteral("2"));
            Clic(w, "BAnadirBloque");
            auto* rejilla = Hijo<RejillaDatos>(w, "DBGridProfes");
            const QModelIndex primera = rejilla->modelo().index(0, 0);
            QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, rejilla->visualRect(primera).center());
            QCOMPARE(rejilla->modelo().FilaCursor(), 0);
            QTest::mouseClick(Hijo<NavegadorDatos>(w, "wwDBNavigator1")->boton(BotonNavegador::Insertar), Qt::LeftButton);
            QCOMPARE(rejilla->modelo().FilaCursor(), 2);
            EnCelda(rejilla, 2, "ABREV", QStringLiteral("ANA"));
            EnCelda(rejilla, 2, "NOMBRE", QStringLiteral("Ana"));
            const int maximo = rejilla->modelo().ColumnaDeCampo("MAXHDIA");
            QCOMPARE(rejilla->modelo().index(2, maximo).data().toString(), QStringLiteral("5"));
            Clic(w, "BOK");
        }, [this] { QTest::mouseClick(Marco().paginaRecurso(TipoRecurso::Prof).anadir, Qt::LeftButton); });
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || IFNULL(MAXHDIA, '-') || '/' || IFNULL(MINHDIA, '-') FROM Prof ORDER BY ABREV"),
                 (std::vector<std::string>{"ANA/5/2", "Pr01/5/2", "Pr02/5/2"}));
    }

    // The day columns of the bell times follow the days typed.
    void columnasDeDiasElegidos() {
        Nuevo();
        EnDialogo("FormParaGen", [](QWidget* w) {
            auto* dias = Hijo<QTableWidget>(w, "DBGridDiasHoras1");
            for (int n : {3, 7, 5}) {
                Escribir(Hijo<QSpinBox>(w, "EdDias"), QString::number(n));
                for (int d = 0; d < dias->columnCount(); ++d) QCOMPARE(dias->isColumnHidden(d), d >= n);
            }
            Clic(w, "BCancelar");
        }, [this] { ventana_->accion(QStringLiteral("MParametrosGenerales"))->trigger(); });
    }

    // A timetable of seven periods opened without settings of its own shows
    // all of them in the views of one and of all teachers, after a program
    // whose layouts were made for six; a last period chosen in a layout of
    // the file's own settings is kept.
    void periodosDeUnHorarioSinAjustes() {
        ventana_.reset();
        ventana_ = std::make_unique<TMainForm>();  // reads the program's settings: layouts of 6 periods
        QCOMPARE(ModeloProfesor().HoraHasta, 6);
        Abrir(EscuelaDeSietePeriodos(entorno_.carpetaPrograma(), "siete.dat", true));
        QCOMPARE(PeriodosVistos(TMarcoSoluc::TabProfe, VistaProfe), 7);
        QCOMPARE(PeriodosVistos(TMarcoSoluc::TabProfes, VistaProfes), 7);

        ModeloCelda(VistaProfe, ModeloElegido[0]).HoraHasta = 5;  // as the print dialog leaves it
        QCOMPARE(SalvarHorario(*DataMod, Horario().ArchivoActual), 1);
        Abrir(Horario().ArchivoActual);
        QCOMPARE(PeriodosVistos(TMarcoSoluc::TabProfe, VistaProfe), 5);
    }

    // A layout of zeros in a file's settings takes the new-timetable layout
    // (its items, cell and paper); another file opened afterwards without
    // settings of its own shows the program's layouts, not the first file's.
    void disenosDeUnArchivoNoLeSobreviven() {
        ventana_.reset();
        ventana_ = std::make_unique<TMainForm>();
        const TModeloCelda grupoPrograma = ModeloCelda(VistaGrupo, ModeloElegido[1]);
        const std::string sin = EscuelaDeSietePeriodos(entorno_.carpetaPrograma(), "sin.dat", true);
        const std::string con = EscuelaDeSietePeriodos(entorno_.carpetaPrograma(), "con.dat", false);
        ModeloCelda(VistaProfe, ModeloElegido[0]) = TModeloCelda{};
        ModeloCelda(VistaGrupo, ModeloElegido[1]).AnchoCelda = 300;
        QVERIFY(SalvarConfiguracion(AjustesHorario, con));

        Abrir(con);
        const TModeloCelda& profe = ModeloProfesor();
        QCOMPARE(QByteArray(profe.CodigosCelda[0].str()), QByteArray("As4"));
        QCOMPARE(profe.TamPapel, 7);
        QCOMPARE(profe.AnchoPapel, 210.0f);
        QCOMPARE(PeriodosVistos(TMarcoSoluc::TabProfe, VistaProfe), 7);
        bool conTexto = false;
        for (int fila = 1; fila < 8 && !conTexto; ++fila)
            for (int col = 1; col <= 5 && !conTexto; ++col)
                conTexto = !ventana_->marcoSoluc()->TextoCelda(VistaProfe, col, fila).isEmpty();
        QVERIFY(conTexto);
        QCOMPARE(ModeloCelda(VistaGrupo, ModeloElegido[1]).AnchoCelda, 300);

        Abrir(sin);
        QCOMPARE(ModeloCelda(VistaGrupo, ModeloElegido[1]).AnchoCelda, grupoPrograma.AnchoCelda);
        QCOMPARE(PeriodosVistos(TMarcoSoluc::TabGrupo, VistaGrupo), 7);
    }

    // Moving the focus from the data frame into the solution frame after a
    // save marks the timetable changed only when something was changed.
    // Groups typed into a new timetable: the solution frame's tab of one
    // group walks through them. Its navigator kept the state of the empty
    // table it was made with, every button grey, and only the first group
    // could be seen there.
    void gruposTecleadosSeRecorrenEnSoluciones() {
        Nuevo();
        Mecanografo m(Marco());
        for (const char* abrev : {"1A", "1B", "1C"}) Grupo(m, abrev);
        m.Pestana(TMarcoDatos::TabProfes);  // the last group is posted
        TMarcoSoluc& soluc = *ventana_->marcoSoluc();
        ElegirPestana(soluc.paginas(), TMarcoSoluc::TabGrupo);
        const NavegadorDatos& nav = *soluc.navegador(TipoRecurso::Grup);
        QVERIFY(nav.boton(BotonNavegador::Siguiente)->isEnabled() || nav.boton(BotonNavegador::Anterior)->isEnabled());
    }

    void marcaDeCambiosAlEntrarEnSoluciones() {
        ventana_.reset();
        ventana_ = std::make_unique<TMainForm>();
        Abrir(EscuelaDeSietePeriodos(entorno_.carpetaPrograma(), "marca.dat", true));
        ActivarVentana();
        Mecanografo m(Marco());
        ventana_->accion(QStringLiteral("MSalvarDatos"))->trigger();
        QVERIFY(!Horario().DatosModificados);
        m.Pestana(TMarcoDatos::TabProfes);
        RejillaDatos& profes = *Marco().rejilla(TMarcoDatos::TabProfes);
        auto aSoluciones = [this] {
            RejillaSoluc* grid = ventana_->marcoSoluc()->rejilla(ventana_->marcoSoluc()->tipoVista());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            QApplication::processEvents();
        };
        QTest::mouseClick(profes.viewport(), Qt::LeftButton, {}, profes.visualRect(profes.modelo().index(0, 0)).center());
        aSoluciones();
        QVERIFY(!Horario().DatosModificados);
    }

    // A run refused for faults says why and where to look.
    void generacionRechazadaDicePorQue() {
        Nuevo();
        Mecanografo m(Marco());
        m.Nombres({QStringLiteral("MAT")});
        m.Pestana(TMarcoDatos::TabAsig);
        RejillaDatos& lineas = *Marco().rejilla(TMarcoDatos::TabAsig);
        m.Celda(lineas, 0, "ASIG", QStringLiteral("MAT"));
        m.Celda(lineas, 0, "GRUP", QStringLiteral("NOHAY"));
        m.Celda(lineas, 0, "NHORAS", QStringLiteral("2"));
        QAction* todas = ventana_->accion(QStringLiteral("MPonerTodas"));
        QVERIFY(todas->isEnabled());  // the faults are not listed yet
        todas->trigger();
        QVERIFY(Contiene(puertos_->mensajes.mostrados, "lista de errores"));
        QVERIFY(ErroresEncontrados);
        QVERIFY(!Marco().gridErrores()->isHidden());
    }

    // While the data has faults the grey generation entries say why.
    void entradasGrisesDicenPorQue() {
        generacionRechazadaDicePorQue();
        RejillaDatos& lineas = *Marco().rejilla(TMarcoDatos::TabAsig);
        ActivarVentana();
        QWidget* errores = Marco().gridErrores();
        QTest::mouseClick(errores, Qt::LeftButton, {}, QPoint(5, 5));  // the focus leaves the tabs and comes back
        QTest::mouseClick(lineas.viewport(), Qt::LeftButton, {}, lineas.visualRect(lineas.modelo().index(0, 0)).center());
        QApplication::processEvents();
        for (const char* nombre : {"MPonerTodas", "MAsistenteGenerar"}) {
            QAction* a = ventana_->accion(QString::fromLatin1(nombre));
            QVERIFY2(!a->isEnabled(), nombre);
            QVERIFY2(a->toolTip().contains(QStringLiteral("lista de errores")), nombre);
        }
    }

    // A fault corrected in its tab and the tab left from the keyboard, the
    // tab bar taking the arrow: the list empties and the entries that start
    // a run open again at once, the focus never leaving the tabs.
    void faltaCorregidaAbreLaGeneracion() {
        RejillaDatos& lineas = GeneracionRechazadaPorUnGrupo();
        QVERIFY(ErroresEncontrados);
        QVERIFY(!GeneracionAbierta());
        Mecanografo(Marco()).Celda(lineas, 0, "GRUP", QStringLiteral("1A"));
        QTabBar* barra = Marco().paginas()->tabBar();
        barra->setFocus(Qt::TabFocusReason);  // where the Tab key brings it
        QTest::keyClick(barra, Qt::Key_Left);
        QApplication::processEvents();
        QCOMPARE(Marco().PaginaActiva(), TMarcoDatos::TabAsig - 1);
        QVERIFY(!ErroresEncontrados);
        QVERIFY(GeneracionAbierta());
    }

    // A tab clicked while the focus is in a grid of the data frame gives the
    // focus to the new page and nothing outside the data frame ever holds
    // it: the hidden grid once handed it to the solution frame, which with
    // faults listed sent it back to the tab bar, and the keys typed next
    // went to the tab bar instead of the page.
    void pestanaPulsadaLlevaElFocoASuPagina() {
        RejillaDatos& lineas = GeneracionRechazadaPorUnGrupo();
        QVERIFY(ErroresEncontrados);
        QTabBar* barra = Marco().paginas()->tabBar();
        QStringList fuera;
        const auto c = connect(qApp, &QApplication::focusChanged, this, [&](QWidget*, QWidget* ahora) {
            if (ahora && !Marco().isAncestorOf(ahora)) fuera << QString::fromLatin1(ahora->metaObject()->className());
        });
        const std::pair<TMarcoDatos::Pagina, QWidget*> casos[] = {
            {TMarcoDatos::TabProfes, Marco().paginaRecurso(TipoRecurso::Prof).navegador->boton(BotonNavegador::Insertar)},
            {TMarcoDatos::TabNomAsg, Marco().rejilla(TMarcoDatos::TabNomAsg)},
            {TMarcoDatos::TabAsig, &lineas},
            {TMarcoDatos::TabComent, Marco().memoComent()},
            {TMarcoDatos::TabGrupos, Marco().paginaRecurso(TipoRecurso::Grup).caja("ABREV")},
        };
        for (const auto& [pestana, foco] : casos) {
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pestana).center());
            QApplication::processEvents();
            QCOMPARE(Marco().PaginaActiva(), pestana);
            QCOMPARE(QApplication::focusWidget(), foco);
        }
        disconnect(c);
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(QLatin1Char(' '))));
    }

    // Ctrl+Tab and Ctrl+Shift+Tab in a grid of the data frame show the next
    // and the previous page, as they do from any other box of the frame: the
    // grid took them for Tab and moved to its next cell. The grid's cell
    // stays, and a cell being typed keeps what was typed.
    void controlTabEnUnaRejillaCambiaDePagina() {
        Nuevo();
        Mecanografo m(Marco());
        RejillaDatos& nombres = m.Nombres({QStringLiteral("MAT"), QStringLiteral("LEN")});
        const int columna = nombres.currentIndex().column();
        QCOMPARE(QApplication::focusWidget(), &nombres);
        QTest::keyClick(&nombres, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(Marco().PaginaActiva(), TMarcoDatos::TabProfes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
        QCOMPARE(Marco().PaginaActiva(), TMarcoDatos::TabNomAsg);
        QCOMPARE(QApplication::focusWidget(), &nombres);
        QCOMPARE(nombres.currentIndex().data().toString(), QStringLiteral("LEN"));  // the names come back sorted
        QCOMPARE(nombres.currentIndex().column(), columna);

        const QModelIndex abrev = nombres.modelo().index(0, nombres.modelo().ColumnaDeCampo("ABREV"));
        QTest::mouseClick(nombres.viewport(), Qt::LeftButton, {}, nombres.visualRect(abrev).center());
        QTest::keyClick(&nombres, 'F');
        Teclear(QApplication::focusWidget(), QStringLiteral("IS"));
        QVERIFY(QApplication::focusWidget() != &nombres);  // the cell's editor is open
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(Marco().PaginaActiva(), TMarcoDatos::TabProfes);
        QCOMPARE(nombres.currentIndex().data().toString(), QStringLiteral("FIS"));

        // From the widget each page gives the focus to, Ctrl+Tab and
        // Ctrl+Shift+Tab go round the pages shown, passing over the hidden
        // ones (the page control's own step showed them).
        QTabWidget* paginas = Marco().paginas();
        QList<int> vistas;
        for (int i = 0; i < paginas->count(); ++i)
            if (paginas->isTabVisible(i)) vistas << i;
        QVERIFY(vistas.size() < paginas->count());  // some page is hidden in a new timetable
        for (const int paso : {1, -1}) {
            for (int k = 0; k < vistas.size(); ++k) {
                const int desde = paginas->currentIndex();
                const int esperada = vistas[(vistas.indexOf(desde) + paso + vistas.size()) % vistas.size()];
                QWidget* foco = QApplication::focusWidget();
                QVERIFY2(foco && paginas->widget(desde)->isAncestorOf(foco), qPrintable(paginas->tabText(desde)));
                if (paso > 0) QTest::keyClick(foco, Qt::Key_Tab, Qt::ControlModifier);
                else QTest::keyClick(foco, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                QApplication::processEvents();
                QVERIFY2(paginas->currentIndex() == esperada,
                         qPrintable(paginas->tabText(desde) + QStringLiteral(" -> ") + paginas->tabText(paginas->currentIndex())));
            }
        }
    }

    // A run that the warnings of the checks alone stopped says to run it
    // again answering No to the checks, and "Todas las sesiones" is there
    // to do so: only faults of the data grey it out.
    void avisosDejanGenerarDeNuevo() {
        Nuevo();
        Mecanografo m(Marco());
        m.Nombres({QStringLiteral("MAT"), QStringLiteral("LEN")});
        Grupo(m, "1A");
        m.Pestana(TMarcoDatos::TabAsig);
        RejillaDatos& lineas = *Marco().rejilla(TMarcoDatos::TabAsig);
        for (int fila : {0, 1}) {  // 32 hours for a group of 30 periods: a warning, not a fault
            if (fila > 0) QTest::keyClick(&lineas, Qt::Key_Down);
            m.Celda(lineas, fila, "ASIG", fila == 0 ? QStringLiteral("MAT") : QStringLiteral("LEN"));
            m.Celda(lineas, fila, "GRUP", QStringLiteral("1A"));
            m.Celda(lineas, fila, "NHORAS", QStringLiteral("16"));
        }
        GuionModal guion;
        guion.Esperar("FormGenerarCondi", [](QWidget* w) { Pulsar(w, "BOK"); });
        guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BGenerar"); });
        guion.Empezar();
        ventana_->accion(QStringLiteral("MPonerTodas"))->trigger();  // the checks answered Yes
        QTRY_VERIFY(guion.pasos.empty());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        guion.Terminar();
        QVERIFY(Contiene(puertos_->mensajes.mostrados, "genere de nuevo"));
        QVERIFY(ErroresEncontrados);
        VolverALasLineas();
        QVERIFY(GeneracionAbierta());
    }

    // A run posts the line being typed and shows the subject names' tab
    // before its first dialog.
    void generarConfirmaLaCeldaEnCurso() {
        AlumnosSinSalirDeLaCelda("en_curso.dat", QStringLiteral("27"));
        int pagina = -1;
        std::vector<std::string> enBase;
        EnDialogo("FormGenerarCondi", [&](QWidget* w) {
            pagina = Marco().paginas()->currentIndex();
            enBase = FilasTrabajo("SELECT NALUM FROM Asig WHERE NALUM = 27");
            Clic(w, "BSalir");
        }, [this] { ventana_->accion(QStringLiteral("MPonerTodas"))->trigger(); });
        QCOMPARE(pagina, static_cast<int>(TMarcoDatos::TabNomAsg));
        QCOMPARE(enBase, std::vector<std::string>{"27"});
    }

    // A save from the menu writes what a cell still open holds.
    void salvarConfirmaLaCeldaEnCurso() {
        const std::string ruta = AlumnosSinSalirDeLaCelda("salvar.dat", QStringLiteral("31"));
        ventana_->accion(QStringLiteral("MSalvarDatos"))->trigger();
        QVERIFY(!Horario().DatosModificados);
        const std::vector<std::string> lineas = FilasDelArchivo(ruta)["Asig"];
        QCOMPARE(std::count_if(lineas.begin(), lineas.end(), [](const std::string& f) { return f.find("|NALUM=3:31|") != std::string::npos; }), 1);
    }

    // A cell still open left with Ctrl+Tab: the next page shows, and a save
    // from the menu writes what the cell holds.
    void controlTabConfirmaLaCeldaEnCurso() {
        const std::string ruta = AlumnosSinSalirDeLaCelda("control_tab.dat", QStringLiteral("29"));
        QVERIFY(!ruta.empty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(Marco().PaginaActiva(), TMarcoDatos::TabConex);  // "Asig. de prof." is hidden
        ventana_->accion(QStringLiteral("MSalvarDatos"))->trigger();
        QVERIFY(!Horario().DatosModificados);
        const std::vector<std::string> lineas = FilasDelArchivo(ruta)["Asig"];
        QCOMPARE(std::count_if(lineas.begin(), lineas.end(), [](const std::string& f) { return f.find("|NALUM=3:29|") != std::string::npos; }), 1);
    }

    // Rows typed on a new timetable are whole once the cursor leaves them:
    // every subject name has its weight, the row the tab started with
    // too, and a line left with its hours only takes the default sessions.
    void filasTecleadasCompletas() {
        Nuevo();
        Mecanografo m(Marco());
        m.Nombres({QStringLiteral("MAT"), QStringLiteral("LEN")});
        m.Pestana(TMarcoDatos::TabAsig);
        RejillaDatos& lineas = *Marco().rejilla(TMarcoDatos::TabAsig);
        m.Celda(lineas, 0, "ASIG", QStringLiteral("MAT"));
        m.Celda(lineas, 0, "NHORAS", QStringLiteral("2"));
        QTest::keyClick(&lineas, Qt::Key_Down);
        m.Celda(lineas, 1, "ASIG", QStringLiteral("LEN"));
        m.Celda(lineas, 1, "NHORAS", QStringLiteral("3"));
        m.Pestana(TMarcoDatos::TabProfes);
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || IFNULL(POND, '-') FROM NomAsg ORDER BY ABREV"),
                 (std::vector<std::string>{"LEN/1", "MAT/1"}));
        QCOMPARE(FilasTrabajo("SELECT ASIG || '/' || NHORAS || '/' || IFNULL(SESI, '-') FROM Asig ORDER BY ASIG"),
                 (std::vector<std::string>{"LEN/3/111", "MAT/2/11"}));
    }

    // A bell time typed with a one-digit hour is that time: OK takes it.
    void timbreConHoraDeUnDigito() {
        Nuevo();
        const int ultima = M().nHoras - 1;
        EnDialogo("FormParaGen", [ultima](QWidget* w) {
            EnCelda(Hijo<QTableWidget>(w, "DBGridHorat1"), ultima, 1, QStringLiteral("8:30"));
            Clic(w, "BOK");
        }, [this] { ventana_->accion(QStringLiteral("MParametrosGenerales"))->trigger(); });
        QVERIFY2(puertos_->mensajes.mostrados.empty(), puertos_->mensajes.mostrados.empty() ? "" : puertos_->mensajes.mostrados[0].texto.c_str());
        const THoraBanda& hora = HorasBanda[0][static_cast<std::size_t>(2 * ultima)];
        QCOMPARE(QByteArray(hora.HORA.str()), QByteArray("08:30"));
        QCOMPARE(hora.MinutoInicio, 8 * 60 + 30);
    }

    // The abbreviation box of a new group is typed over, whether the
    // click or the Tab key brings the focus.
    void abreviaturaDeGrupoSeTeclea() {
        Nuevo();
        ActivarVentana();  // the new window in front before the user's click opens the dialog
        Mecanografo m(Marco());
        m.Pestana(TMarcoDatos::TabGrupos);
        EnDialogo("FormAnadirGrupo", [](QWidget* w) {
            auto* abrev = Hijo<QLineEdit>(w, "EdAbrev");
            auto* turno = Hijo<QLineEdit>(w, "EdTurno");
            auto* grupo = Hijo<QLineEdit>(w, "EdGrupo");
            w->activateWindow();
            QTRY_VERIFY(w->isActiveWindow());
            QTest::mouseClick(turno, Qt::LeftButton);
            QTest::keyClick(turno, Qt::Key_1);
            QTest::mouseClick(grupo, Qt::LeftButton);
            QTest::keyClick(grupo, Qt::Key_A);
            QVERIFY(!abrev->text().isEmpty());  // the proposal
            QTest::mouseClick(abrev, Qt::LeftButton);
            Teclear(abrev, QStringLiteral("1A"));
            QCOMPARE(abrev->text(), QStringLiteral("1A"));
            QTest::mouseClick(grupo, Qt::LeftButton);
            QTest::keyClick(grupo, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), abrev);
            Teclear(abrev, QStringLiteral("2B"));
            QCOMPARE(abrev->text(), QStringLiteral("2B"));
            Clic(w, "BSalir");
        }, [this] { QTest::mouseClick(Marco().paginaRecurso(TipoRecurso::Grup).anadir, Qt::LeftButton); });
    }

    // With a second solution frame floating on top of the main window, the
    // question of deleting a subject line opens on top of it, not hidden
    // behind it: the program waited for an answer no one could see.
    void preguntaDelMarcoDeDatosSobreUnMarcoFlotante() {
        QWidget* flotante = MarcoFlotanteSobreLasLineas("flotante.dat");
        QVERIFY(flotante);
        RejillaDatos& lineas = *Marco().rejilla(TMarcoDatos::TabAsig);
        const int filas = lineas.modelo().rowCount();
        ClicEnLinea(0);
        PuertoMensajesQt cajas;
        const Puerto<PuertoMensajes>::Instalacion conCajas(cajas);
        QStringList vistas;
        GuionModal guion;
        guion.Esperar("", [&vistas](QWidget* w) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            QVERIFY(caja);
            const QWindow* nativa = caja->windowHandle();
            if (nativa && nativa->flags().testFlag(Qt::WindowStaysOnTopHint)) vistas << caja->text();
            QMetaObject::invokeMethod(caja->button(QMessageBox::No), "click", Qt::QueuedConnection);
        });
        guion.Empezar();
        QTest::keyClick(&lineas, Qt::Key_Delete, Qt::ControlModifier);
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QCOMPARE(vistas.size(), 1);
        QCOMPARE(lineas.modelo().rowCount(), filas);
        flotante->close();
    }

    // A click back into the data frame after working in a floating solution
    // frame gives the main window back the data frame's menus and panels:
    // they stayed the solution frame's, the Edit menu hidden, and the
    // session panel stayed beside the line's maps.
    void clicEnElMarcoDeDatosTrasUnMarcoFlotante() {
        QWidget* flotante = MarcoFlotanteSobreLasLineas("vuelta.dat");
        QVERIFY(flotante);
        ClicEnLinea(0);
        QTRY_VERIFY(ventana_->accion(QStringLiteral("MEditar"))->isVisible());
        flotante->activateWindow();
        QTRY_VERIFY(flotante->isActiveWindow());
        RejillaSoluc* celdas = ventana_->marcoSoluc()->rejilla(VistaProfe);
        QTest::mouseClick(celdas->viewport(), Qt::LeftButton, {},
                          {celdas->columnViewportPosition(0) + 40, celdas->rowViewportPosition(0) + 6});
        QTRY_VERIFY(!ventana_->accion(QStringLiteral("MEditar"))->isVisible());
        QTRY_VERIFY(FormInfoSesion() && FormInfoSesion()->isVisible());
        ActivarVentana();
        ClicEnLinea(1);
        QTRY_VERIFY(ventana_->accion(QStringLiteral("MEditar"))->isVisible());
        QVERIFY(ventana_->paneles().datos.visible());
        QVERIFY(!ventana_->paneles().soluc.visible());
        QVERIFY(!FormInfoSesion()->isVisible());
        QVERIFY(Marco().panelPref() && Marco().panelPref()->isVisible());
        flotante->close();
    }

    // The questions of a second run (save first? checks?) open on top of
    // the progress dialog that waits for them, and modal.
    void preguntasSobreElDialogoDeProgreso() {
        ventana_.reset();
        ventana_ = std::make_unique<TMainForm>();
        Abrir(EscuelaDeSietePeriodos(entorno_.carpetaPrograma(), "preguntas.dat", true));
        ActivarVentana();
        PuertoMensajesQt cajas;
        const Puerto<PuertoMensajes>::Instalacion conCajas(cajas);
        struct Caja {
            QString texto, dueno;
            bool modal, encima;
        };
        std::vector<Caja> vistas;
        auto contestar = [&vistas](QWidget* w) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            QVERIFY(caja);
            QWidget* dueno = caja->parentWidget();
            vistas.push_back({caja->text(), dueno ? dueno->objectName() : QString(), caja->isModal(),
                              caja->windowFlags().testFlag(Qt::WindowStaysOnTopHint)});
            QMetaObject::invokeMethod(caja->button(QMessageBox::No), "click", Qt::QueuedConnection);
        };
        auto esCaja = [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; };
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            M().SolucionModificada = 1;  // the question of saving first comes before the checks
            GuionModal guion;
            guion.Esperar("FormGenerarCondi", [](QWidget* w) { Pulsar(w, "BOK"); });
            guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BGenerar"); });
            guion.Esperar("", contestar, esCaja);
            guion.Esperar("", contestar, esCaja);
            guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BSalir"); }, Terminada);
            guion.Empezar();
            ventana_->accion(QStringLiteral("MPonerTodas"))->trigger();
            guion.Terminar();
            QVERIFY(guion.pasos.empty());
        }
        QCOMPARE(vistas.size(), std::size_t{4});
        for (const Caja& c : vistas) {
            QVERIFY2(c.dueno == QStringLiteral("FormGenerar") && c.modal && c.encima, qPrintable(c.texto + QLatin1Char(' ') + c.dueno));
        }
        QVERIFY(vistas[3].texto.contains(QStringLiteral("HACER COMPROBACIONES")));
    }

    // A timetable placed by whole periods keeps every placement once half
    // hours are turned on: its periods, typed as two half hours, and the
    // system reorganised, each teacher has the same lines in the same
    // half-slots, and nothing is listed as removed.
    void mediasHorasActivadasConservanLaSolucion() {
        Abrir(EscuelaDeSietePeriodos(entorno_.carpetaPrograma(), "medias.dat", false));
        const std::vector<int32_t> antes = LineasDeProfesores();
        QVERIFY(std::count(antes.begin(), antes.end(), -1) < static_cast<long>(antes.size()));
        EnDialogo("FormParaGen", [](QWidget* w) {
            Clic(w, "CBMediasHoras");
            auto* horas = Hijo<QTableWidget>(w, "DBGridHorat1");
            for (int f = 0; f < horas->rowCount(); ++f) EnCelda(horas, f, 2, QStringLiteral("30"));
            Clic(w, "BOK");
        }, [this] { ventana_->accion(QStringLiteral("MParametrosGenerales"))->trigger(); });
        QCOMPARE(M().usarMediasHoras, 1);
        puertos_->mensajes.mostrados.clear();
        GuionModal guion;  // a list of removed sessions would be closed and named
        guion.Empezar();
        ventana_->accion(QStringLiteral("MReorganizarSistema"))->trigger();
        guion.Terminar();
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
        QVERIFY(!Contiene(puertos_->mensajes.mostrados, "Se han quitado"));
        QCOMPARE(LineasDeProfesores(), antes);
        for (int s = 0; s <= M().UltimaSesion; ++s) QVERIFY(M().Sesiones[s].asignatura == IdVacio || M().Sesiones[s].duracion == 1);
    }

private:
    // The subject line in each half-slot of each teacher's first band, -1
    // where free.
    static std::vector<int32_t> LineasDeProfesores() {
        std::vector<int32_t> lineas;
        for (int p = 0; p < M().NumProfes; ++p)
            for (int h = 0; h < MediasUsadas(); ++h) {
                const int32_t s = M().Profes[p].rejilla.celda(0, h);
                lineas.push_back(s >= 0 ? M().Sesiones[s].asignatura : -1);
            }
        return lineas;
    }
};

QTEST_MAIN(PruebaTropiezos)
#include "prueba_tropiezos.moc"
