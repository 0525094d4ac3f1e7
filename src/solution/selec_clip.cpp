/*
 * Lets the user narrow a clipboard copy of a frame's timetables and then performs the copy.
 * CopiarAlPortapapeles refuses views outside 1 to 6, runs the dialog modally and, once accepted,
 * hands the view, the current entity, the IDs from FilasEnOrden and the result of Opciones to
 * TextoPortapapeles. The widgets hold the state of the dialog: the constructor sets their defaults
 * and Opciones reads them back, so it has to run while the dialog still exists.
 */
#include "solution/selec_clip.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "app/modulo.h"
#include "app/rotulos.h"
#include "platform/db/tabla.h"
#include "platform/ui/texto_qt.h"
#include "platform/ui/traduccion_ventanas.h"
#include "solution/marco_soluc.h"

namespace medranto {

namespace {

// Indexed by tab number: the number of entries has to agree with the range test on `pestana` in
// the constructor.
const char* const kSufijos[] = {" de profesores", " de grupos", " de horarios de aulas",
                                " de horarios de profesores", " de horarios de grupos", " de horarios de aulas"};

QCheckBox* Caja(QWidget* padre, const char* nombre, const char* texto, bool marcada) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setChecked(marcada);
    return c;
}

QLineEdit* Edicion(QWidget* padre, const char* nombre, int largo) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    return e;
}

// Empty or non-numeric text gives 0 and "12a" gives 12, as atoi stops at the first character that
// is no digit.
int Numero(const QLineEdit* e) { return std::atoi(AnsiDesdeQ(e->text()).c_str()); }

// The ID of every row of the kind's table, in the order the data frame
// gives it.
std::vector<int32_t> FilasEnOrden(TipoRecurso tipo) {
    std::vector<int32_t> ids;
    // Without a connection the copy still runs, with an empty list of IDs.
    if (!DataMod || !DataMod->FDConnection.Conectada()) return ids;
    const Tabla& modelo = tipo == TipoRecurso::Prof ? DataMod->TablaProf : tipo == TipoRecurso::Grup ? DataMod->TablaGrup : DataMod->TablaAula;
    // The walk has its own Tabla, made from the shared one's name and index fields, so the shared
    // one is not moved.
    Tabla t(DataMod->FDConnection, modelo.NombreTabla(), modelo.CamposIndice());
    t.Abrir();
    for (t.Primero(); !t.Eof(); t.Siguiente()) ids.push_back(t.Campo("ID").ComoEntero());
    return ids;
}

}  // namespace

TFormSelecClip::TFormSelecClip(int pestana, bool conjunto, QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormSelecClip"));
    // A tab outside 0 to 5 gets the bare caption, without reading kSufijos.
    const bool conSufijo = pestana >= 0 && pestana < 6;
    setWindowTitle(QStringLiteral("Selecci\u00F3n") + (conSufijo ? QString::fromLatin1(kSufijos[pestana]) : QString()));
    CBHorActual = Caja(this, "CBHorActual", "Solo horario actual", false);
    EdDesde = Edicion(this, "EdDesde", 6);
    EdHasta = Edicion(this, "EdHasta", 6);
    EdAbrevHorarios = Edicion(this, "EdAbrevHorarios", 97);
    LDepart = new QLabel(QStringLiteral("Departamento:"), this);
    LDepart->setObjectName(QStringLiteral("LDepart"));
    EdDepart = new QComboBox(this);
    EdDepart->setObjectName(QStringLiteral("EdDepart"));
    const bool profes = pestana == TMarcoSoluc::TabProfe || pestana == TMarcoSoluc::TabProfes;
    if (DataMod && DataMod->FDConnection.Conectada()) {
        Tabla departamentos(DataMod->FDConnection, "Depart", "DEP");
        departamentos.Abrir();
        for (departamentos.Primero(); !departamentos.Eof(); departamentos.Siguiente())
            EdDepart->addItem(QDesdeAnsi(departamentos.Campo("DEP").ComoTexto()));
    }
    LDepart->setVisible(profes);
    EdDepart->setVisible(profes);
    CBMarcas = Caja(this, "CBMarcas", "Marcas de inicio y fin de cada horario", true);
    CBIdent = Caja(this, "CBIdent", "Incluir identificador de cada horario", false);
    CBDias = Caja(this, "CBDias", "Poner encabezamiento de d\u00EDas", false);
    CBHoras = Caja(this, "CBHoras", "Poner encabezamiento de horas", false);
    // The rule works one way: ticking the markers clears the other three boxes, but ticking one of
    // those leaves the markers on.
    connect(CBMarcas, &QCheckBox::toggled, this, [this](bool marcada) {
        if (!marcada) return;
        for (QCheckBox* c : {CBIdent, CBDias, CBHoras}) c->setChecked(false);
    });
    // Hiding a box does not untick it: in the all-entity layout CBMarcas stays checked, so
    // Opciones has to look at both states.
    CBMarcas->setVisible(!conjunto);
    CBIdent->setVisible(!conjunto);
    auto* texto = new QLabel(QStringLiteral("Se copiar\u00E1n los horarios en el portapapeles de Windows. Para convertir en tabla, "
                                            "pegar en un documento.        Las celdas se separan mediante tabuladores."),
                             this);
    texto->setObjectName(QStringLiteral("LTexto"));
    texto->setWordWrap(true);
    auto* botones = new QDialogButtonBox(this);
    QPushButton* ok = botones->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BOK"));
    ok->setDefault(true);
    botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BCancelar"));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* formulario = new QFormLayout;
    formulario->addRow(CBHorActual);
    formulario->addRow(QStringLiteral("Desde horario n\u00BA"), EdDesde);
    formulario->addRow(QStringLiteral("hasta horario n\u00BA"), EdHasta);
    formulario->addRow(new QLabel(QStringLiteral("Solo los siguientes horarios (abreviaturas separadas por comas)"), this));
    formulario->addRow(EdAbrevHorarios);
    formulario->addRow(LDepart, EdDepart);
    for (QCheckBox* c : {CBMarcas, CBIdent, CBDias, CBHoras}) formulario->addRow(c);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(formulario);
    capa->addWidget(texto);
    capa->addWidget(botones);
}

OpcionesCopia TFormSelecClip::Opciones() const {
    OpcionesCopia o;
    o.soloActual = CBHorActual->isChecked();
    o.desde = Numero(EdDesde);
    o.hasta = Numero(EdHasta);
    o.lista = ListaAbreviaturas(AnsiDesdeQ(EdAbrevHorarios->text()));
    // isHidden tells only of a widget hidden explicitly. isVisible would be false for every child
    // once exec has returned and the dialog is closed, and the markers would be lost.
    o.marcas = !CBMarcas->isHidden() && CBMarcas->isChecked();
    o.ident = !CBIdent->isHidden() && CBIdent->isChecked();
    o.dias = CBDias->isChecked();
    o.horas = CBHoras->isChecked();
    return o;
}

void CopiarAlPortapapeles(TMarcoSoluc& marco) {
    const int vista = marco.tipoVista();
    if (vista < 1 || vista > 6) return;
    // Views 4 to 6 use the all-entity layout: view 5 hides the marker and identifier boxes, view 2
    // shows them.
    TFormSelecClip dialogo(marco.PestanaActiva(), vista > 3, &marco);
    TraducirVentana(&dialogo, RutaArchivoIdioma());
    if (dialogo.exec() != QDialog::Accepted) return;
    QClipboard* portapapeles = QGuiApplication::clipboard();
    // Cleared only after OK. If the options select nothing, the clipboard ends up empty instead of
    // keeping its former content.
    portapapeles->clear();
    const std::string texto = TextoPortapapeles(vista, marco.recursoActual(), FilasEnOrden(marco.recursos()), dialogo.Opciones());
    if (!texto.empty()) portapapeles->setText(QDesdeAnsi(texto));
}

}  // namespace medranto
