/*
 * Prints a collective timetable by laying out the page once and reusing its elements for the rows
 * of successive sections. ImprimirHorarios reads the active tab, lets the dialog change the paper
 * and the selection in seleccion_colectiva, and builds a TFormHorarios from them. PrepararPagina
 * measures, creates hidden labels and cells and hooks the callbacks that the report calls later.
 * QRBeforePrint rewinds the feeding state; QRNeedData walks the entities and restarts them for
 * each further section, whose columns PonerCabeceraColumnas picks. The selection must be set
 * before PrepararPagina, because colours are fixed when the elements are created.
 */
#include "printing/horarios.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cctype>

#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "app/ventanas/fuente_guardada.h"
#include "platform/ui/texto_qt.h"
#include "model/puerto.h"
#include "model/puerto_estado.h"
#include "app/rotulos.h"
#include "model/traduccion.h"
#include "platform/ui/traduccion_ventanas.h"
#include "printing/horario.h"
#include "printing/listas_marco.h"
#include "printing/selec_imprimir.h"
#include "solution/marco_soluc.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cstring>

namespace medranto {

namespace seleccion_colectiva {
// Program-wide state, so it describes one print at a time. FijarSeleccionColectiva rewrites the
// six variables together, which keeps a filter of an earlier print from mixing with a new one.
int RangoDesde = 0;
int RangoHasta = 0;
std::string ListaAbreviaturas;
std::string DepartamentoFiltro;
bool ImprimirEnColor = false;
int ContadorEntidades = 0;
}  // namespace seleccion_colectiva

namespace sc = seleccion_colectiva;

namespace {

const QColor Plata(192, 192, 192);
const QColor RojoOscuro(128, 0, 0);

std::string SinBlancosFinales(std::string t) {
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    return t;
}

// TRectangulo's right and bottom edges lie just outside the area, while QRect's corner points
// belong to it, hence the two -1. Izquierda 10 and Derecha 110 give right() 109 and width 100.
QRect Rect(const TRectangulo& r) { return QRect(QPoint(r.Izquierda, r.Arriba), QPoint(r.Derecha - 1, r.Abajo - 1)); }

// Tries the .jpg first, then the .bmp. A file that exists but does not load counts as absent, so
// the next extension still gets its turn; with neither, the null image returned keeps
// ColocarCabecera from showing that logo.
QImage Logo(int n) {
    for (const char* ext : {".jpg", ".bmp"}) {
        const QString ruta = QString::fromStdString(EnCarpetaPrograma("logo" + std::to_string(n) + ext));
        QImage imagen;
        if (QFileInfo::exists(ruta) && imagen.load(ruta)) return imagen;
    }
    return {};
}

}  // namespace

void FijarSeleccionColectiva(int desde, int hasta, const std::string& abreviaturas, const std::string& departamento,
                             bool enColor) {
    sc::RangoDesde = desde;
    sc::RangoHasta = hasta;
    sc::ListaAbreviaturas = ListaEnmarcada(abreviaturas);
    sc::DepartamentoFiltro = SinBlancosFinales(departamento);
    sc::ImprimirEnColor = enColor;
    sc::ContadorEntidades = 0;
}

// Box and text move together; the text is inset by 2 pixels on the left and 1 at the top and right
// so that it does not touch the frame.
void TFormHorarios::Etiqueta::Colocar(const QRect& r) {
    caja->caja = r;
    texto->caja = r.adjusted(2, 1, -1, 0);
}

void TFormHorarios::Etiqueta::Mostrar(bool si) {
    caja->visible = si;
    texto->visible = si;
}

// The layout is held by reference, so it must outlive the form, and what PrepararPagina clamps in
// it stays changed for the caller. The positions given here are provisional: ColocarCabecera moves
// the elements whose codes the layout names. The pointers kept are used for the whole life of the
// report, so these elements must stay in the header band.
TFormHorarios::TFormHorarios(const VistaColectiva& vista, TModeloCelda& modelo) : vista_(vista), modelo_(modelo) {
    QR.titulo = QStringLiteral("Horarios");
    informe::Hoja& h = QR.hoja;
    h.anchoPropio = modelo.AnchoPapel;
    h.altoPropio = modelo.AltoPapel;
    h.margenSup = modelo.MargenSup;
    h.margenIzq = modelo.MargenIzq;
    h.margenInf = modelo.MargenInf;
    h.margenDer = modelo.MargenDer;
    h.columnas = 1;
    Banda& cab = QR.cabecera;
    const QFont arial8(QStringLiteral("Arial"), 8);
    QFont arial10(QStringLiteral("Arial"), 10);
    arial10.setBold(true);
    LabCentro = &cab.Texto(QRect(5, 2, 400, 16), QString(), arial8);
    // The maximum keeps the label on the page when the printable width is under 120 pixels.
    LabMedranto = &cab.Texto(QRect(std::max(0, AnchoDetalle() - 120), 2, 120, 16), QStringLiteral("Medranto Plus V1"), arial8);
    LabTitulo = &cab.Texto(QRect(5, 20, 400, 20), QStringLiteral("Horario de los profesores"), arial10);
    LabFecha = &cab.Texto(QRect(5, 40, 300, 16), QString(), arial10);
    QRSysData1 = &cab.Texto(QRect(5, 56, 100, 16), QStringLiteral("P.: "), arial8);
    QRSysData1->numeroPagina = true;
    for (int n = 0; n < 4; ++n) QRImage[static_cast<std::size_t>(n)] = &cab.Imagen(QRect(0, 0, 65, 73), Logo(n + 1));
}

// In the report's own pixels: a report drawn smaller has more of them across.
int TFormHorarios::AnchoDetalle() const { return static_cast<int>(QR.hoja.AnchoImprimible() / detalle_.escala + 1e-9); }

QFont TFormHorarios::Fuente(int n) const {
    const auto& f = modelo_.Fuentes[static_cast<std::size_t>(n)];
    const QFont base(QStringLiteral("Arial"), 8);
    return f ? FuenteQt(*f, base) : base;
}

// The box is added before its text so that the opaque background lies under the words. Both start
// hidden and without a useful place; Colocar and Mostrar must follow. A draft label is white and
// frameless, whatever DibujarLineas says.
TFormHorarios::Etiqueta TFormHorarios::CrearEtiqueta(Banda& banda, const QFont& fuente) {
    Elemento caja;
    caja.tipo = TipoElemento::Rectangulo;
    caja.fondo = modelo_.Borrador ? QColor(Qt::white) : Plata;
    caja.trazo = modelo_.Borrador || !modelo_.DibujarLineas ? Qt::NoPen : Qt::SolidLine;
    caja.visible = false;
    Etiqueta e;
    e.caja = &banda.Anadir(caja);
    e.texto = &banda.Texto(QRect(), QString(), fuente);
    e.texto->visible = false;
    return e;
}

Elemento& TFormHorarios::CrearRectangulo(const QRect& r, const QBrush& brocha) {
    Elemento e;
    e.tipo = TipoElemento::Rectangulo;
    e.caja = r;
    e.fondo = brocha;
    // Switching the lines off wins over draft mode. With lines on, a draft gets dotted frames
    // here, unlike the labels, which lose theirs.
    e.trazo = !modelo_.DibujarLineas ? Qt::NoPen : modelo_.Borrador ? Qt::DotLine : Qt::SolidLine;
    e.visible = false;
    return detalle_.Anadir(e);
}

// Heights come from the letter "O" in each font, so a row's height does not depend on its texts. A
// cell adds 4 pixels to its lines: 3 lines of 12 give 40. Later steps place and size things from
// these values, so this runs before them.
void TFormHorarios::Medir() {
    altoNombre_ = MedirTexto(Fuente(FuenteColumna0), QStringLiteral("O")).height() + 2;
    altoFilaCabecera_ = MedirTexto(Fuente(FuenteFila0), QStringLiteral("O")).height() + 2;
    const MedidasCelda medidas = MedidasUtiles(modelo_);
    altoLinea_ = medidas.alto;
    altoCeldaTotal_ = modelo_.NumLineas * altoLinea_ + 4;
    anchoCeldaTotal_ = medidas.ancho + 4;
}

// Measures every resource of the kind up to MaxProfes, not just the rows in the view, so the
// column is equally wide for any selection. Teachers are measured by full name, groups and rooms
// by abbreviation. The result is never under 20, which matches AnchoNombreMinimo.
void TFormHorarios::CalcularAnchoCabeceraFila() {
    TModelo& m = M();
    const QFont f = Fuente(FuenteColumna0);
    int ancho = 10;
    for (int i = 0; i < m.numRecursos(vista_.recursos) && i < MaxProfes; ++i) {
        const TRecurso& r = m.recursos(vista_.recursos)[static_cast<std::size_t>(i)];
        const char* texto = vista_.recursos == TipoRecurso::Prof ? r.NOMBRE.str() : r.ABREV.str();
        ancho = std::max(ancho, MedirTexto(f, QDesdeAnsi(texto)).width());
    }
    anchoCabeceraFila_ = 10 + ancho;
}

// A period column that leaves no room for a name beside it (a wide cell
// layout, a long period, a small sheet) would never fit any page, the
// report printing only names: the whole report, page header and rows, is
// drawn smaller, so that the widest column fits beside a name column at
// most as wide as itself.
void TFormHorarios::EncajarColumnas() {
    const int columna = ColumnaMasAncha(geo_);
    if (columna + AnchoNombreMinimo <= AnchoDetalle()) return;
    // AnchoDetalle() divides by the scale set in the next line, so this must be worked out first.
    // With a page of 700, a column of 800 and names of 100, the scale is 700 / 900, about 0.78,
    // and AnchoDetalle() then returns 900.
    const double escala = AnchoDetalle() / static_cast<double>(columna + std::min(anchoCabeceraFila_, columna));
    // Header and rows take the same scale, or the headings would no longer stand over their cells.
    QR.cabecera.escala = detalle_.escala = escala;
    // The sections were cut for the old page width and must be cut again for the wider one.
    CortarSecciones(geo_, AnchoDetalle() - anchoCabeceraFila_, anchoCeldaTotal_);
}

// A name wider than the page less one period column (a long teacher's name
// on a narrow sheet, a large font) would leave every period off every page,
// the report printing only names: the name is cut at its column instead.
void TFormHorarios::AcotarCabeceraFila() {
    // Runs after EncajarColumnas, whose scale it relies on. If a column of 800 meets names of
    // 1000, that step makes the page 1600 wide and the limit here becomes 800, so name and column
    // just fit.
    const int tope = std::max(AnchoNombreMinimo, AnchoDetalle() - ColumnaMasAncha(geo_));
    if (anchoCabeceraFila_ <= tope) return;
    anchoCabeceraFila_ = tope;
    CortarSecciones(geo_, AnchoDetalle() - anchoCabeceraFila_, anchoCeldaTotal_);
}

// Call it once, after the constructor and before the report runs, since each call would add
// another set of elements to the bands. The steps depend on each other: fonts give the measures,
// these the geometry, and the geometry the headings and cells.
void TFormHorarios::PrepararPagina() {
    const TModelo& m = M();
    fuenteTextos_ = Fuente(FuenteTextos);
    Medir();
    CalcularAnchoCabeceraFila();
    // The layout may ask for more periods than the timetable has; the range is cut to 1..nHoras
    // before the geometry uses it.
    modelo_.HoraHasta = std::min(modelo_.HoraHasta, m.nHoras);
    modelo_.HoraDesde = std::max(modelo_.HoraDesde, 1);
    CalcularGeometria(geo_, modelo_.HoraDesde, modelo_.HoraHasta, anchoCeldaTotal_, AnchoDetalle() - anchoCabeceraFila_);
    EncajarColumnas();
    AcotarCabeceraFila();
    LabNombreST = CrearEtiqueta(detalle_, fuenteTextos_);
    LabNombreST.Colocar(QRect(0, 2, anchoCabeceraFila_ - 4, altoNombre_));
    const int filas = vista_.recursos == TipoRecurso::Prof ? 3 : 4;
    // The headings are placed upwards from the bottom of the header, so its height must be final
    // before CrearEncabezados. Groups and rooms get one more heading row of space than teachers.
    QR.cabecera.alto = modelo_.AltoCabecera + altoFilaCabecera_ * filas;
    detalle_.alto = altoCeldaTotal_ + 3;
    ColocarCabecera();
    // Finds the last cell element in use, one whose code has at least two characters. With codes
    // only at 0 and 2 the result is 2, and CrearCeldas makes texts 0 to 2; with none it stays -1
    // and no element texts are made.
    ultimoElemento_ = -1;
    for (int n = NumElementosCelda - 1; n >= 0 && ultimoElemento_ < 0; --n)
        if (std::strlen(modelo_.CodigosCelda[static_cast<std::size_t>(n)].str()) >= 2) ultimoElemento_ = n;
    CrearEncabezados();
    CrearCeldas();
    // The callbacks capture this, so the form must stay alive and in place while the report can
    // still run them.
    QR.AntesDeImprimir = [this] { QRBeforePrint(); };
    QR.Siguiente = [this] { return QRNeedData(); };
    detalle_.AntesDeImprimir = [this] { return DetailBandBeforePrint(); };
}

// Title, date, page number and logos appear only if the layout has a code for them. The centre and
// program labels stay visible without one, at the constructor's position; their codes just move
// them.
void TFormHorarios::ColocarCabecera() {
    for (Elemento* e : {LabTitulo, LabFecha, QRSysData1}) e->visible = false;
    for (Elemento* e : QRImage) e->visible = false;
    for (int j = 0; j < NumElementosCabecera; ++j) {
        const std::string codigo = modelo_.CodigosCabecera[static_cast<std::size_t>(j)].str();
        const QRect r = Rect(modelo_.Rectangulos[static_cast<std::size_t>(PrimerRectanguloCabecera + j)]);
        const QFont fuente = Fuente(PrimeraFuenteCabecera + j);
        auto mover = [&](Elemento* e, bool imprime) {
            e->caja.moveTo(r.left() + 5, r.top());
            // The rectangle sets the position only. The height grows to a full line of the new
            // font but never shrinks.
            e->caja.setHeight(std::max(e->caja.height(), MedirTexto(fuente, QStringLiteral("O")).height()));
            e->fuente = fuente;
            if (imprime) e->visible = true;
        };
        if (codigo == "ZPM") mover(LabMedranto, false);
        else if (codigo == "Cen") mover(LabCentro, false);
        else if (codigo == "Tit") mover(LabTitulo, true);
        else if (codigo == "Pag") mover(QRSysData1, true);
        else if (codigo == "Fech") mover(LabFecha, true);
        else if (codigo.size() == 4 && codigo.compare(0, 3, "Log") == 0 && codigo[3] >= '1' && codigo[3] <= '4') {
            Elemento* imagen = QRImage[static_cast<std::size_t>(codigo[3] - '1')];
            imagen->caja = QRect(r.left() + 5, r.top(), r.width(), r.height());
            imagen->visible = !imagen->imagen.isNull();
        }
    }
    LabCentro->texto = NombreCentro();
    const int palabra = vista_.recursos == TipoRecurso::Prof ? RotuloProfesor
                        : vista_.recursos == TipoRecurso::Grup ? RotuloGrupo
                                                                 : RotuloAula;
    LabTitulo->texto = QDesdeAnsi(RotulosImpresos[RotuloHorario].str()) + QStringLiteral(" x ") +
                       QDesdeAnsi(RotulosImpresos[static_cast<std::size_t>(palabra)].str());
    const QLocale local;
    const QDateTime ahora = QDateTime::currentDateTime();
    // The program's long time format is "hh:nn:ss": no time zone after it.
    LabFecha->texto = local.toString(ahora.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                      ahora.time().toString(QStringLiteral("HH:mm:ss"));
    // Widths come last because they need the final font and text. They only grow, with 4 spare
    // pixels, so that a long centre name is not cut off.
    for (Elemento* e : {LabTitulo, LabFecha, LabCentro, LabMedranto})
        e->caja.setWidth(std::max(e->caja.width(), MedirTexto(e->fuente, e->texto).width() + 4));
    QR.titulo = LabTitulo->texto;
}

void TFormHorarios::CrearEncabezados() {
    const int h = QR.cabecera.alto, a = altoFilaCabecera_;
    const bool bandas = M().usarBandas != 0;
    const QFont fuente = Fuente(FuenteFila0);
    for (int i = 0; i < MaxColumnasSemana; ++i) {
        Etiqueta dia = CrearEtiqueta(QR.cabecera, fuente);
        // Rows are counted from the bottom. With a height of 200, rows of 16 and bands in use,
        // days stand at 150, band 0 at 166 and band 1 at 182; without bands, days stand at 166 and
        // periods at 182. The width of 10 is a placeholder until PonerCabeceraColumnas places the
        // label.
        dia.Colocar(QRect(0, h - (bandas ? 3 : 2) * a - 2, 10, a - 4));
        etiquetasDia_.push_back(dia);
    }
    const bool rojo = sc::ImprimirEnColor && !modelo_.Borrador;
    for (int b = 0; b < NumBandas; ++b) {
        // The vector of a band not in use stays empty, so it must not be indexed by column.
        if (!geo_.bandaEnUso[static_cast<std::size_t>(b)]) continue;
        for (int i = 0; i < MaxColumnasSemana; ++i) {
            Etiqueta p = CrearEtiqueta(QR.cabecera, fuente);
            p.Colocar(QRect(0, bandas ? h - (2 - b) * a - 2 : h - a - 2, static_cast<int>(anchoCeldaTotal_) - 4, a - 4));
            if (b == 1 && rojo) p.texto->tinta = RojoOscuro;
            etiquetasPeriodo_[static_cast<std::size_t>(b)].push_back(p);
        }
    }
}

void TFormHorarios::CrearCeldas() {
    const bool rojo = sc::ImprimirEnColor && !modelo_.Borrador;
    for (int b = 0; b < NumBandas; ++b) {
        auto& celdas = celdas_[static_cast<std::size_t>(b)];
        // Sized to the full week before the check, so a column index is valid for either band.
        // Columns the geometry does not visit keep null pointers and no lines.
        celdas.assign(MaxColumnasSemana, {});
        if (!geo_.bandaEnUso[static_cast<std::size_t>(b)]) continue;
        geo_.ParaCadaColumna([&](int, int, int i) {
            CeldaImpresa& c = celdas[static_cast<std::size_t>(i)];
            // Creation order is stacking order: the cell's frame first, then for each line its
            // background, the element texts and the free text. Another order could let a white
            // rectangle cover the words.
            c.marco = &CrearRectangulo(QRect(0, 0, 10, altoCeldaTotal_), QBrush(Qt::white));
            if (b == 1 && rojo) c.marco->tinta = RojoOscuro;
            for (int g = 0; g < modelo_.NumLineas; ++g) {
                LineaCelda linea;
                Elemento& fondo = CrearRectangulo(QRect(), QBrush(Qt::white));
                fondo.trazo = Qt::NoPen;
                linea.fondo = &fondo;
                // Entries after ultimoElemento_ stay null, so code that fills a line must stop
                // there too.
                for (int n = 0; n <= ultimoElemento_; ++n) {
                    Elemento& l = detalle_.Texto(QRect(), QString(), Fuente(n));
                    l.visible = false;
                    linea.elementos[static_cast<std::size_t>(n)] = &l;
                }
                linea.libre = &detalle_.Texto(QRect(), QString(), fuenteTextos_);
                linea.libre->visible = false;
                c.lineas.push_back(linea);
            }
        });
    }
}

// Puts the feeding state back to the start, so the same form can be run again. The entity starts
// at -1 because QRNeedData advances before it looks.
void TFormHorarios::QRBeforePrint() {
    entidadActual_ = -1;
    seccionActual_ = 0;
    sc::ContadorEntidades = 0;
    // No column of either schedule shown yet: each starts at the week's first.
    inicioSeccion_ = {-geo_.paso, -geo_.paso};
    // Must precede PonerCabeceraColumnas, which overwrites it for each column shown. If it still
    // equals inicioSeccion_ afterwards, the section showed nothing.
    ultimaColumnaMostrada_ = inicioSeccion_;
    seccionNueva_ = false;
    PonerCabeceraColumnas();
}

// Returns the detail band once per entity. When the entities run out it starts them again for the
// next section, and returns null only when the counted sections are done and the last one showed
// no column.
Banda* TFormHorarios::QRNeedData() {
    ++entidadActual_;
    if (entidadActual_ >= static_cast<int>(vista_.entidades.size())) {
        // Two schedules may need more pages across than either one's
        // sections: go on while the last section showed a column.
        if (seccionActual_ >= geo_.NumSecciones && ultimaColumnaMostrada_ == inicioSeccion_) return nullptr;
        ++seccionActual_;
        entidadActual_ = 0;
        sc::ContadorEntidades = 0;
        // Taken before the headings are set, because PonerCabeceraColumnas moves
        // ultimaColumnaMostrada_ on to the new section's columns.
        inicioSeccion_ = ultimaColumnaMostrada_;
        seccionNueva_ = true;
        PonerCabeceraColumnas();
        // Without entities there is no row to return, so the call repeats itself, one section at a
        // time, until the end test above gives null.
        if (vista_.entidades.empty()) return QRNeedData();
    }
    return &detalle_;
}

void TFormHorarios::PonerCabeceraColumnas() {
    for (Etiqueta& e : etiquetasDia_) e.Mostrar(false);
    for (auto& banda : etiquetasPeriodo_)
        for (Etiqueta& e : banda) e.Mostrar(false);
    pagina_ = CalcularInicioPagina(geo_, inicioSeccion_);
    // A negative start means no column is left. Raising the section to NumSecciones lets
    // QRNeedData finish after this pass, as no column was shown either.
    if (pagina_.x < 0) {
        seccionActual_ = geo_.NumSecciones;
        return;
    }
    const int ancho = AnchoDetalle();
    // A column is shown only if it fits whole between the name column and the page edge; one that
    // would be cut waits for a later section.
    auto dentro = [&](int x, int w) { return x >= anchoCabeceraFila_ && x + w <= ancho; };
    geo_.ParaCadaColumna([&](int d, int s, int i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (geo_.Existe(0, i) && i >= PrimeraColumna(0)) {
            // Moves the column from week coordinates to the page: at 500 in the week, with the
            // page starting at 400 and names 90 wide, it lands at 190. Day headings follow band 0
            // alone.
            const int x = geo_.XColumna[0][static_cast<std::size_t>(i)] + anchoCabeceraFila_ - pagina_.x;
            const int w = geo_.AnchoColumna[0][static_cast<std::size_t>(i)] - 1;
            if (dentro(x, w)) {
                Etiqueta& dia = etiquetasDia_[k];
                dia.Colocar(QRect(x, dia.caja->caja.top(), w, dia.caja->caja.height()));
                dia.texto->texto = QLatin1Char(' ') + QDesdeAnsi(NombresDias[static_cast<std::size_t>(d)].str());
                dia.Mostrar(true);
            }
        }
        for (int b = 0; b < NumBandas; ++b) {
            // Columns before PrimeraColumna were shown in an earlier section and must not be
            // printed twice.
            if (!geo_.Existe(b, i) || i < PrimeraColumna(b)) continue;
            const int x = geo_.XColumna[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)] + anchoCabeceraFila_ - pagina_.x;
            const int w = geo_.AnchoColumna[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)] - 1;
            if (!dentro(x, w)) continue;
            Etiqueta& p = etiquetasPeriodo_[static_cast<std::size_t>(b)][k];
            p.Colocar(QRect(x, p.caja->caja.top(), w, p.caja->caja.height()));
            p.texto->texto = TextoPeriodo(b, s);
            p.Mostrar(true);
            // Keeps the last column visited, so it relies on the columns coming in ascending
            // order.
            ultimaColumnaMostrada_[static_cast<std::size_t>(b)] = i;
        }
    });
}

// Each schedule goes on, section after section, from the column after the
// last one of its own the previous section showed: the other schedule's
// column that starts the page may lie later than one left over.
int TFormHorarios::PrimeraColumna(int b) const { return inicioSeccion_[static_cast<std::size_t>(b)] + geo_.paso; }

namespace {

// The view of the frame's tab as the report prints it; the kind of
// timetable of the tab, 0 for a tab without collective timetables.
int VistaDePestana(const TMarcoSoluc& marco, VistaColectiva& v) {
    switch (marco.PestanaActiva()) {
        case TMarcoSoluc::TabProfes: v.recursos = TipoRecurso::Prof; break;
        case TMarcoSoluc::TabGrupos: v.recursos = TipoRecurso::Grup; break;
        case TMarcoSoluc::TabAulas: v.recursos = TipoRecurso::Aula; break;
        default: return 0;
    }
    // The frame's own list, with its order, serves only if it holds the tab's kind of resource;
    // otherwise the rows are the resources in index order, up to MaxProfes.
    if (marco.recursos() == v.recursos) {
        v.entidades = marco.listaEntidades();
    } else {
        for (int e = 0; e < M().numRecursos(v.recursos) && e < MaxProfes; ++e) v.entidades.push_back(e);
    }
    for (int b = 0; b < NumBandas; ++b) {
        const auto k = static_cast<std::size_t>(b);
        // A tab without the check box leaves the default, which is true.
        if (const QCheckBox* c = marco.cajaBanda(TipoRecurso::Prof, b)) v.marcosProf[k] = c->isChecked();
        if (const QCheckBox* c = marco.cajaBanda(TipoRecurso::Aula, b)) v.marcosAula[k] = c->isChecked();
    }
    return v.recursos == TipoRecurso::Prof ? HorarioProfes : v.recursos == TipoRecurso::Grup ? HorarioGrupos : HorarioAulas;
}

// The print selection dialog on the layout, with its paper; on OK the
// paper and the selection are taken from it. False when cancelled.
bool ElegirImpresion(QWidget* duenio, int tipo, TModeloCelda& modelo, int tipoVista) {
    TFormSelecImprimir dialogo(duenio, tipo);
    dialogo.FijarOrientacion(modelo.Orientacion);
    dialogo.EditAncho->setText(TextoDecimal(modelo.AnchoPapel));
    dialogo.EditAlto->setText(TextoDecimal(modelo.AltoPapel));
    dialogo.EditColumnas->setText(QString::number(modelo.Columnas));
    dialogo.EditMargenIzq->setText(TextoDecimal(modelo.MargenIzq));
    dialogo.EditMargenSup->setText(TextoDecimal(modelo.MargenSup));
    dialogo.EditMargenDer->setText(TextoDecimal(modelo.MargenDer));
    dialogo.EditMargenInf->setText(TextoDecimal(modelo.MargenInf));
    TraducirVentana(&dialogo, RutaArchivoIdioma());
    // The view number repeats its kinds every three: 1 and 4 are teachers, 2 and 5 groups, 3 and 6
    // rooms.
    const char* clave = tipoVista % 3 == 1 ? "SProfes" : tipoVista % 3 == 2 ? "SGrupos" : "SAulas";
    const char* defecto = tipoVista % 3 == 1 ? "Profesores" : tipoVista % 3 == 2 ? "Grupos" : "Aulas";
    dialogo.setWindowTitle(dialogo.windowTitle() + QLatin1Char(' ') + QDesdeAnsi(Traducir("SHorario", "Horario")) +
                           QLatin1Char(' ') + QDesdeAnsi(Traducir(clave, defecto)));
    std::array<char, 256> b{};
    dialogo.LModeloCelda->setText(
        QDesdeAnsi(TraducirEnSeccion("SelecImprimir", "LModeloCelda", "Modelo de celda", b.data(), b.size())) +
        QStringLiteral(": ") + QString::number(ModeloElegido[static_cast<std::size_t>(tipo - 1)] + 1));
    // The layout is written only past this point, so cancelling leaves paper and selection as they
    // were.
    if (dialogo.exec() != QDialog::Accepted) return false;
    modelo.Orientacion = dialogo.Orientacion();
    // A text that does not read as a number keeps the layout's previous value.
    auto numero = [](const QLineEdit* e, float& destino) { destino = static_cast<float>(LeerDecimal(e->text()).value_or(destino)); };
    numero(dialogo.EditAncho, modelo.AnchoPapel);
    numero(dialogo.EditAlto, modelo.AltoPapel);
    // The column count passes through a float because numero writes floats; the cast back drops
    // decimals, so 2.9 becomes 2.
    float columnas = static_cast<float>(modelo.Columnas);
    numero(dialogo.EditColumnas, columnas);
    modelo.Columnas = static_cast<int32_t>(columnas);
    numero(dialogo.EditMargenIzq, modelo.MargenIzq);
    numero(dialogo.EditMargenSup, modelo.MargenSup);
    numero(dialogo.EditMargenDer, modelo.MargenDer);
    numero(dialogo.EditMargenInf, modelo.MargenInf);
    // The department is passed on for teachers only. Colour depends on the bit worth 2 in EnColor:
    // 2 and 3 print in colour, 0 and 1 do not.
    FijarSeleccionColectiva(EnteroInicial(dialogo.EdDesde->text()), EnteroInicial(dialogo.EdHasta->text()),
                            AnsiDesdeQ(dialogo.EdAbrevHorarios->text()),
                            tipo == HorarioProfes ? AnsiDesdeQ(dialogo.EdDepart->currentText()) : std::string(),
                            (modelo.EnColor & 2) != 0);
    return true;
}

}  // namespace

void ImprimirHorarios(QWidget* duenio, TMarcoSoluc& marco) {
    // Cleared first, so that a cancelled dialog or a tab without collective timetables leaves no
    // filter from an earlier print.
    FijarSeleccionColectiva(0, 0, {}, {}, false);
    VistaColectiva vista;
    const int tipo = VistaDePestana(marco, vista);
    if (tipo == 0) return;
    // A reference to the stored layout, so the paper accepted in the dialog stays in it after this
    // print.
    TModeloCelda& modelo = ModeloCelda(tipo, ModeloElegido[static_cast<std::size_t>(tipo - 1)]);
    if (!ElegirImpresion(duenio, tipo, modelo, marco.tipoVista())) return;
    // Lets the windows repaint after the dialog closes, before the layout work keeps the program
    // busy.
    QApplication::processEvents();
    TFormHorarios form(vista, modelo);
    {
        // The inner block ends the busy cursor before the preview opens.
        CursorOcupadoEnAmbito reloj;
        form.PrepararPagina();
    }
    // The report's callbacks point into the local form, so the preview must be done with it when
    // this call returns.
    Puerto<PuertoVistaPrevia>::Actual().Mostrar(form.QR, duenio);
}

}  // namespace medranto
