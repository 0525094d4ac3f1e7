/*
 * Composes macro items from a type, a range of hours and a choice of days, and appends them to an
 * editable sample box. The constructor builds the widgets, connects their signals and then takes
 * the starting state from the model. Adding an item sends the joined text through the parser and
 * back, so the box then shows what the parsed code holds and not what was typed. Click handlers
 * keep the day boxes, the all-days box and the count box from being ticked together, and adding
 * relies on that. The dialog ends with 1 for an accepted sample and 2 for Cancel.
 */
#include "editors/prefer_asist.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/codigos.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

struct DefTipo {
    const char* nombre;
    const char* texto;
    char codigo;
};

// The position in this table is also the position in tipos_: Codigo returns the letter at the
// index of the checked button, and FormCreate checks index 1, the 'x' entry. Entries may be
// reordered only together with that index.
constexpr std::array<DefTipo, 6> kTipos = {{
    {"RBProhibAbs", "Prohibición absoluta (z)", 'z'},
    {"RBProhib", "Prohibición (x)", 'x'},
    {"RBNoUsarSiPosible", "No usar si es posible", 'p'},
    {"RBPrincipioInterv", "Poner al principio del intervalo", 'a'},
    {"RBFinInterv", "Poner al final del intervalo", 'd'},
    {"RBPonObli", "Poner sesión obligatoriamente", 'o'},
}};

struct DefDia {
    const char* nombre;
    const char* texto;
};

// Runs parallel to kLetrasDias and dias_. FormCreate compares the index with the number of days in
// the model, so the days must stay in week order.
constexpr std::array<DefDia, 7> kDias = {{
    {"CBLunes", "Lunes"},
    {"CBMartes", "Martes"},
    {"CBMierc", "Miércoles"},
    {"CBJueves", "Jueves"},
    {"CBViernes", "Viernes"},
    {"CBSabado", "Sábado"},
    {"CBDomingo", "Domingo"},
}};

// Wednesday is X because Tuesday already has M: index 2 gives 'X'.
constexpr char kLetrasDias[] = "LMXJVSD";

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <class W>
W* ConNombre(W* w, const char* nombre) {
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

}  // namespace

TFormPrefAsist::TFormPrefAsist(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormPrefAsist"));
    setWindowTitle(QStringLiteral("Asistente de preferencias"));
    // CustomizeWindowHint turns off the default title bar hints, so only the title is asked for
    // and no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* grupoTipo = ConNombre(new QGroupBox(QStringLiteral("Tipo"), this), "RGTipo");
    auto* capaTipo = new QVBoxLayout(grupoTipo);
    for (std::size_t i = 0; i < kTipos.size(); ++i) {
        tipos_[i] = ConNombre(new QRadioButton(QString::fromUtf8(kTipos[i].texto), grupoTipo), kTipos[i].nombre);
        capaTipo->addWidget(tipos_[i]);
    }

    auto* grupoHoras = ConNombre(new QGroupBox(QStringLiteral("Horas"), this), "GBHoras");
    auto* capaHoras = new QGridLayout(grupoHoras);
    edDesde_ = ConNombre(new QLineEdit(grupoHoras), "EdDesde");
    edHasta_ = ConNombre(new QLineEdit(grupoHoras), "EdHasta");
    capaHoras->addWidget(ConNombre(new QLabel(QStringLiteral("Desde:"), grupoHoras), "LDesde"), 0, 0);
    capaHoras->addWidget(edDesde_, 0, 1);
    capaHoras->addWidget(ConNombre(new QLabel(QStringLiteral("Hasta:"), grupoHoras), "LHasta"), 1, 0);
    capaHoras->addWidget(edHasta_, 1, 1);

    auto* grupoDias = ConNombre(new QGroupBox(QString::fromUtf8("Días"), this), "GBDias");
    auto* capaDias = new QGridLayout(grupoDias);
    cbTodosDias_ = ConNombre(new QCheckBox(QString::fromUtf8("Todos los días"), grupoDias), "CBTodosDias");
    capaDias->addWidget(cbTodosDias_, 0, 0, 1, 2);
    // Day d takes row 1 + d, so the seven days fill rows 1 to 7 and the count box below can use
    // row 8.
    for (std::size_t d = 0; d < kDias.size(); ++d) {
        dias_[d] = ConNombre(new QCheckBox(QString::fromUtf8(kDias[d].texto), grupoDias), kDias[d].nombre);
        capaDias->addWidget(dias_[d], 1 + static_cast<int>(d), 0, 1, 2);
        // The signal is clicked and not toggled: setChecked does not emit it, so the handlers can
        // clear each other's boxes without setting off one another. Unticking a day changes
        // nothing else.
        connect(dias_[d], &QCheckBox::clicked, this, [this](bool marcado) {
            if (marcado) CBLunesClick();
        });
    }
    cbNumDias_ = ConNombre(new QCheckBox(QString::fromUtf8("Número de días"), grupoDias), "CBNumDias");
    edNumDias_ = ConNombre(new QLineEdit(grupoDias), "EdNumDias");
    edNumDias_->setMaximumWidth(40);
    capaDias->addWidget(cbNumDias_, 8, 0);
    capaDias->addWidget(edNumDias_, 8, 1);

    edMuestra_ = ConNombre(new QPlainTextEdit(this), "EdMuestra");
    edMuestra_->setFixedHeight(56);
    auto* anadir = ConNombre(new QPushButton(QString::fromUtf8("Añadir"), this), "BAnadir");
    auto* borrar = ConNombre(new QPushButton(QStringLiteral("Borrar"), this), "BBorrar");
    auto* ok = ConNombre(new QPushButton(QStringLiteral("OK"), this), "BOK");
    auto* cancelar = ConNombre(new QPushButton(QStringLiteral("Cancelar"), this), "BCancelar");
    ok->setDefault(true);

    auto* capa = new QGridLayout(this);
    capa->addWidget(grupoTipo, 0, 0);
    capa->addWidget(grupoHoras, 1, 0);
    capa->addWidget(grupoDias, 0, 1, 2, 1);
    capa->addWidget(edMuestra_, 2, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {anadir, borrar, ok, cancelar}) botones->addWidget(b);
    capa->addLayout(botones, 3, 0, 1, 2);

    connect(cbTodosDias_, &QCheckBox::clicked, this, &TFormPrefAsist::CBTodosDiasClick);
    connect(cbNumDias_, &QCheckBox::clicked, this, &TFormPrefAsist::CBNumDiasClick);
    connect(anadir, &QPushButton::clicked, this, &TFormPrefAsist::BAnadirClick);
    connect(borrar, &QPushButton::clicked, this, &TFormPrefAsist::BBorrarClick);
    connect(ok, &QPushButton::clicked, this, &TFormPrefAsist::BOKClick);
    connect(cancelar, &QPushButton::clicked, this, [this] { done(2); });
    // Comes last because it writes to widgets created above.
    FormCreate();
}

// With six hours in the model the starting choices describe the item "x(0,6)" on every day.
void TFormPrefAsist::FormCreate() {
    const TModelo& m = M();
    tipos_[1]->setChecked(true);
    edDesde_->setText(QStringLiteral("0"));
    edHasta_->setText(QString::number(m.nHoras));
    cbTodosDias_->setChecked(true);
    edNumDias_->setEnabled(false);
    // With five days Saturday and Sunday are hidden; a hidden box cannot be clicked, so it stays
    // unticked and adds no item.
    for (std::size_t d = 0; d < dias_.size(); ++d) dias_[d]->setVisible(static_cast<int>(d) < m.nDias);
}

void TFormPrefAsist::FijarMuestra(const QString& texto) { edMuestra_->setPlainText(texto); }

QString TFormPrefAsist::Muestra() const { return edMuestra_->toPlainText(); }

void TFormPrefAsist::CBTodosDiasClick() {
    // Unticking this box by hand selects nothing in its place; with no other box ticked, Add then
    // has no item to append.
    if (!cbTodosDias_->isChecked()) return;
    for (QCheckBox* d : dias_) d->setChecked(false);
    cbNumDias_->setChecked(false);
    edNumDias_->setEnabled(false);
}

void TFormPrefAsist::CBNumDiasClick() {
    const bool marcado = cbNumDias_->isChecked();
    if (marcado) {
        cbTodosDias_->setChecked(false);
        for (QCheckBox* d : dias_) d->setChecked(false);
    }
    // Runs for ticking and unticking alike, so the count can be edited only while its box is
    // ticked. The typed number is kept.
    edNumDias_->setEnabled(marcado);
}

// Serves all seven day boxes. It leaves the other days alone, so several can be combined.
void TFormPrefAsist::CBLunesClick() {
    cbTodosDias_->setChecked(false);
    cbNumDias_->setChecked(false);
    edNumDias_->setEnabled(false);
}

QString TFormPrefAsist::Codigo() const {
    for (std::size_t i = 0; i < tipos_.size(); ++i)
        if (tipos_[i]->isChecked()) return QString(QLatin1Char(kTipos[i].codigo));
    return {};
}

// "Número de días" takes a count from 1 to the days of the week: without
// one (an empty box, 0, more days than the week has) the item would have no
// count and prohibit the hours on every day.
bool TFormPrefAsist::NumDiasValido() const {
    bool numero = false;
    const int n = edNumDias_->text().trimmed().toInt(&numero);
    // The count is written in front of the code letter, and the limit of 9 keeps it to one digit.
    // In a week of five days 5 passes, while 0 and 6 fail; an empty box fails because toInt
    // reports no number.
    return numero && n >= 1 && n <= std::min(M().nDias, 9);
}

// The items of the choices are appended to the sample, which is then
// parsed and written again in its normal form (an item the parser refuses
// ends the text there).
void TFormPrefAsist::BAnadirClick() {
    if (cbNumDias_->isChecked() && !NumDiasValido()) {
        // The literal is split after \xED because a hexadecimal escape would also swallow the 'a'
        // that follows.
        const std::string texto = FormatoTraducido("SAsistNumDias", "El n\xFAmero de d\xED" "as va de 1 a %d.",
                                                   std::min(M().nDias, 9));
        MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
        return;
    }
    // Type 'x' with hours 1 and 3 gives "x(1,3)". The hours are not checked here; they go to the
    // parser as typed.
    const QString tramo = Codigo() + QLatin1Char('(') + edDesde_->text() + QLatin1Char(',') + edHasta_->text() +
                          QLatin1Char(')');
    QStringList items;
    if (cbTodosDias_->isChecked()) {
        items << tramo;
    } else if (cbNumDias_->isChecked()) {
        // A count of 3 gives "3x(1,3)", one item for the whole week.
        items << edNumDias_->text() + tramo;
    } else {
        // Each ticked day becomes an item of its own: Monday and Wednesday give "Lx(1,3)" and
        // "Xx(1,3)".
        for (std::size_t d = 0; d < dias_.size(); ++d)
            if (dias_[d]->isChecked()) items << QLatin1Char(kLetrasDias[d]) + tramo;
    }
    QString texto = Muestra();
    // The comma goes in only when there is text before it, so an empty sample does not start with
    // one.
    for (const QString& item : items) texto += (texto.isEmpty() ? QString() : QStringLiteral(",")) + item;
    TCodigoPref codigo{};
    if (!ConvertirTextoAPref(codigo, AnsiDesdeQ(texto).c_str())) {
        // Nothing is added: the sample keeps what the macro will keep.
        AvisarDemasiados();
        return;
    }
    FijarMuestra(TextoNormal(codigo));
}

QString TFormPrefAsist::TextoNormal(const TCodigoPref& codigo) {
    // The box separates lines with "\n" alone, so pairs of "\r\n" are reduced before the text is
    // shown.
    return QDesdeAnsi(ConvertirPrefATexto(codigo)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Shared by Add and OK. OK must rewrite the box before calling it, since the message says that the
// sample holds what is kept.
void TFormPrefAsist::AvisarDemasiados() {
    const std::string texto = Traducir("SAsistMaxItems",
                                       "Una macro guarda como m\xE1ximo 10 elementos: la muestra queda con los que "
                                       "se guardan.");
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
}

// OK hands the sample back when the macro keeps all of it. Items typed into
// the sample past the tenth were dropped on the way without a word: the
// sample now shows what is kept, the user is told, and the wizard stays.
void TFormPrefAsist::BOKClick() {
    TCodigoPref codigo{};
    if (ConvertirTextoAPref(codigo, AnsiDesdeQ(Muestra()).c_str())) return done(1);
    FijarMuestra(TextoNormal(codigo));
    AvisarDemasiados();
}

void TFormPrefAsist::BBorrarClick() { edMuestra_->clear(); }

}  // namespace medranto
