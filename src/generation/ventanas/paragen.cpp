/*
 * Edits the general parameters and the bell times of two bands, and stores them on OK. The
 * constructor builds the controls and loads them from the model; the grids are filled when the
 * dialog is shown. OK commits the cell being edited, checks the cuts, writes the grids back and
 * then applies the other values, whose result decides how the dialog closes. Filling and reading
 * walk the half-slots with the same step, so a grid row means the same slot both ways. The
 * structure button opens a second dialog that changes the model directly.
 */
#include "generation/ventanas/paragen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/parametros_generales.h"
#include "generation/ventanas/modif_estruct_horario.h"
#include "model/horas_banda.h"
#include "model/modelo.h"
#include "model/traduccion.h"
#include "platform/grid/tabla_sin_vuelta.h"
#include "platform/ui/delegado_texto_ansi.h"
#include "platform/ui/edicion_en_foco.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// The column order is shared by the grid, its widths and its text limits; the last value serves as
// the number of columns.
enum ColumnaHoras { ColTexto, ColHora, ColDura, NumColumnasHoras };

QSpinBox* Giro(QWidget* padre, const char* nombre, int desde, int hasta) {
    auto* e = new QSpinBox(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    // A QSpinBox clamps to its range, so a model value outside it would be shown, and later read
    // back, as the nearest limit.
    e->setRange(desde, hasta);
    e->setFixedWidth(60);
    return e;
}

QLabel* Rotulo(QWidget* padre, const char* nombre, const char* texto, QWidget* companero) {
    auto* l = new QLabel(QDesdeAnsi(texto), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    // The "&" letter of the caption moves the focus to this buddy, which is why each box is
    // created before its label.
    l->setBuddy(companero);
    l->setWordWrap(true);  // long captions take two lines rather than widen the dialog
    return l;
}

QCheckBox* Casilla(QWidget* padre, const char* nombre, const char* texto) {
    auto* c = new QCheckBox(QDesdeAnsi(texto), padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

QTableWidget* Rejilla(QWidget* padre, const QString& nombre, int columnas) {
    auto* r = new TablaSinVuelta(0, columnas, padre);
    r->setObjectName(nombre);
    r->verticalHeader()->setDefaultSectionSize(r->fontMetrics().height() + 6);
    r->setSelectionMode(QAbstractItemView::SingleSelection);
    return r;
}

// Width of `caracteres` average characters of the grid's font.
int Ancho(const QWidget* w, int caracteres) { return w->fontMetrics().averageCharWidth() * caracteres + 10; }

QString TituloEnSeccion(const char* clave, const char* defecto) {
    // Translated titles have to fit this buffer, whose size is passed along.
    char texto[64];
    TraducirEnSeccion("CambioIdioma", clave, defecto, texto, sizeof texto);
    return QDesdeAnsi(texto);
}

// Rows of a band in use: every half-slot with half hours, else the even ones.
int PasoFilas() { return M().usarMediasHoras ? 1 : 2; }

QTableWidgetItem* Celda(const char* texto) { return new QTableWidgetItem(QDesdeAnsi(texto)); }

// The room of a model text, in characters.
template <typename T>
int Largo(const T&) {
    // A capacity of 16, for example, gives 15 characters.
    return static_cast<int>(T::capacidad - 1);
}

// The cells take what their model texts keep: no more characters, none
// that 8-bit text cannot hold.
void AcotarCeldas(QTableWidget* horas, QTableWidget* dias) {
    // Only the member types matter here: Largo never looks at the value, so the object needs no
    // content.
    const THoraBanda h;
    const int largos[] = {Largo(h.TEXTO), Largo(h.HORA), Largo(h.DURA)};
    // Views do not own their delegates; the grid is given as parent so that they are deleted with
    // it.
    for (int c = 0; c < NumColumnasHoras; ++c) horas->setItemDelegateForColumn(c, new DelegadoTextoAnsi(horas, largos[c]));
    dias->setItemDelegate(new DelegadoTextoAnsi(dias, Largo(TTextosDia::value_type{})));
}

std::string TextoCelda(const QTableWidget* r, int fila, int col) {
    // A cell that never got an item reads as empty text, the same as a blank one.
    const QTableWidgetItem* item = r->item(fila, col);
    return item ? AnsiDesdeQ(item->text().trimmed()) : std::string();
}

// A cell fails its picture: a start "HH:MM", a duration in minutes.
bool CeldaValida(int col, const QString& texto) {
    // Only the shape is tested: "8:30" and "08:30" match, "8:3" does not. Being static, the
    // patterns are built once.
    static const QRegularExpression hora(QStringLiteral("^\\d{1,2}:\\d{2}$"));
    static const QRegularExpression dura(QStringLiteral("^\\d{1,3}$"));
    const QString t = texto.trimmed();
    // A blank cell counts as valid; when the grid is read, a blank start or duration leaves the
    // stored one as it was.
    if (t.isEmpty()) return true;
    if (col == ColHora) return hora.match(t).hasMatch();
    if (col == ColDura) return dura.match(t).hasMatch();
    return true;
}

// Tells whether a group in use is assigned to a band other than 0, in which case the second band
// cannot be switched off. Entries with the empty id are skipped, and the loop never passes the
// array even if the count is larger.
bool GrupoConBanda() {
    const TModelo& m = M();
    for (int g = 0; g < std::min(m.NumGrupos, MaxGrupos); ++g)
        if (m.Grupos[g].id != IdVacio && m.Grupos[g].BANDAH > 0) return true;
    return false;
}

}  // namespace

TFormParaGen::TFormParaGen(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormParaGen"));
    setWindowTitle(QDesdeAnsi("Par\xE1metros generales"));
    auto* capa = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(ConstruirValores());
    arriba->addWidget(ConstruirOpciones(), 1);
    capa->addLayout(arriba);
    capa->addWidget(ConstruirMarcos(), 1);
    capa->addWidget(ConstruirBotones());
    // Comes after all the builders, since it sets every control, and setting the days also updates
    // the columns of the grids.
    FormCreate();
    resize(1060, 700);  // narrower than the main window
}

QWidget* TFormParaGen::ConstruirValores() {
    auto* caja = new QGroupBox(this);
    auto* g = new QGridLayout(caja);
    edDias_ = Giro(caja, "EdDias", 1, MaxDias);
    edHoras_ = Giro(caja, "EdHoras", 1, MaxHoras);
    g->addWidget(Rotulo(caja, "LDias", "N\xFAmero de &dias (1..7):", edDias_), 0, 0);
    g->addWidget(edDias_, 0, 1);
    // Connected after Giro has set the range, so the slot first runs when a value is loaded or
    // changed.
    connect(edDias_, &QSpinBox::valueChanged, this, &TFormParaGen::VerDiasElegidos);
    g->addWidget(Rotulo(caja, "LHoras", "N\xFAmero de &horas (1..20):", edHoras_), 1, 0);
    g->addWidget(edHoras_, 1, 1);
    auto* cortes = new QGridLayout;  // two rows of three: the dialog stays narrower than the main window
    for (std::size_t i = 0; i < edCortes_.size(); ++i) {
        // Kept in a local so that the pointer from constData stays valid during the call.
        const QByteArray nombre = "EdCorte" + QByteArray::number(static_cast<int>(i) + 1);
        edCortes_[i] = Giro(caja, nombre.constData(), 0, MaxHoras);
        edCortes_[i]->setFixedWidth(48);
        // Index 4, for example, goes to row 1, column 1.
        cortes->addWidget(edCortes_[i], static_cast<int>(i) / 3, static_cast<int>(i) % 3);
    }
    // Made after the cuts: Tab goes down the boxes as they are shown.
    edMaxHoras_ = Giro(caja, "EdMaxHoras", 0, MaxHoras);
    edMinHoras_ = Giro(caja, "EdMinHoras", 0, MaxHoras);
    g->addWidget(Rotulo(caja, "LCortes", "Co&rtes (0..20):", edCortes_[0]), 2, 0);
    g->addLayout(cortes, 2, 1);
    // The literal is split after \xED, as otherwise the following "a" would be read as part of the
    // hex escape.
    g->addWidget(Rotulo(caja, "LMaxHoras", "N\xFAmero &m\xE1ximo de horas por profesor y d\xED" "a (0..20):", edMaxHoras_), 3, 0);
    g->addWidget(edMaxHoras_, 3, 1);
    g->addWidget(Rotulo(caja, "LMinHoras", "N\xFAmero m\xED&nimo de horas por profesor y d\xED" "a (0..20):", edMinHoras_), 4, 0);
    g->addWidget(edMinHoras_, 4, 1);
    g->setRowStretch(5, 1);
    return caja;
}

QWidget* TFormParaGen::ConstruirOpciones() {
    auto* caja = new QGroupBox(this);
    auto* g = new QGridLayout(caja);
    cbMediasHoras_ = Casilla(caja, "CBMediasHoras", "Usar medias horas");
    cbPrGrAs_ = Casilla(caja, "CBPrGrAs", "Usar Vista Pr/Gr/As");
    cbProfIndet_ = Casilla(caja, "CBProfIndet", "Usar profesor indeterminado");
    cbAulaIndet_ = Casilla(caja, "CBAulaIndet", "Usar aula indeterminada");
    cbAulasAlter_ = Casilla(caja, "CBAulasAlter", "Usar aulas alternativas ");
    cbConexFlex_ = Casilla(caja, "CBConexFlex", "Usar Conexiones flexibles");
    cbMacrosPref_ = Casilla(caja, "CBMacrosPref", "Usar macros para definir preferencias");
    cbUsarBandas_ = Casilla(caja, "CBUsarBandas", "Usar dos marcos horarios");
    cbUsarNombresAsig_ = Casilla(caja, "CBUsarNombresAsig", "Usar nombres completos de asignaturas en Datos.");
    cbUsarConcierto_ = Casilla(caja, "CBUsarConcierto", "Usar tipos de concierto.");
    cbNoNuevos_ = Casilla(caja, "CBNoNuevosNomasgProfGrupAula", "Impedir cambiar nombres de asigs, profes, grupos y aulas.");
    QCheckBox* const orden[] = {cbMediasHoras_, cbPrGrAs_,     cbProfIndet_,       cbAulaIndet_,     cbAulasAlter_, cbConexFlex_,
                                cbMacrosPref_,  cbUsarBandas_, cbUsarNombresAsig_, cbUsarConcierto_, cbNoNuevos_};
    // The first six boxes fill the left column and the other five the right one: index 7 goes to
    // row 1, column 1. A new box needs a place in the array and a higher count here.
    for (int i = 0; i < 11; ++i) g->addWidget(orden[i], i < 6 ? i : i - 6, i < 6 ? 0 : 1);
    // clicked is emitted for the user's clicks but not for setChecked, so loading the value or
    // restoring the tick in the slot does not call it again.
    connect(cbUsarBandas_, &QCheckBox::clicked, this, &TFormParaGen::CBUsarBandasClick);
    return caja;
}

QWidget* TFormParaGen::ConstruirMarcos() {
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    for (int b = 0; b < NumBandas; ++b) {
        auto* pagina = new QWidget(pageControl_);
        pagina->setObjectName(QStringLiteral("TSMarco%1").arg(b));
        auto* capa = new QHBoxLayout(pagina);
        // References to the array slots, so the assignments below also set the members that the
        // rest of the dialog uses.
        QTableWidget*& horas = horat_[static_cast<std::size_t>(b)];
        QTableWidget*& dias = diasHoras_[static_cast<std::size_t>(b)];
        horas = Rejilla(pagina, QStringLiteral("DBGridHorat%1").arg(b + 1), NumColumnasHoras);
        dias = Rejilla(pagina, QStringLiteral("DBGridDiasHoras%1").arg(b + 1), MaxDias);
        AcotarCeldas(horas, dias);
        const int anchos[] = {23, 11, 10};
        for (int c = 0; c < NumColumnasHoras; ++c) horas->setColumnWidth(c, Ancho(horas, anchos[c]));
        // The stretch mode overrides the width just set for this column; the other two keep
        // theirs.
        horas->horizontalHeader()->setSectionResizeMode(ColTexto, QHeaderView::Stretch);
        dias->horizontalHeader()->setMinimumSectionSize(Ancho(dias, 8));
        dias->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);  // days share the width, 15 characters or more
        // With a fixed width here, extra room in the dialog goes to the grid of the days.
        horas->setFixedWidth(Ancho(horas, 23 + 11 + 10 + 3) + 24);
        capa->addWidget(horas);
        capa->addWidget(dias, 1);
        // Each edit checks the whole grid again, because the colour stands for all its cells and
        // not just the one changed. The lambda holds a copy of the pointer, not the reference.
        connect(horas, &QTableWidget::itemChanged, this, [this, horas] { DBGridCheckValue(horas); });
        pageControl_->addTab(pagina, QStringLiteral("Marco %1").arg(b));
    }
    return pageControl_;
}

QWidget* TFormParaGen::ConstruirBotones() {
    auto* zona = new QWidget(this);
    auto* capa = new QHBoxLayout(zona);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* estructura = new QPushButton(QStringLiteral("Cambiar la estructura del horario"), zona);
    estructura->setObjectName(QStringLiteral("BEstructHor"));
    connect(estructura, &QPushButton::clicked, this, &TFormParaGen::BEstructHorClick);
    auto* explica = new QLabel(QDesdeAnsi("Si ya existe una soluci\xF3n, cambie el n\xBA de d\xED" "as o de horas pulsando este "
                                          "bot\xF3n. Tambi\xE9n puede insertar horas o d\xED" "as manteniendo la soluci\xF3n."),
                               zona);
    explica->setObjectName(QStringLiteral("LExplicaCEH"));
    explica->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("&OK"), zona);
    ok->setObjectName(QStringLiteral("BOK"));
    ok->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), zona);
    cancelar->setObjectName(QStringLiteral("BCancelar"));
    capa->addWidget(estructura);
    capa->addWidget(explica, 1);
    capa->addSpacing(20);
    capa->addWidget(ok);
    capa->addWidget(cancelar);
    connect(ok, &QPushButton::clicked, this, &TFormParaGen::BOKClick);
    // reject closes with 0, which differs from the Cancel result of a declined apply.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    return zona;
}

void TFormParaGen::FormCreate() {
    const TModelo& m = M();
    const TValoresParaGen v = ValoresDelModelo();
    // With a solution present the counts cannot be typed here; they change through the structure
    // button, which works on the existing timetable.
    edDias_->setEnabled(!m.HaySolucion);
    edHoras_->setEnabled(!m.HaySolucion);
    edDias_->setValue(v.dias);
    edHoras_->setValue(v.horas);
    for (std::size_t i = 0; i < edCortes_.size(); ++i) edCortes_[i]->setValue(v.cortes[i]);
    edMaxHoras_->setValue(v.maxPrDia);
    edMinHoras_->setValue(v.minPrDia);
    cbMediasHoras_->setChecked(v.mediasHoras);
    cbPrGrAs_->setChecked(v.prGrAs);
    cbProfIndet_->setChecked(v.profIndet);
    cbAulaIndet_->setChecked(v.aulaIndet);
    cbAulasAlter_->setChecked(v.aulasAlter);
    cbConexFlex_->setChecked(v.conexFlex);
    cbMacrosPref_->setChecked(v.macrosPref);
    cbUsarBandas_->setChecked(v.usarBandas);
    cbUsarNombresAsig_->setChecked(v.nombresAsig);
    cbUsarConcierto_->setChecked(v.concierto);
    cbNoNuevos_->setChecked(v.noNuevos);
    // The first tab stays visible in either case; the second one appears only while two bands are
    // in use.
    pageControl_->setTabVisible(1, v.usarBandas);
}

// Fills the grids from the model before the window appears; until then they have columns but no
// rows.
void TFormParaGen::showEvent(QShowEvent* e) {
    LlenarMarcos();
    QDialog::showEvent(e);
}

void TFormParaGen::LlenarMarcos() {
    for (int b = 0; b < NumBandas; ++b) LlenarBanda(b);
}

void TFormParaGen::LlenarBanda(int banda) {
    QTableWidget* horas = horat_[static_cast<std::size_t>(banda)];
    QTableWidget* dias = diasHoras_[static_cast<std::size_t>(banda)];
    // setItem emits itemChanged, which would run the check for every cell of a half-filled grid.
    // The signals stay blocked to the end, so the check is called once by hand below.
    const QSignalBlocker bloqueo(horas);
    horas->setRowCount(0);
    dias->setRowCount(0);
    QStringList filas;
    // Without half hours the step is 2, so half-slots 0, 2 and 4 become rows 0, 1 and 2; with
    // them, row and half-slot are equal. LeerBanda must keep the same step and limits.
    for (int r = 0; r < M().mediasDia() && r < MaxMediasDia; r += PasoFilas()) {
        const THoraBanda& h = HorasBanda[static_cast<std::size_t>(banda)][static_cast<std::size_t>(r)];
        const int fila = horas->rowCount();
        horas->insertRow(fila);
        dias->insertRow(fila);
        filas << QDesdeAnsi(h.N.str());
        horas->setItem(fila, ColTexto, Celda(h.TEXTO.str()));
        horas->setItem(fila, ColHora, Celda(h.HORA.str()));
        horas->setItem(fila, ColDura, Celda(h.DURA.str()));
        for (int d = 0; d < MaxDias; ++d)
            dias->setItem(fila, d, Celda(TextosDiasHoras[static_cast<std::size_t>(banda)][static_cast<std::size_t>(d)]
                                                        [static_cast<std::size_t>(r)].str()));
    }
    // Labels reach only rows that already exist, so they are set after the loop.
    horas->setVerticalHeaderLabels(filas);
    dias->setVerticalHeaderLabels(filas);
    horas->setHorizontalHeaderLabels({TituloEnSeccion("LTexto", "Texto"), TituloEnSeccion("LInicio", "Inicio"),
                                      TituloEnSeccion("LDuracion", "Duraci\xF3n")});
    QStringList titulos;
    for (int d = 0; d < MaxDias; ++d) titulos << QDesdeAnsi(NombreDia(d));
    dias->setHorizontalHeaderLabels(titulos);
    // Hides the columns of the days beyond the chosen number, which were filled above like the
    // others.
    VerDiasElegidos();
    DBGridCheckValue(horas);
}

// The day columns of the bell times follow the number of days in its box.
void TFormParaGen::VerDiasElegidos() {
    // With 5 days, columns 0 to 4 are shown and those from 5 on are hidden. The pointer is tested
    // because the box can change before the grids exist.
    for (QTableWidget* dias : diasHoras_)
        for (int d = 0; dias && d < MaxDias; ++d) dias->setColumnHidden(d, d >= edDias_->value());
}

void TFormParaGen::LeerMarcos() {
    for (int b = 0; b < NumBandas; ++b) LeerBanda(b);
}

// Writes one band back, the reverse of LlenarBanda. The half-slot and the row advance together,
// and the loop also ends when the grid has no more rows.
void TFormParaGen::LeerBanda(int banda) {
    const QTableWidget* horas = horat_[static_cast<std::size_t>(banda)];
    const QTableWidget* dias = diasHoras_[static_cast<std::size_t>(banda)];
    int fila = 0;
    for (int r = 0; r < M().mediasDia() && r < MaxMediasDia && fila < horas->rowCount(); r += PasoFilas(), ++fila) {
        THoraBanda& h = HorasBanda[static_cast<std::size_t>(banda)][static_cast<std::size_t>(r)];
        // Unlike the start and the duration below, an emptied text is stored as empty.
        h.TEXTO.asignar(TextoCelda(horas, fila, ColTexto).c_str());
        if (const std::string hora = TextoCelda(horas, fila, ColHora); !hora.empty()) {
            h.HORA.asignar(hora.c_str());
            // The length is kept beside the text and must change with it; it is measured after the
            // assignment, on what was actually stored.
            h.LargoHORA = static_cast<uint8_t>(h.HORA.largo());
        }
        if (const std::string dura = TextoCelda(horas, fila, ColDura); !dura.empty()) {
            h.DURA.asignar(dura.c_str());
            h.LargoDURA = static_cast<uint8_t>(h.DURA.largo());
        }
        // Hidden columns are read too, so the texts of days beyond the chosen number are written
        // back unchanged.
        for (int d = 0; d < MaxDias && fila < dias->rowCount(); ++d)
            TextosDiasHoras[static_cast<std::size_t>(banda)][static_cast<std::size_t>(d)][static_cast<std::size_t>(r)].asignar(
                TextoCelda(dias, fila, d).c_str());
    }
}

// Turns the whole grid yellow while a start or duration has the wrong shape, and back to its
// normal look when none has. This is a visual sign: it neither alters the text nor closes or
// blocks the dialog.
void TFormParaGen::DBGridCheckValue(QTableWidget* rejilla) {
    bool valida = true;
    for (int f = 0; f < rejilla->rowCount() && valida; ++f)
        for (int c : {ColHora, ColDura})
            if (const QTableWidgetItem* item = rejilla->item(f, c); item && !CeldaValida(c, item->text())) valida = false;
    rejilla->setStyleSheet(valida ? QString() : QStringLiteral("QTableWidget { background-color: #FFFF00; }"));
}

// Mirrors FormCreate field by field, so a new parameter has to be added in both. Disabled boxes
// still return the value they were loaded with.
TValoresParaGen TFormParaGen::ValoresDeControles() const {
    TValoresParaGen v;
    v.dias = edDias_->value();
    v.horas = edHoras_->value();
    for (std::size_t i = 0; i < edCortes_.size(); ++i) v.cortes[i] = edCortes_[i]->value();
    v.maxPrDia = edMaxHoras_->value();
    v.minPrDia = edMinHoras_->value();
    v.mediasHoras = cbMediasHoras_->isChecked();
    v.prGrAs = cbPrGrAs_->isChecked();
    v.profIndet = cbProfIndet_->isChecked();
    v.aulaIndet = cbAulaIndet_->isChecked();
    v.aulasAlter = cbAulasAlter_->isChecked();
    v.conexFlex = cbConexFlex_->isChecked();
    v.macrosPref = cbMacrosPref_->isChecked();
    v.usarBandas = cbUsarBandas_->isChecked();
    v.nombresAsig = cbUsarNombresAsig_->isChecked();
    v.concierto = cbUsarConcierto_->isChecked();
    v.noNuevos = cbNoNuevos_->isChecked();
    return v;
}

void TFormParaGen::BOKClick() {
    EntregarCeldaEnFoco(*this);  // a bell time typed last, with Alt+O pressed in its cell
    const TValoresParaGen v = ValoresDeControles();
    if (!ComprobarCortes(v.cortes)) return;  // nothing stored; the dialog stays open with the user's values
    // Has to come before the apply: LeerBanda finds the slot of each row from the model's current
    // half-hour switch and slot count, the same ones the grid was filled with.
    LeerMarcos();
    switch (AplicarParametrosGenerales(v)) {
        case ResultadoParaGen::OK: done(ResultadoOK); break;
        case ResultadoParaGen::Cancelar: done(ResultadoCancel); break;
        // Abort makes MostrarParaGen build a new dialog, which loads its values from the model
        // again.
        case ResultadoParaGen::Repetir: done(ResultadoAbort); break;
        // No call to done, so the dialog stays open for the cuts to be corrected.
        case ResultadoParaGen::CortesRechazados: break;
    }
}

// A structure change acts at once: this dialog then closes with OK without
// the steps of its own OK.
void TFormParaGen::BEstructHorClick() {
    // Starting with Abort makes the loop run at least once. Each turn builds a new dialog, so its
    // position lists match the current counts.
    int resultado = TFormModifEstructHorario::ResultadoAbort;
    while (resultado == TFormModifEstructHorario::ResultadoAbort) {
        TFormModifEstructHorario dialogo(this);
        // The translator is empty unless FijarTraductor was called, and calling an empty
        // std::function throws.
        if (traducir_) traducir_(&dialogo);
        resultado = dialogo.exec();
    }
    if (resultado == TFormModifEstructHorario::ResultadoOK) {
        HorasDeModelosCelda();
        done(ResultadoOK);
        return;
    }
    // Reached when the structure dialog was cancelled or dismissed: the grids show the model's
    // texts again, replacing edits not yet stored.
    LlenarMarcos();
}

void TFormParaGen::CBUsarBandasClick(bool marcado) {
    // If a group uses the second band, the tick is put back. The tab therefore follows the box and
    // not `marcado`: after a refused click `marcado` is false, but the box is ticked and the tab
    // stays.
    if (!marcado && GrupoConBanda()) cbUsarBandas_->setChecked(true);
    pageControl_->setTabVisible(1, cbUsarBandas_->isChecked());
}

}  // namespace medranto
