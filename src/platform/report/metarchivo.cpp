/*
 * Turns a laid-out page into the bytes of a Windows metafile. MetarchivoDe writes the mapping
 * records, then walks the page's elements in order, so a later one paints over an earlier one. The
 * drawing methods build their parameters in an Octetos and hand them to Registro, which gathers
 * the records and tracks the longest. Archivo must come last: it closes the record list and puts
 * in front the headers, whose sizes are known only then.
 */
#include "platform/report/metarchivo.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "platform/report/celdas_informe.h"
#include "platform/report/octetos.h"

namespace medranto {

namespace {

constexpr int kLadoImagen = 4096;  // a larger picture is scaled down to this side

// Red goes in the lowest byte and blue in the third: red 255, green 128, blue 0 gives 0x000080FF.
// Alpha is dropped.
uint32_t Color(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 | static_cast<uint32_t>(c.blue()) << 16;
}

uint16_t EstiloPluma(Qt::PenStyle s) {
    switch (s) {
        case Qt::NoPen: return 5;
        case Qt::DashLine: return 1;
        case Qt::DotLine: return 2;
        case Qt::DashDotLine: return 3;
        case Qt::DashDotDotLine: return 4;
        default: return 0;
    }
}

// Pens, brushes and fonts are named by slot number, a new one taking the lowest free slot. A
// method that creates some must delete them after drawing, so that the next finds slot 0 free; the
// object count of 2 in Archivo rests on this.
class Metarchivo {
public:
    // Sizes count 16-bit words: three for the size and function number, plus the parameters
    // rounded up. Five parameter bytes give 3 + 3 = 6 words, and a zero byte fills the last one.
    void Registro(uint16_t funcion, const Octetos& p) {
        const auto palabras = static_cast<uint32_t>(3 + (p.size() + 1) / 2);
        registros_.u32(palabras).u16(funcion).bytes(p.datos());
        if (p.size() % 2) registros_.u8(0);
        mayor_ = std::max(mayor_, palabras);
    }
    void Pluma(Qt::PenStyle estilo, const QColor& c) { Registro(0x02FA, Octetos().u16(EstiloPluma(estilo)).i16(1).i16(0).u32(Color(c))); }
    // A brush style other than NoBrush comes out as a solid fill; patterns are lost.
    void Brocha(const QBrush& b) {
        const bool nula = b.style() == Qt::NoBrush;
        Registro(0x02FC, Octetos().u16(nula ? 1 : 0).u32(Color(b.color())).u16(0));
    }
    void Usar(int objetos) {
        for (int i = 0; i < objetos; ++i) Registro(0x012D, Octetos().u16(static_cast<uint16_t>(i)));
    }
    void Borrar(int objetos) {
        for (int i = 0; i < objetos; ++i) Registro(0x01F0, Octetos().u16(static_cast<uint16_t>(i)));
    }
    void Rectangulo(const QRect& r, Qt::PenStyle estilo, const QColor& tinta, const QBrush& fondo) {
        Pluma(estilo, tinta);
        Brocha(fondo);
        Usar(2);
        // Parameters run backwards, bottom first. The far edges are exclusive and the frame covers
        // one pixel more than the box, as in Qt: top 10 and height 5 give bottom() 14, written as
        // 16.
        Registro(0x041B, Octetos().i16(r.bottom() + 2).i16(r.right() + 2).i16(r.top()).i16(r.left()));
        Borrar(2);
    }
    void Linea(const QRect& r, const QColor& tinta) {
        Pluma(Qt::SolidLine, tinta);
        Usar(1);
        Registro(0x0214, Octetos().i16(r.top()).i16(r.left()));
        // The end point itself is not drawn, hence the + 1. Only the top edge of the box counts,
        // so the line is horizontal.
        Registro(0x0213, Octetos().i16(r.top()).i16(r.right() + 1));
        Borrar(1);
    }
    void Texto(const ElementoColocado& e);
    void Imagen(const QRect& caja, QImage imagen);
    QByteArray Archivo(int ancho, int alto);

private:
    Octetos registros_;
    uint32_t mayor_ = 3;
};

void Metarchivo::Texto(const ElementoColocado& e) {
    // Shrunk by one because Rectangulo adds 2: the fill's far edges then match the clip box below,
    // right() + 1 and bottom() + 1.
    if (e.fondo.style() != Qt::NoBrush) Rectangulo(e.caja.adjusted(0, 0, -1, -1), Qt::NoPen, e.tinta, e.fondo);
    const QFont f = FuenteEnPixeles(e.fuente);
    // The face name is a fixed 32-byte field; cutting at 31 leaves room for the closing zero.
    QByteArray cara = AnsiCon(f.family(), [](char32_t) { return QByteArray("?"); }).left(31);
    cara.append(QByteArray(32 - cara.size(), '\0'));
    Registro(0x02FB, Octetos().i16(-f.pixelSize()).i16(0).i16(0).i16(0).i16(f.bold() ? 700 : 400)
                         .u8(f.italic()).u8(f.underline()).u8(f.strikeOut()).u8(0).u8(0).u8(0).u8(0).u8(0).bytes(cara));
    Usar(1);
    Registro(0x0209, Octetos().u32(Color(e.tinta)));
    const bool derecha = e.alineacion & Qt::AlignRight, centro = e.alineacion & Qt::AlignHCenter;
    Registro(0x012E, Octetos().u16(derecha ? 2 : centro ? 6 : 0));
    const int x = derecha ? e.caja.right() : centro ? e.caja.center().x() : e.caja.left();
    QString texto = e.texto;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    const int alto = static_cast<int>(std::ceil(QFontMetricsF(f).height()));
    const int todo = alto * static_cast<int>(lineas.size());
    // In a box with top 100 and height 40, two lines of 15 start at 110 when aligned to the bottom
    // and at 105 when centred. Text taller than the box may start above it, and the clip cuts it.
    int y = e.alineacion & Qt::AlignBottom ? e.caja.bottom() + 1 - todo
            : e.alineacion & Qt::AlignVCenter ? e.caja.top() + (e.caja.height() - todo) / 2
                                               : e.caja.top();
    for (const QString& l : lineas) {
        const QByteArray b = AnsiCon(l, [](char32_t) { return QByteArray("?"); });
        Octetos p;
        p.i16(y).i16(x).i16(static_cast<int>(b.size())).u16(0x0004)  // clipped to the box
            .i16(e.caja.left()).i16(e.caja.top()).i16(e.caja.right() + 1).i16(e.caja.bottom() + 1).bytes(b);
        Registro(0x0A32, p);
        y += alto;
    }
    Borrar(1);
}

void Metarchivo::Imagen(const QRect& caja, QImage imagen) {
    if (imagen.isNull()) return;
    // Width and height are written as signed 16-bit values, which a larger picture could overflow.
    if (imagen.width() > kLadoImagen || imagen.height() > kLadoImagen)
        imagen = imagen.scaled(kLadoImagen, kLadoImagen, Qt::KeepAspectRatio);
    imagen = imagen.convertToFormat(QImage::Format_RGB888);
    // Rows are padded to a multiple of four bytes: a width of 5 takes 15 bytes, stored as 16.
    const int w = imagen.width(), h = imagen.height(), fila = (w * 3 + 3) / 4 * 4;
    Octetos p;
    p.u32(0x00CC0020).u16(0).i16(h).i16(w).i16(0).i16(0).i16(caja.height()).i16(caja.width()).i16(caja.top()).i16(caja.left());
    p.u32(40).u32(static_cast<uint32_t>(w)).u32(static_cast<uint32_t>(h)).u16(1).u16(24).u32(0)
        .u32(static_cast<uint32_t>(fila * h)).u32(3780).u32(3780).u32(0).u32(0);
    // A positive height in the bitmap header means rows from the bottom up, with blue before red
    // in each pixel.
    for (int y = h - 1; y >= 0; --y) {
        const uchar* origen = imagen.constScanLine(y);
        for (int x = 0; x < w; ++x) p.u8(origen[3 * x + 2]).u8(origen[3 * x + 1]).u8(origen[3 * x]);
        for (int r = w * 3; r < fila; ++r) p.u8(0);
    }
    Registro(0x0F43, p);
}

QByteArray Metarchivo::Archivo(int ancho, int alto) {
    Registro(0x0000, Octetos());  // end of the metafile
    Octetos cabecera;
    cabecera.u32(0x9AC6CDD7).u16(0).i16(0).i16(0).i16(ancho).i16(alto).u16(informe::PixelesPorPulgada).u32(0);
    // The checksum is the XOR of the ten words before it, so it is taken before anything else is
    // appended.
    uint16_t suma = 0;
    for (qsizetype i = 0; i < cabecera.size(); i += 2)
        suma ^= static_cast<uint16_t>(static_cast<uchar>(cabecera.datos()[i]) | static_cast<uchar>(cabecera.datos()[i + 1]) << 8);
    cabecera.u16(suma);
    // Counts the nine-word header and the records, not the placeable header. The halving is exact
    // because Registro pads odd records.
    const auto palabras = static_cast<uint32_t>(9 + registros_.size() / 2);
    cabecera.u16(1).u16(9).u16(0x0300).u32(palabras).u16(2).u32(mayor_).u16(0);
    return cabecera.datos() + registros_.datos();
}

}  // namespace

QByteArray MetarchivoDe(const PaginaColocada& pagina, int ancho, int alto) {
    Metarchivo m;
    m.Registro(0x0103, Octetos().u16(8));                 // anisotropic mapping
    m.Registro(0x020B, Octetos().i16(0).i16(0));          // window origin
    m.Registro(0x020C, Octetos().i16(alto).i16(ancho));   // window extent: the page in pixels
    m.Registro(0x0102, Octetos().u16(1));                 // transparent text background
    for (const ElementoColocado& e : pagina) {
        switch (e.tipo) {
            case TipoElemento::Texto: m.Texto(e); break;
            case TipoElemento::Rectangulo: m.Rectangulo(e.caja, e.trazo, e.tinta, e.fondo); break;
            case TipoElemento::Linea: m.Linea(e.caja, e.tinta); break;
            case TipoElemento::Imagen: m.Imagen(e.caja, e.imagen); break;
        }
    }
    return m.Archivo(ancho, alto);
}

}  // namespace medranto
