// The tab of the teachers' subject plan, the plan assignments listed on the
// teachers' tab and the connections tab with the colours of a connection,
// driven by clicks and keys. With MEDRANTO_CAPTURAS naming a folder, a
// picture of both tabs is left there.
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "app/ventanas/form_color.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/marco_prueba.h"
#include "comun/modulo_ventanas.h"
#include "comun/teclado_marco.h"
#include "dataentry/marco_datos.h"
#include "editors/distri_conex.h"
#include "model/errores_entrada.h"
#include "model/modelo.h"
#include "model/utilidades.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

using namespace medranto;

namespace {

using namespace marco_prueba;

// A line with the default session pattern of its hours.
TAsignatura& LineaDe(int id, const char* asig, const char* grup, const char* prof, const char* horas) {
    return Linea(id, asig, grup, prof, "", horas, SesionesPorDefecto(horas).c_str());
}

// Subjects MAT, LEN, FIS; teachers ANA, LUIS; groups 1A, 1B of ESO 1; a
// line of MAT in 1A whose teacher is to be chosen (3 hours) and its plan
// line, which gives ANA two groups.
void Centro() {
    Nombre(0, "MAT", "Matem\xE1ticas");
    Nombre(1, "LEN", "Lengua");
    Nombre(2, "FIS", "F\xEDsica");
    Recurso(TipoRecurso::Prof, 0, "ANA");
    Recurso(TipoRecurso::Prof, 1, "LUIS");
    Recurso(TipoRecurso::Grup, 0, "1A");
    Recurso(TipoRecurso::Grup, 1, "1B");
    LineaDe(0, "MAT", "1A", "*", "3");
    LineaDe(1, "LEN", "1A", "LUIS", "4");
    M().usarProfIndet = 1;
    TAsigProf& plan = M().AsigProfs[0];
    plan.id = 0;
    plan.nomAsig = 0;
    plan.ASIG.asignar("MAT");
    plan.NIVEL.asignar("ESO");
    plan.CURSO.asignar("1");
    plan.PR[0].asignar("ANA");
    plan.profs[0] = 0;
    plan.NGR[0] = 2;
    M().NumAsigProf = 1;
}

// Adds a normal connection 5 (LEN of 1A and FIS of 1B) and a flexible one,
// 12 (MAT and LEN of 1B, FIS of 1A), whose background colour is out of range.
void Conexiones() {
    LineaDe(1, "LEN", "1A", "LUIS", "4").NCON = 5;
    LineaDe(2, "FIS", "1B", "ANA", "2").NCON = 5;
    LineaDe(3, "MAT", "1B", "ANA", "2").NCONFLEX = 12;
    LineaDe(4, "LEN", "1B", "LUIS", "2").NCONFLEX = 12;
    LineaDe(5, "FIS", "1A", "LUIS", "2").NCONFLEX = 12;
    M().usarConexFlex = 1;
    M().Conexiones[12].ColorFondo = 16777215;
    M().Conexiones[12].EstiloFondo = 8;
}

QStringList Columna(RejillaDatos& r, const char* campo) {
    QStringList valores;
    for (int f = 0; f < r.modelo().rowCount(); ++f) valores << Celda(r, f, campo);
    return valores;
}

QStringList Elementos(const QListWidget& lista) {
    QStringList textos;
    for (int i = 0; i < lista.count(); ++i) textos << lista.item(i)->text();
    return textos;
}

}  // namespace

class PruebaPlanConex : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMarcoDatos> marco_;

    void Crear() {
        marco_ = std::make_unique<TMarcoDatos>(nullptr, 0);
        marco_->resize(1300, 520);
        marco_->show();
        marco_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(marco_.get()));
    }
    RejillaDatos& Pestana(TMarcoDatos::Pagina p) {
        Mecanografo(*marco_).Pestana(p);
        QApplication::processEvents();
        return *marco_->rejilla(p);
    }
    QPushButton* Boton(const char* nombre) { return marco_->findChild<QPushButton*>(QString::fromLatin1(nombre)); }
    // The text shown by a click on a "Conexiones usadas" button.
    std::string ConexionesMostradas(const char* boton) {
        auto& mostrados = modulo_->mensajes.mostrados;
        mostrados.clear();
        QTest::mouseClick(Boton(boton), Qt::LeftButton);
        if (mostrados.size() != 1) return "?";
        if (mostrados[0].titulo != "Conexiones usadas" || mostrados[0].flags != 0) return "!";
        return mostrados[0].texto;
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        QVERIFY(CrearModelo() == 1);
        modulo_ = std::make_unique<ModuloConPuertos>();
    }
    void init() {
        QVERIFY(EmpezarDeCero(*modulo_));
        Centro();
        modulo_->mensajes.mostrados.clear();
    }
    void cleanup() { marco_.reset(); }
    void cleanupTestCase() { modulo_.reset(); }

    // A new plan row is a line of the plan only once a subject is chosen;
    // teachers and group counts reach the model as they are typed.
    void unaFilaNuevaDelPlan() {
        Crear();
        RejillaDatos& r = Pestana(TMarcoDatos::TabAsigProf);
        Mecanografo teclas(*marco_);
        QCOMPARE(r.modelo().rowCount(), 1);
        Pulsar(r, 0, "NIVEL");
        QTest::keyClick(&r, Qt::Key_Down);  // a new row
        QApplication::processEvents();
        QCOMPARE(r.modelo().rowCount(), 2);
        QCOMPARE(Celda(r, 1, "ASIG"), QStringLiteral("."));
        const int id = r.tabla().Campo("ID").ComoEntero();
        QVERIFY(id > 0 && id < MaxAsigProf);
        const TAsigProf& p = M().AsigProfs[static_cast<std::size_t>(id)];
        Pulsar(r, 1, "CURSO");  // another cell
        QCOMPARE(Celda(r, 1, "ASIG"), QStringLiteral("-"));
        QVERIFY(p.ASIG.vacio());
        QCOMPARE(p.nomAsig, IdVacio);
        teclas.Celda(r, 1, "ASIG", QStringLiteral("LEN"));
        QCOMPARE(QByteArray(p.ASIG.str()), QByteArray("LEN"));
        QCOMPARE(p.nomAsig, 1);
        teclas.Celda(r, 1, "PR1", QStringLiteral("ZZ"));
        teclas.Celda(r, 1, "NGR1", QStringLiteral("4"));
        teclas.Celda(r, 1, "PR2", QStringLiteral("LUIS"));
        teclas.Celda(r, 1, "NGR2", QStringLiteral("3"));
        teclas.Celda(r, 1, "PR3", QStringLiteral("*"));
        QCOMPARE(QByteArray(p.PR[0].str()), QByteArray("ZZ"));  // unknown: kept, counts nothing
        QCOMPARE(p.profs[0], IdVacio);
        QCOMPARE(int(p.NGR[0]), 0);
        QCOMPARE(p.profs[1], 1);
        QCOMPARE(int(p.NGR[1]), 3);
        QVERIFY(p.PR[2].vacio());
        QCOMPARE(p.profs[2], IdVacio);
        QVERIFY(Horario().DatosModificados);
        // A count past 127 is refused with a message; the cell takes back the model's count.
        modulo_->mensajes.mostrados.clear();
        teclas.Celda(r, 1, "NGR2", QStringLiteral("200"));
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(1));
        QVERIFY(modulo_->mensajes.mostrados[0].texto.find("127") != std::string::npos);
        QCOMPARE(Celda(r, 1, "NGR2"), QStringLiteral("3"));
        QCOMPARE(int(p.NGR[1]), 3);
        // A count of 0 is written back as an empty cell when the tab shows again.
        teclas.Celda(r, 1, "NGR2", QStringLiteral("0"));
        QCOMPARE(int(p.NGR[1]), 0);
        Pestana(TMarcoDatos::TabNomAsg);
        RejillaDatos& otra = Pestana(TMarcoDatos::TabAsigProf);
        QCOMPARE(otra.modelo().rowCount(), 2);
        QCOMPARE(Columna(otra, "ASIG"), (QStringList{QStringLiteral("LEN"), QStringLiteral("MAT")}));
        const int fila = Columna(otra, "ASIG").indexOf(QStringLiteral("LEN"));
        QCOMPARE(Celda(otra, fila, "NGR2"), QString());
        QCOMPARE(Celda(otra, fila, "PR3"), QString());
        QVERIFY(modulo_->dm.FDConnection.Consultar("SELECT NGR2 FROM AsigProf WHERE ASIG = 'LEN'").nulo());
    }

    // The teachers' tab lists the plan assignments of its current teacher.
    void elProfesorMuestraSusAsignacionesDelPlan() {
        M().AsigProfs[0].PR[3].asignar("ANA");
        M().AsigProfs[0].profs[3] = 0;
        M().AsigProfs[0].NGR[3] = 1;
        Crear();
        Pestana(TMarcoDatos::TabProfes);
        const PaginaRecurso& p = marco_->paginaRecurso(TipoRecurso::Prof);
        QVERIFY(p.listaPlan);
        QCOMPARE(DataMod->TablaProf.Campo("ABREV").ComoTexto(), std::string("*"));
        QCOMPARE(p.listaPlan->count(), 0);  // the row of the undetermined teacher
        QTest::mouseClick(p.navegador->boton(BotonNavegador::Siguiente), Qt::LeftButton);
        QCOMPARE(DataMod->TablaProf.Campo("ABREV").ComoTexto(), std::string("ANA"));
        QCOMPARE(Elementos(*p.listaPlan), (QStringList{QStringLiteral("2 grups de MAT niv ESO cur 1 (6.0 h)"),
                                                       QStringLiteral("1 grups de MAT niv ESO cur 1 (3.0 h)")}));
        Capturar(*marco_, "plan_del_profesor");
        QTest::mouseClick(p.navegador->boton(BotonNavegador::Siguiente), Qt::LeftButton);
        QCOMPARE(p.listaPlan->count(), 0);
    }

    // Without connections the tab has nothing to walk and nothing to edit.
    void sinConexiones() {
        Crear();
        RejillaDatos& r = Pestana(TMarcoDatos::TabConex);
        const PaginaConex& c = marco_->paginaConex();
        QVERIFY(!r.isEnabled());
        QVERIFY(!r.isVisible());
        QVERIFY(!c.navegador->boton(BotonNavegador::Siguiente)->isEnabled());
        QVERIFY(!c.navegador->boton(BotonNavegador::Primero)->isEnabled());
        QCOMPARE(c.numero->text(), QString());
        QVERIFY(modulo_->dm.TablaConex.Vacia());
        Pestana(TMarcoDatos::TabAsig);
        QCOMPARE(ConexionesMostradas("BConexUsadasAsig"), std::string());
    }

    // The connections are walked one by one, each with its member lines in
    // the grid's order, numbered as in the whole table (FIS 1B first of
    // the subject order, LEN 1A third).
    void lasConexionesConSusMiembros() {
        Conexiones();
        Crear();
        Pestana(TMarcoDatos::TabAsig);
        QCOMPARE(ConexionesMostradas("BConexUsadasAsig"), std::string("5 12 "));
        Pestana(TMarcoDatos::TabGrupos);
        QCOMPARE(ConexionesMostradas("BConexUsadasGrup"), std::string("5 12 "));
        RejillaDatos& r = Pestana(TMarcoDatos::TabConex);
        const PaginaConex& c = marco_->paginaConex();
        QVERIFY(r.isVisible());
        QVERIFY(r.isEnabled());
        QCOMPARE(c.numero->text(), QStringLiteral("005"));
        QVERIFY(!c.flex->isVisible());
        QCOMPARE(Columna(r, "GRUP"), (QStringList{QStringLiteral("1B"), QStringLiteral("1A")}));  // FIS, LEN
        QCOMPARE(Columna(r, "N"), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
        Capturar(*marco_, "conexion_normal");
        QTest::mouseClick(c.navegador->boton(BotonNavegador::Siguiente), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(c.numero->text(), QStringLiteral("012"));
        QVERIFY(c.flex->isVisible());
        // The distribution panel follows the current connection.
        QVERIFY(marco_->panelConex() && marco_->panelConex()->isVisible());
        QCOMPARE(marco_->panelConex()->ConexActual(), 12);
        QCOMPARE(Columna(r, "ASIG"), (QStringList{QStringLiteral("FIS"), QStringLiteral("LEN"), QStringLiteral("MAT")}));
        QCOMPARE(Columna(r, "NCONFLEX"), QStringList(3, QStringLiteral("012")));
        QCOMPARE(Columna(r, "N"), (QStringList{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6")}));
        // Colours out of range were repaired in the model and the table.
        QCOMPARE(M().Conexiones[12].ColorFondo, ColorConex(12));
        QCOMPARE(M().Conexiones[12].EstiloFondo, 0);
        QCOMPARE(modulo_->dm.FDConnection.Consultar("SELECT ESTILOFOND FROM Conex WHERE ABREV = 12").ComoEntero(), 0);
        Capturar(*marco_, "conexion_flexible");
        // The mark brings the marked connection back.
        QTest::mouseClick(c.navegador->boton(BotonNavegador::Primero), Qt::LeftButton);
        QTest::mouseClick(c.marcar, Qt::LeftButton);
        QTest::mouseClick(c.navegador->boton(BotonNavegador::Ultimo), Qt::LeftButton);
        QCOMPARE(c.numero->text(), QStringLiteral("012"));
        QTest::mouseClick(c.irAMarca, Qt::LeftButton);
        QCOMPARE(c.numero->text(), QStringLiteral("005"));
        QCOMPARE(r.modelo().rowCount(), 2);
        QCOMPARE(marco_->panelConex()->ConexActual(), 5);
        Pestana(TMarcoDatos::TabAsigProf);
        QVERIFY(marco_->panelConex()->isHidden());
        Capturar(*marco_, "plan_profesores");
    }

    // The lines a filter of the subject-line grid hides are lines of the
    // timetable all the same: the connections tab, shown while the quick
    // filter leaves the lines of 1B only, still builds every connection from
    // all the lines, and a run started then keeps every line in the table.
    void unFiltroDeLasLineasNoQuitaLineasAlModelo() {
        Conexiones();
        for (int linea : {1, 2, 3, 4, 5}) {
            TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(linea)];
            a.SESICON.asignar("1");
            if (linea >= 3) a.NIVELCON = static_cast<int16_t>(linea - 2);
        }
        Crear();
        RejillaDatos& lineas = Pestana(TMarcoDatos::TabAsig);
        QLineEdit* grupo = marco_->panelFiltro().caja(FiltroAsig::Grup)->lineEdit();
        QTest::mouseClick(grupo, Qt::LeftButton);
        QTest::keyClicks(grupo, QStringLiteral("1B"));
        QTest::keyClick(grupo, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(ErroresEnAsig, 0);
        QCOMPARE(Columna(lineas, "GRUP"), QStringList(3, QStringLiteral("1B")));
        RejillaDatos& r = Pestana(TMarcoDatos::TabConex);
        QCOMPARE(marco_->paginaConex().numero->text(), QStringLiteral("005"));
        QCOMPARE(Columna(r, "GRUP"), (QStringList{QStringLiteral("1B"), QStringLiteral("1A")}));
        QCOMPARE(M().NumAsig, 6);
        QCOMPARE(QByteArray(M().Asignaturas[1].ASIG.str()), QByteArray("LEN"));
        QCOMPARE(M().Conexiones[5].NFil, 2);
        ModeloATablaAsig(modulo_->dm);  // as a run from the menu does first
        QCOMPARE(modulo_->dm.FDConnection.Consultar("SELECT COUNT(*) FROM Asig").ComoEntero(), 6);
        QCOMPARE(Columna(Pestana(TMarcoDatos::TabAsig), "GRUP"), QStringList(3, QStringLiteral("1B")));
    }

    // "Buscar conexión" on the navigator: the number typed finds the
    // connection, which the tab then shows with its member lines and the
    // distribution panel; Cancel moves nothing.
    void buscarConexion() {
        Conexiones();
        Crear();
        RejillaDatos& r = Pestana(TMarcoDatos::TabConex);
        const PaginaConex& c = marco_->paginaConex();
        QToolButton* buscar = c.navegador->boton(BotonNavegador::Buscar);
        QVERIFY(buscar && buscar->isVisible() && buscar->isEnabled());
        QCOMPARE(buscar->toolTip(), QStringLiteral("Buscar conexi\u00F3n"));
        // case: keys typed (the list shows the numbers as stored), button
        // pressed, connection shown after, its first member's subject
        const std::vector<std::tuple<const char*, const char*, const char*, const char*>> casos = {
            {"12", "BAceptar", "012", "FIS"},
            {"5", "BCancelar", "012", "FIS"},
            {"5", "BAceptar", "005", "FIS"},
            {"1", "BAceptar", "012", "FIS"},
        };
        for (const auto& [teclas, boton, numero, primera] : casos) {
            QString titulo;
            GuionModal guion;
            guion.Esperar("wwSearchDialogConex", [&titulo, teclas = teclas, boton = boton](QWidget* w) {
                titulo = w->windowTitle();
                QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("EditCaracteres")), QString::fromLatin1(teclas));
                QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
            });
            r.FijarCampoActivo("ASIG");
            guion.Empezar();
            QTest::mouseClick(buscar, Qt::LeftButton);
            guion.Terminar();
            QVERIFY2(guion.pasos.empty(), teclas);
            QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
            QCOMPARE(titulo, QStringLiteral("Buscar conexi\u00F3n"));
            QApplication::processEvents();
            QCOMPARE(c.numero->text(), QString::fromLatin1(numero));
            QCOMPARE(marco_->panelConex()->ConexActual(), QString::fromLatin1(numero).toInt());
            QCOMPARE(Celda(r, 0, "ASIG"), QString::fromLatin1(primera));
            QCOMPARE(r.modelo().rowCount(), QString::fromLatin1(numero) == QStringLiteral("012") ? 3 : 2);
            QCOMPARE(r.CampoActivo(), std::string("EDIFICIO"));
        }
        Capturar(*marco_, "buscar_conexion");
    }

    // The colour dialog of the distribution panel starts from the current
    // connection's row; OK writes the row and the model, Cancel nothing.
    void elColorDeLaConexion() {
        Conexiones();
        Crear();
        Pestana(TMarcoDatos::TabConex);
        QCOMPARE(marco_->paginaConex().numero->text(), QStringLiteral("005"));
        TFormDistriConex* panel = marco_->panelConex();
        QVERIFY(panel && panel->isVisible());
        const int32_t fondoAntes = M().Conexiones[5].ColorFondo;
        auto fila = [this](const char* campo) {
            return modulo_->dm.FDConnection.Consultar(std::string("SELECT ") + campo + " FROM Conex WHERE ABREV = 5").ComoEntero();
        };
        for (const bool aceptar : {false, true}) {
            bool visto = false;
            QTimer::singleShot(0, this, [&visto, aceptar, fondoAntes] {
                auto* d = qobject_cast<TFormColor*>(QApplication::activeModalWidget());
                QVERIFY(d);
                QCOMPARE(d->windowTitle(), QStringLiteral("Color de la conexi\u00F3n en el horario"));
                QCOMPARE(d->ColorFondo, fondoAntes);
                d->ColorFondo = 0x00FF00;
                d->ColorLetra = 0x0000FF;
                QTest::keyClick(d->findChild<QComboBox*>(QStringLiteral("ComboBoxEstilo")), Qt::Key_End);  // the last brush
                QCOMPARE(d->EstiloFondo, NumEstilosPincel - 1);
                QTest::mouseClick(d->findChild<QPushButton*>(aceptar ? QStringLiteral("BOK") : QStringLiteral("BCancelar")),
                                  Qt::LeftButton);
                visto = true;
            });
            QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("BColorConex")), Qt::LeftButton);
            QVERIFY(visto);
            const TConexion& con = M().Conexiones[5];
            if (!aceptar) {
                QCOMPARE(con.ColorFondo, fondoAntes);
                QCOMPARE(fila("COLORFONDO"), int64_t(fondoAntes));
                continue;
            }
            QCOMPARE(fila("COLORFONDO"), int64_t(0x00FF00));
            QCOMPARE(fila("COLORFUENT"), int64_t(0x0000FF));
            QCOMPARE(fila("ESTILOFOND"), int64_t(NumEstilosPincel - 1));
            QCOMPARE(con.ColorFondo, 0x00FF00);
            QCOMPARE(con.ColorFuente, 0x0000FF);
            QCOMPARE(con.EstiloFondo, NumEstilosPincel - 1);
            QCOMPARE(M().Conexiones[12].ColorFondo, ColorConex(12));  // the other connection keeps its colours
        }
    }
};

QTEST_MAIN(PruebaPlanConex)
#include "prueba_plan_conex.moc"
