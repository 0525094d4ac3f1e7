#include "app/ventanas/form_color.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <array>
#include <string>

#include "model/traduccion.h"
#include "model/utilidades.h"
#include "platform/db/tabla.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// The colours of the lists, red, green and blue in hexadecimal digits.
constexpr std::array<const char*, TFormColor::NumColoresLista> kColoresLista = {
    "ffffff", "000000", "ff2020", "ff4040", "ff6060", "ff8080", "00ff00", "00df00", "00bf00",
    "009f00", "2020ff", "4040ff", "6060ff", "8080ff", "ffff00", "ffff40", "ffff80", "ffffc0",
    "00ffff", "40ffff", "80ffff", "c0ffff", "ff00ff", "ff40ff", "ff80ff", "ffc0ff"};

struct NombreEstilo {
    const char* clave;
    const char* defecto;
};
constexpr std::array<NombreEstilo, NumEstilosPincel> kNombresEstilo = {{
    {"SSolido", "S\xF3lido"},
    {"SLimpio", "Limpio"},
    {"SHorizontal", "Horizontal"},
    {"SVertical", "Vertical"},
    {"SDiagonal", "Diagonal"},
    {"SDiagonalInv", "Diagonal inversa"},
    {"SCruz", "Cruz"},
    {"SCruzDiagonal", "Cruz diagonal"},
}};

QLabel* Titulo(const QString& texto, const char* nombre, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QListWidget* ListaColores(const char* nombre, QWidget* padre) {
    auto* lista = new QListWidget(padre);
    lista->setObjectName(QString::fromLatin1(nombre));
    lista->setIconSize(QSize(12, 12));
    for (int i = 0; i < TFormColor::NumColoresLista; ++i) {
        QPixmap muestra(12, 12);
        muestra.fill(QColorDeValor(TFormColor::ColorDeLista(i)));
        auto* item = new QListWidgetItem(QIcon(muestra), QString::fromLatin1(kColoresLista[static_cast<std::size_t>(i)]), lista);
        item->setData(Qt::UserRole, TFormColor::ColorDeLista(i));
    }
    return lista;
}

// The entry of a colour in a list, none when the list lacks it.
void SeleccionarColor(QListWidget* lista, int32_t valor) {
    lista->setCurrentRow(-1);
    lista->clearSelection();
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->data(Qt::UserRole).toInt() == valor) return lista->setCurrentRow(i);
}

// The row of a list's selected item; -1 when none is selected.
int FilaSeleccionada(const QListWidget* lista) {
    const QList<QListWidgetItem*> elegidos = lista->selectedItems();
    return elegidos.isEmpty() ? -1 : lista->row(elegidos.constFirst());
}

}  // namespace

QColor QColorDeValor(int32_t valor) { return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF); }

int32_t ValorDeQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

Qt::BrushStyle EstiloPincel(int estilo) {
    // Qt's "backward" diagonal rises to the right, its "forward" one falls.
    static constexpr std::array<Qt::BrushStyle, NumEstilosPincel> estilos = {
        Qt::SolidPattern, Qt::NoBrush,    Qt::HorPattern,  Qt::VerPattern,
        Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return estilo >= 0 && estilo < NumEstilosPincel ? estilos[static_cast<std::size_t>(estilo)] : Qt::SolidPattern;
}

// ---- The sample ----

MuestraColor::MuestraColor(const char* nombre, const char* nombreTexto, QWidget* padre) : QWidget(padre) {
    setObjectName(QString::fromLatin1(nombre));
    texto_ = new QLabel(QStringLiteral("Texto"), this);
    texto_->setObjectName(QString::fromLatin1(nombreTexto));
    texto_->setAlignment(Qt::AlignCenter);
    QFont letra(QStringLiteral("Arial"));
    letra.setPixelSize(13);
    texto_->setFont(letra);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(texto_);
    setMinimumSize(56, 56);
}

void MuestraColor::Fijar(const QColor& fondo, Qt::BrushStyle estilo, const QColor& letra) {
    fondo_ = fondo;
    estilo_ = estilo;
    letra_ = letra;
    texto_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(letra.name()));
    update();
}

void MuestraColor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(QBrush(fondo_, estilo_));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

PanelMuestras::PanelMuestras(QWidget* padre)
    : QWidget(padre),
      muestra(new MuestraColor("ShapeMuestra", "LabelMuestra", this)),
      muestraSolido(new MuestraColor("ShapeMuestraSolido", "LabelMuestraSolido", this)) {
    setObjectName(QStringLiteral("PanelMuestra"));
    setStyleSheet(QStringLiteral("#PanelMuestra { background: white; }"));
    setAttribute(Qt::WA_StyledBackground);
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->addWidget(muestra);
    capa->addWidget(muestraSolido);
}

void PanelMuestras::Pintar(int32_t fondo, int estilo, int32_t letra) {
    muestra->Fijar(QColorDeValor(fondo), EstiloPincel(estilo), QColorDeValor(letra));
    muestraSolido->Fijar(QColorDeValor(fondo), Qt::SolidPattern, QColorDeValor(letra));
}

void FondoVentanaColor(QWidget* ventana) {
    QPalette paleta = ventana->palette();
    paleta.setColor(QPalette::Window, QColorDeValor(15790320));
    ventana->setPalette(paleta);
    ventana->setAutoFillBackground(true);
}

// ---- The dialog ----

int32_t TFormColor::ColorDeLista(int i) {
    const uint32_t rgb = std::stoul(kColoresLista[static_cast<std::size_t>(i)], nullptr, 16);
    return ValorDeQColor(QColor::fromRgb(rgb));
}

TFormColor::TFormColor(QWidget* propietario) : QDialog(propietario) {
    setObjectName(QStringLiteral("FormColor"));
    resize(441, 338);
    FondoVentanaColor(this);
    listaFondo_ = ListaColores("fcColorListFondo", this);
    listaLetra_ = ListaColores("fcColorListLetra", this);
    cbEstilo_ = new QComboBox(this);
    cbEstilo_->setObjectName(QStringLiteral("ComboBoxEstilo"));
    muestras_ = new PanelMuestras(this);
    auto* otros = new QPushButton(QStringLiteral("Otros Colores"), this);
    otros->setObjectName(QStringLiteral("BOtrosColores"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BOK"));
    ok->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BCancelar"));

    auto* capa = new QGridLayout(this);
    capa->addWidget(Titulo(QStringLiteral("Fondo"), "LFondo", this), 0, 0);
    capa->addWidget(Titulo(QStringLiteral("Letra"), "LLetra", this), 0, 1);
    capa->addWidget(listaFondo_, 1, 0, 5, 1);
    capa->addWidget(listaLetra_, 1, 1, 5, 1);
    capa->addWidget(Titulo(QString::fromUtf8("Estilo (S\u00F3lo al imprimir)"), "LEstilo", this), 0, 2);
    capa->addWidget(cbEstilo_, 1, 2);
    capa->addWidget(Titulo(QStringLiteral("Muestra"), "LMuestra", this), 2, 2);
    capa->addWidget(muestras_, 3, 2);
    capa->addWidget(otros, 4, 2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(ok);
    botones->addWidget(cancelar);
    capa->addLayout(botones, 5, 2);
    capa->setRowStretch(3, 1);

    // A colour is taken as soon as the user selects it (a click or the
    // keys), and again on a click after "Otros Colores". The current row a
    // list takes by itself when it gets the focus selects nothing and takes
    // no colour.
    connect(listaFondo_, &QListWidget::itemSelectionChanged, this,
            [this] { fcColorListFondoClick(FilaSeleccionada(listaFondo_)); });
    connect(listaLetra_, &QListWidget::itemSelectionChanged, this,
            [this] { fcColorListLetraClick(FilaSeleccionada(listaLetra_)); });
    connect(listaFondo_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { fcColorListFondoClick(listaFondo_->row(item)); });
    connect(cbEstilo_, &QComboBox::currentIndexChanged, this, &TFormColor::ComboBoxEstiloChange);
    connect(otros, &QPushButton::clicked, this, &TFormColor::BOtrosColoresClick);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancelar, &QPushButton::clicked, this, &TFormColor::reject);
}

void TFormColor::reject() { done(2); }

void TFormColor::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
}

void TFormColor::FormActivate() {
    if (EstiloFondo < 0 || EstiloFondo >= NumEstilosPincel) EstiloFondo = 0;
    PintarMuestra();
    SeleccionarColor(listaFondo_, ColorFondo);
    SeleccionarColor(listaLetra_, ColorLetra);
    const QSignalBlocker bloqueo(cbEstilo_);
    cbEstilo_->clear();
    for (const NombreEstilo& n : kNombresEstilo) cbEstilo_->addItem(QDesdeAnsi(Traducir(n.clave, n.defecto)));
    cbEstilo_->setCurrentIndex(EstiloFondo);
}

void TFormColor::fcColorListFondoClick(int fila) {
    if (fila < 0 || fila >= NumColoresLista) return;
    ColorFondo = ColorDeLista(fila);
    PintarMuestra();
}

void TFormColor::fcColorListLetraClick(int fila) {
    if (fila < 0 || fila >= NumColoresLista) return;
    ColorLetra = ColorDeLista(fila);
    PintarMuestra();
}

void TFormColor::ComboBoxEstiloChange(int indice) {
    if (indice < 0 || indice >= NumEstilosPincel) return;
    EstiloFondo = indice;
    PintarMuestra();
}

void TFormColor::BOtrosColoresClick() {
    const QColor c = QColorDialog::getColor(QColorDeValor(ColorFondo), this);
    if (!c.isValid()) return;
    ColorFondo = ValorDeQColor(c);
    PintarMuestra();
}

void TFormColor::PintarMuestra() { muestras_->Pintar(ColorFondo, EstiloFondo, ColorLetra); }

// ---- A table row's colours ----

void LeerColoresFila(TFormColor& dialogo, Tabla& t) {
    dialogo.ColorFondo = ColorDeTexto(t.Campo("COLORFONDO").ComoTexto(), dialogo.ColorFondo);
    const int32_t estilo = t.Campo("ESTILOFOND").ComoEntero();
    dialogo.EstiloFondo = estilo >= 0 && estilo < NumEstilosPincel ? estilo : 0;
    dialogo.ColorLetra = ColorDeTexto(t.Campo("COLORFUENT").ComoTexto(), dialogo.ColorLetra);
}

bool GrabarColoresFila(const TFormColor& dialogo, Tabla& t) {
    t.Editar();
    t.Campo("COLORFONDO").AsignarTexto(std::to_string(dialogo.ColorFondo));
    t.Campo("ESTILOFOND").Asignar(dialogo.EstiloFondo);
    t.Campo("COLORFUENT").AsignarTexto(std::to_string(dialogo.ColorLetra));
    if (t.Grabar()) return true;
    t.Cancelar();
    return false;
}

}  // namespace medranto
