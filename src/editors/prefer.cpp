/*
 * Shows four time maps with their macros and writes edits back to the model. The caller fills
 * entrada and AsigPref and calls CargarPreferencias, which expands the macros, lays them over the
 * maps, paints the grids and ends with the counters. Keys reach the panel through eventFilter: a
 * map key is stored by ConfirmarCelda and GuardarMapa, a macro by EditPrefExit when its box loses
 * the focus, and both paths finish with a reload. FocoPref remembers the map last focused, and the
 * buttons act on that one.
 */
#include "editors/prefer.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/estado_horario.h"
#include "app/modulo.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "editors/leyenda_pref.h"
#include "editors/prefer_asist.h"
#include "model/cargas.h"
#include "model/codigos.h"
#include "model/traduccion.h"
#include "model/utilidades.h"
#include "platform/grid/lista_busqueda.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

constexpr std::array<MapaPref, TFormPref::NumMapas> kMapas = {MapaPref::Asig, MapaPref::Prof, MapaPref::Grup,
                                                              MapaPref::Aula};
// Both tables are indexed by TFormPref::Mapa. The subject map has no resource kind, so its entry
// here is only a filler that reads as a teacher: code that uses kTipos has to deal with Asig
// first.
constexpr std::array<TipoRecurso, TFormPref::NumMapas> kTipos = {TipoRecurso::Prof, TipoRecurso::Prof,
                                                                 TipoRecurso::Grup, TipoRecurso::Aula};
constexpr char kCabeceras[] = "LuMaXiJuViSaDo";

// Slots in use for the timetable's size, two per period: 5 days of 6 periods give 60. The clamp
// keeps loops and copies inside a TCuadrante whatever the model holds.
int CeldasUsadas() { return std::clamp(M().nDias * M().nHoras * 2, 0, NumMediasHoras); }

TCuadrante Vacio() {
    TCuadrante c;
    c.fill('.');
    return c;
}

// The id of a teacher, group or room named exactly, or -1.
int32_t IdReal(TipoRecurso tipo, const std::string& abrev) {
    if (abrev.empty()) return -1;
    // The result is used as an index into recursos(), so ids from IdIndeterminado upwards are
    // refused along with the -1 of a failed search.
    const int32_t id = BuscarRecursoPorAbrev(tipo, abrev.c_str(), -1);
    return id >= 0 && id < IdIndeterminado ? id : -1;
}

QString Recuento(double tot, double real, double disp) {
    const std::string formato = Traducir("STot", "Tot") + ":%3.1f " + Traducir("SReal", "Real") + ":%3.1f " +
                                Traducir("SDisp", "Disp") + ":%3.1f ";
    char texto[160];
    std::snprintf(texto, sizeof texto, formato.c_str(), tot, real, disp);
    return QDesdeAnsi(texto);
}

// 1 + the last column of a connection's matrix that holds a line (1 when none).
int ColumnasConex(int n) {
    // A number outside the table gives a null pointer, the loops do not run and the result is 1.
    // Empty columns before the last used one count, those after it do not: lines in columns 0 and
    // 2 give 3.
    const TConexion* c = n >= 1 && n < MaxConex ? &M().Conexiones[static_cast<std::size_t>(n)] : nullptr;
    int ultima = 0;
    for (int f = 0; c && f < c->NFil; ++f)
        for (int col = 0; col < c->NCol; ++col) {
            const TCeldaConex* celda = ObtenerCeldaConex(n, f, col);
            if (celda && celda->Asignatura >= 0 && celda->Asignatura < MaxAsig) ultima = std::max(ultima, col);
        }
    return ultima + 1;
}

// A map or condition code changed in the model goes into its table row at
// once: the data frame reloads the model from the tables on several commands.
void RecursoAFila(TipoRecurso tipo, int32_t id) {
    // Without a data module there is no table to keep in step, and the change stays in the model
    // alone.
    if (DataMod) (void)MapaATabla(*DataMod, tipo, id);
}

void LineaAFila(const TAsignatura* a) {
    if (DataMod && a) (void)MapaLineaATabla(*DataMod, a->id);
}

}  // namespace

TFormPref::TFormPref(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("FormPref"));
    setWindowTitle(QStringLiteral("Preferencias"));
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    // The buttons over the legend, each as narrow as its text allows: the
    // panel beside the data frame's widest tab fits a 1280-pixel screen.
    auto* arriba = new QWidget(this);
    arriba->setObjectName(QStringLiteral("PanelTop"));
    auto* pila = new QVBoxLayout(arriba);
    pila->setContentsMargins(2, 2, 2, 2);
    auto* botones = new QHBoxLayout;
    pila->addLayout(botones);
    auto boton = [&](const char* nombre, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), arriba);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setFocusPolicy(Qt::NoFocus);  // the map or box in use keeps the focus
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 16);
        botones->addWidget(b);
        return b;
    };
    bCortar_ = boton("BCortar", "Cortar");
    bCopiar_ = boton("BCopiar", "Copiar");
    bPegar_ = boton("BPegar", "Pegar");
    bPegarEn_ = boton("BPegarEn", "Pegar en");
    bAsistente_ = boton("BAsistente", "Asistente");
    botones->addStretch(1);
    leyenda_ = new LeyendaPref(arriba);
    pila->addWidget(leyenda_, 0, Qt::AlignLeft);
    capa->addWidget(arriba);
    auto* desplazable = new QScrollArea(this);
    desplazable->setWidgetResizable(true);
    auto* contenido = new QWidget(desplazable);
    auto* rejilla = new QGridLayout(contenido);
    desplazable->setWidget(contenido);
    capa->addWidget(desplazable, 1);
    ConstruirPanel(Asig, "");
    ConstruirPanel(Prof, "Prof");
    ConstruirPanel(Grup, "Grup");
    ConstruirPanel(Aula, "Aula");
    // ConstruirPanel creates the panels as children of the form; they move into the scrolled
    // widget before its layout takes them.
    for (Mapa m : {Asig, Prof, Grup, Aula}) vistas_[m].panel->setParent(contenido);
    rejilla->addWidget(vistas_[Asig].panel, 0, 0);
    rejilla->addWidget(vistas_[Grup].panel, 1, 0);
    rejilla->addWidget(vistas_[Prof].panel, 0, 1);
    rejilla->addWidget(vistas_[Aula].panel, 1, 1);
    rejilla->setRowStretch(2, 1);
    rejilla->setColumnStretch(2, 1);
    connect(bCortar_, &QPushButton::clicked, this, &TFormPref::BCortarClick);
    connect(bCopiar_, &QPushButton::clicked, this, &TFormPref::BCopiarClick);
    connect(bPegar_, &QPushButton::clicked, this, &TFormPref::BPegarClick);
    connect(bAsistente_, &QPushButton::clicked, this, &TFormPref::BAsistenteClick);
    connect(bPegarEn_, &QPushButton::clicked, this, &TFormPref::BPegarEnClick);
    // Pasting stays disabled until a first copy fills the panel's clipboard, and the other buttons
    // until a map or box gets the focus.
    bPegar_->setEnabled(false);
    bPegarEn_->setEnabled(false);
    HabilitarEdicion(false);
    // A default Entrada holds zero bytes in its map, not '.', so the inputs are emptied explicitly
    // before anything reads them.
    VaciarEntrada();
}

// Builds one map's widgets and stores them in vistas_[m]. The suffix is empty for the subject map,
// whose panel and title take "Asig" instead while its other widgets go without a suffix.
void TFormPref::ConstruirPanel(Mapa m, const char* sufijo) {
    Vista& v = vistas_[m];
    const QString s = QString::fromLatin1(sufijo);
    v.panel = new QWidget(this);
    v.panel->setObjectName(QStringLiteral("Panel") + (m == Asig ? QStringLiteral("Asig") : s));
    auto* capa = new QVBoxLayout(v.panel);
    capa->setContentsMargins(2, 2, 2, 2);
    v.titulo = new QLabel(v.panel);
    v.titulo->setObjectName(QStringLiteral("L") + (m == Asig ? QStringLiteral("Asig") : s));
    v.titulo->setWordWrap(true);
    v.recuento = new QLabel(v.panel);
    v.recuento->setObjectName(QStringLiteral("stRecuento") + s);
    v.edit = new QPlainTextEdit(v.panel);
    v.edit->setObjectName(QStringLiteral("EditPref") + s);
    QFont fija(QStringLiteral("Monospace"));
    fija.setStyleHint(QFont::TypeWriter);
    fija.setBold(true);
    v.edit->setFont(fija);
    v.edit->setFixedHeight(48);
    // The box and the grid share this object's eventFilter, which tells them apart by comparing
    // pointers with vistas_.
    v.edit->installEventFilter(this);
    v.rejilla = new QTableWidget(v.panel);
    v.rejilla->setObjectName(QStringLiteral("gridPref") + s);
    v.rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v.rejilla->setSelectionMode(QAbstractItemView::SingleSelection);
    v.rejilla->installEventFilter(this);
    // A press on a grid that already has the focus brings no FocusIn. Calling Enfocar here enables
    // the buttons again after EditPrefExit has disabled them, as it does at the end of a paste.
    connect(v.rejilla, &QTableWidget::cellPressed, this, [this, m] { Enfocar(m); });
    for (QWidget* w : {static_cast<QWidget*>(v.titulo), static_cast<QWidget*>(v.recuento),
                       static_cast<QWidget*>(v.edit), static_cast<QWidget*>(v.rejilla)})
        capa->addWidget(w);
    AjustarRejilla(m);
}

// One row per period, one column per half of each day; without half hours
// only the first halves show.
void TFormPref::AjustarRejilla(Mapa m) {
    QTableWidget* r = vistas_[m].rejilla;
    const TModelo& mo = M();
    // At least one day and one period are laid out, so a model that still holds zeros gives a grid
    // of one row and two columns instead of an empty one.
    const int horas = std::clamp(mo.nHoras, 1, MaxHoras), columnas = 2 * std::clamp(mo.nDias, 1, MaxDias);
    r->setRowCount(horas);
    r->setColumnCount(columnas);
    QStringList cabeceras;
    // Each day's two letters head its two columns, "L" and "u" for the first day. With the second
    // halves hidden, only the first letter of each day remains.
    for (int c = 0; c < columnas; ++c) cabeceras << QString(QLatin1Char(kCabeceras[c]));
    r->setHorizontalHeaderLabels(cabeceras);
    r->horizontalHeader()->setMinimumSectionSize(8);
    r->verticalHeader()->setMinimumSectionSize(12);
    for (int c = 0; c < columnas; ++c) {
        r->setColumnWidth(c, mo.usarMediasHoras ? 18 : 26);
        // Second halves are hidden, not removed, so a column number means the same half of the
        // same day in both modes and IndiceMediaHora needs no special case.
        r->setColumnHidden(c, c % 2 == 1 && !mo.usarMediasHoras);
    }
    for (int f = 0; f < horas; ++f) r->setRowHeight(f, 18);
    // The grid is fixed at the size of its contents, leaving the scrolling to the surrounding
    // area. Five days take 10 * 18 = 180 pixels of columns with half hours and 5 * 26 = 130
    // without, plus the row header and 5 more.
    int ancho = r->verticalHeader()->sizeHint().width() + 5;
    for (int c = 0; c < columnas; ++c) ancho += r->isColumnHidden(c) ? 0 : r->columnWidth(c);
    r->setFixedSize(ancho, r->horizontalHeader()->sizeHint().height() + 18 * horas + 5);
}

TFormPref::Mapa TFormPref::MapaDe(TipoRecurso tipo) {
    return tipo == TipoRecurso::Prof ? Prof : tipo == TipoRecurso::Grup ? Grup : Aula;
}

bool TFormPref::CargarEntrada(TipoRecurso tipo, std::string abrev) {
    Entrada& e = entrada[MapaDe(tipo)];
    // The name is stored before the search, so an entity without a record still counts as shown
    // and keeps the map and macro already in the entry.
    e.abrev = std::move(abrev);
    const int32_t id = IdReal(tipo, e.abrev);
    if (id < 0) return false;
    const TRecurso& r = M().recursos(tipo)[static_cast<std::size_t>(id)];
    e.cuad = r.CUAD;
    e.macro = ConvertirPrefATexto(r.PREF);
    return true;
}

void TFormPref::VaciarEntrada() {
    FocoPref = 0;
    AsigPref = nullptr;
    // Maps are filled with '.', the code that lets other sources show through when a macro and a
    // map are laid over each other.
    for (Entrada& e : entrada) e = Entrada{{}, {}, Vacio()};
}

// Turns FocoPref back into an index. NumMapas means that no map has been in use since the inputs
// were emptied, and callers must test for it before indexing vistas_ or entrada.
TFormPref::Mapa TFormPref::MapaEnFoco() const {
    for (Mapa m : {Asig, Prof, Grup, Aula})
        if (static_cast<char>(kMapas[m]) == FocoPref) return m;
    return NumMapas;
}

void TFormPref::Enfocar(Mapa m) {
    FocoPref = static_cast<char>(kMapas[m]);
    leyenda_->Mostrar(m == Aula ? LeyendaPref::AnchoConCapacidades : LeyendaPref::AnchoCodigos);
    HabilitarEdicion(true);
    // Pasting into several records needs both a filled clipboard and a kind that has a list to
    // choose from, which subject lines lack. The plain paste button is not touched: once enabled
    // by a copy it stays so.
    bPegarEn_->setEnabled(portapapeles_ && m != Asig);
}

void TFormPref::HabilitarEdicion(bool habilitada) {
    for (QPushButton* b : {bCortar_, bCopiar_, bAsistente_}) b->setEnabled(habilitada);
}

// ---- Loading ----

void TFormPref::CargarPreferencias() {
    // The order within a panel matters: the grid gets its size before PintarMapa fills it, and the
    // macro is expanded before Combinar starts from it. The counters come last because they read
    // the merged map.
    const int n = CeldasUsadas();
    const bool macros = M().UsarMacrosPref != 0;  // macro boxes and wizard only while macros are in use
    bAsistente_->setVisible(macros);
    for (Mapa m : {Asig, Prof, Grup, Aula}) {
        Vista& v = vistas_[m];
        AjustarRejilla(m);
        const Entrada& e = entrada[m];
        // Hidden panels and slots beyond the timetable's size are left at '.', so CodigoMostrado
        // does not return codes of an earlier load.
        v.vista = Vacio();
        // Only a panel whose visibility changes is shown or hidden: hiding
        // the map in use would send the focus elsewhere after every key.
        const bool mostrar = !e.abrev.empty() && (m == Asig || m == Grup || e.abrev != "*");
        v.panel->setVisible(mostrar);
        if (!mostrar) continue;
        v.macroExp = Vacio();
        TCodigoPref codigo{};
        ConvertirTextoAPref(codigo, e.macro.c_str());
        ExpandirPref(v.macroExp, codigo, 1);
        if (m == Asig) {
            Combinar();
            std::copy_n(combinado_.begin(), n, v.vista.begin());
        } else {
            // The macro wins over the map: with 'x' from the macro and 'p' in the map the cell
            // shows 'x', and the 'p' appears only where the macro leaves '.'.
            for (int i = 0; i < n; ++i) v.vista[i] = v.macroExp[i] == '.' ? e.cuad[i] : v.macroExp[i];
        }
        // Replacing the text of a box in use would lose what is being typed and move the cursor.
        // Code that must change a focused box therefore sets its text itself.
        if (!v.edit->hasFocus()) v.edit->setPlainText(QDesdeAnsi(e.macro));
        v.edit->setVisible(macros);
        PintarMapa(m);
    }
    Recuento();
}

// The line's merged map: its own macro expanded, merged with its map,
// condition code, group, teacher, room and connection.
void TFormPref::Combinar() {
    combinado_ = vistas_[Asig].macroExp;
    // Without a current line only the expanded macro remains.
    if (AsigPref) CombinarCuadAsig(AsigPref->id, combinado_, 2);
}

void TFormPref::PintarMapa(Mapa m) {
    const Vista& v = vistas_[m];
    QTableWidget* r = v.rejilla;
    for (int f = 0; f < r->rowCount(); ++f)
        for (int c = 0; c < r->columnCount(); ++c) {
            const char codigo = v.vista[static_cast<std::size_t>(IndiceMediaHora(f, c))];
            auto* celda = r->item(f, c);
            // Items are created on the first paint of a cell and then reused. The table owns them
            // once set, and drops those of rows or columns that AjustarRejilla removes.
            if (!celda) {
                celda = new QTableWidgetItem;
                celda->setTextAlignment(Qt::AlignCenter);
                r->setItem(f, c, celda);
            }
            const ColoresPref colores = ColoresCodigoPref(codigo);
            celda->setText(QDesdeAnsi(std::string(1, codigo)));
            celda->setBackground(colores.fondo);
            celda->setForeground(colores.texto);
        }
}

// ---- Counters ----

void TFormPref::Recuento() {
    const TModelo& m = M();
    for (Vista& v : vistas_) {
        v.titulo->clear();
        v.recuento->clear();
    }
    // The legend shows the room capacities only while a room is the one map shown.
    const auto mostrado = [this](Mapa k) { return !entrada[k].abrev.empty(); };
    leyenda_->Mostrar(mostrado(Asig) || mostrado(Prof) || mostrado(Grup) ? LeyendaPref::AnchoCodigos
                      : mostrado(Aula)                              ? LeyendaPref::AnchoConCapacidades
                                                                 : 0);
    // These totals count half hours and are halved only for display, so 7 shows as 3.5.
    std::array<int, NumMapas> sumas{};
    for (int i = 0; i < std::min(m.NumAsig, MaxAsig); ++i) {
        const TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(i)];
        if (a.id == IdVacio) continue;
        const int horas = LeerMediasHoras(a.NHORAS.str());
        // An empty entry equals an empty field, so a subject line without a teacher still matches
        // when no teacher is shown. Totals that an empty teacher, group or room name gathers this
        // way are not displayed, since IdReal rejects it below.
        const bool prof = a.PROF == entrada[Prof].abrev.c_str(), grup = a.GRUP == entrada[Grup].abrev.c_str();
        if (prof) sumas[Prof] += horas;
        if (grup) sumas[Grup] += horas;
        if (std::any_of(a.AULA.begin(), a.AULA.end(), [&](const auto& t) { return t == entrada[Aula].abrev.c_str(); }))
            sumas[Aula] += horas;
        // A subject's total takes in every line with the same subject, teacher and group, not just
        // the current line.
        if (prof && grup && a.ASIG == entrada[Asig].abrev.c_str()) sumas[Asig] += horas;
    }
    for (int i = 0; i < std::min(m.NumAsigProf, MaxAsigProf); ++i) {
        const TAsigProf& l = m.AsigProfs[static_cast<std::size_t>(i)];
        // These records add to the teacher's total the hours for one group times the NGR of the
        // same position. A teacher named in several positions is counted for each of them, and
        // unused positions are kept from matching an empty name.
        for (std::size_t k = 0; k < l.PR.size(); ++k)
            if (!entrada[Prof].abrev.empty() && l.PR[k] == entrada[Prof].abrev.c_str())
                sumas[Prof] += static_cast<int>(CalcularHorasAsigGrupo(l.ASIG.str(), l.NIVEL.str(), l.CURSO.str()) * l.NGR[k]);
    }
    const std::array<std::pair<const char*, const char*>, NumMapas> titulos = {
        {{"SAsignat", "Asignatura"}, {"SProfe", "Profesor"}, {"SGrupo", "Grupo"}, {"SAula", "Aula"}}};
    // The subject has no load function; its null entry is never called because the loop below
    // leaves Asig out.
    const std::array<int (*)(int32_t), NumMapas> cargas = {nullptr, CalcularCargaProf, CalcularCargaGrupo,
                                                           CalcularCargaAula};
    for (Mapa k : {Prof, Grup, Aula}) {
        const int32_t id = IdReal(kTipos[k], entrada[k].abrev);
        if (id < 0) continue;
        const TRecurso& r = M().recursos(kTipos[k])[static_cast<std::size_t>(id)];
        std::string nombre = k == Grup ? std::string(r.TURNO.str()) + " " + r.NIVEL.str() + " " + r.CURSO.str() + " " +
                                             r.GRUPO.str()
                                       : r.NOMBRE.str();
        vistas_[k].titulo->setText(QDesdeAnsi(Traducir(titulos[k].first, titulos[k].second) + ":\n" + r.ABREV.str() +
                                              " >> " + nombre));
        // The namespace is spelled out because plain Recuento would find the member function,
        // which hides the formatting helper of that name. The figures are the hours of the lines,
        // the load computed from the model and the usable hours of the map with its condition
        // code.
        vistas_[k].recuento->setText(
            medranto::Recuento(sumas[k] / 2.0, cargas[k](id) / 2.0, ContarHorasUtiles(r.CUAD, &r.PREF) / 2.0));
    }
    // Past this point the merged map is read. It is up to date because CargarPreferencias runs
    // Combinar whenever the subject entry has a name.
    if (entrada[Asig].abrev.empty() || !AsigPref) return;
    const int32_t nombre = BuscarNomAsigPorAbrev(entrada[Asig].abrev.c_str(), -1);
    if (nombre >= 0 && nombre < IdVacio)
        vistas_[Asig].titulo->setText(QDesdeAnsi(Traducir(titulos[Asig].first, titulos[Asig].second) + ":\n" +
                                                 entrada[Asig].abrev + " >> " +
                                                 m.NomAsigs[static_cast<std::size_t>(nombre)].NOMBRE.str()));
    const bool conexion = AsigPref->NCON != IdVacio;
    // A connected line takes its real hours from the columns its connection spans, already whole
    // units and so not halved. Other lines use the total gathered above.
    const double real = conexion ? ColumnasConex(AsigPref->NCON) : sumas[Asig] / 2.0;
    vistas_[Asig].recuento->setText(medranto::Recuento(LeerMediasHoras(AsigPref->NHORAS.str()) / 2.0, real,
                                                       ContarHorasUtiles(combinado_, nullptr) / 2.0));
}

// ---- Keys ----

bool TFormPref::eventFilter(QObject* objeto, QEvent* evento) {
    for (Mapa m : {Asig, Prof, Grup, Aula}) {
        Vista& v = vistas_[m];
        if (objeto == v.rejilla) {
            if (evento->type() == QEvent::FocusIn) Enfocar(m);
            if (evento->type() == QEvent::KeyPress) {
                auto* tecla = static_cast<QKeyEvent*>(evento);
                // The answer decides who handles the key: true ends it here, false lets the grid
                // do its own work, such as moving with the arrows.
                return TeclaEnMapa(m, tecla->key(), tecla->text());
            }
        } else if (objeto == v.edit) {
            if (evento->type() == QEvent::FocusIn) Enfocar(m);
            // Qt sends FocusOut before the next widget's FocusIn, so FocoPref still names this
            // box's map and the macro is stored in the right entity.
            if (evento->type() == QEvent::FocusOut) EditPrefExit();
            if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->text() == QStringLiteral("\"")) {
                v.edit->insertPlainText(QStringLiteral("\u00BD"));  // the half-hour mark
                // Consuming the key stops the quote itself from being typed after the mark.
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// A code typed into a map cell is committed at once; Space cycles the
// code in place, Enter moves on, any other key moves on after its code.
bool TFormPref::TeclaEnMapa(Mapa m, int tecla, const QString& texto) {
    Vista& v = vistas_[m];
    QTableWidget* r = v.rejilla;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        Avanzar(m);
        return true;
    }
    // Arrow keys carry no text, and Tab or Backspace no printable one, so they are left to the
    // grid. A code also needs a current cell to go into.
    if (texto.size() != 1 || !texto.at(0).isPrint() || r->currentRow() < 0 || r->currentColumn() < 0) return false;
    const int slot = IndiceMediaHora(r->currentRow(), r->currentColumn());
    // Space starts from the code on screen, which may come from the macro or, in the subject map,
    // from the merge, and not from the stored map.
    const char actual = v.vista[static_cast<std::size_t>(slot)];
    const char c = texto.at(0).toLatin1();
    v.vista[static_cast<std::size_t>(slot)] = c == ' ' ? SiguienteCodigo(actual, kMapas[m]) : CodigoTecleado(c, kMapas[m]);
    // ConfirmarCelda reads the typed code from v.vista, so the cell has to be written first.
    ConfirmarCelda(m, slot);
    if (c != ' ') Avanzar(m);
    return true;
}

void TFormPref::Avanzar(Mapa m) {
    QTableWidget* r = vistas_[m].rejilla;
    // The last column that is visible: for 5 days it is 9 with half hours and 8 without. A step of
    // 2 in the second case skips the hidden halves, going 0, 2, 4, 6, 8 and then to column 0 of
    // the next row.
    const int ultima = M().usarMediasHoras ? 2 * M().nDias - 1 : 2 * M().nDias - 2;
    const int paso = M().usarMediasHoras ? 1 : 2;
    int fila = r->currentRow(), columna = r->currentColumn();
    if (columna >= ultima) {
        // The map's last cell stays current: back at the first period, the
        // next codes typed would overwrite the start of the week.
        if (fila + 1 >= r->rowCount()) return;
        columna = 0;
        ++fila;
    } else {
        columna += paso;
    }
    r->setCurrentCell(fila, columna);
}

// A slot that the entity's own macro fills keeps the macro's code; any
// other takes the code shown (both halves of the period without half
// hours), and the map goes into the model.
void TFormPref::ConfirmarCelda(Mapa m, int slot) {
    Vista& v = vistas_[m];
    const auto s = static_cast<std::size_t>(slot);
    // With 'x' from the macro, typing 'p' leaves both the stored map and the cell as they were.
    // Where the macro has '.', the 'p' is stored, in slots 4 and 5 alike when slot 4 is typed
    // without half hours.
    if (v.macroExp[s] == '.') {
        entrada[m].cuad[s] = v.vista[s];
        if (!M().usarMediasHoras && s + 1 < entrada[m].cuad.size()) entrada[m].cuad[s + 1] = v.vista[s];
    } else {
        v.vista[s] = v.macroExp[s];
    }
    GuardarMapa(m);
    Horario().DatosModificados = true;
    // The reload recomputes the cell and the counters. In the subject map it shows the result of
    // the merge, which need not be the code just typed.
    CargarPreferencias();
}

// Copies the entry's map into the model and then into the table row, in that order because the row
// is written from the model. Only the slots in use are copied; later ones keep what the record
// holds. A name without a record stores nothing.
void TFormPref::GuardarMapa(Mapa m) {
    const int n = CeldasUsadas();
    if (m == Asig) {
        if (AsigPref) std::copy_n(entrada[Asig].cuad.begin(), n, AsigPref->CUAD.begin());
        return LineaAFila(AsigPref);
    }
    const int32_t id = IdReal(kTipos[m], entrada[m].abrev);
    if (id < 0) return;
    std::copy_n(entrada[m].cuad.begin(), n, M().recursos(kTipos[m])[static_cast<std::size_t>(id)].CUAD.begin());
    RecursoAFila(kTipos[m], id);
}

// ---- Macros ----

void TFormPref::EditPrefExit() {
    // Cut, copy and the wizard stay disabled until Enfocar runs again for some map or box.
    HabilitarEdicion(false);
    const Mapa m = MapaEnFoco();
    if (m == NumMapas) return CargarPreferencias();
    const std::string normal = NormalizarMacro(AnsiDesdeQ(vistas_[m].edit->toPlainText()), kMapas[m]);
    const bool cambiada = normal != entrada[m].macro;
    if (cambiada) Horario().DatosModificados = true;
    entrada[m].macro = normal;
    // The normalised text is put back here because the reload skips a box that still has the
    // focus, as it does when a button or EntregarMacro brought the commit.
    vistas_[m].edit->setPlainText(QDesdeAnsi(normal));
    // The model's code is set even if the text is unchanged, while the table row and the modified
    // flag depend on a real change. Without a current line the subject map gets id -1 below;
    // otherwise its name would be looked up among the teachers.
    if (m == Asig && AsigPref) {
        ConvertirTextoAPref(AsigPref->PREF, normal.c_str());
        if (cambiada) LineaAFila(AsigPref);
    } else if (const int32_t id = m == Asig ? -1 : IdReal(kTipos[m], entrada[m].abrev); id >= 0) {
        ConvertirTextoAPref(M().recursos(kTipos[m])[static_cast<std::size_t>(id)].PREF, normal.c_str());
        if (cambiada) RecursoAFila(kTipos[m], id);
    }
    CargarPreferencias();
}

void TFormPref::EntregarMacro() {
    const Mapa m = MapaEnFoco();
    if (m == NumMapas || !vistas_[m].edit->hasFocus()) return;
    EditPrefExit();
    // EditPrefExit disables the editing buttons although the box keeps the focus and no FocusIn
    // will follow, so the state is restored by hand.
    Enfocar(m);
}

// ---- Clipboard of the panel ----

// A macro typed into the box in use is committed first: the buttons take
// no focus, so the box has not been left, and the copy would otherwise
// take the macro it held before.
void TFormPref::BCopiarClick() {
    EntregarMacro();
    const Mapa m = MapaEnFoco();
    if (m == NumMapas) return;
    cuadCopiado_ = entrada[m].cuad;
    macroCopiada_ = entrada[m].macro;
    portapapeles_ = true;
    bPegar_->setEnabled(true);
    bPegarEn_->setEnabled(m != Asig);
}

void TFormPref::BCortarClick() {
    const Mapa m = MapaEnFoco();
    if (m == NumMapas) return;
    // Copying comes first: it commits the text still in the box and takes map and macro before
    // both are emptied.
    BCopiarClick();
    entrada[m].cuad = Vacio();
    vistas_[m].edit->clear();
    // The map must be in the model before EditPrefExit, whose reload counts usable hours from the
    // record and not from the entry. EditPrefExit then stores the emptied box as the macro.
    GuardarMapa(m);
    EditPrefExit();
    // Set here as well because EditPrefExit marks a change only when the macro differs, and the
    // map may be all that changed.
    Horario().DatosModificados = true;
}

void TFormPref::BPegarClick() {
    const Mapa m = MapaEnFoco();
    if (m == NumMapas || !portapapeles_) return;
    entrada[m].cuad = cuadCopiado_;
    // The macro goes through the box so that EditPrefExit normalises it for the kind of map pasted
    // into, just as typed text. Anything typed there and not yet committed is replaced.
    vistas_[m].edit->setPlainText(QDesdeAnsi(macroCopiada_));
    GuardarMapa(m);
    EditPrefExit();
    Horario().DatosModificados = true;
}

void TFormPref::BPegarEnClick() {
    const Mapa m = MapaEnFoco();
    // The subject map is refused because the name, title and list at its position are only
    // fillers.
    if (m == NumMapas || m == Asig || !portapapeles_ || !DataMod) return;
    const std::array<const char*, NumMapas> nombres = {"", "wwLookupDialogProfes", "wwLookupDialogGrupos",
                                                       "wwLookupDialogAulas"};
    const std::array<const char*, NumMapas> titulos = {"", "Lista de profesores", "Lista de grupos", "Lista de aulas"};
    const std::array<Tabla*, NumMapas> listas = {nullptr, &DataMod->TablaProfList, &DataMod->TablaGrupList,
                                                 &DataMod->TablaAulaList};
    DefBusqueda def;
    def.nombre = QString::fromLatin1(nombres[m]);
    def.titulo = QString::fromLatin1(titulos[m]);
    def.lista = listas[m];
    // The chosen keys come back as abbreviations, which IdReal turns into record ids below.
    def.campoClave = "ABREV";
    def.columnas = {{"ABREV", QStringLiteral("Abrev"), 10}, {"NOMBRE", QStringLiteral("Nombre"), 40}};
    DialogoLista lista(def, QString(), this);
    lista.PermitirVarias();
    if (lista.exec() != QDialog::Accepted) return;
    // The macro takes the form the chosen kind gives it when typed: copied
    // from another kind it may hold an alternation or a room capacity,
    // which that kind's macro never keeps.
    TCodigoPref codigo{};
    ConvertirTextoAPref(codigo, NormalizarMacro(macroCopiada_, kMapas[m]).c_str());
    for (const std::string& abrev : lista.ClavesElegidas()) {
        const int32_t id = IdReal(kTipos[m], abrev);
        // Names without a usable record are passed over, and the remaining choices still get the
        // paste.
        if (id < 0) continue;
        TRecurso& r = M().recursos(kTipos[m])[static_cast<std::size_t>(id)];
        r.PREF = codigo;
        std::copy_n(cuadCopiado_.begin(), CeldasUsadas(), r.CUAD.begin());
        RecursoAFila(kTipos[m], id);
        Horario().DatosModificados = true;
    }
    // The entity shown takes its map and macro from the model again: the
    // panel's old copy would be written back over the paste by the next code
    // typed into the map or the next leave of the macro box.
    if (CargarEntrada(kTipos[m], entrada[m].abrev)) macro(m)->setPlainText(QDesdeAnsi(entrada[m].macro));
    CargarPreferencias();
}

void TFormPref::BAsistenteClick() {
    const Mapa m = MapaEnFoco();
    if (m == NumMapas) return;
    TFormPrefAsist asistente(this);
    // The wizard starts from the text on screen, committed or not. If it is cancelled, box and
    // model stay as they are; if accepted, its text is committed like a typed macro.
    asistente.FijarMuestra(vistas_[m].edit->toPlainText());
    if (asistente.exec() != 1) return;
    vistas_[m].edit->setPlainText(asistente.Muestra());
    EditPrefExit();
}

}  // namespace medranto
