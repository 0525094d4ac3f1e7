/*
 * Lays out a report made of bands and draws the result. Preparar pulls bands from Siguiente, asks
 * the Paginador for a place for each and copies their visible elements, scaled and moved, into
 * paginas_; PintarPagina draws from that list without going back to the bands. Imprimir joins the
 * two, and both the PDF export and the preview go through it. Since Imprimir prepares again on
 * each call, the data source must be able to start over, for which the report's AntesDeImprimir
 * runs before the first band is asked for.
 */
#include "platform/report/informe.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "model/puerto.h"
#include "platform/report/guardar_como.h"

namespace medranto {

// The result refers to the stored element, so the caller can go on setting its other fields after
// adding it.
Elemento& Banda::Anadir(Elemento e) {
    elementos_.push_back(std::move(e));
    return elementos_.back();
}

// Leaves `tipo` at the default of Elemento, unlike Imagen and Rectangulo, so that default must
// stay the text type.
Elemento& Banda::Texto(const QRect& caja, const QString& texto, const QFont& fuente) {
    Elemento e;
    e.caja = caja;
    e.texto = texto;
    e.fuente = fuente;
    return Anadir(std::move(e));
}

Elemento& Banda::Imagen(const QRect& caja, const QImage& imagen) {
    Elemento e;
    e.tipo = TipoElemento::Imagen;
    e.caja = caja;
    e.imagen = imagen;
    return Anadir(std::move(e));
}

Elemento& Banda::Rectangulo(const QRect& caja, const QBrush& fondo) {
    Elemento e;
    e.tipo = TipoElemento::Rectangulo;
    e.caja = caja;
    e.fondo = fondo;
    return Anadir(std::move(e));
}

// A font already sized in pixels comes back unchanged, so converting twice does no harm. At 96
// pixels per inch, 10 points are 13.33 and become 13; the size does not go below 1.
QFont FuenteEnPixeles(const QFont& f) {
    if (f.pixelSize() > 0) return f;
    QFont r = f;
    r.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pointSizeF() * informe::PixelesPorPulgada / 72.0))));
    return r;
}

// Rounded up, so a box of this size is not narrower than the text. The text is measured as one
// line, without wrapping.
QSize MedirTexto(const QFont& fuente, const QString& texto) {
    const QFontMetricsF m(FuenteEnPixeles(fuente));
    return {static_cast<int>(std::ceil(m.horizontalAdvance(texto))), static_cast<int>(std::ceil(m.height()))};
}

// `detalle` is held by reference and must outlive the report's use of it. `hayDatos` is called
// once per band and has to move on to the next record itself; Preparar ends when it returns false.
void InformeBandas::DetalleMientras(Banda& detalle, std::function<bool()> hayDatos) {
    Siguiente = [&detalle, hayDatos = std::move(hayDatos)]() -> Banda* { return hayDatos() ? &detalle : nullptr; };
}

namespace {

int Escalado(int v, double escala) { return static_cast<int>(std::lround(v * escala)); }

int AltoColocado(const Banda& b) { return Escalado(b.alto, b.escala); }

// Each edge scaled, so that boxes side by side stay side by side.
QRect CajaEscalada(const QRect& r, double escala) {
    // QRect's right edge is left + width - 1, hence the sum before scaling and the 1 taken off
    // after. At 0.5, boxes 0 to 14 and 15 to 29 become 0 to 7 and 8 to 14; scaling the widths
    // alone would make both 8 wide, one pixel too many.
    if (escala == 1) return r;
    const QPoint arriba(Escalado(r.left(), escala), Escalado(r.top(), escala));
    return {arriba, QPoint(Escalado(r.left() + r.width(), escala) - 1, Escalado(r.top() + r.height(), escala) - 1)};
}

// Never rounded up: a text that fits its box fits it drawn smaller too (a
// size rounded to the nearest pixel grew past its box, cut at its edge).
// Glyphs do not shrink in proportion at every size (their advances are
// whole pixels where the fonts are hinted), so such a text is drawn a pixel
// smaller again while it is wider than its box drawn smaller.
QFont FuenteEscalada(const Elemento& e, const QRect& caja, double escala) {
    if (escala == 1) return e.fuente;
    QFont r = FuenteEnPixeles(e.fuente);
    // The tiny addition keeps a product such as 100 * 0.29, which comes out just below 29, from
    // falling to 28.
    r.setPixelSize(std::max(1, static_cast<int>(std::floor(r.pixelSize() * escala + 1e-9))));
    // A text wider than its box at full size wraps or is cut there already, so it keeps the
    // proportional size and is not shrunk until it fits in one line.
    if (e.tipo != TipoElemento::Texto || e.texto.isEmpty() || MedirTexto(e.fuente, e.texto).width() > e.caja.width())
        return r;
    while (r.pixelSize() > 1 && MedirTexto(r, e.texto).width() > caja.width()) r.setPixelSize(r.pixelSize() - 1);
    return r;
}

}  // namespace

// The order of adding is the order of drawing: top line, elements, bottom line. Apartar counts on
// it to find elements again by index. The bottom line lies on the band's last pixel row: a band 20
// high at y 100 has it at 119.
void InformeBandas::ColocarBanda(const Banda& b, const informe::Colocacion& c, PaginaColocada& pagina) const {
    auto linea = [&](int y) {
        ElementoColocado l;
        l.tipo = TipoElemento::Linea;
        l.caja = QRect(c.x, y, c.ancho, 0);
        pagina.push_back(l);
    };
    if (b.lineaArriba) linea(c.y);
    for (const Elemento& e : b.elementos()) {
        if (!e.visible) continue;
        const QString texto = e.numeroPagina ? e.texto + QString::number(c.pagina + 1) : e.texto;
        const QRect caja = CajaEscalada(e.caja, b.escala);
        pagina.push_back({e.tipo, caja.translated(c.x, c.y), texto, FuenteEscalada(e, caja, b.escala), e.alineacion,
                          e.imagen, false, e.tinta, e.fondo, e.trazo});
    }
    if (b.lineaAbajo) linea(c.y + AltoColocado(b) - 1);
}

void InformeBandas::ColocarCabecera(const informe::Colocacion& c, PaginaColocada& pagina) const {
    const std::size_t desde = pagina.size();
    ColocarBanda(cabecera, c, pagina);
    for (std::size_t i = desde; i < pagina.size(); ++i) pagina[i].cabecera = true;
}

// Places the group head at the origin, ready to be moved to wherever it is repeated, with the
// content it has now; later changes to the band do not reach it. The page is not known yet, so
// page-numbered texts are noted with their index, which must count as ColocarBanda adds: one for a
// top line, none for invisible elements.
InformeBandas::GrupoApartado InformeBandas::Apartar(const Banda& b) const {
    GrupoApartado g;
    ColocarBanda(b, {0, 0, 0, 0, hoja.AnchoColumna(), false}, g.elementos);
    std::size_t i = b.lineaArriba ? 1 : 0;
    for (const Elemento& e : b.elementos()) {
        if (!e.visible) continue;
        if (e.numeroPagina) g.numerados.emplace_back(i, e.texto);
        ++i;
    }
    g.alto = AltoColocado(b);
    g.paginaNueva = b.paginaNueva;
    g.columnaNueva = b.columnaNueva;
    // `pendiente` lasts until the head is first placed, while `activo` stays on so that it can be
    // repeated.
    g.activo = g.pendiente = true;
    return g;
}

void InformeBandas::Preparar() {
    paginas_.clear();
    // The header's height is reserved once, before its AntesDeImprimir runs, and stays reserved on
    // a page where that hook returns false.
    informe::Paginador paginador(hoja, AltoColocado(cabecera));
    auto abrirPagina = [&](int n) {
        paginas_.resize(static_cast<std::size_t>(n) + 1);
        if (!cabecera.AntesDeImprimir || cabecera.AntesDeImprimir())
            ColocarCabecera(paginador.Cabecera(n), paginas_.back());
    };
    GrupoApartado grupo;
    // The place of `alto` pixels, the group head put first when `conGrupo`,
    // its page opened with the page header; the place below the head.
    auto colocar = [&](int alto, bool paginaNueva, bool columnaNueva, bool conGrupo) {
        const int antes = conGrupo ? grupo.alto : 0;
        // Head and band are asked for as one block so that no break falls between them. With a
        // head of 30, a band of 20 and a place at y 100, the head goes to 100 and the band to 130.
        informe::Colocacion c = paginador.Colocar(antes + alto, paginaNueva, columnaNueva);
        if (c.paginaNueva) abrirPagina(c.pagina);
        if (conGrupo) {
            // Taken after abrirPagina, whose resize can move the pages in memory.
            PaginaColocada& pagina = paginas_.back();
            const std::size_t desde = pagina.size();
            // Copied, as the originals must stay at the origin for the next repeat.
            for (ElementoColocado e : grupo.elementos) {
                e.caja.translate(c.x, c.y);
                pagina.push_back(std::move(e));
            }
            for (const auto& [i, texto] : grupo.numerados) pagina[desde + i].texto = texto + QString::number(c.pagina + 1);
            c.y += antes;
            grupo.pendiente = false;
        }
        return c;
    };
    // A head is normally held back until its first band. One that got none is placed alone here,
    // before the next head overwrites it or at the end of the report.
    auto grupoSinBandas = [&] {
        if (grupo.pendiente) colocar(0, grupo.paginaNueva, grupo.columnaNueva, true);
    };
    if (AntesDeImprimir) AntesDeImprimir();
    while (Banda* b = Siguiente ? Siguiente() : nullptr) {
        if (b->AntesDeImprimir && !b->AntesDeImprimir()) continue;
        if (b->cabeceraGrupo) {
            grupoSinBandas();
            grupo = Apartar(*b);
            continue;
        }
        const int alto = AltoColocado(*b);
        const bool pendiente = grupo.pendiente;
        // The first band travels with the pending head, so it takes over the head's breaks; on
        // later repeats they no longer count.
        const bool paginaNueva = b->paginaNueva || (pendiente && grupo.paginaNueva);
        const bool columnaNueva = b->columnaNueva || (pendiente && grupo.columnaNueva);
        // A head already placed comes again when the band alone would move to a new page or
        // column.
        const bool conGrupo = pendiente || (grupo.activo && paginador.Saltaria(alto, paginaNueva, columnaNueva));
        const informe::Colocacion c = colocar(alto, paginaNueva, columnaNueva, conGrupo);
        ColocarBanda(*b, c, paginas_.back());
    }
    grupoSinBandas();
    // A report without bands still gets one page, with its header.
    if (paginas_.empty()) abrirPagina(0);
}

void InformeBandas::PintarPagina(QPainter& p, int pagina) const {
    if (pagina < 0 || pagina >= static_cast<int>(paginas_.size())) return;
    p.save();
    p.setPen(QPen(Qt::black, 1));
    for (const ElementoColocado& e : paginas_[static_cast<std::size_t>(pagina)]) {
        switch (e.tipo) {
            case TipoElemento::Texto: {
                QString texto = e.texto;
                texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                if (e.fondo.style() != Qt::NoBrush) p.fillRect(e.caja, e.fondo);
                p.setFont(FuenteEnPixeles(e.fuente));
                p.setPen(e.tinta);
                p.drawText(e.caja, static_cast<int>(e.alineacion), texto);
                break;
            }
            case TipoElemento::Rectangulo:
                p.setPen(QPen(e.tinta, 1, e.trazo));
                p.setBrush(e.fondo);
                p.drawRect(e.caja);
                p.setBrush(Qt::NoBrush);
                break;
            case TipoElemento::Linea:
                p.setPen(QPen(e.tinta, 1));
                // A line's box has height 0, so its two top corners are the ends of the line.
                p.drawLine(e.caja.topLeft(), e.caja.topRight()); break;
            case TipoElemento::Imagen: p.drawImage(e.caja, e.imagen); break;
        }
    }
    p.restore();
}

void InformeBandas::AjustarImpresora(QPrinter& impresora) const {
    impresora.setFullPage(true);
    const QPageSize tamano = hoja.Propia()
                                 ? QPageSize(QSizeF(hoja.anchoPropio, hoja.altoPropio), QPageSize::Millimeter)
                                 : QPageSize(hoja.papel == informe::Papel::A3 ? QPageSize::A3 : QPageSize::A4);
    // An own size is given as it is to be used, width first; Landscape would swap the two.
    const auto orientacion = !hoja.Propia() && hoja.orientacion == informe::Orientacion::Horizontal
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait;
    impresora.setPageLayout(QPageLayout(tamano, orientacion, QMarginsF(0, 0, 0, 0)));
    impresora.setDocName(titulo);
}

bool InformeBandas::Imprimir(QPrinter& impresora) {
    // Laid out anew, so hooks and data source run again for each print and each repaint of the
    // preview.
    Preparar();
    QPainter p;
    if (!p.begin(&impresora)) return false;
    const double escala = impresora.resolution() / informe::PixelesPorPulgada;
    for (int i = 0; i < static_cast<int>(paginas_.size()); ++i) {
        if (i > 0) impresora.newPage();
        // Without the save and restore the scale would multiply from page to page.
        p.save();
        p.scale(escala, escala);
        PintarPagina(p, i);
        p.restore();
    }
    return p.end();
}

bool InformeBandas::ExportarPdf(const QString& ruta) {
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(ruta);
    AjustarImpresora(impresora);
    // Painting can end well and the printer still report an error, so both are checked.
    return Imprimir(impresora) && impresora.printerState() != QPrinter::Error;
}

void InformeBandas::VistaPrevia(QWidget* padre) {
    // Declared before the dialog, which points to it, so that it is destroyed after it.
    QPrinter impresora(QPrinter::HighResolution);
    AjustarImpresora(impresora);
    QPrintPreviewDialog vista(&impresora, padre);
    vista.setObjectName(QStringLiteral("VistaPrevia"));
    vista.setWindowTitle(titulo);
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista, [this](QPrinter* p) { Imprimir(*p); });
    if (auto* w = vista.findChild<QPrintPreviewWidget*>()) w->fitInView();
    // Added before the loop below, which gives keyboard focus to the buttons it finds at that
    // moment.
    AnadirGuardarComo(vista, *this);
    // Tab reaches every button of the tool bar (print, page set-up, "Guardar
    // como..."), not only its boxes: without a mouse they could not be pressed.
    if (auto* barra = vista.findChild<QToolBar*>())
        for (QToolButton* b : barra->findChildren<QToolButton*>()) b->setFocusPolicy(Qt::TabFocus);
    vista.setWindowState(vista.windowState() | Qt::WindowMaximized);
    vista.exec();
}

void PuertoVistaPrevia::Mostrar(InformeBandas& informe, QWidget* padre) { informe.VistaPrevia(padre); }

}  // namespace medranto
