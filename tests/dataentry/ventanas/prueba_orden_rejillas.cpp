// The data frame's grids through clicks and keys: a title click sorts and
// renumbers (the teacher title by abbreviation, then by number), the sort
// title is red, selected rows, subject and connection cells take their
// colours, the MARCA title clears the marks shown, the sort buttons of the
// teacher tab; and the translated titles and the timetable's switches that
// decide which tabs and optional columns exist and whether new names may be
// created, with the titles of the tables' fields that the searches show. With MEDRANTO_CAPTURAS naming a folder, pictures of the sorted
// subject lines with a selection are left there in two visual styles.
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/modulo.h"
#include "app/ventanas/comandos_horario.h"
#include "app/ventanas/main_form.h"
#include "app/ventanas/estilos.h"
#include "app/ventanas/form_color.h"
#include "comun/centro_marco_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/teclado_marco.h"
#include "dataentry/marco_datos.h"
#include "model/modelo.h"
#include "model/traduccion.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

using namespace medranto;

namespace {

QString Titulo(RejillaDatos& r, const char* campo) { return r.modelo().columna(r.modelo().ColumnaDeCampo(campo)).titulo; }

// A cell with no value for the role yields a default QBrush, whose colour is black, so a
// comparison with black could not tell a painted cell from a bare one; Pintada answers that.
QColor Color(RejillaDatos& r, int fila, const char* campo, int rol) {
    return r.modelo().index(fila, r.modelo().ColumnaDeCampo(campo)).data(rol).value<QBrush>().color();
}

bool Pintada(RejillaDatos& r, int fila, const char* campo) {
    return r.modelo().index(fila, r.modelo().ColumnaDeCampo(campo)).data(Qt::BackgroundRole).isValid();
}

// Field N rises down the grid (1, 2, 3 ... on a grid of the whole table)
// and `campo` never decreases.
void ComprobarOrden(RejillaDatos& r, const char* campo, bool entera = true) {
    // The rows are read from the table by position, in the same order as the grid's rows, so the
    // check sees stored values and not the text the cells display. When QCOMPARE or QVERIFY fails
    // it ends this helper alone; a caller that must stop has to ask QTest::currentTestFailed().
    Tabla& t = r.tabla();
    QString anterior;
    int64_t anteriorNum = INT64_MIN, anteriorN = 0;
    // The last letter picks the comparison: "PROFN" ends in N and is compared as a number, "PROF",
    // "GRUP" and "ASIG" as text. A text field whose name ended in N would be read as a number.
    const bool numero = std::string(campo).back() == 'N';
    for (int f = 0; f < r.modelo().rowCount(); ++f) {
        const std::vector<Valor>& fila = t.FilaEn(f);
        const int64_t n = fila[static_cast<std::size_t>(t.IndiceCampo("N"))].ComoEntero();
        // With four lines a whole-table grid must show 1, 2, 3, 4. A grid of one teacher's lines
        // may show 1 and 3, which passes the rising test below but would fail here at its second
        // row, 3 against 2.
        if (entera) QCOMPARE(n, int64_t(f + 1));
        QVERIFY(n > anteriorN);
        anteriorN = n;
        const Valor& v = fila[static_cast<std::size_t>(t.IndiceCampo(campo))];
        if (numero) {
            // Equal neighbours are allowed, since several lines share a teacher: teacher numbers
            // 0, 0, 1, 1 pass, and 0, 1, 0, 1 fail at the third row.
            QVERIFY(v.ComoEntero() >= anteriorNum);
            anteriorNum = v.ComoEntero();
        } else {
            const QString texto = QString::fromStdString(v.ComoTextoUtf8());
            QVERIFY2(texto >= anterior, qPrintable(texto + QStringLiteral(" after ") + anterior));
            anterior = texto;
        }
    }
}

}  // namespace

// Qt Test calls the private slots in order of declaration, with init before and cleanup after each
// test function. BancoCentro supplies the module and the frame the tests work on. The sort fields,
// the model and the language file are shared by the whole program, so a test that changes them
// relies on init and cleanup to give the next one a known start.
class PruebaOrdenRejillas : public QObject, BancoCentro {
    Q_OBJECT
    void CrearMarco() {
        marco_ = MarcoMostrado();
        QVERIFY(marco_);
    }

private slots:
    void initTestCase() { QVERIFY(Iniciar()); }
    void init() {
        QVERIFY(Preparar());
        // Sorting by title changes these fields for the whole program, so they are put back here;
        // otherwise the first click on the teacher title could start from the order the previous
        // test left.
        CamposOrden = {"ABREV", "ASIG", "ASIG", "ASIG", "ASIG", "ASIG", "ASIG", "ASIG"};
        for (int i = 0; i < 2; ++i) M().NomAsigs[static_cast<std::size_t>(i)].COLORFONDO = ColorConex(i);  // as new names get
        // Numbers that do not follow the abbreviations: LUIS is teacher 0.
        Recurso(TipoRecurso::Prof, 0, "LUIS", "Luis G\xF3mez");
        // ANA comes first by abbreviation and by name but second by number, so the orders are
        // opposite and a test can tell which one was applied. The names are written as Latin-1
        // bytes: 0xE9 is the accented e.
        Recurso(TipoRecurso::Prof, 1, "ANA", "Ana P\xE9rez");
        for (int i = 0; i < 4; ++i) {
            TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(i)];
            a.MARCA = 1;
            a.IdProf = i % 2 == 0 ? 1 : 0;
        }
    }
    void cleanup() {
        marco_.reset();
        ArchivoIdioma.reset();
    }
    void cleanupTestCase() { modulo_.reset(); }

    // The title of N must change nothing, so the sort field, the table's index and the first row
    // are noted and compared after the click. Then the teacher title is clicked four times in all:
    // abbreviation, number, abbreviation, number.
    void elTituloDeProfesorOrdenaPorAbreviaturaYLuegoPorNumero() {
        CrearMarco();
        RejillaDatos& r = Asignaturas();
        const std::string orden = CamposOrden[static_cast<int>(GridOrden::Asig)];
        const std::string indice = r.tabla().CamposIndice();
        const QString primera = Celda(r, 0, "ASIG") + Celda(r, 0, "GRUP");
        PulsarTitulo(r, "N");
        QCOMPARE(CamposOrden[static_cast<int>(GridOrden::Asig)], orden);
        QCOMPARE(r.tabla().CamposIndice(), indice);
        QCOMPARE(Celda(r, 0, "ASIG") + Celda(r, 0, "GRUP"), primera);
        // The column stays PROF throughout; what changes is its title and the sort field behind
        // it, PROF for the abbreviation and PROFN for the number. The third step shows that the
        // clicks alternate instead of stopping at the number.
        const struct {
            const char* titulo;
            const char* campo;
        } pasos[] = {{"Prof.~(abr)", "PROF"}, {"Prof.~(num)", "PROFN"}, {"Prof.~(abr)", "PROF"}};
        for (const auto& paso : pasos) {
            PulsarTitulo(r, "PROF");
            QCOMPARE(Titulo(r, "PROF"), QString::fromLatin1(paso.titulo));
            QCOMPARE(Titulo(r, "GRUP"), QStringLiteral("Grupo"));
            QCOMPARE(CamposOrden[static_cast<int>(GridOrden::Asig)], std::string(paso.campo));
            ComprobarOrden(r, paso.campo);
            // A failed check inside ComprobarOrden ends that helper and not this test, so the loop
            // stops here before it adds failures that follow from the first.
            if (QTest::currentTestFailed()) return;
            const QVariant rojo = r.modelo().headerData(r.modelo().ColumnaDeCampo("PROF"), Qt::Horizontal, Qt::ForegroundRole);
            QCOMPARE(rojo.value<QBrush>().color(), QColor(Qt::red));
            QVERIFY(!r.modelo().headerData(r.modelo().ColumnaDeCampo("ASIG"), Qt::Horizontal, Qt::ForegroundRole).isValid());
        }
        // LUIS is teacher 0: by number his lines come first.
        PulsarTitulo(r, "PROF");
        // The loop ended on the abbreviation, so this fourth click sorts by number. Teacher 0 has
        // two of the four lines, which fill rows 0 and 1.
        QCOMPARE(Celda(r, 0, "PROF"), QStringLiteral("LUIS"));
        QCOMPARE(Celda(r, 1, "PROF"), QStringLiteral("LUIS"));
        // The order outlives the tab: leaving and coming back keeps it.
        Pestana(TMarcoDatos::TabNomAsg);
        Asignaturas();
        QCOMPARE(Titulo(r, "PROF"), QStringLiteral("Prof.~(num)"));
        ComprobarOrden(r, "PROFN");
    }

    // The lines of one teacher are renumbered in the new order, in the
    // places they held; the others keep their numbers.
    void ordenarLasLineasDeUnProfesor() {
        CrearMarco();
        Pestana(TMarcoDatos::TabProfes);
        RejillaDatos& r = *marco_->paginaRecurso(TipoRecurso::Prof).detalle;
        QCOMPARE(r.modelo().rowCount(), 2);
        PulsarTitulo(r, "GRUP");
        // This grid keeps its sort field in an entry of its own, AsigDeProf, apart from the Asig
        // entry that the grid of all the lines uses.
        QCOMPARE(CamposOrden[static_cast<int>(GridOrden::AsigDeProf)], std::string("GRUP"));
        ComprobarOrden(r, "GRUP", false);
        PulsarTitulo(r, "ASIG");
        ComprobarOrden(r, "ASIG", false);
        QCOMPARE(Titulo(r, "GRUP"), QStringLiteral("Grupo"));
        QCOMPARE(r.modelo().headerData(r.modelo().ColumnaDeCampo("ASIG"), Qt::Horizontal, Qt::ForegroundRole)
                     .value<QBrush>().color(), QColor(Qt::red));
    }

    void coloresDeSeleccionAsignaturaYConexion() {
        // The model's colours hold red in the low byte, then green, then blue. 0x00FFFF is
        // therefore red 255 and green 255, read back as QColor(255, 255, 0), and 0x800000 is blue
        // 128. In the same way the 0x0000FF given to connection 7 is red text.
        M().NomAsigs[0].COLORFONDO = 0x00FFFF;  // yellow
        M().NomAsigs[0].COLORFUENT = 0x800000;  // navy
        M().Conexiones[7].ColorFondo = 0x00FF00;
        M().Conexiones[7].ColorFuente = 0x0000FF;
        CrearMarco();
        bool hay = false;
        marco_->SeleccionCambiada = [&hay](bool s) { hay = s; };
        RejillaDatos& r = Asignaturas();
        const int mat = Fila(r, "MAT", "1A"), len = Fila(r, "LEN", "1A"), otra = Fila(r, "LEN", "1B");
        QCOMPARE(Color(r, mat, "ASIG", Qt::BackgroundRole), QColor(255, 255, 0));
        QCOMPARE(Color(r, mat, "ASIG", Qt::ForegroundRole), QColor(0, 0, 128));
        // Connection 7 was given colours above. Zeros, a number of four digits and a letter must
        // leave the cell without a background, and since "7" goes first they also show that its
        // colour is taken away again.
        for (auto [texto, pintada] : {std::pair{"7", true}, std::pair{"000", false}, std::pair{"1000", false},
                                      std::pair{"x", false}}) {
            Tabla& t = r.tabla();
            // Editar and Campo act on the table's current record, so the table is first moved to
            // the line by its bookmark. Grabar comes before the checks so that the colours are
            // read from the posted line.
            t.IrAMarcador(r.modelo().MarcadorDe(len));
            t.Editar();
            t.Campo("NCON").AsignarTexto(texto);
            t.Grabar();
            QCOMPARE(Pintada(r, len, "NCON"), pintada);
            if (pintada) QCOMPARE(Color(r, len, "NCON", Qt::ForegroundRole), QColor(255, 0, 0));
        }
        // Ctrl-clicks select; the selected row not current is blue with
        // white text except its number; the current cell keeps its colours.
        Pulsar(r, mat, "GRUP");
        // Pulsar made the MAT line current with a plain click. This click selects it, and the next
        // adds the LEN line of 1B and makes that cell the current one, leaving the MAT line
        // selected but not current.
        QTest::mouseClick(r.viewport(), Qt::LeftButton, Qt::ControlModifier, Centro(r, mat, "GRUP"));
        QTest::mouseClick(r.viewport(), Qt::LeftButton, Qt::ControlModifier, Centro(r, otra, "GRUP"));
        QApplication::processEvents();
        QVERIFY(hay);
        QCOMPARE(Color(r, mat, "ASIG", Qt::BackgroundRole), QColor(Qt::blue));
        QCOMPARE(Color(r, mat, "GRUP", Qt::ForegroundRole), QColor(Qt::white));
        QVERIFY(!Pintada(r, mat, "N"));
        QCOMPARE(Color(r, otra, "PROF", Qt::BackgroundRole), QColor(Qt::blue));
        QVERIFY(!Pintada(r, otra, "GRUP"));  // the current cell
        QCOMPARE(Color(r, len, "ASIG", Qt::BackgroundRole), QColorDeValor(M().NomAsigs[1].COLORFONDO));  // not selected
        Pulsar(r, len, "GRUP");
        QVERIFY(!hay);
        QVERIFY(!Pintada(r, otra, "PROF"));
    }

    // The MARCA title clears the marks of the lines the grid shows: those of
    // the current teacher, never the others; Cancel changes nothing.
    void elTituloMarcaDesactivaLasLineasMostradas() {
        CrearMarco();
        Pestana(TMarcoDatos::TabProfes);
        RejillaDatos& r = *marco_->paginaRecurso(TipoRecurso::Prof).detalle;
        const QString profesor = Celda(r, 0, "PROF");
        // The two answers are used up in order: the first click on the title is cancelled, the
        // second accepted.
        modulo_->mensajes.respuestas = {IdCancelar, IdAceptar};
        PulsarTitulo(r, "MARCA");
        for (int i = 0; i < 4; ++i) QCOMPARE(M().Asignaturas[static_cast<std::size_t>(i)].MARCA, uint8_t(1));
        QCOMPARE(modulo_->mensajes.mostrados.at(0).texto, std::string("DesactivarTodo"));
        QCOMPARE(modulo_->mensajes.mostrados.at(0).titulo, std::string("Advertencia"));
        PulsarTitulo(r, "MARCA");
        int apagadas = 0;
        for (int i = 0; i < 4; ++i) {
            const TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(i)];
            const bool suya = QDesdeAnsi(a.PROF.str()) == profesor;
            QCOMPARE(a.MARCA, uint8_t(suya ? 0 : 1));
            apagadas += suya;
        }
        // The count proves that lines were in fact switched off: had no line matched the teacher,
        // the loop above could pass with the marks untouched.
        QCOMPARE(apagadas, 2);
        const int64_t enTabla = modulo_->dm.FDConnection.Consultar("SELECT COUNT(*) FROM Asig WHERE MARCA = 1", {}).ComoEntero();
        QCOMPARE(enTabla, int64_t(2));
        QVERIFY(Horario().DatosModificados);
        QCOMPARE(r.modelo().index(0, r.modelo().ColumnaDeCampo("MARCA")).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    void losBotonesDeOrdenDeProfesores() {
        CrearMarco();
        Pestana(TMarcoDatos::TabProfes);
        auto* nombre = marco_->findChild<QPushButton*>(QStringLiteral("BNombreProf"));
        auto* numero = marco_->findChild<QPushButton*>(QStringLiteral("BNumProf"));
        QVERIFY(nombre && numero);
        QTest::mouseClick(numero, Qt::LeftButton);
        QCOMPARE(modulo_->dm.TablaProf.CamposIndice(), std::string("N"));
        QCOMPARE(modulo_->dm.TablaProfList.CamposIndice(), std::string("N"));
        modulo_->dm.TablaProf.Primero();
        QCOMPARE(modulo_->dm.TablaProf.Campo("ABREV").ComoTexto(), std::string("LUIS"));
        QCOMPARE(QApplication::focusWidget(), marco_->paginaRecurso(TipoRecurso::Prof).caja("N"));
        QTest::mouseClick(nombre, Qt::LeftButton);
        // By full name "Ana" precedes "Luis", the reverse of the order by number, so the first
        // record shows which index is in force.
        QCOMPARE(modulo_->dm.TablaProf.CamposIndice(), std::string("NOMBRE"));
        modulo_->dm.TablaProf.Primero();
        QCOMPARE(modulo_->dm.TablaProf.Campo("ABREV").ComoTexto(), std::string("ANA"));
        // The model follows the table, so the faults name rows in the new order.
        QCOMPARE(QByteArray(M().Profes[1].ABREV.str()), QByteArray("ANA"));
    }

    void lasOpcionesDecidenPestanasYColumnas_data() {
        // Qt Test runs the test function of the same name once for each row added here, with init
        // and cleanup round each run, so both states of the switches start from a fresh model and
        // frame.
        QTest::addColumn<bool>("encendidas");
        QTest::newRow("apagadas") << false;
        QTest::newRow("encendidas") << true;
    }
    void lasOpcionesDecidenPestanasYColumnas() {
        QFETCH(bool, encendidas);
        TModelo& m = M();
        const int32_t v = encendidas ? 1 : 0;
        // The switches are set before the frame exists, because tabs and columns are settled as it
        // is built; a switch turned off later takes effect at the next TraducirMarco.
        m.usarPrGrAs = m.usarProfIndet = m.usarConcierto = m.usarNombresAsig = m.usarConexFlex = m.usarAulasAlter = v;
        m.usarBandas = v;
        CrearMarco();
        QTabWidget* paginas = marco_->paginas();
        for (auto p : {TMarcoDatos::TabPGA, TMarcoDatos::TabAsigProf, TMarcoDatos::TabConcierto})
            QCOMPARE(paginas->isTabVisible(p), encendidas);
        QCOMPARE(marco_->findChild<QWidget*>(QStringLiteral("LBAsigProf"))->isHidden(), !encendidas);
        // The first room's field is titled bare without alternative rooms, its column still "Aula1".
        QCOMPARE(modulo_->dm.TablaAsig.TituloCampo("AULA0"), std::string(encendidas ? "Aula1" : "Aula"));
        QCOMPARE(modulo_->dm.TablaAsigEstruct.TituloCampo("AULA0"), std::string(encendidas ? "Aula1" : "Aula"));
        RejillaDatos& r = Asignaturas();
        const std::vector<const char*> opcionales = {"NOMASIG", "NCONFLEX", "NIVELCON", "AULA1", "AULA2", "AULA3",
                                                     "AULA4", "CCONCIERTO", "BANDAH"};
        // With the switches off the nine columns must be hidden. With them on they must show,
        // except BANDAH in the grid of a group's lines, which stays hidden there; bandaOculta
        // carries that case.
        auto comprobar = [&](RejillaDatos& g, bool bandaOculta) {
            for (const char* c : opcionales) {
                const bool oculta = !encendidas || (bandaOculta && std::string(c) == "BANDAH");
                QVERIFY2(g.isColumnHidden(g.modelo().ColumnaDeCampo(c)) == oculta, c);
            }
        };
        comprobar(r, false);
        // A new row resets the grid's rows; the layout is applied again and
        // translating the frame again shows nothing it hid.
        Pulsar(r, r.modelo().rowCount() - 1, "NHORAS");
        QTest::keyClick(&r, Qt::Key_Down);
        QApplication::processEvents();
        QCOMPARE(r.modelo().rowCount(), 5);
        comprobar(r, false);
        marco_->TraducirMarco();
        comprobar(r, false);
        Pestana(TMarcoDatos::TabGrupos);
        comprobar(*marco_->paginaRecurso(TipoRecurso::Grup).detalle, true);
        Pestana(TMarcoDatos::TabProfes);
        comprobar(*marco_->paginaRecurso(TipoRecurso::Prof).detalle, false);
        // Switching an option off hides at the next translation; on again shows nothing.
        m.usarConcierto = 0;
        m.usarNombresAsig = 0;
        marco_->TraducirMarco();
        QVERIFY(!paginas->isTabVisible(TMarcoDatos::TabConcierto));
        QVERIFY(r.isColumnHidden(r.modelo().ColumnaDeCampo("NOMASIG")));
        // Hiding goes one way for a frame that is alive: turning the switch back on and
        // translating leaves the tab hidden.
        m.usarConcierto = 1;
        marco_->TraducirMarco();
        QVERIFY(!paginas->isTabVisible(TMarcoDatos::TabConcierto));
    }

    void sinNombresNuevosNadaCreaNiBorraNombres() {
        M().NoNuevosNomasgProfGrupAula = 1;
        CrearMarco();
        RejillaDatos& r = *marco_->rejilla(TMarcoDatos::TabNomAsg);
        Pulsar(r, 0, "NOMBRE");
        const int filas = r.modelo().rowCount();
        // Insert, Ctrl+Delete and Down on the last row are the keys that would add or remove a
        // name. The row count must not change, the table must not be left inserting or editing,
        // and no question may have been shown.
        QTest::keyClick(&r, Qt::Key_Insert);
        QTest::keyClick(&r, Qt::Key_Delete, Qt::ControlModifier);
        Pulsar(r, filas - 1, "NOMBRE");
        QTest::keyClick(&r, Qt::Key_Down);
        QApplication::processEvents();
        QCOMPARE(r.modelo().rowCount(), filas);
        QCOMPARE(r.tabla().Estado(), EstadoTabla::Navegando);
        QVERIFY(modulo_->mensajes.mostrados.empty());
        const QString abrev = Celda(r, 0, "ABREV");
        Teclear(r, 0, "ABREV", "XYZ");
        QCOMPARE(Celda(r, 0, "ABREV"), abrev);
        for (const char* campo : {"N", "ABREV"})
            QVERIFY(!(r.modelo().flags(r.modelo().index(0, r.modelo().ColumnaDeCampo(campo))) & Qt::ItemIsEditable));
        QVERIFY(r.columnaFija() && !r.columnaFija()->isColumnHidden(1) && r.columnaFija()->isColumnHidden(2));
        for (TipoRecurso tipo : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula}) {
            // The tab is found by adding the resource type to TabProfes, so the three resource
            // tabs must stand together and in the order of TipoRecurso.
            Pestana(static_cast<TMarcoDatos::Pagina>(TMarcoDatos::TabProfes + static_cast<int>(tipo)));
            const PaginaRecurso& p = marco_->paginaRecurso(tipo);
            QVERIFY(!p.anadir->isEnabled());
            QVERIFY(!p.caja("ABREV")->isEnabled());
            QVERIFY(p.navegador->boton(BotonNavegador::Insertar)->isHidden());
            QVERIFY(p.navegador->boton(BotonNavegador::Borrar)->isHidden());
        }
    }

    // Every title comes from the language file; the group-count titles keep
    // three characters whatever the word for groups.
    void losTitulosSeTraducen() {
        QTemporaryDir dir;
        const std::string ruta = (dir.path() + QStringLiteral("/Otro.IDI")).toStdString();
        {
            ArchivoIni ini(ruta);
            QVERIFY(ini.Escribir("Otros", "SGrupos", "Grupitos"));
            QVERIFY(ini.Escribir("Otros", "SProf", "Docente"));
            QVERIFY(ini.Escribir("Otros", "SConexion", "Enlace"));
            QVERIFY(ini.Escribir("Otros", "SAbrev", "Sigla"));
            // The file holds Latin-1, where 0xF1 is the n with tilde; the field's title is
            // compared below in UTF-8, where the same letter is the two bytes 0xC3 0xB1.
            QVERIFY(ini.Escribir("Otros", "SCurso", "A\xF1o"));
        }
        M().usarProfIndet = 1;
        CrearMarco();
        ArchivoIdioma = std::make_unique<ArchivoIni>(ruta);
        marco_->TraducirMarco();
        RejillaDatos& plan = *marco_->rejilla(TMarcoDatos::TabAsigProf);
        // The word for groups is now "Grupitos": the count columns still read "NGr", while the
        // group column GR3 takes the whole word.
        QCOMPARE(Titulo(plan, "NGR1"), QStringLiteral("NGr"));
        QCOMPARE(Titulo(plan, "PR10"), QStringLiteral("Docente"));
        RejillaDatos& depart = *marco_->rejilla(TMarcoDatos::TabDepart);
        QCOMPARE(Titulo(depart, "NGR3"), QStringLiteral("NGr"));
        QCOMPARE(Titulo(depart, "GR3"), QStringLiteral("Grupitos"));
        RejillaDatos& r = Asignaturas();
        QCOMPARE(Titulo(r, "SESICON"), QStringLiteral("Sesiones~Enlace"));
        PulsarTitulo(r, "PROF");
        QCOMPARE(Titulo(r, "PROF"), QStringLiteral("Docente~(abr)"));
        // The tables' fields carry the same words, and the searches show them.
        QCOMPARE(modulo_->dm.TablaAsig.TituloCampo("PROF"), std::string("Docente"));
        QCOMPARE(modulo_->dm.TablaAsigEstruct.TituloCampo("SESICON"), std::string("Sesiones~Enlace"));
        for (Tabla* t : {&modulo_->dm.TablaProf, &modulo_->dm.TablaProfList, &modulo_->dm.TablaNomAsgList})
            QCOMPARE(t->TituloCampo("ABREV"), std::string("Sigla"));
        QCOMPARE(modulo_->dm.TablaGrup.TituloCampo("CURSO"), std::string("A\xC3\xB1o"));
        Pestana(TMarcoDatos::TabProfes);
        QStringList porCampos;
        // The search dialog is modal and the click that opens it does not return until it closes.
        // The timer is set first so that its function runs inside the dialog's own event loop,
        // reads the fields offered and closes it.
        QTimer::singleShot(0, this, [&porCampos] {
            QWidget* w = QApplication::activeModalWidget();
            QVERIFY(w && w->objectName() == QStringLiteral("wwSearchDialogProf"));
            auto* buscarPor = w->findChild<QComboBox*>(QStringLiteral("CBBuscarPor"));
            for (int i = 0; buscarPor && i < buscarPor->count(); ++i) porCampos << buscarPor->itemText(i);
            QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
        });
        QTest::mouseClick(marco_->paginaRecurso(TipoRecurso::Prof).navegador->boton(BotonNavegador::Buscar), Qt::LeftButton);
        // Sigla comes from the file; Nombre was not written there and keeps its built-in word. A
        // list left empty, had the dialog not been found, fails here too.
        QCOMPARE(porCampos, (QStringList{QStringLiteral("Sigla"), QStringLiteral("Nombre")}));
    }

    void fotosDeLasLineasOrdenadasPorProfesor() {
        if (qEnvironmentVariableIsEmpty("MEDRANTO_CAPTURAS")) QSKIP("no picture folder");
        Estilos estilos(QStringLiteral(MEDRANTO_RECURSOS "/Estilos"));
        CrearMarco();
        RejillaDatos& r = Asignaturas();
        PulsarTitulo(r, "PROF");
        QTest::mouseClick(r.viewport(), Qt::LeftButton, Qt::ControlModifier, Centro(r, 0, "ASIG"));
        QTest::mouseClick(r.viewport(), Qt::LeftButton, Qt::ControlModifier, Centro(r, 2, "ASIG"));
        QApplication::processEvents();
        Capturar(*marco_, "lineas_por_profesor");
        QVERIFY(estilos.Aplicar(estilos.nombres().indexOf(QStringLiteral("Oscuro"))));
        Capturar(*marco_, "lineas_por_profesor_oscuro");
        QVERIFY(estilos.Aplicar(0));
    }

    // The main window's cut, copy and delete commands follow the rows a
    // user selects with Ctrl-clicks.
    void losComandosDeLaVentanaSiguenLaSeleccion() {
        TMainForm ventana;
        QVERIFY(HorarioNuevo(ventana));
        RejillaDatos& r = Mecanografo(*ventana.marcoDatos()).Nombres({QStringLiteral("MAT"), QStringLiteral("LEN")});
        QCOMPARE(r.modelo().rowCount(), 2);
        const QStringList comandos = {QStringLiteral("MCortar"), QStringLiteral("MCopiar"), QStringLiteral("MBorrar")};
        auto activos = [&](bool si) {
            for (const QString& c : comandos) QVERIFY2(ventana.accion(c)->isEnabled() == si, qPrintable(c));
            // isEnabledTo the parent leaves the state of the parent and its ancestors out of the
            // answer, so the button is judged by its own setting even while its panel is disabled.
            QToolButton* corta = ventana.paneles().botones.value(QStringLiteral("SpeedButtonCorta"));
            QCOMPARE(corta->isEnabledTo(corta->parentWidget()), si);  // its panel shows with the data frame active
        };
        // Ctrl-click toggles a row: the first click selects row 0, the second on the same row
        // deselects it, and the third selects row 1. The last click, without Ctrl, clears the
        // selection.
        QTest::mouseClick(r.viewport(), Qt::LeftButton, Qt::ControlModifier, Centro(r, 0, "NOMBRE"));
        activos(true);
        QTest::mouseClick(r.viewport(), Qt::LeftButton, Qt::ControlModifier, Centro(r, 0, "NOMBRE"));
        activos(false);
        QTest::mouseClick(r.viewport(), Qt::LeftButton, Qt::ControlModifier, Centro(r, 1, "NOMBRE"));
        activos(true);
        QTest::mouseClick(r.viewport(), Qt::LeftButton, {}, Centro(r, 0, "NOMBRE"));
        activos(false);
        Horario().DatosModificados = false;
    }  // the main window frees the model as it closes: this test runs last
};

QTEST_MAIN(PruebaOrdenRejillas)
#include "prueba_orden_rejillas.moc"
