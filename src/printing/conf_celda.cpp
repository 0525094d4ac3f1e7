/*
 * Edits the frame's current cell layout directly in the shared ModelosCelda. MostrarModelo copies
 * the layout into the widgets and the design surface, and GuardarModelo copies them back;
 * switching layout or zoom runs both in turn, so edits reach the shared layouts before "&OK". The
 * constructor therefore keeps copies of all layouts and choices: BOKClick compares against them to
 * detect a change, and reject restores them.
 */
#include "printing/conf_celda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstring>
#include <vector>

#include "app/configuracion.h"
#include "app/estado_horario.h"
#include "model/traduccion.h"
#include "app/ventanas/fuente_guardada.h"
#include "platform/ui/grupo_botones.h"
#include "platform/ui/mover_controles.h"
#include "platform/ui/panel_pintura.h"
#include "platform/ui/texto_qt.h"
#include "printing/superficie_diseno.h"
#include "solution/marco_soluc.h"

namespace medranto {

namespace {

// The element buttons, codes 1 to 21 of the cell elements in order.
constexpr ElementoBoton kElementosCelda[] = {
    {"BPreferencias", "Preferencias", "PREF", "Pref"},
    {"BAbrevAsig", "Asignatura (Abrev)", "ASIG", "As4"},
    {"BAbrevLargaAsig", "Asignatura (Abrev. larga)", "ASIGNAT", "As8"},
    {"BNombreAsig", "Asignatura (nombre)", "ASIGNATURA", "As40"},
    {"BAbrevProf", "Profesor (Abrev)", "PROF", "Pr4"},
    {"BNombreProf", "Profesor (Nombre)", "NOMBRE PROFESOR", "Pr40"},
    {"BDepartamento", "Departamento", "DEPARTAMENTO", "Dep"},
    {"BGrupoInterno", "Grupo (Nombre interno)", "GRUPO", "Gr"},
    {"BTurno", "Turno", "TUR", "Tur"},
    {"BNivel", "Nivel", "NIV", "Niv"},
    {"BCurso", "Curso", "CUR", "Cur"},
    {"BGrupo", "Grupo", "GRU", "Gru"},
    {"BAbrevAula", "Aula (Abrev)", "AULA", "Au4"},
    {"BNombreAula", "Aula (Nombre)", "NOMBRE AULA", "Au40"},
    {"BEdificio", "Edificio", "EDIFICIO", "Edif"},
    {"BConexion", "Conexi\u00F3n", "CONEXION", "Con"},
    {"BHoraInicio", "Hora de inicio", "HORA DE INICIO", "Hora"},
    {"BDuracion", "Duraci\u00F3n de la sesi\u00F3n", "DURACION DE LA SESION", "Dura"},
    {"BNumAlum", "N\u00FAmero de alumnos", "NUMERO DE ALUMNOS", "NAI"},
    {"BDescripGrup", "Descripci\u00F3n del grupo", "DESCRIPCI\u00D3N DEL GRUPO", "DG"},
    {"BHora", "Hora", "HORA", "HorD"},
};

// The kind words of the caption, kinds 1 to 6.
constexpr std::pair<const char*, const char*> kPalabrasTipo[NumTiposHorario] = {
    {"SProfe", "Profesor"}, {"SGrupo", "Grupo"},   {"SAula", "Aula"},
    {"SProfes", "Profesores"}, {"SGrupos", "Grupos"}, {"SAulas", "Aulas"}};

QCheckBox* Caja(QWidget* padre, const char* nombre, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

QSpinBox* Giro(QWidget* padre, const char* nombre) {
    auto* s = new QSpinBox(padre);
    s->setObjectName(QString::fromLatin1(nombre));
    return s;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // In a dialog, push buttons are auto-default and would take the Enter key when focused; this
    // leaves it to BOK, the default button.
    b->setAutoDefault(false);
    return b;
}

// A cell slot as the editor stores it empty: no item, the texts' font.
void VaciarHuecoCelda(TModeloCelda& m, std::size_t h) {
    // The slot's rectangle is left as it was; a slot counts as empty by its code alone.
    m.CodigosCelda[h].limpiar();
    m.Fuentes[h] = m.Fuentes[FuenteTextos];
}

// Every layout as the settings file holds it, each cell slot the editor
// shows empty held as the editor stores it, then the chosen model of each
// kind.
std::vector<uint8_t> ImagenAjustes(decltype(ModelosCelda) modelos, const decltype(ModeloElegido)& elegidos) {
    // `modelos` is taken by value, so emptying slots here leaves the caller's layouts untouched.
    // The emptying is needed because GuardarModelo gives unused slots the texts' font: without it,
    // opening the window and pressing "&OK" could count as a change.
    std::vector<uint8_t> r;
    std::array<uint8_t, TamanoDisenoArchivo> diseno{};
    for (auto& tipo : modelos)
        for (TModeloCelda& m : tipo) {
            for (std::size_t h = 0; h < static_cast<std::size_t>(NumElementosCelda); ++h)
                if (CodigoElemento(kElementosCelda, m.CodigosCelda[h].str()) == 0) VaciarHuecoCelda(m, h);
            SalvarDiseno(m, diseno);
            r.insert(r.end(), diseno.begin(), diseno.end());
        }
    // Each choice is appended as four bytes, lowest first, so 3 gives 3, 0, 0, 0. The cast to
    // unsigned keeps the shift free of sign bits.
    for (int32_t e : elegidos)
        for (int b = 0; b < 4; ++b) r.push_back(static_cast<uint8_t>(static_cast<uint32_t>(e) >> (8 * b)));
    return r;
}

}  // namespace

// The copies for reject are taken in the initialiser list, before a widget exists that could write
// to the layouts.
TFormConfCelda::TFormConfCelda(TMarcoSoluc& marco)
    : QDialog(&marco), marco_(marco), tipo_(marco.tipoVista()), modelosPrevios_(ModelosCelda),
      elegidoPrevio_(ModeloElegido) {
    setObjectName(QStringLiteral("FormConfCelda"));
    // The title ends open on purpose: showEvent appends the word for the kind of timetable.
    setWindowTitle(QStringLiteral("Configuraci\u00F3n de celda de"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ParametrosSuperficie p;
    p.huecos = NumElementosCelda;
    p.colorBanda = QColor(0xB7, 0xFF, 0xFF);
    p.elementos = kElementosCelda;
    // Deleting an element clears its code in the shared layout at once, not at "&OK"; reject
    // brings it back from the copies.
    p.borrarEnModelo = [this](int hueco) { Modelo().CodigosCelda[static_cast<std::size_t>(hueco)].limpiar(); };
    // The surface must exist before the layouts are built, because the font controls, the grid
    // controls and the button group placed below belong to it.
    superficie_ = new SuperficieDiseno(p, this);

    BOK = Boton(this, "BOK", "&OK");
    BOK->setDefault(true);
    BDefecto = Boton(this, "BDefecto", "&Valores por defecto (modelo &peque\u00F1o)");
    auto* ayuda = new QLabel(QStringLiteral("Pulsar en los botones para seleccionar un elemento.\n"
                                            "A continuaci\u00F3n hacer click en la banda azul para situar el elemento.\n"
                                            "Los elementos se pueden cambiar de posici\u00F3n y redimensionar.\n"
                                            "Se pueden usar un m\u00E1ximo de 10.\n"
                                            "La banda azul indica el tama\u00F1o de cada l\u00EDnea de una celda.\n"
                                            "Tambi\u00E9n se puede redimensionar."),
                             this);
    ayuda->setObjectName(QStringLiteral("LabelAyuda"));
    ayuda->setStyleSheet(QStringLiteral("color: #800000;"));

    auto* fuentes = new QHBoxLayout;
    fuentes->addWidget(superficie_->BFuente);
    fuentes->addWidget(superficie_->FontCombo, 1);
    fuentes->addWidget(superficie_->FontSizeCombo);
    fuentes->addWidget(superficie_->BBorrar);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(superficie_->ScrollBox1, 1);
    izquierda->addLayout(fuentes);
    izquierda->addWidget(ConstruirOpciones());
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(ConstruirModelos());
    derecha->addWidget(ayuda);
    derecha->addStretch(1);
    derecha->addWidget(BDefecto);
    derecha->addWidget(BOK);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(izquierda, 3);
    arriba->addLayout(derecha, 2);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba, 1);
    todo->addWidget(superficie_->fcButtonGroup1);
    resize(804, 552);

    // Connected after ConstruirOpciones and ConstruirModelos have run, since BitBtn1,
    // BFuenteTextos and the radio buttons have no value until then.
    connect(BOK, &QPushButton::clicked, this, &TFormConfCelda::BOKClick);
    connect(BDefecto, &QPushButton::clicked, this, &TFormConfCelda::BDefectoClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormConfCelda::BitBtn1Click);
    connect(BFuenteTextos, &QPushButton::clicked, this, &TFormConfCelda::BFuenteTextosClick);
    // `clicked` answers the user alone; the setChecked below does not emit it, so opening the
    // window does not trigger a store and reload.
    for (int i = 0; i < NumModelosPorTipo; ++i)
        connect(RBModeloCelda[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { RBModeloCeldaClick(i); });

    superficie_->zoom = 1.0f;
    MostrarModelo(true);
    superficie_->SizeCtrl1->Habilitar(true);
    // Kinds count from 1 and the arrays from 0, hence `tipo_ - 1`.
    RBModeloCelda[static_cast<std::size_t>(ModeloElegido[static_cast<std::size_t>(tipo_ - 1)])]->setChecked(true);
    superficie_->SizeCtrl1->FijarRejilla(5);
    // Kinds above HorarioAula are the plural ones. A hidden box is still loaded and stored, so the
    // layout keeps its value.
    if (tipo_ > HorarioAula) CBOcultarColumnaHoras->hide();
    CBAcumularGrupos->setVisible(tipo_ == HorarioProfe || tipo_ == HorarioProfes);
}

// The surface is a child of the window and is deleted after this body, so it can still be used
// here.
TFormConfCelda::~TFormConfCelda() { superficie_->SizeCtrl1->Habilitar(false); }

QWidget* TFormConfCelda::ConstruirOpciones() {
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The panel receives the presses on its own background, so the window sees them through
    // eventFilter.
    Panel2->installEventFilter(this);
    auto* g = new QGridLayout(Panel2);
    g->setContentsMargins(0, 0, 0, 0);
    SpinNLin = Giro(Panel2, "SpinNLin");
    SpinDesde = Giro(Panel2, "SpinDesde");
    SpinHasta = Giro(Panel2, "SpinHasta");
    auto etiqueta = [this](const char* nombre, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), Panel2);
        l->setObjectName(QString::fromLatin1(nombre));
        return l;
    };
    g->addWidget(etiqueta("LabelNLin", "N\u00FAmero de l\u00EDneas:"), 0, 0);
    g->addWidget(SpinNLin, 0, 1);
    g->addWidget(etiqueta("LabelDesde", "Mostrar desde hora:"), 1, 0);
    g->addWidget(SpinDesde, 1, 1);
    g->addWidget(etiqueta("LabelHasta", "hasta hora:"), 1, 2);
    g->addWidget(SpinHasta, 1, 3);
    g->addWidget(etiqueta("LabelTamRejilla", "Tama\u00F1o de la rejilla"), 2, 0);
    g->addWidget(superficie_->EdTamRejilla, 2, 1);
    g->addWidget(superficie_->CBAjustarRejilla, 2, 2, 1, 2);
    CBLineas = Caja(Panel2, "CBLineas", "Dibujar l\u00EDneas");
    CBBorrador = Caja(Panel2, "CBBorrador", "Borrador");
    CBListaProf = Caja(Panel2, "CBListaProf", "A\u00F1adir lista de profesores");
    CBComentarios = Caja(Panel2, "CBComentarios", "A\u00F1adir comentarios");
    CBUnoSolo = Caja(Panel2, "CBUnoSolo", "Un solo horario en cada hoja");
    // These options are not offered here, but the boxes carry their values from MostrarModelo to
    // GuardarModelo; without them a store would lose the layout's settings.
    for (QCheckBox* oculta : {CBLineas, CBBorrador, CBListaProf, CBComentarios, CBUnoSolo}) oculta->hide();
    CBColor = Caja(Panel2, "CBColor", "Ver en color");
    CBAcumularGrupos = Caja(Panel2, "CBAcumularGrupos", "Acumular grupos en una sola l\u00EDnea");
    CBRepEnCadaCelda = Caja(Panel2, "CBRepEnCadaCelda", "Escribir en todas las celdas (en sesiones m\u00FAltiples)");
    CBOcultarColumnaHoras = Caja(Panel2, "CBOcultarColumnaHoras", "Ocultar la primera columna (horas)");
    g->addWidget(CBColor, 3, 0, 1, 2);
    g->addWidget(CBAcumularGrupos, 3, 2, 1, 2);
    g->addWidget(CBRepEnCadaCelda, 4, 0, 1, 4);
    g->addWidget(CBOcultarColumnaHoras, 5, 0, 1, 2);
    BFuenteTextos = Boton(Panel2, "BFuenteTextos", "&Fuente de otros textos");
    g->addWidget(BFuenteTextos, 5, 2, 1, 2);
    return Panel2;
}

QWidget* TFormConfCelda::ConstruirModelos() {
    auto* caja = new QWidget(this);
    auto* fila = new QHBoxLayout(caja);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* grupo = new QGroupBox(QStringLiteral("Modelos de celdas"), caja);
    grupo->setObjectName(QStringLiteral("GroupBoxModelos"));
    auto* lista = new QVBoxLayout(grupo);
    // The buttons share one parent, which makes them exclusive. Names and captions count from 1,
    // the array and the stored choice from 0.
    for (int i = 0; i < NumModelosPorTipo; ++i) {
        auto* rb = new QRadioButton(QStringLiteral("Modelo %1").arg(i + 1), grupo);
        rb->setObjectName(QStringLiteral("RBModeloCelda%1").arg(i + 1));
        RBModeloCelda[static_cast<std::size_t>(i)] = rb;
        lista->addWidget(rb);
    }
    fila->addWidget(grupo);
    auto* zoom = new QVBoxLayout;
    auto* etiqueta = new QLabel(QStringLiteral("Zoom"), caja);
    etiqueta->setObjectName(QStringLiteral("LabelZoom"));
    zoom->addWidget(etiqueta);
    BitBtn1 = Boton(caja, "BitBtn1", "x2");
    zoom->addWidget(BitBtn1);
    zoom->addStretch(1);
    fila->addLayout(zoom);
    return caja;
}

float TFormConfCelda::Zoom() const { return superficie_->zoom; }

// Returns the live layout, not a copy, and asks the frame each time, so the result changes as soon
// as FijarModeloActual is called.
TModeloCelda& TFormConfCelda::Modelo() const { return marco_.modeloActual(); }

void TFormConfCelda::MostrarModelo(bool) {
    const TModeloCelda& m = Modelo();
    // The range is set before the value because a spin box clamps: 12 stored lines show as 10, and
    // GuardarModelo then stores 10. The period boxes behave alike.
    SpinNLin->setRange(1, 10);
    SpinNLin->setValue(m.NumLineas);
    // At least 1, so that the range is not empty when the timetable has no periods.
    const int horas = std::max(1, M().nHoras);
    SpinDesde->setRange(1, horas);
    SpinHasta->setRange(1, horas);
    SpinDesde->setValue(m.HoraDesde);
    SpinHasta->setValue(m.HoraHasta);
    CBLineas->setChecked(m.DibujarLineas);
    CBBorrador->setChecked(m.Borrador);
    // Just the lowest bit of EnColor belongs to this box; GuardarModelo preserves the next one.
    CBColor->setChecked(m.EnColor & 1);
    CBListaProf->setChecked(m.ListaProf);
    CBComentarios->setChecked(m.Comentarios);
    CBUnoSolo->setChecked(m.UnoPorHoja);
    CBAcumularGrupos->setChecked(m.AcumularGrupos);
    CBRepEnCadaCelda->setChecked(m.RepetirEnCadaCelda);
    CBOcultarColumnaHoras->setChecked(m.OcultarColumnaHoras);
    superficie_->MostrarFuente(QFont(QStringLiteral("Arial"), 10));
    superficie_->ColocarBanda(m.AnchoCelda, m.AltoCelda);
    // The button's own font holds the texts' font while the window is open; BFuenteTextosClick
    // changes it and GuardarModelo reads it back.
    BFuenteTextos->setFont(FuenteGuardada(m.Fuentes[FuenteTextos]));
    for (int i = 0; i < NumElementosCelda; ++i) {
        // Derecha and Abajo lie one past the rectangle, so the width is the plain difference:
        // Izquierda 10 and Derecha 50 give 40.
        const TRectangulo& r = m.Rectangulos[static_cast<std::size_t>(i)];
        // A stored code that matches no element button yields 0, the same as an empty slot.
        superficie_->CargarElemento(i, CodigoElemento(kElementosCelda, m.CodigosCelda[static_cast<std::size_t>(i)].str()),
                                    FuenteGuardada(m.Fuentes[static_cast<std::size_t>(i)]),
                                    QRect(r.Izquierda, r.Arriba, r.Derecha - r.Izquierda, r.Abajo - r.Arriba));
    }
    RegistrarElementos();
    superficie_->PanelCelda->update();
}

void TFormConfCelda::GuardarModelo() {
    // Taken afresh on each call, so the edit goes to whichever layout the frame holds now. Callers
    // that switch layouts must store first.
    TModeloCelda& m = Modelo();
    m.NumLineas = SpinNLin->value();
    const QSize banda = superficie_->TamanoBanda();
    m.AltoCelda = banda.height();
    m.AnchoCelda = banda.width();
    m.HoraDesde = SpinDesde->value();
    m.HoraHasta = SpinHasta->value();
    m.DibujarLineas = CBLineas->isChecked();
    m.Borrador = CBBorrador->isChecked();
    // Replaces the lowest bit and keeps the second: ticking the box turns 2 into 3, clearing it
    // turns 3 into 2. Other bits are dropped.
    m.EnColor = static_cast<uint8_t>((m.EnColor & 2) | (CBColor->isChecked() ? 1 : 0));
    m.ListaProf = CBListaProf->isChecked();
    m.Comentarios = CBComentarios->isChecked();
    m.UnoPorHoja = CBUnoSolo->isChecked();
    m.AcumularGrupos = CBAcumularGrupos->isChecked();
    m.RepetirEnCadaCelda = CBRepEnCadaCelda->isChecked();
    m.OcultarColumnaHoras = CBOcultarColumnaHoras->isChecked();
    // Must come before the loop, as VaciarHuecoCelda copies this font into the empty slots. A
    // QFont has no colour, so the stored colour is passed along to survive.
    m.Fuentes[FuenteTextos] = FuenteDeQt(BFuenteTextos->font(), ColorGuardado(m.Fuentes[FuenteTextos]));
    for (int i = 0; i < NumElementosCelda; ++i) {
        const auto h = static_cast<std::size_t>(i);
        // Unused slots are left before the lookup below, which subtracts 1 from the code and needs
        // it to be at least 1.
        if (!superficie_->EnUso(i)) {
            VaciarHuecoCelda(m, h);
            continue;
        }
        m.CodigosCelda[h].asignar(kElementosCelda[superficie_->Codigo(i) - 1].codigo);
        const QRect r = superficie_->Rectangulo(i);
        // QRect::right() is the last pixel inside, so 1 is added to get back the stored form: left
        // 10 and width 40 give right 49, stored as 50.
        m.Rectangulos[h] = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        m.Fuentes[h] = FuenteDeQt(superficie_->Fuente(i), ColorGuardado(m.Fuentes[h]));
    }
}

void TFormConfCelda::RegistrarElementos() { superficie_->RegistrarElementos(); }

void TFormConfCelda::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window can be shown more than once; without this flag the kind word would be appended
    // again each time.
    if (activado_) return;
    activado_ = true;
    // Read at the first show and not in the constructor, so a title set in between, such as a
    // translated one, is the one extended.
    tituloBase_ = windowTitle();
    const auto& [clave, defecto] = kPalabrasTipo[tipo_ - 1];
    setWindowTitle(tituloBase_ + QLatin1Char(' ') + QDesdeAnsi(Traducir(clave, defecto)));
}

// A click on the window's background or on the options panel deselects.
void TFormConfCelda::mousePressEvent(QMouseEvent* e) {
    superficie_->Deseleccionar();
    QDialog::mousePressEvent(e);
}

bool TFormConfCelda::eventFilter(QObject* objeto, QEvent* e) {
    // The press is observed and not consumed: the base class's answer is returned, so the panel
    // still gets its event.
    if (objeto == Panel2 && e->type() == QEvent::MouseButtonPress) superficie_->Deseleccionar();
    return QDialog::eventFilter(objeto, e);
}

void TFormConfCelda::RBModeloCeldaClick(int modelo) {
    // The order matters: the widgets are stored while Modelo() still gives the old layout. After
    // FijarModeloActual the same call would write the old layout's edits over the newly picked
    // one.
    GuardarModelo();
    ModeloElegido[static_cast<std::size_t>(tipo_ - 1)] = modelo;
    marco_.FijarModeloActual(ModeloCelda(tipo_, modelo));
    MostrarModelo(false);
}

void TFormConfCelda::BitBtn1Click() {
    // Stored while the old zoom still holds, then laid out again by MostrarModelo under the new
    // one, so pending edits survive the switch.
    GuardarModelo();
    superficie_->PanelCelda->setFocus();
    // The exact comparison works because this class assigns no zoom other than 1 and 2.
    superficie_->zoom = superficie_->zoom == 1.0f ? 2.0f : 1.0f;
    MostrarModelo(false);
}

void TFormConfCelda::BDefectoClick() {
    // Variant 0 stands if no button is checked.
    int variante = 0;
    for (int i = 0; i < NumModelosPorTipo; ++i)
        if (RBModeloCelda[static_cast<std::size_t>(i)]->isChecked()) variante = i;
    // No GuardarModelo comes first, so edits still in the widgets are dropped in favour of the
    // defaults. Closing without "&OK" brings the earlier layout back.
    CeldaPorDefecto(tipo_, variante, ParteCelda);
    superficie_->zoom = 1.0f;
    MostrarModelo(false);
}

void TFormConfCelda::BFuenteTextosClick() {
    bool aceptada = false;
    const QFont f = QFontDialog::getFont(&aceptada, BFuenteTextos->font(), this);
    // A cancelled font dialog leaves the button alone. An accepted font reaches the layout at the
    // next GuardarModelo.
    if (aceptada) BFuenteTextos->setFont(f);
}

// A layout stored changed is kept with the timetable's settings: closing
// the timetable then asks to save it.
void TFormConfCelda::BOKClick() {
    GuardarModelo();
    // Compared in the form the settings file holds, choices included, so picking another layout
    // counts as a change too. The flag is raised but not lowered here, so a change made earlier
    // stays marked.
    if (ImagenAjustes(ModelosCelda, ModeloElegido) != ImagenAjustes(modelosPrevios_, elegidoPrevio_))
        Horario().AjustesModificados = true;
    marco_.RefrescaSoluc();
    accept();
}

// Closed without "&OK": every layout and the kind's current one as they
// were when the window opened, what the model changes, the zoom and the
// delete stored meanwhile included.
void TFormConfCelda::reject() {
    // Qt brings both Escape and the window's close button here, so either one undoes the edit.
    ModelosCelda = modelosPrevios_;
    ModeloElegido = elegidoPrevio_;
    // Comes after the choices are restored, as it reads the kind's choice from ModeloElegido; the
    // frame then leaves the layout picked meanwhile.
    marco_.FijarModeloActual(ModeloCelda(tipo_, ModeloElegido[static_cast<std::size_t>(tipo_ - 1)]));
    QDialog::reject();
}

}  // namespace medranto
