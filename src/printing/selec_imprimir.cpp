/*
 * Edits the page part of a timetable layout in a dialog: paper, margins, options, fonts and the
 * header elements placed on a design surface. The constructor builds the widgets, connects them
 * and then shows the layout held in Diseno, first the header through MostrarDiseno and then the
 * boxes through CargarOpciones. GuardarDiseno goes the other way and writes nothing until the
 * numbers have passed its checks. The destructor compares the layout with the image taken at the
 * start and marks the settings as modified when they differ.
 */
#include "printing/selec_imprimir.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cstring>

#include "app/configuracion.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/db/sqlite.h"
#include "app/ventanas/fuente_guardada.h"
#include "platform/ui/grupo_botones.h"
#include "platform/ui/mover_controles.h"
#include "platform/ui/panel_pintura.h"
#include "platform/ui/texto_qt.h"
#include "printing/listas_marco.h"
#include "printing/superficie_diseno.h"

namespace medranto {

// The row number is what the layout stores in TamPapel, so inserting or moving a row would change
// the sheet that stored layouts refer to. The row of zero width ends the list. The names are ANSI
// text (\xD7 is the multiplication sign) and need QDesdeAnsi, unlike the dialog's captions, which
// are UTF-8.
const std::array<FilaPapel, NumFilasPapel + 1> TablaPapeles = {{
    {"Definido por el usuario", 210, 210},
    {"4A0 1682 \xD7 2378", 1682, 2378},
    {"2A0 1189 \xD7 1682", 1189, 1682},
    {"A0 841 \xD7 1189", 841, 1189},
    {"A1 594 \xD7 841", 594, 841},
    {"A2 420 \xD7 594", 420, 594},
    {"A3 297 \xD7 420", 297, 420},
    {"A4 210 \xD7 297", 210, 297},
    {"A5 148 \xD7 210", 148, 210},
    {"A6 105 \xD7 148", 105, 148},
    {"A7 74 \xD7 105", 74, 105},
    {"A8 52 \xD7 74", 52, 74},
    {"A9 37 \xD7 52", 37, 52},
    {"A10 26 \xD7 37", 26, 37},
    {"B0 1000 \xD7 1414", 1000, 1414},
    {"B1 707 \xD7 1000", 707, 1000},
    {"B2 500 \xD7 707", 500, 707},
    {"B3 353 \xD7 500", 353, 500},
    {"B4 250 \xD7 353", 250, 353},
    {"B5 176 \xD7 250", 176, 250},
    {"B6 125 \xD7 176", 125, 176},
    {"B7 88 \xD7 125", 88, 125},
    {"B8 62 \xD7 88", 62, 88},
    {"B9 44 \xD7 62", 44, 62},
    {"B10 31 \xD7 44", 31, 44},
    {"C0 917 \xD7 1297", 917, 1297},
    {"C1 648 \xD7 917", 648, 917},
    {"C2 458 \xD7 648", 458, 648},
    {"C3 324 \xD7 458", 324, 458},
    {"C4 229 \xD7 324", 229, 324},
    {"C5 162 \xD7 229", 162, 229},
    {"C6 114 \xD7 162", 114, 162},
    {"C7 81 \xD7 114", 81, 114},
    {"C8 57 \xD7 81", 57, 81},
    {"C9 40 \xD7 57", 40, 57},
    {"C10 28 \xD7 40", 28, 40},
    {"Pliego 320 \xD7 480", 320, 480},
    {"Folio 220 \xD7 320", 220, 320},
    {"Cuartilla  160 \xD7 220", 160, 220},
    {"Octavilla 110 \xD7 160", 110, 160},
    {"Letter (Carta) 279 \xD7 216", 279, 216},
    {"Legal (Oficio) 356 \xD7 216", 356, 216},
    {"Tabloid 432 \xD7 279", 432, 279},
    {"", 0, 0},
}};

namespace {

constexpr int kMaxFilasLista = 100;
constexpr int kAnchoBanda = 650, kAltoBanda = 100;

// Header element kinds, codes 1 to 15 in order; the program's name and the
// centre's name come only from the defaults.
enum CodigoCabecera : int {
    // Codes start at 1 because 0 is what CodigoElemento gives for a slot without a known element.
    CabPrograma = 1, CabCentro, CabTitulo, CabPagina, CabNumero, CabAbrev, CabNombre, CabTNCG, CabDepartamento,
    CabTutor, CabLogo1, CabLogo2, CabLogo3, CabLogo4, CabFecha
};
// Row n describes code n + 1. GuardarDiseno finds the stored code of an element by that index, so
// the rows must keep the order of the enumeration above. The first two have no key, and neither
// appears in the button order below.
constexpr ElementoBoton kElementosCabecera[] = {
    {nullptr, "", "Medranto", "ZPM"},
    {nullptr, "", "", "Cen"},
    {"BTitulo", "T\u00EDtulo", "T\u00EDtulo", "Tit"},
    {"BPagina", "P\u00E1gina", "P\u00E1gina", "Pag"},
    {"BNumero", "N\u00FAmero", "N\u00FAmero", "Num"},
    {"BAbrev", "Abreviatura", "Abrev", "Abr"},
    {"BNombre", "Nombre", "Nombre", "Nom"},
    {"BTNCG", "Tur/Niv/Cur/Gru", "Tur/Niv/Cur/Gru", "TNCG"},
    {"BDepartamento", "Departamento", "Departamento", "Dep"},
    {"BTutor", "Tutor", "Tutor", "Tut"},
    {"BLogo1", "Logo1", "Logo1", "Log1", 65, 75},
    {"BLogo2", "Logo2", "Logo2", "Log2", 65, 75},
    {"BLogo3", "Logo3", "Logo3", "Log3", 65, 75},
    {"BLogo4", "Logo4", "Logo4", "Log4", 65, 75},
    {"BFecha", "Fecha", "Fecha", "Fech"},
};
constexpr int kNumCodigos = static_cast<int>(std::size(kElementosCabecera));
// Three columns of five places, filled top to bottom.
constexpr int kOrdenBotones[] = {CabTitulo, CabPagina, CabNumero, CabAbrev, CabNombre,
                                 CabTNCG, CabDepartamento, CabTutor, CabFecha, 0,
                                 CabLogo1, CabLogo2, CabLogo3, CabLogo4};

// A header slot without an element, as the dialog stores it.
void VaciarHueco(TModeloCelda& m, std::size_t hueco) {
    m.CodigosCabecera[hueco].limpiar();
    // An empty slot carries the general text font, so the font left by a removed element does not
    // count as a difference between two layouts.
    m.Fuentes[PrimeraFuenteCabecera + hueco] = m.Fuentes[FuenteTextos];
}

// The layout as its settings file holds it, each header slot the dialog
// shows empty held as the dialog stores it.
std::vector<uint8_t> ImagenGuardada(TModeloCelda m) {
    // Works on a copy, so the caller's layout is untouched. Without this step a slot with an
    // unknown code, shown empty and then stored empty by "OK", would look like a change made by
    // the user.
    for (std::size_t h = 0; h < static_cast<std::size_t>(NumElementosCabecera); ++h)
        if (CodigoElemento(kElementosCabecera, m.CodigosCabecera[h].str()) == 0) VaciarHueco(m, h);
    std::vector<uint8_t> r(TamanoDisenoArchivo);
    SalvarDiseno(m, std::span<uint8_t, TamanoDisenoArchivo>(r));
    return r;
}

// Relies on the individual kinds having consecutive values from HorarioProfe to HorarioAula.
bool Individual(int tipo) { return tipo >= HorarioProfe && tipo <= HorarioAula; }

// Whether the button placing `codigo` is usable for `tipo`.
bool BotonUtil(int codigo, int tipo) {
    switch (codigo) {
    case CabNumero: case CabAbrev: case CabNombre: return Individual(tipo);
    case CabTNCG: case CabTutor: return tipo == HorarioGrupo;
    case CabDepartamento: return tipo == HorarioProfe;
    default: return true;
    }
}

QString Palabra(Rotulo r) { return QDesdeAnsi(RotulosImpresos[static_cast<std::size_t>(r)].str()); }

// The word of the kind's entities (teacher, group or room).
QString PalabraTipo(int tipo) {
    // Kinds count from 1 and the words repeat in threes: kinds 1 and 4 both take word 0, kinds 3
    // and 6 both take word 2.
    return Palabra(static_cast<Rotulo>((tipo - 1) % 3));
}

// What an element shows when the layout is loaded.
QString RotuloCargado(int codigo, int tipo) {
    // An element that does not suit the kind gets an empty text, so MostrarDiseno leaves its label
    // blank instead of showing a word that cannot apply.
    const bool ind = Individual(tipo);
    switch (codigo) {
    case CabPrograma: return QStringLiteral("Medranto");
    case CabCentro: return NombreCentro();
    case CabTitulo: return Palabra(RotuloHorario) + (ind ? QStringLiteral(" - ") : QStringLiteral(" x ")) + PalabraTipo(tipo);
    case CabPagina: return QStringLiteral("Pag: --");
    case CabNumero: return ind ? TextoTraducido("SNum", "N\xBA") + QStringLiteral(": --") : QString();
    case CabAbrev: return ind ? TextoTraducido("SAbrev", "Abrev") : QString();
    case CabNombre: return ind ? TextoTraducido("SNombre", "Nombre") + QLatin1Char(' ') + PalabraTipo(tipo) : QString();
    case CabTNCG: return tipo == HorarioGrupo ? QStringLiteral("Tur/Niv/Cur/Gru") : QString();
    case CabDepartamento: {
        std::array<char, TamBufMensaje> b{};
        return tipo == HorarioProfe
                   ? QDesdeAnsi(TraducirEnSeccion("SelecImprimir", "BDepartamento", "Departamento:", b.data(), b.size()))
                   : QString();
    }
    case CabTutor: return tipo == HorarioGrupo ? TextoTraducido("STutor", "Tutor:") : QString();
    case CabFecha: return TextoTraducido("SFecha", "Fecha");
    // Of the codes in the enumeration just the logos reach this case: the third has code 13, and
    // 13 - 11 + 1 gives "Logo3" when untranslated.
    default: return TextoTraducido("SLogo", "Logo") + QString::number(codigo - CabLogo1 + 1);
    }
}

template <class W>
W* Nombrado(W* w, const char* nombre) {
    // Hands back the same pointer with its own type, so a widget can be named in the expression
    // that creates it.
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

QCheckBox* Caja(QWidget* padre, const char* nombre, const char* texto) {
    return Nombrado(new QCheckBox(QString::fromUtf8(texto), padre), nombre);
}

QLineEdit* Edicion(QWidget* padre, const char* nombre, const char* texto = "") {
    return Nombrado(new QLineEdit(QString::fromUtf8(texto), padre), nombre);
}

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
    auto* b = Nombrado(new QPushButton(QString::fromUtf8(texto), padre), nombre);
    // In a dialog a focused auto-default button takes the Enter key; without this, Enter could
    // press the button last used instead of "OK".
    b->setAutoDefault(false);
    return b;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
    return Nombrado(new QLabel(QString::fromUtf8(texto), padre), nombre);
}

// A caption and its box side by side in a grid.
void Par(QGridLayout* g, QLabel* etiqueta, QWidget* caja, int fila, int columna) {
    g->addWidget(etiqueta, fila, columna);
    g->addWidget(caja, fila, columna + 1);
}

// A small page drawn upright or lying, beside the orientation items.
QLabel* Hoja(QWidget* padre, int ancho, int alto) {
    QPixmap p(ancho, alto);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(Qt::black);
    // drawRect covers one pixel more than the size it is given, so the - 1 keeps the right and
    // lower edges inside the pixmap.
    g.drawRect(0, 0, ancho - 1, alto - 1);
    // Text lines every 3 pixels inside a small margin: on the page 15 by 23 they fall at 4, 7, 10,
    // 13, 16 and 19.
    for (int y = 4; y < alto - 3; y += 3) g.drawLine(3, y, ancho - 4, y);
    g.end();
    auto* l = new QLabel(padre);
    l->setPixmap(p);
    return l;
}

// Refuses the text of a paper box that is not a valid number; says so and
// focuses the box.
bool Rechazar(QLineEdit* e) {
    MostrarMensaje(FormatoTraducido("SValorNoValido", "'%s' no es un valor v\xE1lido", AnsiDesdeQ(e->text()).c_str())
                       .c_str(),
                   TituloAtencion.data(), MsgError);
    e->setFocus();
    e->selectAll();
    // The fixed false lets GuardarDiseno stop and report the failure in one return statement.
    return false;
}

}  // namespace

QString TextoDecimal(double valor) {
    std::array<char, 64> b{};
    // Gives the fewest digits that read back as the same float. Narrowing first matters: a float
    // 29.7 widened to double would print as 29.700000762939453. Fixed notation keeps exponents out
    // of the box, and 64 characters hold any finite float in it.
    const auto r = std::to_chars(b.data(), b.data() + b.size(), static_cast<float>(valor), std::chars_format::fixed);
    QString t = QString::fromLatin1(b.data(), static_cast<qsizetype>(r.ptr - b.data()));
    return t.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

std::optional<double> LeerDecimal(const QString& texto) {
    QLocale local;
    // Group separators are refused so that a point typed where the comma is the decimal sign is
    // not taken for grouping: "1.234" fails in the local reading, and the plain reading below then
    // gives 1.234 and not 1234.
    local.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double v = local.toDouble(texto.trimmed(), &ok);
    if (!ok) v = QLocale::c().toDouble(texto.trimmed(), &ok);
    // Empty text ends here too, so an empty box is refused and not read as 0.
    if (!ok) return std::nullopt;
    return v;
}

// `tipo` counts from 1, hence the - 1 into ModeloElegido. The starting image is computed from
// Diseno, so Diseno must be initialised before inicial_.
TFormSelecImprimir::TFormSelecImprimir(QWidget* propietario, int tipo)
    : QDialog(propietario), Diseno(ModeloCelda(tipo, ModeloElegido[static_cast<std::size_t>(tipo - 1)])), tipo_(tipo),
      inicial_(ImagenGuardada(Diseno)) {
    setObjectName(QStringLiteral("FormSelecImprimir"));
    setWindowTitle(QStringLiteral("Selecci\u00F3n"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ParametrosSuperficie p;
    p.huecos = NumElementosCabecera;
    p.colorBanda = QColor(0xD9, 0xFF, 0xFF);
    p.elementos = kElementosCabecera;
    p.filasBotones = 5;
    // The 0 in tenth position takes up the last place of the second column, so that the four logos
    // start the third.
    p.ordenBotones = kOrdenBotones;
    // The three callbacks tie the surface to the layout: the first clears just the slot's code,
    // the second stores the whole dialog, and the third puts an element with a fixed place back
    // where the layout has it.
    p.borrarEnModelo = [this](int hueco) { Diseno.CodigosCabecera[static_cast<std::size_t>(hueco)].limpiar(); };
    p.fuenteCambiada = [this] { GuardarDiseno(); };
    p.devolverElemento = [this](int hueco) { return DevolverFijo(hueco); };
    superficie_ = new SuperficieDiseno(p, this);

    BOK = Boton(this, "BOK", "OK");
    BOK->setDefault(true);
    BDefecto = Boton(this, "BDefecto", "&Volver a valores por defecto");
    BFuenteFila0 = Boton(this, "BFuenteFila0", "Fuente de la fila 0");
    BFuenteColum0 = Boton(this, "BFuenteColum0", "Fuente de la columna 0");
    BFuenteListados = Boton(this, "BFuenteListados", "Fuente de los listados");
    LModeloCelda = Etiqueta(this, "LModeloCelda", "Modelo de celda: 1");

    auto* rejilla = new QHBoxLayout;
    rejilla->addWidget(Etiqueta(this, "LTamRejilla", "Tama\u00F1o de la rejilla"));
    rejilla->addWidget(superficie_->EdTamRejilla);
    rejilla->addWidget(superficie_->CBAjustarRejilla);
    rejilla->addStretch(1);
    rejilla->addWidget(LModeloCelda);
    auto* fuentes = new QHBoxLayout;
    fuentes->addWidget(superficie_->BFuente);
    fuentes->addWidget(superficie_->FontCombo, 1);
    fuentes->addWidget(superficie_->FontSizeCombo);
    fuentes->addWidget(superficie_->BBorrar);
    auto* botonesFuente = new QVBoxLayout;
    for (QPushButton* b : {BFuenteFila0, BFuenteColum0, BFuenteListados, BDefecto}) botonesFuente->addWidget(b);
    botonesFuente->addStretch(1);
    botonesFuente->addWidget(BOK);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(superficie_->fcButtonGroup1, 1);
    abajo->addLayout(botonesFuente);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(ConstruirPapel());
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(ConstruirOpciones());
    derecha->addWidget(ConstruirSeleccion());
    arriba->addLayout(derecha, 1);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addLayout(rejilla);
    todo->addWidget(superficie_->ScrollBox1, 1);
    todo->addLayout(fuentes);
    todo->addLayout(abajo);
    superficie_->ScrollBox1->setMinimumHeight(kAltoBanda + 30);
    resize(760, 680);

    // The connections come after the Construir methods, which create the boxes and the orientation
    // group used here, and before the boxes are filled; that is why CargarOpciones has to block
    // the sheet list's signals.
    connect(BOK, &QPushButton::clicked, this, &TFormSelecImprimir::BOKClick);
    connect(BDefecto, &QPushButton::clicked, this, &TFormSelecImprimir::BDefectoClick);
    for (QPushButton* b : {BFuenteFila0, BFuenteColum0, BFuenteListados})
        connect(b, &QPushButton::clicked, this, [this, b] { BotonFuente(b); });
    // Both signals lead to the same calculation, since the two sides depend on the sheet and on
    // the orientation. idClicked answers to the user's clicks and not to setChecked, so
    // FijarOrientacion does not set it off.
    connect(CBTamPapel, &QComboBox::currentIndexChanged, this, &TFormSelecImprimir::CBTamPapelChange);
    connect(RGOrienta, &QButtonGroup::idClicked, this, &TFormSelecImprimir::CBTamPapelChange);

    superficie_->CodigoSeleccionado = -1;
    superficie_->ElementoSeleccionado = 0;
    // The elements leave the size control before the surface is reloaded and join it again
    // afterwards: DesregistrarElementos goes by the slots in use at that moment, and loading
    // changes which ones are. BDefectoClick keeps the same order.
    DesregistrarElementos();
    MostrarDiseno(true);
    RegistrarElementos();
    superficie_->SizeCtrl1->Habilitar(true);
    superficie_->ElementoPendiente = -1;
    CargarOpciones();
}

TFormSelecImprimir::~TFormSelecImprimir() {
    superficie_->SizeCtrl1->Habilitar(false);
    // Compared here and not in BOKClick because the font buttons also store the dialog without
    // "OK". Both images are made by ImagenGuardada, so what counts is what the settings file would
    // hold.
    if (ImagenGuardada(Diseno) != inicial_) Horario().AjustesModificados = true;
}

QWidget* TFormSelecImprimir::ConstruirPapel() {
    auto* grupo = Nombrado(new QGroupBox(QStringLiteral("Papel"), this), "GBPapel");
    auto* g = new QGridLayout(grupo);
    CBTamPapel = Nombrado(new QComboBox(grupo), "CBTamPapel");
    EditAncho = Edicion(grupo, "EditAncho");
    EditAlto = Edicion(grupo, "EditAlto");
    EditColumnas = Edicion(grupo, "EditColumnas", "1");
    g->addWidget(Etiqueta(grupo, "LTamPapel", "Tama\u00F1o del papel:"), 0, 0, 1, 4);
    g->addWidget(CBTamPapel, 1, 0, 1, 4);
    Par(g, Etiqueta(grupo, "LAncho", "Ancho:"), EditAncho, 2, 0);
    Par(g, Etiqueta(grupo, "LAlto", "Alto:"), EditAlto, 2, 2);
    Par(g, Etiqueta(grupo, "LColumnas", "Columnas:"), EditColumnas, 3, 0);

    auto* orienta = Nombrado(new QGroupBox(QStringLiteral("Orientaci\u00F3n"), grupo), "RGOrienta");
    auto* o = new QHBoxLayout(orienta);
    RGOrienta = new QButtonGroup(orienta);
    const std::array<QSize, 2> hojas = {QSize(15, 23), QSize(26, 15)};
    for (int i = 0; i < 2; ++i) {
        auto* rb = Nombrado(new QRadioButton(orienta), i == 0 ? "RBVertical" : "RBHorizontal");
        RBOrienta[static_cast<std::size_t>(i)] = rb;
        // The ids 0 (upright) and 1 (lying) are the values Orientacion returns and the layout
        // stores, so they must not be renumbered.
        RGOrienta->addButton(rb, i);
        o->addWidget(rb);
        o->addWidget(Hoja(orienta, hojas[static_cast<std::size_t>(i)].width(), hojas[static_cast<std::size_t>(i)].height()));
    }
    g->addWidget(orienta, 4, 0, 1, 4);

    auto* margenes = Nombrado(new QGroupBox(QStringLiteral("M\u00E1rgenes"), grupo), "GBMargenes");
    auto* m = new QGridLayout(margenes);
    // The starting texts of the margins give way to the layout's own values in CargarOpciones.
    EditMargenSup = Edicion(margenes, "EditMargenSup", "10");
    EditMargenIzq = Edicion(margenes, "EditMargenIzq", "10");
    EditMargenInf = Edicion(margenes, "EditMargenInf", "10");
    EditMargenDer = Edicion(margenes, "EditMargenDer", "10");
    Par(m, Etiqueta(margenes, "LMargenSup", "Superior:"), EditMargenSup, 0, 0);
    Par(m, Etiqueta(margenes, "LMargenIzq", "Izquierdo:"), EditMargenIzq, 0, 2);
    Par(m, Etiqueta(margenes, "LMargenInf", "Inferior:"), EditMargenInf, 1, 0);
    Par(m, Etiqueta(margenes, "LMargenDer", "Derecho:"), EditMargenDer, 1, 2);
    g->addWidget(margenes, 5, 0, 1, 4);
    return grupo;
}

QWidget* TFormSelecImprimir::ConstruirOpciones() {
    auto* panel = new QWidget(this);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    CBLineas = Caja(panel, "CBLineas", "Dibujar l\u00EDneas");
    CBBorrador = Caja(panel, "CBBorrador", "Borrador");
    CBColor = Caja(panel, "CBColor", "Imprimir en color");
    CBComentarios = Caja(panel, "CBComentarios", "A\u00F1adir comentarios");
    CBListaProf = Caja(panel, "CBListaProf", "A\u00F1adir lista de asignaturas");
    CBUnoSolo = Caja(panel, "CBUnoSolo", "Un solo horario en cada hoja");
    CBAjustarCeldas = Caja(panel, "CBAjustarCeldas", "Ajustar celdas en altura");
    // This box has no counterpart in the layout: CargarOpciones does not check it and
    // GuardarDiseno does not store it.
    CBHorActual = Caja(panel, "CBHorActual", "Imprimir solo horario actual");
    const std::array<QCheckBox*, 8> cajas = {CBLineas,    CBBorrador, CBColor,         CBComentarios,
                                             CBListaProf, CBUnoSolo,  CBAjustarCeldas, CBHorActual};
    // Filled downwards in columns of four: index 5, CBUnoSolo, falls at row 1 of column 1.
    for (std::size_t i = 0; i < cajas.size(); ++i) g->addWidget(cajas[i], static_cast<int>(i % 4), static_cast<int>(i / 4));
    return panel;
}

QWidget* TFormSelecImprimir::ConstruirSeleccion() {
    auto* panel = new QWidget(this);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    // The boxes of this panel are not read by GuardarDiseno, so what is typed in them does not
    // mark the layout as changed.
    EdDesde = Edicion(panel, "EdDesde");
    EdHasta = Edicion(panel, "EdHasta");
    Par(g, Etiqueta(panel, "LDesde", "Desde horario n\u00BA"), EdDesde, 0, 0);
    Par(g, Etiqueta(panel, "LHasta", "hasta horario n\u00BA"), EdHasta, 0, 2);
    LAbrevHorarios = Etiqueta(panel, "LAbrevHorarios", "Solo los siguientes horarios (abreviaturas separadas por comas)");
    EdAbrevHorarios = Edicion(panel, "EdAbrevHorarios");
    g->addWidget(LAbrevHorarios, 1, 0, 1, 4);
    g->addWidget(EdAbrevHorarios, 2, 0, 1, 4);
    LDepart = Etiqueta(panel, "LDepart", "Departamento:");
    EdDepart = Nombrado(new QComboBox(panel), "EdDepart");
    // Editable, so that a name can be typed even when the list of departments is empty.
    EdDepart->setEditable(true);
    g->addWidget(LDepart, 3, 0);
    g->addWidget(EdDepart, 3, 1, 1, 3);
    return panel;
}

// What the kind shows and the option boxes as the layout holds them.
void TFormSelecImprimir::CargarOpciones() {
    LAbrevHorarios->show();
    EdAbrevHorarios->show();
    if (!Individual(tipo_))
        for (QCheckBox* c : {CBComentarios, CBListaProf, CBHorActual, CBUnoSolo, CBAjustarCeldas}) c->hide();
    const bool depart = tipo_ == HorarioProfe || tipo_ == HorarioProfes;
    LDepart->setVisible(depart);
    EdDepart->setVisible(depart);
    if (depart) LlenarDepartamentos();
    // Has the last word on this box, which also depends on usarBandas and not on the kind alone.
    CBAjustarCeldas->setVisible(Individual(tipo_) && !M().usarBandas);

    // Hidden boxes are loaded as well, because GuardarDiseno reads them all the same: an option
    // that the kind does not offer is written back as it was.
    CBLineas->setChecked(Diseno.DibujarLineas);
    CBBorrador->setChecked(Diseno.Borrador);
    CBColor->setChecked(Diseno.EnColor & 2);
    CBComentarios->setChecked(Diseno.Comentarios);
    CBListaProf->setChecked(Diseno.ListaProf);
    CBUnoSolo->setChecked(Diseno.UnoPorHoja);
    CBAjustarCeldas->setChecked(Diseno.AjustarCeldas);

    {
        // The first name added to an empty list becomes the current one, which would run
        // CBTamPapelChange for a choice nobody made. The signals stay blocked until the stored row
        // has been set.
        const QSignalBlocker b(CBTamPapel);
        for (int i = 0; i < kMaxFilasLista && TablaPapeles[static_cast<std::size_t>(i)].ancho != 0; ++i)
            CBTamPapel->addItem(QDesdeAnsi(TablaPapeles[static_cast<std::size_t>(i)].nombre));
        // A stored row outside the list selects no sheet; the size boxes below still show the
        // stored size.
        CBTamPapel->setCurrentIndex(Diseno.TamPapel >= 0 && Diseno.TamPapel < CBTamPapel->count() ? Diseno.TamPapel : -1);
    }
    FijarOrientacion(Diseno.Orientacion);
    // The size comes from the layout and not from the table, because the user may have typed
    // another one over that of the sheet.
    EditAncho->setText(TextoDecimal(Diseno.AnchoPapel));
    EditAlto->setText(TextoDecimal(Diseno.AltoPapel));
    EditColumnas->setText(QString::number(Diseno.Columnas));
    EditMargenSup->setText(TextoDecimal(Diseno.MargenSup));
    EditMargenIzq->setText(TextoDecimal(Diseno.MargenIzq));
    EditMargenInf->setText(TextoDecimal(Diseno.MargenInf));
    EditMargenDer->setText(TextoDecimal(Diseno.MargenDer));
}

// The departments by name, the box left empty.
void TFormSelecImprimir::LlenarDepartamentos() {
    EdDepart->clear();
    // Without a data module, an open connection or the table, the list stays empty and the box can
    // still be typed in.
    if (DataMod && DataMod->FDConnection.Conectada() && DataMod->FDConnection.ExisteTabla("Depart")) {
        Sentencia s(DataMod->FDConnection.conexion().db(), "SELECT DEP FROM Depart ORDER BY DEP");
        while (s.Paso()) EdDepart->addItem(QString::fromStdString(s.Columna(0).ComoTextoUtf8()));
    }
    // The first department added became the current one by itself, so the choice is taken back;
    // otherwise the dialog would open with a department already picked.
    EdDepart->setCurrentIndex(-1);
    EdDepart->setEditText(QString());
}

// checkedId gives -1 when no button is checked, which counts here as upright.
int TFormSelecImprimir::Orientacion() const { return std::max(0, RGOrienta->checkedId()); }

void TFormSelecImprimir::FijarOrientacion(int orientacion) {
    // Just the value 1 means lying; whatever else is stored shows as upright and does not index
    // outside the two buttons.
    RBOrienta[orientacion == 1 ? 1 : 0]->setChecked(true);
}

void TFormSelecImprimir::MostrarDiseno(bool) {
    // A stored side below 10 pixels is taken as not set and replaced, each side by itself: a width
    // of 0 with a height of 80 gives 650 by 80.
    superficie_->ColocarBanda(Diseno.AnchoCabecera < 10 ? kAnchoBanda : Diseno.AnchoCabecera,
                              Diseno.AltoCabecera < 10 ? kAltoBanda : Diseno.AltoCabecera);
    BFuenteFila0->setFont(FuenteGuardada(Diseno.Fuentes[FuenteFila0]));
    BFuenteColum0->setFont(FuenteGuardada(Diseno.Fuentes[FuenteColumna0]));
    BFuenteListados->setFont(FuenteGuardada(Diseno.Fuentes[FuenteListados]));
    for (int i = 0; i < NumElementosCabecera; ++i) {
        const auto h = static_cast<std::size_t>(i);
        const TRectangulo& r = Diseno.Rectangulos[PrimerRectanguloCabecera + h];
        // The code is 0 for an empty or unknown text; the slot is then loaded with 0 and gets no
        // caption.
        const int codigo = CodigoElemento(kElementosCabecera, Diseno.CodigosCabecera[h].str());
        superficie_->CargarElemento(i, codigo, FuenteGuardada(Diseno.Fuentes[PrimeraFuenteCabecera + h]),
                                    QRect(r.Izquierda, r.Arriba, r.Derecha - r.Izquierda, r.Abajo - r.Arriba));
        if (codigo) superficie_->Elementos[h]->setText(RotuloCargado(codigo, tipo_));
    }
    superficie_->PanelCelda->update();
    // Botones is indexed by the code less one and may hold null, hence the test of `b` before it
    // is used.
    for (int c = 1; c <= kNumCodigos; ++c)
        if (QPushButton* b = superficie_->Botones[static_cast<std::size_t>(c - 1)]; b && !BotonUtil(c, tipo_))
            b->setEnabled(false);
    if (!Individual(tipo_)) BFuenteListados->setEnabled(false);
}

// Works in two stages: the numbers are read and checked first, and the layout is written
// afterwards. A refusal therefore leaves Diseno as it was, and the false result keeps BOKClick
// from closing the dialog.
bool TFormSelecImprimir::GuardarDiseno() {
    struct Numero {
        QLineEdit* caja;
        float* destino;
    };
    const std::array<Numero, 6> numeros = {{{EditAncho, &Diseno.AnchoPapel},
                                            {EditAlto, &Diseno.AltoPapel},
                                            {EditMargenSup, &Diseno.MargenSup},
                                            {EditMargenIzq, &Diseno.MargenIzq},
                                            {EditMargenInf, &Diseno.MargenInf},
                                            {EditMargenDer, &Diseno.MargenDer}}};
    // Holds the values in the order of `numeros`. The six names bound to them further down rely on
    // that order, so both must be changed together.
    std::array<double, 6> valores{};
    for (std::size_t i = 0; i < numeros.size(); ++i) {
        const auto v = LeerDecimal(numeros[i].caja->text());
        if (!v) return Rechazar(numeros[i].caja);
        valores[i] = *v;
    }
    bool columnasOk = false;
    const int columnas = QLocale().toInt(EditColumnas->text().trimmed(), &columnasOk);
    if (!columnasOk || columnas < 1) return Rechazar(EditColumnas);
    // The margins leave room to print on: a sheet without it would print
    // blank pages.
    const auto [ancho, alto, sup, izq, inf, der] = valores;
    for (std::size_t i = 0; i < numeros.size(); ++i)
        if (valores[i] < 0) return Rechazar(numeros[i].caja);
    // Equality is refused too, as no width would be left: on a sheet 210 wide, margins of 105 and
    // 105 fail while 105 and 104 pass. The right margin's box takes the focus whichever of the two
    // is too large.
    if (ancho > 0 && izq + der >= ancho) return Rechazar(EditMargenDer);
    if (alto > 0 && sup + inf >= alto) return Rechazar(EditMargenInf);

    TModeloCelda& m = Diseno;
    m.DibujarLineas = CBLineas->isChecked();
    m.Borrador = CBBorrador->isChecked();
    // The bit of value 1 is kept and the box decides the bit of value 2, so 1 with the box checked
    // gives 3. A draft then clears both.
    m.EnColor = static_cast<uint8_t>((m.EnColor & 1) | (CBColor->isChecked() ? 2 : 0));
    if (m.Borrador) m.EnColor = 0;
    m.Comentarios = CBComentarios->isChecked();
    m.ListaProf = CBListaProf->isChecked();
    m.UnoPorHoja = CBUnoSolo->isChecked();
    m.AjustarCeldas = CBAjustarCeldas->isChecked();
    // This is -1 when no sheet is selected, a value CargarOpciones accepts and shows again as no
    // choice.
    m.TamPapel = CBTamPapel->currentIndex();
    m.Orientacion = Orientacion();
    for (std::size_t i = 0; i < numeros.size(); ++i) *numeros[i].destino = static_cast<float>(valores[i]);
    m.Columnas = columnas;
    // A QFont carries no colour, so the stored one is read first and passed along; otherwise
    // storing the dialog would lose it.
    m.Fuentes[FuenteFila0] = FuenteDeQt(BFuenteFila0->font(), ColorGuardado(m.Fuentes[FuenteFila0]));
    m.Fuentes[FuenteColumna0] = FuenteDeQt(BFuenteColum0->font(), ColorGuardado(m.Fuentes[FuenteColumna0]));
    m.Fuentes[FuenteListados] = FuenteDeQt(BFuenteListados->font(), ColorGuardado(m.Fuentes[FuenteListados]));
    const QSize banda = superficie_->TamanoBanda();
    m.AltoCabecera = banda.height();
    m.AnchoCabecera = banda.width();
    for (int i = 0; i < NumElementosCabecera; ++i) {
        const auto h = static_cast<std::size_t>(i);
        const std::size_t fuente = PrimeraFuenteCabecera + h;
        if (!superficie_->EnUso(i)) {
            // Resets the code and the font and leaves the slot's rectangle as it is.
            VaciarHueco(m, h);
            continue;
        }
        // Codes count from 1 and the table from 0.
        m.CodigosCabecera[h].asignar(kElementosCabecera[superficie_->Codigo(i) - 1].codigo);
        const QRect r = superficie_->Rectangulo(i);
        // QRect::right() is left + width - 1, so 1 is added to store the edge just outside. Left
        // 10 and width 65 give right() 74 and a stored 75, from which MostrarDiseno gets 75 - 10 =
        // 65 back. Without it an element would lose a pixel each way whenever the layout was
        // stored and shown again.
        m.Rectangulos[PrimerRectanguloCabecera + h] = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        m.Fuentes[fuente] = FuenteDeQt(superficie_->Fuente(i), ColorGuardado(m.Fuentes[fuente]));
    }
    return true;
}

void TFormSelecImprimir::RegistrarElementos() { superficie_->RegistrarElementos(); }

void TFormSelecImprimir::DesregistrarElementos() {
    superficie_->SizeCtrl1->Desregistrar(superficie_->PanelCelda);
    for (int i = 0; i < NumElementosCabecera; ++i)
        if (superficie_->EnUso(i)) superficie_->SizeCtrl1->Desregistrar(superficie_->Elementos[static_cast<std::size_t>(i)]);
}

void TFormSelecImprimir::Deseleccionar() { superficie_->Deseleccionar(); }

// The program's name and the centre's name keep their stored place and size.
bool TFormSelecImprimir::DevolverFijo(int hueco) {
    const int codigo = superficie_->Codigo(hueco);
    // These two codes have no button that could place them again, so they are put back here; for
    // other codes the method does nothing and says so with false.
    if (codigo != CabPrograma && codigo != CabCentro) return false;
    const auto h = static_cast<std::size_t>(hueco);
    const TRectangulo& r = Diseno.Rectangulos[PrimerRectanguloCabecera + h];
    QLabel* l = superficie_->Elementos[h];
    l->setFont(FuenteGuardada(Diseno.Fuentes[PrimeraFuenteCabecera + h]));
    l->setGeometry(r.Izquierda, r.Arriba, r.Derecha - r.Izquierda, r.Abajo - r.Arriba);
    l->show();
    return true;
}

void TFormSelecImprimir::CBTamPapelChange() {
    const int fila = CBTamPapel->currentIndex();
    // With no sheet selected the sizes in the boxes stay as they are.
    if (fila < 0 || fila >= NumFilasPapel) return;
    // The table gives some sheets with the longer side first (Letter, Legal,
    // Tabloid): the orientation alone decides which side runs across.
    const FilaPapel& p = TablaPapeles[static_cast<std::size_t>(fila)];
    // Letter is listed as 279 by 216: upright it gives 216 across and 279 down, lying 279 across
    // and 216 down. For a square sheet the orientation makes no difference.
    const float corto = std::min(p.ancho, p.alto), largo = std::max(p.ancho, p.alto);
    const bool apaisado = Orientacion() == 1;
    EditAncho->setText(TextoDecimal(apaisado ? largo : corto));
    EditAlto->setText(TextoDecimal(apaisado ? corto : largo));
}

// The defaults are shown, to be stored by "OK" as anything else shown: the
// dialog closed otherwise leaves the layout as it was.
void TFormSelecImprimir::BDefectoClick() {
    // MostrarDiseno reads from Diseno, so the defaults are put there just long enough to be shown
    // and the kept copy goes back at the end. The paper and option boxes keep what they show,
    // since MostrarDiseno loads the band, the font buttons and the header elements and not those
    // boxes.
    const TModeloCelda guardado = Diseno;
    DisenoPorDefecto(Diseno, PartePagina);
    DesregistrarElementos();
    MostrarDiseno(false);
    RegistrarElementos();
    Diseno = guardado;
}

void TFormSelecImprimir::BotonFuente(QPushButton* boton) {
    bool aceptada = false;
    const QFont f = QFontDialog::getFont(&aceptada, boton->font(), this);
    if (aceptada) boton->setFont(f);
    // Stores the whole dialog and not just this font, also when the choice was cancelled, so an
    // invalid number in a box is reported at this point too.
    GuardarDiseno();
}

void TFormSelecImprimir::BOKClick() {
    // After a refusal the dialog stays open with the faulty box focused.
    if (GuardarDiseno()) accept();
}

}  // namespace medranto
