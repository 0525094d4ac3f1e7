/*
 * Leads the user through choosing an action and a generation type, then launches the run. Showing
 * the dialog sets paso_ to 1; the two navigation buttons change paso_ and call MostrarPaso, which
 * shows a page or, at step 3, hands over to Generar. Page 1 is rebuilt from the session table at
 * each visit, its captions from bases_, and the radio buttons themselves hold the user's choice
 * until Generar reads them.
 */
#include "generation/ventanas/asistente_generar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

#include "app/ventanas/main_form.h"
#include "generation/condiciones.h"
#include "generation/medidas_solucion.h"
#include "generation/ventanas/lanzar.h"
#include "model/anillos.h"
#include "model/modelo.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// NombresAcciones, TextosAcciones and ModosAcciones are indexed by Accion, so an action added or
// moved in the enum must be added or moved in the three arrays alike.
constexpr const char* NombresAcciones[] = {"RBPonerTodas", "RBPonerNoColocadas", "RBPonerEditada", "RBPonerActual",
                                           "RBMoverNoCondic", "RBMoverMarcadas", "RBMoverEditada", "RBMoverActual"};
const char* const TextosAcciones[] = {
    "Poner todas las sesiones.", "Poner las sesiones no colocadas.", "Poner sesión editada.",
    "Poner sesión actual (de lista de no colocadas)", "Mover las sesiones que no cumplen las condiciones.",
    "Mover las sesiones marcadas.", "Mover sesión editada.", "Mover sesión actual."};
// The mode word of each action; the two "actual" ones act on the session shown.
constexpr const char* ModosAcciones[] = {"PonerTodas", "PonerNoColocadas", "PonerEditada", "PonerEditada",
                                         "MoverNoCondic", "MoverMarcadas", "MoverEditada", "MoverEditada"};
// The index is TipoGeneracion - 1, the same as for tipos_, so GenAvanzada has entry 0 and
// GenConvencional entry 3.
constexpr const char* NombresTipos[] = {"RBGenAvanzada", "RBPruebaRapidaSinCond", "RBPruebaRapidaConProhib",
                                        "RBGenConvencional"};
const char* const TextosTipos[] = {"Generación avanzada", "Prueba rápida sin condiciones",
                                   "Prueba rápida con prohibiciones", "Generación convencional"};

const QString Titulo = QStringLiteral("Asistente para generar horarios");

QRadioButton* Radio(QWidget* padre, const char* nombre, const char* texto) {
    auto* r = new QRadioButton(QString::fromUtf8(texto), padre);
    r->setObjectName(QString::fromLatin1(nombre));
    return r;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

// Counts of the real sessions: placed, unplaced and marked.
struct Cuentas {
    int colocadas = 0, sinColocar = 0, marcadas = 0;
};

// A session counts as either placed or unplaced, and a marked one is counted a second time in
// marcadas, so the three figures do not add up to a total.
Cuentas ContarSesiones() {
    Cuentas c;
    for (int i = 0; i <= UltimaSesionValida(); ++i) {
        const TSesion& s = M().Sesiones[i];
        if (!EsSesionReal(s)) continue;
        (s.colocada() ? c.colocadas : c.sinColocar) += 1;
        c.marcadas += s.marcada() ? 1 : 0;
    }
    return c;
}

}  // namespace

TFormAsistenteGenerar::TFormAsistenteGenerar(QWidget* padre, int tag, Lanzador lanzar)
    : QDialog(padre), tag_(tag), lanzar_(std::move(lanzar)) {
    setObjectName(QStringLiteral("FormAsistenteGenerar"));
    setWindowTitle(Titulo);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    ConstruirPanel1();
    ConstruirPanel2();
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(panel1_, 1);
    capa->addWidget(panel2_, 1);
    capa->addWidget(ConstruirPanelAbajo());

    const TCondicionesGeneracion& c = CondicionesGeneracion();
    const int tipo = c.TipoGeneracion;
    // A stored type outside the four known ones checks no button rather than indexing outside
    // tipos_.
    if (tipo >= GenAvanzada && tipo <= GenConvencional) tipos_[tipo - 1]->setChecked(true);
    cbMostrarCambios_->setChecked(c.MostrarCambios == 1);
    // clicked is emitted for the user's click and not by setChecked, so loading the setting above
    // does not switch the type to advanced.
    connect(cbMostrarCambios_, &QCheckBox::clicked, this, &TFormAsistenteGenerar::CBMostrarCambiosClick);
}

void TFormAsistenteGenerar::ConstruirPanel1() {
    panel1_ = new QWidget(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    auto* capa = new QVBoxLayout(panel1_);
    for (int a = 0; a < NumAcciones; ++a) {
        acciones_[a] = Radio(panel1_, NombresAcciones[a], TextosAcciones[a]);
        capa->addWidget(acciones_[a]);
    }
    capa->addStretch(1);
    acciones_[PonerNoColocadas]->setChecked(true);
}

void TFormAsistenteGenerar::ConstruirPanel2() {
    panel2_ = new QWidget(this);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    auto* capa = new QVBoxLayout(panel2_);
    for (int t = 0; t < 4; ++t) {
        tipos_[t] = Radio(panel2_, NombresTipos[t], TextosTipos[t]);
        capa->addWidget(tipos_[t]);
    }
    cbMostrarCambios_ = new QCheckBox(QStringLiteral("Mostrar cambios."), panel2_);
    cbMostrarCambios_->setObjectName(QStringLiteral("CBMostrarCambios"));
    capa->addSpacing(8);
    capa->addWidget(cbMostrarCambios_);
    capa->addStretch(1);
}

QWidget* TFormAsistenteGenerar::ConstruirPanelAbajo() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelAbajo"));
    auto* titulo = new QLabel(Titulo, panel);
    titulo->setObjectName(QStringLiteral("LTitulo"));
    QPushButton* anterior = Boton(panel, "BAnterior", "&Anterior");
    QPushButton* ayuda = Boton(panel, "BAyuda", "A&yuda");
    QPushButton* cerrar = Boton(panel, "BCerrar", "&Cerrar");
    QPushButton* siguiente = Boton(panel, "BSiguiente", "&Siguiente");
    siguiente->setDefault(true);
    connect(anterior, &QPushButton::clicked, this, &TFormAsistenteGenerar::BAnteriorClick);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(siguiente, &QPushButton::clicked, this, &TFormAsistenteGenerar::BSiguienteClick);
    auto* capa = new QHBoxLayout(panel);
    capa->addWidget(titulo, 1);
    for (QPushButton* b : {anterior, ayuda, cerrar, siguiente}) capa->addWidget(b);
    return panel;
}

void TFormAsistenteGenerar::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (QScreen* pantalla = screen()) move(pantalla->availableGeometry().center() - rect().center());
    FormActivate();
}

// The base captions are kept from the first showing only, so the counts
// appended later are never taken into them.
void TFormAsistenteGenerar::FormActivate() {
    if (!basesGuardadas_)
        for (int a = PonerNoColocadas; a < NumAcciones; ++a) bases_[a] = acciones_[a]->text();
    basesGuardadas_ = true;
    // The choice for the tag is made before MostrarPaso, so that page 1 can take it back when the
    // current session does not qualify.
    if (tag_ == 2) acciones_[PonerActual]->setChecked(true);
    if (tag_ == 3) acciones_[MoverActual]->setChecked(true);
    paso_ = 1;
    MostrarPaso();
}

void TFormAsistenteGenerar::BSiguienteClick() {
    // Step 3 is the run itself; this guard keeps a further click from starting it again.
    if (paso_ >= 3) return;
    ++paso_;
    MostrarPaso();
}

void TFormAsistenteGenerar::BAnteriorClick() {
    if (paso_ <= 1) return;
    --paso_;
    MostrarPaso();
}

// Ticking and unticking the box both select the advanced type.
void TFormAsistenteGenerar::CBMostrarCambiosClick() { tipos_[GenAvanzada - 1]->setChecked(true); }

void TFormAsistenteGenerar::MostrarPaso() {
    panel1_->hide();
    panel2_->hide();
    if (paso_ == 1) MostrarPagina1();
    else if (paso_ == 2) MostrarPagina2();
    else Generar();
}

void TFormAsistenteGenerar::ConCuenta(Accion a, int n) {
    // Builds on bases_ and not on the present text, so repeated visits replace the count: 12 gives
    // the base caption followed by (12).
    acciones_[a]->setText(bases_[a] + QStringLiteral(" (%1)").arg(n));
}
// The button of one session: enabled, with the session's description, when
// the session is in use, stands for a lesson and is placed as asked.
void TFormAsistenteGenerar::Ofrecer(Accion a, int sesion, bool colocada) {
    // Disabled first, so that the early return below leaves the choice unavailable.
    acciones_[a]->setEnabled(false);
    if (!SesionValida(sesion) || !EsSesionReal(M().Sesiones[sesion]) || M().Sesiones[sesion].colocada() != colocada)
        return;
    char descripcion[TamDescripcion];
    // The description is laid out in fixed columns; a caption shows it without the padding.
    const QString texto = QDesdeAnsi(DescribirSesion(sesion, descripcion)).simplified();
    acciones_[a]->setText(bases_[a] + QStringLiteral(" (") + texto + QStringLiteral(")"));
    acciones_[a]->setEnabled(true);
}

void TFormAsistenteGenerar::MostrarPagina1() {
    const Cuentas c = ContarSesiones();
    // With nothing placed the sole action is to place everything, so page 1 is skipped; going back
    // from page 2 sets the step to 1 and lands here again.
    if (c.colocadas == 0) {
        acciones_[PonerTodas]->setChecked(true);
        paso_ = 2;
        MostrarPagina2();
        return;
    }
    // Undoes the counts, descriptions and disabling of an earlier visit. PonerTodas is left out:
    // it has no stored base and is not disabled here.
    for (int a = PonerNoColocadas; a < NumAcciones; ++a) {
        acciones_[a]->setText(bases_[a]);
        acciones_[a]->setEnabled(true);
    }
    const TMarcasEdicion& marcas = M().Edicion;
    Ofrecer(PonerActual, marcas.SesionMostrada, false);
    Ofrecer(PonerEditada, marcas.SesionCopiada, false);
    // This must follow the two Ofrecer calls for placing, since with no unplaced session it
    // disables their buttons whatever they set.
    if (c.sinColocar > 0) ConCuenta(PonerNoColocadas, c.sinColocar);
    else for (Accion a : {PonerNoColocadas, PonerEditada, PonerActual}) acciones_[a]->setEnabled(false);
    if (c.marcadas > 0) ConCuenta(MoverMarcadas, c.marcadas);
    else acciones_[MoverMarcadas]->setEnabled(false);
    Ofrecer(MoverEditada, marcas.SesionCopiada, true);
    Ofrecer(MoverActual, marcas.SesionMostrada, true);
    // A choice that cannot be made is not kept.
    for (QRadioButton* r : acciones_)
        if (r->isChecked() && !r->isEnabled()) {
            // Qt ignores unchecking the checked button of an exclusive group, so exclusivity is
            // lifted for the moment. Afterwards no action may be chosen, which Generar treats as a
            // cancel.
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
    panel1_->show();
}

void TFormAsistenteGenerar::MostrarPagina2() {
    // An earlier visit may have disabled three of them for MoverNoCondic, and the user can have
    // gone back and chosen another action since.
    for (QRadioButton* r : tipos_) r->setEnabled(true);
    if (acciones_[MoverNoCondic]->isChecked()) {
        for (int t : {GenAvanzada, GenRapidaSinCond, GenRapidaConProhib}) tipos_[t - 1]->setEnabled(false);
        // Moving the sessions that break conditions allows the conventional type alone; the
        // setting is changed here already, not first in Generar.
        CondicionesGeneracion().TipoGeneracion = GenConvencional;
        tipos_[GenConvencional - 1]->setChecked(true);
    }
    panel2_->show();
}

void TFormAsistenteGenerar::Generar() {
    TCondicionesGeneracion& c = CondicionesGeneracion();
    for (int t = 0; t < 4; ++t)
        if (tipos_[t]->isChecked()) c.TipoGeneracion = t + 1;
    if (c.ConfigElegida < 1) c.ConfigElegida = 1;
    c.MostrarCambios = cbMostrarCambios_->isChecked() ? 1 : 0;
    // Stays -1 when page 1 cleared the choice and the user made no other; the wizard is then
    // rejected, though the settings above are already written.
    int elegida = -1;
    for (int a = 0; a < NumAcciones; ++a)
        if (acciones_[a]->isChecked()) elegida = a;
    if (elegida < 0) {
        reject();
        return;
    }
    // The actual actions share their mode words with the editada ones (PonerActual starts
    // PonerEditada), so the session shown has to become SesionCopiada before the launch.
    if (elegida == PonerActual || elegida == MoverActual) M().Edicion.SesionCopiada = M().Edicion.SesionMostrada;
    // Out of the way of the run's dialogs; closed once the run is over.
    hide();
    if (lanzar_) lanzar_(ModosAcciones[elegida]);
    accept();
}

void AbrirAsistenteGenerar(TMainForm& principal, int tag) {
    TFormAsistenteGenerar asistente(&principal, tag,
                                    [&principal](const char* modo) { LanzarGeneracion(principal, modo); });
    // Translated before exec, because the first showing stores the captions in bases_ and later
    // texts are built from those.
    principal.TraducirFormulario(&asistente);
    asistente.exec();
}

}  // namespace medranto
