// The departments tab driven by clicks and keys: the department it opens
// on, its teachers counted by exact name, the total hours of its lines
// (THORAS a real number in the rows), the default session pattern, the
// buttons that activate or deactivate the lines of the department shown,
// and the department "-" given to an empty table. With MEDRANTO_CAPTURAS
// naming a folder, a picture of the tab is left there.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/modulo.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "dataentry/marco_datos.h"
#include "model/asignaclav.h"
#include "model/modelo.h"
#include "platform/db/sqlite.h"
#include "platform/db/tabla.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"

using namespace medranto;

namespace {

void Profesor(int id, const char* abrev, const char* depart) {
    TRecurso& r = M().Profes[static_cast<std::size_t>(id)];
    r.id = id;
    r.N = id + 1;
    r.ABREV.asignar(abrev);
    r.NOMBRE.asignar(abrev);
    r.DEPART.asignar(depart);
    M().NumProfes = std::max(M().NumProfes, id + 1);
}

void LineaDepart(int id, const char* depart, const char* asig, const char* horas, int grupos, const char* sesi) {
    TAsigDepart& l = M().AsigDeparts[static_cast<std::size_t>(id)];
    l.id = id;
    l.DEPART.asignar(depart);
    l.ASIG.asignar(asig);
    l.NIVEL.asignar("ESO");
    l.CURSO.asignar("1");
    l.NHORAS.asignar(horas);
    l.SESI.asignar(sesi);
    l.NGRUPOS = grupos;
    l.MARCA = 0;
    M().NumAsigDepart = std::max(M().NumAsigDepart, id + 1);
}

// The one group of the timetable.
void UnGrupo(const char* abrev, const char* nivel, const char* curso, const char* letra) {
    TRecurso& g = M().Grupos[0];
    g.id = 0;
    g.ABREV.asignar(abrev);
    g.NIVEL.asignar(nivel);
    g.CURSO.asignar(curso);
    g.GRUPO.asignar(letra);
    M().NumGrupos = 1;
}

// Groups 1A and 1B of ESO 1.
void DosGrupos() {
    UnGrupo("1A", "ESO", "1", "A");
    TRecurso& b = M().Grupos[1];
    b = M().Grupos[0];
    b.id = 1;
    b.ABREV.asignar("1B");
    b.GRUPO.asignar("B");
    M().NumGrupos = 2;
}

void Centro() {
    TNomAsig& n = M().NomAsigs[0];
    n.id = 0;
    n.ABREV.asignar("MAT");
    n.POND = 1;
    M().NumNomAsig = 1;
    Profesor(0, "ANA", "Ciencias");
    Profesor(1, "LUIS", "Ciencias");
    Profesor(2, "EVA", "ciencias");  // another name, letter case counts
    Profesor(3, "PEPE", "Letras");
    LineaDepart(0, "Ciencias", "MAT", "2\xBD", 3, "11\xBD");
    LineaDepart(1, "Ciencias", "MAT", "", 2, "");
    LineaDepart(2, "Letras", "MAT", "4", 1, "22");
}

QString Rotulo(TMarcoDatos& marco, const char* etiqueta) {
    return marco.findChild<QLabel*>(QString::fromLatin1(etiqueta))->text();
}

QString Celda(RejillaDatos& r, int fila, const char* campo) {
    return r.modelo().index(fila, r.modelo().ColumnaDeCampo(campo)).data().toString();
}

void PulsarCelda(RejillaDatos& r, int fila, const char* campo) {
    const QModelIndex i = r.modelo().index(fila, r.modelo().ColumnaDeCampo(campo));
    QTest::mouseClick(r.viewport(), Qt::LeftButton, {}, r.visualRect(i).center());
    QApplication::processEvents();
}

// Types `texto` into the cell and leaves it with Return, as a user does:
// the first key opens the cell's editor, which takes the rest.
void Teclear(RejillaDatos& r, int fila, const char* campo, const QString& texto) {
    PulsarCelda(r, fila, campo);
    QTest::keyClicks(&r, texto.left(1));
    QTest::keyClicks(QApplication::focusWidget(), texto.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

QStringList TextosDeFaltas(BaseDatos& temp) {
    QStringList textos;
    Tabla errores(temp, "Errores");
    errores.Abrir();
    for (errores.Primero(); !errores.Eof(); errores.Siguiente())
        textos << QString::fromStdString(errores.Campo("TEXTO").ComoUtf8());
    return textos;
}

}  // namespace

class PruebaDepartamentos : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMarcoDatos> marco_;

    void Departamentos(std::initializer_list<const char*> nombres) {
        Tabla& d = modulo_->dm.TablaDepart;
        d.Abrir();
        for (const char* nombre : nombres) {
            QVERIFY(d.Anadir());
            d.Campo("DEP").AsignarTexto(nombre);
            QVERIFY(d.Grabar());
        }
        d.Cerrar();
    }
    RejillaDatos& MostrarDepart() {
        QTabBar* barra = marco_->paginas()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(TMarcoDatos::TabDepart).center());
        QApplication::processEvents();
        return *marco_->rejilla(TMarcoDatos::TabDepart);
    }
    // Clicks the button and answers the folder dialog with `carpeta`
    // (cancels it when empty).
    void PulsarConCarpeta(const char* boton, const QString& carpeta) {
        GuionModal guion;
        guion.Esperar("DialogoCarpeta", [carpeta](QWidget* w) {
            auto* dialogo = qobject_cast<QFileDialog*>(w);
            if (carpeta.isEmpty()) return dialogo->reject();
            dialogo->setDirectory(carpeta);
            static_cast<QDialog*>(dialogo)->accept();
        });
        guion.Empezar();
        QTest::mouseClick(marco_->findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
        QApplication::processEvents();
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
    }
    std::vector<std::string> Mensajes() {
        std::vector<std::string> textos;
        for (const auto& m : modulo_->mensajes.mostrados) textos.push_back(m.texto);
        modulo_->mensajes.mostrados.clear();
        return textos;
    }
    // Two subject lines of MAT for group 2B (PEPE, then ANA), and the
    // departments Ciencias and Letras.
    void DosLineasDeMat() {
        UnGrupo("2B", "BACH", "2", "B");
        for (int i : {0, 1}) {
            TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(i)];
            a.id = i;
            a.ASIG.asignar("MAT");
            a.IdNomAsig = 0;
            a.GRUP.asignar("2B");
            a.IdGrupo = 0;
            a.PROF.asignar(i == 0 ? "PEPE" : "ANA");
            a.IdProf = i == 0 ? 3 : 0;
            a.NHORAS.asignar(i == 0 ? "3" : "2");
            a.SESI.asignar(i == 0 ? "111" : "11");
        }
        M().NumAsig = 2;
        Departamentos({"Ciencias", "Letras"});
        CrearMarco();
    }
    // Shows the tab and selects its grid's first row with Ctrl and a click.
    RejillaDatos& SeleccionarPrimeraFila(int pestana, const char* campo) {
        QTabBar* barra = marco_->paginas()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pestana).center());
        QApplication::processEvents();
        RejillaDatos& r = *marco_->rejilla(static_cast<TMarcoDatos::Pagina>(pestana));
        const QModelIndex celda = r.modelo().index(0, r.modelo().ColumnaDeCampo(campo));
        QTest::mouseClick(r.viewport(), Qt::LeftButton, Qt::ControlModifier, r.visualRect(celda).center());
        return r;
    }
    void CrearMarco() {
        marco_ = std::make_unique<TMarcoDatos>(nullptr, 0);
        marco_->resize(1300, 560);
        marco_->show();
        marco_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(marco_.get()));
    }

    // The department "Ciencias" shown in a new frame and exported into `fuera`.
    void ExportarCiencias(const QTemporaryDir& fuera) {
        Departamentos({"Ciencias"});
        CrearMarco();
        MostrarDepart();
        PulsarConCarpeta("BExportarDepart", fuera.path());
        QCOMPARE(Mensajes(), std::vector<std::string>{"Proceso terminado"});
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        QVERIFY(CrearModelo() == 1);
        modulo_ = std::make_unique<ModuloConPuertos>();
    }
    void init() {
        QCOMPARE(RenovarBasesTrabajo(modulo_->dm), 1);
        AjustesPorDefecto();
        VaciarModelo();
        Horario() = EstadoHorario{};
        Centro();
    }
    void cleanup() {
        marco_.reset();
        modulo_->mensajes.mostrados.clear();
    }
    void cleanupTestCase() { modulo_.reset(); }

    // The tab opens on the first department after "-"; it counts the
    // teachers of exactly that name and adds the hours of every line,
    // active or not: "2½" x 3 groups is 7.5 in the row (7 in the model).
    void totalesDelDepartamento() {
        Departamentos({"-", "Ciencias", "Letras"});
        CrearMarco();
        RejillaDatos& r = MostrarDepart();
        QCOMPARE(Rotulo(*marco_, "LDepartDepart2"), QStringLiteral("Ciencias"));
        QCOMPARE(Rotulo(*marco_, "LNumProfDepart2"), QStringLiteral("2"));
        QCOMPARE(Rotulo(*marco_, "LTotalHorasDepart2"), QLocale().toString(7.5));
        QCOMPARE(r.modelo().rowCount(), 2);
        QCOMPARE(Celda(r, 0, "N"), QStringLiteral("1"));
        QCOMPARE(Celda(r, 1, "N"), QStringLiteral("2"));
        Tabla& t = modulo_->dm.TablaAsigDepart;
        QVERIFY(t.Localizar({"ID"}, {Valor::Entero(0)}));
        QCOMPARE(t.Campo("THORAS").ComoReal(), 7.5);
        QCOMPARE(M().AsigDeparts[0].THORAS, 7);
        auto* profes = marco_->findChild<QTableView*>(QStringLiteral("DBGridProfesDepart"));
        QCOMPARE(profes->model()->rowCount(), 2);

        // The next department: its own line and teacher.
        QTest::mouseClick(marco_->findChild<NavegadorDatos*>(QStringLiteral("wwDBNavigator4"))->boton(BotonNavegador::Siguiente),
                          Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(Rotulo(*marco_, "LDepartDepart2"), QStringLiteral("Letras"));
        QCOMPARE(Rotulo(*marco_, "LNumProfDepart2"), QStringLiteral("1"));
        QCOMPARE(Rotulo(*marco_, "LTotalHorasDepart2"), QStringLiteral("4"));
        QCOMPARE(r.modelo().rowCount(), 1);
        QCOMPARE(profes->model()->rowCount(), 1);
    }

    // "Activar todas" marks only the lines of the department shown, in the
    // rows and in the model; "Desactivar todas" clears them again.
    void activarTodasSoloEnElDepartamento() {
        Departamentos({"Ciencias", "Letras"});
        CrearMarco();
        MostrarDepart();
        QTest::mouseClick(marco_->findChild<QPushButton*>(QStringLiteral("BMarcarDepart")), Qt::LeftButton);
        QApplication::processEvents();
        const TModelo& m = M();
        QCOMPARE(int(m.AsigDeparts[0].MARCA), 1);
        QCOMPARE(int(m.AsigDeparts[1].MARCA), 1);
        QCOMPARE(int(m.AsigDeparts[2].MARCA), 0);
        Tabla todas(modulo_->dm.FDConnection, "AsigDepart", "ID");
        todas.Abrir();
        for (todas.Primero(); !todas.Eof(); todas.Siguiente())
            QCOMPARE(todas.Campo("MARCA").ComoEntero(), todas.Campo("DEPART").ComoTexto() == "Ciencias" ? 1 : 0);
        QVERIFY(Horario().DatosModificados);
        QTest::mouseClick(marco_->findChild<QPushButton*>(QStringLiteral("BDesmarcarDepart")), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(int(m.AsigDeparts[0].MARCA), 0);
        QCOMPARE(int(m.AsigDeparts[1].MARCA), 0);
    }

    // Hours typed into a line without a pattern get the default pattern at
    // the next cell change, and the totals follow.
    void lasHorasDanElPatronYElTotal() {
        Departamentos({"Ciencias"});
        CrearMarco();
        RejillaDatos& r = MostrarDepart();
        int fila = Celda(r, 0, "SESI").isEmpty() ? 0 : 1;
        PulsarCelda(r, fila, "NHORAS");
        QTest::keyClick(&r, '5');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        PulsarCelda(r, fila, "GRUPOS");
        QCOMPARE(Celda(r, fila, "SESI"), QStringLiteral("11111"));
        QCOMPARE(Rotulo(*marco_, "LTotalHorasDepart2"), QLocale().toString(7.5 + 10.0));
        QCOMPARE(Celda(r, fila, "THORAS"), QStringLiteral("10"));
        const QByteArray carpeta = qgetenv("MEDRANTO_CAPTURAS");
        if (!carpeta.isEmpty()) marco_->grab().save(QString::fromLocal8Bit(carpeta) + QStringLiteral("/departamentos.png"));
    }

    // "Crear Asignaturas desde aquí" on the department shown: a faulty line
    // is listed and creates nothing; a sound one gives its subject line and
    // says so.
    void crearAsignaturasDesdeElDepartamento_data() {
        QTest::addColumn<int>("grupos");
        QTest::addColumn<QString>("falta");
        QTest::newRow("con falta") << 2 << QStringLiteral("N\u00BA de grupos err\u00F3neo en l\u00EDnea n\u00BA 1");
        QTest::newRow("sin falta") << 1 << QString();
    }
    void crearAsignaturasDesdeElDepartamento() {
        QFETCH(int, grupos);
        QFETCH(QString, falta);
        UnGrupo("1A", "ESO", "1", "A");
        TAsigDepart& l = M().AsigDeparts[2];
        l.MARCA = 1;
        l.NGRUPOS = grupos;
        l.PR[0].asignar("PEPE");
        l.NGR[0] = grupos;
        Departamentos({"Letras"});
        CrearMarco();
        MostrarDepart();
        QTest::mouseClick(marco_->findChild<QPushButton*>(QStringLiteral("BCrearAsignaturas")), Qt::LeftButton);
        QApplication::processEvents();
        Tabla asig(modulo_->dm.FDConnection, "Asig", "N");
        asig.Abrir();
        if (!falta.isEmpty()) {
            QCOMPARE(asig.NumeroRegistros(), 0);
            QVERIFY(modulo_->mensajes.mostrados.empty());
            const QStringList textos = TextosDeFaltas(modulo_->dm.FDConnectionTemp);
            QVERIFY2(textos.contains(falta), qPrintable(textos.join(QLatin1Char('|'))));
            QVERIFY(textos.contains(QStringLiteral("Hay errores. No se han creado las asignaturas.")));
            return;
        }
        QCOMPARE(asig.NumeroRegistros(), 1);
        asig.Primero();
        QCOMPARE(QString::fromStdString(asig.Campo("GRUP").ComoUtf8()), QStringLiteral("1A"));
        QCOMPARE(QString::fromStdString(asig.Campo("PROF").ComoUtf8()), QStringLiteral("PEPE"));
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(1));
        QCOMPARE(modulo_->mensajes.mostrados[0].texto, std::string("Proceso terminado"));
    }

    // A line typed without its subject (the cell keeps the fresh row's "-")
    // makes no subject line: it named none, and "Proceso terminado" would
    // have announced a line of subject "-".
    void unaLineaSinAsignaturaNoCreaNada() {
        UnGrupo("1A", "ESO", "1", "A");
        Departamentos({"Letras"});
        CrearMarco();
        RejillaDatos& r = MostrarDepart();
        QCOMPARE(r.modelo().rowCount(), 1);
        PulsarCelda(r, 0, "NHORAS");
        QTest::keyClick(&r, Qt::Key_Down);
        QApplication::processEvents();
        QCOMPARE(r.modelo().rowCount(), 2);
        const std::pair<const char*, const char*> celdas[] = {
            {"NIVEL", "ESO"}, {"CURSO", "1"}, {"NHORAS", "2"}, {"NGRUPOS", "1"}, {"PR1", "PEPE"}, {"NGR1", "1"}};
        for (const auto& [campo, texto] : celdas) Teclear(r, 1, campo, QString::fromLatin1(texto));
        QCOMPARE(Celda(r, 1, "ASIG"), QStringLiteral("-"));
        QCOMPARE(Celda(r, 1, "SESI"), QStringLiteral("11"));
        QTest::mouseClick(marco_->findChild<QPushButton*>(QStringLiteral("BCrearAsignaturas")), Qt::LeftButton);
        QApplication::processEvents();
        Tabla asig(modulo_->dm.FDConnection, "Asig", "N");
        asig.Abrir();
        QCOMPARE(asig.NumeroRegistros(), 0);
        QCOMPARE(M().NumAsig, 0);
        QVERIFY(Mensajes().empty());
    }

    // A line of groups A and B typed by keys, its teachers ANA and LUIS with
    // a group each: named apart they get a subject line each; both given
    // group A, group B would get none and A two, so the line is refused by
    // its number and nothing is created.
    void elRepartoDeGruposEntreDosProfesores_data() {
        QTest::addColumn<QString>("grupoDeLuis");
        QTest::addColumn<bool>("creadas");
        QTest::newRow("uno cada uno") << QStringLiteral("B") << true;
        QTest::newRow("el mismo grupo a los dos") << QStringLiteral("A") << false;
    }
    void elRepartoDeGruposEntreDosProfesores() {
        QFETCH(QString, grupoDeLuis);
        QFETCH(bool, creadas);
        DosGrupos();
        Departamentos({"Letras"});
        CrearMarco();
        RejillaDatos& r = MostrarDepart();
        PulsarCelda(r, 0, "NHORAS");
        QTest::keyClick(&r, Qt::Key_Down);
        QApplication::processEvents();
        QCOMPARE(r.modelo().rowCount(), 2);
        const QString numero = Celda(r, 1, "N");
        const std::pair<const char*, QString> celdas[] = {
            {"NIVEL", "ESO"}, {"CURSO", "1"}, {"NHORAS", "2"}, {"NGRUPOS", "2"}, {"PR1", "ANA"}, {"NGR1", "1"},
            {"GR1", "A"},     {"PR2", "LUIS"}, {"NGR2", "1"},  {"GR2", grupoDeLuis}, {"ASIG", "MAT"}};
        for (const auto& [campo, texto] : celdas) Teclear(r, 1, campo, texto);
        QTest::mouseClick(marco_->findChild<QPushButton*>(QStringLiteral("BCrearAsignaturas")), Qt::LeftButton);
        QApplication::processEvents();
        Tabla asig(modulo_->dm.FDConnection, "Asig", "N");
        asig.Abrir();
        if (!creadas) {
            QCOMPARE(asig.NumeroRegistros(), 0);
            QVERIFY(Mensajes().empty());
            const QStringList faltas = TextosDeFaltas(modulo_->dm.FDConnectionTemp);
            QVERIFY2(faltas.contains(QStringLiteral("Grupo repetido en l\u00EDnea n\u00BA ") + numero),
                     qPrintable(faltas.join(QLatin1Char('|'))));
            QVERIFY(faltas.contains(QStringLiteral("Hay errores. No se han creado las asignaturas.")));
            return;
        }
        QStringList lineas;
        for (asig.Primero(); !asig.Eof(); asig.Siguiente())
            lineas << QString::fromStdString(asig.Campo("GRUP").ComoUtf8() + " " + asig.Campo("PROF").ComoUtf8());
        QCOMPARE(lineas, (QStringList{QStringLiteral("1A ANA"), QStringLiteral("1B LUIS")}));
        QCOMPARE(Mensajes(), std::vector<std::string>{"Proceso terminado"});
    }

    // The totals follow the rows: groups typed into a line and left by
    // moving to another row (the row is posted before the grid tells of the
    // new cell), and a line suppressed.
    void losTotalesSiguenALasFilas() {
        Departamentos({"Ciencias"});
        CrearMarco();
        RejillaDatos& r = MostrarDepart();
        QCOMPARE(Rotulo(*marco_, "LTotalHorasDepart2"), QLocale().toString(7.5));
        const int fila = Celda(r, 0, "NHORAS") == QStringLiteral("2\u00BD") ? 0 : 1;
        PulsarCelda(r, fila, "NGRUPOS");
        QTest::keyClick(&r, '4');
        QTest::keyClick(QApplication::focusWidget(), fila == 0 ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        QCOMPARE(Rotulo(*marco_, "LTotalHorasDepart2"), QLocale().toString(10.0));
        QCOMPARE(Celda(r, fila, "THORAS"), QStringLiteral("10"));
        PulsarCelda(r, fila, "ASIG");
        marco_->findChild<QAction*>(QStringLiteral("MSuprimirLinea"))->trigger();
        QApplication::processEvents();
        QCOMPARE(r.modelo().rowCount(), 1);
        QCOMPARE(Rotulo(*marco_, "LTotalHorasDepart2"), QStringLiteral("0"));
    }

    // A line cut in one department and pasted while another is shown goes
    // into the department shown, in the rows and in the model; it kept the
    // department it was cut from, and went back there out of sight.
    void unaLineaPegadaVaAlDepartamentoMostrado() {
        Departamentos({"Ciencias", "Letras"});
        CrearMarco();
        RejillaDatos& r = MostrarDepart();
        QCOMPARE(r.modelo().rowCount(), 2);
        const int fila = Celda(r, 0, "NHORAS") == QStringLiteral("2\u00BD") ? 0 : 1;
        const QModelIndex celda = r.modelo().index(fila, r.modelo().ColumnaDeCampo("ASIG"));
        QTest::mouseClick(r.viewport(), Qt::LeftButton, Qt::ControlModifier, r.visualRect(celda).center());
        QApplication::processEvents();
        marco_->findChild<QAction*>(QStringLiteral("MCortar"))->trigger();
        QApplication::processEvents();
        QCOMPARE(r.modelo().rowCount(), 1);
        QTest::mouseClick(marco_->findChild<NavegadorDatos*>(QStringLiteral("wwDBNavigator4"))->boton(BotonNavegador::Siguiente),
                          Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(Rotulo(*marco_, "LDepartDepart2"), QStringLiteral("Letras"));
        PulsarCelda(r, 0, "ASIG");
        marco_->findChild<QAction*>(QStringLiteral("MPegar"))->trigger();
        QApplication::processEvents();
        QCOMPARE(r.modelo().rowCount(), 2);
        QCOMPARE(Rotulo(*marco_, "LTotalHorasDepart2"), QLocale().toString(4 + 7.5));
        Tabla lineas(modulo_->dm.FDConnection, "AsigDepart", "ID");
        lineas.Abrir();
        QCOMPARE(lineas.NumeroRegistros(), 3);
        QVERIFY(lineas.Localizar({"NGRUPOS"}, {Valor::Entero(3)}));
        QCOMPARE(lineas.Campo("DEPART").ComoTexto(), std::string("Letras"));
        const TAsigDepart& pegada = M().AsigDeparts[static_cast<std::size_t>(lineas.Campo("ID").ComoEntero())];
        QCOMPARE(QString::fromLatin1(pegada.DEPART.str()), QStringLiteral("Letras"));
    }

    // A fault of a line of Letras, jumped to from the fault list while
    // Ciencias is shown: the tab shows Letras on that line, not the line at
    // the same place in Ciencias.
    void elSaltoAUnaFaltaMuestraSuDepartamento() {
        M().AsigDeparts[2].MARCA = 1;  // Letras, a level no group has
        Departamentos({"Ciencias", "Letras"});
        CrearMarco();
        RejillaDatos& r = MostrarDepart();
        NavegadorDatos* navegador = marco_->findChild<NavegadorDatos*>(QStringLiteral("wwDBNavigator4"));
        QTest::mouseClick(navegador->boton(BotonNavegador::Siguiente), Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseClick(marco_->findChild<QPushButton*>(QStringLiteral("BCrearAsignaturas")), Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseClick(navegador->boton(BotonNavegador::Anterior), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(Rotulo(*marco_, "LDepartDepart2"), QStringLiteral("Ciencias"));
        QTableView* lista = marco_->gridErrores();
        int fila = -1;
        for (int f = 0; f < lista->model()->rowCount(); ++f)
            if (lista->model()->index(f, 0).data().toString() == QStringLiteral("Nivel desconocido en l\u00EDnea n\u00BA 1"))
                fila = f;
        QVERIFY(fila >= 0);
        const QRect celda = lista->visualRect(lista->model()->index(fila, 0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
        QApplication::processEvents();
        QCOMPARE(Rotulo(*marco_, "LDepartDepart2"), QStringLiteral("Letras"));
        QCOMPARE(modulo_->dm.TablaAsigDepart.Campo("ID").ComoEntero(), 2);
        QCOMPARE(r.modelo().rowCount(), 1);
    }

    // Each fault of a department line leads to the column it is about, as
    // the faults of the subject lines do. Line 1 (groups typed "A,A", two
    // groups, pattern "11" for 2½ hours) and line 2 (no hours, three groups
    // of a course that has two), both activated, no teacher on either.
    void cadaFaltaLlevaASuColumna() {
        DosGrupos();
        Departamentos({"Ciencias"});
        CrearMarco();
        RejillaDatos& r = MostrarDepart();
        Teclear(r, 0, "NGRUPOS", QStringLiteral("2"));
        Teclear(r, 0, "GRUPOS", QStringLiteral("A,A"));
        Teclear(r, 0, "SESI", QStringLiteral("11"));
        Teclear(r, 1, "NGRUPOS", QStringLiteral("3"));
        QTest::mouseClick(marco_->findChild<QPushButton*>(QStringLiteral("BMarcarDepart")), Qt::LeftButton);
        QTest::mouseClick(marco_->findChild<QPushButton*>(QStringLiteral("BCrearAsignaturas")), Qt::LeftButton);
        QApplication::processEvents();
        struct Caso {
            const char* falta;
            int fila;
            const char* campo;
        };
        const Caso casos[] = {
            {"Grupo repetido en l\u00EDnea n\u00BA 1", 0, "GRUPOS"},
            {"Total de sesiones diferente de n\u00BA de horas. L\u00EDnea n\u00BA 1", 0, "SESI"},
            {"Suma de grupos de profesores distinta de n\u00BA de grupos en l\u00EDnea n\u00BA 1", 0, "NGR1"},
            {"N\u00BA de grupos err\u00F3neo en l\u00EDnea n\u00BA 2", 1, "NGRUPOS"},
            {"N\u00BA de horas incorrecto en l\u00EDnea n\u00BA 2", 1, "NHORAS"},
        };
        QTableView* lista = marco_->gridErrores();
        for (const Caso& c : casos) {
            PulsarCelda(r, 1 - c.fila, "ASIG");
            int fila = -1;
            for (int f = 0; f < lista->model()->rowCount(); ++f)
                if (lista->model()->index(f, 0).data().toString() == QString::fromUtf8(c.falta)) fila = f;
            QVERIFY2(fila >= 0, c.falta);
            const QRect celda = lista->visualRect(lista->model()->index(fila, 0));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
            QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
            QApplication::processEvents();
            QCOMPARE(r.currentIndex().row(), c.fila);
            QVERIFY2(r.currentIndex().column() == r.modelo().ColumnaDeCampo(c.campo), c.falta);
        }
    }

    // "Reconstruir líneas desde Asignaturas": a subject line of a teacher of
    // the department shown becomes an inactive department line there.
    void reconstruirDesdeLasAsignaturas() {
        UnGrupo("2B", "BACH", "2", "B");
        TAsignatura& a = M().Asignaturas[0];
        a.id = 0;
        a.ASIG.asignar("MAT");
        a.IdNomAsig = 0;
        a.GRUP.asignar("2B");
        a.IdGrupo = 0;
        a.PROF.asignar("PEPE");
        a.IdProf = 3;
        a.NHORAS.asignar("3");
        a.SESI.asignar("111");
        M().NumAsig = 1;
        Departamentos({"Letras"});
        CrearMarco();
        RejillaDatos& r = MostrarDepart();
        QCOMPARE(r.modelo().rowCount(), 1);
        QTest::mouseClick(marco_->findChild<QPushButton*>(QStringLiteral("BReconstruirDepart")), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(r.modelo().rowCount(), 2);
        int fila = Celda(r, 0, "NIVEL") == QLatin1String("BACH") ? 0 : 1;
        QCOMPARE(Celda(r, fila, "GRUPOS"), QStringLiteral("B"));
        QCOMPARE(Celda(r, fila, "PR1"), QStringLiteral("PEPE"));
        QCOMPARE(Celda(r, fila, "SESI"), QStringLiteral("111"));
        QCOMPARE(r.modelo().index(fila, r.modelo().ColumnaDeCampo("MARCA")).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(Horario().DatosModificados);
    }

    // "Exportar hacia QuildaDep" to a chosen folder, the copy edited there,
    // "Importar desde QuildaDep" from it: the teacher's group count lands on
    // the line (row and model) and the drawn map on the teacher.
    void exportarEImportarPorLaCarpetaElegida() {
        M().AsigDeparts[0].MARCA = 1;
        M().AsigDeparts[1].MARCA = 1;
        Departamentos({"Ciencias"});
        CrearMarco();
        RejillaDatos& r = MostrarDepart();
        QTemporaryDir fuera;
        PulsarConCarpeta("BExportarDepart", fuera.path());
        QCOMPARE(Mensajes(), std::vector<std::string>{"Proceso terminado"});
        const std::string copia = fuera.filePath(QStringLiteral("quildadep.db")).toStdString();
        {
            Conexion c(copia);
            QCOMPARE(c.Consultar("SELECT COUNT(*) FROM AsigDeProf").ComoEntero(), 4);  // ANA, LUIS x 2 lines
            c.Ejecutar("UPDATE AsigDeProf SET NGRUPOSPROF = 2 WHERE rowid = "
                       "(SELECT MIN(rowid) FROM AsigDeProf WHERE PROF = 'LUIS')");
            c.Ejecutar("UPDATE Profe SET CUAD = 'xx' || substr(CUAD, 3) WHERE ABREV = 'ANA'");
        }
        PulsarConCarpeta("BImportarDepart", fuera.path());
        QCOMPARE(Mensajes(), std::vector<std::string>{"Proceso terminado"});
        const TAsigDepart& l = M().AsigDeparts[0];
        QCOMPARE(QString::fromLatin1(l.PR[0].str()), QStringLiteral("LUIS"));
        QCOMPARE(l.NGR[0], 2);
        QCOMPARE(M().AsigDeparts[1].PR[0].vacio(), true);
        const int fila = Celda(r, 0, "PR1").isEmpty() ? 1 : 0;
        QCOMPARE(Celda(r, fila, "PR1"), QStringLiteral("LUIS"));
        QCOMPARE(Celda(r, fila, "NGR1"), QStringLiteral("2"));
        QCOMPARE(std::string(M().Profes[0].CUAD.data(), 3), std::string("xx."));
        Tabla prof(modulo_->dm.FDConnection, "Prof", "N");
        prof.Abrir();
        QVERIFY(prof.Localizar({"ABREV"}, {Valor::Texto("ANA")}));
        QVERIFY(QString::fromStdString(prof.Campo("CUAD").ComoUtf8()).startsWith(QStringLiteral("xx.")));
        QVERIFY(Horario().DatosModificados);
    }

    // A copy sent and returned without touching the maps gives every
    // teacher of the department his map back as it stood, in the model and
    // in table Prof: the file carries the maps out as they are.
    void unaCopiaDevueltaSinTocarDejaLosMapas() {
        M().AsigDeparts[0].MARCA = 1;
        TCuadrante& mapa = M().Profes[1].CUAD;  // LUIS
        mapa.fill(0);
        std::fill_n(mapa.begin(), M().mediasSemana(), '.');
        mapa[0] = mapa[1] = 'z';
        mapa[static_cast<std::size_t>(M().mediasSemana() - 1)] = 'p';
        const std::string antes(mapa.data(), static_cast<std::size_t>(M().mediasSemana()));
        QTemporaryDir fuera;
        ExportarCiencias(fuera);
        if (QTest::currentTestFailed()) return;
        PulsarConCarpeta("BImportarDepart", fuera.path());
        QCOMPARE(Mensajes(), std::vector<std::string>{"Proceso terminado"});
        QCOMPARE(std::string(M().Profes[1].CUAD.data(), antes.size()), antes);
        Tabla prof(modulo_->dm.FDConnection, "Prof", "N");
        prof.Abrir();
        QVERIFY(prof.Localizar({"ABREV"}, {Valor::Texto("LUIS")}));
        QCOMPARE(prof.Campo("CUAD").ComoTexto().substr(0, antes.size()), antes);
    }

    // The copy another department returned, brought in while this one is
    // shown: its counts would land on this department's line of the same
    // subject, level and course. It is refused and nothing changes.
    void unaCopiaDeOtroDepartamentoNoSeAplica() {
        M().AsigDeparts[0].MARCA = 1;
        QTemporaryDir fuera;
        ExportarCiencias(fuera);
        if (QTest::currentTestFailed()) return;
        {
            Conexion c(fuera.filePath(QStringLiteral("quildadep.db")).toStdString());
            c.Ejecutar("UPDATE Depart SET DEPART = 'Letras'");
            c.Ejecutar("UPDATE Profe SET DEPART = 'Letras', ABREV = 'PEPE', CUAD = 'zzzz' || substr(CUAD, 5)");
            c.Ejecutar("UPDATE AsigDeProf SET PROF = 'PEPE', NGRUPOSPROF = 3");
        }
        const TCuadrante mapa = M().Profes[3].CUAD;  // PEPE
        PulsarConCarpeta("BImportarDepart", fuera.path());
        QCOMPARE(Mensajes(), std::vector<std::string>{"No hay datos de este departamento."});
        for (int k = 0; k < 10; ++k) QVERIFY(M().AsigDeparts[0].PR[static_cast<std::size_t>(k)].vacio());
        QVERIFY(M().Profes[3].CUAD == mapa);
        QVERIFY(!Horario().DatosModificados);
    }

    // Lines typed one after the other get the next numbers of the
    // department, so the faults of "Crear Asignaturas" name each its own
    // line (and the fault list's jump finds it).
    void lasLineasNuevasTomanElNumeroSiguiente() {
        Departamentos({"Ciencias"});
        CrearMarco();
        RejillaDatos& r = MostrarDepart();
        QCOMPARE(r.modelo().rowCount(), 2);
        for (int fila : {2, 3}) {
            PulsarCelda(r, fila - 1, "NHORAS");
            QTest::keyClick(&r, Qt::Key_Down);
            QApplication::processEvents();
            QCOMPARE(r.modelo().rowCount(), fila + 1);
            Teclear(r, fila, "ASIG", QStringLiteral("MAT"));
            Teclear(r, fila, "NIVEL", QStringLiteral("ESO"));
        }
        QCOMPARE(Celda(r, 2, "N"), QStringLiteral("3"));
        QCOMPARE(Celda(r, 3, "N"), QStringLiteral("4"));
        QTest::mouseClick(marco_->findChild<QPushButton*>(QStringLiteral("BCrearAsignaturas")), Qt::LeftButton);
        QApplication::processEvents();
        const QStringList faltas = TextosDeFaltas(modulo_->dm.FDConnectionTemp);
        for (const char* n : {"3", "4"})
            QVERIFY2(faltas.contains(QStringLiteral("Nivel desconocido en l\u00EDnea n\u00BA ") + QLatin1String(n)),
                     qPrintable(faltas.join(QLatin1Char('|'))));
    }

    // A returned map holding characters that are no map codes: they come
    // in free ('.'), and the closing message lists the teacher changed.
    void losCodigosQueNoSonDeMapaSeLimpianYSeListan() {
        M().AsigDeparts[0].MARCA = 1;
        QTemporaryDir fuera;
        ExportarCiencias(fuera);
        if (QTest::currentTestFailed()) return;
        {
            Conexion c(fuera.filePath(QStringLiteral("quildadep.db")).toStdString());
            c.Ejecutar("UPDATE Profe SET CUAD = 'xQ7' || char(1) || substr(CUAD, 5) WHERE ABREV = 'ANA'");
        }
        PulsarConCarpeta("BImportarDepart", fuera.path());
        QCOMPARE(Mensajes(), std::vector<std::string>{
                                 "Proceso terminado\nANA: 3 caracteres que no son c\xF3" "digos de mapa, puestos como '.'\n"});
        QCOMPARE(std::string(M().Profes[0].CUAD.data(), 5), std::string("x...."));
    }

    // Folders that do not serve: the program's own departments folder (in
    // any letter case) for either button, a folder without the file, and a
    // cancelled dialog that says nothing.
    void carpetasQueNoSirven_data() {
        QTest::addColumn<QByteArray>("boton");
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<QString>("mensaje");
        const QString propia = QString::fromStdString(EnCarpetaPrograma(CarpetaDepartamentos));
        QTest::newRow("exportar a la propia") << QByteArray("BExportarDepart") << propia
                                              << QStringLiteral("No se puede exportar a esta carpeta.");
        QTest::newRow("importar de la propia") << QByteArray("BImportarDepart") << propia
                                               << QStringLiteral("No se puede importar desde esta carpeta.");
        QTest::newRow("importar de una vacia") << QByteArray("BImportarDepart") << QDir::tempPath()
                                               << QStringLiteral("No hay datos para importar");
        QTest::newRow("exportar cancelado") << QByteArray("BExportarDepart") << QString() << QString();
        QTest::newRow("importar cancelado") << QByteArray("BImportarDepart") << QString() << QString();
    }
    void carpetasQueNoSirven() {
        QFETCH(QByteArray, boton);
        QFETCH(QString, carpeta);
        QFETCH(QString, mensaje);
        M().AsigDeparts[0].MARCA = 1;
        Departamentos({"Ciencias"});
        CrearMarco();
        MostrarDepart();
        QTemporaryDir vacia;
        PulsarConCarpeta(boton.constData(), carpeta == QDir::tempPath() ? vacia.path() : carpeta);
        const std::vector<std::string> textos = Mensajes();
        if (mensaje.isEmpty()) {
            QVERIFY(textos.empty());
        } else {
            QCOMPARE(textos, std::vector<std::string>{mensaje.toStdString()});
        }
        QCOMPARE(int(M().AsigDeparts[0].NGR[0]), 0);
    }

    // "Enviar selección a Departamentos" from the subject-line tab: only the
    // selected line reaches the department chosen in the search dialog; a
    // cancelled dialog sends nothing.
    void enviarSeleccionADepartamentos_data() {
        QTest::addColumn<bool>("aceptar");
        QTest::newRow("aceptado") << true;
        QTest::newRow("cancelado") << false;
    }
    void enviarSeleccionADepartamentos() {
        QFETCH(bool, aceptar);
        DosLineasDeMat();
        RejillaDatos& r = SeleccionarPrimeraFila(TMarcoDatos::TabAsig, "ASIG");
        QCOMPARE(r.modelo().rowCount(), 2);
        QCOMPARE(r.Seleccion().size(), std::size_t(1));
        const QString enviado = Celda(r, 0, "PROF");
        QVERIFY(marco_->findChild<QAction*>(QStringLiteral("MEnviaraDepart"))->isEnabled());
        GuionModal guion;
        guion.Esperar("wwSearchDialogDepart", [aceptar](QWidget* w) {
            if (!aceptar) return QTest::mouseClick(Boton(w, "BCancelar"), Qt::LeftButton);
            QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("EditCaracteres")), QStringLiteral("Let"));
            QTest::mouseClick(Boton(w, "BAceptar"), Qt::LeftButton);
        });
        guion.Empezar();
        marco_->findChild<QAction*>(QStringLiteral("MEnviaraDepart"))->trigger();
        QApplication::processEvents();
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QCOMPARE(QString::fromStdString(modulo_->dm.TablaDepart.Campo("DEP").ComoUtf8()),
                 aceptar ? QStringLiteral("Letras") : QStringLiteral("Ciencias"));
        QCOMPARE(M().NumAsigDepart, aceptar ? 4 : 3);
        Tabla lineas(modulo_->dm.FDConnection, "AsigDepart", "ID");
        lineas.Abrir();
        QCOMPARE(lineas.NumeroRegistros(), aceptar ? 4 : 3);
        if (!aceptar) return;
        const TAsigDepart& nueva = M().AsigDeparts[3];
        QCOMPARE(QString::fromLatin1(nueva.DEPART.str()), QStringLiteral("Letras"));
        QCOMPARE(QString::fromLatin1(nueva.NIVEL.str()), QStringLiteral("BACH"));
        QCOMPARE(QString::fromLatin1(nueva.PR[0].str()), enviado);
        QVERIFY(nueva.PR[1].vacio());
        QCOMPARE(QString::fromLatin1(nueva.GRUPOS.str()), QStringLiteral("B"));
    }

    // Rows of a grid that holds no subject lines carry ids of other tables:
    // sending them would fold into the department the subject lines that
    // happen to have those ids. Nothing is sent, and no department is asked.
    void enviarDesdeOtraRejillaNoMandaNada_data() {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QByteArray>("campo");
        QTest::newRow("nombres de asignatura") << int(TMarcoDatos::TabNomAsg) << QByteArray("ABREV");
        QTest::newRow("departamentos") << int(TMarcoDatos::TabDepart) << QByteArray("ASIG");
    }
    void enviarDesdeOtraRejillaNoMandaNada() {
        QFETCH(int, pestana);
        QFETCH(QByteArray, campo);
        DosLineasDeMat();
        QCOMPARE(SeleccionarPrimeraFila(pestana, campo.constData()).Seleccion().size(), std::size_t(1));
        // The command is off there, as the others that do nothing in a grid.
        QVERIFY(!marco_->findChild<QAction*>(QStringLiteral("MEnviaraDepart"))->isEnabled());
        QVERIFY(marco_->findChild<QAction*>(QStringLiteral("MCopiar"))->isEnabled());
        Tabla& departamentos = modulo_->dm.TablaDepart;
        const std::string departamento = departamentos.Activa() ? departamentos.Campo("DEP").ComoTexto() : "";
        GuionModal guion;
        guion.Esperar("wwSearchDialogDepart", [](QWidget* w) {
            QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("EditCaracteres")), QStringLiteral("Let"));
            QTest::mouseClick(Boton(w, "BAceptar"), Qt::LeftButton);
        });
        guion.Empezar();
        marco_->findChild<QAction*>(QStringLiteral("MEnviaraDepart"))->trigger();
        QApplication::processEvents();
        guion.Terminar();
        QCOMPARE(M().NumAsigDepart, 3);
        Tabla lineas(modulo_->dm.FDConnection, "AsigDepart", "ID");
        lineas.Abrir();
        QCOMPARE(lineas.NumeroRegistros(), 3);
        if (departamentos.Activa()) QCOMPARE(departamentos.Campo("DEP").ComoTexto(), departamento);
        QCOMPARE(guion.pasos.size(), std::size_t(1));  // never asked
        QVERIFY(guion.inesperadas.isEmpty());
    }

    // An empty table of departments gets "-" when the tab shows.
    void sinDepartamentosApareceElGuion() {
        CrearMarco();
        MostrarDepart();
        QCOMPARE(Rotulo(*marco_, "LDepartDepart2"), QStringLiteral("-"));
        Tabla& d = modulo_->dm.TablaDepart;
        QCOMPARE(d.NumeroRegistros(), 1);
    }
};

QTEST_MAIN(PruebaDepartamentos)
#include "prueba_departamentos.moc"
