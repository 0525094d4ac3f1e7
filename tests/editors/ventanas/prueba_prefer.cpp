// The time-preference panel beside the data frame, driven by clicks and
// keys: the key cycle of each map, the cells of a timetable without half
// hours, the slots a line's own macro holds, the macro rules of groups and
// rooms, the counters, the panel's clipboard, the feed of each tab, and a
// day painted prohibited that a run from the menu then leaves empty.
// With MEDRANTO_CAPTURAS naming a folder, pictures of the panel are left
// there.
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/parametros_generales.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/programa_ventanas.h"
#include "comun/rejillas_prueba.h"
#include "comun/ventana_prueba.h"
#include "dataentry/marco_datos.h"
#include "editors/leyenda_pref.h"
#include "editors/prefer.h"
#include "generation/condiciones.h"
#include "generation/estado_generacion.h"
#include "model/codigos.h"
#include "model/matriz_conex.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

using namespace medranto;

namespace {

using Mapa = TFormPref::Mapa;

// A subject, the teacher JPG (and the row "*"), a group, a room and one line
// MAT 1A JPG LAB of three and a half hours; every map open.
void Centro(bool mediasHoras) {
    TModelo& m = M();
    m.nDias = 5;
    m.nHoras = 6;
    m.usarMediasHoras = mediasHoras ? 1 : 0;
    m.UsarMacrosPref = 1;
    m.NomAsigs[0].id = 0;
    m.NomAsigs[0].ABREV.asignar("MAT");
    m.NomAsigs[0].NOMBRE.asignar("Matem\xE1ticas");
    m.NumNomAsig = 1;
    CrearRecurso(TipoRecurso::Prof, 0, "JPG").NOMBRE.asignar("Juan");
    m.usarProfIndet = 1;  // the teachers' table gets the row "*" of the undetermined teacher
    TRecurso& g = CrearRecurso(TipoRecurso::Grup, 0, "1A");
    g.NIVEL.asignar("ESO");
    g.CURSO.asignar("1");
    g.GRUPO.asignar("A");
    CrearRecurso(TipoRecurso::Aula, 0, "LAB").NOMBRE.asignar("Laboratorio");
    for (TipoRecurso t : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula})
        for (TRecurso& r : m.recursos(t)) r.CUAD.fill('.');
    TAsignatura& a = CrearLinea(0, 0, 0, 0);
    a.ASIG.asignar("MAT");
    a.GRUP.asignar("1A");
    a.PROF.asignar("JPG");
    a.AULA[0].asignar("LAB");
    // A line of half hours would turn half hours on.
    a.NHORAS.asignar(mediasHoras ? "3\xBD" : "3");
    a.SESI.asignar(mediasHoras ? "111\xBD" : "111");
    a.CUAD.fill('.');
}

void Pestana(TMarcoDatos& marco, TMarcoDatos::Pagina p) {
    QTabBar* barra = marco.paginas()->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(p).center());
    QApplication::processEvents();
}

void ClicCelda(QTableWidget* r, int fila, int columna) {
    QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(r->model()->index(fila, columna)).center());
}

void Teclear(QPlainTextEdit* caja, const QString& texto) {
    QTest::mouseClick(caja->viewport(), Qt::LeftButton);
    QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(caja, Qt::Key_Delete);
    for (QChar c : texto) QTest::keyClick(caja, c.toLatin1());
}

TRecurso& Recurso(Mapa m) {
    TModelo& mo = M();
    return m == TFormPref::Prof ? mo.Profes[0] : m == TFormPref::Grup ? mo.Grupos[0] : mo.Aulas[0];
}

}  // namespace

class PruebaPrefer : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoDatos& Marco() { return *ventana_->marcoDatos(); }
    TFormPref& Panel() { return *Marco().panelPref(); }

    // The main window with the school; the subject-line tab on its line,
    // so the panel shows all four maps.
    void Abrir(bool mediasHoras, const std::function<void()>& antes = {}) {
        ventana_ = std::make_unique<TMainForm>();
        PrepararNuevoHorario();
        Centro(mediasHoras);
        if (antes) antes();
        ventana_->MostrarMarcoDatos(0);
        ventana_->resize(1400, 800);
        ventana_->show();
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        Pestana(Marco(), TMarcoDatos::TabAsig);
        RejillaDatos& lineas = *Marco().rejilla(TMarcoDatos::TabAsig);
        QTest::mouseClick(lineas.viewport(), Qt::LeftButton, {},
                          lineas.visualRect(lineas.modelo().index(0, lineas.modelo().ColumnaDeCampo("ASIG"))).center());
        QApplication::processEvents();
        QVERIFY(Marco().panelPref() && Panel().isVisible());
    }

    // "Pegar en", choosing the teachers (or the rooms or groups of the list
    // named) named in the list it opens.
    void PegarEn(const QStringList& elegidos, const QString& lista = QStringLiteral("wwLookupDialogProfes")) {
        QTimer::singleShot(0, this, [elegidos, lista] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal && modal->objectName() == lista);
            auto* vista = modal->findChild<QTableView*>(QStringLiteral("ListaBusqueda"));
            // A click on the first, Ctrl and a click on the others.
            Qt::KeyboardModifiers teclas = Qt::NoModifier;
            for (int fila = 0; fila < vista->model()->rowCount(); ++fila)
                if (elegidos.contains(vista->model()->index(fila, 0).data().toString())) {
                    QTest::mouseClick(vista->viewport(), Qt::LeftButton, teclas,
                                      vista->visualRect(vista->model()->index(fila, 0)).center());
                    teclas = Qt::ControlModifier;
                }
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("BAceptar")), Qt::LeftButton);
        });
        QTest::mouseClick(Panel().findChild<QPushButton*>(QStringLiteral("BPegarEn")), Qt::LeftButton);
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        modulo_ = std::make_unique<ModuloConPuertos>();
    }
    void cleanup() {
        ventana_.reset();
        Horario() = EstadoHorario{};
    }
    void cleanupTestCase() { modulo_.reset(); }

    void lasTeclasDanLosCodigosDeCadaMapa_data() {
        QTest::addColumn<int>("mapa");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<QString>("despues");
        QTest::newRow("aula o espacio") << int(TFormPref::Aula) << "o" << " " << "1";
        QTest::newRow("aula 9 espacio") << int(TFormPref::Aula) << "9" << " " << ".";
        QTest::newRow("profesor o espacio") << int(TFormPref::Prof) << "o" << " " << ".";
        QTest::newRow("profesor punto espacio") << int(TFormPref::Prof) << "." << " " << "p";
        QTest::newRow("profesor cero espacio") << int(TFormPref::Prof) << "0" << " " << ".";
        QTest::newRow("profesor X") << int(TFormPref::Prof) << "." << "X" << "x";
        QTest::newRow("profesor Q") << int(TFormPref::Prof) << "x" << "Q" << ".";
        QTest::newRow("grupo 5") << int(TFormPref::Grup) << "x" << "5" << ".";
        QTest::newRow("aula 5") << int(TFormPref::Aula) << "." << "5" << "5";
    }
    void lasTeclasDanLosCodigosDeCadaMapa() {
        QFETCH(int, mapa);
        QFETCH(QString, antes);
        QFETCH(QString, tecla);
        QFETCH(QString, despues);
        const auto m = static_cast<Mapa>(mapa);
        Abrir(true, [&] { Recurso(m).CUAD[2] = antes.at(0).toLatin1(); });  // Monday, second period
        Horario().DatosModificados = false;
        QTableWidget* r = Panel().rejilla(m);
        QCOMPARE(r->item(1, 0)->text(), antes);
        ClicCelda(r, 1, 0);
        QTest::keyClicks(r, tecla);
        QCOMPARE(Recurso(m).CUAD[2], despues.at(0).toLatin1());
        QCOMPARE(Panel().rejilla(m)->item(1, 0)->text(), despues);
        QVERIFY(Horario().DatosModificados);
        // Space stays on the cell; a code moves on.
        QCOMPARE(r->currentColumn(), tecla == QStringLiteral(" ") ? 0 : 1);
    }

    void sinMediasHorasSeEscribenLasDosMitades() {
        Abrir(false);
        QTableWidget* r = Panel().rejilla(TFormPref::Prof);
        for (int c = 0; c < 10; ++c) QCOMPARE(r->isColumnHidden(c), c % 2 == 1);
        ClicCelda(r, 0, 8);  // Friday
        QTest::keyClick(r, 'x');
        QCOMPARE(M().Profes[0].CUAD[48], 'x');
        QCOMPARE(M().Profes[0].CUAD[49], 'x');
        // After the last day the cursor wraps to Monday of the next period.
        QCOMPARE(r->currentRow(), 1);
        QCOMPARE(r->currentColumn(), 0);
        QTest::keyClick(r, Qt::Key_Return);
        QCOMPARE(r->currentColumn(), 2);
        // From Friday's last period it goes no further: the codes typed on
        // stay there and Monday's first period keeps its own.
        const int ultima = r->rowCount() - 1;
        ClicCelda(r, ultima, 8);
        QTest::keyClicks(r, QStringLiteral("zp"));
        QCOMPARE(r->currentRow(), ultima);
        QCOMPARE(r->currentColumn(), 8);
        QCOMPARE(M().Profes[0].CUAD[48 + 2 * ultima], 'p');
        QCOMPARE(M().Profes[0].CUAD[0], '.');
        if (HayCapturas()) {
            Pestana(Marco(), TMarcoDatos::TabProfes);
            QTest::mouseClick(Marco().paginaRecurso(TipoRecurso::Prof).navegador->boton(BotonNavegador::Siguiente),
                              Qt::LeftButton);
            Capturar(*ventana_, "panel_preferencias_sin_medias");
        }
    }

    // A slot the line's own macro fills keeps the line's map; a code that
    // comes from the teacher's map stays in the merged view when the
    // line's cell is cleared.
    void elMapaDeLaLineaSoloCambiaLoSuyo() {
        Abrir(true, [] {
            ConvertirTextoAPref(M().Asignaturas[0].PREF, "Lx(0,1)");
            M().Profes[0].CUAD[2] = 'x';
        });
        QTableWidget* r = Panel().rejilla(TFormPref::Asig);
        QCOMPARE(r->item(0, 0)->text(), QStringLiteral("x"));  // the line's macro
        ClicCelda(r, 0, 0);
        QTest::keyClick(r, 'p');
        QCOMPARE(M().Asignaturas[0].CUAD[0], '.');
        QCOMPARE(Panel().rejilla(TFormPref::Asig)->item(0, 0)->text(), QStringLiteral("x"));
        ClicCelda(r, 1, 0);
        QTest::keyClick(r, '.');
        QCOMPARE(M().Asignaturas[0].CUAD[2], '.');
        QCOMPARE(M().Profes[0].CUAD[2], 'x');
        QCOMPARE(Panel().rejilla(TFormPref::Asig)->item(1, 0)->text(), QStringLiteral("x"));
        ClicCelda(r, 2, 0);
        QTest::keyClick(r, 'z');
        QCOMPARE(M().Asignaturas[0].CUAD[4], 'z');
        QCOMPARE(M().Profes[0].CUAD[4], '.');
    }

    void lasMacrosSeGuardanEnFormaNormal() {
        Abrir(true);
        const struct {
            Mapa mapa;
            const char* tecleado;
            const char* guardado;
        } casos[] = {
            {TFormPref::Grup, "Lx(1,3),Alt", "Lx(1,3)"},
            {TFormPref::Aula, "L3(1,2),Mx(1,4)", "Mx(1,4)"},
            {TFormPref::Prof, "Vz(2,4\")", "Vz(2,4\xBD)"},
            {TFormPref::Asig, "Jx(0,2),Alt", "Jx(0,2),Alt"},
        };
        for (const auto& c : casos) {
            Horario().DatosModificados = false;
            Teclear(Panel().macro(c.mapa), QString::fromLatin1(c.tecleado));
            QTest::mouseClick(Panel().rejilla(TFormPref::Prof)->viewport(), Qt::LeftButton);  // the box loses the focus
            const TCodigoPref& pref = c.mapa == TFormPref::Asig ? M().Asignaturas[0].PREF : Recurso(c.mapa).PREF;
            QCOMPARE(QByteArray(ConvertirPrefATexto(pref).c_str()), QByteArray(c.guardado));
            QCOMPARE(Panel().macro(c.mapa)->toPlainText(), QDesdeAnsi(c.guardado));
            QVERIFY(Horario().DatosModificados);
        }
        // Without macros in use the boxes and the wizard are not offered.
        M().UsarMacrosPref = 0;
        Panel().CargarPreferencias();
        QVERIFY(Panel().macro(TFormPref::Prof)->isHidden());
        QVERIFY(Panel().findChild<QPushButton*>(QStringLiteral("BAsistente"))->isHidden());
        // The macro shows in the map: Thursday's first two periods of the line.
        QCOMPARE(Panel().rejilla(TFormPref::Asig)->item(0, 6)->text(), QStringLiteral("x"));
    }

    // Ten items of half hours in a day of twelve periods run past 100
    // characters: the macro typed in the box and the item the wizard adds
    // all reach the teacher whole.
    void unaMacroLargaLlegaEntera() {
        Abrir(true, [] { M().nHoras = 12; });
        Teclear(Panel().macro(TFormPref::Prof),
                QStringLiteral("Lx(10\",11\"),Mx(10\",11\"),Xx(10\",11\"),Jx(10\",11\"),Vx(10\",11\"),"
                               "Lx(8\",9\"),Mx(8\",9\"),Xx(8\",9\"),Jx(8\",9\")"));
        QTimer::singleShot(0, this, [] {
            QWidget* asistente = QApplication::activeModalWidget();
            QVERIFY(asistente && asistente->objectName() == QStringLiteral("FormPrefAsist"));
            for (auto [nombre, texto] : {std::pair{"EdDesde", "8\u00BD"}, std::pair{"EdHasta", "9\u00BD"}}) {
                auto* e = Hijo<QLineEdit>(*asistente, nombre);
                QTest::mouseClick(e, Qt::LeftButton);
                QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(e, QString::fromUtf8(texto));
            }
            for (const char* b : {"CBViernes", "BAnadir", "BOK"}) {
                auto* boton = Hijo<QAbstractButton>(*asistente, b);
                QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(6, boton->height() / 2));
            }
        });
        QTest::mouseClick(Panel().findChild<QPushButton*>(QStringLiteral("BAsistente")), Qt::LeftButton);
        QCOMPARE(QByteArray(ConvertirPrefATexto(M().Profes[0].PREF).c_str()),
                 QByteArray("Lx(10\xBD,11\xBD),Mx(10\xBD,11\xBD),Xx(10\xBD,11\xBD)\r\n"
                            "Jx(10\xBD,11\xBD),Vx(10\xBD,11\xBD),Lx(8\xBD,9\xBD)\r\n"
                            "Mx(8\xBD,9\xBD),Xx(8\xBD,9\xBD),Jx(8\xBD,9\xBD)\r\nVx(8\xBD,9\xBD)"));
    }

    void losContadoresCuentanHorasYHuecos() {
        Abrir(true, [] { M().Profes[0].CUAD.fill('.'); });
        QVERIFY(Panel().recuento(TFormPref::Asig)->text().startsWith(QStringLiteral("Tot:3.5 Real:3.5 Disp:30.0")));
        QVERIFY(Panel().recuento(TFormPref::Prof)->text().startsWith(QStringLiteral("Tot:3.5 ")));
        QCOMPARE(Panel().findChild<QLabel*>(QStringLiteral("LProf"))->text(), QStringLiteral("Profesor:\nJPG >> Juan"));
        QTableWidget* r = Panel().rejilla(TFormPref::Prof);
        ClicCelda(r, 0, 0);
        QTest::keyClicks(r, QStringLiteral("xx"));  // Monday's first period, both halves
        QVERIFY(Panel().recuento(TFormPref::Prof)->text().contains(QStringLiteral("Disp:29.0")));
        QVERIFY(Panel().recuento(TFormPref::Asig)->text().contains(QStringLiteral("Disp:29.0")));
    }

    // A line in a connection counts the positions its connection's matrix
    // uses, whole hours, not the line's own hours.
    void unaLineaConectadaCuentaLasColumnasDeSuMatriz() {
        Abrir(true);
        constexpr int kConex = 3;
        TConexion& con = M().Conexiones[kConex];
        con.NFil = 2;
        con.NCol = 8;
        con.Matriz.assign(static_cast<std::size_t>((con.NFil + 1) * con.NCol), TCeldaConex{});
        for (int c : {0, 1, 2}) Celda(con, 0, c).Asignatura = 0;
        for (int c : {3, 5}) Celda(con, 1, c).Asignatura = 0;
        Celda(con, 0, 7).Asignatura = MaxAsig;  // not a real line: not counted
        M().Asignaturas[0].NCON = kConex;
        Panel().CargarPreferencias();
        QVERIFY2(Panel().recuento(TFormPref::Asig)->text().startsWith(QStringLiteral("Tot:3.5 Real:6.0 ")),
                 qPrintable(Panel().recuento(TFormPref::Asig)->text()));
        // A connection number without a matrix reads one position.
        M().Asignaturas[0].NCON = kConex + 1;
        Panel().CargarPreferencias();
        QVERIFY(Panel().recuento(TFormPref::Asig)->text().startsWith(QStringLiteral("Tot:3.5 Real:1.0 ")));
    }

    // Monday painted prohibited in the teacher's map on the teachers' tab,
    // then every session placed from the menu by a run that keeps the
    // prohibitions: none of the teacher's four sessions, one a day, lands
    // on Monday.
    void unLunesProhibidoQuedaLibreTrasGenerar() {
        Abrir(false, [] {
            M().usarProfIndet = 0;  // JPG is the teachers' first row
            M().NomAsigs[0].POND = 1;  // a weight the checks accept
            M().Profes[0].MAXHDIA = 6;
            M().Asignaturas[0].NHORAS.asignar("4");
            M().Asignaturas[0].SESI.asignar("1111");
        });
        Pestana(Marco(), TMarcoDatos::TabProfes);
        QTableWidget* r = Panel().rejilla(TFormPref::Prof);
        QVERIFY(r->isVisible());
        for (int fila = 0; fila < M().nHoras; ++fila) {
            ClicCelda(r, fila, 0);
            QTest::keyClick(r, 'x');
        }
        for (int s = 0; s < 2 * M().nHoras; ++s) QCOMPARE(M().Profes[0].CUAD[static_cast<std::size_t>(s)], 'x');
        QCOMPARE(M().Profes[0].CUAD[static_cast<std::size_t>(2 * M().nHoras)], '.');
        QCOMPARE(M().NumAsig, 1);
        modulo_->mensajes.respuestas = {IdNo};  // no warnings before the run
        GenerarDesdeElMenu(*ventana_, "RBPruebaRapidaConProhib");
        QCOMPARE(CondicionesGeneracion().TipoGeneracion.load(), int32_t(GenRapidaConProhib));
        QCOMPARE(static_cast<int>(Ejecucion().NumSinColocar), 0);
        std::vector<int> dias;
        for (int i = 0; i <= M().UltimaSesion; ++i) {
            const TSesion& s = M().Sesiones[static_cast<std::size_t>(i)];
            if (s.asignatura != 0) continue;
            QVERIFY(s.colocada());
            dias.push_back(s.hora / (2 * M().nHoras));
        }
        std::sort(dias.begin(), dias.end());
        QCOMPARE(dias, (std::vector<int>{1, 2, 3, 4}));
    }

    // Copying the line's map copies its own map, never the merged view.
    void copiarLaLineaCopiaSuPropioMapa() {
        Abrir(true, [] {
            M().Asignaturas[0].CUAD[10] = 'z';
            M().Profes[0].CUAD[0] = 'x';
            ConvertirTextoAPref(M().Asignaturas[0].PREF, "Mp(0,1)");
        });
        ClicCelda(Panel().rejilla(TFormPref::Asig), 3, 0);
        QTest::mouseClick(Panel().findChild<QPushButton*>(QStringLiteral("BCopiar")), Qt::LeftButton);
        ClicCelda(Panel().rejilla(TFormPref::Aula), 3, 0);
        QTest::mouseClick(Panel().findChild<QPushButton*>(QStringLiteral("BPegar")), Qt::LeftButton);
        const TRecurso& aula = M().Aulas[0];
        QCOMPARE(aula.CUAD[10], 'z');
        QCOMPARE(aula.CUAD[0], '.');
        QCOMPARE(QByteArray(ConvertirPrefATexto(aula.PREF).c_str()), QByteArray("Mp(0,1)"));
        // Cut empties the room's map and macro.
        ClicCelda(Panel().rejilla(TFormPref::Aula), 3, 0);
        QTest::mouseClick(Panel().findChild<QPushButton*>(QStringLiteral("BCortar")), Qt::LeftButton);
        QCOMPARE(M().Aulas[0].CUAD[10], '.');
        QCOMPARE(QByteArray(ConvertirPrefATexto(M().Aulas[0].PREF).c_str()), QByteArray());
    }

    // The line's own map and macro into two teachers chosen from the list.
    void pegarEnVariosProfesores() {
        Abrir(true, [] {
            M().Asignaturas[0].CUAD[10] = 'z';
            M().Profes[0].CUAD[0] = 'x';
            ConvertirTextoAPref(M().Asignaturas[0].PREF, "Mp(0,1)");
            CrearRecurso(TipoRecurso::Prof, 1, "ANA").CUAD.fill('.');
            CrearRecurso(TipoRecurso::Prof, 2, "LUIS").CUAD.fill('.');
        });
        auto* pegarEn = Panel().findChild<QPushButton*>(QStringLiteral("BPegarEn"));
        ClicCelda(Panel().rejilla(TFormPref::Asig), 3, 0);
        QTest::mouseClick(Panel().findChild<QPushButton*>(QStringLiteral("BCopiar")), Qt::LeftButton);
        QVERIFY(!pegarEn->isEnabled());
        ClicCelda(Panel().rejilla(TFormPref::Prof), 3, 0);
        QVERIFY(pegarEn->isEnabled());
        Horario().DatosModificados = false;
        PegarEn({QStringLiteral("ANA"), QStringLiteral("LUIS")});
        for (int p : {1, 2}) {
            const TRecurso& r = M().Profes[static_cast<std::size_t>(p)];
            QCOMPARE(r.CUAD[10], 'z');
            QCOMPARE(r.CUAD[0], '.');
            QCOMPARE(QByteArray(ConvertirPrefATexto(r.PREF).c_str()), QByteArray("Mp(0,1)"));
        }
        QCOMPARE(M().Profes[0].CUAD[10], '.');  // JPG was not chosen
        QVERIFY(Horario().DatosModificados);
    }

    // Pasted also into the teacher shown, the map and macro show at once:
    // the next code typed into its map and the next leave of its macro box
    // keep them, instead of writing the panel's old copy back.
    void pegarEnElProfesorMostrado() {
        Abrir(true, [] {
            M().Asignaturas[0].CUAD[10] = 'z';
            ConvertirTextoAPref(M().Asignaturas[0].PREF, "Mp(0,1)");
            CrearRecurso(TipoRecurso::Prof, 1, "ANA").CUAD.fill('.');
        });
        ClicCelda(Panel().rejilla(TFormPref::Asig), 3, 0);
        QTest::mouseClick(Panel().findChild<QPushButton*>(QStringLiteral("BCopiar")), Qt::LeftButton);
        ClicCelda(Panel().rejilla(TFormPref::Prof), 3, 0);
        PegarEn({QStringLiteral("JPG"), QStringLiteral("ANA")});
        QCOMPARE(Panel().CodigoMostrado(TFormPref::Prof, 10), 'z');
        QCOMPARE(Panel().macro(TFormPref::Prof)->toPlainText(), QStringLiteral("Mp(0,1)"));
        ClicCelda(Panel().rejilla(TFormPref::Prof), 0, 4);
        QTest::keyClick(Panel().rejilla(TFormPref::Prof), Qt::Key_X);
        QTest::mouseClick(Panel().macro(TFormPref::Prof)->viewport(), Qt::LeftButton);
        ClicCelda(Panel().rejilla(TFormPref::Prof), 0, 0);
        const TRecurso& jpg = M().Profes[0];
        QCOMPARE(jpg.CUAD[10], 'z');
        QCOMPARE(jpg.CUAD[24], 'x');
        QCOMPARE(QByteArray(ConvertirPrefATexto(jpg.PREF).c_str()), QByteArray("Mp(0,1)"));
    }

    // "Pegar en" gives the copied macro the form the chosen kind gives a
    // macro typed into it: a capacity item of a teacher's macro never
    // reaches a room (whose map would show a capacity the room has not),
    // nor a subject line's alternation a teacher.
    void pegarEnDaLaFormaDelTipoElegido_data() {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hacia");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("elegido");
        QTest::addColumn<QString>("macro");
        QTest::addColumn<QString>("queda");
        QTest::newRow("profesor en aula") << int(TFormPref::Prof) << int(TFormPref::Aula) << "wwLookupDialogAulas"
                                          << "LAB" << "Lx(1,2),L3(3,4)" << "Lx(1,2)";
        QTest::newRow("línea en profesor") << int(TFormPref::Asig) << int(TFormPref::Prof) << "wwLookupDialogProfes"
                                           << "JPG" << "Alt,Mp(0,1)" << "Mp(0,1)";
        QTest::newRow("profesor en grupo") << int(TFormPref::Prof) << int(TFormPref::Grup) << "wwLookupDialogGrupos"
                                           << "1A" << "Lx(1,2),L3(3,4)" << "Lx(1,2),L3(3,4)";
    }
    void pegarEnDaLaFormaDelTipoElegido() {
        QFETCH(int, desde);
        QFETCH(int, hacia);
        QFETCH(QString, lista);
        QFETCH(QString, elegido);
        QFETCH(QString, macro);
        QFETCH(QString, queda);
        Abrir(true);
        Teclear(Panel().macro(static_cast<Mapa>(desde)), macro);
        QTest::mouseClick(Panel().findChild<QPushButton*>(QStringLiteral("BCopiar")), Qt::LeftButton);
        ClicCelda(Panel().rejilla(static_cast<Mapa>(hacia)), 3, 0);
        PegarEn({elegido}, lista);
        QCOMPARE(QString::fromLatin1(ConvertirPrefATexto(Recurso(static_cast<Mapa>(hacia)).PREF).c_str()), queda);
    }

    // A macro typed into its box and copied or cut at once, the box never
    // left (the buttons take no focus), is the macro the clipboard takes:
    // pasted into the room it arrives, and the cut box stays empty.
    void copiarYCortarTomanLaMacroTecleada() {
        Abrir(true);
        const auto boton = [this](const char* nombre) {
            QTest::mouseClick(Panel().findChild<QPushButton*>(QString::fromLatin1(nombre)), Qt::LeftButton);
        };
        const auto macroAula = [] { return QByteArray(ConvertirPrefATexto(M().Aulas[0].PREF).c_str()); };
        Teclear(Panel().macro(TFormPref::Prof), QStringLiteral("Lx(4,6)"));
        boton("BCopiar");
        QCOMPARE(QByteArray(ConvertirPrefATexto(M().Profes[0].PREF).c_str()), QByteArray("Lx(4,6)"));
        ClicCelda(Panel().rejilla(TFormPref::Aula), 3, 0);
        boton("BPegar");
        QCOMPARE(macroAula(), QByteArray("Lx(4,6)"));
        Teclear(Panel().macro(TFormPref::Grup), QStringLiteral("Vz(0,6)"));
        boton("BCortar");
        QCOMPARE(QByteArray(ConvertirPrefATexto(M().Grupos[0].PREF).c_str()), QByteArray());
        QCOMPARE(Panel().macro(TFormPref::Grup)->toPlainText(), QString());
        ClicCelda(Panel().rejilla(TFormPref::Aula), 3, 0);
        boton("BPegar");
        QCOMPARE(macroAula(), QByteArray("Vz(0,6)"));
    }

    // The legend above the maps shows the codes a map takes, each painted
    // as the maps paint it and named when the mouse rests on it; the room
    // capacities join them while the room's map is the one in use.
    void laLeyendaMuestraLosCodigos() {
        Abrir(true);
        LeyendaPref* leyenda = Panel().leyenda();
        QVERIFY(leyenda->isVisible());
        QCOMPARE(leyenda->width(), LeyendaPref::AnchoCodigos);
        QVERIFY(leyenda->toolTip().contains(QStringLiteral("x: prohibida")));
        const QImage imagen = leyenda->grab().toImage();
        for (auto [i, codigo] : {std::pair{0, '.'}, {2, 'x'}, {3, 'z'}, {6, 'o'}})  // the corner of its swatch
            QCOMPARE(imagen.pixelColor(i * LeyendaPref::AnchoCodigos / 7 + 1, 0), ColoresCodigoPref(codigo).fondo);
        ClicCelda(Panel().rejilla(TFormPref::Aula), 0, 0);
        QCOMPARE(leyenda->width(), LeyendaPref::AnchoConCapacidades);
        ClicCelda(Panel().rejilla(TFormPref::Prof), 0, 0);
        QCOMPARE(leyenda->width(), LeyendaPref::AnchoCodigos);
    }

    void cadaPestanaAlimentaSuPanel() {
        Abrir(true);
        Pestana(Marco(), TMarcoDatos::TabDepart);
        QVERIFY(Panel().isHidden());
        // The teachers' first row is the undetermined teacher: no map of its own.
        Pestana(Marco(), TMarcoDatos::TabProfes);
        const PaginaRecurso& p = Marco().paginaRecurso(TipoRecurso::Prof);
        QVERIFY(Panel().isHidden());
        QTest::mouseClick(p.navegador->boton(BotonNavegador::Siguiente), Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(Panel().isVisible());
        QVERIFY(p.caja("NOMBRE")->isEnabled());
        QVERIFY(Panel().panel(TFormPref::Prof)->isVisible());
        QVERIFY(Panel().panel(TFormPref::Asig)->isHidden());
        // After a map edit, a new name of the teacher keeps the new map.
        ClicCelda(Panel().rejilla(TFormPref::Prof), 0, 2);
        QTest::keyClick(Panel().rejilla(TFormPref::Prof), 'z');
        QCOMPARE(M().Profes[0].CUAD[12], 'z');
        QWidget* nombre = p.caja("NOMBRE");
        QTest::mouseClick(nombre, Qt::LeftButton);
        QTest::keyClicks(nombre, QStringLiteral("ito"));
        QTest::keyClick(nombre, Qt::Key_Tab);
        QApplication::processEvents();
        QVERIFY(QByteArray(M().Profes[0].NOMBRE.str()).startsWith("Juan"));
        QVERIFY(QByteArray(M().Profes[0].NOMBRE.str()) != "Juan");
        QCOMPARE(M().Profes[0].CUAD[12], 'z');
        Capturar(*ventana_, "panel_preferencias");
        QTest::mouseClick(p.navegador->boton(BotonNavegador::Anterior), Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(Panel().isHidden());
        // The row of the undetermined teacher: its seven boxes are closed, and open again on a real teacher.
        const char* siete[] = {"N", "ABREV", "NOMBRE", "DEPART", "EMAIL", "MAXHDIA", "MINHDIA"};
        for (const char* campo : siete) QVERIFY2(!p.caja(campo)->isEnabled(), campo);
        QTest::mouseClick(p.navegador->boton(BotonNavegador::Siguiente), Qt::LeftButton);
        QApplication::processEvents();
        for (const char* campo : siete) QVERIFY2(p.caja(campo)->isEnabled(), campo);
    }

    // Leaving the subject lines for the teachers, whose current row is the
    // undetermined teacher, and coming back adds no blank line.
    void elProfesorIndeterminadoNoAnadeLineas() {
        Abrir(true);
        RejillaDatos& lineas = *Marco().rejilla(TMarcoDatos::TabAsig);
        QCOMPARE(M().NumAsig, 1);
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            Pestana(Marco(), TMarcoDatos::TabProfes);
            QVERIFY(Panel().isHidden());
            QCOMPARE(M().NumAsig, 1);
            Pestana(Marco(), TMarcoDatos::TabAsig);
            QCOMPARE(M().NumAsig, 1);
            QCOMPARE(lineas.modelo().rowCount(), 1);
        }
        QCOMPARE(QByteArray(M().Asignaturas[0].ASIG.str()), QByteArray("MAT"));
    }
};

QTEST_MAIN(PruebaPrefer)
#include "prueba_prefer.moc"
