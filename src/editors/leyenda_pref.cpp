/*
 * Paints the legend strip and supplies, through ColoresCodigoPref, the colours that both the strip
 * and the map cells use for a code. A paint draws both groups of swatches, the common codes from
 * pixel 0 and the capacities right after them, and the widget's width alone decides whether the
 * second group is seen. Mostrar sets that width, and a width of 0 hides the strip, which is its
 * state after construction.
 */
#include "editors/leyenda_pref.h"

#include <QPainter>
#include <array>

#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

constexpr char kCodigos[] = ".pxzado";
constexpr char kCapacidades[] = "123456789";
constexpr int kAlto = 16;

// The swatches of a group of codes share its pixels evenly from `desde` on.
void PintarGrupo(QPainter& p, const char* codigos, int n, int desde, int ancho) {
    // Both edges are computed afresh from i, so rounding does not add up and neighbours meet
    // without a gap: 7 codes in 82 pixels end at 11, 23, 35, 46, 58, 70 and 82.
    for (int i = 0; i < n; ++i) {
        const QRect r(desde + i * ancho / n, 0, (i + 1) * ancho / n - i * ancho / n, kAlto);
        const ColoresPref c = ColoresCodigoPref(codigos[i]);
        p.fillRect(r, c.fondo);
        p.setPen(c.texto);
        p.drawText(r, Qt::AlignCenter, QString(QLatin1Char(codigos[i])));
    }
}

QString Significados() {
    const std::array<std::array<const char*, 3>, 8> textos = {{
        {".", "SLeyendaLibre", "libre"},
        {"p", "SLeyendaEvitar", "evitar si es posible"},
        {"x", "SLeyendaProhibida", "prohibida"},
        {"z", "SLeyendaAbsProhibida", "absolutamente prohibida"},
        {"a", "SLeyendaPrincipio", "al principio del intervalo"},
        {"d", "SLeyendaFinal", "al final del intervalo"},
        {"o", "SLeyendaObligatoria", "sesi\xF3n obligatoria"},
        {"1-9", "SLeyendaCapacidad", "capacidad del aula"},
    }};
    QStringList lineas;
    for (const auto& [codigo, clave, texto] : textos)
        lineas << QString::fromLatin1(codigo) + QStringLiteral(": ") + QDesdeAnsi(Traducir(clave, texto));
    return lineas.join(QLatin1Char('\n'));
}

}  // namespace

ColoresPref ColoresCodigoPref(char codigo) {
    switch (codigo) {
        case '.': return {QColor(255, 255, 245), Qt::black};
        case 'p': return {QColor(128, 128, 128), Qt::white};
        case 'x': return {QColor(255, 0, 0), Qt::white};
        case 'z': return {QColor(128, 0, 128), Qt::white};
        case 'a': return {QColor(255, 255, 0), Qt::black};
        case 'd': return {QColor(0, 255, 255), Qt::black};
        case 'o': return {QColor(0, 0, 128), Qt::white};
        default: break;
    }
    // The capacity digits share one look, and a character outside the known codes falls through to
    // grey, so a cell can be painted whatever it holds.
    if (codigo >= '1' && codigo <= '9') return {Qt::black, Qt::white};
    return {QColor(192, 192, 192), Qt::black};
}

LeyendaPref::LeyendaPref(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("ImagePref"));
    setFixedHeight(kAlto);
    setToolTip(Significados());
    Mostrar(0);
}

void LeyendaPref::Mostrar(int ancho) {
    setFixedWidth(ancho);
    setVisible(ancho > 0);
}

void LeyendaPref::paintEvent(QPaintEvent* /*evento*/) {
    QPainter p(this);
    // The - 1 leaves out the literal's closing NUL, which would otherwise get a swatch.
    PintarGrupo(p, kCodigos, static_cast<int>(sizeof kCodigos) - 1, 0, AnchoCodigos);
    PintarGrupo(p, kCapacidades, static_cast<int>(sizeof kCapacidades) - 1, AnchoCodigos,
                AnchoConCapacidades - AnchoCodigos);
}

}  // namespace medranto
