// Swapping and permuting by hand on a solved real school (a secondary
// school whose whole-class lessons are connections of the subgroups' lines,
// most of them without a teacher), through real clicks and keys on the
// teacher's timetable: the swap box starts at the clicked cell and moves
// that teacher's lessons only, exactly as its changes dialog shows; the
// permute box opens on any cell, permutes the sessions marked with its own
// "&Marcar", and says so when there is nothing to permute. The session
// panel's "&Poner" with a new teacher is undone with its ring put back
// under its own teacher and the lesson it pushed out placed again; a
// teacher or room picked from the list of the panel's box is the one
// "&Poner" gives.
// A cut whose lesson was given, while out, a teacher busy at its old time
// is not undone: the undo says why and changes nothing.
// After a cut, a paste and a drag the panel shows the session in hand, not
// the teacher's last session that the refresh of the grid picks. Another
// timetable opened leaves no session of this one on the status line.
#include <QtTest>

#include <utility>

#include <QAbstractItemView>
#include <QPushButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include "app/estado_horario.h"
#include "app/estados.h"
#include "app/ventanas/main_form.h"
#include "comun/datos_prueba.h"
#include "comun/dialogos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/rejilla_profe_prueba.h"
#include "comun/sesiones_archivo.h"
#include "comun/arrastre_prueba.h"
#include "comun/coherencia_horario.h"
#include "comun/soluc_prueba.h"
#include "editing/ficha_sesion.h"
#include "editing/info_sesion.h"
#include "editing/textos_edicion.h"
#include "editing/lista_permutar.h"
#include "model/anillos.h"
#include "model/colocacion.h"
#include "model/utilidades.h"
#include "platform/grid/navegador_datos.h"
#include "platform/ui/estado_qt.h"
#include "platform/ui/texto_qt.h"
#include "solution/edicion_soluc.h"
#include "solution/marco_soluc.h"
#include "solution/panel_sesion.h"
#include "solution/rejilla_conex_panel.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

class PruebaEdicionReal : public QObject, ManoEnRejillaProfe {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoSoluc* marco() const { return ventana_->marcoSoluc(); }
    RejillaSoluc* rejilla() const override { return marco()->rejilla(VistaProfe); }

    // The teacher's abbreviation typed in the panel's box.
    static void TeclearProfesor(TFormInfoSesion* panel, int profesor) {
        QLineEdit* prof = panel->reasignacion(TipoRecurso::Prof)->lineEdit();
        prof->clear();
        QTest::keyClicks(prof, QString::fromLatin1(M().Profes[profesor].ABREV.str()));
    }

    // The teacher's abbreviation typed in the panel's box and "&Poner"
    // pressed, the changes dialog answered "&Poner".
    static void PonerConProfesor(TFormInfoSesion* panel, int profesor) {
        TeclearProfesor(panel, profesor);
        GuionModal guion;
        guion.Esperar("FormVerCambios", [](QWidget* w) { Pulsar(w, "BPoner"); });
        guion.Empezar();
        QTest::mouseClick(panel->boton("BPoner"), Qt::LeftButton);
        guion.Terminar();
    }

    // The first cell of the shown timetable, day by day, holding a session
    // (of one part only, with `deUnaParte`); {-1, -1} when none does.
    static std::pair<int, int> PrimeraCeldaLlena(bool deUnaParte = false) {
        for (int d = 0; d < M().nDias; ++d)
            for (int p = 0; p < M().nHoras; ++p)
                if (const int x = SesionEn(d, p); x >= 0 && (!deUnaParte || M().Sesiones[x].numPartes == 1)) return {d, p};
        return {-1, -1};
    }

    // A cell of the first teacher whose one-period lesson shares its period
    // with a lesson of another teacher (`otro`, its session `suya`); otro
    // is -1 when there is none.
    struct CeldaCompartida {
        int dia = -1, periodo = -1, otro = -1, suya = -1;
    };
    static CeldaCompartida CeldaConOtroProfesorOcupado() {
        CeldaCompartida c;
        for (int d = 0; d < M().nDias && c.otro < 0; ++d)
            for (int p = 0; p < M().nHoras && c.otro < 0; ++p) {
                const int x = SesionEn(d, p);
                for (int q = 1; x >= 0 && M().Sesiones[x].numPartes == 1 && q < M().NumProfes && c.otro < 0; ++q)
                    if (const int y = M().Profes[q].rejilla.celda(0, Slot(d, p)); SesionValida(y) && !EstaEnAnillo(x, y))
                        c = {d, p, q, y};
            }
        return c;
    }

    // Every grid cell, and every session's slot, reassignments and band.
    static std::vector<int32_t> EstadoDelHorario() {
        std::vector<int32_t> v(M().celdasProfes.begin(), M().celdasProfes.end());
        v.insert(v.end(), M().celdasGrupos.begin(), M().celdasGrupos.end());
        v.insert(v.end(), M().celdasAulas.begin(), M().celdasAulas.end());
        for (int x = 0; x <= M().UltimaSesion; ++x) {
            const TSesion& q = M().Sesiones[x];
            v.insert(v.end(), {q.hora, q.profReasig, q.grupoReasig, q.aulaReasig, q.banda});
        }
        return v;
    }

    // A one-period lesson of the first teacher whose ring has another real
    // member (`conOtro`, given in `miembro`), and another teacher who has a
    // lesson at that time and teaches no member of its ring; otro is -1
    // when there is none.
    struct CeldaConMiembro : CeldaCompartida {
        int miembro = -1;
    };
    static CeldaConMiembro CeldaConOtroProfesorOcupado(bool conOtro) {
        for (int d = 0; d < M().nDias; ++d)
            for (int p = 0; p < M().nHoras; ++p) {
                const int x = SesionEn(d, p);
                if (x < 0 || M().Sesiones[x].numPartes != 1) continue;
                int miembro = conOtro ? -1 : x;
                bool suyo[MaxProfes] = {};
                RecorrerAnillo(x, [&](int m) {
                    const TSesion& q = M().Sesiones[m];
                    for (int32_t t : {q.prof, q.profElegido})
                        if (t >= 0 && t < MaxProfes) suyo[t] = true;
                    if (m != x && miembro < 0 && EsSesionReal(q)) miembro = m;
                    return true;
                });
                for (int q = 1; q < M().NumProfes && miembro >= 0; ++q)
                    if (const int y = M().Profes[q].rejilla.celda(0, Slot(d, p)); SesionValida(y) && !EstaEnAnillo(x, y) && !suyo[q]) {
                        CeldaConMiembro c;
                        static_cast<CeldaCompartida&>(c) = {d, p, q, y};
                        c.miembro = miembro;
                        return c;
                    }
            }
        return {};
    }

    // The first teacher but the first one free at slot `hora`; -1 none.
    static int ProfesorLibreEn(int hora) {
        for (int q = 1; q < M().NumProfes; ++q)
            if (M().Profes[q].rejilla.celda(0, hora) < 0) return q;
        return -1;
    }

private slots:
    void initTestCase() {
        QVERIFY(AbrirInstitutoResuelto(entorno_, modulo_, ventana_, 0));
        ventana_->Layout(3);
        QVERIFY(marco());
        ElegirPestana(marco()->paginas(), 0);
        QCOMPARE(marco()->recursoActual(), 0);
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // Teacher P1, day 1 period 2 with day 3 period 3: the boxes start at
    // the clicked cell; the lessons without a teacher that other groups have
    // at day 1 period 2 do not go along; the rings move exactly as the dialog's moves
    // say, and the grids agree with the session table.
    void intercambiarSoloLasClasesDelProfesor() {
        const int propia = SesionEn(0, 1);
        QVERIFY(propia >= 0);
        std::vector<int> sinProfesor;
        for (int s = 0; s <= M().UltimaSesion; ++s)
            if (EsSesionReal(M().Sesiones[s]) && M().Sesiones[s].hora == Slot(0, 1) && M().Sesiones[s].prof >= IdIndeterminado &&
                !EstaEnAnillo(s, propia))
                sinProfesor.push_back(s);
        QVERIFY(!sinProfesor.empty());
        const auto antes = PosicionesDeAnillos();
        Clic(0, 1);
        QVERIFY(Tecla(Qt::Key_I, "FormIntercambiar", [](QWidget* w) {
            for (const char* n : {"EdDia1", "EdDia2"}) QCOMPARE(w->findChild<QSpinBox*>(QLatin1String(n))->value(), 1);
            for (const char* n : {"EdHora1", "EdHora2"}) QCOMPARE(w->findChild<QSpinBox*>(QLatin1String(n))->value(), 2);
            for (const auto& [nombre, valor] : {std::pair{"EdDia2", 3}, std::pair{"EdHora2", 3}}) {
                auto* e = w->findChild<QSpinBox*>(QLatin1String(nombre));
                e->selectAll();
                QTest::keyClicks(e, QString::number(valor));
            }
            Pulsar(w, "BOKdh");
        }));
        QCOMPARE(M().Sesiones[propia].hora, Slot(2, 2));
        for (int s : sinProfesor) QVERIFY(M().Sesiones[s].hora != Slot(2, 2));  // stayed, or displaced as shown
        const auto faltas = FaltasFrenteALista(antes);
        QVERIFY2(faltas.empty(), faltas.empty() ? "" : faltas.front().c_str());
        const auto ocupacion = FaltasDeOcupacion();
        QVERIFY2(ocupacion.empty(), ocupacion.empty() ? "" : ocupacion.front().c_str());
    }

    // Two sessions marked with the box's own "&Marcar" are permuted from an
    // empty cell, where the box opens with "&Marcar" disabled; with nothing
    // left to permute the box says so.
    void permutarDesdeUnaCeldaVacia() {
        std::vector<std::pair<int, int>> llenas;
        int vacioDia = -1, vacioPeriodo = -1;
        for (int d = 0; d < M().nDias; ++d)
            for (int p = 0; p < M().nHoras - 1; ++p) {
                if (SesionEn(d, p) >= 0) llenas.emplace_back(d, p);
                else if (vacioDia < 0) vacioDia = d, vacioPeriodo = p;
            }
        QVERIFY(llenas.size() >= 2 && vacioDia >= 0);
        const int a = SesionEn(llenas[0].first, llenas[0].second), b = SesionEn(llenas[1].first, llenas[1].second);
        for (int k = 0; k < 2; ++k) {
            Clic(llenas[k].first, llenas[k].second);
            QVERIFY(Tecla(Qt::Key_U, "FormPermutar", [](QWidget* w) { Pulsar(w, "BMarcar"); }));
        }
        QCOMPARE(NumeroPermutar(b), 2);
        Clic(vacioDia, vacioPeriodo);
        QVERIFY(Tecla(Qt::Key_U, "FormPermutar", [](QWidget* w) {
            QVERIFY(!Boton(w, "BMarcar")->isEnabled());
            Pulsar(w, "BPermutar");
        }));
        QCOMPARE(M().Sesiones[a].hora, Slot(llenas[1].first, llenas[1].second));
        QCOMPARE(M().Sesiones[b].hora, Slot(llenas[0].first, llenas[0].second));

        modulo_->mensajes.mostrados.clear();
        QVERIFY(Tecla(Qt::Key_U, "FormPermutar", [](QWidget* w) { Pulsar(w, "BPermutar"); }));
        QCOMPARE(modulo_->mensajes.mostrados.size(), size_t(1));
        QCOMPARE(modulo_->mensajes.mostrados[0].texto, std::string("No hay sesiones que permutar: marque al menos dos con \"Marcar\"."));
    }

    // The shown session placed again on its own cell under another teacher
    // typed in the panel; in that teacher's grid a click on it shows it, and
    // it stays in the panel when the tab is shown again. The undo button
    // puts it back where it was.
    void ponerDelPanelConReasignacionSeDeshace() {
        const auto [dia, periodo] = PrimeraCeldaLlena();
        QVERIFY(dia >= 0);
        const int s = SesionEn(dia, periodo), hora = M().Sesiones[s].hora;
        const int otro = ProfesorLibreEn(hora);
        QVERIFY(otro > 0);
        Clic(dia, periodo);
        TFormInfoSesion* panel = FormInfoSesion();
        QVERIFY(panel && M().Edicion.SesionMostrada >= 0 && EstaEnAnillo(M().Edicion.SesionMostrada, s));
        PonerConProfesor(panel, otro);
        QCOMPARE(M().Sesiones[s].hora, hora);
        QVERIFY(M().Sesiones[M().Edicion.SesionMostrada].profReasig == otro || M().Sesiones[s].profReasig == otro);
        QToolButton* siguiente = marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Siguiente);
        for (int paso = 0; paso < M().NumProfes && marco()->recursoActual() != otro; ++paso)
            QTest::mouseClick(siguiente, Qt::LeftButton);
        QCOMPARE(marco()->recursoActual(), otro);
        Clic(dia, periodo);
        const int reasignada = M().Edicion.SesionMostrada;
        QVERIFY(reasignada >= 0 && EstaEnAnillo(reasignada, s) && M().Sesiones[reasignada].prof != otro);
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabSinColocar);
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabProfe);
        QCOMPARE(M().Edicion.SesionMostrada, reasignada);
        QCOMPARE(panel->SesionPanel(), reasignada);
        QTest::mouseClick(marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Primero), Qt::LeftButton);
        QToolButton* deshacer = ventana_->paneles().botones.value(QStringLiteral("SpeedButtonUndo"));
        QVERIFY(deshacer && deshacer->isEnabled());
        QTest::mouseClick(deshacer, Qt::LeftButton);
        QCOMPARE(M().Sesiones[s].hora, hora);
        const auto ocupacion = FaltasDeOcupacion();
        QVERIFY2(ocupacion.empty(), ocupacion.empty() ? "" : ocupacion.front().c_str());
    }

    // The first teacher's session given, in the panel, a teacher who has a
    // lesson at that time, and placed again on its cell: the changes dialog
    // pushes that lesson out. The undo button gives back both where they
    // were, each with its own teacher, and every grid as it was; the redo
    // button the timetable after the placing. Undo used to put the session
    // back under the new teacher, and the lesson pushed out stayed unplaced.
    void ponerDelPanelConReasignacionQueDesplazaSeDeshaceYSeRehace() {
        QTest::mouseClick(marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Primero), Qt::LeftButton);
        const auto [dia, periodo, otro, suya] = CeldaConOtroProfesorOcupado();
        QVERIFY(otro > 0);
        const int s = SesionEn(dia, periodo);
        const int32_t propio = M().Sesiones[s].profReasig;
        const auto estado = EstadoDelHorario;
        const std::vector<int32_t> antes = estado();
        Clic(dia, periodo);
        TFormInfoSesion* panel = FormInfoSesion();
        QVERIFY(panel && EstaEnAnillo(M().Edicion.SesionMostrada, s));
        PonerConProfesor(panel, otro);
        QCOMPARE(M().Sesiones[s].profReasig, otro);
        QCOMPARE(M().Profes[otro].rejilla.celda(0, Slot(dia, periodo)), s);
        QVERIFY(M().Sesiones[suya].hora != Slot(dia, periodo));
        const std::vector<int32_t> despues = estado();

        QToolButton* deshacer = ventana_->paneles().botones.value(QStringLiteral("SpeedButtonUndo"));
        QToolButton* rehacer = ventana_->paneles().botones.value(QStringLiteral("SpeedButtonRedo"));
        QVERIFY(deshacer && rehacer && deshacer->isEnabled());
        QTest::mouseClick(deshacer, Qt::LeftButton);
        QCOMPARE(M().Sesiones[s].profReasig, propio);
        QCOMPARE(M().Profes[otro].rejilla.celda(0, Slot(dia, periodo)), suya);
        QVERIFY(estado() == antes);
        QVERIFY(rehacer->isEnabled());
        QTest::mouseClick(rehacer, Qt::LeftButton);
        QVERIFY(estado() == despues);
        QTest::mouseClick(deshacer, Qt::LeftButton);
        QVERIFY(estado() == antes);
        const auto ocupacion = FaltasDeOcupacion();
        QVERIFY2(ocupacion.empty(), ocupacion.empty() ? "" : ocupacion.front().c_str());
    }

    // The first teacher's lesson shown in the panel, a teacher who has
    // another lesson in that period typed in its box, and "&Copiar": the
    // lesson is stored and stays under its own teacher in every grid; a
    // lesson cut out of the timetable takes the typed teacher. "&Copiar"
    // wrote the new teacher into the placed lesson while the grids kept it
    // under the old one, and the file saved then had the new teacher twice
    // in that period.
    void copiarEnElPanelNoReasignaUnaSesionColocada() {
        QTest::mouseClick(marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Primero), Qt::LeftButton);
        const auto [dia, periodo, otro, suya] = CeldaConOtroProfesorOcupado();
        QVERIFY(otro > 0);
        const int s = SesionEn(dia, periodo);
        const int32_t propio = M().Sesiones[s].profReasig;
        Clic(dia, periodo);
        TFormInfoSesion* panel = FormInfoSesion();
        QVERIFY(panel && EstaEnAnillo(M().Edicion.SesionMostrada, s));
        const int mostrada = M().Edicion.SesionMostrada;
        TeclearProfesor(panel, otro);
        QTest::mouseClick(panel->boton("BCopiar"), Qt::LeftButton);
        QCOMPARE(M().Edicion.SesionCopiada, mostrada);
        QCOMPARE(M().Sesiones[mostrada].profReasig, propio);
        QCOMPARE(M().Sesiones[s].hora, Slot(dia, periodo));
        QCOMPARE(M().Profes[otro].rejilla.celda(0, Slot(dia, periodo)), suya);
        auto ocupacion = FaltasDeOcupacion();
        QVERIFY2(ocupacion.empty(), ocupacion.empty() ? "" : ocupacion.front().c_str());

        Clic(dia, periodo);
        QTest::keyClick(rejilla(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!M().Sesiones[s].colocada());
        TeclearProfesor(panel, otro);
        QTest::mouseClick(panel->boton("BCopiar"), Qt::LeftButton);
        QCOMPARE(M().Sesiones[M().Edicion.SesionCopiada].profReasig, otro);
        ocupacion = FaltasDeOcupacion();
        QVERIFY2(ocupacion.empty(), ocupacion.empty() ? "" : ocupacion.front().c_str());
    }

    // A lesson of the first teacher cut with Ctrl+X, then, in the panel, it
    // or another member of its ring picked in the panel's small grid given
    // a teacher who has another lesson at the lesson's old time, and
    // "&Copiar": the undo button cannot put the ring back there. It says
    // so and leaves the timetable as it stood, the ring out under the typed
    // teacher and the cut still to undo; with the box emptied and
    // "&Copiar" again, the undo puts it back. The undo used to be taken
    // without a word: the lesson stayed unplaced, or, for the other member,
    // the ring went back into the grids without the cells of its new
    // teacher while the table said it was placed.
    void deshacerUnCorteQueYaNoCabe_data() {
        QTest::addColumn<bool>("otroMiembro");
        QTest::newRow("la leccion cortada") << false;
        QTest::newRow("otro miembro de su anillo") << true;
    }
    void deshacerUnCorteQueYaNoCabe() {
        QFETCH(bool, otroMiembro);
        QTest::mouseClick(marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Primero), Qt::LeftButton);
        const CeldaConMiembro celda = CeldaConOtroProfesorOcupado(otroMiembro);
        const auto [dia, periodo, otro, suya] = static_cast<const CeldaCompartida&>(celda);
        QVERIFY(otro > 0);
        const int s = SesionEn(dia, periodo), m = celda.miembro;
        const int32_t propio = M().Sesiones[m].profReasig;
        Clic(dia, periodo);
        QTest::keyClick(rejilla(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!M().Sesiones[s].colocada());
        TFormInfoSesion* panel = FormInfoSesion();
        QVERIFY(panel && M().Edicion.SesionMostrada == s);
        const auto elegirMiembro = [panel, m] {
            if (m == M().Edicion.SesionMostrada) return;
            RejillaConexPanel* pequena = panel->rejillaConex();
            QVERIFY(pequena->isVisible());
            QRect donde;
            for (int f = 0; f < pequena->filas(); ++f)
                for (int c = 0; c < pequena->columnas(); ++c)
                    if (const CeldaRejillaConex* x = pequena->Celda(f, c); x && x->sesion == m) donde = pequena->RectCelda(f, c);
            QVERIFY(donde.isValid());
            QTest::mouseClick(pequena, Qt::LeftButton, {}, donde.center());
            QCOMPARE(M().Edicion.SesionMostrada, m);
        };
        elegirMiembro();
        TeclearProfesor(panel, otro);
        QTest::mouseClick(panel->boton("BCopiar"), Qt::LeftButton);
        QCOMPARE(M().Sesiones[m].profReasig, otro);
        const std::vector<int32_t> cortado = EstadoDelHorario();

        QToolButton* deshacer = ventana_->paneles().botones.value(QStringLiteral("SpeedButtonUndo"));
        QVERIFY(deshacer && deshacer->isEnabled());
        modulo_->mensajes.mostrados.clear();
        QTest::mouseClick(deshacer, Qt::LeftButton);
        QCOMPARE(modulo_->mensajes.mostrados.size(), size_t(1));
        QVERIFY(modulo_->mensajes.mostrados[0].texto.rfind("No se puede deshacer", 0) == 0);
        QVERIFY(EstadoDelHorario() == cortado);
        QVERIFY(deshacer->isEnabled());
        auto ocupacion = FaltasDeOcupacion();
        QVERIFY2(ocupacion.empty(), ocupacion.empty() ? "" : ocupacion.front().c_str());

        // The lesson shown again, from the panel's list of the teacher's
        // unplaced lessons when the refresh showed another of the teacher's.
        if (M().Edicion.SesionMostrada != s) {
            QTableWidget* lista = panel->sinColocar();
            int fila = -1;
            for (int f = 0; f < lista->rowCount(); ++f)
                if (lista->item(f, 0)->data(Qt::UserRole).toInt() == s) fila = f;
            QVERIFY(fila >= 0);
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(fila, 1)).center());
            QCOMPARE(M().Edicion.SesionMostrada, s);
        }
        elegirMiembro();
        QLineEdit* caja = panel->reasignacion(TipoRecurso::Prof)->lineEdit();
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(caja, Qt::Key_Delete);
        QTest::mouseClick(panel->boton("BCopiar"), Qt::LeftButton);
        QCOMPARE(M().Sesiones[m].profReasig, propio);
        QTest::mouseClick(deshacer, Qt::LeftButton);
        QCOMPARE(M().Sesiones[s].hora, Slot(dia, periodo));
        QCOMPARE(M().Profes[otro].rejilla.celda(0, Slot(dia, periodo)), suya);
        ocupacion = FaltasDeOcupacion();
        QVERIFY2(ocupacion.empty(), ocupacion.empty() ? "" : ocupacion.front().c_str());
    }

    // A teacher or a room picked with the mouse from the list of the
    // panel's box stays in the box, and "&Poner" reassigns the shown session
    // to it. The teacher's box had no list; the room's was filled again as
    // it closed and the pick was lost: the box stayed empty and "&Poner"
    // said that every session like it was placed.
    void recursoElegidoDeLaListaDelPanel_data() {
        QTest::addColumn<int>("tipo");
        QTest::newRow("profesor") << static_cast<int>(TipoRecurso::Prof);
        QTest::newRow("aula") << static_cast<int>(TipoRecurso::Aula);
    }
    void recursoElegidoDeLaListaDelPanel() {
        QFETCH(int, tipo);
        const TipoRecurso t = static_cast<TipoRecurso>(tipo);
        const auto [dia, periodo] = PrimeraCeldaLlena(true);
        QVERIFY(dia >= 0);
        Clic(dia, periodo);
        TFormInfoSesion* panel = FormInfoSesion();
        const int s = M().Edicion.SesionMostrada;
        QVERIFY(panel && s >= 0);
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        QComboBox* caja = panel->reasignacion(t);
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() - 6, caja->height() / 2));
        QAbstractItemView* lista = caja->view();
        QTRY_VERIFY(lista->isVisible());
        // A teacher or room other than the session's own, free at its slot.
        const int hora = M().Sesiones[s].hora;
        int fila = -1;
        for (int i = 0; i < lista->model()->rowCount() && fila < 0; ++i) {
            const std::string abrev = AnsiDesdeQ(lista->model()->index(i, 0).data().toString());
            const int32_t id = BuscarRecursoPorAbrev(t, abrev.c_str(), -1);
            const TSesion& q = M().Sesiones[s];
            if (id >= 0 && id < IdIndeterminado && id != (t == TipoRecurso::Prof ? q.prof : q.aula) &&
                M().recursos(t)[id].rejilla.celda(0, hora) < 0)
                fila = i;
        }
        QVERIFY(fila >= 0);
        const QModelIndex indice = lista->model()->index(fila, 0);
        const QString elegido = indice.data().toString();
        QTest::qWait(QApplication::doubleClickInterval() + 50);  // the click that opened the list is over
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(indice).center());
        QTRY_VERIFY(!lista->isVisible());
        QCOMPARE(caja->currentText(), elegido);
        modulo_->mensajes.mostrados.clear();
        GuionModal guion;
        guion.Esperar("FormVerCambios", [](QWidget* w) { Pulsar(w, "BPoner"); });
        guion.Empezar();
        QTest::mouseClick(panel->boton("BPoner"), Qt::LeftButton);
        guion.Terminar();
        QVERIFY(modulo_->mensajes.mostrados.empty());
        const TSesion& q = M().Sesiones[s];
        const int32_t reasignado = t == TipoRecurso::Prof ? q.profReasig : q.aulaReasig;
        QVERIFY(reasignado >= 0 && reasignado < IdIndeterminado);
        QCOMPARE(QString::fromLatin1(AbrevRecurso(t, reasignado)), elegido);
        const auto ocupacion = FaltasDeOcupacion();
        QVERIFY2(ocupacion.empty(), ocupacion.empty() ? "" : ocupacion.front().c_str());
    }

    // A session of teacher P1 outside the ring of the teacher's last
    // session: cut with Ctrl+X, pasted back on its cell with Ctrl+V and
    // dragged to a free cell, the panel shows it each time, where it is.
    void elPanelMuestraLaSesionEnMano() {
        int ultima = -1;
        for (int i = M().UltimaSesion; i >= 0 && ultima < 0; --i)
            if (M().Sesiones[i].asignatura != IdVacio && M().Sesiones[i].prof == 0) ultima = i;
        int dia = -1, periodo = -1, libreDia = -1, librePeriodo = -1;
        for (int d = 0; d < M().nDias; ++d)
            for (int p = 0; p < M().nHoras; ++p) {
                const int s = SesionEn(d, p);
                if (s < 0 && libreDia < 0) libreDia = d, librePeriodo = p;
                if (s >= 0 && dia < 0 && !EstaEnAnillo(s, ultima)) dia = d, periodo = p;
            }
        QVERIFY(ultima >= 0 && dia >= 0 && libreDia >= 0);
        const int s = SesionEn(dia, periodo);
        const auto enPanel = [s] {
            TFormInfoSesion* panel = FormInfoSesion();
            QVERIFY(panel && panel->isVisible());
            QVERIFY(EstaEnAnillo(M().Edicion.SesionMostrada, s));
            const TSesion& q = M().Sesiones[M().Edicion.SesionMostrada];
            QCOMPARE(panel->etiqueta("labNomAsg")->text(), QString::fromLatin1(M().NomAsigs[q.nomAsig].ABREV.str()));
            QCOMPARE(panel->etiqueta("labdh")->text(), QString::fromLatin1(TextoDiaHoraPanel(M().Edicion.SesionMostrada).c_str()));
        };
        Clic(dia, periodo);
        QTest::keyClick(rejilla(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!M().Sesiones[s].colocada());
        enPanel();
        Clic(dia, periodo);
        Tecla(Qt::Key_V, "FormVerCambios", [](QWidget* w) { Pulsar(w, "BPoner"); });
        QCOMPARE(M().Sesiones[s].hora, Slot(dia, periodo));
        enPanel();
        GuionModal guion;
        guion.Esperar("FormVerCambios", [](QWidget* w) { Pulsar(w, "BPoner"); });
        guion.Empezar();
        QTest::mousePress(rejilla()->viewport(), Qt::LeftButton, {}, Punto(dia, periodo));
        QTest::mouseMove(rejilla()->viewport(), Punto(libreDia, librePeriodo));
        QTest::mouseRelease(rejilla()->viewport(), Qt::LeftButton, {}, Punto(libreDia, librePeriodo));
        guion.Terminar();
        QCOMPARE(M().Sesiones[s].hora, Slot(libreDia, librePeriodo));
        enPanel();
        const auto ocupacion = FaltasDeOcupacion();
        QVERIFY2(ocupacion.empty(), ocupacion.empty() ? "" : ocupacion.front().c_str());
    }

    // On each teacher in turn, a one-session ring cut with Ctrl+X and pasted
    // with Ctrl+V on an occupied cell of another day, the changes dialog
    // answered "Poner desplazadas (&Generar)" and the conditions "OK": the
    // pasted session stays where the user put it. The search used to take
    // it out again to put a displaced ring back in its old cell, which
    // undid the paste in nearly every case.
    void ponerDesplazadasRespetaLoPegado() {
        const auto en = [this](int dia, int periodo) {
            const int s = M().Profes[marco()->recursoActual()].rejilla.celda(0, Slot(dia, periodo));
            return SesionValida(s) ? s : -1;
        };
        QToolButton* siguiente = marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Siguiente);
        QTest::mouseClick(marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Primero), Qt::LeftButton);
        int pruebas = 0;
        for (int profesor = 0; profesor < M().NumProfes; ++profesor, QTest::mouseClick(siguiente, Qt::LeftButton)) {
            int s = -1, dia = -1, periodo = -1, destinoDia = -1, destinoPeriodo = -1;
            for (int d = 0; d < M().nDias && s < 0; ++d)
                for (int p = 0; p < M().nHoras && s < 0; ++p)
                    if (const int x = en(d, p); x >= 0 && M().Sesiones[x].numPartes == 1 && M().Sesiones[x].siguiente == x)
                        s = x, dia = d, periodo = p;
            for (int d = M().nDias - 1; d >= 0 && s >= 0 && destinoDia < 0; --d)
                for (int p = 0; p < M().nHoras && destinoDia < 0; ++p)
                    if (d != dia && en(d, p) >= 0) destinoDia = d, destinoPeriodo = p;
            if (destinoDia < 0) continue;
            const int32_t linea = M().Sesiones[s].asignatura;
            Clic(dia, periodo);
            QTest::keyClick(rejilla(), Qt::Key_X, Qt::ControlModifier);
            Clic(destinoDia, destinoPeriodo);
            bool generada = false;
            GuionModal guion;
            guion.Esperar("FormVerCambios", [&generada](QWidget* w) {
                generada = Visible(w, "BPonerDesplazadas");
                Pulsar(w, generada ? "BPonerDesplazadas" : "BNoPoner");
            });
            guion.Esperar("FormGenerarCondi", [](QWidget* w) { Pulsar(w, "BOK"); });
            guion.Empezar();
            QTest::keyClick(rejilla(), Qt::Key_V, Qt::ControlModifier);
            guion.Terminar();
            if (!generada) continue;  // two moves only: not offered
            ++pruebas;
            const int pegada = en(destinoDia, destinoPeriodo);
            QVERIFY2(pegada >= 0 && M().Sesiones[pegada].asignatura == linea, qPrintable(QString::number(profesor)));
        }
        QVERIFY(pruebas >= 10);
        const auto ocupacion = FaltasDeOcupacion();
        QVERIFY2(ocupacion.empty(), ocupacion.empty() ? "" : ocupacion.front().c_str());
    }

    // A lesson fixed or marked with the grid's keys, alone or with its whole
    // timetable or the whole solution, is kept in the file: after a save,
    // the key makes closing ask to save again. It closed without a word and
    // the flags were lost.
    void fijarOMarcarPreguntaAlCerrar_data() {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Fijar") << int(Qt::Key_F);
        QTest::newRow("Marcar") << int(Qt::Key_M);
        QTest::newRow("Fijar todo") << int(Qt::Key_T);
        QTest::newRow("Marcar todo") << int(Qt::Key_O);
        QTest::newRow("Fijar horario") << int(Qt::Key_H);
    }
    void fijarOMarcarPreguntaAlCerrar() {
        QFETCH(int, tecla);
        QTest::mouseClick(marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Primero), Qt::LeftButton);
        const auto [dia, periodo] = PrimeraCeldaLlena();
        QVERIFY(dia >= 0);
        ventana_->accion("MSalvarDatos")->trigger();
        QVERIFY(!M().SolucionModificada && !Horario().DatosModificados && !Horario().AjustesModificados);
        Clic(dia, periodo);
        QTest::keyClick(rejilla(), Qt::Key(tecla), Qt::ControlModifier);
        modulo_->mensajes.mostrados.clear();
        modulo_->mensajes.respuestas = {IdCancelar};
        QVERIFY(!ventana_->close());
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(1));
        QVERIFY(QString::fromLatin1(modulo_->mensajes.mostrados[0].texto.c_str()).endsWith(QString::fromLatin1("\xBFSalvar?")));
        modulo_->mensajes.respuestas.clear();
    }

    // The progress dialog opened from the menu and left with "&Salir"
    // before "&Generar" moved nothing: the undo button still takes back the
    // teacher just given in the panel. Opening the dialog emptied the
    // history.
    void salirSinGenerarConservaElDeshacer() {
        QTest::mouseClick(marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Primero), Qt::LeftButton);
        const auto [dia, periodo] = PrimeraCeldaLlena();
        QVERIFY(dia >= 0);
        const int s = SesionEn(dia, periodo), hora = M().Sesiones[s].hora;
        const int otro = ProfesorLibreEn(hora);
        QVERIFY(otro > 0);
        Clic(dia, periodo);
        PonerConProfesor(FormInfoSesion(), otro);
        const auto conOtro = [&] {
            bool dado = false;
            RecorrerAnillo(s, [&](int x) {
                dado = dado || M().Sesiones[x].profReasig == otro;
                return true;
            });
            return dado;
        };
        QVERIFY(conOtro());
        QToolButton* deshacer = ventana_->paneles().botones.value(QStringLiteral("SpeedButtonUndo"));
        QVERIFY(deshacer && deshacer->isEnabled());
        GuionModal guion;
        guion.Esperar("FormGenerarCondi", [](QWidget* w) { Pulsar(w, "BOK"); });
        guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BSalir"); });
        guion.Empezar();
        ventana_->accion(QStringLiteral("MPonerNoColocadas"))->trigger();
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
        QVERIFY(deshacer->isEnabled());
        QTest::mouseClick(deshacer, Qt::LeftButton);
        QVERIFY(!conOtro());
        QCOMPARE(M().Sesiones[s].hora, hora);
    }

    // "Salvar estado actual" in the changes dialog of a drag and of the swap
    // of two positions, then "&No poner": the state file holds the timetable
    // as the screen shows it, every session at its own slot. The rings the
    // move had taken out for its analysis were written unplaced.
    void estadoSalvadoEnLosCambiosConservaLasSesiones() {
        QTest::mouseClick(marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Primero), Qt::LeftButton);
        const auto [dia, periodo] = PrimeraCeldaLlena(true);
        QVERIFY(dia >= 0);
        int otroDia = -1, otroPeriodo = -1;
        for (int d = M().nDias - 1; d > dia && otroDia < 0; --d)
            for (int p = 0; p < M().nHoras && otroDia < 0; ++p)
                if (SesionEn(d, p) >= 0) otroDia = d, otroPeriodo = p;
        QVERIFY(otroDia >= 0);
        const auto posiciones = [](const std::vector<TSesion>& sesiones) {
            std::vector<std::pair<int, int32_t>> r;
            for (const TSesion& q : sesiones) r.emplace_back(q.hora, q.prof);
            return r;
        };
        for (const bool intercambiar : {false, true}) {
            const std::vector<TSesion> antes(M().Sesiones.begin(), M().Sesiones.begin() + M().UltimaSesion + 1);
            const std::string estado = RutaEstado(ArchivoPropio(), SiguienteEstado(ArchivoPropio()));
            Clic(dia, periodo);
            GuionModal guion;
            if (intercambiar)
                guion.Esperar("FormIntercambiar", [&](QWidget* w) {
                    for (const auto& [nombre, valor] : {std::pair{"EdDia2", otroDia + 1}, std::pair{"EdHora2", otroPeriodo + 1}}) {
                        auto* e = w->findChild<QSpinBox*>(QLatin1String(nombre));
                        e->selectAll();
                        QTest::keyClicks(e, QString::number(valor));
                    }
                    Pulsar(w, "BOKdh");
                });
            guion.Esperar("FormVerCambios", [](QWidget* w) {
                Pulsar(w, "BSalvarEstado");
                Pulsar(w, "BNoPoner");
            });
            // The swap is chosen from the grid's popup menu: its shortcut
            // reaches only the active window, which the changes dialog just
            // closed did not always give back in time under load.
            guion.Empezar();
            if (intercambiar) {
                marco()->edicion()->PopupMenuSolPopup();
                QAction* accion = marco()->edicion()->menu()->findChild<QAction*>(QStringLiteral("MIntercambiar"));
                QVERIFY(accion && accion->isEnabled());
                accion->trigger();
            }
            else Arrastrar(rejilla()->viewport(), Punto(dia, periodo), Punto(otroDia, otroPeriodo) - Punto(dia, periodo));
            guion.Terminar();
            QVERIFY2(guion.pasos.empty(), intercambiar ? "intercambiar" : "arrastrar");
            QVERIFY(guion.inesperadas.isEmpty());
            QVERIFY(QFile::exists(QString::fromStdString(estado)));
            QCOMPARE(posiciones(SesionesDelArchivo(estado)), posiciones(antes));
            QFile::remove(QString::fromStdString(estado));
        }
    }

    // A session copied with Ctrl+C is named on the status line; another
    // timetable opened with "Abrir horario..." (the save question answered
    // "No") leaves no session of the one closed there, nor in the edit
    // record. It stayed there until a cell of the new one was clicked.
    void abrirOtroHorarioVaciaLaLineaDeEstado() {
        QTest::mouseClick(marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Primero), Qt::LeftButton);
        const auto [dia, periodo] = PrimeraCeldaLlena();
        QVERIFY(dia >= 0);
        QLabel* linea = ventana_->panelEstado(2);
        PuertoEstadoQt estado({ventana_->panelEstado(0), ventana_->panelEstado(1), linea});
        Puerto<PuertoEstado>::Instalacion conEstado(estado);
        Clic(dia, periodo);
        QTest::keyClick(rejilla(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!linea->text().isEmpty());
        const QString otro = entorno_.carpetaPrograma() + QStringLiteral("/otro.dat");
        QVERIFY(DescomprimirDatosPrueba("instituto_hu_resuelto.dat", otro.toStdString()));
        M().SolucionModificada = 1;
        modulo_->mensajes.respuestas = {IdNo};
        ElegirEnDialogoArchivo(otro);
        ventana_->accion("MAbrirDatos")->trigger();
        QCOMPARE(QString::fromStdString(Horario().ArchivoActual), otro);
        QCOMPARE(linea->text(), QString());
        QCOMPARE(FichaSesion().SesionFicha, -1);
        QVERIFY(FichaSesion().TextoAsig.vacio());
        QVERIFY(DescripcionPanelFicha().empty());
    }
};

QTEST_MAIN(PruebaEdicionReal)
#include "prueba_edicion_real.moc"
