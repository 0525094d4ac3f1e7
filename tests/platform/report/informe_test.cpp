// Bands laid out on pages: colours, frames and the page number reach the
// laid-out elements and the painted page; group heads go on with their
// bands.
#include "platform/report/informe.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <utility>
#include <vector>

#include "comun/aplicacion_grafica.h"

using namespace medranto;

// Three bands, each asking for a new page: every page numbers itself; a
// filled rectangle without frame, a text on a coloured background and a
// maroon frame keep their colours on the page and paint them.
TEST(Informe, ColoresMarcosYNumeroDePagina) {
    AplicacionGrafica();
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
    AplicacionGrafica();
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

// A text that fits its box fits it on a band drawn smaller, whatever the
// scale: the font never comes out larger than the box (rounded to the
// nearest pixel, 11 pixels at 0.97 stayed 11 in a box 3% narrower), nor
// wider where hinted glyphs do not shrink in proportion ("NALUM" in a
// column title, a pixel wider than its box on a portrait sheet).
TEST(Informe, TextoEscaladoCabeEnSuCaja) {
    AplicacionGrafica();
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    std::vector<double> escalas{0.7218};
    for (int centesimas = 50; centesimas < 100; ++centesimas) escalas.push_back(centesimas / 100.0);
    for (const QString& texto : {QStringLiteral("NALUM TIPO Sesiones"), QStringLiteral("NALUM"), QStringLiteral("TIPO")})
        for (double escala : escalas) {
            InformeBandas r;
            r.cabecera.alto = 0;
            Banda b;
            b.escala = escala;
            b.Texto({300, 4, MedirTexto(arial, texto).width(), 16}, texto, arial);
            r.Siguiente = [&, n = 0]() mutable -> Banda* { return n++ == 0 ? &b : nullptr; };
            r.Preparar();
            const ElementoColocado& e = r.paginas().at(0).at(0);
            EXPECT_LE(MedirTexto(e.fuente, e.texto).width(), e.caja.width()) << texto.toStdString() << " " << escala;
        }
}

// Group heads over their bands, on A4 with margins of 10 mm (bands from y
// 38 down to 1085): a head that would stand alone at the foot of a page
// goes on with its first band; bands that run on to a further page get
// their head again, as it was filled for them; a head without bands still
// prints.
TEST(Informe, CabecerasDeGrupo) {
    AplicacionGrafica();
    InformeBandas r;
    r.cabecera.alto = 0;
    const QFont arial(QStringLiteral("Arial"), 8);
    Banda cabeza;
    cabeza.alto = 50;
    cabeza.cabeceraGrupo = true;
    Elemento& grupo = cabeza.Texto({0, 0, 100, 20}, {}, arial);
    Banda linea;
    linea.alto = 100;
    Elemento& texto = linea.Texto({0, 0, 100, 20}, {}, arial);
    std::vector<std::pair<bool, QString>> guion;  // head or line, and its text
    for (const auto& [nombre, lineas] : {std::pair{"A", 9}, std::pair{"B", 12}, std::pair{"C", 0}}) {
        guion.emplace_back(true, QString::fromLatin1(nombre));
        for (int k = 1; k <= lineas; ++k) guion.emplace_back(false, QStringLiteral("%1.%2").arg(QString::fromLatin1(nombre)).arg(k));
    }
    std::size_t n = 0;
    r.AntesDeImprimir = [&n] { n = 0; };
    r.Siguiente = [&]() -> Banda* {
        if (n >= guion.size()) return nullptr;
        const auto& [esCabeza, t] = guion[n++];
        (esCabeza ? grupo : texto).texto = t;
        return esCabeza ? &cabeza : &linea;
    };
    r.Preparar();
    auto textos = [&r](std::size_t pagina) {
        QStringList t;
        for (const ElementoColocado& e : r.paginas()[pagina]) t << e.texto;
        return t;
    };
    auto serie = [](const char* nombre, int desde, int hasta) {
        QStringList t;
        for (int k = desde; k <= hasta; ++k) t << QStringLiteral("%1.%2").arg(QString::fromLatin1(nombre)).arg(k);
        return t;
    };
    ASSERT_EQ(r.paginas().size(), 3u);
    EXPECT_EQ(textos(0), QStringList{"A"} + serie("A", 1, 9));
    EXPECT_EQ(textos(1), QStringList{"B"} + serie("B", 1, 9));
    EXPECT_EQ(textos(2), QStringList{"B"} + serie("B", 10, 12) + QStringList{"C"});
    EXPECT_EQ(r.paginas()[2][0].caja.top(), 38);
    EXPECT_EQ(r.paginas()[2][1].caja.top(), 88);
    EXPECT_EQ(r.paginas()[2].back().caja.top(), 388);
    // Prepared again, the same pages.
    const auto antes = r.paginas().size();
    r.Preparar();
    EXPECT_EQ(r.paginas().size(), antes);
    EXPECT_EQ(textos(2).front(), QStringLiteral("B"));
}
