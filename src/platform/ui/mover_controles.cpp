/*
 * Turns mouse and key events into new geometries for one selected control. Presses reach it two
 * ways, through the event filter on registered controls and through the handle widgets, and both
 * fill the same drag state: start point, starting geometry and handle index. Arrastrar computes
 * each geometry from that state and Soltar clears it before announcing the result. Recolocar must
 * follow a geometry change, since the handles are separate widgets that do not follow the control.
 */
#include "platform/ui/mover_controles.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace medranto {

namespace {

constexpr int kLadoAsa = 6;
constexpr int kMinimo = 4;  // smallest width or height a resize leaves

// Handles in order: corners and edge middles; which edges each one drags.
struct Bordes {
    bool izquierda, arriba, derecha, abajo;
};
// The order must match PuntoAsa and the cursors in Asa: clockwise from the top left corner, so 4
// is the bottom right corner and drags right and bottom.
constexpr std::array<Bordes, 8> kBordes = {{{true, true, false, false}, {false, true, false, false},
                                            {false, true, true, false}, {false, false, true, false},
                                            {false, false, true, true},  {false, false, false, true},
                                            {true, false, false, true},  {true, false, false, false}}};

// QRect's right() and bottom() are the last pixels inside, hence the + 1: for a 100 by 20
// rectangle at the origin, handle 4 is at (100, 20).
QPoint PuntoAsa(const QRect& r, int i) {
    const int xs[3] = {r.left(), r.center().x(), r.right() + 1};
    const int ys[3] = {r.top(), r.center().y(), r.bottom() + 1};
    constexpr int col[8] = {0, 1, 2, 2, 2, 1, 0, 0};
    constexpr int fil[8] = {0, 0, 0, 1, 2, 2, 2, 1};
    return {xs[col[i]], ys[fil[i]]};
}

}  // namespace

class MoverControles::Asa : public QWidget {
public:
    Asa(MoverControles& dueno, int indice) : dueno_(dueno), indice_(indice) {
        setFixedSize(kLadoAsa, kLadoAsa);
        setCursor(indice % 4 == 1 ? Qt::SizeVerCursor : indice % 4 == 3 ? Qt::SizeHorCursor
                  : indice % 4 == 0 ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
        hide();
    }
    QColor color = QColor(0, 0, 128);

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color); }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !dueno_.habilitado_ || !dueno_.objetivo_) return;
        dueno_.asaArrastrada_ = indice_;
        dueno_.arrastrando_ = true;
        dueno_.cambiado_ = false;
        dueno_.inicio_ = e->globalPosition().toPoint();
        dueno_.geometriaInicial_ = dueno_.objetivo_->geometry();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (dueno_.arrastrando_) dueno_.Arrastrar(e->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent*) override { dueno_.Soltar(); }

private:
    MoverControles& dueno_;
    int indice_;
};

MoverControles::MoverControles(QObject* padre) : QObject(padre) {}

MoverControles::~MoverControles() {
    // The handles belong to the selected control's parent, which may have deleted them already;
    // their QPointer is then null and the delete does nothing.
    for (const QPointer<Asa>& a : asas_) delete a.data();
}

void MoverControles::Registrar(QWidget* control) {
    if (!control || Registrado(control)) return;
    // Plain pointers are kept, so a control has to be unregistered before it is destroyed.
    controles_.push_back(control);
    control->installEventFilter(this);
    control->setFocusPolicy(Qt::ClickFocus);
}

void MoverControles::Desregistrar(QWidget* control) {
    const auto i = std::find(controles_.begin(), controles_.end(), control);
    if (i == controles_.end()) return;
    controles_.erase(i);
    control->removeEventFilter(this);
    if (objetivo_ == control) Seleccionar(nullptr);
}

bool MoverControles::Registrado(const QWidget* control) const {
    return std::find(controles_.begin(), controles_.end(), control) != controles_.end();
}

void MoverControles::Habilitar(bool si) {
    habilitado_ = si;
    for (const QPointer<Asa>& a : asas_)
        if (a) {
            a->color = si ? QColor(0, 0, 128) : QColor(128, 128, 128);
            a->update();
        }
}

void MoverControles::Seleccionar(QWidget* control) {
    if (control && !Registrado(control)) control = nullptr;
    const bool cambia = control != objetivo_;
    objetivo_ = control;
    // Runs even when the selection stays the same, so selecting again also refreshes the handles;
    // only a real change is announced.
    Recolocar();
    if (cambia) emit objetivoCambiado(objetivo_);
}

void MoverControles::Recolocar() {
    QWidget* padre = objetivo_ ? objetivo_->parentWidget() : nullptr;
    for (int i = 0; i < 8; ++i) {
        QPointer<Asa>& a = asas_[static_cast<std::size_t>(i)];
        if (!padre) {
            if (a) a->hide();
            continue;
        }
        if (!a) {
            a = new Asa(*this, i);
            a->setObjectName(QStringLiteral("Asa%1").arg(i));
        }
        // setParent hides the widget, so show() has to come after it.
        if (a->parentWidget() != padre) a->setParent(padre);
        a->color = habilitado_ ? QColor(0, 0, 128) : QColor(128, 128, 128);
        a->move(objetivo_->mapTo(padre, PuntoAsa(objetivo_->rect(), i)) - QPoint(kLadoAsa / 2, kLadoAsa / 2));
        a->show();
        a->raise();
    }
}

// Rounds to the nearest grid multiple, halves away from zero. Division truncates towards zero, so
// the half step takes the sign of v: with a grid of 8, 11 gives 8, 12 gives 16 and -12 gives -16.
int MoverControles::Ajustar(int v) const {
    if (rejilla_ <= 1) return v;
    const int n = (v + (v >= 0 ? rejilla_ / 2 : -rejilla_ / 2)) / rejilla_;
    return n * rejilla_;
}

bool MoverControles::eventFilter(QObject* objeto, QEvent* e) {
    auto* control = qobject_cast<QWidget*>(objeto);
    if (!control || !Registrado(control)) return false;
    switch (e->type()) {
        case QEvent::MouseButtonPress: return PulsarControl(control, static_cast<QMouseEvent*>(e));
        case QEvent::MouseMove:
            if (!arrastrando_ || control != objetivo_) return false;
            Arrastrar(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            if (!arrastrando_) return false;
            Soltar();
            return true;
        case QEvent::KeyPress: return control == objetivo_ && PulsarTecla(static_cast<QKeyEvent*>(e));
        default: return false;
    }
}

bool MoverControles::PulsarControl(QWidget* control, QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return false;
    emit pulsado(control, e->position().toPoint());
    // Registrado compares pointers only and is tested first, so a control the handler has
    // unregistered is not touched again.
    if (!Registrado(control) || control->isHidden()) return true;  // the handler took it away
    Seleccionar(control);
    control->setFocus();
    // While disabled, a press still selects and focuses the control but starts no drag.
    arrastrando_ = habilitado_;
    cambiado_ = false;
    asaArrastrada_ = -1;
    inicio_ = e->globalPosition().toPoint();
    geometriaInicial_ = control->geometry();
    return true;
}

void MoverControles::Arrastrar(const QPoint& global) {
    if (!objetivo_) return;
    // Measured in global coordinates from the start of the drag: the control moves under the
    // pointer, and snapping from its current place would add up rounding errors.
    const QPoint d = global - inicio_;
    QRect r = geometriaInicial_;
    if (asaArrastrada_ < 0) {
        r.moveTopLeft(QPoint(Ajustar(r.left() + d.x()), Ajustar(r.top() + d.y())));
    } else {
        const Bordes& b = kBordes[static_cast<std::size_t>(asaArrastrada_)];
        // The opposite edge stays put and the minimum wins over the grid: with left 10 and right
        // 29, left stops at 26, a width of 4.
        if (b.izquierda) r.setLeft(std::min(Ajustar(r.left() + d.x()), r.right() + 1 - kMinimo));
        if (b.arriba) r.setTop(std::min(Ajustar(r.top() + d.y()), r.bottom() + 1 - kMinimo));
        // Snaps the edge just past the last pixel: with a grid of 8, right 27 dragged by 3 gives
        // edge 31, snapped to 32, so right becomes 31.
        if (b.derecha) r.setRight(std::max(Ajustar(r.right() + 1 + d.x()), r.left() + kMinimo) - 1);
        if (b.abajo) r.setBottom(std::max(Ajustar(r.bottom() + 1 + d.y()), r.top() + kMinimo) - 1);
    }
    // A click without movement leaves cambiado_ false, so Soltar announces nothing.
    if (r == objetivo_->geometry()) return;
    objetivo_->setGeometry(r);
    cambiado_ = true;
    Recolocar();
}

void MoverControles::Soltar() {
    const bool cambiado = cambiado_;
    const int estado = asaArrastrada_ < 0 ? Movido : Redimensionado;
    // Cleared before the signal, so its handlers find the drag already over.
    arrastrando_ = cambiado_ = false;
    asaArrastrada_ = -1;
    if (!cambiado) return;
    emit finMovimiento(estado);
    Recolocar();
}

// Every key is announced, but only arrows are consumed, even while disabled; the rest go on to the
// control. Arrow steps ignore the grid.
bool MoverControles::PulsarTecla(QKeyEvent* e) {
    emit teclaPulsada(e->key());
    int dx = 0, dy = 0;
    switch (e->key()) {
        case Qt::Key_Left: dx = -1; break;
        case Qt::Key_Right: dx = 1; break;
        case Qt::Key_Up: dy = -1; break;
        case Qt::Key_Down: dy = 1; break;
        default: return false;
    }
    // Checked after the signal, whose handler may have cleared the selection.
    if (!habilitado_ || !objetivo_) return true;
    QRect r = objetivo_->geometry();
    const bool redimensionar = e->modifiers() & Qt::ShiftModifier;
    if (redimensionar) {
        r.setWidth(std::max(kMinimo, r.width() + dx));
        r.setHeight(std::max(kMinimo, r.height() + dy));
    } else {
        r.translate(dx, dy);
    }
    objetivo_->setGeometry(r);
    emit finMovimiento(redimensionar ? Redimensionado : Movido);
    Recolocar();
    return true;
}

}  // namespace medranto
