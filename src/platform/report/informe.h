// A band report in pixel units (96 per inch), built by code: texts,
// rectangles, lines and pictures with explicit position and size on bands;
// a page header printed at the top of every page; the other bands handed
// over one by one by the report's driver, each with a before-print handler
// that may veto it; one or more columns per page. Preparing the report lays
// every page out and keeps what went where (texts, boxes, fonts) per page;
// the prepared pages are previewed, printed or written to a PDF file.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/report/paginacion.h"

class QPainter;
class QPrinter;
class QWidget;

namespace medranto {

enum class TipoElemento { Texto, Rectangulo, Linea, Imagen };

// One element of a band. Texts are neither sized to their contents nor
// wrapped: what does not fit in the box is cut at its edge ("\n" starts a
// second line). A picture is stretched into its box.
struct Elemento {
    TipoElemento tipo = TipoElemento::Texto;
    QRect caja;  // from the band's top left corner
    QString texto;
    QFont fuente;
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop;
    QImage imagen;
    bool visible = true;
    QColor tinta = Qt::black;               // text, or a rectangle's frame
    QBrush fondo = Qt::NoBrush;             // filled under a text or inside a rectangle
    Qt::PenStyle trazo = Qt::SolidLine;     // a rectangle's frame; NoPen: none
    bool numeroPagina = false;              // the text is followed by the page number
};

class Banda {
public:
    int alto = 20;
    bool lineaArriba = false;
    bool lineaAbajo = false;
    bool paginaNueva = false;  // starts a new page (unless the page holds no band yet)
    bool columnaNueva = false;  // starts a new column (the last one: a new page)
    // Heads the bands after it, up to the next band that heads: it goes on
    // with the first of them (never alone at the foot of a page or column)
    // and is printed again, as it was filled, over them at the top of each
    // further column or page they run on to.
    bool cabeceraGrupo = false;
    // The band and everything on it laid out smaller by this factor (boxes,
    // fonts and height), so that a design wider than the sheet fits it.
    double escala = 1;
    // Runs before each print of the band; false leaves it out this time.
    std::function<bool()> AntesDeImprimir;

    // Elements keep their place: a reference stays valid while the band lives.
    Elemento& Anadir(Elemento e);
    Elemento& Texto(const QRect& caja, const QString& texto, const QFont& fuente);
    Elemento& Imagen(const QRect& caja, const QImage& imagen);
    Elemento& Rectangulo(const QRect& caja, const QBrush& fondo);
    const std::deque<Elemento>& elementos() const { return elementos_; }

private:
    std::deque<Elemento> elementos_;
};

// An element as it was laid out on a page: its box on the sheet.
struct ElementoColocado {
    TipoElemento tipo;
    QRect caja;
    QString texto;
    QFont fuente;
    Qt::Alignment alineacion;
    QImage imagen;
    bool cabecera = false;  // part of the page header
    QColor tinta = Qt::black;
    QBrush fondo = Qt::NoBrush;
    Qt::PenStyle trazo = Qt::SolidLine;
};
using PaginaColocada = std::vector<ElementoColocado>;

// A font whose size is given in pixels at 96 per inch, so that it measures
// and paints alike on the screen, the preview and any printer.
QFont FuenteEnPixeles(const QFont& f);
// Width and height of a text in a font, in pixels at 96 per inch.
QSize MedirTexto(const QFont& fuente, const QString& texto);

class InformeBandas {
public:
    informe::Hoja hoja;
    QString titulo;  // the preview's caption and the document's name
    Banda cabecera;  // printed at the top of every page

    // Runs once before the bands of a print run (counters back to the start).
    std::function<void()> AntesDeImprimir;
    // The report's driver: the next band to print, or none at the end.
    std::function<Banda*()> Siguiente;
    // A driver that prints `detalle` while `hayDatos` says there is more.
    void DetalleMientras(Banda& detalle, std::function<bool()> hayDatos);
    // When set, lays the report's columns out for a table (true: each
    // record on one line, however wide) or again for the sheet (false).
    std::function<void(bool enUnaLinea)> ColumnasEnUnaLinea;

    // Lays every page out again.
    void Preparar();
    const std::vector<PaginaColocada>& paginas() const { return paginas_; }

    void PintarPagina(QPainter& p, int pagina) const;
    // Prepares the report and prints its pages on `impresora`; false when
    // the printer (or the file it writes) could not be opened.
    bool Imprimir(QPrinter& impresora);
    // The prepared report as a PDF file; false when it could not be written.
    bool ExportarPdf(const QString& ruta);
    // The modal preview, maximised and fitting the whole page, from which
    // the user prints.
    void VistaPrevia(QWidget* padre);
    // The paper and orientation of the sheet onto a printer.
    void AjustarImpresora(QPrinter& impresora) const;

private:
    std::vector<PaginaColocada> paginas_;
    // A group head laid out aside as the driver filled it, from (0, 0).
    struct GrupoApartado {
        PaginaColocada elementos;
        int alto = 0;
        bool paginaNueva = false, columnaNueva = false;
        bool activo = false;     // the bands that follow belong to it
        bool pendiente = false;  // not placed yet: it goes with the next band
        std::vector<std::pair<std::size_t, QString>> numerados;  // elements followed by the page number
    };
    GrupoApartado Apartar(const Banda& b) const;
    void ColocarBanda(const Banda& b, const informe::Colocacion& c, PaginaColocada& pagina) const;
    void ColocarCabecera(const informe::Colocacion& c, PaginaColocada& pagina) const;
};

// What a report meets when it is to be previewed. Tests install one to read
// the prepared pages; the default opens the preview.
class PuertoVistaPrevia {
public:
    virtual ~PuertoVistaPrevia() = default;
    virtual void Mostrar(InformeBandas& informe, QWidget* padre);
};

}  // namespace medranto
