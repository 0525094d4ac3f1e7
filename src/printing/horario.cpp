/*
 * Prints the timetables of teachers, groups or rooms, one detail band per table record, followed
 * on request by a comment and a list of subjects. PrepararHorario picks the cell model, builds the
 * form, reads the records and has PrepararPagina measure the grid and create its elements once.
 * While printing, Siguiente walks the records and DetailBandBeforePrint empties and refills those
 * same elements for each selected one, so whatever a record changes has to be undone for the next.
 * The selection variables below decide which records print, and ModeloImpresion has to point to a
 * model before a form is constructed.
 */
#include "printing/horario.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/ventanas/form_color.h"
#include "editing/ficha_sesion.h"
#include "model/anillos.h"
#include "model/horas_banda.h"
#include "model/puerto.h"
#include "model/traduccion.h"
#include "model/utilidades.h"
#include "platform/db/tabla.h"
#include "app/ventanas/fuente_guardada.h"
#include "platform/ui/texto_qt.h"
#include "printing/listas_marco.h"
#include "solution/dibujo_comun.h"
#include "solution/pintor_celda.h"

namespace medranto {

// Seleccionado tests the selection in a fixed order: this flag, the range, the list, then the
// department. The first one in force decides alone, so a value left over from an earlier print can
// hide a later choice.
bool SoloHorarioActual = false;
std::string AbrevActual;
// Positions in the table counted from 1, not positions among the printed timetables. The range is
// in force only when both ends are above zero.
int HorarioDesde = 0, HorarioHasta = 0;
// Must hold the form ListaEnmarcada gives, with a comma before and after each abbreviation,
// because Seleccionado looks for ",X," in it.
std::string ListaAbrevImprimir;
// Looked at for teachers only, and compared without regard to case.
std::string DepartamentoImprimir;
// Read both when the page is prepared, for the background of the hour column, and while the cells
// are filled, so it has to keep its value between the two.
bool ImprimirEnColor = false;
// The form's constructor dereferences it, so it can't be null by then; PrepararHorario sets it
// just before.
TModeloCelda* ModeloImpresion = nullptr;

namespace {

const QColor Granate(128, 0, 0);
const QColor Plata(192, 192, 192);

bool MismoCodigo(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// 8-bit texts equal ignoring case, accented capitals included.
bool IgualSinMayusculas(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return MayusculaAnsi(x) == MayusculaAnsi(y); });
}

// A text of nothing but spaces and tabs becomes empty, which is how the comment band tells that
// there is nothing to show.
std::string SinBlancosFinales(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

TipoRecurso RecursosDe(int tipo) {
    // Any type that is neither group nor room counts as a teacher, as in TablaDelModulo and
    // NombreTabla.
    return tipo == HorarioGrupo ? TipoRecurso::Grup : tipo == HorarioAula ? TipoRecurso::Aula : TipoRecurso::Prof;
}

// An index for which the model stores no font gives plain Arial 10, which is also the base handed
// over when a stored font is converted.
QFont FuenteModelo(const TModeloCelda& m, int i) {
    const QFont base(QStringLiteral("Arial"), 10);
    const auto& f = m.Fuentes[static_cast<std::size_t>(i)];
    return f ? FuenteQt(*f, base) : base;
}

QSize Medida(const QFont& f, const QString& texto) { return MedirTexto(f, texto); }

// A code shorter than two characters marks an unused slot of the model.
bool CodigoUsado(const Texto<5>& c) { return std::string_view(c.str()).size() >= 2; }

// The text of an hour row: its period text, else its start and end.
QString TextoHora(const THoraBanda& fila) {
    if (!std::string_view(fila.TEXTO.str()).empty()) return QDesdeAnsi(fila.TEXTO.str());
    // Minutes count from midnight: a start of 510 and a length of 55 give "08:30-09:25". QTime
    // wraps round at midnight, so a row that runs past it shows an end in the small hours.
    const QTime inicio = QTime(0, 0).addSecs(static_cast<int>(fila.MinutoInicio) * 60);
    const QTime fin = inicio.addSecs(static_cast<int>(fila.MinutosDuracion) * 60);
    return inicio.toString(QStringLiteral("hh:mm")) + QLatin1Char('-') + fin.toString(QStringLiteral("hh:mm"));
}

const Tabla& TablaDelModulo(int tipo) {
    return tipo == HorarioGrupo ? DataMod->TablaGrup : tipo == HorarioAula ? DataMod->TablaAula : DataMod->TablaProf;
}

const char* NombreTabla(int tipo) { return tipo == HorarioGrupo ? "Grup" : tipo == HorarioAula ? "Aula" : "Prof"; }

// Keeps out negative numbers, those from IdIndeterminado up and those past the count, so an id
// that passes can index an array of `num` elements.
bool SesionReal(int32_t id, int32_t num) { return id >= 0 && id < IdIndeterminado && id < num; }

// A lesson belongs to the current timetable when this equals EntidadActual; row heights, cells and
// the subject list all decide by it.
int32_t Efectivo(const TSesion& s, TipoRecurso tipo) {
    return tipo == TipoRecurso::Prof ? ProfEfectivo(s) : tipo == TipoRecurso::Grup ? GrupEfectivo(s) : AulaEfectiva(s);
}

}  // namespace

// Call it before setting a new selection, since an older one of higher rank would win. AbrevActual
// may keep its value because Seleccionado reads it only while SoloHorarioActual is set.
void BorrarSeleccionHorarios() {
    SoloHorarioActual = false;
    HorarioDesde = HorarioHasta = 0;
    ListaAbrevImprimir.clear();
    DepartamentoImprimir.clear();
}

// "A1, B2,,C" becomes ",A1,B2,C,", and a text with no abbreviation in it stays empty, which means
// no list at all. The framing commas keep a search for ",A1," from matching "A10".
std::string ListaEnmarcada(const std::string& texto) {
    std::string r;
    // The start may equal the size, which handles the piece after a last comma. Without a further
    // comma `coma` is the size, so the next start lies one past it and the loop ends.
    for (std::size_t inicio = 0; inicio <= texto.size();) {
        const std::size_t coma = std::min(texto.find(',', inicio), texto.size());
        const std::string abrev = SinBlancos(std::string_view(texto).substr(inicio, coma - inicio));
        if (!abrev.empty()) r += "," + abrev;
        inicio = coma + 1;
    }
    return r.empty() ? r : r + ",";
}

// ---------------------------------------------------------------------------
// The form and its page set-up.

TFormHorario::TFormHorario(QWidget* duenio, int tipo)
    : Tipo(tipo), Recursos(RecursosDe(tipo)), Modelo(*ModeloImpresion),
      LabTitulo(Cabecera({70, 20, 150, 18}, QStringLiteral("Horario del profesor"), QFont(QStringLiteral("Arial"), 10))),
      LabCentro(Cabecera({190, 0, 300, 18}, {}, QFont(QStringLiteral("Arial"), 10, QFont::Bold))),
      QRSysData2(Cabecera({70, 40, 50, 18}, {}, QFont(QStringLiteral("Arial"), 10))),
      ExprAbrev(Cabecera({130, 40, 60, 18}, {}, QFont(QStringLiteral("Arial"), 10))),
      ExprNombre(Cabecera({270, 40, 300, 18}, {}, QFont(QStringLiteral("Arial"), 10))),
      ExprTNCG(Cabecera({270, 40, 170, 18}, {}, QFont(QStringLiteral("Arial"), 10))),
      LabMedranto(Cabecera({520, 0, 130, 14}, QStringLiteral("Medranto Plus V1"), QFont(QStringLiteral("Arial"), 8))),
      QRSysData1(Cabecera({270, 20, 80, 18}, QStringLiteral("P.: "), QFont(QStringLiteral("Arial"), 10))),
      LabTutor(Cabecera({70, 60, 200, 18}, {}, QFont(QStringLiteral("Arial"), 10))),
      LabDepart(Cabecera({70, 60, 200, 18}, {}, QFont(QStringLiteral("Arial"), 10))),
      LabFecha(Cabecera({360, 20, 140, 18}, {}, QFont(QStringLiteral("Arial"), 10, QFont::Bold))),
      MemoComent(SubDetailBand.Texto({0, 2, 100, 20}, {}, QFont(QStringLiteral("Arial"), 10))),
      duenio_(duenio), celdas_(std::make_unique<Celdas>()) {
    QRSysData1.numeroPagina = true;
    for (auto& imagen : QRImages) imagen = &DetailBand.Imagen({0, 0, 65, 75}, {});
    QR.titulo = QStringLiteral("Horarios");
    QR.cabecera.alto = 0;
    QRSubDetail1.alto = 17;
    informe::Hoja& h = QR.hoja;
    h.columnas = std::max(1, static_cast<int>(Modelo.Columnas));
    // The gap counts only between columns; a single column keeps the full width of the sheet.
    h.espacioColumnas = h.columnas > 1 ? 5 : 0;
    h.anchoPropio = Modelo.AnchoPapel;
    h.altoPropio = Modelo.AltoPapel;
    h.margenSup = Modelo.MargenSup;
    h.margenIzq = Modelo.MargenIzq;
    h.margenInf = Modelo.MargenInf;
    h.margenDer = Modelo.MargenDer;
    CargarLogos();
    // Rewinds the driver, so that another run of the same form, such as an export after a preview,
    // begins again at the first record with number 1.
    QR.AntesDeImprimir = [this] {
        NumHorario = 0;
        filaLista_ = 0;
        registro_ = 0;
        fase_ = 0;
    };
    QR.Siguiente = [this] { return Siguiente(); };
    DetailBand.AntesDeImprimir = [this] { return DetailBandBeforePrint(); };
    SubDetailBand.AntesDeImprimir = [this] {
        SubDetailBandBeforePrint();
        return true;
    };
}

TFormHorario::~TFormHorario() = default;

// Runs from the constructor's initialiser list, so DetailBand has to be declared before the header
// labels in the class, just as SubDetailBand has to come before MemoComent.
Elemento& TFormHorario::Cabecera(const QRect& caja, const QString& texto, const QFont& fuente) {
    Elemento& e = DetailBand.Texto(caja, texto, fuente);
    e.fondo = Qt::white;
    return e;
}

void TFormHorario::CargarLogos() {
    for (std::size_t n = 0; n < QRImages.size(); ++n) {
        // For each logo the .jpg is tried first, and a .jpg that exists but can't be read still
        // gives way to the .bmp. With neither, the image stays empty.
        for (const char* ext : {".jpg", ".bmp"}) {
            const QString ruta = QString::fromStdString(EnCarpetaPrograma("logo" + std::to_string(n + 1) + ext));
            QImage imagen;
            if (QFileInfo::exists(ruta) && imagen.load(ruta)) {
                QRImages[n]->imagen = imagen;
                break;
            }
        }
    }
}

void TFormHorario::AbrirTabla() {
    // The table is opened afresh with the index fields of the data module's own table, so the
    // timetables come out in the order in force there.
    Tabla t(DataMod->FDConnection, NombreTabla(Tipo), TablaDelModulo(Tipo).CamposIndice());
    t.Abrir();
    registros_.clear();
    // The three tables don't share all these fields; one that is absent reads as an empty text
    // instead of being asked for.
    auto campo = [&t](const char* nombre) { return t.TieneCampo(nombre) ? t.Campo(nombre).ComoTexto() : std::string(); };
    for (t.Primero(); !t.Eof(); t.Siguiente()) {
        Registro r;
        r.abrev = campo("ABREV");
        r.nombre = campo("NOMBRE");
        r.depart = campo("DEPART");
        r.descrip = campo("DESCRIP");
        if (Tipo == HorarioGrupo)
            r.tnc = campo("TURNO") + " - " + campo("NIVEL") + " - " + campo("CURSO") + " - " + campo("GRUPO");
        r.tutor = campo("TUTOR");
        registros_.push_back(std::move(r));
    }
}

// Converts the printable width into the band's own units: with 700 units to print on and a scale
// of 0.5, the band has room for 1400. Labels are clipped against this and not against the bare
// paper width.
int TFormHorario::AnchoEnBanda(const Banda& banda) const { return static_cast<int>(anchoImprimible_ / banda.escala); }

// The whole timetable in its column: one wider than the column, or taller
// than the sheet, is drawn smaller, header and all, instead of losing its
// last days or periods past the edge.
void TFormHorario::EncajarEnColumna() {
    // With an hour column of 60 and five days of 160 the layout is 862 wide, so a column of 700
    // gives a scale of about 0.81. The height of DetailBand must already be set, as it enters the
    // same minimum.
    const double ancho = AnchoColumnaHoras + 2 + std::clamp(M().nDias, 1, MaxDias) * AnchoCeldaImpresa;
    DetailBand.escala = std::min({1.0, anchoImprimible_ / ancho, QR.hoja.AltoImprimible() / static_cast<double>(DetailBand.alto)});
}

Elemento& TFormHorario::CrearEtiqueta(const QString& texto, const QRectF& caja, Banda& banda) {
    QRect r(static_cast<int>(caja.left()), static_cast<int>(caja.top()), static_cast<int>(caja.width()),
            static_cast<int>(caja.height()));
    Elemento& e = banda.Texto(r, texto, QFont());
    // The limit depends on the band's scale, so the scale has to be final before labels are
    // created.
    const int limite = AnchoEnBanda(banda);
    if (limite < r.left()) {
        e.visible = false;
        // Zero width is the lasting mark of a label that lies wholly past the edge. Later code
        // tests the width before it shows a label, because filling a cell turns visibility on
        // again.
        e.caja.setWidth(0);
    } else if (limite < r.right() + 1) {
        e.caja.setWidth(limite - r.left());
    }
    return e;
}

Elemento& TFormHorario::CrearRectangulo(const QRect& caja) {
    Elemento& e = DetailBand.Rectangulo(caja, QBrush(Qt::white));
    // The frame follows the model: no line, a dotted one for a draft, or a solid one. It stays
    // hidden until its cell gets contents or is drawn as empty.
    e.trazo = !Modelo.DibujarLineas ? Qt::NoPen : Modelo.Borrador ? Qt::DotLine : Qt::SolidLine;
    e.visible = false;
    return e;
}

// Rows placed by clock time: each row's top and height from its start and
// length, a row shorter than a cell line grown to it (the rows after it
// shifted down), then the whole hours of every gap taken out.
void TFormHorario::Geometria() {
    const TModelo& m = M();
    // Rows are numbered in half hours throughout. Without half-hour rows only the even ones are
    // used, and every loop over rows has to advance by paso_ to stay on them.
    paso_ = m.usarMediasHoras ? 1 : 2;
    // A full cell stands for one hour, or for half an hour when those are in use. With a cell
    // height of 48 the scale is 0.8 per minute, or 1.6 with half hours, so 30 minutes again take
    // 48.
    escalaMinuto_ = (m.usarMediasHoras + 1) * AltoCeldaImpresa / 60.0;
    // -1 marks a row the timetable doesn't use; CrearCelda makes no cell there.
    for (auto& b : yFila_) b.fill(-1);
    for (auto& b : altoFila_) b.fill(-1);
    const int bandas = m.usarBandas ? NumBandas : 1;
    const int medias = 2 * std::clamp(m.nHoras, 1, MaxHoras);
    double desplazamiento = 0;
    for (int b = 0; b < bandas; ++b) {
        for (int h = 0; h < medias; h += paso_) {
            const THoraBanda& fila = HorasBanda[static_cast<std::size_t>(b)][static_cast<std::size_t>(h)];
            double alto = fila.MinutosDuracion * escalaMinuto_;
            yFila_[b][h] = fila.MinutoInicio * escalaMinuto_ + desplazamiento;
            // At 0.8 per minute a row of 10 minutes is 8 high. With text lines of 14 it grows by
            // 6, and the rows placed after it move down by the same 6, so they don't overlap it.
            if (alto < altoLinea_) {
                desplazamiento += altoLinea_ - alto;
                alto = altoLinea_;
            }
            altoFila_[b][h] = alto;
        }
    }
    QuitarHuecos();
}

void TFormHorario::QuitarHuecos() {
    const TModelo& m = M();
    const int hora = static_cast<int>(escalaMinuto_ * 60);
    // With no height for an hour there is nothing to divide by below.
    if (hora <= 0) return;
    const int bandas = m.usarBandas ? NumBandas : 1;
    const int medias = 2 * std::clamp(m.nHoras, 1, MaxHoras);
    for (int h = 0; h + paso_ < medias; h += paso_) {
        double libre = std::numeric_limits<double>::max();
        // The gap after a row counts only as far as it is free in every band in use, since the
        // bands move together and must keep their relative times.
        for (int b = 0; b < bandas; ++b) libre = std::min(libre, yFila_[b][h + paso_] - (yFila_[b][h] + altoFila_[b][h]));
        // Only whole hours go: with an hour of 52 and a gap of 130, two are removed, which moves
        // the later rows up 104 and leaves 26. A negative or smaller gap stays as it is.
        const int n = static_cast<int>(std::floor(libre / hora));
        if (n < 1) continue;
        for (int b = 0; b < bandas; ++b)
            for (int k = h + paso_; k < medias; k += paso_) yFila_[b][k] -= n * hora;
    }
}

// Both bands are measured from the first printed row of the first band, so equal clock times stay
// level. A second-band row that starts earlier would land in the header, which is why CrearHoras
// and LlenarCelda leave it out.
int TFormHorario::Y0(int banda, int fila) const {
    return static_cast<int>(Modelo.AltoCabecera + 5 + AltoFila0 + yFila_[banda][fila] - yFila_[0][primeraFila_]);
}

// The order matters: hours and fonts give the cell size, that gives the row geometry, then come
// the band's height and scale, and only then the elements, which are clipped by that scale.
void TFormHorario::PrepararPagina() {
    const TModelo& m = M();
    for (int b = 0; b < NumBandas; ++b) {
        // Without bands the first one is still the one drawn, whatever BandasEnUso says.
        BandaVisible[b] = m.BandasEnUso[b] != 0 || (b == 0 && !m.usarBandas);
        // The caller's choice of bands doesn't apply to groups, whose band is taken from their own
        // record in DetailBandBeforePrint.
        if (Tipo != HorarioGrupo) BandaVisible[b] = BandaVisible[b] && VerBandas[b];
    }
    const int nHoras = std::clamp(m.nHoras, 1, MaxHoras);
    if (Modelo.HoraHasta > nHoras) Modelo.HoraHasta = nHoras;
    if (Modelo.HoraDesde < 1) Modelo.HoraDesde = 1;
    // Comes last, so that at least one hour is left to print. Hours 3 to 12 on a timetable of 8
    // become 3 to 8.
    if (Modelo.HoraHasta < Modelo.HoraDesde) Modelo.HoraHasta = Modelo.HoraDesde;
    const QFont listado = FuenteModelo(Modelo, FuenteListados);
    AltoFilaListado = Medida(listado, QStringLiteral("O")).height() + 2;
    AnchoCarListado = Medida(listado, QStringLiteral("O")).width();
    AltoFila0 = Medida(FuenteModelo(Modelo, FuenteFila0), QStringLiteral("O")).height() + 2;
    const MedidasCelda medidas = MedidasUtiles(Modelo);
    altoLinea_ = medidas.alto;
    // Three lines of 14 give a cell 46 high. The line count is held to 1..MaxLineasCelda here and
    // wherever cells are built or filled, as it bounds the arrays of each cell.
    AltoCeldaImpresa = std::clamp(static_cast<int>(Modelo.NumLineas), 1, MaxLineasCelda) * altoLinea_ + 4;
    AnchoCeldaImpresa = medidas.ancho + 4;
    AltoCabeceraDias = AltoFila0;
    anchoImprimible_ = QR.hoja.AnchoColumna();
    // Hours count from 1 and rows from 0 in half hours, so hour 3 starts at row 4.
    primeraFila_ = 2 * (Modelo.HoraDesde - 1);
    Geometria();

    int ultima = primeraFila_;
    // Finds the last row really in use: up to hour 8 that is row 14 in steps of two and row 15
    // with half hours.
    for (int h = primeraFila_; h < 2 * Modelo.HoraHasta; h += paso_) ultima = h;
    const double abajo0 = yFila_[0][ultima] + altoFila_[0][ultima];
    double alto = abajo0 - yFila_[0][primeraFila_];
    if (m.usarBandas && BandaVisible[1] && yFila_[1][ultima] >= 0) {
        const double abajo1 = yFila_[1][ultima] + altoFila_[1][ultima];
        // When the second band's last row ends lower than the first band's, the grid grows by the
        // difference.
        if (abajo1 > abajo0) alto += abajo1 - abajo0;
    }
    // The 20 is space below the rows; CrearHoras takes it off again for the background of the hour
    // column.
    AltoRejilla = static_cast<int>(alto) + 20;

    const QFont fila0 = FuenteModelo(Modelo, FuenteFila0);
    std::array<int, NumBandas> anchoHoras{10, 10};
    for (int b = 0; b < (m.usarBandas ? NumBandas : 1); ++b)
        for (int h = primeraFila_; h < 2 * Modelo.HoraHasta; h += paso_)
            anchoHoras[b] = std::max(anchoHoras[b], Medida(fila0, TextoHora(HorasBanda[b][h])).width());
    AnchoColumnaHoras = anchoHoras[0] + 4;
    // With both bands visible their hour texts stand side by side, so the widths add up: 70 and 65
    // make a column of 139. With only the second visible, its own width is enough.
    if (m.usarBandas && BandaVisible[1]) AnchoColumnaHoras = (BandaVisible[0] ? anchoHoras[0] + anchoHoras[1] : anchoHoras[1]) + 4;
    if (Modelo.OcultarColumnaHoras) AnchoColumnaHoras = 0;
    DetailBand.alto = static_cast<int>(Modelo.AltoCabecera + AltoCabeceraDias + AltoRejilla);
    // Has to stand between setting the band's height, which it reads, and creating the labels,
    // which are clipped by the scale it sets.
    EncajarEnColumna();

    ColocarCabecera();
    CrearDias();
    CrearHoras();
    // The last slot of the model with a code in use. Cells get labels only up to it, so it must be
    // known before CrearCeldas; -1 leaves each line with just its free text label.
    ultimoElemento_ = -1;
    for (int i = 0; i < NumElementosCelda; ++i)
        if (CodigoUsado(Modelo.CodigosCelda[i])) ultimoElemento_ = i;
    CrearCeldas();
    // Positions and widths are in characters of the list font, the width of an "O" each. The
    // columns are abbreviation, group, subject name and teacher, the order
    // SubDetailBandBeforePrint fills them in.
    const double x[] = {0, 7, 14, 39}, ancho[] = {7, 7, 25, 30};
    for (std::size_t i = 0; i < etiquetasLista_.size(); ++i) {
        etiquetasLista_[i] = &CrearEtiqueta({}, QRectF(x[i] * AnchoCarListado, 2, ancho[i] * AnchoCarListado, AltoFilaListado),
                                            SubDetailBand);
        etiquetasLista_[i]->fuente = listado;
    }
}

void TFormHorario::ColocarCabecera() {
    struct Colocable {
        const char* codigo;
        Elemento* e;
    };
    const Colocable tabla[] = {{"ZPM", &LabMedranto}, {"Cen", &LabCentro},  {"Tit", &LabTitulo}, {"Pag", &QRSysData1},
                               {"Num", &QRSysData2},  {"Abr", &ExprAbrev},  {"Nom", &ExprNombre}, {"TNCG", &ExprTNCG},
                               {"Dep", &LabDepart},   {"Tut", &LabTutor},   {"Fech", &LabFecha},  {"Log1", QRImages[0]},
                               {"Log2", QRImages[1]}, {"Log3", QRImages[2]}, {"Log4", QRImages[3]}};
    // Everything but these two labels is shown only if the model places it, so it is hidden first
    // and turned on when its code turns up below.
    for (const Colocable& c : tabla)
        if (c.e != &LabMedranto && c.e != &LabCentro) c.e->visible = false;
    for (int i = 0; i < NumElementosCabecera; ++i) {
        const std::string_view codigo = Modelo.CodigosCabecera[i].str();
        const TRectangulo& r = Modelo.Rectangulos[static_cast<std::size_t>(PrimerRectanguloCabecera + i)];
        for (const Colocable& c : tabla) {
            if (!MismoCodigo(codigo, c.codigo)) continue;
            c.e->caja = QRect(r.Izquierda + 5, r.Arriba, r.Derecha - r.Izquierda, r.Abajo - r.Arriba);
            // The logos are in the same table but have no font, hence the test of the element's
            // type.
            if (c.e->tipo == TipoElemento::Texto) c.e->fuente = FuenteModelo(Modelo, PrimeraFuenteCabecera + i);
            c.e->visible = true;
        }
    }
    const int limite = AnchoEnBanda(DetailBand);
    for (const Colocable& c : tabla) {
        if (c.e->tipo != TipoElemento::Texto) continue;
        // Same clipping as in CrearEtiqueta, repeated because the boxes were just replaced by the
        // model's.
        if (c.e->caja.left() > limite) c.e->caja.setWidth(0);
        else if (c.e->caja.right() + 1 > limite) c.e->caja.setWidth(limite - c.e->caja.left());
    }
    const std::array<const char*, 3> palabras{RotulosImpresos[RotuloProfesor].str(), RotulosImpresos[RotuloGrupo].str(),
                                              RotulosImpresos[RotuloAula].str()};
    LabCentro.texto = NombreCentro();
    LabTitulo.texto = QDesdeAnsi(RotulosImpresos[RotuloHorario].str()) + QStringLiteral(" - ") +
                      QDesdeAnsi(palabras[static_cast<std::size_t>(std::clamp(Tipo, 1, 3) - 1)]);
    // Taken once when the page is prepared, so all the timetables of a print carry the same date
    // and time.
    LabFecha.texto = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

void TFormHorario::CrearDias() {
    const QFont textos = FuenteModelo(Modelo, FuenteTextos), fila0 = FuenteModelo(Modelo, FuenteFila0);
    for (int d = 0; d < std::clamp(M().nDias, 1, MaxDias); ++d) {
        QString nombre = QStringLiteral(" ") + QDesdeAnsi(NombresDias[static_cast<std::size_t>(d)].str());
        while (!nombre.isEmpty() && Medida(textos, nombre).width() > AnchoCeldaImpresa - 3) nombre.chop(1);
        Elemento& e = CrearEtiqueta(nombre,
                                    QRectF(d * AnchoCeldaImpresa + AnchoColumnaHoras + 2, Modelo.AltoCabecera + 0.2 * AltoFila0,
                                           AnchoCeldaImpresa - 3, AltoFila0),
                                    DetailBand);
        e.fuente = fila0;
        e.fondo = Modelo.Borrador ? QColor(Qt::white) : Plata;
    }
}

void TFormHorario::CrearHoras() {
    const TModelo& m = M();
    if (ImprimirEnColor) {
        fondoHoras_ = &CrearEtiqueta({}, QRectF(1, Modelo.AltoCabecera + 5 + AltoFila0, AnchoColumnaHoras - 1, AltoRejilla - 20),
                                     DetailBand);
        fondoHoras_->fondo = Modelo.Borrador || Modelo.OcultarColumnaHoras ? QColor(Qt::white) : Plata;
    }
    // From here on the entries of etiquetasHora_ stay without a label, and so the code that moves
    // or shows hour texts checks each pointer.
    if (Modelo.OcultarColumnaHoras) return;
    const QFont columna0 = FuenteModelo(Modelo, FuenteColumna0), fila0 = FuenteModelo(Modelo, FuenteFila0);
    int anchoPrimera = 10;
    for (int h = primeraFila_; h < 2 * Modelo.HoraHasta; h += paso_)
        anchoPrimera = std::max(anchoPrimera, Medida(fila0, TextoHora(HorasBanda[0][h])).width());
    for (int h = primeraFila_; h < 2 * Modelo.HoraHasta; h += paso_) {
        for (int b = 0; b < (m.usarBandas ? NumBandas : 1); ++b) {
            // A second-band row that begins before the first printed hour would be written over
            // the header.
            if (yFila_[b][h] < yFila_[0][primeraFila_]) continue;
            const int izquierda = b == 1 && BandaVisible[0] ? anchoPrimera + 2 : 2;
            Elemento& e = CrearEtiqueta(TextoHora(HorasBanda[b][h]), QRectF(izquierda, Y0(b, h), AnchoCeldaImpresa - 3, AltoFila0),
                                        DetailBand);
            e.fuente = columna0;
            if (b == 1 && ImprimirEnColor && !Modelo.Borrador) e.tinta = Granate;
            // Keeps a label hidden that CrearEtiqueta found to be past the edge, even if its band
            // is visible.
            e.visible = e.visible && BandaVisible[b];
            etiquetasHora_[b][h] = &e;
        }
    }
}

void TFormHorario::CrearCeldas() {
    const TModelo& m = M();
    for (int d = 0; d < std::clamp(m.nDias, 1, MaxDias); ++d)
        for (int h = primeraFila_; h < 2 * Modelo.HoraHasta; h += paso_)
            for (int b = 0; b < (m.usarBandas ? NumBandas : 1); ++b) CrearCelda(b, d, h);
}

// A cell's frame, line backgrounds and labels, created at their columns;
// ColocarCelda puts them at their row.
void TFormHorario::CrearCelda(int banda, int dia, int fila) {
    // The cell's pointers stay null for an unused row; filling and emptying test c.celda before
    // touching anything else.
    if (yFila_[banda][fila] < 0) return;
    CeldaImpresa& c = (*celdas_)[banda][dia][fila];
    // With days 160 wide and an hour column of 64, the third day (index 2) starts at 320 + 64 + 2
    // = 386.
    const int x0 = static_cast<int>(dia * AnchoCeldaImpresa + AnchoColumnaHoras + 2);
    c.celda = &CrearRectangulo(QRect(x0, 0, static_cast<int>(AnchoCeldaImpresa) - 2, 0));
    if (banda == 1) c.celda->tinta = Granate;
    const int lineas = std::clamp(static_cast<int>(Modelo.NumLineas), 1, MaxLineasCelda);
    const int anchoLinea = static_cast<int>(AnchoCeldaImpresa) - 7;
    // Only the model's lines get elements. The pointers of the rest stay null, and that is where
    // the loop of ColocarCelda stops.
    for (int l = 0; l < lineas; ++l) {
        Elemento& fondo = CrearRectangulo(QRect(x0 + 3, 0, anchoLinea, altoLinea_ - 1));
        fondo.trazo = Qt::NoPen;
        c.fondos[l] = &fondo;
    }
    for (int l = 0; l < lineas; ++l) {
        for (int i = 0; i <= ultimoElemento_; ++i) {
            const TRectangulo& r = Modelo.Rectangulos[i];
            Elemento& e = CrearEtiqueta({}, QRectF(x0 + r.Izquierda, 0, r.Derecha - r.Izquierda, r.Abajo - r.Arriba), DetailBand);
            e.fuente = FuenteModelo(Modelo, i);
            e.visible = false;
            c.etiquetas[l][i] = &e;
        }
        // The slot after the model's elements holds a label across the whole line, used for the
        // free texts.
        Elemento& libre = CrearEtiqueta({}, QRectF(x0 + 3, 0, anchoLinea, altoLinea_ - 1), DetailBand);
        libre.fuente = FuenteModelo(Modelo, FuenteTextos);
        libre.visible = false;
        c.etiquetas[l][NumElementosCelda] = &libre;
    }
    ColocarCelda(banda, dia, fila);
}

// Sets only vertical positions and heights, so it serves both when a cell is created and when
// AjustarAlturasDia gives a timetable its own row heights.
void TFormHorario::ColocarCelda(int banda, int dia, int fila) {
    CeldaImpresa& c = (*celdas_)[banda][dia][fila];
    if (!c.celda) return;
    const int y0 = Y0(banda, fila);
    c.celda->caja.moveTop(y0);
    c.celda->caja.setHeight(static_cast<int>(altoFila_[banda][fila]) - 1);
    // One cell below the band's bottom is enough to make the timetable start on a new page or
    // column.
    if (c.celda->caja.bottom() + 1 > DetailBand.alto) SaltoPagina = true;
    for (int l = 0; l < MaxLineasCelda && c.fondos[l]; ++l) {
        const int arriba = y0 + 2 + l * altoLinea_;
        c.fondos[l]->caja.moveTop(arriba);
        for (int i = 0; i <= ultimoElemento_; ++i) c.etiquetas[l][i]->caja.moveTop(arriba + Modelo.Rectangulos[i].Arriba);
        c.etiquetas[l][NumElementosCelda]->caja.moveTop(arriba);
    }
}

// Rows of the first band stacked from the top, each as high as the most
// lessons and free texts the entity has in that row on any day (up to the
// cell's lines); every cell and hour text moved to its row.
void TFormHorario::AjustarAlturasDia() {
    const TModelo& m = M();
    const int lineas = std::clamp(static_cast<int>(Modelo.NumLineas), 1, MaxLineasCelda);
    double y = 0;
    // Starts at row 0 even if printing begins later: yFila_ counts from the top of the day, and Y0
    // subtracts the first printed row.
    for (int h = 0; h < 2 * Modelo.HoraHasta; h += paso_) {
        // Starting from 1 keeps a line's height for a row that is empty on every day.
        int cuenta = 1;
        for (int d = 0; d < std::clamp(m.nDias, 1, MaxDias); ++d) cuenta = std::max(cuenta, ElementosEnCelda(d, h));
        // With 4 lines in the model and at most 2 entries in the row, lines of 14 give a height of
        // 2 * 14 + 4 = 32.
        const int usadas = Modelo.AjustarCeldas ? std::min(lineas, cuenta) : lineas;
        yFila_[0][h] = y;
        altoFila_[0][h] = altoLinea_ * usadas + 4;
        y += altoFila_[0][h];
    }
    DetailBand.alto = static_cast<int>(Modelo.AltoCabecera + 5 + AltoFila0 + y - yFila_[0][primeraFila_] + 10);
    if (fondoHoras_) fondoHoras_->caja.setHeight(static_cast<int>(y - yFila_[0][primeraFila_]));
    // ColocarCelda only ever raises the flag, so it is lowered before the cells are measured
    // against the new height.
    SaltoPagina = false;
    for (int h = primeraFila_; h < 2 * Modelo.HoraHasta; h += paso_) {
        if (Elemento* e = etiquetasHora_[0][h]) e->caja.moveTop(Y0(0, h));
        for (int d = 0; d < std::clamp(m.nDias, 1, MaxDias); ++d) ColocarCelda(0, d, h);
    }
}

// Lessons of the entity at a cell (every layer of a room) and the free
// texts written there.
int TFormHorario::ElementosEnCelda(int dia, int fila) const {
    TModelo& m = M();
    const TRejilla& r = m.recursos(Recursos)[static_cast<std::size_t>(EntidadActual)].rejilla;
    if (!r.celdas) return 0;
    // Slots run through the whole week: with 8 hours a day, row 5 of day 2 is slot 2 * 16 + 5 =
    // 37.
    const int slot = dia * 2 * std::clamp(m.nHoras, 1, MaxHoras) + fila;
    std::vector<int> vistas;
    for (int c = 0; c < (Tipo == HorarioAula ? std::min(r.capas, NumCapasAula) : 1); ++c) {
        const int s = r.celda(c, slot);
        // The same ring can be reached from more than one layer of a room; what has been seen is
        // not counted twice.
        if (s < 0 || std::find(vistas.begin(), vistas.end(), s) != vistas.end()) continue;
        RecorrerAnillo(s, [&](int x) {
            if (std::find(vistas.begin(), vistas.end(), x) == vistas.end()) vistas.push_back(x);
            return true;
        });
    }
    // The ring also holds sessions at other times or of other entities. Only those that cover this
    // slot count, and a duration of 0 is taken as one row.
    const int lecciones = static_cast<int>(std::count_if(vistas.begin(), vistas.end(), [&](int x) {
        const TSesion& s = m.Sesiones[static_cast<std::size_t>(x)];
        return s.hora >= 0 && slot >= s.hora && slot < s.hora + std::max<int>(1, s.duracion) && Efectivo(s, Recursos) == EntidadActual;
    }));
    int textos = 0;
    if (const int t = TextoLibreEnCelda(dia, fila, Recursos, EntidadActual); t >= 0)
        for (const auto& x : m.TextosCelda[static_cast<std::size_t>(t)].textos) textos += std::string_view(x.str()).empty() ? 0 : 1;
    return lecciones + textos;
}

// ---------------------------------------------------------------------------
// The driver: per record the detail band, then its comment and subject
// rows, then the empty footer that parts two timetables.

Banda* TFormHorario::Siguiente() {
    // Each call returns one band and leaves in fase_ where to go on, so the phase is set before
    // returning. The detail band is returned even for a record that won't print: its handler then
    // clears bandaImpresa_, and with it the comment, list and footer are passed over. The handler
    // therefore has to run before the next call.
    for (;;) {
        switch (fase_) {
            case 0:
                if (registro_ >= registros_.size()) return nullptr;
                fase_ = 1;
                return &DetailBand;
            case 1:
                if (SubDetailBandNeedData()) return &SubDetailBand;
                fase_ = 2;
                if (bandaImpresa_) return &QRSubDetail1;
                break;
            default:
                ++registro_;
                fase_ = 0;
                break;
        }
    }
}

bool TFormHorario::Seleccionado(const Registro& r) const {
    // An abbreviation starting with an asterisk never prints, not even when it is asked for by
    // name.
    if (!r.abrev.empty() && r.abrev[0] == '*') return false;
    if (SoloHorarioActual) return r.abrev == AbrevActual;
    // NumHorario has already been raised for this record, so its value is the record's own
    // position.
    if (HorarioDesde > 0 && HorarioHasta > 0) return NumHorario >= HorarioDesde && NumHorario <= HorarioHasta;
    if (!ListaAbrevImprimir.empty()) return ListaAbrevImprimir.find("," + r.abrev + ",") != std::string::npos;
    if (Tipo == HorarioProfe && !DepartamentoImprimir.empty()) return IgualSinMayusculas(r.depart, DepartamentoImprimir);
    return true;
}

bool TFormHorario::DetailBandBeforePrint() {
    TModelo& m = M();
    const Registro& r = registros_[registro_];
    const int32_t id = BuscarRecursoPorAbrev(Recursos, r.abrev.c_str(), -1);
    // Results of IdIndeterminado or above become -1, so one test for a negative number covers them
    // and the id can be used as an index afterwards.
    EntidadActual = id < IdIndeterminado ? id : -1;
    // Counts skipped records too. Printing only 3 to 4 of ten therefore shows the numbers 3 and 4,
    // the same ones the range refers to.
    ++NumHorario;
    bandaImpresa_ = true;
    filaLista_ = 0;
    comentarioImpreso_ = false;
    // A record whose abbreviation names no entity prints nothing.
    if (!Seleccionado(r) || EntidadActual < 0) {
        // Tells Siguiente and SubDetailBandNeedData that nothing may follow for this record
        // either.
        bandaImpresa_ = false;
        return false;
    }
    filasLista_ = Modelo.ListaProf ? LlenarListaAsignaturas() : 0;
    const TRecurso& e = m.recursos(Recursos)[static_cast<std::size_t>(EntidadActual)];
    // A group assigned to one band shows only that band's cells and hour texts.
    if (m.usarBandas && Tipo == HorarioGrupo && (e.BANDAH == 0 || e.BANDAH == 1)) {
        BandaVisible[0] = e.BANDAH == 0;
        BandaVisible[1] = e.BANDAH == 1;
    }
    if (Tipo == HorarioGrupo)
        for (int b = 0; b < NumBandas; ++b)
            for (Elemento* h : etiquetasHora_[b])
                if (h && h->caja.width() > 0) h->visible = BandaVisible[b];
    // Heights come before emptying and filling, because both take the row heights from altoFila_.
    // It works on the first band only, hence the condition.
    if (Modelo.AjustarCeldas && !m.usarBandas) AjustarAlturasDia();
    VaciarCeldas();
    for (int d = 0; d < std::clamp(m.nDias, 1, MaxDias); ++d) LlenarDia(d);
    // Each timetable on its own sheet, or one whose cells don't fit. On a sheet with several
    // columns the break goes to the next column instead of the next page.
    const bool salto = Modelo.UnoPorHoja || SaltoPagina;
    DetailBand.columnaNueva = salto && QR.hoja.columnas >= 2;
    DetailBand.paginaNueva = salto && QR.hoja.columnas < 2;
    QRSysData2.texto = QStringLiteral("N\u00BA %1").arg(NumHorario);
    ExprAbrev.texto = QDesdeAnsi(r.abrev);
    ExprNombre.texto = QDesdeAnsi(Tipo == HorarioGrupo ? r.descrip : r.nombre);
    ExprTNCG.texto = QDesdeAnsi(r.tnc);
    if (Tipo == HorarioProfe)
        LabDepart.texto = QDesdeAnsi(Traducir("LDeparProf", "Departamento:")) + QLatin1Char(' ') + QDesdeAnsi(r.depart);
    if (Tipo == HorarioGrupo) {
        const int32_t tutor = BuscarRecursoPorAbrev(TipoRecurso::Prof, r.tutor.c_str(), -1);
        // An id from IdIndeterminado up is no index into the teachers, so the text stored with the
        // group is printed instead.
        const std::string nombre = tutor < IdIndeterminado ? std::string(m.Profes[static_cast<std::size_t>(tutor)].NOMBRE.str()) : r.tutor;
        LabTutor.texto = QDesdeAnsi(Traducir("STutor", "Tutor:")) + QLatin1Char(' ') + QDesdeAnsi(nombre);
    }
    return true;
}

// The cells are shared by all timetables; anything left visible here would appear in the next one.
void TFormHorario::VaciarCeldas() {
    for (int b = 0; b < NumBandas; ++b)
        for (int d = 0; d < MaxDias; ++d)
            for (int h = 0; h < MaxMediasDia; ++h) {
                CeldaImpresa& c = (*celdas_)[b][d][h];
                if (!c.celda) continue;
                c.celda->visible = false;
                // A block in the timetable before may have stretched the frame over several rows.
                c.celda->caja.setHeight(static_cast<int>(altoFila_[b][h]) - 1);
                for (Elemento* f : c.fondos)
                    if (f) f->visible = false;
                for (auto& linea : c.etiquetas)
                    for (Elemento* e : linea)
                        if (e) {
                            e->visible = false;
                            e->texto.clear();
                        }
            }
}

void TFormHorario::LlenarSesionesDia(int dia) {
    for (auto& capa : sesionesDia_) capa.fill(-1);
    TModelo& m = M();
    const TRejilla& r = m.recursos(Recursos)[static_cast<std::size_t>(EntidadActual)].rejilla;
    const int medias = 2 * std::clamp(m.nHoras, 1, MaxHoras), base = dia * medias;
    if (!r.celdas) return;
    for (int h = 0; h < medias; ++h) {
        if (Tipo != HorarioAula) {
            // For teachers and groups the layer number is the band.
            for (int c = 0; c < std::min(r.capas, NumBandas); ++c) sesionesDia_[c][h] = r.celda(c, base + h);
            continue;
        }
        // A room's occupied layers are moved to the front: layers holding nothing, 40 and 57
        // become 40, 57, -1. The position no longer says anything about the band, so rooms look
        // that up in the session itself.
        int k = 0;
        for (int c = 0; c < std::min(r.capas, NumCapasAula); ++c)
            if (r.celda(c, base + h) >= 0) sesionesDia_[k++][h] = r.celda(c, base + h);
    }
}

void TFormHorario::LlenarDia(int dia) {
    LlenarSesionesDia(dia);
    // Both are kept per day. They are filled as the rows go by, so the loops have to run downwards
    // and take the first band before the second.
    filaDibujada_.fill(false);
    cubiertaHasta_.fill(-1);
    for (int w = primeraFila_; w < 2 * Modelo.HoraHasta; w += paso_)
        for (int c = 0; c < (M().usarBandas ? NumBandas : 1); ++c)
            if (BandaVisible[c]) ReglaCelda(dia, w, c);
}

// Which cell a row of a band gets: an empty one, none, or its lessons and
// free text.
void TFormHorario::ReglaCelda(int dia, int w, int c) {
    const TModelo& m = M();
    if (w <= cubiertaHasta_[c]) return;  // a block above reaches over this row
    const int f = TextoLibreEnCelda(dia, w, Recursos, EntidadActual);
    // Without bands a free text counts as the first band's; -1 means there is none.
    const int bandaF = f < 0 ? -1 : m.usarBandas ? BandaTexto(m.TextosCelda[static_cast<std::size_t>(f)]) : 0;
    int j = sesionesDia_[c][w], h = sesionesDia_[0][w], i = sesionesDia_[1][w];
    // For a room, j becomes the first session of this band among its layers, and h and i are set
    // again so that only the current band's can be filled.
    if (Tipo == HorarioAula) {
        j = m.usarBandas ? -1 : sesionesDia_[0][w];
        for (int k = 0; m.usarBandas && k < NumCapasAula && j < 0; ++k)
            if (sesionesDia_[k][w] >= 0 && m.Sesiones[static_cast<std::size_t>(sesionesDia_[k][w])].banda == c) j = sesionesDia_[k][w];
        h = c == 0 ? j : -1;
        i = c == 1 ? j : -1;
    }
    const int libre = bandaF == c ? f : -1;
    if (!m.usarBandas || Tipo == HorarioGrupo) {
        if (j < 0 && libre < 0) return CeldaVacia(dia, w, c);
    } else if (BandaVisible[0] && BandaVisible[1]) {
        if (h < 0 && i < 0 && f < 0) {
            int ultima = primeraFila_;
            for (int r = primeraFila_; r < 2 * Modelo.HoraHasta; r += paso_) ultima = r;
            bool solapa = false;
            for (int r = primeraFila_; r < ultima && !solapa; r += paso_) {
                // Rows are placed by clock time, so an empty frame of the first band could lie
                // across a lesson drawn from another row with different hours. Where the times
                // overlap the empty frame is left out.
                if (c == 0) solapa = r != w && sesionesDia_[1][r] >= 0 && SolapanHoras(1, r, 0, w);
                else solapa = r > w && filaDibujada_[r] && SolapanHoras(0, r, 1, w);
            }
            if (c == 0 && !solapa) {
                filaDibujada_[w] = true;
                CeldaVacia(dia, w, c);
            } else if (c == 1 && solapa) {
                CeldaVacia(dia, w, c);
            }
            return;
        }
        // When only the other band has a lesson at this row, this band draws nothing, not even an
        // empty frame.
        if (f < 0 && ((c == 0 && h < 0 && i >= 0) || (c == 1 && i < 0 && h >= 0))) return;
    } else if ((c == 0 ? h < 0 : i < 0) && f < 0) {
        return CeldaVacia(dia, w, c);
    }
    LlenarCelda(dia, w, c, j, libre);
}

void TFormHorario::CeldaVacia(int dia, int fila, int banda) {
    CeldaImpresa& c = (*celdas_)[banda][dia][fila];
    if (!c.celda) return;
    c.celda->visible = true;
    c.celda->tinta = banda == 0 ? QColor(Qt::black) : Granate;
    // A session of -1 gives the white background and, if the model has the "Pref" element, the
    // availability mark.
    RellenarCelda(banda, -1, 0, fila, dia);
}

// The last row a lesson starting a block at `fila` covers: the following
// rows holding the same session or a later part of the same contents.
int TFormHorario::ExtenderBloque(int dia, int fila, int banda, int sesion) {
    const TModelo& m = M();
    // Only the first part of a lesson starts a block; a later part met on its own keeps to its
    // row.
    if (m.Sesiones[static_cast<std::size_t>(sesion)].parte != 0) return fila;
    int capa = banda;
    // A room's layers don't follow the bands, so the layer that holds this session is looked up.
    if (Tipo == HorarioAula)
        for (int k = 0; k < NumCapasAula; ++k)
            if (sesionesDia_[k][fila] == sesion) capa = k;
    const int base = dia * 2 * std::clamp(m.nHoras, 1, MaxHoras);
    int ultima = fila, previa = sesion;
    for (int k = fila + paso_; k < 2 * Modelo.HoraHasta; k += paso_) {
        const int s = sesionesDia_[capa][k];
        if (s < 0) break;
        const bool misma = s == previa;
        // With session 12 in rows 4 and 6 and its next part in row 8, the block ends at row 8 if
        // CompararCeldas finds both cells alike. An empty row or an unrelated session ends it
        // earlier. `previa` moves along, so each part is compared with the one just before it.
        const bool parte = m.Sesiones[static_cast<std::size_t>(s)].parte > m.Sesiones[static_cast<std::size_t>(previa)].parte &&
                           CompararCeldas(previa, s, base + k - paso_, base + k, Recursos, EntidadActual);
        if (!misma && !parte) break;
        ultima = k;
        previa = s;
    }
    return ultima;
}

void TFormHorario::LlenarCelda(int dia, int w, int c, int j, int libre) {
    const TModelo& m = M();
    CeldaImpresa& cc = (*celdas_)[c][dia][w];
    if (!cc.celda) return;
    cc.celda->tinta = c == 0 ? QColor(Qt::black) : Granate;
    if (c == 1 && yFila_[1][w] < yFila_[0][primeraFila_]) return;
    if (!Modelo.RepetirEnCadaCelda && j >= 0) {
        const int ultima = ExtenderBloque(dia, w, c, j);
        // Measured from the top of the first row to the bottom of the last, so any space between
        // the rows belongs to the block as well.
        cc.celda->caja.setHeight(static_cast<int>(yFila_[c][ultima] + altoFila_[c][ultima] - yFila_[c][w]) - 1);
        // Makes ReglaCelda skip the rows under the block, which would otherwise draw their own
        // frames over it.
        cubiertaHasta_[c] = ultima;
    }
    cc.celda->visible = j >= 0 || libre >= 0;
    const int lineas = std::clamp(static_cast<int>(Modelo.NumLineas), 1, MaxLineasCelda);
    const int slot = dia * 2 * std::clamp(m.nHoras, 1, MaxHoras) + w;
    int linea = 0;
    // Shared by all calls of `recorrer`, so a lesson found through two layers of a room prints
    // only once.
    std::vector<int> vistas;
    auto recorrer = [&](int inicio) {
        std::vector<int> miembros;
        RecorrerAnillo(inicio, [&](int x) {
            miembros.push_back(x);
            return true;
        });
        // Puts the lessons in the order of their numbers, whichever member the ring was entered
        // by, so the rows of one block list them alike.
        std::sort(miembros.begin(), miembros.end());
        for (int s : miembros) {
            if (linea >= lineas) return false;
            if (std::find(vistas.begin(), vistas.end(), s) != vistas.end()) continue;
            vistas.push_back(s);
            const TSesion& x = m.Sesiones[static_cast<std::size_t>(s)];
            if (!SesionReal(x.asignatura, m.NumAsig) || x.hora < 0 || slot < x.hora || slot >= x.hora + std::max<int>(1, x.duracion))
                continue;
            const int r = RellenarCelda(c, s, linea, w, dia);
            // Only a written line moves on. A session of another entity (-1) leaves the line for
            // the next one, and -2 ends the cell.
            if (r == 1) ++linea;
            if (r == -2) return false;
        }
        return linea < lineas;
    };
    if (Tipo != HorarioAula && j >= 0) {
        recorrer(j);
    } else if (Tipo == HorarioAula) {
        // A room can have unrelated sessions in its layers, so each layer of this band is followed
        // until the lines run out.
        for (int k = 0; k < NumCapasAula && linea < lineas; ++k) {
            const int s = sesionesDia_[k][w];
            if (s < 0 || (m.usarBandas && m.Sesiones[static_cast<std::size_t>(s)].banda != c)) continue;
            if (!recorrer(s)) break;
        }
    }
    if (libre < 0) return;
    const TTextoCelda& t = m.TextosCelda[static_cast<std::size_t>(libre)];
    // Free texts start on the line after the last lesson and stop at the cell's last line, so
    // lessons go first when space is short.
    for (std::size_t n = 0; n < t.textos.size() && linea < lineas; ++n, ++linea) {
        if (std::string_view(t.textos[n].str()).empty()) continue;
        Elemento* e = cc.etiquetas[linea][NumElementosCelda];
        if (!e || e->caja.width() <= 0) continue;
        e->texto = QDesdeAnsi(t.textos[n].str());
        e->tinta = Qt::black;
        e->visible = true;
    }
}

void TFormHorario::AjustarFondo(CeldaImpresa& c, int linea) {
    Elemento* f = c.fondos[linea];
    f->visible = true;
    // Clears a colour left by the timetable before; RellenarCelda puts on the subject's own colour
    // afterwards.
    f->fondo = QBrush(Qt::white);
    const int abajo = c.celda->caja.top() + c.celda->caja.height();
    if (f->caja.top() + f->caja.height() > abajo) f->caja.setHeight(std::max(0, abajo - f->caja.top() - 4));
    else f->caja.setHeight(altoLinea_ - 1);
}

// Returns 1 when the line was written, -1 when the session isn't the current entity's, and -2 when
// nothing more should go into the cell. LlenarCelda relies on the difference to count lines.
int TFormHorario::RellenarCelda(int banda, int sesion, int linea, int fila, int dia) {
    const TModelo& m = M();
    // With groups accumulated, a teacher's cell uses its first line only.
    if (Tipo == HorarioProfe && Modelo.AcumularGrupos && linea > 0) return -2;
    CeldaImpresa& c = (*celdas_)[banda][dia][fila];
    if (!c.celda || linea >= MaxLineasCelda || !c.fondos[linea]) return -2;
    const char condicion = MarcaDisponibilidad(Recursos, EntidadActual, dia, fila);
    if (sesion < 0) {
        AjustarFondo(c, linea);
        // An empty cell shows just its availability mark, and on the first line only.
        for (int i = 0; i <= ultimoElemento_ && linea == 0; ++i) {
            Elemento* e = c.etiquetas[0][i];
            if (!MismoCodigo(Modelo.CodigosCelda[i].str(), "Pref") || !e || e->caja.width() <= 0) continue;
            e->texto = QDesdeAnsi(std::string(1, condicion));
            e->tinta = Qt::black;
            e->visible = true;
        }
        return -2;
    }
    const TSesion& s = m.Sesiones[static_cast<std::size_t>(sesion)];
    if (Efectivo(s, Recursos) != EntidadActual) return -1;
    AjustarFondo(c, linea);
    QColor tinta = Qt::black;
    // Null when the session has no valid subject name; the lesson then prints black on white.
    const TNomAsig* n = s.nomAsig >= 0 && s.nomAsig < m.NumNomAsig ? &m.NomAsigs[static_cast<std::size_t>(s.nomAsig)] : nullptr;
    if (ImprimirEnColor && !Modelo.Borrador && n && ColoresPropios(*n)) {
        c.fondos[linea]->fondo = QBrush(QColorDeValor(n->COLORFONDO), EstiloPincel(n->ESTILOFOND));
        tinta = QColorDeValor(n->COLORFUENT);
    }
    const ColumnaSesiones& columna = sesionesDia_[0];
    const VistaPintada vista{Tipo, Recursos, EntidadActual, nullptr, &Modelo, &columna};
    const int abajo = c.celda->caja.top() + c.celda->caja.height(), derecha = c.celda->caja.left() + c.celda->caja.width();
    for (int i = 0; i <= ultimoElemento_; ++i) {
        Elemento* e = c.etiquetas[linea][i];
        if (!CodigoUsado(Modelo.CodigosCelda[i]) || !e || e->caja.width() <= 0) continue;
        // Labels that would cross the bottom of the frame are left out. The frame already has its
        // final height here, so a block over several rows has room for labels that a single row
        // would drop.
        if (e->caja.top() + e->caja.height() > abajo || e->caja.left() >= derecha) continue;
        const auto texto = TextoElemento(vista, Modelo.CodigosCelda[i].str(), 0, linea, fila, dia, sesion);
        e->texto = QDesdeAnsi(texto.value_or(std::string()));
        e->tinta = tinta;
        e->visible = true;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Under the grid: the comment, then the subject list.

bool TFormHorario::SubDetailBandNeedData() const {
    // Only asks and changes nothing: SubDetailBandBeforePrint marks the comment as done and
    // advances the row, and that is what makes the repeated calls from Siguiente come to an end.
    if (!bandaImpresa_) return false;
    return (Modelo.Comentarios && !comentarioImpreso_) || (Modelo.ListaProf && filaLista_ < filasLista_);
}

void TFormHorario::SubDetailBandBeforePrint() {
    MemoComent.visible = false;
    // One band serves for the comment and for the list rows, so both are hidden before the part
    // that is due is shown.
    for (Elemento* e : etiquetasLista_) e->visible = false;
    if (Modelo.Comentarios && !comentarioImpreso_) {
        comentarioImpreso_ = true;
        SubDetailBand.alto = static_cast<int>(6 * AltoFilaListado + 4);
        MemoComent.caja = QRect(0, 2, anchoImprimible_, static_cast<int>(6 * AltoFilaListado));
        MemoComent.visible = true;
        std::string texto;
        if (LeerComentario(Recursos, EntidadActual)) texto = SinBlancosFinales(M().BufComentario.str());
        // An absent or blank comment still takes the full height of six list rows.
        MemoComent.texto = texto.empty() ? QStringLiteral(" ") : QDesdeAnsi(texto);
        return;
    }
    SubDetailBand.alto = static_cast<int>(AltoFilaListado);
    const int n = filaLista_++;
    // QStringList::value gives an empty text for an index out of range. The cuts at 10 and 40
    // characters limit the text, not its drawn width.
    const QString textos[] = {listaAbrevAsig_.value(n).left(10), listaGrupo_.value(n).left(10), listaNombreAsig_.value(n).left(40),
                              listaProfesor_.value(n).left(40)};
    for (std::size_t i = 0; i < etiquetasLista_.size(); ++i) {
        etiquetasLista_[i]->texto = textos[i];
        etiquetasLista_[i]->visible = etiquetasLista_[i]->caja.width() > 0;
    }
}

int TFormHorario::LlenarListaAsignaturas() {
    constexpr int MaxFilasLista = 200;
    const TModelo& m = M();
    listaAbrevAsig_.clear();
    listaNombreAsig_.clear();
    listaGrupo_.clear();
    listaProfesor_.clear();
    std::vector<int> listadas;
    // The limit keeps the list at 200 rows; sessions after that are not listed.
    for (int i = 0; i <= UltimaSesionValida() && static_cast<int>(listadas.size()) < MaxFilasLista; ++i) {
        const TSesion& s = m.Sesiones[static_cast<std::size_t>(i)];
        if (!SesionReal(s.asignatura, m.NumAsig) || Efectivo(s, Recursos) != EntidadActual) continue;
        const int32_t prof = ProfEfectivo(s), grupo = GrupEfectivo(s);
        // A row is a repeat if it has the same subject line, or the same subject name with the
        // same teacher and group. Two lines of one subject taught by one teacher to one group are
        // thus listed once.
        const bool repetida = std::any_of(listadas.begin(), listadas.end(), [&](int t) {
            const TSesion& x = m.Sesiones[static_cast<std::size_t>(t)];
            if (x.asignatura == s.asignatura) return true;
            // The teacher that counts is the reassigned one, else the chosen one, else the line's
            // own, so that it can be compared with the current session's effective teacher.
            const int32_t profX = x.profReasig < IdIndeterminado ? x.profReasig : x.profElegido < IdIndeterminado ? x.profElegido : x.prof;
            const int32_t grupoX = x.grupoReasig < IdIndeterminado ? x.grupoReasig : x.grupo;
            return x.nomAsig == s.nomAsig && profX == prof && grupoX == grupo;
        });
        if (repetida) continue;
        listadas.push_back(i);
        const bool hayNombre = s.nomAsig >= 0 && s.nomAsig < m.NumNomAsig;
        // All four lists get an entry for each row, empty if need be, because a row is later read
        // from them by one shared index.
        listaAbrevAsig_ << (hayNombre ? QDesdeAnsi(m.NomAsigs[static_cast<std::size_t>(s.nomAsig)].ABREV.str()) : QString());
        listaNombreAsig_ << (hayNombre ? QDesdeAnsi(m.NomAsigs[static_cast<std::size_t>(s.nomAsig)].NOMBRE.str()) : QString());
        // The entity's own kind is left blank: a group's list doesn't repeat the group, nor a
        // teacher's list the teacher.
        listaGrupo_ << (Tipo != HorarioGrupo && SesionReal(grupo, m.NumGrupos)
                            ? QDesdeAnsi(m.Grupos[static_cast<std::size_t>(grupo)].ABREV.str())
                            : QString());
        listaProfesor_ << (Tipo != HorarioProfe && SesionReal(prof, m.NumProfes)
                               ? QDesdeAnsi(m.Profes[static_cast<std::size_t>(prof)].NOMBRE.str())
                               : QString());
    }
    return static_cast<int>(listadas.size());
}

void TFormHorario::Previsualizar(QWidget* padre) { Puerto<PuertoVistaPrevia>::Actual().Mostrar(QR, padre); }

bool TFormHorario::ExportarPdf(const QString& ruta) { return QR.ExportarPdf(ruta); }

// ---------------------------------------------------------------------------
// The drivers.

std::unique_ptr<TFormHorario> PrepararHorario(QWidget* duenio, int tipo, const std::array<bool, NumBandas>& verBandas) {
    // Has to come before the form is built, because its constructor reads the model and takes the
    // paper and margins from it.
    ModeloImpresion = &ModeloCelda(tipo, ModeloElegido[static_cast<std::size_t>(tipo - 1)]);
    auto f = std::make_unique<TFormHorario>(duenio, tipo);
    if (tipo != HorarioGrupo) f->LabTutor.visible = false;
    if (tipo != HorarioProfe) f->LabDepart.visible = false;
    if (tipo != HorarioGrupo) f->ExprTNCG.visible = false;
    // PrepararPagina combines it with the bands in use, so it must be set by then.
    f->VerBandas = verBandas;
    f->AbrirTabla();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    f->PrepararPagina();
    QGuiApplication::restoreOverrideCursor();
    return f;
}

void HorarioAPdf(int tipo, const std::string& lista, const std::string& ruta) {
    if (tipo < HorarioProfe || tipo > HorarioAula) return;
    // Drops any earlier selection, which would take precedence over the list. An empty list then
    // prints every timetable that isn't marked with an asterisk.
    BorrarSeleccionHorarios();
    ListaAbrevImprimir = lista;
    PrepararHorario(nullptr, tipo, {true, true})->ExportarPdf(QString::fromStdString(ruta));
}

void HorarioDeAPdf(int tipo, const std::string& abrev, const std::string& ruta) {
    if (tipo < HorarioProfe || tipo > HorarioAula) return;
    BorrarSeleccionHorarios();
    // As "only the one shown" of the print dialog: the abbreviation whole,
    // so that one holding a comma never brings in others.
    SoloHorarioActual = !abrev.empty();
    AbrevActual = abrev;
    PrepararHorario(nullptr, tipo, {true, true})->ExportarPdf(QString::fromStdString(ruta));
}

}  // namespace medranto
