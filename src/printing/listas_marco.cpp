/*
 * Supplies what the list reports share: the page header, the columns, the walk over the rows and
 * the preview. A report sets its font before adding columns, since their heights come from it, and
 * then calls one of the Recorrer methods. Those install two callbacks in QR: one resets the walk
 * before a run, the other fills and returns the next band, or null at the end. Previsualizar fits
 * the columns to the sheet before showing the result, and TablaPrestada keeps a table's state
 * around the walk.
 */
#include "printing/listas_marco.h"

#include <algorithm>

#include <QDateTime>
#include <QFileInfo>

#include "app/carpeta_programa.h"
#include "app/ventanas/fuente_rejilla.h"
#include "model/traduccion.h"
#include "model/puerto.h"
#include "platform/db/tabla.h"
#include "platform/grid/editores_campo.h"
#include "platform/registry/registro.h"
#include "platform/ui/texto_qt.h"
#include "printing/imprimir.h"

namespace medranto {

QFont FuenteArial(int puntos, bool negrita) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(puntos);
    f.setBold(negrita);
    return f;
}

// The name is empty when either the registry key or the value is missing.
QString NombreCentro() {
    const auto clave = registro::ClaveIdiomaEstilo();
    const auto valor = clave ? registro::LeerValor(*clave, "NombreCentro") : std::nullopt;
    return valor ? QDesdeAnsi(*valor) : QString();
}

QString TextoTraducido(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

// A part without default text is skipped, and one with text but no key is used untranslated.
QString TextoDeClaves(const ClaveTexto& primera, const ClaveTexto& segunda) {
    QString r;
    for (const ClaveTexto& c : {primera, segunda})
        if (c.defecto) r += c.clave ? TextoTraducido(c.clave, c.defecto) : QDesdeAnsi(c.defecto);
    return r;
}

// Widths derive from the neighbour's position: with the title at x 10 and the date at 400, the
// title gets 386 and ends 4 short of the date. The labels are created inside BandaTitulo here, so
// that band must be declared before them in the class.
MarcoLista::MarcoLista(QWidget* duenio, const CabeceraLista& c)
    : LabelTitulo(Fijo(QRect(c.titulo, QSize(c.fecha.x() - c.titulo.x() - 4, 16)), QString(), true)),
      LabelCentro(Fijo(QRect(c.centro, QSize(600, 16)), QString())),
      QRImage1(BandaTitulo.Imagen(c.logo, QImage())),
      duenio_(duenio) {
    BandaTitulo.alto = c.alto;
    BandaTitulo.lineaAbajo = true;
    // The logo stays hidden until Logo() has loaded a picture.
    QRImage1.visible = false;
    const QDateTime ahora = QDateTime::currentDateTime();
    const QString fecha = ahora.toString(QStringLiteral("dd/MM/yyyy"));
    const QString hora = ahora.toString(QStringLiteral("hh:mm"));
    // A negative time position asks for date and time in a single text that reaches up to the
    // product name.
    if (c.hora.x() < 0) {
        Fijo(QRect(c.fecha, QSize(c.producto.x() - c.fecha.x(), 16)), fecha + QLatin1Char(' ') + hora);
    } else {
        Fijo(QRect(c.fecha, QSize(c.hora.x() - c.fecha.x(), 16)), fecha);
        Fijo(QRect(c.hora, QSize(80, 16)), hora);
    }
    Fijo(QRect(c.producto, QSize(120, 16)), QStringLiteral("Medranto Plus V1"));
    BandaDetalle.alto = 20;
}

Elemento& MarcoLista::Fijo(const QRect& caja, const QString& texto, bool negrita) {
    return BandaTitulo.Texto(caja, texto, FuenteArial(8, negrita));
}

// The first file that exists and loads is used, so an unreadable jpg still lets the bmp be tried.
void MarcoLista::Logo() {
    for (const char* nombre : {"logozp.jpg", "logozp.bmp"}) {
        const QString ruta = QString::fromStdString(EnCarpetaPrograma(nombre));
        QImage imagen;
        if (!QFileInfo::exists(ruta) || !imagen.load(ruta)) continue;
        QRImage1.imagen = imagen;
        QRImage1.visible = true;
        return;
    }
}

// Tag keeps the answer until Previsualizar, which shows nothing for 0 unless told to.
void MarcoLista::PreparacionImpresion() { Tag = ConfigurarImpresion(duenio_, QR.hoja) ? 1 : 0; }

// Sets the three values that column building relies on. The character width is that of a capital O
// plus one pixel.
void MarcoLista::FuenteInforme() {
    fuente = FuenteRejillaActual();
    const QSize o = MedirTexto(fuente, QStringLiteral("O"));
    AltoTexto = o.height();
    AnchoCaracter = o.width() + 1;
}

void MarcoLista::Centro() { LabelCentro.texto = NombreCentro(); }

void MarcoLista::Titulo(const char* clave, const char* defecto) {
    LabelTitulo.texto = TextoTraducido(clave, defecto);
    QR.titulo = LabelTitulo.texto;
}

// Columns are placed from left to right at the running position `x`: one added at 10 with width 50
// puts the next at 60. They may run past the sheet here, since AjustarColumnasAlAncho moves them
// later.
MarcoLista::Columna MarcoLista::AnadirColumna(int ancho, const QString& titulo, int lineasTitulo) {
    const int alto = lineasTitulo * AltoTexto;
    Elemento& t = BandaTitulo.Texto(QRect(x, PieCabecera(alto), ancho, alto + 1), titulo, fuente);
    Elemento& d = BandaDetalle.Texto(QRect(x, 2, ancho, AltoTexto + 1), QString(), fuente);
    if (inicioColumnas_ < 0) inicioColumnas_ = x;
    // The boxes are stored beside the elements so that every later fitting starts from the
    // original places and widths.
    columnas_.push_back({{t, d}, t.caja, d.caja});
    x += ancho;
    return {t, d};
}

// A title of several lines is as wide as its widest line.
int MarcoLista::AnchoTitulo(const QString& titulo) const {
    int r = 0;
    for (const QString& linea : titulo.split(QLatin1Char('\n'))) r = std::max(r, MedirTexto(fuente, linea).width());
    return r + 6;  // a gap before the next title
}

// Returns one pixel width per field, in the order of `campos`, and zeros for an empty table. The
// table ends past its last row, so the caller must see to restoring the position.
std::vector<int> MarcoLista::AnchosDatos(Tabla& t, const std::vector<std::string>& campos, const QFont& letra) {
    std::vector<int> r(campos.size(), 0);
    for (t.Primero(); !t.Eof(); t.Siguiente())
        for (std::size_t i = 0; i < campos.size(); ++i)
            r[i] = std::max(r[i], MedirTexto(letra, TextoCampo(t, campos[i])).width());
    return r;
}

// Columns wider together than a column of the sheet go on in further
// lines, in the header's title row and in the detail band alike, each
// line under the one before: every column is printed whole.
void MarcoLista::AjustarColumnasAlAncho(bool enUnaLinea) {
    if (columnas_.empty()) return;
    // The original heights are saved on the first call only; the preview can ask for a new fitting
    // several times, and without this the bands would grow each time.
    if (altoTitulo_ < 0) {
        altoTitulo_ = BandaTitulo.alto;
        altoDetalle_ = BandaDetalle.alto;
    }
    // On one line the limit is the full width of all columns, so none wraps. Otherwise it is what
    // the sheet's column leaves to the right of the first one, and at least 1.
    const int ancho = enUnaLinea ? x - inicioColumnas_ : std::max(QR.hoja.AnchoColumna() - inicioColumnas_, 1);
    int pasoTitulo = 0, pasoDetalle = 0;  // each further line as high as the tallest title or element
    for (const ColumnaAnadida& c : columnas_) {
        pasoTitulo = std::max(pasoTitulo, c.titulo.height());
        pasoDetalle = std::max(pasoDetalle, c.detalle.height());
    }
    int linea = 0, izquierda = inicioColumnas_;
    for (ColumnaAnadida& c : columnas_) {
        // A column wider than a whole line is cut to the line's width.
        const int propio = std::min(c.titulo.width(), ancho);
        // The first column of a line never wraps, which avoids empty lines. With a limit of 300
        // and widths 120, 100 and 150, the third would reach 370 and so opens a second line.
        if (izquierda > inicioColumnas_ && izquierda + propio > inicioColumnas_ + ancho) {
            ++linea;
            izquierda = inicioColumnas_;
        }
        c.columna.titulo.caja = QRect(izquierda, c.titulo.top() + linea * pasoTitulo, propio, c.titulo.height());
        c.columna.detalle.caja = QRect(izquierda, c.detalle.top() + linea * pasoDetalle, propio, c.detalle.height());
        izquierda += propio;
    }
    BandaTitulo.alto = altoTitulo_ + linea * pasoTitulo;
    BandaDetalle.alto = altoDetalle_ + linea * pasoDetalle;
}

// The flag is shared by both callbacks, so each run begins again at the first row. The table is
// held by reference and must outlive the printing.
void MarcoLista::RecorrerTabla(Tabla& t, std::vector<Enlace> enlaces) {
    auto primera = std::make_shared<bool>(true);
    QR.AntesDeImprimir = [primera] { *primera = true; };
    QR.Siguiente = [this, &t, primera, enlaces = std::move(enlaces)]() -> Banda* {
        if (*primera) {
            *primera = false;
            t.Primero();
        } else {
            // The table advances only when the next band is requested, so it stays on the printed
            // row in the meantime.
            t.Siguiente();
        }
        if (t.Eof() || t.NumeroRegistros() == 0) return nullptr;
        Llenar(t, enlaces);
        return &BandaDetalle;
    };
}

// Calls `llenar` with 0 to n - 1, once per detail band; with n at 0 no band is printed.
void MarcoLista::RecorrerLineas(int n, std::function<void(int)> llenar) {
    auto actual = std::make_shared<int>(0);
    QR.AntesDeImprimir = [actual] { *actual = 0; };
    QR.Siguiente = [this, n, actual, llenar = std::move(llenar)]() -> Banda* {
        if (*actual >= n) return nullptr;
        llenar((*actual)++);
        return &BandaDetalle;
    };
}

void MarcoLista::Llenar(Tabla& t, const std::vector<Enlace>& enlaces) {
    for (const Enlace& e : enlaces) e.elemento->texto = TextoCampo(t, e.campo);
}

// Alternates between a master row and its detail rows. If master A has details a1 and a2 and
// master B has none, the bands come out as A, a1, a2, B, and then the end.
void MarcoLista::RecorrerMaestroDetalle(Tabla& maestra, Banda& banda, std::function<Tabla&()> llenarMaestro,
                                        Banda& sub, std::function<void(Tabla&)> llenarDetalle) {
    enum Paso { Empezar, TrasMaestro, EnDetalle };
    struct Estado {
        Paso paso = Empezar;
        Tabla* detalle = nullptr;
    };
    auto e = std::make_shared<Estado>();
    banda.cabeceraGrupo = true;  // printed again over its rows on each further page
    QR.AntesDeImprimir = [e] { e->paso = Empezar; };
    QR.Siguiente = [=, &maestra, &banda, &sub]() -> Banda* {
        if (e->paso != Empezar) {
            Tabla& d = *e->detalle;
            // The first request after a master goes to the first detail row; later ones advance
            // from there.
            if (e->paso == TrasMaestro) d.Primero();
            else d.Siguiente();
            e->paso = EnDetalle;
            if (!d.Eof() && d.NumeroRegistros() > 0) {
                llenarDetalle(d);
                return &sub;
            }
            // The details have run out, or there were none, so control falls through to the next
            // master below.
            maestra.Siguiente();
        } else {
            maestra.Primero();
        }
        if (maestra.Eof() || maestra.NumeroRegistros() == 0) return nullptr;
        // The detail table is taken anew for each master, after the master table has moved to its
        // row.
        e->detalle = &llenarMaestro();
        e->paso = TrasMaestro;
        return &banda;
    };
}

void MarcoLista::Previsualizar(QWidget* padre, bool siempre) {
    if (Tag != 1 && !siempre) return;
    AjustarColumnasAlAncho(false);
    // Lets the preview switch between wrapped columns and a single line while it is open.
    QR.ColumnasEnUnaLinea = [this](bool enUnaLinea) { AjustarColumnasAlAncho(enUnaLinea); };
    Puerto<PuertoVistaPrevia>::Actual().Mostrar(QR, padre);
    // The callback captures this report, so it is removed once the preview call is over.
    QR.ColumnasEnUnaLinea = nullptr;
}

// Whether the table was already open is noted before opening it, and the bookmark is taken
// afterwards, when there is a row to mark.
TablaPrestada::TablaPrestada(Tabla& t, bool recordarFila) : t_(t), abierta_(t.Activa()), recordar_(recordarFila) {
    if (!abierta_) t_.Abrir();
    if (recordar_) marcador_ = t_.Marcador();
    t_.DesactivarControles();
}

// The row is restored before the controls are enabled, so they come back on the original row. The
// table is closed only if the constructor opened it.
TablaPrestada::~TablaPrestada() {
    if (recordar_ && marcador_ != 0 && t_.Activa()) t_.IrAMarcador(marcador_);
    t_.ActivarControles();
    if (!abierta_) t_.Cerrar();
}

}  // namespace medranto
