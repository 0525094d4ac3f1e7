/*
 * Edits a set of search criteria, at most one per field changed here, and turns them into a filter
 * for a table. The dialog works on the copy trabajo_: choosing a field loads its criterion into
 * the boxes, a change in the boxes goes through Editado back into trabajo_, and accept alone
 * copies the result to the caller's vector. Since filling the widgets raises the same signals as
 * the user does, mostrando_ marks the times when those signals must be ignored. FiltrarTabla runs
 * the dialog and applies the outcome.
 */
#include "platform/grid/dialogo_filtro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/db/tabla.h"
#include "platform/grid/textos_dialogos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

using TD = TextoDialogo;

Filtro::Operador OperadorDe(Coincidencia c) {
    switch (c) {
        case Coincidencia::Exacta: return Filtro::Operador::Igual;
        case Coincidencia::Comienzo: return Filtro::Operador::Comienza;
        case Coincidencia::Cualquiera: return Filtro::Operador::Contiene;
    }
    // Reached only by a value outside the three cases, which then counts as an exact match.
    return Filtro::Operador::Igual;
}

// Only the boxes of the chosen mode count: a criterion by range with both bounds empty is empty
// even if valor holds text.
bool Vacio(const CriterioFiltro& c) { return c.porRango ? c.desde.empty() && c.hasta.empty() : c.valor.empty(); }

QPushButton* Boton(TD texto, const char* nombre, QWidget* padre) {
    auto* b = new QPushButton(TextoDeDialogo(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(TextoDeDialogo(texto));
    // Push buttons in a dialog are auto-default, so without this Enter could press one of these
    // instead of OK.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* Caja(const char* nombre, QWidget* padre) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

}  // namespace

Filtro FiltroDeCriterios(const std::vector<CriterioFiltro>& criterios) {
    std::vector<Filtro> condiciones;
    for (const CriterioFiltro& c : criterios) {
        if (Vacio(c)) continue;
        // Each bound is a condition of its own and includes its value: "B" to "M" gives >= B and
        // <= M, and with an empty upper bound only >= B remains.
        if (c.porRango) {
            if (!c.desde.empty())
                condiciones.push_back(Filtro::Condicion(c.campo, Filtro::Operador::MayorIgual, Valor::Texto(c.desde)));
            if (!c.hasta.empty())
                condiciones.push_back(Filtro::Condicion(c.campo, Filtro::Operador::MenorIgual, Valor::Texto(c.hasta)));
            continue;
        }
        Filtro f = Filtro::Condicion(c.campo, OperadorDe(c.tipo), Valor::Texto(c.valor));
        // Case is set only for a search by value; the range conditions above keep the default of
        // Filtro.
        f.sinMayusculas = !c.mayusculas;
        condiciones.push_back(std::move(f));
    }
    // With nothing to search, a default Filtro is returned instead of a combination of no
    // conditions.
    if (condiciones.empty()) return {};
    return Filtro::Y(std::move(condiciones));
}

// criterios is held by reference until accept writes to it, so it has to outlive the dialog;
// trabajo_ starts as its copy, which lets a later call show the earlier criteria.
DialogoFiltro::DialogoFiltro(std::vector<CampoFiltro> campos, std::vector<CriterioFiltro>& criterios, QWidget* padre)
    : QDialog(padre), lista_(std::move(campos)), criterios_(criterios), trabajo_(criterios) {
    setObjectName(QStringLiteral("DialogoFiltro"));
    auto* capa = new QGridLayout(this);

    // Fields: all or only those searched, in logical or alphabetic order.
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel(TextoDeDialogo(TD::BuscarCar), this));
    campos_ = new QListWidget(this);
    campos_->setObjectName(QStringLiteral("ListaCampos"));
    izquierda->addWidget(campos_, 1);
    auto* todos = new QRadioButton(TextoDeDialogo(TD::Todos), this);
    todos->setObjectName(QStringLiteral("RBTodos"));
    todos->setChecked(true);
    auto* buscados = new QRadioButton(TextoDeDialogo(TD::Buscados), this);
    buscados->setObjectName(QStringLiteral("RBBuscados"));
    // The group makes these two exclusive between themselves, whatever other radio buttons the
    // dialog may receive as direct children.
    auto* cuales = new QButtonGroup(this);
    cuales->addButton(todos);
    cuales->addButton(buscados);
    izquierda->addWidget(todos);
    izquierda->addWidget(buscados);
    auto* orden = new QGroupBox(TextoDeDialogo(TD::OrdenCampos), this);
    auto* capaOrden = new QVBoxLayout(orden);
    auto* alfabetico = new QRadioButton(TextoDeDialogo(TD::Alfabetico), orden);
    alfabetico->setObjectName(QStringLiteral("RBAlfabetico"));
    auto* logico = new QRadioButton(TextoDeDialogo(TD::Logico), orden);
    logico->setObjectName(QStringLiteral("RBLogico"));
    logico->setChecked(true);
    capaOrden->addWidget(alfabetico);
    capaOrden->addWidget(logico);
    izquierda->addWidget(orden);
    capa->addLayout(izquierda, 0, 0, 2, 1);

    // The value of the field chosen.
    auto* grupoValor = new QGroupBox(TextoDeDialogo(TD::ValorCampo), this);
    auto* capaValor = new QGridLayout(grupoValor);
    // This pair needs no button group: radio buttons with the same parent exclude each other, and
    // grupoValor holds just these two.
    porValor_ = new QRadioButton(TextoDeDialogo(TD::PorValor), grupoValor);
    porValor_->setObjectName(QStringLiteral("RBPorValor"));
    porValor_->setChecked(true);
    porRango_ = new QRadioButton(TextoDeDialogo(TD::PorRango), grupoValor);
    porRango_->setObjectName(QStringLiteral("RBPorRango"));
    valor_ = Caja("EditValor", grupoValor);
    desde_ = Caja("EditDesde", grupoValor);
    hasta_ = Caja("EditHasta", grupoValor);
    QPushButton* limpiar = Boton(TD::Limpiar, "BLimpiar", grupoValor);
    QPushButton* vaciarDesde = Boton(TD::Vaciar, "BVaciarDesde", grupoValor);
    QPushButton* vaciarHasta = Boton(TD::Vaciar, "BVaciarHasta", grupoValor);
    capaValor->addWidget(porValor_, 0, 0);
    capaValor->addWidget(valor_, 0, 1);
    capaValor->addWidget(limpiar, 0, 2);
    capaValor->addWidget(porRango_, 1, 0);
    capaValor->addWidget(new QLabel(TextoDeDialogo(TD::ComienzoInterv), grupoValor), 2, 0);
    capaValor->addWidget(desde_, 2, 1);
    capaValor->addWidget(vaciarDesde, 2, 2);
    capaValor->addWidget(new QLabel(TextoDeDialogo(TD::FinalInterv), grupoValor), 3, 0);
    capaValor->addWidget(hasta_, 3, 1);
    capaValor->addWidget(vaciarHasta, 3, 2);
    capa->addWidget(grupoValor, 0, 1);

    // How a value matches.
    auto* grupoTipo = new QGroupBox(TextoDeDialogo(TD::TipoBusqueda), this);
    auto* capaTipo = new QVBoxLayout(grupoTipo);
    tipos_ = new QButtonGroup(this);
    const std::array<std::pair<TD, const char*>, 3> tipos = {
        {{TD::CoincExacta, "RBExacta"}, {TD::ParcialComienzo, "RBComienzo"}, {TD::Parcial, "RBCualquiera"}}};
    for (std::size_t i = 0; i < tipos.size(); ++i) {
        auto* r = new QRadioButton(TextoDeDialogo(tipos[i].first), grupoTipo);
        r->setObjectName(QString::fromLatin1(tipos[i].second));
        // The id is the position in tipos, and coincidencia and Editado convert between it and
        // Coincidencia by a cast. The order of the array must therefore follow the values of the
        // enum.
        tipos_->addButton(r, static_cast<int>(i));
        capaTipo->addWidget(r);
    }
    mayusculas_ = new QCheckBox(TextoDeDialogo(TD::SensiMayusc), grupoTipo);
    mayusculas_->setObjectName(QStringLiteral("CBMayusculas"));
    capaTipo->addWidget(mayusculas_);
    capa->addWidget(grupoTipo, 1, 1);

    auto* pie = new QHBoxLayout;
    QPushButton* verResumen = Boton(TD::VerResumen, "BVerResumen", this);
    QPushButton* otra = Boton(TD::OtraBusqueda, "BOtraBusqueda", this);
    pie->addWidget(verResumen);
    pie->addWidget(otra);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BAceptar"));
    botones->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BCancelar"));
    pie->addWidget(botones);
    // accept is virtual, so OK runs the override that stores the criteria.
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    capa->addLayout(pie, 2, 0, 1, 2);
    resumen_ = new QLabel(this);
    resumen_->setObjectName(QStringLiteral("LResumen"));
    resumen_->hide();
    capa->addWidget(resumen_, 3, 0, 1, 2);

    connect(campos_, &QListWidget::currentRowChanged, this, &DialogoFiltro::CampoElegido);
    // textEdited reports only what the user types, so the setText calls of MostrarCriterio do not
    // come back through it.
    for (QLineEdit* e : {valor_, desde_, hasta_}) connect(e, &QLineEdit::textEdited, this, &DialogoFiltro::Editado);
    // toggled also fires when code changes the button, which is why MostrarCriterio needs its
    // guard. Switching between value and range toggles both radio buttons and runs Editado twice;
    // it rebuilds the whole criterion each time, so the last run leaves the final state.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(porValor_), static_cast<QAbstractButton*>(porRango_),
                               static_cast<QAbstractButton*>(mayusculas_)})
        connect(b, &QAbstractButton::toggled, this, &DialogoFiltro::Editado);
    connect(tipos_, &QButtonGroup::idToggled, this, &DialogoFiltro::Editado);
    // clear raises no textEdited, so the three clearing buttons call Editado themselves.
    connect(limpiar, &QPushButton::clicked, this, [this] { valor_->clear(); Editado(); });
    connect(vaciarDesde, &QPushButton::clicked, this, [this] { desde_->clear(); Editado(); });
    connect(vaciarHasta, &QPushButton::clicked, this, [this] { hasta_->clear(); Editado(); });
    connect(otra, &QPushButton::clicked, this, [this] {
        // Drops the criteria of all fields, but only in the working copy: Cancel still leaves the
        // caller's as they were. The boxes and the bold type are then redrawn from the empty set.
        trabajo_.clear();
        MostrarCriterio();
        MostrarCampos();
    });
    connect(verResumen, &QPushButton::clicked, this, [this] {
        if (trabajo_.empty()) {
            const std::string aviso = AnsiDesdeQ(TextoDeDialogo(TD::NoCriterio));
            MostrarMensaje(aviso.c_str(), TituloInformacion.data(), MsgInfo);
            return;
        }
        // The text is built at the moment of the click, and the same button shows and hides it.
        resumen_->setText(QString::fromStdString(Resumen()));
        resumen_->setVisible(!resumen_->isVisible());
    });
    connect(alfabetico, &QRadioButton::toggled, this, &DialogoFiltro::OrdenarCampos);
    connect(buscados, &QRadioButton::toggled, this, [this](bool si) {
        soloBuscados_ = si;
        MostrarCampos();
    });
    // The list has to be filled before a row can be chosen. Choosing row 0 raises
    // currentRowChanged, and CampoElegido then sets campoActual_ and loads the boxes, so this
    // comes after the connections.
    MostrarCampos();
    if (campos_->count() > 0) campos_->setCurrentRow(0);
}

DialogoFiltro::~DialogoFiltro() = default;

QRadioButton* DialogoFiltro::coincidencia(Coincidencia c) const {
    return qobject_cast<QRadioButton*>(tipos_->button(static_cast<int>(c)));
}

// Null when the field has no criterion. The pointer leads into trabajo_ and holds only until an
// element is added or removed, so use it at once.
CriterioFiltro* DialogoFiltro::Criterio(const std::string& campo) {
    auto it = std::find_if(trabajo_.begin(), trabajo_.end(), [&](const CriterioFiltro& c) { return c.campo == campo; });
    return it == trabajo_.end() ? nullptr : &*it;
}

// The fields listed, the searched ones in bold; the field chosen stays chosen.
void DialogoFiltro::MostrarCampos() {
    // Kept in a copy to find the same field in the rebuilt list.
    const std::string actual = campoActual_;
    // Clearing the list can raise currentRowChanged; the flag keeps CampoElegido from taking that
    // for a choice of the user.
    mostrando_ = true;
    campos_->clear();
    for (const CampoFiltro& c : lista_) {
        const bool buscado = Criterio(c.campo) != nullptr;
        if (soloBuscados_ && !buscado) continue;
        auto* elemento = new QListWidgetItem(c.titulo, campos_);
        elemento->setData(Qt::UserRole, QString::fromStdString(c.campo));
        QFont letra = elemento->font();
        letra.setBold(buscado);
        elemento->setFont(letra);
    }
    mostrando_ = false;
    // Runs with the flag off, so finding the field again also reloads its boxes. A field hidden by
    // the searched-only choice is not found: no row is chosen, campoActual_ stays, and the boxes
    // go on editing that field.
    ElegirCampo(actual);
}

void DialogoFiltro::OrdenarCampos(bool alfabetico) {
    if (alfabetico)
        std::stable_sort(lista_.begin(), lista_.end(),
                         [](const CampoFiltro& a, const CampoFiltro& b) { return a.titulo.localeAwareCompare(b.titulo) < 0; });
    MostrarCampos();
}

void DialogoFiltro::ElegirCampo(const std::string& campo) {
    for (int i = 0; i < campos_->count(); ++i)
        if (campos_->item(i)->data(Qt::UserRole).toString().toStdString() == campo) return campos_->setCurrentRow(i);
}

void DialogoFiltro::CampoElegido() {
    // There is no current item while the list is empty.
    if (mostrando_ || !campos_->currentItem()) return;
    campoActual_ = campos_->currentItem()->data(Qt::UserRole).toString().toStdString();
    MostrarCriterio();
}

void DialogoFiltro::MostrarCriterio() {
    const CriterioFiltro* c = Criterio(campoActual_);
    // A field without a criterion shows the defaults of CriterioFiltro, which also clears what the
    // previous field left in the boxes.
    const CriterioFiltro vacio;
    const CriterioFiltro& v = c ? *c : vacio;
    // Without the flag, the first button toggled would run Editado, which would store half-loaded
    // boxes and erase from trabajo_ the very element v refers to.
    mostrando_ = true;
    valor_->setText(QString::fromStdString(v.valor));
    desde_->setText(QString::fromStdString(v.desde));
    hasta_->setText(QString::fromStdString(v.hasta));
    (v.porRango ? porRango_ : porValor_)->setChecked(true);
    coincidencia(v.tipo)->setChecked(true);
    mayusculas_->setChecked(v.mayusculas);
    mostrando_ = false;
}

// The boxes into the criterion of the field chosen; an empty one is dropped.
void DialogoFiltro::Editado() {
    // Before a field is chosen there is nothing to store the boxes under.
    if (mostrando_ || campoActual_.empty()) return;
    CriterioFiltro nuevo;
    nuevo.campo = campoActual_;
    // checkedId is -1 while no button is checked; the first kind of match is used then.
    nuevo.tipo = static_cast<Coincidencia>(std::max(0, tipos_->checkedId()));
    nuevo.mayusculas = mayusculas_->isChecked();
    nuevo.porRango = porRango_->isChecked();
    nuevo.valor = valor_->text().toStdString();
    nuevo.desde = desde_->text().toStdString();
    nuevo.hasta = hasta_->text().toStdString();
    const bool habia = Criterio(campoActual_) != nullptr;
    // Erasing before adding keeps one criterion per field. It also moves the edited field to the
    // end of trabajo_, and so to the end of the summary and of the conditions.
    std::erase_if(trabajo_, [&](const CriterioFiltro& c) { return c.campo == campoActual_; });
    if (!Vacio(nuevo)) trabajo_.push_back(nuevo);
    // The list is rebuilt only when the field gains or loses its criterion, as only then do its
    // bold type and its place among the searched fields change. Typing "ab" into an empty box
    // rebuilds it at "a" and not at "b".
    if (habia != !Vacio(nuevo)) MostrarCampos();
}

std::string DialogoFiltro::Resumen() const {
    std::string s;
    for (const CriterioFiltro& c : trabajo_) {
        if (!s.empty()) s += "\n";
        // One line per criterion, with the field name rather than its title: a value reads "CAMPO:
        // ab" and a range "CAMPO: 1 .. 5"; an open bound leaves its side blank.
        s += c.campo + (c.porRango ? ": " + c.desde + " .. " + c.hasta : ": " + c.valor);
    }
    return s;
}

void DialogoFiltro::accept() {
    // The only place that writes to the caller's vector, done before the dialog closes so that the
    // criteria are there when exec returns.
    criterios_ = trabajo_;
    QDialog::accept();
}

bool FiltrarTabla(Tabla& tabla, const QString& titulo, std::vector<CampoFiltro> campos,
                  std::vector<CriterioFiltro>& criterios, QWidget* padre) {
    DialogoFiltro dialogo(std::move(campos), criterios, padre);
    dialogo.setWindowTitle(titulo);
    // On Cancel the table keeps the filter it had.
    if (dialogo.exec() != QDialog::Accepted) return false;
    // The filter is switched off while it is replaced and on again only if criteria remain.
    // Accepting with none therefore shows the table unfiltered, and still returns true.
    tabla.Filtrar(false);
    tabla.FijarFiltro(FiltroDeCriterios(criterios));
    tabla.Filtrar(!criterios.empty());
    return true;
}

}  // namespace medranto
