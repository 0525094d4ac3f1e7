/*
 * Defines the columns of each report of a solution frame and drives the grids that show them.
 * PaginasInformes builds one RejillaInforme per report, each over its own ModeloInforme, while the
 * rows live in one table per report that all frames share. Rellenar fills that table and announces
 * it through AvisosInformes, and each grid of that report, in whatever frame, reloads itself.
 * Choosing a row runs the other way: the grid emits filaElegida, and PaginasInformes finds the
 * session and emits sesionElegida. A title click sorts the table of the frame's current report and
 * records the sort in ClaveOrdenInforme, from which titles take their red colour.
 */
#include "solution/informes_soluc.h"

#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <qdrawutil.h>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <vector>

#include "solution/almacen/informes_recursos.h"
#include "app/modulo.h"
#include "model/modelo.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"
#include "platform/grid/modelo_tabla.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

std::string ClaveOrdenInforme;

namespace {

// Indexed by the numeric value of Informe, so the order must follow that enum. The names also
// start the sort key, so changing one changes the key.
constexpr std::array<const char*, NumInformes> kComponentes = {
    "TablaSinColocar", "TablaColocadas", "TablaFijas",   "TablaMarcadas", "TablaReasig",    "TablaNoProhib",
    "TablaNoPref",     "TablaNoAlter",   "TablaInfoProf", "TablaProfDisp", "TablaAulasDisp"};

// The report of each tab of "Otros informes", and the tab's name and caption.
struct DatosSubPestana {
    Informe informe;
    const char* nombre;
    const char* titulo;
};
// The order here is the tab order: the constructor adds the tabs in this sequence, and the tab
// control's current index is later used directly as an index into this array.
const DatosSubPestana kSubPestanas[PaginasInformes::NumSubPestanas] = {
    {Informe::Fijas, "TabFijas", "Fijas"},
    {Informe::Marcadas, "TabMarcadas", "Marcadas"},
    {Informe::Reasignadas, "TabLibres", "Reasignadas"},
    {Informe::NoProhib, "TabNoProhib", "No cumplen prohib."},
    {Informe::NoPrefer, "TabNoPrefer", "No cumplen prefer."},
    {Informe::NoAlter, "TabNoAlter", "No cumplen alter."},
    {Informe::InfoProf, "TabInfHorProf", "Info. prof"},
    {Informe::ProfDisp, "TabProfDisp", "Prof. disp"},
    {Informe::AulasDisp, "TabAulasDisp", "Aulas disp."},
};
// Object names of the grids, indexed by the numeric value of Informe like kComponentes.
const char* const kNombresRejillas[NumInformes] = {
    "DBGridSinColocar", "DBGridColocadas", "DBGridFijas",   "DBGridMarcadas", "DBGridReasig",   "DBGridNoProhib",
    "DBGridNoPref",     "DBGridNoAlter",   "DBGridInfoProf", "DBGridProfDisp", "DBGridAulasDisp"};

// A title: translated pieces joined; a piece without key is literal text,
// "~" starts the second line.
struct Pieza {
    const char* clave;  // none: literal text
    std::string texto;  // the Spanish default, or the literal text
};
using Titulo = std::vector<Pieza>;

// The field name must match the table's field exactly: it finds the column in
// RejillaInforme::Columna, sorts the table and forms the second half of the sort key.
struct Columna {
    std::string campo;
    Titulo titulo;
    int ancho;  // characters
};

// Title pieces used by several columns. Their texts stay in ANSI bytes until TextoTitulo converts
// the joined title.
const Pieza kReasig = {"SReasig", "Reasig"};
const Pieza kLinea = {nullptr, "~"};
const Pieza kNum = {"SNum", "N\xBA"};
const Pieza kProf = {"SProf", "Prof."};
const Pieza kNombre = {"SNombre", "Nombre"};
const Pieza kAula = {"SAula", "Aula"};

// The unplaced and placed lists pass true and get wider number and connection columns but a
// narrower subject: NUM 6 instead of 5, CON 8 instead of 7, ASIG 10 instead of 12.
std::vector<Columna> ColumnasSesiones(bool anchas) {
    const int w = anchas ? 1 : 0;
    return {
        {"NUM", {kNum}, anchas ? 6 : 5},
        {"ASIG", {{"SAsig", "Asig."}}, anchas ? 10 : 12},
        {"ASIGL", {{"SAbrevLarga", "Abrev. larga"}}, 10},
        {"PROF", {kProf}, 12},
        {"PROFR", {kProf, kLinea, kReasig}, 12},
        {"GRUP", {{"SGrup", "Grup."}}, 12},
        {"GRUPR", {{"SGrup", "Grup."}, kLinea, kReasig}, 12},
        {"AULA", {kAula}, 12},
        {"AULAR", {kAula, kLinea, kReasig}, 12},
        {"SESION", {{"SSesiones", "Sesiones"}}, 6},
        {"TIPO", {{"STipo", "Tipo"}}, 6},
        {"CON", {{"SConexion", "Conexi\xF3n"}}, 7 + w},
        {"CONFLEX", {{"SConex", "Conex"}, kLinea, {"SFlexible", "Flexible"}}, 7 + w},
        {"NIVELCON", {{"SNivel", "Nivel"}, kLinea, {"SConexion", "Conexion"}}, 7 + w},
        {"DIAHORA", {{"SDia", "Dia"}, {nullptr, " ("}, {"SHora", "Hora"}, {nullptr, ")"}}, 15},
    };
}

// The position of a letter is the 0-based day, and CampoDeDia searches by letter, so each letter
// must appear once: 'X' gives day 2.
constexpr std::array<char, MaxDias> kLetras = {'L', 'M', 'X', 'J', 'V', 'S', 'D'};

std::vector<Columna> ColumnasDisponibles(bool prof) {
    std::vector<Columna> r = {{"NUM", {kNum}, 4},
                              {prof ? "PROF" : "AULA", {prof ? kProf : kAula}, 14},
                              {prof ? "NOMPROF" : "NOMAULA", {kNombre}, prof ? 50 : 30}};
    // Columns are made for the largest week possible, not for the current one.
    // RejillaInforme::Recargar hides those beyond the days and periods in use, so a change in the
    // week needs no new model.
    for (int d = 0; d < MaxDias; ++d)
        for (int h = 0; h < MaxHoras; ++h) {
            // The period counts from 0 here and from 1 in the title: d = 2, h = 4 gives "X~5",
            // drawn as X above 5.
            const std::string titulo = std::string(1, kLetras[static_cast<std::size_t>(d)]) + "~" + std::to_string(h + 1);
            r.push_back({CampoDia(d, h), {{nullptr, titulo}}, 2});
        }
    return r;
}

std::vector<Columna> ColumnasInfoProf() {
    return {{"NUM", {kNum}, 5},
            {"PROF", {kProf}, 10},
            {"NOMPROF", {kNombre}, 30},
            {"PUESTAS", {{"SPuestas", "Puestas"}}, 8},
            {"SINPONER", {{"SSinPoner", "Sin poner"}}, 8},
            {"HUECOS", {{"SHuecos", "Huecos"}}, 8},
            {"PERMANEN", {{"SPermanencia", "Permanencia"}}, 11},
            {"HDISPEXT", {{"SHDispExt", "H.Disp.Exteriores"}}, 11},
            {"MAXMIN", {{"SMinSesProf", "Cumple Max/Min.Ses.Prof"}}, 22}};
}

// Reports without a case of their own share the session columns, with the wide variant only for
// the two main lists.
std::vector<Columna> ColumnasDe(Informe i) {
    switch (i) {
        case Informe::InfoProf: return ColumnasInfoProf();
        case Informe::ProfDisp: return ColumnasDisponibles(true);
        case Informe::AulasDisp: return ColumnasDisponibles(false);
        default: return ColumnasSesiones(i == Informe::NoColocadas || i == Informe::Colocadas);
    }
}

// The line break is put in after the pieces are translated and joined, so a "~" inside a
// translation breaks the line too. Untranslated, PROFR gives "Prof." above "Reasig".
QString TextoTitulo(const Titulo& t) {
    std::string texto;
    for (const Pieza& p : t) texto += p.clave ? Traducir(p.clave, p.texto.c_str(), nullptr, 0) : p.texto;
    QString q = QDesdeAnsi(texto);
    q.replace(QLatin1Char('~'), QLatin1Char('\n'));
    return q;
}

// Day d and period h (1-based) of a day column "L1" .. "D20"; false for
// any other field.
bool CampoDeDia(const std::string& campo, int& d, int& h) {
    // An empty name is searched as a blank, which is no day letter, and so ends as not found.
    const auto letra = std::find(kLetras.begin(), kLetras.end(), campo.empty() ? ' ' : campo[0]);
    // One letter and one or two digits are required, so std::stoi below gets a short, purely
    // numeric text and cannot throw. "X12" gives d = 2 and h = 12, while "PROF" is too long. On
    // false, d and h are left untouched.
    if (campo.size() < 2 || campo.size() > 3 || letra == kLetras.end() ||
        campo.find_first_not_of("0123456789", 1) != std::string::npos)
        return false;
    d = static_cast<int>(letra - kLetras.begin());
    h = std::stoi(campo.substr(1));
    return true;
}

// A day column out of the week's days and periods.
bool DiaOculto(const std::string& campo) {
    // The day counts from 0 and the period from 1, hence >= for one and > for the other. With 5
    // days and 6 periods "V6" stays visible, while "V7" and "S1" are hidden.
    int d = 0, h = 0;
    return CampoDeDia(campo, d, h) && (d >= M().nDias || h > M().nHoras);
}

// Day columns of "Prof. disp" that a title click never sorts by: Saturday,
// Sunday and periods 9 on.
bool DiaSinOrden(const std::string& campo) {
    int d = 0, h = 0;
    return CampoDeDia(campo, d, h) && (d >= 5 || h >= 9);
}

// Latin-1 turns each byte into one character, so accented letters are also compared without regard
// to case.
bool MismoTexto(const std::string& a, const std::string& b) {
    return QString::fromLatin1(a.c_str()).compare(QString::fromLatin1(b.c_str()), Qt::CaseInsensitive) == 0;
}

// Told when a fill or a sort changed a report's rows, so that every
// frame's grid of that report shows them.
class AvisosInformes : public QObject {
    Q_OBJECT
public:
    // A single object for the whole program, created on first use. Grids connect with themselves
    // as context, so Qt drops the connection when a grid is destroyed.
    static AvisosInformes& Uno() {
        static AvisosInformes a;
        return a;
    }
signals:
    // Carries the Informe value as an int; each grid compares it with its own report and ignores
    // the others.
    void cambiado(int informe);
};

}  // namespace

// A negative value turns into a huge one as std::size_t, so the one comparison rejects it as well
// and gives the empty name.
const char* ComponenteInforme(Informe i) {
    const auto k = static_cast<std::size_t>(i);
    return k < kComponentes.size() ? kComponentes[k] : "";
}

// TextoTitulo has already turned "~" into a line break, so it is turned back here for callers that
// expect the marker.
std::vector<ColumnaRejilla> ColumnasDeInforme(Informe i) {
    std::vector<ColumnaRejilla> r;
    for (const Columna& x : ColumnasDe(i)) r.push_back({x.campo, TextoTitulo(x.titulo).replace(QLatin1Char('\n'), QLatin1Char('~')), x.ancho, true});
    return r;
}

QString PieInfoProfesores(const std::string& campo) {
    // Without this option the locale would put separators between thousands in the totals.
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    if (campo == "HUECOS") return QString::number(TotalesProf.huecos);
    // Format 'g' drops trailing zeros, so 12.0 is written "12" and 12.5 keeps its decimal, with
    // the locale's decimal sign.
    if (campo == "PUESTAS") return l.toString(static_cast<double>(TotalesProf.puestas), 'g', 15);
    if (campo == "SINPONER") return l.toString(static_cast<double>(TotalesProf.sinPoner), 'g', 15);
    return {};
}

// The grid's table model: titles translated when drawn, the sorted title
// red, cell text black except in "Sin colocar".
class ModeloInforme : public ModeloTabla {
public:
    // The base class is initialised first and reads `columnas` before columnas_ takes its contents
    // by move. Columnas is static because no member of this class exists yet at that moment.
    ModeloInforme(Informe informe, Tabla& tabla, std::vector<Columna> columnas, QObject* padre)
        : ModeloTabla(tabla, Columnas(columnas), padre), informe_(informe), columnas_(std::move(columnas)) {}

    const std::vector<Columna>& columnas() const { return columnas_; }
    // Set by PaginasInformes when it creates the grid. While it is empty, TituloRojo counts the
    // report as Ninguno and draws no title red.
    std::function<Informe()> InformeActual;

    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override {
        if (o != Qt::Horizontal || seccion < 0 || seccion >= static_cast<int>(columnas_.size()))
            return ModeloTabla::headerData(seccion, o, rol);
        const Columna& c = columnas_[static_cast<std::size_t>(seccion)];
        // The title is translated each time it is asked for rather than taken from the text handed
        // to the base class at construction.
        if (rol == Qt::DisplayRole) return TextoTitulo(c.titulo);
        if (rol == Qt::ForegroundRole) return QColor(TituloRojo(c.campo) ? Qt::red : Qt::black);
        if (rol == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        return ModeloTabla::headerData(seccion, o, rol);
    }
    QVariant data(const QModelIndex& i, int rol) const override {
        // "Sin colocar" falls through to the base model, which decides the colour of its cells.
        if (rol == Qt::ForegroundRole && informe_ != Informe::NoColocadas) return QColor(Qt::black);
        return ModeloTabla::data(i, rol);
    }

    // The table is chosen by the frame's current report, not by this grid.
    bool TituloRojo(const std::string& campo) const {
        // With Colocadas current and the key "TablaColocadasASIG", ASIG is red in this grid even
        // if the grid belongs to another report.
        Informe actual = InformeActual ? InformeActual() : Informe::Ninguno;
        if (actual == Informe::Ninguno) return false;
        return MismoTexto(std::string(ComponenteInforme(actual)) + campo, ClaveOrdenInforme);
    }

private:
    static std::vector<ColumnaRejilla> Columnas(const std::vector<Columna>& c) {
        std::vector<ColumnaRejilla> r;
        for (const Columna& x : c) r.push_back({x.campo, TextoTitulo(x.titulo), x.ancho, true});
        return r;
    }
    Informe informe_;
    std::vector<Columna> columnas_;
};

// The footer of the teachers' information: the totals under HUECOS,
// PUESTAS and SINPONER.
class PieInfoProf : public QWidget {
public:
    explicit PieInfoProf(RejillaInforme* rejilla, QWidget* padre) : QWidget(padre), rejilla_(rejilla) {
        setObjectName(QStringLiteral("PieInfoProf"));
        setFixedHeight(20);
        // The boxes are placed by the header's section positions, so the footer must be repainted
        // whenever a column changes width or the header is laid out again.
        connect(rejilla->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
        connect(rejilla->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { update(); });
    }
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Section positions count from the header's own left edge, while this widget starts at the
        // grid's outer edge. The frame and the row header are added to line both up.
        const int x0 = rejilla_->verticalHeader()->width() + rejilla_->frameWidth();
        for (const char* campo : {"HUECOS", "PUESTAS", "SINPONER"}) {
            // The grid must be the one of the teachers' information, whose columns include these
            // three fields; Columna gives -1 for a field it lacks.
            const int c = rejilla_->Columna(campo);
            QHeaderView* cab = rejilla_->horizontalHeader();
            const QRect r(x0 + cab->sectionViewportPosition(c), 0, cab->sectionSize(c), height());
            qDrawShadePanel(&p, r, palette(), false, 1);
            p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignRight, PieInfoProfesores(campo));
        }
    }

private:
    RejillaInforme* rejilla_;
};

// The report must be a real one, since its value indexes the name table without a check. The model
// is a child of the grid and is destroyed with it.
RejillaInforme::RejillaInforme(Informe informe, Tabla& tabla, QWidget* padre)
    : QTableView(padre), informe_(informe), modelo_(new ModeloInforme(informe, tabla, ColumnasDe(informe), this)) {
    setObjectName(QString::fromLatin1(kNombresRejillas[static_cast<std::size_t>(informe)]));
    setStyleSheet(QStringLiteral("QTableView { background: rgb(255,255,245); alternate-background-color: rgb(254,242,197); }"));
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    modelo_->Mostrar(this);
    Recargar();
    connect(&AvisosInformes::Uno(), &AvisosInformes::cambiado, this, [this](int i) {
        if (i == static_cast<int>(informe_)) Recargar();
    });
    // A view has a selection model only once a model is set, so this connection must come after
    // modelo_->Mostrar. The table's record is moved before the signal, because SesionDeFila may
    // fall back on that record.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& actual) {
        if (RellenandoInforme || !actual.isValid()) return;
        modelo_->Situar(actual.row());
        emit filaElegida();
    });
    // A click on the current row shows its session again: another frame's
    // grid of the same report may have shown another one meanwhile.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // A click on a new row also passes through currentRowChanged, so filaElegida is then
        // emitted twice and its receivers must bear repetition.
        if (RellenandoInforme || !i.isValid()) return;
        modelo_->Situar(i.row());
        emit filaElegida();
    });
}

void RejillaInforme::Recargar() {
    modelo_->Recargar();
    const auto& cols = modelo_->columnas();
    // Hidden columns are worked out again on each reload, since the week's days and periods may
    // have changed. CONFLEX and NIVELCON stay hidden in every report that has them.
    for (std::size_t c = 0; c < cols.size(); ++c) {
        const bool oculta = cols[c].campo == "CONFLEX" || cols[c].campo == "NIVELCON" ||
                            ((informe_ == Informe::ProfDisp || informe_ == Informe::AulasDisp) && DiaOculto(cols[c].campo));
        setColumnHidden(static_cast<int>(c), oculta);
    }
    horizontalHeader()->viewport()->update();
}

QString RejillaInforme::Titulo(const std::string& campo) const {
    const int c = Columna(campo);
    return c < 0 ? QString() : modelo_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
}

bool RejillaInforme::TituloRojo(const std::string& campo) const { return modelo_->TituloRojo(campo); }

// Exact comparison, case included, unlike the sort key; -1 when the report has no such field.
int RejillaInforme::Columna(const std::string& campo) const {
    const auto& cols = modelo_->columnas();
    for (std::size_t c = 0; c < cols.size(); ++c)
        if (cols[c].campo == campo) return static_cast<int>(c);
    return -1;
}

// Taking the focus counts as choosing the current row, so returning to a grid shows its session
// again without a click.
void RejillaInforme::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    emit filaElegida();
}

PaginasInformes::PaginasInformes(QWidget* sinColocar, QWidget* colocadas, QWidget* otros)
    : QObject(otros), paginaSinColocar_(sinColocar), paginaColocadas_(colocadas) {
    auto llenar = [](QWidget* pagina, QWidget* hijo, QWidget* pie = nullptr) {
        auto* capa = new QVBoxLayout(pagina);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->setSpacing(0);
        capa->addWidget(hijo);
        if (pie) capa->addWidget(pie);
    };
    auto crear = [this](Informe i, QWidget* pagina) {
        // The grid is tied to its table here, so DataMod must already exist when the pages are
        // built.
        auto* r = new RejillaInforme(i, *TablaInforme(*DataMod, i), pagina);
        r->modelo()->InformeActual = [this] { return actual_; };
        rejillas_[static_cast<std::size_t>(i)] = r;
        connect(r, &RejillaInforme::filaElegida, this, &PaginasInformes::MostrarSesionInforme);
        // The signal brings only the column number, so the grid is captured to find the field
        // behind it.
        connect(r->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, r](int c) { TituloPulsado(r, c); });
        return r;
    };
    llenar(sinColocar, crear(Informe::NoColocadas, sinColocar));
    llenar(colocadas, crear(Informe::Colocadas, colocadas));
    otros_ = new QTabWidget(otros);
    otros_->setObjectName(QStringLiteral("PageControlOtros"));
    otros_->setDocumentMode(true);
    for (const DatosSubPestana& d : kSubPestanas) {
        auto* pagina = new QWidget(otros_);
        pagina->setObjectName(QString::fromLatin1(d.nombre));
        RejillaInforme* r = crear(d.informe, pagina);
        QWidget* pie = d.informe == Informe::InfoProf ? new PieInfoProf(r, pagina) : nullptr;
        if (pie) pie_ = pie;
        llenar(pagina, r, pie);
        otros_->addTab(pagina, QString::fromLatin1(d.titulo));
    }
    llenar(otros, otros_);
    // Connected after the tabs are in place, because adding the first one already emits
    // currentChanged.
    connect(otros_, &QTabWidget::currentChanged, this, &PaginasInformes::OtrosCambio);
}

void PaginasInformes::Rellenar(Informe i) {
    if (!DataMod || i == Informe::Ninguno) return;
    CursorOcupadoEnAmbito ocupado;
    // Set before the notice goes out: the titles repainted as a result take their colour from the
    // current report.
    actual_ = i;
    if (EsListaSesiones(i)) RellenarInformeSesiones(*DataMod, i);
    else if (i == Informe::InfoProf) RellenarInfoProf(*DataMod);
    else RellenarDisponibles(*DataMod, i == Informe::ProfDisp ? TipoRecurso::Prof : TipoRecurso::Aula);
    emit AvisosInformes::Uno().cambiado(static_cast<int>(i));
    // The footer does not listen to AvisosInformes and its totals are no part of the table, so it
    // is repainted here.
    if (i == Informe::InfoProf) pie_->update();
}

Informe PaginasInformes::Visible(const QWidget* pagina) const {
    if (pagina == paginaSinColocar_) return Informe::NoColocadas;
    if (pagina == paginaColocadas_) return Informe::Colocadas;
    if (pagina == otros_->parentWidget()) return kSubPestanas[otros_->currentIndex()].informe;
    return Informe::Ninguno;
}

void PaginasInformes::RellenarVisible(const QWidget* pagina) {
    const Informe i = Visible(pagina);
    if (i != Informe::AulasDisp) Rellenar(i);
}

// Does nothing for the other reports; those are filled through RellenarVisible or OtrosCambio.
void PaginasInformes::PaginaMostrada(const QWidget* pagina) {
    if (Visible(pagina) == Informe::AulasDisp) Rellenar(Informe::AulasDisp);
}

void PaginasInformes::Entrar() {
    if (actual_ == Informe::InfoProf || actual_ == Informe::ProfDisp || actual_ == Informe::AulasDisp) Rellenar(actual_);
    else if (actual_ != Informe::Ninguno) rejilla(actual_)->viewport()->update();
}

void PaginasInformes::OtrosCambio() {
    // A tab changed while its page is hidden fills nothing; the report is filled later, when the
    // page is shown and refreshed.
    if (otros_->isVisible()) Rellenar(kSubPestanas[otros_->currentIndex()].informe);
}

Informe PaginasInformes::Mostrado() const {
    // "Otros informes" is the candidate when neither of the first two pages is visible, and the
    // last test gives Ninguno if it is hidden too, for instance because the whole frame is.
    const QWidget* pagina = paginaSinColocar_->isVisible()  ? paginaSinColocar_
                            : paginaColocadas_->isVisible() ? paginaColocadas_
                                                            : otros_->parentWidget();
    return pagina->isVisible() ? Visible(pagina) : Informe::Ninguno;
}

int PaginasInformes::SesionDeFila() const {
    const Informe i = Mostrado();
    if (i == Informe::Ninguno || !EsListaSesiones(i) || !DataMod) return -1;
    Tabla& t = *TablaInforme(*DataMod, i);
    if (!t.Activa() || t.Vacia()) return -1;
    // Every frame's grid of a report reads the one table, whose record
    // is where the grid clicked last left it: the row is this grid's own.
    const int fila = rejilla(i)->currentIndex().row();
    // The row is -1 when the grid has no current one, and may lie past the end if the table now
    // has fewer rows. Both cases use the table's current record.
    if (fila < 0 || fila >= t.NumeroRegistros()) return static_cast<int>(t.Campo("POSICION").ComoEntero());
    return static_cast<int>(t.FilaEn(fila)[static_cast<std::size_t>(t.IndiceCampo("POSICION"))].ComoEntero());
}

void PaginasInformes::MostrarSesionInforme() {
    if (const int s = SesionDeFila(); s >= 0) emit sesionElegida(s);
}

void PaginasInformes::TituloPulsado(RejillaInforme* r, int columna) {
    // The table sorted is the frame's current report, whatever grid was clicked.
    const Informe i = actual_;
    if (i == Informe::Ninguno || !DataMod) return;
    // The field comes from the clicked grid but the table from the current report, so the field
    // may be missing there; the TieneCampo test below then ends the click without effect.
    const std::string& campo = r->modelo()->columnas()[static_cast<std::size_t>(columna)].campo;
    Tabla& t = *TablaInforme(*DataMod, i);
    if (i == Informe::ProfDisp && DiaSinOrden(campo)) return;
    if (!t.TieneCampo(campo)) return;
    t.FijarCamposIndice(campo);
    // Written before the notice, so that the repainted titles see the new key. Sorting the placed
    // sessions by teacher gives "TablaColocadasPROF".
    ClaveOrdenInforme = std::string(ComponenteInforme(i)) + campo;
    emit AvisosInformes::Uno().cambiado(static_cast<int>(i));
    // The colour depends on the frame's current report, so titles in its other grids can change
    // too, though the notice reloads only the grids of the sorted one.
    for (RejillaInforme* x : rejillas_) x->horizontalHeader()->viewport()->update();
}

}  // namespace medranto

#include "informes_soluc.moc"
