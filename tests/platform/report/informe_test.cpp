// Bands laid out on pages: colours, frames and the page number reach the
// laid-out elements and the painted page.
#include "platform/report/informe.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

using namespace medranto;

namespace {

// Painting needs a font database: one offscreen application for the file.
QGuiApplication& Aplicacion() {
    static int argc = 1;
    static char nombre[] = "informe_test";
    static char* argv[] = {nombre, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

}  // namespace

// Three bands, each asking for a new page: every page numbers itself; a
// filled rectangle without frame, a text on a coloured background and a
// maroon frame keep their colours on the page and paint them.
TEST(Informe, ColoresMarcosYNumeroDePagina) {
    Aplicacion();
    InformeBandas r;
    r.cabecera.alto = 0;
    Banda b;
    b.alto = 100;
    b.paginaNueva = true;
    Elemento& pagina = b.Texto({0, 0, 100, 20}, QStringLiteral("P.: "), QFont(QStringLiteral("Arial"), 10));
    pagina.numeroPagina = true;
    Elemento& fondo = b.Rectangulo({10, 30, 40, 40}, QBrush(QColor(0, 0, 255)));
    fondo.trazo = Qt::NoPen;
    Elemento& marco = b.Rectangulo({60, 30, 30, 30}, QBrush(Qt::white));
    marco.tinta = QColor(128, 0, 0);
    Elemento& texto = b.Texto({0, 80, 50, 15}, QStringLiteral("x"), QFont(QStringLiteral("Arial"), 8));
    texto.fondo = QColor(192, 192, 192);
    int n = 0;
    r.DetalleMientras(b, [&n] { return n++ < 3; });
    r.Preparar();
    ASSERT_EQ(r.paginas().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.paginas()[static_cast<std::size_t>(i)][0].texto, QStringLiteral("P.: %1").arg(i + 1));
    const ElementoColocado& f = r.paginas()[1][1];
    EXPECT_EQ(f.tipo, TipoElemento::Rectangulo);
    EXPECT_EQ(f.trazo, Qt::NoPen);
    EXPECT_EQ(f.fondo, QBrush(QColor(0, 0, 255)));
    EXPECT_EQ(r.paginas()[1][2].tinta, QColor(128, 0, 0));

    QImage hoja(r.hoja.Ancho(), r.hoja.Alto(), QImage::Format_RGB32);
    hoja.fill(Qt::white);
    QPainter p(&hoja);
    r.PintarPagina(p, 0);
    p.end();
    const QPoint origen = r.paginas()[0][1].caja.topLeft();
    EXPECT_EQ(hoja.pixelColor(origen + QPoint(20, 20)), QColor(0, 0, 255));
    EXPECT_EQ(hoja.pixelColor(origen + QPoint(0, 0)), QColor(0, 0, 255));  // no frame drawn over it
    const QRect m = r.paginas()[0][2].caja;
    EXPECT_EQ(hoja.pixelColor(m.topLeft() + QPoint(5, 0)), QColor(128, 0, 0));
    EXPECT_EQ(hoja.pixelColor(m.center()), QColor(Qt::white));
    EXPECT_EQ(hoja.pixelColor(r.paginas()[0][3].caja.topLeft() + QPoint(40, 2)), QColor(192, 192, 192));
}

// A band drawn at a smaller scale: its elements' boxes and fonts shrink
// from the band's corner, and the next band follows its smaller height.
TEST(Informe, BandaEscalada) {
    Aplicacion();
    InformeBandas r;
    r.cabecera.alto = 0;
    Banda b;
    b.alto = 200;
    b.escala = 0.5;
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(20);
    b.Texto({100, 40, 300, 24}, QStringLiteral("x"), arial);
    Banda siguiente;
    siguiente.Texto({10, 0, 50, 20}, QStringLiteral("y"), arial);
    int n = 0;
    r.Siguiente = [&]() -> Banda* { return n++ == 0 ? &b : n == 2 ? &siguiente : nullptr; };
    r.Preparar();
    ASSERT_EQ(r.paginas().size(), 1u);
    const PaginaColocada& p = r.paginas()[0];
    ASSERT_EQ(p.size(), 2u);
    const QPoint origen = p[1].caja.topLeft() - QPoint(10, 100);
    EXPECT_EQ(p[0].caja, QRect(origen + QPoint(50, 20), QSize(150, 12)));
    EXPECT_EQ(p[0].fuente.pixelSize(), 10);
    EXPECT_EQ(p[1].fuente.pixelSize(), 20);
}
