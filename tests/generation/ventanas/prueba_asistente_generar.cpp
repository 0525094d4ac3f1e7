/*
 * Drives the generation wizard through button clicks on a small made-up model and checks what it
 * passes to the callback that starts a run. Abrir builds the wizard with a callback that stores a
 * Lanzamiento in lanzado_, so an empty lanzado_ after the clicks means that no run was started.
 * The wizard takes its choices from state shared with the tests: the settings behind C(), the
 * sessions in M() and the marks in M().Edicion. Tests therefore change those before calling Abrir,
 * and init resets them before each test or data row.
 */
#include <QtTest>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <string>

#include "comun/puertos_prueba.h"
#include "comun/ventana_prueba.h"
#include "generation/condiciones.h"
#include "generation/ventanas/asistente_generar.h"
#include "model/mensajes.h"
#include "model/modelo.h"

using namespace medranto;

namespace {

TCondicionesGeneracion& C() { return CondicionesGeneracion(); }

// Session 0 placed and marked, sessions 1 .. unplaced unplaced, then one
// filler of a connection cell (unplaced, not a lesson).
constexpr int Filler = 13;
// With the default of 12 the real sessions are 0 to 12 and the filler takes index 13, so
// UltimaSesion is 13 and 12 sessions are left to place. With `ningunaColocada` session 0 is
// unplaced too, which makes 13, though it stays marked.
void Sesiones(int sinColocar = Filler - 1, bool ningunaColocada = false) {
    VaciarModelo();
    BorrarSolucion(1);
    M().NomAsigs[1].ABREV.asignar("MAT");
    M().NumNomAsig = 1;
    M().NumAsig = 1;
    for (int i = 0; i <= sinColocar; ++i) {
        TSesion& s = M().Sesiones[i];
        s = TSesion{};
        s.asignatura = 0;
        s.nomAsig = 1;
        s.siguiente = i;
        s.hora = i == 0 && !ningunaColocada ? 0 : SinColocar;
    }
    M().Sesiones[0].flags = SesionMarcada;
    TSesion& relleno = M().Sesiones[sinColocar + 1];
    relleno = TSesion{};
    // A subject index above MaxAsig is what makes this cell no lesson: it is unplaced like the
    // others, yet the wizard must leave it out of its counts.
    relleno.asignatura = MaxAsig + 1;
    relleno.siguiente = sinColocar + 1;
    relleno.hora = SinColocar;
    M().UltimaSesion = sinColocar + 1;
}

QRadioButton* Radio(QWidget& w, const char* nombre) { return Hijo<QRadioButton>(w, nombre); }
void Pulsar(QWidget& w, const char* nombre) { Hijo<QAbstractButton>(w, nombre)->click(); }
bool Visible(QWidget& w, const char* nombre) { return Hijo<QWidget>(w, nombre)->isVisible(); }

// What the wizard handed to the run.
struct Lanzamiento {
    std::string modo;
    // -1 is a real value of SesionCopiada, meaning no session, so the starting value is -2 to tell
    // a field not filled in from that one.
    int tipo = 0, mostrarCambios = -1, copiada = -2;
    bool asistenteVisible = true;
};

}  // namespace

class PruebaAsistenteGenerar : public QObject {
    Q_OBJECT
    PuertoMensajesGuion mensajes_;
    std::optional<Lanzamiento> lanzado_;
    std::unique_ptr<TFormAsistenteGenerar> asistente_;

    // The wizard shown for the tag, recording the run it starts.
    TFormAsistenteGenerar& Abrir(int tag = 1) {
        lanzado_.reset();
        // The callback reads asistente_ when it is called, and that pointer is assigned only after
        // the constructor returns, so it relies on the wizard starting a run from a click and not
        // while it is being built.
        asistente_ = std::make_unique<TFormAsistenteGenerar>(nullptr, tag, [this](const char* modo) {
            lanzado_ = Lanzamiento{modo, C().TipoGeneracion, C().MostrarCambios, M().Edicion.SesionCopiada,
                                   asistente_->isVisible()};
        });
        asistente_->show();
        return *asistente_;
    }

private slots:
    void initTestCase() {
        QVERIFY(CrearModelo() == 1);
        Puerto<PuertoMensajes>::Instalar(&mensajes_);
    }
    void cleanupTestCase() {
        // The wizard goes first, while the model and the message port it was used with still
        // exist.
        asistente_.reset();
        Puerto<PuertoMensajes>::Instalar(nullptr);
        LiberarModelo();
    }
    void init() {
        // Default settings mean the quick type without conditions, the changes box off and
        // ConfigElegida at -1, the values cerrarNoHaceNada expects to find untouched.
        C() = TCondicionesGeneracion{};
        Sesiones();
        M().Edicion = TMarcasEdicion{};
    }
    // A message shown during a test fails it here, even if its own checks passed; the list is not
    // emptied between tests, so later ones fail too.
    void cleanup() { QVERIFY(mensajes_.mostrados.empty()); }

    // The settings are shown on opening: type button and changes box.
    void abreConLosAjustes() {
        C().TipoGeneracion = GenRapidaConProhib;
        C().MostrarCambios = 1;
        TFormAsistenteGenerar& w = Abrir();
        QVERIFY(Radio(w, "RBPruebaRapidaConProhib")->isChecked());
        QVERIFY(Hijo<QCheckBox>(w, "CBMostrarCambios")->isChecked());
        QVERIFY(Radio(w, "RBPonerNoColocadas")->isChecked());
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w.windowTitle(), QStringLiteral("Asistente para generar horarios"));
    }

    // Page 1 with counts and descriptions, then "&Siguiente" and "&Anterior".
    void paginasYTextos() {
        // The two sessions are opposite cases: an unplaced one can be placed but not moved, a
        // placed one moved but not placed. So the edited session enables RBPonerEditada and the
        // current one RBMoverActual, while RBMoverEditada and RBPonerActual stay disabled.
        M().Edicion.SesionCopiada = 1;   // unplaced
        M().Edicion.SesionMostrada = 0;  // placed
        TFormAsistenteGenerar& w = Abrir();
        QCOMPARE(w.paso(), 1);
        QVERIFY(Visible(w, "Panel1") && !Visible(w, "Panel2") && Visible(w, "PanelAbajo"));
        Capturar(w, "asistente_generar_paso1");
        QCOMPARE(Radio(w, "RBPonerTodas")->text(), QStringLiteral("Poner todas las sesiones."));
        // Sessions 1 to 12 give the 12; the filler would make it 13 if it were counted.
        QCOMPARE(Radio(w, "RBPonerNoColocadas")->text(), QStringLiteral("Poner las sesiones no colocadas. (12)"));
        QCOMPARE(Radio(w, "RBMoverMarcadas")->text(), QStringLiteral("Mover las sesiones marcadas. (1)"));
        QVERIFY(Radio(w, "RBPonerEditada")->isEnabled());
        QVERIFY(Radio(w, "RBPonerEditada")->text().startsWith(QStringLiteral("Poner sesión editada. (MAT")));
        QVERIFY(Radio(w, "RBPonerEditada")->text().endsWith(QLatin1Char(')')));
        QVERIFY(!Radio(w, "RBPonerActual")->isEnabled());
        QCOMPARE(Radio(w, "RBPonerActual")->text(), QStringLiteral("Poner sesión actual (de lista de no colocadas)"));
        QVERIFY(!Radio(w, "RBMoverEditada")->isEnabled());
        QVERIFY(Radio(w, "RBMoverActual")->isEnabled());
        QVERIFY(Radio(w, "RBMoverActual")->text().startsWith(QStringLiteral("Mover sesión actual. (MAT")));
        QVERIFY(Radio(w, "RBMoverNoCondic")->isEnabled());

        Pulsar(w, "BAnterior");
        QCOMPARE(w.paso(), 1);
        Pulsar(w, "BSiguiente");
        QCOMPARE(w.paso(), 2);
        QVERIFY(!Visible(w, "Panel1") && Visible(w, "Panel2"));
        for (const char* t : {"RBGenAvanzada", "RBPruebaRapidaSinCond", "RBPruebaRapidaConProhib", "RBGenConvencional"})
            QVERIFY(Radio(w, t)->isEnabled());
        Pulsar(w, "BAnterior");
        QCOMPARE(w.paso(), 1);
        QVERIFY(Visible(w, "Panel1") && !Visible(w, "Panel2"));
        QVERIFY(!lanzado_);

        // Shown again: the counts are not appended twice.
        w.hide();
        w.show();
        QCOMPARE(Radio(w, "RBPonerNoColocadas")->text(), QStringLiteral("Poner las sesiones no colocadas. (12)"));
    }

    // Every action gives its mode word; the type, the changes box and the
    // session acted on go to the run.
    void accionesDanModoYTipo_data() {
        // An empty `accion` or `tipo` means that nothing is clicked and the wizard's own choice
        // stands; -1 in `mostrada` or `copiada` means no session.
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("mostrada");
        QTest::addColumn<int>("copiada");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<int>("tipoLanzado");
        QTest::addColumn<int>("copiadaLanzada");
        QTest::newRow("todas") << 1 << "RBPonerTodas" << "RBGenAvanzada" << -1 << -1 << "PonerTodas" << 1 << -1;
        QTest::newRow("no colocadas") << 1 << "RBPonerNoColocadas" << "RBPruebaRapidaSinCond" << -1 << -1
                                      << "PonerNoColocadas" << 2 << -1;
        QTest::newRow("editada") << 1 << "RBPonerEditada" << "RBPruebaRapidaConProhib" << -1 << 3 << "PonerEditada"
                                 << 3 << 3;
        // Acting on the current session is launched as acting on the edited one: session 5, the
        // one shown, replaces 3 in SesionCopiada, and the mode word is PonerEditada.
        QTest::newRow("poner actual") << 1 << "RBPonerActual" << "RBGenConvencional" << 5 << 3 << "PonerEditada"
                                      << 4 << 5;
        // No type is clicked because this action allows only the conventional one, which the
        // wizard picks by itself, hence type 4.
        QTest::newRow("no cumplen") << 1 << "RBMoverNoCondic" << "" << -1 << -1 << "MoverNoCondic" << 4 << -1;
        QTest::newRow("marcadas") << 1 << "RBMoverMarcadas" << "RBGenAvanzada" << -1 << -1 << "MoverMarcadas" << 1
                                  << -1;
        QTest::newRow("mover editada") << 1 << "RBMoverEditada" << "RBPruebaRapidaSinCond" << -1 << 0
                                       << "MoverEditada" << 2 << 0;
        QTest::newRow("mover actual") << 1 << "RBMoverActual" << "RBGenAvanzada" << 0 << 4 << "MoverEditada" << 1
                                      << 0;
        // Tags 2 and 3 open with the current session already chosen, to be placed or to be moved,
        // so no action is clicked. Session 7 is unplaced and session 0 placed, as those actions
        // need, and the one shown ends up in SesionCopiada.
        QTest::newRow("tag 2") << 2 << "" << "RBPruebaRapidaSinCond" << 7 << -1 << "PonerEditada" << 2 << 7;
        QTest::newRow("tag 3") << 3 << "" << "RBPruebaRapidaSinCond" << 0 << 6 << "MoverEditada" << 2 << 0;
    }
    void accionesDanModoYTipo() {
        QFETCH(int, tag);
        QFETCH(QString, accion);
        QFETCH(QString, tipo);
        QFETCH(int, mostrada);
        QFETCH(int, copiada);
        QFETCH(QString, modo);
        QFETCH(int, tipoLanzado);
        QFETCH(int, copiadaLanzada);
        M().Edicion.SesionMostrada = mostrada;
        M().Edicion.SesionCopiada = copiada;
        TFormAsistenteGenerar& w = Abrir(tag);
        if (!accion.isEmpty()) Pulsar(w, accion.toLatin1().constData());
        Pulsar(w, "BSiguiente");
        if (!tipo.isEmpty()) Pulsar(w, tipo.toLatin1().constData());
        Capturar(w, "asistente_generar_paso2");
        Pulsar(w, "BSiguiente");
        QVERIFY(lanzado_);
        QCOMPARE(QString::fromStdString(lanzado_->modo), modo);
        QCOMPARE(lanzado_->tipo, tipoLanzado);
        QCOMPARE(lanzado_->copiada, copiadaLanzada);
        // Choosing the advanced type does not tick the changes box; the link works in the other
        // direction only, as mostrarCambiosEligeAvanzada shows.
        QCOMPARE(lanzado_->mostrarCambios, 0);
        QVERIFY(!lanzado_->asistenteVisible);
        QCOMPARE(w.result(), static_cast<int>(QDialog::Accepted));
        QVERIFY(!w.isVisible());
        // Starting a run with ConfigElegida still at -1 sets it to 1; a value already chosen, such
        // as the 3 in mostrarCambiosEligeAvanzada, is kept.
        QCOMPARE(C().ConfigElegida.load(), 1);
    }

    // Moving what breaks the conditions leaves only the conventional type.
    void noCumplenSoloConvencional() {
        C().TipoGeneracion = GenAvanzada;
        TFormAsistenteGenerar& w = Abrir();
        Pulsar(w, "RBMoverNoCondic");
        Pulsar(w, "BSiguiente");
        QVERIFY(!Radio(w, "RBGenAvanzada")->isEnabled());
        QVERIFY(!Radio(w, "RBPruebaRapidaSinCond")->isEnabled());
        QVERIFY(!Radio(w, "RBPruebaRapidaConProhib")->isEnabled());
        QVERIFY(Radio(w, "RBGenConvencional")->isEnabled() && Radio(w, "RBGenConvencional")->isChecked());
        // The forced type is in the settings as soon as page 2 is reached, before any run.
        QCOMPARE(C().TipoGeneracion.load(), static_cast<int>(GenConvencional));
        // Back and another action: every type is offered again.
        Pulsar(w, "BAnterior");
        Pulsar(w, "RBPonerTodas");
        Pulsar(w, "BSiguiente");
        QVERIFY(Radio(w, "RBGenAvanzada")->isEnabled());
    }

    // Ticking "Mostrar cambios." chooses the advanced generation; the tick goes to the run.
    void mostrarCambiosEligeAvanzada() {
        C().ConfigElegida = 3;
        TFormAsistenteGenerar& w = Abrir();
        Pulsar(w, "BSiguiente");
        QVERIFY(Radio(w, "RBPruebaRapidaSinCond")->isChecked());
        Pulsar(w, "CBMostrarCambios");
        QVERIFY(Radio(w, "RBGenAvanzada")->isChecked());
        Pulsar(w, "CBMostrarCambios");  // unticked: the type stays
        QVERIFY(Radio(w, "RBGenAvanzada")->isChecked());
        Pulsar(w, "CBMostrarCambios");
        Pulsar(w, "BSiguiente");
        QVERIFY(lanzado_);
        QCOMPARE(lanzado_->modo, std::string("PonerNoColocadas"));
        QCOMPARE(lanzado_->tipo, static_cast<int>(GenAvanzada));
        QCOMPARE(lanzado_->mostrarCambios, 1);
        QCOMPARE(C().ConfigElegida.load(), 3);
    }

    // Nothing placed: straight to page 2 with every session to place.
    void nadaColocadoEmpiezaEnPagina2() {
        Sesiones(Filler - 1, true);
        TFormAsistenteGenerar& w = Abrir();
        QCOMPARE(w.paso(), 2);
        QVERIFY(!Visible(w, "Panel1") && Visible(w, "Panel2"));
        QVERIFY(Radio(w, "RBPonerTodas")->isChecked());
        Pulsar(w, "BAnterior");
        QCOMPARE(w.paso(), 2);
        QVERIFY(Visible(w, "Panel2"));
        Pulsar(w, "BSiguiente");
        QVERIFY(lanzado_);
        QCOMPARE(lanzado_->modo, std::string("PonerTodas"));
    }

    // A checked choice that gets disabled is dropped; with no choice the
    // wizard closes without a run.
    void eleccionImposibleNoLanza() {
        // Sesiones(0) still adds the filler, at index 1 and unplaced, so this also checks that the
        // filler does not enable RBPonerNoColocadas.
        Sesiones(0);  // one session, placed; nothing to place
        M().Edicion.SesionMostrada = 0;
        TFormAsistenteGenerar& w = Abrir(2);  // asks for the unplaced current session
        QVERIFY(!Radio(w, "RBPonerNoColocadas")->isEnabled());
        QVERIFY(!Radio(w, "RBPonerActual")->isEnabled());
        // Only the actions of Panel1 must be unchecked; the type buttons live outside it and may
        // keep their choice.
        for (QRadioButton* r : w.findChildren<QRadioButton*>())
            if (r->parentWidget()->objectName() == QStringLiteral("Panel1")) QVERIFY2(!r->isChecked(), qPrintable(r->objectName()));
        Pulsar(w, "BSiguiente");
        Pulsar(w, "BSiguiente");
        QVERIFY(!lanzado_);
        QCOMPARE(w.result(), static_cast<int>(QDialog::Rejected));
        QVERIFY(!w.isVisible());
        QCOMPARE(M().Edicion.SesionCopiada, -1);
    }

    // "&Cerrar" on either page closes without a run and leaves the settings.
    void cerrarNoHaceNada_data() {
        QTest::addColumn<int>("siguientes");
        QTest::newRow("pagina 1") << 0;
        QTest::newRow("pagina 2") << 1;
    }
    void cerrarNoHaceNada() {
        QFETCH(int, siguientes);
        M().Edicion.SesionMostrada = 0;
        TFormAsistenteGenerar& w = Abrir(3);
        for (int i = 0; i < siguientes; ++i) Pulsar(w, "BSiguiente");
        // On page 1 these two controls are hidden, but click() works on a hidden button as long as
        // it is enabled, so both rows try to alter the settings.
        Pulsar(w, "RBGenAvanzada");
        Pulsar(w, "CBMostrarCambios");
        Pulsar(w, "BCerrar");
        QVERIFY(!lanzado_);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), static_cast<int>(QDialog::Rejected));
        QCOMPARE(C().TipoGeneracion.load(), static_cast<int>(GenRapidaSinCond));
        QCOMPARE(C().MostrarCambios.load(), uint8_t{0});
        QCOMPARE(C().ConfigElegida.load(), -1);
        // Tag 3 would hand over session 0; finding -1 here shows that closing does not leave that
        // session copied.
        QCOMPARE(M().Edicion.SesionCopiada, -1);
    }
};

QTEST_MAIN(PruebaAsistenteGenerar)
#include "prueba_asistente_generar.moc"
