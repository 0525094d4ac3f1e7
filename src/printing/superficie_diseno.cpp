/*
 * Builds and runs an editing surface on which labelled elements are placed, moved, resized,
 * restyled and deleted over a dotted band. A fixed pool of hidden labels is created once, and a
 * slot counts as taken while its label is not hidden. Callers load slots and the band in layout
 * units, register them with the mover, and later read rectangles and fonts back; geometry on
 * screen is those units times `zoom`. A new element takes two steps: its button reserves a slot,
 * and the next press on the surface drops it there. Font commands and deletion act on the pair
 * `CodigoSeleccionado` and `ElementoSeleccionado`, which the mover's signals keep up to date.
 */
#include "printing/superficie_diseno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cmath>

#include "platform/ui/grupo_botones.h"
#include "platform/ui/mover_controles.h"
#include "platform/ui/panel_pintura.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

constexpr int kMargenBanda = 2;
// Bounds the search in `LineaRejilla`: with a step of 5, values from 5000 up come back unsnapped.
constexpr int kMaxPasosRejilla = 1000;
constexpr const char* kTamanos[] = {"8", "9", "10", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};

// Both conversions cut towards zero, so a round trip can lose a unit: 7 at zoom 1.5 becomes 10
// pixels, and 10 pixels read back as 6.
int PorZoom(int v, float zoom) { return static_cast<int>(static_cast<float>(v) * zoom); }
int SinZoom(int v, float zoom) { return static_cast<int>(static_cast<float>(v) / zoom); }

// The grid line below (`haciaAbajo`) or above a value lying strictly between
// two lines; the value itself when it is on a line or too far.
int LineaRejilla(int v, int g, bool haciaAbajo) {
    // With a step of 5, 13 lies between 10 and 15 and gives 10 downwards or 15 upwards. A negative
    // value matches no interval and is returned unchanged.
    for (int n = 0; n < kMaxPasosRejilla; ++n)
        if (g * n < v && v < g * (n + 1)) return haciaAbajo ? g * n : g * (n + 1);
    return v;
}

// An element: its caption in its own font, black, framed by a single line,
// over the band's dots.
class Rotulo : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Replaces the label's own painting, so the margin set on the label counts only in its size
    // hint, not in where the text is drawn.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(Qt::black);
        p.drawText(rect().adjusted(2, 1, -1, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
        // A one-pixel outline is drawn one pixel past the rectangle's width and height, so without
        // the -1 the right and bottom sides would fall outside the label.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace

SuperficieDiseno::SuperficieDiseno(const ParametrosSuperficie& p, QWidget* ventana)
    : QObject(ventana), p_(p), codigos_(static_cast<std::size_t>(p.huecos), 0),
      tamanoAutomatico_(static_cast<std::size_t>(p.huecos), false) {
    ScrollBox1 = new QScrollArea(ventana);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    lienzo_ = new QWidget;
    QPalette gris = lienzo_->palette();
    gris.setColor(QPalette::Window, QColor(160, 160, 160));
    lienzo_->setPalette(gris);
    lienzo_->setAutoFillBackground(true);
    // The scroll area takes ownership of the canvas, which is why the canvas is created without a
    // parent.
    ScrollBox1->setWidget(lienzo_);
    PanelCelda = new PanelPintura(lienzo_);
    PanelCelda->setObjectName(QStringLiteral("PanelCelda"));
    PanelCelda->FijarColor(p.colorBanda);
    connect(PanelCelda, &PanelPintura::pintar, this, &SuperficieDiseno::PanelCeldaPaint);
    for (int i = 0; i < p.huecos; ++i) {
        auto* l = new Rotulo(PanelCelda);
        l->setObjectName(QStringLiteral("Elemento%1").arg(i));
        l->setMargin(2);
        l->hide();
        Elementos.push_back(l);
    }

    SizeCtrl1 = new MoverControles(this);
    connect(SizeCtrl1, &MoverControles::pulsado, this, &SuperficieDiseno::SizeCtrl1MouseDown);
    connect(SizeCtrl1, &MoverControles::objetivoCambiado, this, &SuperficieDiseno::SizeCtrl1TargetChange);
    connect(SizeCtrl1, &MoverControles::finMovimiento, this, &SuperficieDiseno::SizeCtrl1EndSizeMove);
    connect(SizeCtrl1, &MoverControles::teclaPulsada, this, [this](int tecla) { UltimaTecla = tecla; });

    CBAjustarRejilla = new QCheckBox(QStringLiteral("Ajustar a la rejilla"), ventana);
    CBAjustarRejilla->setObjectName(QStringLiteral("CBAjustarRejilla"));
    CBAjustarRejilla->setChecked(true);
    connect(CBAjustarRejilla, &QCheckBox::clicked, PanelCelda, qOverload<>(&QWidget::update));
    EdTamRejilla = new QSpinBox(ventana);
    EdTamRejilla->setObjectName(QStringLiteral("EdTamRejilla"));
    EdTamRejilla->setRange(2, 100);
    EdTamRejilla->setValue(5);
    // Connected after the initial value is set, so the mover first gets its step from the band's
    // paint. Here it gets the unscaled value, which the repaint requested next replaces with the
    // zoomed one.
    connect(EdTamRejilla, &QSpinBox::valueChanged, this, [this](int v) {
        SizeCtrl1->FijarRejilla(v);
        PanelCelda->update();
    });

    FontCombo = new QFontComboBox(ventana);
    FontCombo->setObjectName(QStringLiteral("FontCombo"));
    connect(FontCombo, &QFontComboBox::currentFontChanged, this, &SuperficieDiseno::FontComboChange);
    FontSizeCombo = new QComboBox(ventana);
    FontSizeCombo->setObjectName(QStringLiteral("FontSizeCombo"));
    FontSizeCombo->setEditable(true);
    for (const char* t : kTamanos) FontSizeCombo->addItem(QString::fromLatin1(t));
    // Connected once the list is filled, because adding the first size already changes the current
    // text.
    connect(FontSizeCombo, &QComboBox::currentTextChanged, this, &SuperficieDiseno::FontSizeComboChange);
    BFuente = new QPushButton(QStringLiteral("&Fuente"), ventana);
    BFuente->setObjectName(QStringLiteral("BFuente"));
    // Inside a dialog a push button is auto-default, and Enter could press it; this keeps Enter
    // away from the designer's commands.
    BFuente->setAutoDefault(false);
    connect(BFuente, &QPushButton::clicked, this, &SuperficieDiseno::BFuente0Click);
    BBorrar = new QPushButton(QStringLiteral("&Borrar elemento"), ventana);
    BBorrar->setObjectName(QStringLiteral("BBorrar"));
    BBorrar->setAutoDefault(false);
    connect(BBorrar, &QPushButton::clicked, this, &SuperficieDiseno::BBorrarClick);

    fcButtonGroup1 = new GrupoBotones(p.filasBotones, ventana);
    fcButtonGroup1->setObjectName(QStringLiteral("fcButtonGroup1"));
    Botones.assign(p.elementos.size(), nullptr);
    std::vector<int> orden(p.ordenBotones.begin(), p.ordenBotones.end());
    // Without an explicit order the buttons follow the element table, codes 1 to its size.
    if (orden.empty())
        for (int c = 1; c <= static_cast<int>(p.elementos.size()); ++c) orden.push_back(c);
    for (int codigo : orden) {
        // Codes are 1-based indexes into the element table and must not exceed its size. A code
        // below 1, or an element without a button name, leaves a gap in the group, and the
        // element's entry in `Botones` stays null.
        const ElementoBoton* e = codigo >= 1 ? &p.elementos[static_cast<std::size_t>(codigo - 1)] : nullptr;
        if (!e || !e->boton) {
            fcButtonGroup1->Saltar();
            continue;
        }
        QPushButton* b = fcButtonGroup1->Anadir(QString::fromLatin1(e->boton), QString::fromUtf8(e->texto));
        Botones[static_cast<std::size_t>(codigo - 1)] = b;
        connect(b, &QPushButton::clicked, this, [this, codigo] { BotonElemento(codigo); });
    }
}

// Fills one slot from stored data, with `r` in layout units. A code outside the table empties the
// slot: code 0, no text, hidden. A valid element keeps its stored size, so automatic sizing is
// switched off for it.
void SuperficieDiseno::CargarElemento(int hueco, int codigo, const QFont& fuente, const QRect& r) {
    QLabel* l = Elementos[static_cast<std::size_t>(hueco)];
    const bool valido = codigo >= 1 && codigo <= static_cast<int>(p_.elementos.size());
    codigos_[static_cast<std::size_t>(hueco)] = valido ? codigo : 0;
    l->setText(valido ? QString::fromUtf8(p_.elementos[static_cast<std::size_t>(codigo - 1)].rotulo) : QString());
    l->setToolTip(QStringLiteral("hintttee"));
    l->setFont(fuente);
    PrepararAspecto(l, valido ? codigo : 0);
    l->setGeometry(PorZoom(r.left(), zoom), PorZoom(r.top(), zoom), PorZoom(r.width(), zoom), PorZoom(r.height(), zoom));
    tamanoAutomatico_[static_cast<std::size_t>(hueco)] = !valido;
    l->setVisible(valido);
    // Slots loaded later end up on top of earlier ones where they overlap.
    l->raise();
}

void SuperficieDiseno::ColocarBanda(int ancho, int alto) {
    // Each side is checked on its own: a width below 10 becomes 150 and a height below 10 becomes
    // 25, so an empty layout still shows a usable band.
    PanelCelda->setGeometry(kMargenBanda, kMargenBanda, PorZoom(ancho < 10 ? 150 : ancho, zoom),
                            PorZoom(alto < 10 ? 25 : alto, zoom));
    AjustarLienzo();
    PanelCelda->update();
}

QSize SuperficieDiseno::TamanoBanda() const {
    return {SinZoom(PanelCelda->width(), zoom), SinZoom(PanelCelda->height(), zoom)};
}

// Asks for the explicit hidden state, not for visibility: a child of a window that is not shown
// yet is not visible, though its slot is taken.
bool SuperficieDiseno::EnUso(int hueco) const { return !Elementos[static_cast<std::size_t>(hueco)]->isHidden(); }

QRect SuperficieDiseno::Rectangulo(int hueco) const {
    const QRect g = Elementos[static_cast<std::size_t>(hueco)]->geometry();
    // Converts both edges and not the width, then subtracts 1 because the two-point rectangle
    // includes its last pixel. At zoom 2, left 20 and width 100 give 10 to 59, a width of 50.
    return QRect(QPoint(SinZoom(g.left(), zoom), SinZoom(g.top(), zoom)),
                 QPoint(SinZoom(g.left() + g.width(), zoom) - 1, SinZoom(g.top() + g.height(), zoom) - 1));
}

QFont SuperficieDiseno::Fuente(int hueco) const { return Elementos[static_cast<std::size_t>(hueco)]->font(); }

// Brings the mover in line with the slots, so it has to run after loading has shown or hidden
// labels.
void SuperficieDiseno::RegistrarElementos() {
    SizeCtrl1->Registrar(PanelCelda);
    for (int i = 0; i < p_.huecos; ++i) {
        QLabel* l = Elementos[static_cast<std::size_t>(i)];
        if (EnUso(i)) SizeCtrl1->Registrar(l);
        else SizeCtrl1->Desregistrar(l);
    }
}

// Cancels a pending placement as well as the selection. `ElementoSeleccionado` keeps its old slot,
// but code 0 makes `Seleccionado` return null.
void SuperficieDiseno::Deseleccionar() {
    ElementoPendiente = -1;
    CodigoSeleccionado = 0;
    PanelCelda->unsetCursor();
    fcButtonGroup1->Soltar();
    SizeCtrl1->Seleccionar(nullptr);
}

void SuperficieDiseno::MostrarFuente(const QFont& f) {
    // Without the blockers, showing an element's font would run the change handlers, which write
    // to the selected element and report a font change.
    const QSignalBlocker a(FontCombo), b(FontSizeCombo);
    FontCombo->setCurrentFont(f);
    FontSizeCombo->setEditText(QString::number(f.pointSize()));
}

// An element button: the first unused slot waits for a press on the band.
void SuperficieDiseno::BotonElemento(int codigo) {
    // The reserved slot stays hidden until it is dropped, so pressing another button first finds
    // the same slot and replaces the pending choice. With all slots taken, the request is dropped
    // and the button released.
    int hueco = 0;
    while (hueco < p_.huecos && EnUso(hueco)) ++hueco;
    if (hueco == p_.huecos) return Deseleccionar();
    QLabel* l = Elementos[static_cast<std::size_t>(hueco)];
    codigos_[static_cast<std::size_t>(hueco)] = codigo;
    l->setText(QString::fromUtf8(p_.elementos[static_cast<std::size_t>(codigo - 1)].rotulo));
    l->setToolTip(QStringLiteral("hintttee"));
    PrepararAspecto(l, codigo);
    const ElementoBoton& e = p_.elementos[static_cast<std::size_t>(codigo - 1)];
    if (e.ancho > 0) l->resize(e.ancho, e.alto);
    ElementoPendiente = hueco;
    PanelCelda->setCursor(Qt::DragCopyCursor);
}

void SuperficieDiseno::SizeCtrl1MouseDown(QWidget* control, QPoint punto) {
    const int pulsado = HuecoDe(control);
    // A control that is no slot counts as the band.
    CodigoSeleccionado = pulsado < 0 ? CodigoBanda : codigos_[static_cast<std::size_t>(pulsado)];
    if (ElementoPendiente >= 0 && ElementoPendiente < p_.huecos) {
        const int hueco = ElementoPendiente;
        QLabel* l = Elementos[static_cast<std::size_t>(hueco)];
        // The point is relative to the pressed control. A press at (4, 6) on an element standing
        // at (30, 10) drops the new one at (34, 16) on the band.
        l->move(control == PanelCelda ? punto : control->mapTo(PanelCelda, punto));
        // Must be set before `AjustarTamano`, which does nothing for a slot not marked automatic.
        // Kinds with a fixed width keep the size given by their button.
        tamanoAutomatico_[static_cast<std::size_t>(hueco)] =
            p_.elementos[static_cast<std::size_t>(codigos_[static_cast<std::size_t>(hueco)] - 1)].ancho == 0;
        AjustarTamano(l);
        l->show();
        l->raise();
        SizeCtrl1->Registrar(l);
        Deseleccionar();
        PanelCelda->setFocus();
        return;
    }
    if (pulsado >= 0 && CodigoSeleccionado >= 1) MostrarFuente(Elementos[static_cast<std::size_t>(pulsado)]->font());
}

// The selected element is the control pressed, so two elements of one kind
// are told apart.
void SuperficieDiseno::SizeCtrl1TargetChange(QWidget* control) {
    const int hueco = HuecoDe(control);
    if (hueco >= 0) ElementoSeleccionado = hueco;
}

void SuperficieDiseno::SizeCtrl1EndSizeMove(int estado) {
    // When the callback answers true, the element skips clamping and snapping, and only the
    // mover's handles are put back round it.
    if (p_.devolverElemento && Seleccionado() && p_.devolverElemento(ElementoSeleccionado)) {
        SizeCtrl1->Recolocar();
        return;
    }
    // This is the step last set while painting the band, already zoomed. It is 1 when snapping is
    // switched off, and then neither the limits nor the snapping below apply.
    const int g = SizeCtrl1->rejilla();
    if (g > 1) {
        if (CodigoSeleccionado == CodigoBanda) {
            PanelCelda->move(std::max(0, PanelCelda->x()), std::max(0, PanelCelda->y()));
        } else if (QLabel* l = Seleccionado()) {
            QRect r = l->geometry();
            r.moveTo(std::max(0, r.left()), std::max(0, r.top()));
            // `right()` is left plus width minus 1, hence the +1. On a band 200 wide, an element
            // at 180 with width 50 is moved back to 150.
            if (r.right() + 1 > PanelCelda->width()) r.moveLeft(PanelCelda->width() - r.width());
            if (r.bottom() + 1 > PanelCelda->height()) r.moveTop(PanelCelda->height() - r.height());
            const bool izq = UltimaTecla == Qt::Key_Left, der = UltimaTecla == Qt::Key_Right;
            const bool arr = UltimaTecla == Qt::Key_Up, aba = UltimaTecla == Qt::Key_Down;
            if (estado == MoverControles::Movido) {
                if (izq || der) r.moveLeft(LineaRejilla(r.left(), g, izq));
                if (arr || aba) r.moveTop(LineaRejilla(r.top(), g, arr));
            } else {
                // Resizing snaps the far edge, not the size: left 12 and width 21 end at 33, which
                // Right with a step of 5 takes to 35, giving width 23.
                if (izq || der) r.setWidth(LineaRejilla(r.left() + r.width(), g, izq) - r.left());
                if (arr || aba) r.setHeight(LineaRejilla(r.top() + r.height(), g, arr) - r.top());
            }
            l->setGeometry(r);
            // A size chosen by hand must survive later font changes, so the slot stops following
            // its caption.
            if (estado == MoverControles::Redimensionado) tamanoAutomatico_[static_cast<std::size_t>(HuecoDe(l))] = false;
        }
    }
    if (CodigoSeleccionado == CodigoBanda) AjustarLienzo();
    SizeCtrl1->Recolocar();
    PanelCelda->update();
}

void SuperficieDiseno::PanelCeldaPaint(QPainter& p) {
    // Painting also sets the mover's step, so a change of zoom or grid reaches it through a
    // repaint. A size of 5 at zoom 1.5 gives 7.
    int g = static_cast<int>(static_cast<float>(EdTamRejilla->value()) * zoom);
    if (!CBAjustarRejilla->isChecked()) {
        SizeCtrl1->FijarRejilla(1);
        return;  // no dots: they would take the band's own colour
    }
    SizeCtrl1->FijarRejilla(g);
    // A small grid at a low zoom can be cut to 0, and the loops below would then never advance.
    g = std::max(g, 1);
    p.setPen(QColor(128, 128, 128));
    for (int x = 0; x < PanelCelda->width(); x += g)
        for (int y = 0; y < PanelCelda->height(); y += g) p.drawPoint(x, y);
}

void SuperficieDiseno::BFuente0Click() {
    QLabel* l = Seleccionado();
    if (!l) return;
    bool aceptada = false;
    const QFont f = QFontDialog::getFont(&aceptada, l->font(), BFuente->window());
    if (!aceptada) return;
    l->setFont(f);
    MostrarFuente(f);
    FuenteCambiada(l);
}

void SuperficieDiseno::FontComboChange() {
    QLabel* l = Seleccionado();
    if (!l) return;
    QFont f = l->font();
    // Changes the family in a copy of the element's font, so its size and style are kept.
    f.setFamily(FontCombo->currentFont().family());
    l->setFont(f);
    FuenteCambiada(l);
}

// A text that is no positive number leaves the size as it was: a font of
// size 0 draws nothing.
void SuperficieDiseno::FontSizeComboChange() {
    QLabel* l = Seleccionado();
    const int tamano = EnteroInicial(FontSizeCombo->currentText());
    if (!l || tamano <= 0) return;
    QFont f = l->font();
    f.setPointSize(tamano);
    l->setFont(f);
    FuenteCambiada(l);
}

void SuperficieDiseno::BBorrarClick() {
    QLabel* l = Seleccionado();
    if (!l) return;
    // Unregistered while still shown, then hidden, which frees the slot for the next element
    // button. The model callback still receives the slot number.
    SizeCtrl1->Desregistrar(l);
    l->hide();
    if (p_.borrarEnModelo) p_.borrarEnModelo(ElementoSeleccionado);
    CodigoSeleccionado = 0;
    PanelCelda->setFocus();
}

// The element the font commands and delete act on: only while an element
// (not the band, not nothing) was pressed last.
QLabel* SuperficieDiseno::Seleccionado() const {
    if (CodigoSeleccionado < 1 || CodigoSeleccionado > static_cast<int>(p_.elementos.size())) return nullptr;
    // The remembered slot may have been hidden since it was selected, so it is checked again here.
    if (ElementoSeleccionado < 0 || ElementoSeleccionado >= p_.huecos || !EnUso(ElementoSeleccionado)) return nullptr;
    return Elementos[static_cast<std::size_t>(ElementoSeleccionado)];
}

int SuperficieDiseno::HuecoDe(const QWidget* w) const {
    for (int i = 0; i < p_.huecos; ++i)
        if (Elementos[static_cast<std::size_t>(i)] == w) return i;
    return -1;
}

// An element placed since the layout was loaded follows its caption's size.
void SuperficieDiseno::AjustarTamano(QLabel* l) const {
    // `l` must be one of the slots, since its index is used unchecked.
    if (!tamanoAutomatico_[static_cast<std::size_t>(HuecoDe(l))]) return;
    const QSize s = l->sizeHint();
    // The size hint is in unscaled units: 60 by 17 at zoom 1.5 becomes 90 by 25.
    l->resize(PorZoom(s.width(), zoom), PorZoom(s.height(), zoom));
    SizeCtrl1->Recolocar();
}

void SuperficieDiseno::FuenteCambiada(QLabel* l) {
    // Resized before the callback, so a listener reading `Rectangulo` gets the new size.
    AjustarTamano(l);
    if (p_.fuenteCambiada) p_.fuenteCambiada();
}

// Fixed-size kinds (logos) are opaque grey, the others transparent.
void SuperficieDiseno::PrepararAspecto(QLabel* l, int codigo) {
    // Code 0, an empty slot, is tested first because it has no table entry.
    const bool opaco = codigo >= 1 && p_.elementos[static_cast<std::size_t>(codigo - 1)].ancho > 0;
    l->setAutoFillBackground(opaco);
    if (opaco) {
        QPalette gris = l->palette();
        gris.setColor(QPalette::Window, QColor(128, 128, 128));
        l->setPalette(gris);
    }
}

// The scrolled area keeps room round the band so it can grow.
void SuperficieDiseno::AjustarLienzo() {
    // Never smaller than the viewport, so the grey fills it. A band 300 wide at x 2 needs 341, but
    // a viewport of 500 gives 500.
    lienzo_->resize(std::max(PanelCelda->geometry().right() + 40, ScrollBox1->viewport()->width()),
                    std::max(PanelCelda->geometry().bottom() + 40, ScrollBox1->viewport()->height()));
}

}  // namespace medranto
