// Permuting and swapping sessions and the session editor on a generated
// school, through real clicks and keys on the solution frame: the permute
// dialog marking three sessions (their numbers drawn in the timetable) and
// rotating them, the list emptied when the session table is made anew, the swap dialog of two positions and of two teachers, and
// the editor's two pages on an empty cell and on a placed session.
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>

#include "app/estado_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/rejilla_profe_prueba.h"
#include "comun/soluc_prueba.h"
#include "editing/edicion_manual.h"
#include "editing/ficha_sesion.h"
#include "editing/lista_permutar.h"
#include "editing/permutar.h"
#include "model/anillos.h"
#include "platform/grid/lista_busqueda.h"
#include "platform/ui/texto_qt.h"
#include "solution/edicion_soluc.h"
#include "solution/editar_sesion_ventana.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

class PruebaPermutar : public QObject, ManoEnRejillaProfe {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::string ruta_;

    TMarcoSoluc* marco() const { return ventana_->marcoSoluc(); }
    RejillaSoluc* rejilla() const override { return marco()->rejilla(VistaProfe); }
    static bool Simple(int s) { return s >= 0 && M().Sesiones[s].numPartes == 1 && M().Sesiones[s].siguiente == s; }
    // Cells (day, period) of teacher P0 holding a one-period session of its own ring.
    static std::vector<std::pair<int, int>> CeldasSimples() {
        std::vector<std::pair<int, int>> v;
        for (int d = 0; d < M().nDias; ++d)
            for (int p = 0; p < M().nHoras; ++p)
                if (Simple(SesionEn(d, p))) v.emplace_back(d, p);
        return v;
    }
    // A cell (day, period) of teacher P0 with neither a session nor a free text.
    static std::pair<int, int> CeldaVacia() {
        for (int d = 0; d < M().nDias; ++d)
            for (int p = 0; p < M().nHoras; ++p)
                if (SesionEn(d, p) < 0 && TextoLibreEnCelda(d, 2 * p, TipoRecurso::Prof, 0) < 0) return {d, p};
        return {-1, -1};
    }
    static void Escribir(QWidget* w, const char* nombre, const QString& texto) {
        auto* c = w->findChild<QComboBox*>(QLatin1String(nombre));
        c->lineEdit()->clear();
        QTest::keyClicks(c->lineEdit(), texto);
    }
    static void Numero(QWidget* w, const char* nombre, int n) {
        auto* e = w->findChild<QSpinBox*>(QLatin1String(nombre));
        e->selectAll();
        QTest::keyClicks(e, QString::number(n));
    }

private slots:
    void initTestCase() {
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta_));
        ReorganizacionAutomatica = 0;
        ElegirPestana(marco()->paginas(), 0);
        QCOMPARE(marco()->recursoActual(), 0);
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // Three sessions marked through the dialog show their numbers; "&Permutar"
    // rotates them and empties the list; "&Limpiar" empties it too.
    void permutarTresMarcadas() {
        const auto celdas = CeldasSimples();
        QVERIFY(celdas.size() >= 3);
        std::vector<int> sesiones;
        for (int k = 0; k < 3; ++k) {
            const auto [d, p] = celdas[static_cast<std::size_t>(k)];
            sesiones.push_back(SesionEn(d, p));
            Clic(d, p);
            QVERIFY(Tecla(Qt::Key_U, "FormPermutar", [](QWidget* w) { Pulsar(w, "BMarcar"); }));
            QCOMPARE(NumeroPermutar(sesiones.back()), k + 1);
        }
        Capturar(marco(), QStringLiteral("permutar_marcas"));
        QVERIFY(Tecla(Qt::Key_U, "FormPermutar", [](QWidget* w) { Pulsar(w, "BPermutar"); }));
        for (int k = 0; k < 3; ++k) {
            const auto [d, p] = celdas[static_cast<std::size_t>((k + 1) % 3)];
            QCOMPARE(M().Sesiones[sesiones[static_cast<std::size_t>(k)]].hora, Slot(d, p));
        }
        QCOMPARE(ListaPermutar[1].sesion, -1);

        Clic(celdas[0].first, celdas[0].second);
        QVERIFY(Tecla(Qt::Key_U, "FormPermutar", [](QWidget* w) { Pulsar(w, "BMarcar"); }));
        QVERIFY(ListaPermutar[1].sesion >= 0);
        QVERIFY(Tecla(Qt::Key_U, "FormPermutar", [](QWidget* w) { Pulsar(w, "BLimpiar"); }));
        QCOMPARE(ListaPermutar[1].sesion, -1);
    }

    // The swap dialog: two positions of the teacher typed in the spin boxes
    // exchange its sessions; the same teacher on both lines is refused with
    // its message.
    void intercambiarPosiciones() {
        const auto celdas = CeldasSimples();
        QVERIFY(celdas.size() >= 2);
        const auto [d1, p1] = celdas[0];
        const auto [d2, p2] = celdas[1];
        const int a = SesionEn(d1, p1), b = SesionEn(d2, p2);
        Clic(d1, p1);
        QVERIFY(Tecla(Qt::Key_I, "FormIntercambiar", [&](QWidget* w) {
            QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("wwDBLookupComboDlgProfes"))->currentText(),
                     QString::fromLatin1(M().Profes[0].ABREV.str()));
            Numero(w, "EdDia1", d1 + 1);
            Numero(w, "EdHora1", p1 + 1);
            Numero(w, "EdDia2", d2 + 1);
            Numero(w, "EdHora2", p2 + 1);
            Pulsar(w, "BOKdh");
        }));
        QCOMPARE(M().Sesiones[a].hora, Slot(d2, p2));
        QCOMPARE(M().Sesiones[b].hora, Slot(d1, p1));

        // A day or period past the week cannot be typed: OK with it swapped nothing, without a word.
        Clic(d1, p1);
        QVERIFY(Tecla(Qt::Key_I, "FormIntercambiar", [&](QWidget* w) {
            Numero(w, "EdDia2", M().nDias + 1);
            Numero(w, "EdHora2", M().nHoras + 1);
            QVERIFY(w->findChild<QSpinBox*>(QStringLiteral("EdDia2"))->value() <= M().nDias);
            QVERIFY(w->findChild<QSpinBox*>(QStringLiteral("EdHora2"))->value() <= M().nHoras);
            Pulsar(w, "BCancelardh");
        }));

        modulo_->mensajes.mostrados.clear();
        const QString prof = QString::fromLatin1(M().Profes[0].ABREV.str());
        QVERIFY(Tecla(Qt::Key_I, "FormIntercambiar", [&](QWidget* w) {
            w->findChild<QTabWidget*>()->setCurrentIndex(1);
            Escribir(w, "wwDBLookupComboDlgNomAsg1", QStringLiteral("X"));
            Escribir(w, "wwDBLookupComboDlgGrupos1", QStringLiteral("G"));
            Escribir(w, "wwDBLookupComboDlgProfes1", prof);
            Escribir(w, "wwDBLookupComboDlgNomAsg2", QStringLiteral("Y"));
            Escribir(w, "wwDBLookupComboDlgGrupos2", QStringLiteral("G"));
            Escribir(w, "wwDBLookupComboDlgProfes2", prof);
            Pulsar(w, "BOKProfes");
        }));
        QCOMPARE(modulo_->mensajes.mostrados.size(), size_t(1));
        QCOMPARE(modulo_->mensajes.mostrados[0].texto, std::string("El profesor es el mismo."));
    }

    // The editor on an empty cell opens the free-text page with the view's
    // teacher; "&OK" stores the typed line at that cell.
    void editorTextoLibre() {
        const auto [dia, periodo] = CeldaVacia();
        QVERIFY(dia >= 0);
        Clic(dia, periodo);
        M().Edicion.SesionCopiada = -1;
        GuionModal guion;
        guion.Esperar("FormEditarSesion1", [](QWidget* w) {
            auto* e = static_cast<TFormEditarSesion1*>(w);
            QCOMPARE(e->paginas()->currentIndex(), 1);
            QCOMPARE(e->recursoTexto(TipoRecurso::Prof)->currentText(), QString::fromLatin1(M().Profes[0].ABREV.str()));
            QCOMPARE(e->lineas()->rowCount(), 0);
            QTest::keyClicks(e->lineaTexto(0)->lineEdit(), QStringLiteral("Guardia de patio"));
            QTest::keyClicks(e->lineaTexto(4)->lineEdit(), QString(30, QLatin1Char('z')));
            QCOMPARE(e->lineaTexto(4)->currentText().size(), 24);
            Capturar(w, QStringLiteral("editor_texto_libre"));
            Pulsar(w, "BOKTextos");
        });
        guion.Empezar();
        marco()->edicion()->MEditarClick();
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        const int t = TextoLibreEnCelda(dia, 2 * periodo, TipoRecurso::Prof, 0);
        QVERIFY(t >= 0);
        QCOMPARE(QString::fromLatin1(M().TextosCelda[static_cast<std::size_t>(t)].textos[0].str()), QStringLiteral("Guardia de patio"));
    }

    // On a placed session the page "Sesión" shows it with its line, and the
    // reassignment boxes are disabled; "&Cerrar" changes no reassignment.
    void editorSesionColocada() {
        const auto [d, p] = CeldasSimples().front();
        const int s = SesionEn(d, p);
        Clic(d, p);
        const TSesion antes = M().Sesiones[s];
        GuionModal guion;
        guion.Esperar("FormEditarSesion1", [s](QWidget* w) {
            auto* e = static_cast<TFormEditarSesion1*>(w);
            QCOMPARE(e->paginas()->currentIndex(), 0);
            QCOMPARE(e->Sesion(), s);
            for (TipoRecurso t : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula}) QVERIFY(!e->reasignacion(t)->isEnabled());
            QVERIFY(e->lineas()->rowCount() >= 1);
            QCOMPARE(e->etiqueta("labProf")->text(), QString::fromLatin1(M().Profes[0].ABREV.str()));
            QVERIFY(e->conex()->columnCount() >= 1);
            Capturar(w, QStringLiteral("editor_sesion"));
            ElegirPestana(e->paginas(), 1);
            QCOMPARE(e->recursoTexto(TipoRecurso::Prof)->currentText(), QString::fromLatin1(M().Profes[0].ABREV.str()));
            ElegirPestana(e->paginas(), 0);
            Pulsar(w, "BCerrar");
        });
        guion.Empezar();
        marco()->edicion()->MEditarClick();
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QCOMPARE(M().Sesiones[s].profReasig, antes.profReasig);
        QCOMPARE(M().Sesiones[s].aulaReasig, antes.aulaReasig);
        QCOMPARE(M().Sesiones[s].hora, antes.hora);
    }

    // "&Disgregar" on a placed block without connection: each part becomes
    // a ring of its own at the slot where it stood.
    void editorDisgregaUnBloque() {
        int s = -1, dia = 0, periodo = 0;
        for (int d = 0; d < M().nDias && s < 0; ++d)
            for (int p = 0; p < M().nHoras && s < 0; ++p)
                if (const int x = SesionEn(d, p); x >= 0 && M().Sesiones[x].numPartes == 2 && M().Sesiones[x].parte == 0 &&
                                                  M().Sesiones[x].ncon == IdVacio && M().Sesiones[x].nconflex == IdVacio)
                    s = x, dia = d, periodo = p;
        QVERIFY(s >= 0);
        const int otra = M().Sesiones[s].siguiente;
        const int horaOtra = M().Sesiones[otra].hora;
        Clic(dia, periodo);
        GuionModal guion;
        guion.Esperar("FormEditarSesion1", [](QWidget* w) {
            auto* e = static_cast<TFormEditarSesion1*>(w);
            QVERIFY(e->boton("BDisgregar")->isEnabled());
            Capturar(w, QStringLiteral("editor_bloque"));
            Pulsar(w, "BDisgregar");
            Pulsar(w, "BCerrar");
        });
        guion.Empezar();
        marco()->edicion()->MEditarClick();
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QCOMPARE(M().Sesiones[s].siguiente, s);
        QCOMPARE(M().Sesiones[otra].siguiente, otra);
        QCOMPARE(M().Sesiones[s].hora, Slot(dia, periodo));
        QCOMPARE(M().Sesiones[otra].hora, horaOtra);
        QCOMPARE(M().Sesiones[s].numPartes, int16_t(1));
    }

    // A cut session, unplaced, is what the editor opens on its empty cell:
    // the reassignment boxes are enabled and "&Cerrar" writes the teacher
    // typed there.
    void editorReasignaLaSesionCortada() {
        const auto [d, p] = CeldasSimples().front();
        const int s = SesionEn(d, p);
        Clic(d, p);
        QTest::keyClick(rejilla(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!M().Sesiones[s].colocada());
        QCOMPARE(M().Edicion.SesionCopiada, s);
        const QString otro = QString::fromLatin1(M().Profes[1].ABREV.str());
        GuionModal guion;
        guion.Esperar("FormEditarSesion1", [s, otro](QWidget* w) {
            auto* e = static_cast<TFormEditarSesion1*>(w);
            QCOMPARE(e->Sesion(), s);
            QVERIFY(e->reasignacion(TipoRecurso::Prof)->isEnabled());
            QCOMPARE(e->reasignacion(TipoRecurso::Prof)->currentText(), QString());
            QTest::keyClicks(e->reasignacion(TipoRecurso::Prof)->lineEdit(), otro);
            Pulsar(w, "BCerrar");
        });
        guion.Empezar();
        marco()->edicion()->MEditarClick();
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QCOMPARE(M().Sesiones[s].profReasig, 1);
        QCOMPARE(M().Sesiones[s].grupoReasig, IdVacio);
    }

    // "&Buscar Sesión" in the editor shows the session of the typed line,
    // also when it is connected to a line of another group, and "&Otra
    // Sesión" steps on within that line; names that find nothing leave the
    // editor without a session rather than on another one, and "&Otra
    // Sesión" has then nothing to step on from.
    void editorBuscaSesion() {
        int linea = -1;
        for (int i = 0; i <= M().UltimaSesion && linea < 0; ++i) {
            const TSesion& q = M().Sesiones[i];
            if (EsSesionReal(q) && q.ncon != IdVacio && q.prof >= 0 && q.prof < IdIndeterminado) linea = q.asignatura;
        }
        QVERIFY(linea >= 0);
        const TAsignatura a = M().Asignaturas[linea];
        const auto buscar = [](const TAsignatura& l) {
            return [asig = QDesdeAnsi(l.ASIG.str()), prof = QDesdeAnsi(l.PROF.str()), grup = QDesdeAnsi(l.GRUP.str())](QWidget* w) {
                const std::pair<const char*, QString> campos[] = {
                    {"wwDBLookupComboDlgNomAsg", asig}, {"wwDBLookupComboDlgProfes", prof}, {"wwDBLookupComboDlgGrupos", grup}};
                for (const auto& [nombre, texto] : campos)
                    QTest::keyClicks(w->findChild<ComboBusqueda*>(QLatin1String(nombre))->editor(), texto);
                Pulsar(w, "BOK");
            };
        };
        TAsignatura nadie = a;
        nadie.ASIG.asignar("ZZZ");
        struct Caso {
            const TAsignatura& tecleada;
            bool hallada;
        };
        for (const Caso& caso : {Caso{a, true}, Caso{nadie, false}}) {
            const auto [d, p] = CeldaVacia();
            QVERIFY(d >= 0);
            Clic(d, p);
            M().Edicion.SesionCopiada = -1;
            M().Edicion.TextoCopiado = -1;
            int mostrada = -2;
            GuionModal guion;
            guion.Esperar("FormEditarSesion1", [](QWidget* w) {
                ElegirPestana(static_cast<TFormEditarSesion1*>(w)->paginas(), 0);
                Pulsar(w, "BBuscaSesion");
            });
            guion.Esperar("FormBuscarSesion", buscar(caso.tecleada));
            int otra = -2;
            guion.Esperar("FormEditarSesion1", [&mostrada, &otra](QWidget* w) {
                auto* e = static_cast<TFormEditarSesion1*>(w);
                mostrada = e->Sesion();
                QTest::mouseClick(e->boton("BOtraSesion"), Qt::LeftButton);
                otra = e->Sesion();
                Pulsar(w, "BCancelarTextos");
            }, [this, hallada = caso.hallada](QWidget* w) {  // the search made: a session shown, or its message
                return hallada ? static_cast<TFormEditarSesion1*>(w)->Sesion() >= 0 : !modulo_->mensajes.mostrados.empty();
            });
            modulo_->mensajes.mostrados.clear();
            guion.Empezar();
            marco()->edicion()->MEditarClick();
            guion.Terminar();
            QVERIFY(guion.pasos.empty());
            QVERIFY(guion.inesperadas.isEmpty());
            if (caso.hallada) {
                QVERIFY(mostrada >= 0);
                QCOMPARE(M().Sesiones[mostrada].asignatura, linea);
                QVERIFY(otra >= 0);
                QCOMPARE(M().Sesiones[otra].asignatura, linea);  // "&Otra Sesión": the line's next one
                QCOMPARE(M().Edicion.SesionCopiada, otra);
            } else {
                QCOMPARE(mostrada, -1);
                QCOMPARE(otra, -1);
            }
        }
    }

    // The teachers of two subject lines typed in the second page swap for
    // the lines' sessions; the timetable's data are then to be saved.
    void intercambiarProfesores() {
        int l1 = -1, l2 = -1;
        for (int l = 0; l < M().NumAsig && l2 < 0; ++l) {
            const TAsignatura& a = M().Asignaturas[l];
            if (a.NCON != IdVacio || a.IdProf < 0 || a.IdProf >= IdIndeterminado) continue;
            if (l1 < 0) l1 = l;
            else if (a.IdProf != M().Asignaturas[l1].IdProf) l2 = l;
        }
        QVERIFY(l2 >= 0);
        const TAsignatura a1 = M().Asignaturas[l1], a2 = M().Asignaturas[l2];
        Horario().DatosModificados = false;
        modulo_->mensajes.mostrados.clear();
        QVERIFY(Tecla(Qt::Key_I, "FormIntercambiar", [&](QWidget* w) {
            w->findChild<QTabWidget*>()->setCurrentIndex(1);
            Escribir(w, "wwDBLookupComboDlgNomAsg1", QString::fromLatin1(a1.ASIG.str()));
            Escribir(w, "wwDBLookupComboDlgGrupos1", QString::fromLatin1(a1.GRUP.str()));
            Escribir(w, "wwDBLookupComboDlgProfes1", QString::fromLatin1(a1.PROF.str()));
            Escribir(w, "wwDBLookupComboDlgNomAsg2", QString::fromLatin1(a2.ASIG.str()));
            Escribir(w, "wwDBLookupComboDlgGrupos2", QString::fromLatin1(a2.GRUP.str()));
            Escribir(w, "wwDBLookupComboDlgProfes2", QString::fromLatin1(a2.PROF.str()));
            Pulsar(w, "BOKProfes");
        }));
        QVERIFY(modulo_->mensajes.mostrados.empty());
        QCOMPARE(M().Asignaturas[l1].IdProf, a2.IdProf);
        QCOMPARE(M().Asignaturas[l2].IdProf, a1.IdProf);
        for (int i = 0; i <= M().UltimaSesion; ++i)
            if (M().Sesiones[i].asignatura == l1) QCOMPARE(M().Sesiones[i].prof, a2.IdProf);
        QVERIFY(Horario().DatosModificados);
    }

    // The list names sessions by their place in the session table: opening
    // the timetable, the reorganisation, and a period inserted through the
    // general parameters make that table anew and empty the list, so that no
    // number stands on another session and "&Permutar" moves nothing to the
    // old places.
    void laTablaNuevaVaciaLaListaDePermutar() {
        const std::function<void()> operaciones[] = {
            [this] { QVERIFY(ventana_->AbrirArchivo(ruta_)); },
            [this] { ventana_->accion("MReorganizarSistema")->trigger(); },
            [this] {
                GuionModal estructura;
                estructura.Esperar("FormParaGen", [](QWidget* w) { Pulsar(w, "BEstructHor"); });
                estructura.Esperar("FormModifEstructHorario", [](QWidget* w) {
                    auto* hora = w->findChild<QComboBox*>(QStringLiteral("CBHora"));
                    hora->setFocus();
                    QTest::keyClick(hora, Qt::Key_Home);  // a new first period
                    Pulsar(w, "BInsertarHora");
                });
                estructura.Empezar();
                ventana_->accion("MParametrosGenerales")->trigger();
                estructura.Terminar();
                QVERIFY(estructura.pasos.empty());
            },
        };
        for (const auto& operacion : operaciones) {
            ElegirPestana(marco()->paginas(), 0);
            const auto celdas = CeldasSimples();
            QVERIFY(celdas.size() >= 2);
            for (int k = 0; k < 2; ++k) {
                Clic(celdas[static_cast<std::size_t>(k)].first, celdas[static_cast<std::size_t>(k)].second);
                QVERIFY(Tecla(Qt::Key_U, "FormPermutar", [](QWidget* w) { Pulsar(w, "BMarcar"); }));
            }
            QCOMPARE(EntradasPermutar(), 2);
            operacion();
            QCOMPARE(EntradasPermutar(), 0);
            ElegirPestana(marco()->paginas(), 0);
            const auto [d, p] = CeldasSimples().front();
            const int32_t hora = M().Sesiones[static_cast<std::size_t>(SesionEn(d, p))].hora;
            modulo_->mensajes.mostrados.clear();
            Clic(d, p);
            QVERIFY(Tecla(Qt::Key_U, "FormPermutar", [](QWidget* w) { Pulsar(w, "BPermutar"); }));
            QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t{1});
            QVERIFY(modulo_->mensajes.mostrados[0].texto.starts_with("No hay sesiones que permutar"));
            QCOMPARE(M().Sesiones[static_cast<std::size_t>(SesionEn(d, p))].hora, hora);
        }
    }
};

QTEST_MAIN(PruebaPermutar)
#include "prueba_permutar.moc"
