// The lookups of the data frame driven by keys and clicks: which subject
// names the list of a line offers (all, the catalogue of the group's level
// and course, activities), its two buttons, OK and Cancel, the level and
// course lists, the activity mark of a used activity, the department box;
// moving through teachers and rooms, renaming them, the navigator's search
// and the filter combos. With MEDRANTO_CAPTURAS naming a folder, a picture
// of a list open over the subject lines is left there.
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/modulo.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "dataentry/marco_datos.h"
#include "model/asignaclav.h"
#include "model/modelo.h"
#include "model/utilidades.h"
#include "platform/db/base_datos.h"
#include "platform/db/tabla.h"
#include "platform/grid/lista_busqueda.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

using namespace medranto;

namespace {

TRecurso& Recurso(TipoRecurso tipo, int id, const char* abrev, const char* nivel = "", const char* curso = "") {
    TModelo& m = M();
    TRecurso& r = m.recursos(tipo)[static_cast<std::size_t>(id)];
    r.id = id;
    r.N = id + 1;
    r.ABREV.asignar(abrev);
    r.NOMBRE.asignar(abrev);
    r.NIVEL.asignar(nivel);
    r.CURSO.asignar(curso);
    int32_t& cuenta = tipo == TipoRecurso::Prof ? m.NumProfes : tipo == TipoRecurso::Grup ? m.NumGrupos : m.NumAulas;
    cuenta = std::max(cuenta, id + 1);
    return r;
}

void Nombre(int id, const char* abrev, const char* nivel, const char* curso, uint8_t actividad = 0) {
    TNomAsig& n = M().NomAsigs[static_cast<std::size_t>(id)];
    n.id = id;
    n.ABREV.asignar(abrev);
    n.NOMBRE.asignar(abrev);
    n.DENIVEL.asignar(nivel);
    n.DECURSO.asignar(curso);
    n.POND = 1;
    n.ACTIV = actividad;
    M().NumNomAsig = std::max(M().NumNomAsig, id + 1);
}

TAsignatura& Linea(int id, const char* asig, const char* grup, const char* prof, std::vector<const char*> aulas) {
    TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(id)];
    a.id = id;
    a.ASIG.asignar(asig);
    a.GRUP.asignar(grup);
    a.PROF.asignar(prof);
    for (std::size_t k = 0; k < aulas.size(); ++k) a.AULA[k].asignar(aulas[k]);
    a.NHORAS.asignar("2");
    a.SESI.asignar("11");
    a.CUAD.fill('.');
    M().NumAsig = std::max(M().NumAsig, id + 1);
    return a;
}

// Six subject names (two activities, one of them used by a line), two
// teachers, a group of ESO 1 and one without level, two rooms, five lines
// (one with two rooms) and a plan line of ANA.
void Centro() {
    Nombre(0, "MAT", "ESO", "1");
    Nombre(1, "LEN", "ESO", "");
    Nombre(2, "FIS", "ESO", "2");
    Nombre(3, "HIS", "BACH", "1");
    Nombre(4, "REC", "", "", 1);
    Nombre(5, "TUT", "", "", 1);
    Recurso(TipoRecurso::Prof, 0, "ANA");
    Recurso(TipoRecurso::Prof, 1, "LUIS");
    Recurso(TipoRecurso::Grup, 0, "1A", "ESO", "1");
    Recurso(TipoRecurso::Grup, 1, "2X");
    Recurso(TipoRecurso::Aula, 0, "LAB");
    Recurso(TipoRecurso::Aula, 1, "AUL");
    Linea(0, "MAT", "1A", "ANA", {"LAB"});
    TAsignatura& conActividad = Linea(1, "LEN", "1A", "LUIS", {});
    conActividad.ACTIV.asignar("TUT");
    conActividad.IdActiv = 5;
    Linea(2, "HIS", "", "ANA", {});
    Linea(3, "FIS", "2X", "LUIS", {"LAB", "AUL"});
    Linea(4, "LEN", "1A", "ANA", {"AUL"});
    TAsigProf& plan = M().AsigProfs[0];
    plan.id = 0;
    plan.ASIG.asignar("MAT");
    plan.NIVEL.asignar("ESO");
    plan.CURSO.asignar("1");
    plan.PR[0].asignar("ANA");
    plan.profs[0] = 0;
    M().NumAsigProf = 1;
    ClavesPendientes = 1;
    AsignaClav();
}

// The optional catalogue with two subjects of ESO 1 and one of ESO 2, and
// the file whose presence lets the lookups use it.
void Catalogo() {
    QDir().mkpath(QString::fromStdString(EnCarpetaPrograma("QTEMP")));
    BaseDatos bd(EnCarpetaPrograma("QTEMP/MATIB.DB"));
    bd.Conectar();
    bd.CrearTabla("MatIB", {{"ABREV", "TEXT(10)"}, {"NOMBRE", "TEXT(80)"}, {"NIVEL", "TEXT(5)"}, {"CURSO", "TEXT(3)"}});
    for (auto [abrev, curso] : {std::pair{"ALG", "1"}, {"GEO", "1"}, {"TRI", "2"}})
        bd.Ejecutar("INSERT INTO MatIB VALUES (?, ?, 'ESO', ?)", {Valor::Texto(abrev), Valor::Texto(abrev), Valor::Texto(curso)});
    bd.Desconectar();
    QFile dbf(QString::fromStdString(EnCarpetaPrograma("QTEMP/MATIB.DBF")));
    QVERIFY(dbf.open(QIODevice::WriteOnly));
}

void QuitarCatalogo() { QDir(QString::fromStdString(EnCarpetaPrograma("QTEMP"))).removeRecursively(); }

// Acts on the next modal window once it shows; a window the step left open is closed.
void AlAbrirse(std::function<void(QWidget*)> accion) {
    auto* reloj = new QTimer;
    reloj->setInterval(5);
    QObject::connect(reloj, &QTimer::timeout, [reloj, accion] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        reloj->stop();
        reloj->deleteLater();
        accion(w);
        if (w->isVisible()) QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
    });
    reloj->start();
}

QStringList Claves(QWidget* dialogo) {
    auto* vista = dialogo->findChild<QTableView*>(QStringLiteral("ListaBusqueda"));
    QStringList c;
    for (int f = 0; f < vista->model()->rowCount(); ++f) c << vista->model()->index(f, 0).data().toString();
    return c;
}

QPushButton* BotonDe(QWidget* w, const char* nombre) { return w->findChild<QPushButton*>(QString::fromLatin1(nombre)); }

QString Celda(RejillaDatos& r, int fila, const char* campo) {
    return r.modelo().index(fila, r.modelo().ColumnaDeCampo(campo)).data().toString();
}

int Fila(RejillaDatos& r, const char* campo, const char* valor, const char* campo2 = nullptr, const char* valor2 = nullptr) {
    for (int f = 0; f < r.modelo().rowCount(); ++f)
        if (Celda(r, f, campo) == QLatin1String(valor) && (!campo2 || Celda(r, f, campo2) == QLatin1String(valor2))) return f;
    return -1;
}

void PulsarCelda(RejillaDatos& r, int fila, const char* campo) {
    const QModelIndex i = r.modelo().index(fila, r.modelo().ColumnaDeCampo(campo));
    QTest::mouseClick(r.viewport(), Qt::LeftButton, {}, r.visualRect(i).center());
    QApplication::processEvents();
}

// The lookup combo of a cell, opened with F2 (the window active again
// after a list was closed).
ComboBusqueda* AbrirEditor(RejillaDatos& r, int fila, const char* campo) {
    r.window()->activateWindow();
    if (!QTest::qWaitForWindowActive(r.window())) return nullptr;
    PulsarCelda(r, fila, campo);
    QTest::keyClick(&r, Qt::Key_F2);
    for (ComboBusqueda* c : r.findChildren<ComboBusqueda*>())
        if (c->isVisible()) return c;
    return nullptr;
}

struct Lista {
    QString nombre;
    QStringList claves;
    QString boton1, boton2;
};

// Opens the list of a combo and reads it; `accion` may then act on the dialog.
Lista LeerLista(ComboBusqueda* combo, std::function<void(QWidget*)> accion = {}) {
    Lista l;
    AlAbrirse([&](QWidget* w) {
        l.nombre = w->objectName();
        l.claves = Claves(w);
        l.boton1 = BotonDe(w, "BUsuario1") && BotonDe(w, "BUsuario1")->isVisible() ? BotonDe(w, "BUsuario1")->text() : QString();
        l.boton2 = BotonDe(w, "BUsuario2") && BotonDe(w, "BUsuario2")->isVisible() ? BotonDe(w, "BUsuario2")->text() : QString();
        if (accion) accion(w);
    });
    QTest::keyClick(combo->editor(), Qt::Key_F4);
    return l;
}

void Capturar(QWidget& fondo, QWidget& dialogo, const char* nombre) {
    const QByteArray carpeta = qgetenv("MEDRANTO_CAPTURAS");
    if (carpeta.isEmpty()) return;
    QPixmap foto = fondo.grab();
    QPainter p(&foto);
    const QPoint donde = fondo.mapFromGlobal(dialogo.mapToGlobal(QPoint(0, 0)));
    p.drawPixmap(QPoint(std::max(0, donde.x()), std::max(0, donde.y())), dialogo.grab());
    p.end();
    foto.save(QString::fromLocal8Bit(carpeta) + QLatin1Char('/') + QString::fromLatin1(nombre) + QStringLiteral(".png"));
}

}  // namespace

class PruebaBusquedas : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMarcoDatos> marco_;

    void CrearMarco() {
        marco_.reset();
        marco_ = std::make_unique<TMarcoDatos>(nullptr, 0);
        marco_->resize(1300, 560);
        marco_->show();
        marco_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(marco_.get()));
    }
    RejillaDatos& Pagina(TMarcoDatos::Pagina p) {
        QTabBar* barra = marco_->paginas()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(p).center());
        QApplication::processEvents();
        return *marco_->rejilla(p);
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
        modulo_->mensajes.mostrados.clear();
        M().usarProfIndet = 1;  // the plan tab shows
        Centro();
        CrearMarco();
    }
    void cleanup() {
        marco_.reset();
        QuitarCatalogo();
    }
    void cleanupTestCase() { modulo_.reset(); }

    // Without the catalogue: a line without group lists every name and no
    // buttons; a line of a group offers "Todo" and "Niv<-->NivCur", which
    // alternates between the level with the course or none and exactly the
    // course; "Todo" shows everything again.
    void laListaDeNombresDeUnaLinea() {
        RejillaDatos& r = Pagina(TMarcoDatos::TabAsig);
        const QStringList todos = {"FIS", "HIS", "LEN", "MAT", "REC", "TUT"};
        Lista sinGrupo = LeerLista(AbrirEditor(r, Fila(r, "ASIG", "HIS"), "ASIG"));
        QCOMPARE(sinGrupo.nombre, QStringLiteral("wwDBLookupComboDlgNomAsg"));
        QCOMPARE(sinGrupo.claves, todos);
        QVERIFY(sinGrupo.boton1.isEmpty() && sinGrupo.boton2.isEmpty());

        std::vector<QStringList> vistas;
        Lista conGrupo = LeerLista(AbrirEditor(r, Fila(r, "ASIG", "MAT"), "ASIG"), [&](QWidget* w) {
            for (const char* boton : {"BUsuario2", "BUsuario2", "BUsuario2", "BUsuario1"}) {
                QTest::mouseClick(BotonDe(w, boton), Qt::LeftButton);
                vistas.push_back(Claves(w));
            }
        });
        QCOMPARE(conGrupo.claves, todos);
        QCOMPARE(conGrupo.boton1, QStringLiteral("Todo"));
        QCOMPARE(conGrupo.boton2, QStringLiteral("Niv<-->NivCur"));
        const std::vector<QStringList> esperadas = {{"LEN", "MAT"}, {"MAT"}, {"LEN", "MAT"}, todos};
        QCOMPARE(vistas, esperadas);
    }

    // With the catalogue: a line of a group of ESO 1 lists the catalogue's
    // subjects of ESO 1; a group without level lists only activities; the
    // plan never uses the catalogue and has no buttons; the activity list
    // offers activities only.
    void elCatalogoDelNivelYCursoDelGrupo() {
        Catalogo();
        CrearMarco();
        RejillaDatos& r = Pagina(TMarcoDatos::TabAsig);
        QCOMPARE(LeerLista(AbrirEditor(r, Fila(r, "ASIG", "MAT"), "ASIG")).claves, (QStringList{"ALG", "GEO"}));
        QCOMPARE(LeerLista(AbrirEditor(r, Fila(r, "ASIG", "FIS"), "ASIG")).claves, (QStringList{"REC", "TUT"}));
        const Lista actividades = LeerLista(AbrirEditor(r, Fila(r, "ASIG", "HIS"), "ACTIV"));
        QCOMPARE(actividades.nombre, QStringLiteral("wwDBLookupComboDlgNomActiv"));
        QCOMPARE(actividades.claves, (QStringList{"REC", "TUT"}));

        RejillaDatos& plan = Pagina(TMarcoDatos::TabAsigProf);
        const Lista delPlan = LeerLista(AbrirEditor(plan, 0, "ASIG"));
        QCOMPARE(delPlan.claves, (QStringList{"FIS", "HIS", "LEN", "MAT", "REC", "TUT"}));
        QVERIFY(delPlan.boton1.isEmpty() && delPlan.boton2.isEmpty());
    }

    // OK writes the key into the line, its name and the model; Cancel writes nothing.
    void okEscribeLaClaveYCancelarNo() {
        RejillaDatos& r = Pagina(TMarcoDatos::TabAsig);
        const int fila = Fila(r, "ASIG", "HIS");
        Horario().DatosModificados = false;
        LeerLista(AbrirEditor(r, fila, "PROF"), [](QWidget* w) {
            QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("EditBuscar")), QStringLiteral("lu"));
            QTest::mouseClick(BotonDe(w, "BCancelar"), Qt::LeftButton);
        });
        QApplication::processEvents();
        QCOMPARE(QByteArray(M().Asignaturas[2].PROF.str()), QByteArray("ANA"));
        QVERIFY(!Horario().DatosModificados);
        LeerLista(AbrirEditor(r, fila, "PROF"), [](QWidget* w) {
            QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("EditBuscar")), QStringLiteral("lu"));
            QTest::mouseClick(BotonDe(w, "BAceptar"), Qt::LeftButton);
        });
        QApplication::processEvents();
        QCOMPARE(Celda(r, fila, "PROF"), QStringLiteral("LUIS"));
        QCOMPARE(QByteArray(M().Asignaturas[2].PROF.str()), QByteArray("LUIS"));
        QCOMPARE(M().Asignaturas[2].IdProf, 1);
        QVERIFY(Horario().DatosModificados);
    }

    // A picture of the room list open over the subject lines.
    void fotoDeUnaListaSobreLasLineas() {
        RejillaDatos& r = Pagina(TMarcoDatos::TabAsig);
        LeerLista(AbrirEditor(r, Fila(r, "ASIG", "MAT"), "AULA0"), [this](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Lista de aulas"));
            QCOMPARE(Claves(w), (QStringList{"*", "AUL", "LAB"}));
            w->move(marco_->mapToGlobal(QPoint(300, 120)));
            Capturar(*marco_, *w, "lista_sobre_lineas");
        });
    }

    // The level list of a subject name also fills its course, the course list its level.
    void elNivelTraeElCurso() {
        RejillaDatos& r = Pagina(TMarcoDatos::TabNomAsg);
        const int fila = Fila(r, "ABREV", "REC");
        const Lista niveles = LeerLista(AbrirEditor(r, fila, "DENIVEL"), [](QWidget* w) {
            QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("EditBuscar")), QStringLiteral("ES"));
            auto* vista = w->findChild<QTableView*>(QStringLiteral("ListaBusqueda"));
            vista->selectRow(vista->currentIndex().row() + 1);  // ESO 1 after the level-only row
            QTest::mouseClick(BotonDe(w, "BAceptar"), Qt::LeftButton);
        });
        QCOMPARE(niveles.claves, (QStringList{"", "ESO", "ESO", ""}));
        QApplication::processEvents();
        QCOMPARE(Celda(r, fila, "DENIVEL"), QStringLiteral("ESO"));
        QCOMPARE(Celda(r, fila, "DECURSO"), QStringLiteral("1"));
        QCOMPARE(QByteArray(M().NomAsigs[4].DECURSO.str()), QByteArray("1"));
    }

    // Clearing the activity mark of a name that a line uses as its activity
    // snaps back with a warning; of an unused one it is taken.
    void laMarcaDeActividadUsada_data() {
        QTest::addColumn<QString>("abrev");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("queda");
        QTest::addColumn<int>("avisos");
        QTest::newRow("usada") << QStringLiteral("TUT") << 5 << 1 << 1;
        QTest::newRow("sin usar") << QStringLiteral("REC") << 4 << 0 << 0;
    }
    void laMarcaDeActividadUsada() {
        QFETCH(QString, abrev);
        QFETCH(int, id);
        QFETCH(int, queda);
        QFETCH(int, avisos);
        RejillaDatos& r = Pagina(TMarcoDatos::TabNomAsg);
        const int fila = Fila(r, "ABREV", abrev.toLatin1().constData());
        PulsarCelda(r, fila, "NOMBRE");
        PulsarCelda(r, fila, "ACTIV");
        QCOMPARE(int(M().NomAsigs[static_cast<std::size_t>(id)].ACTIV), queda);
        QCOMPARE(r.modelo().index(fila, r.modelo().ColumnaDeCampo("ACTIV")).data(Qt::CheckStateRole).toInt() == Qt::Checked,
                 queda == 1);
        QCOMPARE(static_cast<int>(modulo_->mensajes.mostrados.size()), avisos);
        if (avisos) QCOMPARE(modulo_->mensajes.mostrados[0].texto, std::string("Actividad usada, no se puede desactivar"));
    }

    // A quote typed in the department box is a blank.
    void unaComillaEnElDepartamentoEsUnBlanco() {
        Pagina(TMarcoDatos::TabProfes);
        QVERIFY(modulo_->dm.TablaProf.Localizar({"ABREV"}, {Valor::Texto("ANA")}));
        auto* depart = qobject_cast<QComboBox*>(marco_->paginaRecurso(TipoRecurso::Prof).caja("DEPART"));
        depart->lineEdit()->clear();
        QTest::keyClicks(depart->lineEdit(), QStringLiteral("O'Ne\"il"));
        QCOMPARE(depart->currentText(), QStringLiteral("O Ne il"));
        QCOMPARE(QString::fromStdString(modulo_->dm.TablaProf.Campo("DEPART").ComoUtf8()), QStringLiteral("O Ne il"));
    }

    // Moving to another teacher lists its lines in the detail order, with
    // the numbers their places in the whole table give them, and copies
    // nothing into the model.
    void moverAOtroProfesorListaSusLineas() {
        RejillaDatos& r = Pagina(TMarcoDatos::TabProfes);
        const PaginaRecurso& p = marco_->paginaRecurso(TipoRecurso::Prof);
        QVERIFY(modulo_->dm.TablaProf.Localizar({"ABREV"}, {Valor::Texto("ANA")}));
        QCOMPARE(QString::fromStdString(modulo_->dm.TablaProf.Campo("ABREV").ComoUtf8()), QStringLiteral("ANA"));
        Horario().DatosModificados = false;
        M().Profes[1].CUAD[0] = 'x';  // the model's map, newer than the row's
        QTest::mouseClick(p.navegador->boton(BotonNavegador::Siguiente), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(r.modelo().rowCount(), 2);
        QCOMPARE(Celda(r, 0, "ASIG"), QStringLiteral("FIS"));
        QCOMPARE(Celda(r, 1, "ASIG"), QStringLiteral("LEN"));
        QCOMPARE(Celda(r, 0, "N"), QStringLiteral("2"));
        QCOMPARE(Celda(r, 1, "N"), QStringLiteral("4"));
        QVERIFY(!Horario().DatosModificados);
        QCOMPARE(M().Profes[1].CUAD[0], 'x');
        // The search button finds ANA by name and lists her three lines.
        AlAbrirse([](QWidget* w) {
            QCOMPARE(w->objectName(), QStringLiteral("wwSearchDialogProf"));
            QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("EditCaracteres")), QStringLiteral("an"));
            QTest::mouseClick(BotonDe(w, "BAceptar"), Qt::LeftButton);
        });
        QTest::mouseClick(p.navegador->boton(BotonNavegador::Buscar), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(QString::fromStdString(modulo_->dm.TablaProf.Campo("ABREV").ComoUtf8()), QStringLiteral("ANA"));
        QCOMPARE(r.modelo().rowCount(), 3);
    }

    // A new abbreviation of a teacher reaches every line and plan place
    // that refers to the teacher; of a room, also the lines that list it
    // among several rooms.
    void renombrarLlevaLaAbreviatura_data() {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("viejo");
        QTest::addColumn<QString>("nuevo");
        QTest::newRow("profesor") << int(TMarcoDatos::TabProfes) << QStringLiteral("ANA") << QStringLiteral("ANNA");
        QTest::newRow("aula") << int(TMarcoDatos::TabAulas) << QStringLiteral("LAB") << QStringLiteral("LB2");
        QTest::newRow("grupo") << int(TMarcoDatos::TabGrupos) << QStringLiteral("1A") << QStringLiteral("1AA");
    }
    void renombrarLlevaLaAbreviatura() {
        QFETCH(int, pagina);
        QFETCH(QString, viejo);
        QFETCH(QString, nuevo);
        Pagina(static_cast<TMarcoDatos::Pagina>(pagina));
        const auto tipo = static_cast<TipoRecurso>(pagina - TMarcoDatos::TabProfes);
        const PaginaRecurso& p = marco_->paginaRecurso(tipo);
        Tabla& maestra = tipo == TipoRecurso::Prof ? modulo_->dm.TablaProf : tipo == TipoRecurso::Grup ? modulo_->dm.TablaGrup : modulo_->dm.TablaAula;
        QVERIFY(maestra.Localizar({"ABREV"}, {Valor::Texto(viejo.toStdString())}));
        auto* abrev = qobject_cast<QLineEdit*>(p.caja("ABREV"));
        abrev->selectAll();
        QTest::keyClicks(abrev, nuevo);
        QApplication::processEvents();
        // Every place that named the old abbreviation names the new one.
        const TModelo& m = M();
        int lineas = 0;
        for (int i = 0; i < m.NumAsig; ++i) {
            const TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(i)];
            for (const auto* t : {&a.PROF, &a.GRUP, &a.AULA[0], &a.AULA[1]}) {
                QVERIFY2(*t != viejo.toLatin1().constData(), a.ASIG.str());
                lineas += *t == nuevo.toLatin1().constData();
            }
        }
        QCOMPARE(lineas, tipo == TipoRecurso::Grup ? 3 : tipo == TipoRecurso::Prof ? 3 : 2);
        if (tipo == TipoRecurso::Prof) QCOMPARE(QByteArray(m.AsigProfs[0].PR[0].str()), QByteArray("ANNA"));
        // The table holds them too.
        Tabla asig(modulo_->dm.FDConnection, "Asig", "N");
        asig.Abrir();
        int filas = 0;
        for (asig.Primero(); !asig.Eof(); asig.Siguiente())
            for (const char* campo : {"PROF", "GRUP", "AULA0", "AULA1"})
                filas += QString::fromStdString(asig.Campo(campo).ComoUtf8()) == nuevo;
        QCOMPARE(filas, lineas);
        QVERIFY(Horario().DatosModificados);
    }

    // The filter combos list an empty item and the abbreviations; a text
    // typed survives the refill of the next show.
    void losCombosDeFiltro() {
        Pagina(TMarcoDatos::TabAsig);
        QComboBox* prof = marco_->panelFiltro().caja(FiltroAsig::Prof);
        QCOMPARE(prof->objectName(), QStringLiteral("CBProfFiltro"));
        QStringList elementos;
        for (int i = 0; i < prof->count(); ++i) elementos << prof->itemText(i);
        QCOMPARE(elementos, (QStringList{"", "*", "ANA", "LUIS"}));
        QCOMPARE(marco_->panelFiltro().caja(FiltroAsig::Aula)->count(), 4);
        prof->setCurrentText(QStringLiteral("LUIS"));
        Pagina(TMarcoDatos::TabNomAsg);
        Pagina(TMarcoDatos::TabAsig);
        QCOMPARE(prof->currentText(), QStringLiteral("LUIS"));
    }
};

QTEST_MAIN(PruebaBusquedas)
#include "prueba_busquedas.moc"
