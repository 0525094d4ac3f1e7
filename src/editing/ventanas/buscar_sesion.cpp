/*
 * Builds the find-session dialog and hands back what was typed in it. The constructor goes through
 * a table of four lookups, giving each a shared definition (list table, columns, titles) and a
 * combo built on it, then adds the session text, the type and the buttons. The definitions stay in
 * the form because the column titles are written again each time a lookup is entered. Nothing is
 * searched here: callers read the fields after the dialog closes.
 */
#include "editing/ventanas/buscar_sesion.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/modulo.h"
#include "model/traduccion.h"
#include "platform/db/tabla.h"
#include "platform/grid/lista_busqueda.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// Longest texts handed to the callers, in characters: 10 for a name and 4 for the session text.
constexpr int kLongitudNombre = 10;
constexpr int kLongitudSesion = 4;

// The cut is made on the QString, before the conversion, so it counts characters of the typed
// text; shorter texts pass whole.
std::string Cortado(const QString& texto, int largo) { return AnsiDesdeQ(texto.left(largo)); }

QString T(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

struct DefCombo {
    const char* nombre;
    const char* etiqueta;
    const char* nombreEtiqueta;
    const char* claveLista;
    const char* lista;
};

// The rows must follow the order of the Busqueda enum, because one index selects the row here, the
// list table, the definition and the combo.
constexpr std::array<DefCombo, TFormBuscarSesion::NumBusquedas> kCombos = {{
    {"wwDBLookupComboDlgNomAsg", "Asig:", "LAsig", "SListaNomAsig", "Lista de nombres de asignaturas"},
    {"wwDBLookupComboDlgProfes", "Prof:", "LProf", "SListaProf", "Lista de profesores"},
    {"wwDBLookupComboDlgGrupos", "Grupo:", "LGrup", "SListaGrup", "Lista de grupos"},
    {"wwDBLookupComboDlgAulas", "Aula:", "LAula", "SListaAulas", "Lista de aulas"},
}};

QLabel* Etiqueta(const char* texto, const char* nombre, QWidget* padre) {
    auto* l = new QLabel(QString::fromUtf8(texto), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

}  // namespace

TFormBuscarSesion::TFormBuscarSesion(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormBuscarSesion"));
    setWindowTitle(QStringLiteral("Buscar sesion"));
    setModal(true);
    auto* capa = new QGridLayout(this);
    capa->addWidget(Etiqueta("Buscar una sesi\u00f3n con las siguientes caracter\u00edsticas:", "LBuscar", this), 0, 0, 1, 2);
    // Without a data module the four pointers stay null, and the lookups are still built, but with
    // no table behind them.
    std::array<Tabla*, NumBusquedas> listas{};
    if (TDataMod* dm = DataMod) listas = {&dm->TablaNomAsgList, &dm->TablaProfList, &dm->TablaGrupList, &dm->TablaAulaList};
    for (std::size_t b = 0; b < kCombos.size(); ++b) {
        const DefCombo& d = kCombos[b];
        auto def = std::make_shared<DefBusqueda>();
        def->nombre = QString::fromLatin1(d.nombre) + QStringLiteral("Lista");
        def->titulo = T(d.claveLista, d.lista);
        def->lista = listas[b];
        // A table that is already open is left as it is, and one opened here is not closed by the
        // dialog.
        if (def->lista && !def->lista->Activa()) def->lista->Abrir();
        def->campoClave = "ABREV";
        // Groups are told apart by level, course and group, so they show those columns where the
        // other lists show a name.
        if (b == Grupos)
            def->columnas = {{"ABREV", {}, 10}, {"NIVEL", {}, 5}, {"CURSO", {}, 3}, {"GRUPO", {}, 1}};
        else
            def->columnas = {{"ABREV", {}, 10}, {"NOMBRE", {}, 60}};
        // b is captured by value because the lambda runs long after the loop has ended.
        def->alEntrar = [this, b] { TitulosColumnas(static_cast<Busqueda>(b)); };
        // Must be stored before TitulosColumnas runs below, since that method reaches the columns
        // through defs_.
        defs_[b] = def;
        combos_[b] = new ComboBusqueda(def, this);
        combos_[b]->setObjectName(QString::fromLatin1(d.nombre));
        // Row 0 holds the heading, so lookups 0 to 3 take rows 1 to 4, and the session, type and
        // buttons follow in rows 5, 6 and 7.
        const int fila = static_cast<int>(b) + 1;
        capa->addWidget(Etiqueta(d.etiqueta, d.nombreEtiqueta, this), fila, 0);
        capa->addWidget(combos_[b], fila, 1);
        TitulosColumnas(static_cast<Busqueda>(b));
    }
    sesion_ = new QLineEdit(this);
    sesion_->setObjectName(QStringLiteral("EdSesion"));
    capa->addWidget(Etiqueta("Sesi\u00f3n:", "LSesion", this), 5, 0);
    capa->addWidget(sesion_, 5, 1);
    tipo_ = new QComboBox(this);
    tipo_->setObjectName(QStringLiteral("wwDBComboBoxTipo"));
    tipo_->setEditable(true);
    tipo_->addItems({QStringLiteral("G"), QStringLiteral("B")});
    // Adding items to an empty combo selects the first one; -1 clears that, so no type is set
    // unless the user gives one.
    tipo_->setCurrentIndex(-1);
    capa->addWidget(Etiqueta("Tipo:", "LTipo", this), 6, 0);
    capa->addWidget(tipo_, 6, 1);
    auto* botones = new QDialogButtonBox(this);
    QPushButton* ok = botones->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BOK"));
    ok->setDefault(true);
    botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BCancelar"));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    capa->addWidget(botones, 7, 0, 1, 2);
}

TFormBuscarSesion::~TFormBuscarSesion() = default;

// The titles of a list's columns, in the language in use, as the lookup is entered.
void TFormBuscarSesion::TitulosColumnas(Busqueda b) {
    // Taken by reference so that the titles change in the shared definition itself; a column whose
    // field is not named below keeps its title.
    std::vector<ColumnaLista>& columnas = defs_[static_cast<std::size_t>(b)]->columnas;
    for (ColumnaLista& c : columnas) {
        if (c.campo == "ABREV") c.titulo = T("SAbrev", "Abrev");
        else if (c.campo == "NOMBRE") c.titulo = T("SNombre", "Nombre");
        else if (c.campo == "NIVEL") c.titulo = T("SNivel", "Nivel");
        else if (c.campo == "CURSO") c.titulo = T("SCurso", "Curso");
        else if (c.campo == "GRUPO") c.titulo = T("SGrupo", "Grupo");
    }
}

// Returns the text uncut; the limit of 10 characters is applied in Nombres.
QString TFormBuscarSesion::Abrev(Busqueda b) const { return busqueda(b)->texto(); }

NombresBusqueda TFormBuscarSesion::Nombres() const {
    // The values are matched by position, so their order matters. "Matematicas" (11 letters) comes
    // out as "Matematica". The session text is trimmed before the cut, so leading blanks do not
    // use up its four characters: "  12345" gives "1234". The type is not included and is read
    // through tipo().
    return {Cortado(Abrev(NomAsg), kLongitudNombre), Cortado(Abrev(Profes), kLongitudNombre),
            Cortado(Abrev(Grupos), kLongitudNombre), Cortado(Abrev(Aulas), kLongitudNombre),
            Cortado(sesion_->text().trimmed(), kLongitudSesion)};
}

}  // namespace medranto
