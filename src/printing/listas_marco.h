// What every list report shares: the page header (logo, title, centre's
// name, date and product label, a line along its foot), the print set-up
// asked while the report is built, the report font (the data grids' font)
// and its two measures, the columns created left to right over the header's
// foot and the detail band, the driver over a table, and the preview only
// when the set-up was confirmed.
#pragma once

#include <QFont>
#include <functional>
#include <string>
#include <vector>

#include "model/traduccion.h"
#include "platform/report/informe.h"

class QWidget;

namespace medranto {

class Tabla;

// Where the header's fixed elements of one list stand.
struct CabeceraLista {
    int alto = 99;
    QRect logo{0, 0, 65, 71};
    QPoint titulo{79, 0};
    QPoint centro{80, 25};
    QPoint fecha{378, 2};
    QPoint hora{-1, 0};  // the time on a label of its own (none: with the date)
    QPoint producto{493, 1};
};

class MarcoLista {
public:
    MarcoLista(QWidget* duenio, const CabeceraLista& cabecera);
    virtual ~MarcoLista() = default;
    MarcoLista(const MarcoLista&) = delete;
    MarcoLista& operator=(const MarcoLista&) = delete;

    InformeBandas QR;
    Banda& BandaTitulo = QR.cabecera;
    Banda BandaDetalle;
    int Tag = 0;  // 1 when the set-up was confirmed

    Elemento& LabelTitulo;
    Elemento& LabelCentro;
    Elemento& QRImage1;  // the logo, stretched into its box

    QFont fuente;  // the report font
    int AltoTexto = 0;
    int AnchoCaracter = 0;

    // A column of `ancho` pixels at the running position: its title (of
    // `lineasTitulo` lines) at the foot of the header band and its element
    // on the detail band; the position then advances by the width.
    struct Columna {
        Elemento& titulo;
        Elemento& detalle;
    };
    Columna AnadirColumna(int ancho, const QString& titulo, int lineasTitulo = 1);
    // The width a title needs in the report font: its widest line and a gap.
    int AnchoTitulo(const QString& titulo) const;
    // The widest text of each field over the rows of `t`, in `letra`, in
    // one pass over the table.
    static std::vector<int> AnchosDatos(Tabla& t, const std::vector<std::string>& campos, const QFont& letra);
    int x = 5;
    // Columns wider together than a column of the sheet go on in further
    // lines: no column is cut off at the sheet's edge. `enUnaLinea` lays
    // them out in one line again, for a table.
    void AjustarColumnasAlAncho(bool enUnaLinea);

    // Opens the preview when the set-up was confirmed (or always).
    void Previsualizar(QWidget* padre, bool siempre = false);

protected:
    QWidget* duenio_;
    // Logo and print set-up, the first steps of every build.
    void Logo();
    void PreparacionImpresion();
    // The report font becomes the data grids' font, with its measures.
    void FuenteInforme();
    void Centro();
    void Titulo(const char* clave, const char* defecto);
    // The detail band once per row of `t`, from its first row on, with each
    // element given the text of its field.
    struct Enlace {
        Elemento* elemento;
        std::string campo;
    };
    void RecorrerTabla(Tabla& t, std::vector<Enlace> enlaces);
    // A master band once per row of `maestra`, filled by `llenarMaestro`,
    // which gives the cursor of its detail rows (ranged on the row's key);
    // after it, `sub` once per detail row, filled by `llenarDetalle`. The
    // master band goes on with its first detail row, and is printed again
    // over its rows on each further page or column they run on to.
    void RecorrerMaestroDetalle(Tabla& maestra, Banda& banda, std::function<Tabla&()> llenarMaestro, Banda& sub,
                                std::function<void(Tabla&)> llenarDetalle);
    // The detail band `n` times, filled by `llenar` with its line number
    // (from 0) each time.
    void RecorrerLineas(int n, std::function<void(int)> llenar);
    // The texts of `enlaces` from the current row of `t`.
    static void Llenar(Tabla& t, const std::vector<Enlace>& enlaces);
    // The top of a title row at the foot of the header band.
    int PieCabecera(int alto) const { return BandaTitulo.alto - alto - 2; }

private:
    Elemento& Fijo(const QRect& caja, const QString& texto, bool negrita = false);
    // Each column as it was added, its title and detail elements with the
    // boxes they were given; the bands' heights before any further line.
    struct ColumnaAnadida {
        Columna columna;
        QRect titulo, detalle;
    };
    std::vector<ColumnaAnadida> columnas_;
    int inicioColumnas_ = -1;
    int altoTitulo_ = -1, altoDetalle_ = -1;
};

// The font of the fixed header texts: Arial 8, bold or not.
QFont FuenteArial(int puntos, bool negrita = false);
// The centre's name, as the installation keeps it.
QString NombreCentro();
// A title through the language file.
QString TextoTraducido(const char* clave, const char* defecto);
// A title of one or two parts run together, each translated by its key; a
// part without key is a fixed text.
QString TextoDeClaves(const ClaveTexto& primera, const ClaveTexto& segunda = {});

// A table moved or disabled by a list, put back when the list is freed:
// open again or closed as it was, its controls enabled, its row restored.
class TablaPrestada {
public:
    TablaPrestada(Tabla& t, bool recordarFila);
    ~TablaPrestada();
    TablaPrestada(const TablaPrestada&) = delete;
    TablaPrestada& operator=(const TablaPrestada&) = delete;
    Tabla& tabla() { return t_; }

private:
    Tabla& t_;
    bool abierta_;
    bool recordar_;
    int64_t marcador_ = 0;
};

}  // namespace medranto
