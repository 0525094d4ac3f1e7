/*
 * Edits the shared generation settings through the dialog's controls and through the rows of a
 * table of saved configurations. Data goes in a loop: AplicarCondiciones gathers the controls into
 * the settings, then MostrarTipoGeneracion redraws the controls from the settings, so the dialog
 * shows what was stored. Choosing a type or a saved row changes the settings first and then joins
 * the loop at the redraw. Redrawing fires the same signals as the user does, so Actualizando
 * silences the handlers meanwhile; it also stays raised from the end of construction until the
 * dialog is shown. The table belongs to the data module, and the dialog closes it on leaving.
 */
#include "generation/ventanas/generar_condi.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/arbol_condiciones.h"
#include "app/conf_gen.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "model/codificacion.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/grid/modelo_tabla.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// Minimum heights of the tree, picked by type in MostrarControlesTipo. The dialog has a fixed-size
// layout, so they also influence its overall height.
constexpr int AlturaArbolAvanzado = 150;
constexpr int AlturaArbolConvencional = 220;

// Raises Actualizando for the length of a block, so the controls' own
// events do nothing while the dialog changes them.
class Actualizacion {
public:
    explicit Actualizacion(int& marca) : marca_(marca), antes_(marca) { marca_ = 1; }
    // Puts back the earlier value instead of 0, so guards can nest: with the mark at 1, an inner
    // guard saves 1 and restores 1, and only the outermost one brings it back to 0.
    ~Actualizacion() { marca_ = antes_; }
    Actualizacion(const Actualizacion&) = delete;
    Actualizacion& operator=(const Actualizacion&) = delete;

private:
    int& marca_;
    int antes_;
};

// The object name is more than a label: findChild looks up controls such as "EdCiclos" or
// "BGuardaCondi" by it and uses the result directly, so a name must be changed in both places.
template <typename T>
T* Nombrado(T* w, const char* nombre) {
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto) {
    return Nombrado(new QLabel(texto, padre), nombre);
}

// The range also limits values set by code. A value of 1200 put into EdTiempoParada, whose maximum
// is 1000, becomes 1000, and that is what the next AplicarCondiciones reads back.
QSpinBox* Giro(QWidget* padre, const char* nombre, int maximo, int paso) {
    auto* s = Nombrado(new QSpinBox(padre), nombre);
    s->setRange(0, maximo);
    s->setSingleStep(paso);
    s->setAlignment(Qt::AlignRight);
    s->setMinimumWidth(70);
    return s;
}

QString Traduccion(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

// Both strings are plain bytes, and the default text is ANSI: accents are written as escapes, \xF3
// for ó, and Traduccion converts the result to a QString.
struct TTextoTipo {
    const char* clave;
    const char* defecto;
};

// Explanation of each generation type, by TipoGeneracion - 1.
constexpr TTextoTipo TextosTipo[] = {
    {"SGenAvanzada",
     "Generaci\xF3n avanzada. Se pueden seleccionar configuraciones predefinidas de la lista situada en la parte "
     "inferior"},
    {"SPruebaRapidaSinCond",
     "Generaci\xF3n r\xE1pida de prueba para comprobar la coherencia de los datos. S\xF3lo respeta las 'z'"},
    {"SPruebaRapidaconProhib",
     "Generaci\xF3n r\xE1pida de prueba para comprobar la coherencia de los datos teniendo en cuenta las "
     "prohibiciones ('z' y 'x')."},
    {"SGenConvencional",
     "Generaci\xF3n convencional. Se pueden utilizar todas las condiciones mostradas en el \xE1rbol situado a la "
     "derecha."},
};

constexpr TTextoTipo TextoOptimizar{
    "SOptimizar",
    "Optimiza el horario teniendo en cuenta las condiciones.\nSe pueden seleccionar configuraciones predefinidas "
    "de la lista situada en la parte inferior.\nSe repite el proceso tantas veces como indique el n\xFAmero de "
    "ciclos"};

// Checks the range before a type is used as an index of type - 1 into the four buttons and texts.
bool TipoValido(int tipo) { return tipo >= GenAvanzada && tipo <= GenConvencional; }

// The saved configurations are part of the timetable file: one saved,
// deleted or renamed leaves the timetable to be saved.
void MarcarHorarioCambiado() { Horario().DatosModificados = true; }

}  // namespace

// Binds to the data module's own table, so DataMod has to exist before the dialog and outlive it.
TFormGenerarCondi::TFormGenerarCondi(QWidget* padre)
    : QDialog(padre), tablaConfGen_(DataMod->TablaConfGen) {
    setObjectName(QStringLiteral("FormGenerarCondi"));
    setWindowTitle(QStringLiteral("Condiciones de generación"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* izquierda = new QWidget(this);
    // This layout must exist before ConstruirTipos and ConstruirValores run, since both add their
    // widgets through zona->layout().
    auto* capaIzquierda = new QVBoxLayout(izquierda);
    capaIzquierda->setContentsMargins(0, 0, 0, 0);
    ConstruirTipos(izquierda);
    ConstruirValores(izquierda);
    capaIzquierda->addStretch(1);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(izquierda, 0, Qt::AlignTop);
    arriba->addWidget(ConstruirArbol(), 1);

    auto* capa = new QVBoxLayout(this);
    // The dialog follows its size hint, so it shrinks or grows by itself when
    // MostrarTipoGeneracion hides or shows rows and panels.
    capa->setSizeConstraint(QLayout::SetFixedSize);
    capa->addLayout(arriba);
    capa->addWidget(ConstruirPanelGenAv());
    capa->addWidget(ConstruirBotones());
    // Comes last because it fills and looks up controls from all the panels built above.
    FormCreate();
}

// Covers a dialog destroyed without passing through done. After a normal exit the table is already
// closed, so Cerrar is called again on a closed table.
TFormGenerarCondi::~TFormGenerarCondi() { tablaConfGen_.Cerrar(); }

void TFormGenerarCondi::ConstruirTipos(QWidget* zona) {
    auto* caja = new QGroupBox(zona);
    auto* capa = new QVBoxLayout(caja);
    const char* nombres[] = {"RBGenAvanzada", "RBPruebaRapidaSinCond", "RBPruebaRapidaConProhib", "RBGenConvencional"};
    const QString textos[] = {QStringLiteral("Generación avanzada"), QStringLiteral("Prueba rápida sin condiciones"),
                              QStringLiteral("Prueba rápida con prohibiciones"),
                              QStringLiteral("Generación convencional")};
    for (std::size_t i = 0; i < tipos_.size(); ++i) {
        tipos_[i] = Nombrado(new QRadioButton(textos[i], caja), nombres[i]);
        capa->addWidget(tipos_[i]);
    }
    // Checked before the signals are connected: RBTipoGenClick would otherwise run now, while the
    // tree, the grid and the spin boxes are still null.
    tipos_[0]->setChecked(true);
    for (QRadioButton* rb : tipos_)
        connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
            // A change of type toggles two buttons, the one released and the one pressed; only the
            // pressed one counts, so the handler runs once.
            if (marcado) RBTipoGenClick();
        });
    lConfGen_ = Etiqueta(zona, "LConfGen", QString());
    lConfGen_->setWordWrap(true);
    lConfGen_->setFrameShape(QFrame::StyledPanel);
    lConfGen_->setMargin(6);
    lConfGen_->setMinimumWidth(380);
    lConfGen_->setMinimumHeight(64);
    lConfGen_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    zona->layout()->addWidget(caja);
    zona->layout()->addWidget(lConfGen_);
}

void TFormGenerarCondi::ConstruirValores(QWidget* zona) {
    auto* rejilla = new QGridLayout;
    rejilla->setColumnStretch(2, 1);
    trackBarPotencia_ = Nombrado(new QSlider(Qt::Horizontal, zona), "TrackBarPotencia");
    trackBarPotencia_->setRange(1, MaxPotencia);
    trackBarPotencia_->setPageStep(1);
    trackBarPotencia_->setTickPosition(QSlider::TicksBelow);
    trackBarPotencia_->setTickInterval(1);
    auto* escala = new QHBoxLayout;
    escala->setContentsMargins(4, 0, 4, 0);
    // Numbers the slider from 1 to MaxPotencia. A stretch goes before each number but the first,
    // which spreads them evenly below the ticks.
    for (int i = 1; i <= MaxPotencia; ++i) {
        if (i > 1) escala->addStretch(1);
        escala->addWidget(new QLabel(QString::number(i), zona));
    }
    auto* potencia = new QVBoxLayout;
    potencia->setSpacing(0);
    potencia->addWidget(trackBarPotencia_);
    potencia->addLayout(escala);
    rejilla->addWidget(Etiqueta(zona, "LPotencia", QStringLiteral("Potencia:")), 0, 0, Qt::AlignTop);
    rejilla->addLayout(potencia, 0, 1, 1, 2);

    // Neither these boxes nor the slider have a signal connected. What is typed stays in the
    // control until AplicarCondiciones reads it, and a redraw before that replaces it with the
    // stored value.
    edTiempoMaxSesion_ = Giro(zona, "EdTiempoMaxSesion", 3590, 10);
    edTiempoParada_ = Giro(zona, "EdTiempoParada", 1000, 10);
    edMaxCombi_ = Giro(zona, "EdMaxCombi", MaxCombiLimite, 5);
    edCiclos_ = Giro(zona, "EdCiclos", 1000, 1);
    const struct {
        QLabel* etiqueta;
        QSpinBox* giro;
        QLabel* nota;
    } filas[] = {
        {Etiqueta(zona, "LTiempoMaxSesion", QStringLiteral("Tiempo máximo por sesión (en segundos):")),
         edTiempoMaxSesion_, Etiqueta(zona, "LSinLimite", QStringLiteral("( 0 - Sin límite de tiempo)"))},
        {Etiqueta(zona, "LTiempoParada", QStringLiteral("Tiempo de parada (en segundos):")), edTiempoParada_, nullptr},
        {Etiqueta(zona, "LMaxCombi", QStringLiteral("Número  máximo  de combinaciones:")), edMaxCombi_,
         Etiqueta(zona, "LSinLimite2", QStringLiteral("( 0 - Sin límite)"))},
        {Etiqueta(zona, "LNumCiclos", QStringLiteral("Número de ciclos:")), edCiclos_,
         Etiqueta(zona, "LSinLimite3", QStringLiteral("( 0 - Sin límite)"))},
    };
    int fila = 1;
    for (const auto& f : filas) {
        rejilla->addWidget(f.etiqueta, fila, 0);
        rejilla->addWidget(f.giro, fila, 1);
        // The stopping time has no note, so its third cell stays empty.
        if (f.nota) rejilla->addWidget(f.nota, fila, 2);
        ++fila;
    }
    // The cast relies on zona having the vertical layout that the constructor gave it.
    static_cast<QVBoxLayout*>(zona->layout())->addLayout(rejilla);
}

QWidget* TFormGenerarCondi::ConstruirArbol() {
    treeCondiciones_ = Nombrado(new QTreeWidget(this), "TreeCondiciones");
    treeCondiciones_->setHeaderHidden(true);
    treeCondiciones_->setColumnCount(1);
    treeCondiciones_->setMinimumWidth(300);
    treeCondiciones_->setIndentation(18);
    // Rows are not highlighted as selected, but the tree still keeps a current item, which is what
    // ElegirOpcionActual works on.
    treeCondiciones_->setSelectionMode(QAbstractItemView::NoSelection);
    treeCondiciones_->installEventFilter(this);
    return treeCondiciones_;
}

QWidget* TFormGenerarCondi::ConstruirPanelGenAv() {
    auto* panel = Nombrado(new QFrame(this), "PanelGenAv");
    panel->setFrameShape(QFrame::StyledPanel);
    panelGenAv_ = panel;
    gridCondiPredef_ = Nombrado(new QTableView(panel), "wwDBGridCondiPredef");
    modeloConfGen_ = new ModeloTabla(tablaConfGen_, {{"DESCRIP", QStringLiteral("DESCRIP"), 40, false}}, this);
    modeloConfGen_->Mostrar(gridCondiPredef_);
    // An edit made in the grid reaches the table through the model, so this signal is the place to
    // note that the timetable has changed.
    connect(modeloConfGen_, &QAbstractItemModel::dataChanged, this, &MarcarHorarioCambiado);
    gridCondiPredef_->horizontalHeader()->hide();
    gridCondiPredef_->horizontalHeader()->setStretchLastSection(true);
    gridCondiPredef_->verticalHeader()->setDefaultSectionSize(gridCondiPredef_->fontMetrics().height() + 6);
    gridCondiPredef_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridCondiPredef_->setSelectionMode(QAbstractItemView::SingleSelection);
    gridCondiPredef_->setFixedHeight(120);
    gridCondiPredef_->installEventFilter(this);
    // Connected after Mostrar because a view gets its selection model together with its model.
    // Situar moves the table to the clicked row first, as the handler reads the configuration from
    // the table's current record. Changes made by RecargarConfiguraciones are ignored through
    // Actualizando.
    connect(gridCondiPredef_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) {
                if (Actualizando || !actual.isValid() || !modeloConfGen_->Situar(actual.row())) return;
                wwDBGridCondiPredefRowChanged();
            });

    panelValoresGenAv_ = Nombrado(new QWidget(panel), "PanelValoresGenAv");
    auto* valores = new QGridLayout(panelValoresGenAv_);
    valores->setContentsMargins(12, 0, 0, 0);
    const struct {
        const char* giro;
        const char* etiqueta;
        QString texto;
    } pesos[] = {{"SpinHuecos", "LHuecos", QStringLiteral("Huecos:")},
                 {"SpinProhib", "LProhib", QStringLiteral("Prohibiciones:")},
                 {"SpinPrefer", "LPrefer", QStringLiteral("Preferencias:")},
                 {"SpinAlter", "LAlter", QStringLiteral("Alternancia:")},
                 {"SpinPonder", "LPonder", QStringLiteral("Ponderación:")}};
    // The order of the weights is fixed by position: ValoresControles and MostrarValores use the
    // same indices, so index 2 has to be preferences in all three places.
    for (std::size_t i = 0; i < pesos_.size(); ++i) {
        pesos_[i] = Giro(panelValoresGenAv_, pesos[i].giro, 100, 10);
        valores->addWidget(Etiqueta(panelValoresGenAv_, pesos[i].etiqueta, pesos[i].texto), static_cast<int>(i), 0);
        valores->addWidget(pesos_[i], static_cast<int>(i), 1);
    }

    auto* lista = new QVBoxLayout;
    lista->addWidget(Etiqueta(panel, "LConfiguraciones", QStringLiteral("Configuraciones")));
    lista->addWidget(gridCondiPredef_);
    auto* capa = new QHBoxLayout(panel);
    capa->addLayout(lista, 1);
    capa->addWidget(panelValoresGenAv_, 0, Qt::AlignBottom);
    return panel;
}

QWidget* TFormGenerarCondi::ConstruirBotones() {
    auto* fila = new QWidget(this);
    auto* capa = new QHBoxLayout(fila);
    capa->setContentsMargins(0, 4, 0, 0);
    auto boton = [fila](const char* nombre, const QString& texto) {
        return Nombrado(new QPushButton(texto, fila), nombre);
    };
    QPushButton* guardar = boton("BGuardaCondi", QStringLiteral("&Guardar condiciones"));
    QPushButton* borrar = boton("BBorraCondi", QStringLiteral("&Borrar condiciones"));
    QPushButton* ayuda = boton("BAyuda", QStringLiteral("&Ayuda"));
    QPushButton* ok = boton("BOK", QStringLiteral("&Ok"));
    QPushButton* salir = boton("BSalir", QStringLiteral("&Salir"));
    ok->setDefault(true);
    connect(guardar, &QPushButton::clicked, this, &TFormGenerarCondi::BGuardaCondiClick);
    connect(borrar, &QPushButton::clicked, this, &TFormGenerarCondi::BBorraCondiClick);
    // Ok and Salir both go through BOKClick and differ only in the result code; the settings are
    // applied in either case.
    connect(ok, &QPushButton::clicked, this, [this] { BOKClick(QDialog::Accepted); });
    connect(salir, &QPushButton::clicked, this, [this] { BOKClick(QDialog::Rejected); });
    for (QPushButton* b : {guardar, borrar}) capa->addWidget(b);
    capa->addStretch(1);
    for (QPushButton* b : {ayuda, ok, salir}) capa->addWidget(b);
    return fila;
}

// The item stays valid until CargarArbol loads another tree, which deletes the nodes.
QTreeWidgetItem* TFormGenerarCondi::nodoFamilia(Familia f) const {
    for (const NodoFamilia& n : nodos_)
        if (n.familia == f) return n.item;
    return nullptr;
}

// An index below 0 or past the last option gives nullptr, the same as a family that is not in the
// tree.
QRadioButton* TFormGenerarCondi::opcion(Familia f, int indice) const {
    for (const NodoFamilia& n : nodos_)
        if (n.familia == f && indice >= 0 && indice < static_cast<int>(n.opciones.size()))
            return n.opciones[static_cast<std::size_t>(indice)];
    return nullptr;
}

void TFormGenerarCondi::FormCreate() {
    TCondicionesGeneracion& c = CondicionesGeneracion();
    findChild<QLabel*>(QStringLiteral("LNumCiclos"))->hide();
    // Optimizing works with the advanced type only, and its type buttons are hidden, so the type
    // is forced before a button is chosen.
    if (Ejecucion().ModoGeneracion == Modo::Optimizar) c.TipoGeneracion = GenAvanzada;
    // A stored type outside the valid range falls back to the quick run without conditions, so the
    // index below stays within the four buttons. Type 4, for instance, checks tipos_[3].
    const int tipo = TipoValido(c.TipoGeneracion) ? c.TipoGeneracion.load() : GenRapidaSinCond;
    {
        Actualizacion a(Actualizando);
        tipos_[static_cast<std::size_t>(tipo - 1)]->setChecked(true);
    }
    // Called by hand because the guard above silenced the button's signal, and because checking
    // the first button again would send none.
    RBTipoGenClick();
    // Left raised on purpose, outside any guard, until showEvent. Row and focus events arriving
    // before then would load a saved configuration over the current settings.
    Actualizando = 1;
    if ((tipo == GenAvanzada || tipo == GenConvencional) && c.ConfigElegida > 0) {
        ListarConfiguraciones(tablaConfGen_, tipo);
        // Moves the table to the configuration chosen earlier; the reload after it makes the grid
        // follow that record.
        SituarConfigElegida(tablaConfGen_);
        RecargarConfiguraciones();
    }
}

void TFormGenerarCondi::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Actualizando = 0;  // the form's activation
    // Redraws at each show, since the settings may have changed since the dialog was built.
    MostrarTipoGeneracion();
}

// Also reached with Escape or the window's close button, through QDialog::reject. Those ways skip
// AplicarCondiciones, so values typed but not yet applied are dropped.
void TFormGenerarCondi::done(int resultado) {
    tablaConfGen_.Cerrar();
    // Reloaded after closing, so the grid does not keep rows of a table that is no longer open.
    modeloConfGen_->Recargar();
    QDialog::done(resultado);
}

bool TFormGenerarCondi::eventFilter(QObject* objeto, QEvent* e) {
    // A row that is already current sends no currentRowChanged when clicked. Loading it when the
    // grid takes the focus lets the user pick that row too.
    if (objeto == gridCondiPredef_ && e->type() == QEvent::FocusIn) wwDBGridCondiPredefRowChanged();
    if (objeto == treeCondiciones_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space)
        return ElegirOpcionActual();
    return QDialog::eventFilter(objeto, e);
}

// Space on an option of the tree chooses it, as a click on its button does;
// the family it belongs to stays the current row.
bool TFormGenerarCondi::ElegirOpcionActual() {
    QTreeWidgetItem* actual = treeCondiciones_->currentItem();
    auto* opcion = actual ? qobject_cast<QRadioButton*>(treeCondiciones_->itemWidget(actual, 0)) : nullptr;
    if (!opcion) return false;
    // Kept as an index, not as an item: the click applies the conditions and may end in
    // CargarArbol, which can delete every item of the tree, this one included.
    const int familia = treeCondiciones_->indexOfTopLevelItem(actual->parent());
    opcion->click();
    if (QTreeWidgetItem* nodo = treeCondiciones_->topLevelItem(familia)) treeCondiciones_->setCurrentItem(nodo);
    return true;
}

int TFormGenerarCondi::TipoMarcado() const {
    for (std::size_t i = 0; i < tipos_.size(); ++i)
        if (tipos_[i]->isChecked()) return static_cast<int>(i) + 1;
    return 0;
}

// Takes over a newly checked type: lists its saved configurations, or closes the table for the
// quick types, stores the type and redraws. The guard keeps the reloaded grid from loading a
// configuration over the settings; it ends before the redraw, which raises its own.
void TFormGenerarCondi::RBTipoGenClick() {
    if (Actualizando) return;
    {
        Actualizacion a(Actualizando);
        TCondicionesGeneracion& c = CondicionesGeneracion();
        const int tipo = TipoMarcado();
        if (tipo != GenAvanzada) c.MostrarCambios = 0;
        if (tipo == GenAvanzada || tipo == GenConvencional)
            ListarConfiguraciones(tablaConfGen_, tipo);
        else
            tablaConfGen_.Cerrar();
        if (tipo) c.TipoGeneracion = tipo;
        RecargarConfiguraciones();
    }
    MostrarTipoGeneracion();
}

void TFormGenerarCondi::TreeCondicionesToggleCheckbox() {
    // MostrarFamilias checks these buttons too; without this test each redraw would apply the
    // conditions and redraw again.
    if (Actualizando) return;
    AplicarCondiciones();
}

TValoresCondiciones TFormGenerarCondi::ValoresControles() const {
    TValoresCondiciones v;
    v.tipo = TipoMarcado();
    v.potencia = trackBarPotencia_->value();
    v.tiempoSesion = edTiempoMaxSesion_->value();
    v.tiempoParada = edTiempoParada_->value();
    v.maxCombi = edMaxCombi_->value();
    v.numCiclos = edCiclos_->value();
    v.pesoHuecos = pesos_[0]->value();
    v.pesoProhib = pesos_[1]->value();
    v.pesoPrefer = pesos_[2]->value();
    v.pesoAlter = pesos_[3]->value();
    v.pesoPonder = pesos_[4]->value();
    return v;
}

void TFormGenerarCondi::AplicarCondiciones() {
    OpcionesMarcadas marcadas;
    // -1 means no option checked. The set of families present tells that case apart from a family
    // the tree lacks: a family at index 2 with its second option checked gives marcadas[2] = 1 and
    // presentes bit 2 set.
    marcadas.fill(-1);
    FamiliasPresentes presentes;
    for (const NodoFamilia& n : nodos_) {
        const auto i = static_cast<std::size_t>(n.familia);
        presentes.set(i);
        for (std::size_t o = 0; o < n.opciones.size() && marcadas[i] < 0; ++o)
            if (n.opciones[o]->isChecked()) marcadas[i] = static_cast<int>(o);
    }
    // Qualified because the member of the same name hides the free function that writes the
    // settings.
    medranto::AplicarCondiciones(ValoresControles(), marcadas, presentes);
    treeCondiciones_->collapseAll();
    MostrarTipoGeneracion();
}

void TFormGenerarCondi::MostrarTipoGeneracion() {
    Actualizacion a(Actualizando);
    const int elegido = CondicionesGeneracion().TipoGeneracion;
    // The checked button wins; without one the stored type is used if valid, and otherwise the
    // quick run without conditions.
    const int marcado = TipoMarcado() ? TipoMarcado() : (TipoValido(elegido) ? elegido : GenRapidaSinCond);
    // PrepararTipoMostrado may answer with another type. The button, the list of configurations
    // and the grid then have to be brought to that type before anything else is drawn.
    const int tipo = PrepararTipoMostrado(marcado);
    if (tipo != marcado) {
        tipos_[static_cast<std::size_t>(tipo - 1)]->setChecked(true);
        ListarConfiguraciones(tablaConfGen_, tipo);
        RecargarConfiguraciones();
    }
    const bool optimizar = Ejecucion().ModoGeneracion == Modo::Optimizar;
    for (const char* nombre : {"LNumCiclos", "EdCiclos", "LSinLimite3"})
        findChild<QWidget*>(QString::fromLatin1(nombre))->setVisible(optimizar);
    // Hides the group box that holds the four type buttons, so they disappear together.
    tipos_[0]->parentWidget()->setVisible(!optimizar);
    MostrarControlesTipo(tipo);
    const TTextoTipo& texto = optimizar ? TextoOptimizar : TextosTipo[tipo - 1];
    lConfGen_->setText(Traduccion(texto.clave, texto.defecto));
    MostrarValores();
    MostrarFamilias();
}

void TFormGenerarCondi::MostrarValores() {
    const TValoresCondiciones v = ValoresActuales();
    trackBarPotencia_->setValue(v.potencia);
    edTiempoMaxSesion_->setValue(v.tiempoSesion);
    edTiempoParada_->setValue(v.tiempoParada);
    edMaxCombi_->setValue(v.maxCombi);
    edCiclos_->setValue(v.numCiclos);
    const int valores[] = {v.pesoHuecos, v.pesoProhib, v.pesoPrefer, v.pesoAlter, v.pesoPonder};
    for (std::size_t i = 0; i < pesos_.size(); ++i) pesos_[i]->setValue(valores[i]);
}

void TFormGenerarCondi::MostrarControlesTipo(int tipo) {
    const bool conArbol = tipo == GenAvanzada || tipo == GenConvencional;
    const bool avanzada = tipo == GenAvanzada;
    panelGenAv_->setVisible(conArbol);
    treeCondiciones_->setVisible(conArbol);
    if (conArbol) treeCondiciones_->setMinimumHeight(avanzada ? AlturaArbolAvanzado : AlturaArbolConvencional);
    for (const char* nombre : {"LMaxCombi", "EdMaxCombi", "LSinLimite2"})
        findChild<QWidget*>(QString::fromLatin1(nombre))->setVisible(avanzada);
    panelValoresGenAv_->setVisible(avanzada);
    for (const char* nombre : {"BGuardaCondi", "BBorraCondi"})
        findChild<QWidget*>(QString::fromLatin1(nombre))->setVisible(conArbol);
    CargarArbol(tipo);
}

// Rebuilds the tree only when the file for the type differs from the one loaded; otherwise the
// same nodes and buttons are kept. The new buttons have no text or check mark until
// MostrarFamilias runs.
void TFormGenerarCondi::CargarArbol(int tipo) {
    const std::string ruta = RutaArbolCondiciones(Utf8DesdeAnsi(CarpetaPrograma.str()), tipo);
    if (ruta == arbolCargado_) return;
    arbolCargado_ = ruta;
    // Deletion is deferred because this can run inside the toggled signal of a button that belongs
    // to one of these groups.
    for (NodoFamilia& n : nodos_) n.grupo->deleteLater();
    nodos_.clear();
    treeCondiciones_->clear();
    for (Familia f : LeerArbolCondiciones(ruta).familias) {
        NodoFamilia nodo{f, new QTreeWidgetItem(treeCondiciones_), new QButtonGroup(this), {}};
        for (int o = 0; o < NumOpciones(f); ++o) {
            auto* hijo = new QTreeWidgetItem(nodo.item);
            auto* rb = new QRadioButton(treeCondiciones_);
            rb->setFocusPolicy(Qt::NoFocus);  // the tree takes the keys: arrows and space
            treeCondiciones_->setItemWidget(hijo, 0, rb);
            // Each family has its own group. Radio buttons under one parent exclude each other by
            // default, so without groups a choice in one family would clear the choice in another.
            nodo.grupo->addButton(rb, o);
            nodo.opciones.push_back(rb);
            connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
                if (marcado) TreeCondicionesToggleCheckbox();
            });
        }
        nodos_.push_back(nodo);
    }
}

void TFormGenerarCondi::MostrarFamilias() {
    // OrdenMostrar sets only the order of refreshing; the rows keep the order of the tree file. A
    // family missing from OrdenMostrar would get no title or option texts.
    for (Familia f : OrdenMostrar) {
        for (NodoFamilia& n : nodos_) {
            if (n.familia != f) continue;
            const int actual = OpcionActual(f);
            // An exclusive group refuses to uncheck its checked button. Lifting the rule lets all
            // the options end up unchecked when OpcionActual matches none of them.
            n.grupo->setExclusive(false);
            for (std::size_t o = 0; o < n.opciones.size(); ++o) {
                n.opciones[o]->setText(QDesdeAnsi(TextoOpcionTraducido(f, static_cast<int>(o))));
                n.opciones[o]->setChecked(static_cast<int>(o) == actual);
            }
            n.grupo->setExclusive(true);
            n.item->setText(0, QDesdeAnsi(TituloFamilia(f)));
        }
    }
}

void TFormGenerarCondi::RecargarConfiguraciones() {
    Actualizacion a(Actualizando);
    modeloConfGen_->Recargar();
    const int fila = modeloConfGen_->FilaActual();
    // A negative row means there is no current record, and the grid is then left without a current
    // row.
    if (fila >= 0) gridCondiPredef_->setCurrentIndex(modeloConfGen_->index(fila, 0));
}

void TFormGenerarCondi::wwDBGridCondiPredefRowChanged() {
    // Nothing is redrawn if the configuration cannot be read.
    if (Actualizando || !LeerConfGen(tablaConfGen_)) return;
    {
        Actualizacion a(Actualizando);
        // Guarded because the button's signal would run RBTipoGenClick, which lists the table
        // again in the middle of loading a row.
        tipos_[static_cast<std::size_t>(CondicionesGeneracion().TipoGeneracion - 1)]->setChecked(true);
    }
    MostrarTipoGeneracion();
}

void TFormGenerarCondi::BGuardaCondiClick() {
    if (!tablaConfGen_.Activa()) return;
    const std::string pregunta = Traducir("SNuevaLinea", "Guardar en una l\xEDnea nueva?");
    // The answer only chooses between a new row and the current one: anything but yes still saves,
    // with nueva false.
    const bool nueva = MostrarMensaje(pregunta.c_str(), TituloAdvertencia.data(), MsgSiNo) == IdSi;
    // GuardarConfGen receives just the table and the flag, so the values on screen must be in the
    // settings before it runs.
    AplicarCondiciones();
    Actualizacion a(Actualizando);
    if (GuardarConfGen(tablaConfGen_, nueva)) MarcarHorarioCambiado();
    RecargarConfiguraciones();
}

void TFormGenerarCondi::BBorraCondiClick() {
    if (!tablaConfGen_.Activa()) return;
    // The literal is split after \xBF because E is a hexadecimal digit and would otherwise be
    // taken as part of the escape.
    const std::string pregunta = Traducir("SEstaSeguro", "\xBF" "Esta usted seguro?.");
    if (MostrarMensaje(pregunta.c_str(), TituloAtencion.data(), MsgSiNo) != IdSi) return;
    Actualizacion a(Actualizando);
    if (BorrarConfGen(tablaConfGen_)) MarcarHorarioCambiado();
    // The grid moves to whichever record is now current, but the guard keeps that configuration
    // from being loaded, so the settings stay as they were.
    RecargarConfiguraciones();
}

void TFormGenerarCondi::BOKClick(int resultado) {
    AplicarCondiciones();
    // Closed after applying, since the redraw in AplicarCondiciones can list the configurations
    // again and leave the table open.
    tablaConfGen_.Cerrar();
    done(resultado);
}

}  // namespace medranto
