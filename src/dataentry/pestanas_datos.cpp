#include "dataentry/pestanas_datos.h"

#include <QPainter>
#include <array>

namespace medranto {

namespace {

// Red, green and blue of each page's tab.
constexpr std::array<std::array<int, 3>, 12> kColores = {{
    {255, 200, 200}, {200, 255, 200}, {200, 255, 255}, {230, 200, 255}, {255, 230, 200}, {230, 255, 200},
    {255, 255, 200}, {255, 200, 255}, {200, 230, 255}, {200, 255, 230}, {200, 200, 255}, {255, 200, 230},
}};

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

PestanasDatos::PestanasDatos(QWidget* padre) : QTabWidget(padre) {
    setTabBar(new BarraPestanas(this));
    connect(this, &QTabWidget::currentChanged, this, [this](int nueva) {
        const int anterior = actual_;
        actual_ = nueva;
        if (!desdeCodigo_ && nueva != anterior && AlCambiarUsuario) AlCambiarUsuario(anterior, nueva);
    });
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
