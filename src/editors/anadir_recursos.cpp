/*
 * Builds and runs one dialog for two kinds of resource: the constructor fixes tipo_, and the
 * layout branches on it, leaving the input widgets of the other kind null. The rows live in the
 * scratch table held by altas_, which the grid and the navigator both work on. The scheme on the
 * left adds rows there through AnadirBloque, and BOKClick hands them over through Confirmar.
 * altas_ must therefore exist before Construir runs, and the grid before its titles are
 * translated. Database work goes through EnBaseDatos, and a handler that gets false from it
 * returns with the dialog still open.
 */
#include "editors/anadir_recursos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editors/almacen/altas_recursos.h"
#include "app/modulo.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/db/en_base_datos.h"
#include "platform/db/tabla.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/edicion_en_foco.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// Any type but Prof gets the room columns. The departments matter only to teachers, where they
// fill the drop-down list of the DEPART column, so callers may pass an empty list for rooms.
std::vector<ColumnaDatos> Columnas(TipoRecurso tipo, const QStringList& departamentos) {
    if (tipo != TipoRecurso::Prof)
        return {{"ABREV", QStringLiteral("Abrev"), 10},
                {"NOMBRE", QStringLiteral("Nombre"), 60},
                {"MAXALUM", QString::fromUtf8("N\u00BA~Alum"), 10},
                {"EDIFICIO", QStringLiteral("Edif"), 1}};
    return {{"ABREV", QStringLiteral("Abrev."), 10},
            {"NOMBRE", QStringLiteral("Nombre"), 60},
            {"DEPART", QStringLiteral("Departamento"), 40, false, EditorColumna::Lista, departamentos, false},
            {"MAXHDIA", QString::fromUtf8("Max~Horas D\u00EDa"), 8},
            {"MINHDIA", QString::fromUtf8("Min~Horas D\u00EDa"), 8}};
}

// Reads the names in table order. A failure halfway through empties the list, so the caller gets
// either all the departments or none, and an empty result does not tell a failure from an empty
// table.
QStringList Departamentos(TDataMod& dm) {
    QStringList r;
    Tabla depart(dm.FDConnection, "Depart", "DEP");
    if (!EnBaseDatos([&] {
            depart.Abrir();
            for (depart.Primero(); !depart.Eof(); depart.Siguiente()) r << QDesdeAnsi(depart.Campo("DEP").ComoTexto());
        }))
        r.clear();
    return r;
}

QLabel* Etiqueta(const char* nombre, const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

QPushButton* BotonDialogo(const char* nombre, const QString& texto, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

}  // namespace

// Serves as the AntesDeBorrar hook of the scratch table. The hook returns nothing, so a refusal
// has to leave through Abortar() instead of a result.
void ConfirmarBorrado(Tabla&) {
    // The literal is split after \xBF because B is a hexadecimal digit: written in one piece, the
    // escape would swallow it.
    const std::string texto = Traducir("SwwBorrarRegistro", "\xBF" "Borrar registro actual?");
    if (MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgSiNo) != IdSi) Abortar();
}

// Every value other than Prof is turned into Aula here, so the later tests of tipo_ have just two
// cases to tell apart. altas_ is given the adjusted member, not the raw argument.
TFormAnadirRecursos::TFormAnadirRecursos(QWidget* padre, TDataMod& dm, TipoRecurso tipo)
    : QDialog(padre), dm_(dm), tipo_(tipo == TipoRecurso::Prof ? TipoRecurso::Prof : TipoRecurso::Aula) {
    altas_ = std::make_unique<AltasRecursos>(dm_, tipo_);
    altas_->Temporal().AntesDeBorrar = ConfirmarBorrado;
    Construir();
    TraducirTitulos();
}

// The hook is removed while altas_ still exists, so that nothing done to the scratch table during
// its destruction can bring up the question.
TFormAnadirRecursos::~TFormAnadirRecursos() {
    if (altas_) altas_->Temporal().AntesDeBorrar = nullptr;
}

// Puts the scheme on the left and the navigator above the grid on the right. Grid and navigator
// must be given the same Temporal() table, as that is what makes the buttons act on the rows
// shown.
void TFormAnadirRecursos::Construir() {
    const bool profes = tipo_ == TipoRecurso::Prof;
    setObjectName(profes ? QStringLiteral("FormAnadirProfes") : QStringLiteral("FormAnadirAulas"));
    setWindowTitle(profes ? QString::fromUtf8("A\u00F1adir profesores") : QString::fromUtf8("A\u00F1adir aulas"));
    auto* capa = new QVBoxLayout(this);
    auto* explica = Etiqueta("LExplica",
                             profes ? QStringLiteral("Se pueden a\u00F1adir bloques de profesores utilizando el esquema de la "
                                                     "izquierda o escribir los profesores uno a uno.")
                                    : QStringLiteral("Se pueden a\u00F1adir bloques de aulas utilizando el esquema de la "
                                                     "izquierda o escribir las aulas una a una."),
                             this);
    explica->setWordWrap(true);
    capa->addWidget(explica);
    auto* centro = new QHBoxLayout;
    centro->addWidget(ConstruirEsquema());
    auto* derecha = new QVBoxLayout;
    rejilla_ = new RejillaDatos(altas_->Temporal(), Columnas(tipo_, profes ? Departamentos(dm_) : QStringList()), this);
    rejilla_->setObjectName(profes ? QStringLiteral("DBGridProfes") : QStringLiteral("DBGridAulas"));
    rejilla_->FijarSeleccionActiva(false);
    rejilla_->FijarIntroAvanza(true);  // Enter moves to the next cell
    rejilla_->setAlternatingRowColors(true);
    QPalette paleta = rejilla_->palette();
    paleta.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    paleta.setColor(QPalette::AlternateBase, Qt::white);
    paleta.setColor(QPalette::Text, Qt::black);
    rejilla_->setPalette(paleta);
    navegador_ = new NavegadorDatos(altas_->Temporal(),
                                    {BotonNavegador::Primero, BotonNavegador::Anterior, BotonNavegador::Siguiente,
                                     BotonNavegador::Ultimo, BotonNavegador::Insertar, BotonNavegador::Borrar},
                                    this);
    navegador_->setObjectName(QStringLiteral("wwDBNavigator1"));
    navegador_->AnadirAlFinal = true;
    derecha->addWidget(navegador_, 0, Qt::AlignLeft);
    derecha->addWidget(rejilla_, 1);
    centro->addLayout(derecha, 1);
    capa->addLayout(centro, 1);
    auto* botones = new QHBoxLayout;
    auto* ok = BotonDialogo("BOK", QStringLiteral("&OK"), this);
    auto* cancelar = BotonDialogo("BCancelar", QStringLiteral("&Cancelar"), this);
    // The dialog takes Enter as OK unless the focused widget consumes the key or another button
    // has the focus.
    ok->setDefault(true);
    botones->addStretch(1);
    botones->addWidget(ok);
    botones->addWidget(cancelar);
    capa->addLayout(botones);
    connect(ok, &QPushButton::clicked, this, [this] { BOKClick(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(1200, 560);
}

// Creates depart_ for teachers only, and edEdificio_ and edMaxAlum_ for rooms only.
// BAnadirBloqueClick relies on the unused ones staying null.
QWidget* TFormAnadirRecursos::ConstruirEsquema() {
    const bool profes = tipo_ == TipoRecurso::Prof;
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelEsquema"));
    auto* forma = new QFormLayout(panel);
    edNum_ = new QSpinBox(panel);
    edNum_->setObjectName(QStringLiteral("EdNumProf"));
    edNum_->setRange(1, 99);
    edNum_->setValue(5);
    forma->addRow(Etiqueta("LNumProf", profes ? QString::fromUtf8("N\u00FAmero de profesores:")
                                               : QString::fromUtf8("N\u00FAmero de aulas:"), panel),
                  edNum_);
    edAbrev_ = new QLineEdit(profes ? QStringLiteral("Pr") : QStringLiteral("Au"), panel);
    edAbrev_->setObjectName(QStringLiteral("EdAbrevEmpieza"));
    edAbrev_->setMaxLength(7);  // with a number up to 999 an abbreviation still fits its 10 characters
    forma->addRow(Etiqueta("LAbrevEmpieza", QStringLiteral("Abreviatura empieza con:"), panel), edAbrev_);
    edNombre_ = new QLineEdit(QDesdeAnsi(profes ? Traducir("SProfe", "Profesor") : Traducir("SAula", "Aula")), panel);
    edNombre_->setObjectName(QStringLiteral("EdNombreEmpieza"));
    edNombre_->setMaxLength(75);  // with a blank and four digits a name still fits its 80 characters
    forma->addRow(Etiqueta("LNombreEmpieza", QStringLiteral("Nombre empieza con:"), panel), edNombre_);
    if (profes) {
        depart_ = new QComboBox(panel);
        depart_->setObjectName(QStringLiteral("wwDBLookupDepartProf"));
        depart_->setEditable(true);
        depart_->addItems(Departamentos(dm_));
        depart_->setCurrentIndex(-1);
        depart_->setEditText(QString());
        forma->addRow(Etiqueta("LDepartamento", QStringLiteral("Departamento:"), panel), depart_);
        // Connected only after the list is filled and its text cleared. An earlier connection
        // could run the handler with an empty department and replace the starting prefix "Pr" with
        // an empty one.
        connect(depart_, &QComboBox::currentTextChanged, this, [this] { wwDBLookupDepartProfChange(); });
    } else {
        edEdificio_ = new QLineEdit(panel);
        edEdificio_->setObjectName(QStringLiteral("EdEdificio"));
        edEdificio_->setMaxLength(1);  // a building is one character
        forma->addRow(Etiqueta("LEdificio", QStringLiteral("Edificio:"), panel), edEdificio_);
        edMaxAlum_ = new QSpinBox(panel);
        edMaxAlum_->setObjectName(QStringLiteral("EdMaxAlumAula"));
        edMaxAlum_->setRange(0, 500);
        edMaxAlum_->setValue(40);
        forma->addRow(Etiqueta("LMaxAlumAula", QString::fromUtf8("M\u00E1ximo de alumnos por aula: "), panel), edMaxAlum_);
    }
    auto* bloque = BotonDialogo("BAnadirBloque", QString::fromUtf8("A\u00F1adir este bloque"), panel);
    forma->addRow(bloque);
    connect(bloque, &QPushButton::clicked, this, [this] { BAnadirBloqueClick(); });
    return panel;
}

// Teachers keep the titles set by Columnas. For rooms the same four fields get their translated
// titles, matched by field name, so a field renamed in Columnas must be renamed here too.
void TFormAnadirRecursos::TraducirTitulos() {
    if (tipo_ == TipoRecurso::Prof) return;
    const std::pair<const char*, ClaveTexto> titulos[] = {{"ABREV", {"SAbrev", "Abrev"}},
                                                          {"NOMBRE", {"SNombre", "Nombre"}},
                                                          {"MAXALUM", {"SNalum", "N\xBA~Alum"}},
                                                          {"EDIFICIO", {"SEdif", "Edif"}}};
    for (const auto& [campo, clave] : titulos) rejilla_->FijarTitulo(campo, QDesdeAnsi(Traducir(clave.clave, clave.defecto)));
}

// Copies the scheme into a BloqueAltas and lets altas_ generate the rows. The focus moves to the
// grid only on success; after a failure it stays where it was.
void TFormAnadirRecursos::BAnadirBloqueClick() {
    BloqueAltas b;
    b.numero = edNum_->value();
    b.abrev = AnsiDesdeQ(edAbrev_->text());
    b.nombre = AnsiDesdeQ(edNombre_->text());
    // These two widgets are null for teachers, whose block then keeps the defaults of BloqueAltas.
    if (edEdificio_) b.edificio = AnsiDesdeQ(edEdificio_->text());
    if (edMaxAlum_) b.maxAlum = edMaxAlum_->value();
    if (!EnBaseDatos([&] { altas_->AnadirBloque(b); })) return;
    rejilla_->setFocus();
}

// Runs at every change of the text, typed letters included, and overwrites whatever the user had
// put in both prefixes. With the default word, "Lengua" gives "Le" and "Profesor Lengua". The two
// letters are cut from the ANSI text, where an accented letter is one character. The name is cut
// at the field's 75 characters, which leaves 66 for the department after "Profesor ".
void TFormAnadirRecursos::wwDBLookupDepartProfChange() {
    const std::string depart = AnsiDesdeQ(depart_->currentText());
    altas_->FijarDepartamento(depart);
    edAbrev_->setText(QDesdeAnsi(depart.substr(0, 2)));
    edNombre_->setText(QDesdeAnsi(Traducir("SProfe", "Profesor") + " " + depart));
}

// The cell being edited must reach the scratch table before Confirmar reads it, hence the order of
// the first two steps.
void TFormAnadirRecursos::BOKClick() {
    EntregarCeldaEnFoco(*this);  // a cell typed last, with Alt+O pressed in it
    int sinEscribir = 0;
    if (!EnBaseDatos([&] { sinEscribir = altas_->Confirmar().sinEscribir; })) return;
    // Rows that did not fit are only reported: the dialog still closes as accepted, because the
    // other rows have been handled by then.
    if (sinEscribir > 0) {
        const std::string texto =
            FormatoTraducido("SFilasSinEscribir", "No caben m\xE1s filas: %d no se han escrito.", sinEscribir);
        MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
    }
    accept();
}

}  // namespace medranto
