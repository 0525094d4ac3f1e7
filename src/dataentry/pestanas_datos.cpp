#include "dataentry/pestanas_datos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <array>

#include "platform/grid/delegado_rejilla.h"

namespace medranto {

namespace {

// Red, green and blue of each page's tab.
constexpr std::array<std::array<int, 3>, 12> kColores = {{
    {255, 200, 200}, {200, 255, 200}, {200, 255, 255}, {230, 200, 255}, {255, 230, 200}, {230, 255, 200},
    {255, 255, 200}, {255, 200, 255}, {200, 230, 255}, {200, 255, 230}, {200, 200, 255}, {255, 200, 230},
}};

// The focus as the page control gives it to a page it shows: the widget
// of the page that had it last, else the first one the Tab key reaches.
void EnfocarPagina(QWidget& pagina) {
    if (QWidget* ultimo = pagina.focusWidget()) return ultimo->setFocus(Qt::OtherFocusReason);
    for (QWidget* w = pagina.nextInFocusChain(); w && w != &pagina; w = w->nextInFocusChain()) {
        const bool tab = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        if (tab && pagina.isAncestorOf(w) && w->isVisible() && w->isEnabled()) return w->setFocus(Qt::OtherFocusReason);
    }
}

// While the pages change, the tab bar holds the focus that was in the page
// shown. A page hidden with the focus inside hands it to the next widget of
// the window, outside the tabs: the solution frame, which took it for the
// user's entry (it runs the checks of the input, and with faults listed
// sends the focus back to the tab bar, where the keys then went). The new
// page takes the focus after, unless showing it placed the focus already.
class FocoEnBarra {
public:
    FocoEnBarra(QTabBar& barra, bool cambia) : barra_(barra) {
        const auto* pestanas = qobject_cast<const QTabWidget*>(barra.parentWidget());
        const QWidget* pagina = pestanas ? pestanas->currentWidget() : nullptr;
        tomada_ = cambia && pagina && pagina->isAncestorOf(QApplication::focusWidget());
        if (tomada_) barra.setFocus(Qt::OtherFocusReason);
    }
    ~FocoEnBarra() {
        if (!tomada_ || !barra_.hasFocus()) return;
        if (QWidget* pagina = static_cast<QTabWidget*>(barra_.parentWidget())->currentWidget()) EnfocarPagina(*pagina);
    }
    FocoEnBarra(const FocoEnBarra&) = delete;
    FocoEnBarra& operator=(const FocoEnBarra&) = delete;

private:
    QTabBar& barra_;
    bool tomada_ = false;
};

}  // namespace

QColor ColorPestana(int pagina) {
    if (pagina < 0 || pagina >= static_cast<int>(kColores.size())) return Qt::white;
    const auto& c = kColores[static_cast<std::size_t>(pagina)];
    return QColor(c[0], c[1], c[2]);
}

void BarraPestanas::paintEvent(QPaintEvent* e) {
    if (!dibujoPropio) return QTabBar::paintEvent(e);
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i)) continue;
        const QRect marco = tabRect(i).adjusted(0, 3, 0, 1);
        const QColor color = ColorPestana(i);
        pintor.setPen(color);
        pintor.setBrush(color);
        pintor.drawRoundedRect(marco, 4, 4);
        QFont fuente = font();
        fuente.setBold(i == currentIndex());
        pintor.setFont(fuente);
        pintor.setPen(Qt::black);
        pintor.drawText(marco, Qt::AlignCenter, tabText(i));
    }
}

void BarraPestanas::mousePressEvent(QMouseEvent* e) {
    const int elegida = tabAt(e->position().toPoint());
    const FocoEnBarra foco(*this, e->button() == Qt::LeftButton && elegida >= 0 && elegida != currentIndex());
    QTabBar::mousePressEvent(e);
}

PestanasDatos::PestanasDatos(QWidget* padre) : QTabWidget(padre) {
    setTabBar(new BarraPestanas(this));
    connect(this, &QTabWidget::currentChanged, this, [this](int nueva) {
        const int anterior = actual_;
        actual_ = nueva;
        if (!desdeCodigo_ && nueva != anterior && AlCambiarUsuario) AlCambiarUsuario(anterior, nueva);
    });
}

// Ctrl+Tab and Ctrl+Shift+Tab, the keys that change pages, show the next or
// the previous page whose tab is shown: Qt's own step also lands on a
// hidden one, a page the timetable does not use.
void PestanasDatos::keyPressEvent(QKeyEvent* e) {
    if (!TabConControl(*e)) return QTabWidget::keyPressEvent(e);
    const FocoEnBarra foco(*tabBar(), true);
    const int paso = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    for (int k = 1; k < count(); ++k) {
        const int i = ((currentIndex() + paso * k) % count() + count()) % count();
        if (!isTabVisible(i) || !isTabEnabled(i)) continue;
        setCurrentIndex(i);
        break;
    }
    e->accept();
}

void PestanasDatos::MostrarDesdeCodigo(int pagina) {
    desdeCodigo_ = true;
    setCurrentIndex(pagina);
    actual_ = currentIndex();
    desdeCodigo_ = false;
}

void PestanasDatos::FijarVisibleDesdeCodigo(int pagina, bool visible) {
    desdeCodigo_ = true;
    setTabVisible(pagina, visible);
    actual_ = currentIndex();
    desdeCodigo_ = false;
}

void PestanasDatos::DibujoPropio(bool propio) {
    static_cast<BarraPestanas*>(tabBar())->dibujoPropio = propio;
    tabBar()->update();
}

}  // namespace medranto
