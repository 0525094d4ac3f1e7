// Leaving a tab commits and checks it; the list of input faults under the
// tabs and the jump from a fault to its row and column.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/comprobaciones_almacen.h"
#include "app/estado_horario.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/ventanas/comandos_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/programa_ventanas.h"
#include "dataentry/faltas_marco.h"
#include "dataentry/marco_datos.h"
#include "model/errores_entrada.h"
#include "model/horas_banda.h"
#include "model/modelo.h"
#include "platform/grid/modelo_tabla.h"

using namespace medranto;

namespace {

// Runs the query on the working database and returns the first column of each row as text, so
// tests can compare what was stored and not what the grids show.
std::vector<std::string> Columna(const char* sql) {
    std::vector<std::string> valores;
    Sentencia s(DataMod->FDConnection.conexion().db(), sql);
    while (s.Paso()) valores.push_back(s.Columna(0).ComoTextoUtf8());
    return valores;
}

// The fixtures write straight into the model, and the tests call them before building the frame,
// so that it opens on this data.
void Nombre(int id, const char* abrev) {
    TModelo& m = M();
    m.NomAsigs[id].id = id;
    m.NomAsigs[id].ABREV.asignar(abrev);
    m.NomAsigs[id].POND = 3;
    // The count covers the highest id in use, so ids may be given in any order: 2 and then 0 leave
    // 3.
    m.NumNomAsig = std::max(m.NumNomAsig, id + 1);
}

TRecurso& Recurso(TipoRecurso tipo, int id, const char* abrev, int n) {
    TModelo& m = M();
    TRecurso& r = m.recursos(tipo)[static_cast<std::size_t>(id)];
    r.id = id;
    r.N = n;
    r.ABREV.asignar(abrev);
    r.NIVEL.asignar("ESO");
    r.CURSO.asignar("1");
    r.GRUPO.asignar("A");
    r.CUAD.fill('.');
    int32_t& cuenta = tipo == TipoRecurso::Prof ? m.NumProfes : tipo == TipoRecurso::Grup ? m.NumGrupos : m.NumAulas;
    cuenta = std::max(cuenta, id + 1);
    // The reference lets a caller spoil one field of a good record, as the jump test does when it
    // puts 'q' into the first place of CUAD.
    return r;
}

// The subject and teacher are given by abbreviation with no check here, so a test can write a line
// whose teacher does not exist, such as "XX". Group, hours and sessions are the same in the lines
// made here.
void Linea(int id, const char* asig, const char* prof) {
    TModelo& m = M();
    TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(id)];
    a.id = id;
    a.ASIG.asignar(asig);
    a.GRUP.asignar("1A");
    a.PROF.asignar(prof);
    a.NHORAS.asignar("2");
    a.SESI.asignar("11");
    m.NumAsig = std::max(m.NumAsig, id + 1);
}

// Subject names LEN, MAT, ING; teachers ANA and LUIS; group 1A; four lines.
void Centro() {
    Nombre(0, "LEN");
    Nombre(1, "MAT");
    Nombre(2, "ING");
    Recurso(TipoRecurso::Prof, 0, "ANA", 1);
    Recurso(TipoRecurso::Prof, 1, "LUIS", 2);
    Recurso(TipoRecurso::Grup, 0, "1A", 1);
    Linea(0, "MAT", "ANA");
    Linea(1, "LEN", "LUIS");
    Linea(2, "ING", "ANA");
    Linea(3, "LEN", "ANA");
}

// The row of the list of faults that holds `texto`, -1 when none.
int FilaDeFalta(TMarcoDatos& marco, const QString& texto) {
    QAbstractItemModel* modelo = marco.gridErrores()->model();
    for (int f = 0; f < modelo->rowCount(); ++f)
        if (modelo->index(f, 0).data().toString() == texto) return f;
    return -1;
}

void DobleClic(TMarcoDatos& marco, int fila) {
    QTableView* lista = marco.gridErrores();
    const QRect celda = lista->visualRect(lista->model()->index(fila, 0));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
}

// Closes every modal dialog that opens while it watches, and names them.
class VigiaModales {
public:
    // A modal dialog holds the test inside its own event loop. The timer goes on firing there,
    // every 20 ms, and so can close a dialog that the blocked test cannot reach. The name is taken
    // before close, as closing may delete the dialog.
    VigiaModales() {
        QObject::connect(&reloj_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                nombres_ << modal->objectName();
                modal->close();
            }
        });
        reloj_.start(20);
    }
    QStringList Parar() {
        reloj_.stop();
        return nombres_;
    }

private:
    QTimer reloj_;
    QStringList nombres_;
};

}  // namespace

class PruebaPestanas : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<PuertoComprobacionesModulo> comprobaciones_;

    // Returns null when the window does not become active, since typed keys and focus depend on
    // that; the callers verify the pointer before using it.
    std::unique_ptr<TMarcoDatos> Marco() {
        auto marco = std::make_unique<TMarcoDatos>(nullptr, 0);
        marco->resize(1000, 600);
        marco->show();
        marco->activateWindow();
        if (!QTest::qWaitForWindowActive(marco.get())) return nullptr;
        return marco;
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        QVERIFY(CrearModelo() == 1);
        modulo_ = std::make_unique<ModuloConPuertos>();
        comprobaciones_ = std::make_unique<PuertoComprobacionesModulo>(modulo_->dm);
        // The port is given a bare pointer, so comprobaciones_ has to stay alive until
        // cleanupTestCase installs null.
        Puerto<PuertoComprobaciones>::Instalar(comprobaciones_.get());
    }
    void init() {
        // Returns the tables, settings, model and the counters shared by the program to a known
        // start. It is also called by hand from planSinNombresOSinProfesores, which runs several
        // cases in one function.
        QCOMPARE(RenovarBasesTrabajo(modulo_->dm), 1);
        AjustesPorDefecto();
        VaciarModelo();
        BandasPorDefecto();
        Horario() = EstadoHorario{};
        CamposOrden = {"ABREV", "ASIG", "ASIG", "ASIG", "ASIG", "ASIG", "ASIG", "ASIG"};
        ErroresEncontrados = 0;
        modulo_->mensajes.mostrados.clear();
    }
    void cleanupTestCase() {
        // The pointer is withdrawn before its object goes, and the module goes last because the
        // checks were built on it.
        Puerto<PuertoComprobaciones>::Instalar(nullptr);
        comprobaciones_.reset();
        modulo_.reset();
    }

    void salirDeProfesRenumeraTodasLasLineasYConfirma() {
        Centro();
        auto marco = Marco();
        QVERIFY(marco);
        Mecanografo teclas(*marco);
        teclas.Pestana(TMarcoDatos::TabProfes);
        QCOMPARE(marco->PaginaActiva(), TMarcoDatos::TabProfes);
        // ANA's second line gets its number of pupils.
        RejillaDatos& detalle = *marco->paginaRecurso(TipoRecurso::Prof).detalle;
        teclas.Celda(detalle, 1, "NALUM", QStringLiteral("25"));
        QVERIFY(Horario().DatosModificados);
        // Cleared so that the mark found after the change of tab was set by leaving the tab and
        // not by the typing.
        Horario().DatosModificados = false;
        // Leaving renumbers the four lines, LUIS's included, though the grid being left showed
        // ANA's alone: by subject they become ING 1, LEN 2, LEN 3, MAT 4.
        teclas.Pestana(TMarcoDatos::TabGrupos);
        // Every line of the table, numbered in the order of the teacher grid's sort field.
        QCOMPARE(Columna("SELECT ASIG || N FROM Asig ORDER BY N"),
                 (std::vector<std::string>{"ING1", "LEN2", "LEN3", "MAT4"}));
        QCOMPARE(ErroresEncontrados, 0);
        QVERIFY(Horario().DatosModificados);
        QCOMPARE(CambiosSinValidar, 0);
        QVERIFY(!marco->gridErrores()->isVisible());

        // A teacher nobody knows: the fault is listed and the change stays unconfirmed.
        teclas.Pestana(TMarcoDatos::TabProfes);
        teclas.Celda(detalle, 0, "PROF", QStringLiteral("ZZ"));
        QCOMPARE(CambiosSinValidar, 1);
        teclas.Pestana(TMarcoDatos::TabNomAsg);
        QCOMPARE(ErroresEncontrados, 1);
        // Two counters are at work: ErroresEncontrados tells that faults were found, and
        // CambiosSinValidar went back to 0 above when the check passed. With a fault in the lines
        // the second stays at 1.
        QCOMPARE(CambiosSinValidar, 1);
        QVERIFY(marco->gridErrores()->isVisible());
        QVERIFY(FilaDeFalta(*marco, QString::fromUtf8("Profesor desconocido en l\u00EDnea n\u00BA 1")) >= 0);
    }

    void planSinNombresOSinProfesores() {
        struct Caso {
            const char* nombre;
            bool nombres, profesores;
            TMarcoDatos::Pagina destino;
        };
        const Caso casos[] = {
            {"sin nombres de asignatura", false, false, TMarcoDatos::TabNomAsg},
            {"sin profesores", true, false, TMarcoDatos::TabProfes},
            {"con ambos", true, true, TMarcoDatos::TabAsigProf},
        };
        for (const Caso& caso : casos) {
            // Qt Test calls init once for the whole function, so each case needs a reset of its
            // own; the frame of the case before was destroyed at the end of its turn.
            init();
            M().usarProfIndet = 1;
            if (caso.nombres) Nombre(0, "MAT");
            if (caso.profesores) Recurso(TipoRecurso::Prof, 0, "ANA", 1);
            auto marco = Marco();
            QVERIFY(marco);
            // The empty names tab starts a row of its own: the names are gone when chosen from another tab.
            marco->MostrarPagina(TMarcoDatos::TabGrupos);
            if (!caso.nombres) M().NumNomAsig = 0;
            // The plan needs subject names and teachers, and the names are asked for first: the
            // case with neither lands on the names tab, the one with names alone on the teachers
            // tab.
            Mecanografo(*marco).Pestana(TMarcoDatos::TabAsigProf);
            QVERIFY2(marco->PaginaActiva() == caso.destino, caso.nombre);
            QVERIFY2(marco->paginas()->currentIndex() == caso.destino, caso.nombre);
        }
    }

    void comentarioLargoSeCortaEn1190() {
        auto marco = Marco();
        QVERIFY(marco);
        Mecanografo teclas(*marco);
        teclas.Pestana(TMarcoDatos::TabComent);
        QString texto;
        for (int i = 0; i < 1300; ++i) texto += QChar('a' + i % 26);
        marco->memoComent()->setFocus();
        // Ten characters are typed and the other 1290 put in at once, as a paste would, so the cut
        // falls inside the inserted text. Of the 1300 the first 1190 remain.
        QTest::keyClicks(marco->memoComent(), texto.left(10));
        marco->memoComent()->insertPlainText(texto.mid(10));
        QCOMPARE(marco->memoComent()->toPlainText(), texto.left(1190));  // the box shows no more than is kept
        teclas.Pestana(TMarcoDatos::TabNomAsg);
        const Texto<1200>& guardado = M().TextoComentaf;
        QCOMPARE(QByteArray(guardado.str()), texto.left(1190).toLatin1());
        // The text fills places 0 to 1189, the ending zero stands at 1190, and 1199, the last of
        // the 1200 places, is zero too.
        QCOMPARE(guardado.c[1190], '\0');
        QCOMPARE(guardado.c[1199], '\0');

        // A longer one read from a file is shown and kept whole; typing
        // cannot make it longer.
        M().TextoComentaf.asignar(std::string(1199, 'b').c_str());
        // 1199 letters and the ending zero fill the 1200 places: the longest text the field can
        // hold, nine more than typing allows.
        teclas.Pestana(TMarcoDatos::TabComent);
        QCOMPARE(marco->memoComent()->toPlainText(), QString(1199, QLatin1Char('b')));
        marco->memoComent()->setFocus();
        QTest::keyClicks(marco->memoComent(), QStringLiteral("c"));
        QCOMPARE(marco->memoComent()->toPlainText(), QString(1199, QLatin1Char('b')));
        // Leaving the tab writes the box back, and must not cut this text to 1190.
        teclas.Pestana(TMarcoDatos::TabNomAsg);
        QCOMPARE(QByteArray(guardado.str()), QByteArray(1199, 'b'));
    }

    void pestanasOcultasNoCorrenLosColores() {
        M().usarConcierto = 1;
        auto marco = Marco();
        QVERIFY(marco);
        QTabBar* barra = marco->paginas()->tabBar();
        // Holds the indexes of the visible tabs, so visibles[9] is the index of the tenth tab on
        // screen, which is higher than 9 because a hidden tab stands before it.
        std::vector<int> visibles;
        for (int i = 0; i < barra->count(); ++i)
            if (barra->isTabVisible(i)) visibles.push_back(i);
        QCOMPARE(visibles.size(), std::size_t(10));  // Pr/Gr/As and Asig. de prof. hidden
        const int decima = visibles[9];
        QCOMPARE(barra->tabText(decima), QStringLiteral("Tipos Concierto"));
        const QImage imagen = barra->grab().toImage();
        auto color = [&](int pestana) {
            const QRect r = barra->tabRect(pestana);
            // Samples near the left edge at mid height, to fall on the tab's ground and not on its
            // text.
            return QColor(imagen.pixel(r.left() + 4, r.center().y()));
        };
        // The colour goes with the tab and not with its place on screen: were it given by place,
        // the tabs after a hidden one would wear their neighbour's colour.
        QCOMPARE(color(decima), QColor(255, 200, 230));
        QCOMPARE(color(visibles[5]), QColor(255, 255, 200));  // Asignaturas, after the hidden Pr/Gr/As
        QCOMPARE(color(visibles[0]), QColor(255, 200, 200));
    }

    void columnaDeCadaFalta() {
        struct Caso {
            const char* tabla;
            int item;
            const char* campo;
        };
        const Caso casos[] = {
            {"NOMASG", 0, "ABREV"},   {"NOMASG", 2, "POND"},      {"ASIG", 0, "ASIG"},   {"ASIG", 1, "GRUP"},
            {"ASIG", 2, "PROF"},      {"ASIG", 3, "AULA0"},       {"ASIG", 4, "NHORAS"}, {"ASIG", 5, "SESI"},
            {"ASIG", 6, "TIPO"},      {"ASIG", 8, "NCON"},        {"ASIGPROF", 1, "NIVEL"},
            {"CONCIERTO", 0, "CODCONC"}, {"ASIG", 9, nullptr},    {"ASIG", -1, nullptr}, {"PROFES", -1, nullptr},
            {"DEPART", 1, "NIVEL"},   {"DEPART", 5, "NHORAS"},    {"DEPART", 6, "SESI"}, {"DEPART", 7, "NGRUPOS"},
            {"DEPART", 9, "GRUPOS"},  {"DEPART", 10, "NGR1"},     {"DEPART", 3, nullptr}, {"DEPART", 11, nullptr},
        };
        // The cases cover items that have a column, the item -1, and numbers without a column such
        // as 3 and 11 of DEPART or 9 of ASIG, for which null is expected.
        for (const Caso& c : casos) {
            const char* campo = CampoDeFalta(c.tabla, c.item);
            // Where a field is expected the answer must be non-null and equal to it; otherwise the
            // answer must be null. Testing the pointer first avoids building a string from null.
            QVERIFY2(c.campo ? campo && std::string(campo) == c.campo : !campo,
                     qPrintable(QStringLiteral("%1 %2").arg(c.tabla).arg(c.item)));
        }
        QVERIFY(!DestinoDeFalta("asig"));  // compared exactly
        // Time frames have no tab to jump to; a double click on their fault opens a dialog
        // instead, as faltasDeMarcosYConciertos shows.
        QVERIFY(!DestinoDeFalta("MARCOSHORARIOS"));
    }

    void elSaltoLlegaALaFilaYColumnaDeLaFalta() {
        Centro();
        // BEA is third by number but second by abbreviation, after ANA and before LUIS, so her
        // fault names square 2 by her place in the list. That her ID is also 2 is a coincidence.
        Recurso(TipoRecurso::Prof, 2, "BEA", 3).CUAD[0] = 'q';
        Linea(2, "ING", "XX");           // the third line: an unknown teacher
        M().NomAsigs[1].ABREV.asignar(" "); // MAT, second name: no abbreviation
        auto marco = Marco();
        QVERIFY(marco);
        // The lines are checked in their N order; the teachers are listed by
        // abbreviation while checked, then by name.
        modulo_->dm.TablaAsig.Abrir();
        modulo_->dm.TablaAsig.FijarCamposIndice("N");
        modulo_->dm.TablaProf.Abrir();
        modulo_->dm.TablaProf.FijarCamposIndice("ABREV");
        QCOMPARE(marco->ValidarDatos(), 1);
        // Changing the order after the check means the places written in the faults no longer have
        // to match the table, so the jump cannot rest on them: the test expects the teacher with
        // ID 2 whatever her row.
        modulo_->dm.TablaProf.FijarCamposIndice("NOMBRE");
        // An id of -1 marks a heading of the list, and a null campo a fault for which no active
        // column is checked.
        struct Caso {
            const char* falta;
            TMarcoDatos::Pagina pagina;
            Tabla* tabla;
            int id;
            const char* campo;
        };
        TDataMod& dm = modulo_->dm;
        const Caso casos[] = {
            {"Profesor desconocido en l\u00EDnea n\u00BA 3", TMarcoDatos::TabAsig, &dm.TablaAsig, 2, "PROF"},
            {"EN NOMBRES DE ASIGNATURAS", TMarcoDatos::TabNomAsg, &dm.TablaNomAsg, -1, nullptr},
            {"Caracter incorrecto en el cuadro horario N\u00BA 2", TMarcoDatos::TabProfes, &dm.TablaProf, 2, nullptr},
            {"Sin abreviatura en l\u00EDnea n\u00BA 1", TMarcoDatos::TabNomAsg, &dm.TablaNomAsg, 1, "ABREV"},
        };
        for (const Caso& c : casos) {
            const int fila = FilaDeFalta(*marco, QString::fromUtf8(c.falta));
            QVERIFY2(fila >= 0, c.falta);
            DobleClic(*marco, fila);
            QVERIFY2(marco->PaginaActiva() == c.pagina, c.falta);
            QVERIFY2(marco->paginas()->currentIndex() == c.pagina, c.falta);
            if (c.id >= 0) {
                QCOMPARE(c.tabla->Campo("ID").ComoEntero(), c.id);
            } else {
                QCOMPARE(c.tabla->NumRegistro(), 1);  // a header leads to the first row
            }
            if (c.campo) QCOMPARE(marco->rejilla(c.pagina)->CampoActivo(), std::string(c.campo));
            QCOMPARE(ErroresEncontrados, 1);  // a jump changes no tab's data: the list stays
        }
    }

    void faltasDeMarcosYConciertos() {
        Nombre(0, "MAT");
        M().usarConcierto = 1;
        TConcierto& c = M().Conciertos[0];
        c.id = 0;
        M().NumConciertos = 1;  // a concert type without a code
        auto marco = Marco();
        QVERIFY(marco);
        QCOMPARE(marco->ValidarDatos(), 0);  // a run does not check the concert types
        // A time-frame fault opens the general parameters, then checks the time frames again.
        AnotarError("Superposici\xF3n", "MARCOSHORARIOS", -1, -1);
        AnotarError("Falta", "NOMASG", 0, 0);
        ErroresEncontrados = 1;
        marco->Refrescar();
        // The double click opens a modal dialog and would not return by itself; the watcher closes
        // it and reports its name.
        VigiaModales vigia;
        DobleClic(*marco, FilaDeFalta(*marco, QString::fromUtf8("Superposici\u00F3n")));
        QCOMPARE(vigia.Parar(), QStringList{QStringLiteral("FormParaGen")});
        // group_concat joins the rows with commas, so equality with the heading alone shows that
        // the new check replaced both faults written by hand, the one on a subject name included.
        QCOMPARE(modulo_->dm.FDConnectionTemp.Consultar("SELECT group_concat(TEXTO) FROM Errores").ComoTextoUtf8(),
                 std::string("EN MARCOS HORARIOS"));
        QCOMPARE(ErroresEncontrados, 0);
        QVERIFY(!marco->gridErrores()->isVisible());
    }

    void laListaSeAbreYSeCierraConElMarco() {
        auto marco = Marco();
        QVERIFY(marco);
        marco->resize(1000, 300);
        QApplication::processEvents();
        QSplitter* separador = marco->splitErrores();
        // Sends the frame a resize event with its present size, so its handler runs at once
        // without the window changing.
        auto redimensionar = [&] {
            QResizeEvent evento(marco->size(), marco->size());
            QApplication::sendEvent(marco.get(), &evento);
        };
        AnotarError("Falta", "NOMASG", 0, 0);
        marco->Refrescar();
        // Of the 300 the splitter shares out, a list with 40 is too small and is opened to half,
        // which leaves 150 above. With 100 it is left alone, and with no faults the upper part
        // takes the whole 300.
        separador->setSizes({260, 40});
        redimensionar();
        QCOMPARE(separador->sizes().value(0), 150);
        QVERIFY(marco->gridErrores()->isVisible());
        // One row alone is not worth entering; a list written anew can be entered again.
        QTest::mouseClick(marco->gridErrores()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!marco->gridErrores()->isEnabled());
        AnotarError("Otra", "NOMASG", 1, 0);
        marco->Refrescar();
        QVERIFY(marco->gridErrores()->isEnabled());
        separador->setSizes({200, 100});
        redimensionar();
        QCOMPARE(separador->sizes().value(0), 200);  // the list already shows enough
        ErroresEncontrados = 0;
        redimensionar();
        QCOMPARE(separador->sizes().value(0), 300);
        QVERIFY(!marco->gridErrores()->isVisible());
    }

    // A user types a line with a teacher nobody knows and generates: the
    // fault shows under the tabs and nothing is generated; a double click
    // on it lands on the cell, and the fixed line clears the list.
    void unaFaltaTecleadaDetieneLaGeneracion() {
        TMainForm ventana;
        QVERIFY(HorarioNuevo(ventana));
        TMarcoDatos& marco = *ventana.marcoDatos();
        Mecanografo teclas(marco);
        teclas.Celda(*marco.rejilla(TMarcoDatos::TabNomAsg), 0, "ABREV", QStringLiteral("MAT"));
        teclas.Pestana(TMarcoDatos::TabProfes);
        // The department of two blanks must be stored as "-" in the teacher table, in the list of
        // departments and in the model.
        for (auto [abrev, departamento] : {std::pair{"ANA", "  "}, std::pair{"LUIS", "CIENCIAS"}}) {
            teclas.Nuevo(TipoRecurso::Prof);
            teclas.Caja(TipoRecurso::Prof, "ABREV", QString::fromLatin1(abrev));
            teclas.Caja(TipoRecurso::Prof, "DEPART", QString::fromLatin1(departamento));
        }
        // This posts LUIS; ANA was posted when Nuevo started the next record.
        QTest::mouseClick(marco.paginaRecurso(TipoRecurso::Prof).navegador->boton(BotonNavegador::Grabar), Qt::LeftButton);
        // No teacher is left without a department, and each one typed is listed.
        QCOMPARE(Columna("SELECT ABREV || '/' || DEPART FROM Prof ORDER BY ABREV"),
                 (std::vector<std::string>{"ANA/-", "LUIS/CIENCIAS"}));
        QCOMPARE(Columna("SELECT DEP FROM Depart ORDER BY DEP"), (std::vector<std::string>{"-", "CIENCIAS"}));
        QCOMPARE(QByteArray(M().Profes[0].DEPART.str()), QByteArray("-"));
        teclas.Pestana(TMarcoDatos::TabGrupos);
        teclas.Nuevo(TipoRecurso::Grup);
        for (auto [campo, texto] : {std::pair{"ABREV", "1A"}, std::pair{"NIVEL", "ESO"}, std::pair{"CURSO", "1"},
                                    std::pair{"GRUPO", "A"}})
            teclas.Caja(TipoRecurso::Grup, campo, QString::fromLatin1(texto));
        teclas.Pestana(TMarcoDatos::TabAsig);
        RejillaDatos& lineas = *marco.rejilla(TMarcoDatos::TabAsig);
        for (auto [campo, texto] : {std::pair{"ASIG", "MAT"}, std::pair{"GRUP", "1A"}, std::pair{"PROF", "PEPE"},
                                    std::pair{"NHORAS", "2"}, std::pair{"SESI", "11"}})
            teclas.Celda(lineas, 0, campo, QString::fromLatin1(texto));
        // Typing does not check the lines by itself: PEPE is not a teacher, and the count is still
        // 0 before the run is asked for.
        QCOMPARE(ErroresEncontrados, 0);

        const int alturaSolucion = ventana.alturaPanelSol();
        QVERIFY(alturaSolucion > 0);
        // Any dialog that opens now is a run that should not start.
        VigiaModales vigia;
        // trigger does nothing on a disabled action, so without this check the test could pass
        // with no generation attempted.
        QVERIFY(ventana.accion(QStringLiteral("MPonerTodas"))->isEnabled());
        ventana.accion(QStringLiteral("MPonerTodas"))->trigger();
        QApplication::processEvents();
        const QStringList dialogos = vigia.Parar();
        QVERIFY2(dialogos.isEmpty(), qPrintable(dialogos.join(QLatin1Char(','))));
        QCOMPARE(int(M().HaySolucion), 0);
        QCOMPARE(ErroresEncontrados, 1);
        QVERIFY(marco.gridErrores()->isVisible());
        // The solution panel gives up its height while the faults are listed; the height saved
        // above is expected back once the fault is gone.
        QCOMPARE(ventana.alturaPanelSol(), 0);
        const int fila = FilaDeFalta(marco, QString::fromUtf8("Profesor desconocido en l\u00EDnea n\u00BA 1"));
        QVERIFY(fila >= 0);

        teclas.Pestana(TMarcoDatos::TabNomAsg);  // away from the line before the jump
        QCOMPARE(ErroresEncontrados, 1);
        DobleClic(marco, FilaDeFalta(marco, QString::fromUtf8("Profesor desconocido en l\u00EDnea n\u00BA 1")));
        QCOMPARE(marco.PaginaActiva(), TMarcoDatos::TabAsig);
        QCOMPARE(lineas.CampoActivo(), std::string("PROF"));
        QCOMPARE(lineas.currentIndex().row(), 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&lineas));

        teclas.Celda(lineas, 0, "PROF", QStringLiteral("ANA"));
        teclas.Pestana(TMarcoDatos::TabProfes);
        QCOMPARE(ErroresEncontrados, 0);
        QCOMPARE(FilaDeFalta(marco, QString::fromUtf8("Profesor desconocido en l\u00EDnea n\u00BA 1")), -1);
        QVERIFY(!marco.gridErrores()->isVisible());
        QCOMPARE(ventana.alturaPanelSol(), alturaSolucion);  // the solution panel back as it was
    }
};

QTEST_MAIN(PruebaPestanas)
#include "prueba_pestanas.moc"
