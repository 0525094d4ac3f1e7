// The drawing of timetables, rendered into images and probed by pixel: the
// texts of the cell elements, accumulated groups, colours and connection
// bars, clipping to the cell, sessions of several periods, the frames of
// the current, related, fixed and marked cells, two bands, the head row of
// the all-entity views and their redraw from a new left column.
#include <QtTest>

#include <QImage>
#include <QPainter>
#include <optional>
#include <string>

#include "solution/almacen/disposicion_rejilla.h"
#include "app/modelo_celda.h"
#include "comun/rejillas_prueba.h"
#include "model/colocacion.h"
#include "model/horas_banda.h"
#include "solution/dibujo_horario.h"
#include "solution/dibujo_horarios.h"
#include "solution/pintor_celda.h"

using namespace medranto;

namespace {

const QColor kFondo(1, 2, 3);  // what nothing was drawn over
const QColor kAsignatura(200, 10, 10);
const QColor kTinta(0, 0, 255);
const QColor kConex(10, 200, 10), kConexFlex(10, 10, 200);

int32_t Valor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QImage Lienzo(int ancho, int alto) {
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(kFondo);
    return imagen;
}

TRecurso& Recurso(TipoRecurso tipo, int i, const char* abrev) {
    TRecurso& r = CrearRecurso(tipo, i, abrev);
    r.CUAD.fill('.');
    r.PREF.fill(0);
    return r;
}

// Whether some pixel of the rectangle has that colour.
bool Contiene(const QImage& imagen, const QRect& r, const QColor& color) {
    for (int y = std::max(0, r.top()); y <= std::min(imagen.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(imagen.width() - 1, r.right()); ++x)
            if (imagen.pixelColor(x, y) == color) return true;
    return false;
}

int Ancho(std::string_view t) { return static_cast<int>(t.size()) * 7; }

// The cell layout of a kind: one element, the subject, at its default place.
TModeloCelda& Modelo(int tipo) {
    CeldaPorDefecto(tipo, 0, ParteTodo);
    TModeloCelda& m = ModeloCelda(tipo, 0);
    for (auto& c : m.CodigosCelda) c.asignar(".");
    m.CodigosCelda[0].asignar("As4");
    m.Rectangulos[0] = {4, 4, 44, 20};
    m.SesionSeleccionada = -1;
    m.DiaActual = 6;  // no current cell unless a test sets one
    return m;
}

}  // namespace

class PruebaDibujoHorario : public QObject {
    Q_OBJECT

    ColumnaSesiones columna_{};

    // A teacher, three groups, a room, subject names and lines; sessions
    // are made by each test.
    void Escuela() {
        AjustesPorDefecto();
        VaciarModelo();
        BorrarSolucion(1);
        TModelo& m = M();
        m.nDias = 5;
        m.nHoras = 6;
        BandasPorDefecto();
        // Periods of 60 minutes from 08:00 (band 1 half an hour later).
        for (int b = 0; b < NumBandas; ++b)
            for (int r = 0; r < MaxMediasDia; ++r) {
                char hora[8];
                std::snprintf(hora, sizeof hora, "%02d:%02d", 8 + r / 2, 30 * b + 15 * (r % 2));
                HorasBanda[static_cast<std::size_t>(b)][static_cast<std::size_t>(r)].HORA.asignar(hora);
            }
        HorasBanda[0][2].DURA.asignar("55");
        HorasBanda[0][4].DURA.asignar("55");
        QCOMPARE(NormalizarHorasBanda(), 0);
        MarcarBandasEnUso();
        TRecurso& p = Recurso(TipoRecurso::Prof, 0, "PRF");
        p.NOMBRE.asignar("Ana Ruiz");
        p.DEPART.asignar("Lengua");
        p.CUAD[2] = 'p';
        Recurso(TipoRecurso::Prof, 1, "OTR");
        const char* grupos[] = {"A", "B", "C"};
        for (int g = 0; g < 3; ++g) {
            TRecurso& r = Recurso(TipoRecurso::Grup, g, (std::string("1") + grupos[g]).c_str());
            r.TURNO.asignar("M");
            r.NIVEL.asignar("ESO");
            r.CURSO.asignar("1");
            r.GRUPO.asignar(grupos[g]);
            r.DESCRIP.asignar("Primero");
            r.BANDAH = 0;
        }
        TRecurso& a = Recurso(TipoRecurso::Aula, 0, "AU1");
        a.NOMBRE.asignar("Aula uno");
        a.EDIFICIO.asignar("Norte");
        for (int l = 0; l < 3; ++l) {
            TAsignatura& linea = CrearLinea(l, l, 0, 0);
            linea.NALUM = static_cast<int16_t>(10 + l);
            linea.NCON = 3;
            TNomAsig& n = m.NomAsigs[l];
            n.id = l;
            n.ABREV.asignar("MAT");
            n.ABREV8.asignar("MATEMAT");
            n.NOMBRE.asignar("Matematicas");
            n.COLORFONDO = Valor(kAsignatura);
            n.COLORFUENT = Valor(kTinta);
        }
        m.NumNomAsig = 3;
        CrearLinea(3, 0, 1, IdVacio).IdNomAsig = 0;  // another teacher's line
        m.Conexiones[3].ColorFondo = Valor(kConex);
        m.Conexiones[4].ColorFondo = Valor(kConexFlex);
        columna_.fill(-1);
    }

    VistaPintada Vista(int tipo, TipoRecurso recursos, const TModeloCelda& modelo) const {
        VistaPintada v;
        v.tipoVista = tipo;
        v.recursos = recursos;
        v.recursoActual = 0;
        v.modelo = &modelo;
        v.columna = &columna_;
        return v;
    }

    // The single-timetable grid of teacher 0 laid out and one day drawn.
    QImage DibujarDia(TModeloCelda& modelo, DisposicionRejilla& d, std::array<bool, NumBandas> cajas = {true, true}) {
        d = PrepararRejilla(VistaProfe, modelo, 0, 13, Ancho);
        EstadoRejilla e;
        e.vista = Vista(VistaProfe, TipoRecurso::Prof, modelo);
        e.disposicion = &d;
        e.cajas = cajas;
        for (int f = 1; f < d.numFilas; ++f) e.largoVisible += d.altoFila[static_cast<std::size_t>(f)];
        QImage imagen = Lienzo(200, e.largoVisible + 20);
        QPainter p(&imagen);
        DibujarCeldaHorario(p, e, 1, 1, QRect(10, 0, d.anchoColumna[1], d.altoFila[1]));
        return imagen;
    }
    // Band b's rectangle of half-slot t as the day was drawn at x = 10.
    static QRect Media(const DisposicionRejilla& d, int b, int t, int ancho) {
        const int arriba = d.posMediaHora[static_cast<std::size_t>(b)][static_cast<std::size_t>(t)] - d.posMediaHora[0][0];
        return Caja(10, arriba, 10 + ancho, arriba + d.altoMediaHora[static_cast<std::size_t>(b)][static_cast<std::size_t>(t)] - 1);
    }

private slots:
    void initTestCase() { QVERIFY(ModeloCreado() || CrearModelo() == 1); }
    void init() { Escuela(); }

    // Every element code writes its text; the first-session elements only
    // for the first session of a cell; ids beyond the counts write nothing.
    void textosDeCadaElemento() {
        const int s = CrearAnillo(0, 2, 2);
        PonerAnillo(s, 2);
        QCOMPARE(M().Sesiones[s + 1].hora, 4);
        columna_[2] = s;
        columna_[4] = s + 1;
        const int fuera = CrearSesion(0, 2);
        TSesion& f = M().Sesiones[fuera];
        f.prof = 5, f.grupo = IdIndeterminado, f.aula = IdVacio, f.nomAsig = MaxNomAsig;
        const int elegido = CrearSesion(0, 2);
        M().Sesiones[elegido].prof = IdIndeterminado, M().Sesiones[elegido].profElegido = 0;
        const TModeloCelda& modelo = Modelo(HorarioProfe);
        const VistaPintada v = Vista(VistaProfe, TipoRecurso::Prof, modelo);
        const struct {
            const char* codigo;
            int sesion, indice;
            std::optional<std::string> texto;
        } casos[] = {
            {"As4", s, 0, "MAT"},         {"as8", s, 1, "MATEMAT"},    {"AS40", s, 0, "Matematicas"},
            {"Pr4", s, 0, "PRF"},         {"Pr40", s, 1, "Ana Ruiz"},  {"Dep", s, 0, "Lengua"},
            {"Gr", s, 0, "1A"},           {"Tur", s, 0, "M"},          {"Niv", s, 0, "ESO"},
            {"Cur", s, 0, "1"},           {"Gru", s, 0, "A"},          {"Au4", s, 0, "AU1"},
            {"Au40", s, 0, "Aula uno"},   {"Edif", s, 0, "N"},         {"Con", s, 0, "3"},
            {"NAI", s, 0, "10"},          {"DG", s, 0, "Primero"},     {"Pref", s, 0, "p"},
            {"Pref", s, 1, std::nullopt}, {"Hora", s, 0, "09:00"},     {"Hora", s, 1, std::nullopt},
            {"Dura", s, 0, "[110m]"},     {"Dura", s, 1, std::nullopt}, {"HorD", s, 0, "1-2"},
            {"HorD", s, 1, std::nullopt}, {"X", s, 0, std::nullopt},    {"Zzz", s, 0, std::nullopt},
            {"As4", fuera, 0, std::nullopt}, {"Pr4", fuera, 0, std::nullopt}, {"Gr", fuera, 0, std::nullopt},
            {"Gru", fuera, 0, std::nullopt}, {"DG", fuera, 0, std::nullopt},  {"Au4", fuera, 0, std::nullopt},
            {"Pr4", elegido, 0, "PRF"},
        };
        for (const auto& c : casos)
            QVERIFY2(TextoElemento(v, c.codigo, 0, c.indice, 2, 0, c.sesion) == c.texto, c.codigo);
    }

    // A teacher taking groups A, B and C of one ring at once, with
    // accumulated groups: one line "A,B,C" with the pupils summed; the
    // second part of A's two-period block, in the ring but in the next
    // cell, is not counted again; a second session of the cell is refused.
    void gruposAcumulados() {
        const int primera = SiguienteSesion();
        for (int l = 0; l < 3; ++l) CrearSesion(l, 2);
        const int segundaParte = CrearSesion(0, 2, 0, 1);
        for (int k = 0; k < 4; ++k) {
            M().Sesiones[primera + k].hora = primera + k == segundaParte ? 4 : 2;  // Monday, periods 2 and 3
            M().Sesiones[primera + k].siguiente = primera + (k + 1) % 4;
        }
        TModeloCelda& modelo = Modelo(HorarioProfe);
        VistaPintada v = Vista(VistaProfe, TipoRecurso::Prof, modelo);
        QCOMPARE(TextoElemento(v, "Gru", 0, 0, 2, 0, primera), std::optional<std::string>("A"));
        modelo.AcumularGrupos = 1;
        QCOMPARE(TextoElemento(v, "Gru", 0, 0, 2, 0, primera), std::optional<std::string>("A,B,C"));
        QCOMPARE(TextoElemento(v, "NAI", 0, 0, 2, 0, primera), std::optional<std::string>("33"));
        QImage imagen = Lienzo(150, 60);
        QPainter p(&imagen);
        QCOMPARE(PintaCelda(p, v, QRect(0, 24, 150, 24), 0, 1, 2, 0, primera + 1, QRect(0, 0, 150, 60)), CeldaTerminada);
        QCOMPARE(PintaCelda(p, v, QRect(0, 0, 150, 24), 0, 0, 2, 0, primera, QRect(0, 0, 150, 60)), CeldaPintada);
    }

    // In colour, a subject name whose two colours are alike is painted in
    // the grid's white and black, not black on black.
    void coloresIgualesPintanEnBlancoYNegro() {
        const int s = CrearSesion(0, 2);
        TNomAsig& n = M().NomAsigs[static_cast<std::size_t>(M().Sesiones[s].nomAsig)];
        n.COLORFONDO = n.COLORFUENT = 0;
        TModeloCelda& modelo = Modelo(HorarioProfe);
        modelo.EnColor = 1;
        const VistaPintada v = Vista(VistaProfe, TipoRecurso::Prof, modelo);
        QImage imagen = Lienzo(150, 60);
        QPainter p(&imagen);
        QCOMPARE(PintaCelda(p, v, QRect(0, 0, 150, 24), 0, 0, 2, 0, s, QRect(0, 0, 150, 60)), CeldaPintada);
        p.end();
        QCOMPARE(imagen.pixelColor(62, 18), QColor(Qt::white));
        QVERIFY(Contiene(imagen, QRect(24, 4, 40, 16), Qt::black));
    }

    // In colour the elements take the subject's colours and the connection
    // bars are drawn 5 pixels wide at 9 and 15 pixels from the left, from 4
    // pixels down for the first session and from the line's top for the
    // next; without colour the elements are white with black text and there
    // are no bars.
    void coloresYBarras() {
        const int s = CrearSesion(0, 2);
        M().Sesiones[s].ncon = 3;
        M().Sesiones[s].nconflex = 4;
        TModeloCelda& modelo = Modelo(HorarioProfe);
        const VistaPintada v = Vista(VistaProfe, TipoRecurso::Prof, modelo);
        const QRect celda(0, 0, 150, 60), elemento(24, 4, 40, 16);
        for (int color : {1, 0}) {
            modelo.EnColor = static_cast<uint8_t>(color);
            QImage imagen = Lienzo(150, 60);
            QPainter p(&imagen);
            QCOMPARE(PintaCelda(p, v, QRect(0, 0, 150, 24), 0, 0, 2, 0, s, celda), CeldaPintada);
            QCOMPARE(PintaCelda(p, v, QRect(0, 24, 150, 24), 0, 1, 2, 0, s, celda), CeldaPintada);
            p.end();
            const QColor fondo = color ? kAsignatura : QColor(Qt::white), tinta = color ? kTinta : QColor(Qt::black);
            QCOMPARE(imagen.pixelColor(62, 18), fondo);
            QVERIFY(Contiene(imagen, elemento, tinta));
            QVERIFY(!Contiene(imagen, elemento, color ? QColor(Qt::white) : kAsignatura));
            const struct {
                int x, y;
                QColor esperado;
            } puntos[] = {{9, 10, kConexFlex},  {13, 10, kConexFlex}, {14, 10, kFondo}, {15, 10, kConex},
                          {19, 10, kConex},     {20, 10, kFondo},     {10, 2, kFondo},  {10, 24, kConexFlex},
                          {16, 24, kConex},     {16, 57, kFondo}};
            for (const auto& c : puntos)
                QCOMPARE(imagen.pixelColor(c.x, c.y), color ? c.esperado : kFondo);
        }
    }

    // Nothing is drawn for another entity's session, for a current entity
    // beyond the count or an entity list entry out of range; an element
    // beyond the cell is cut at 4 pixels short of its right edge, and one
    // left of the cell is cut at its left edge.
    void ajenasFueraDeRangoYRecortes() {
        const int mia = CrearSesion(0, 2), ajena = CrearSesion(3, 2);
        TModeloCelda& modelo = Modelo(HorarioProfe);
        VistaPintada v = Vista(VistaProfe, TipoRecurso::Prof, modelo);
        const std::vector<int32_t> lista{-3, 5000};
        VistaPintada todas = Vista(VistaProfes, TipoRecurso::Prof, modelo);
        todas.listaEntidades = &lista;
        VistaPintada fuera = v;
        fuera.recursoActual = 7;
        const struct {
            const VistaPintada* vista;
            int fila, sesion, resultado;
        } casos[] = {{&v, 0, ajena, SesionAjena},     {&fuera, 0, mia, SesionAjena},   {&fuera, 0, -1, CeldaTerminada},
                     {&todas, 0, mia, SesionAjena},   {&todas, 1, -1, CeldaTerminada}, {&todas, 2, mia, SesionAjena}};
        for (const auto& c : casos) {
            QImage imagen = Lienzo(150, 30);
            QPainter p(&imagen);
            QCOMPARE(PintaCelda(p, *c.vista, QRect(0, 0, 150, 24), c.fila, 0, 2, 0, c.sesion, QRect(0, 0, 150, 30)), c.resultado);
            p.end();
            QVERIFY(!Contiene(imagen, imagen.rect(), kAsignatura) && !Contiene(imagen, imagen.rect(), Qt::white));
        }
        modelo.Rectangulos[0] = {100, 4, 300, 20};
        modelo.CodigosCelda[1].asignar("Pr4");
        modelo.Rectangulos[1] = {-50, 4, 10, 20};
        QImage imagen = Lienzo(260, 30);
        QPainter p(&imagen);
        QCOMPARE(PintaCelda(p, v, QRect(50, 0, 150, 24), 0, 0, 2, 0, mia, QRect(50, 0, 150, 30)), CeldaPintada);
        p.end();
        QCOMPARE(imagen.pixelColor(195, 10), kAsignatura);  // cut at 200 - 4
        QCOMPARE(imagen.pixelColor(196, 10), kFondo);
        QCOMPARE(imagen.pixelColor(50, 10), kAsignatura);
        QCOMPARE(imagen.pixelColor(49, 10), kFondo);
    }

    // A session of two parts is one framed cell over both periods, painted
    // once, unless each cell repeats it; also at the end of a full day.
    void sesionDeVariosPeriodos() {
        const struct {
            int horas, media;
            bool repetir;
        } casos[] = {{6, 2, false}, {6, 2, true}, {20, 36, false}, {20, 36, true}};
        for (const auto& c : casos) {
            Escuela();
            M().nHoras = c.horas;
            const int s = CrearAnillo(0, 2, 2);
            PonerAnillo(s, c.media);
            QCOMPARE(M().Sesiones[s + 1].hora, c.media + 2);
            TModeloCelda& modelo = Modelo(HorarioProfe);
            modelo.HoraHasta = c.horas;
            modelo.RepetirEnCadaCelda = c.repetir;
            DisposicionRejilla d;
            const QImage imagen = DibujarDia(modelo, d);
            const int ancho = d.anchoColumna[1];
            const QRect primera = Media(d, 0, c.media, ancho), segunda = Media(d, 0, c.media + 2, ancho);
            const QColor gris(109, 109, 109);
            QCOMPARE(imagen.pixelColor(primera.left(), primera.center().y()), gris);
            // The border between the two periods and the subject in the second.
            QCOMPARE(Contiene(imagen, QRect(segunda.left() + 24, segunda.top(), 60, 1), gris), c.repetir);
            QCOMPARE(imagen.pixelColor(segunda.left() + 62, segunda.top() + 18) == kAsignatura, c.repetir);
            QCOMPARE(imagen.pixelColor(primera.left() + 62, primera.top() + 18), kAsignatura);
            QCOMPARE(imagen.pixelColor(segunda.left(), segunda.bottom()), gris);
        }
    }

    // The current cell is framed red along its edge; fixed and marked
    // sessions lime and aqua 2 pixels inside; a cell drawn as one with the
    // selected session maroon.
    void marcosDeLaCelda() {
        const struct {
            uint8_t flags;
            bool actual;
            QColor borde, dentro;
        } casos[] = {{0, true, ColorActual(), QColor(240, 240, 240)},
                     {SesionFija, false, QColor(109, 109, 109), ColorFija()},
                     {SesionMarcada, false, QColor(109, 109, 109), ColorMarcada()},
                     {SesionFija, true, ColorActual(), ColorFija()}};
        for (const auto& c : casos) {
            Escuela();
            const int s = CrearSesion(0, 2);
            M().Sesiones[s].flags = c.flags;
            PonerAnillo(s, 2);
            TModeloCelda& modelo = Modelo(HorarioProfe);
            if (c.actual) modelo.DiaActual = 0, modelo.MediaHoraActual = 2;
            DisposicionRejilla d;
            const QImage imagen = DibujarDia(modelo, d);
            const QRect r = Media(d, 0, 2, d.anchoColumna[1]);
            const int y = r.bottom() - 2;
            QCOMPARE(imagen.pixelColor(r.left(), y), c.borde);
            QCOMPARE(imagen.pixelColor(r.left() - 1, y), c.actual ? ColorActual() : kFondo);
            QCOMPARE(imagen.pixelColor(r.left() + 2, y - 4), c.dentro);
        }
        // The second part of a session whose first part is selected.
        Escuela();
        const int s = CrearAnillo(0, 2, 2);
        PonerAnillo(s, 2);
        TModeloCelda& modelo = Modelo(HorarioProfe);
        modelo.RepetirEnCadaCelda = 1;
        modelo.SesionSeleccionada = s;
        modelo.RecursoSeleccionado = 0;
        modelo.DiaActual = 0, modelo.MediaHoraActual = 2;
        DisposicionRejilla d;
        const QImage imagen = DibujarDia(modelo, d);
        const QRect segunda = Media(d, 0, 4, d.anchoColumna[1]);
        QCOMPARE(imagen.pixelColor(segunda.left() + 1, segunda.bottom() - 2), ColorRelacionada());
    }

    // Two bands: band 1's cells stand at their own times in beige with
    // maroon frames; unticking box "0" hides band 0's sessions and texts.
    void dosBandas() {
        TModelo& m = M();
        m.usarBandas = 1;
        m.Grupos[1].BANDAH = 1;
        MarcarBandasEnUso();
        ConstruirSolapeBandas();
        QVERIFY(m.BandasEnUso[1]);
        const int cero = CrearSesion(0, 2), uno = CrearSesion(1, 2);
        m.Sesiones[uno].banda = 1;
        PonerAnillo(cero, 0);
        PonerAnillo(uno, 6);
        QCOMPARE(m.Profes[0].rejilla.celda(1, 6), uno);
        TTextoCelda& texto = m.TextosCelda[0];
        texto.hora = 4;
        texto.prof = 0;
        texto.textos[0].asignar("Guardia");
        TModeloCelda& modelo = Modelo(HorarioProfe);
        for (bool caja0 : {true, false}) {
            DisposicionRejilla d;
            const QImage imagen = DibujarDia(modelo, d, {caja0, true});
            QVERIFY(d.bandas[1]);
            const QRect c0 = Media(d, 0, 0, d.anchoColumna[1]), c1 = Media(d, 1, 6, d.anchoColumna[1]);
            const QRect t0 = Media(d, 0, 4, d.anchoColumna[1]);
            QCOMPARE(imagen.pixelColor(c1.left() + 5, c1.bottom() - 3), ColorFondoBanda(1));
            QCOMPARE(imagen.pixelColor(c1.left(), c1.center().y()), ColorMarcoBanda(1));
            QCOMPARE(imagen.pixelColor(c0.left() + 62, c0.top() + 18) == kAsignatura, caja0);
            QCOMPARE(Contiene(imagen, t0.adjusted(20, 3, 0, 0), ColorFondoBanda(0)), caja0);
        }
    }

    // A second schedule in the afternoon (15:00 on, after the first one's
    // day): a teacher's band-1 session at its first half-slot stands later
    // than the first schedule's rows. With the one-teacher grid scrolled
    // down two rows, or the all-teachers grid scrolled right three columns,
    // the session is still drawn where its time falls (it was left out, as
    // a half-slot before the first one shown).
    void segundoMarcoDeTardeTrasDesplazar() {
        TModelo& m = M();
        m.usarBandas = 1;
        m.Grupos[1].BANDAH = 1;
        for (int r = 0; r < MaxMediasDia; ++r) {
            char hora[8];
            std::snprintf(hora, sizeof hora, "%02d:%02d", 15 + r / 2, 30 * (r % 2));
            HorasBanda[1][static_cast<std::size_t>(r)].HORA.asignar(hora);
        }
        QCOMPARE(NormalizarHorasBanda(), 0);
        MarcarBandasEnUso();
        ConstruirSolapeBandas();
        const int tarde = CrearSesion(1, 2);
        m.Sesiones[tarde].banda = 1;
        PonerAnillo(tarde, 0);
        QCOMPARE(m.Profes[0].rejilla.celda(1, 0), tarde);

        TModeloCelda& uno = Modelo(HorarioProfe);
        const DisposicionRejilla d = PrepararRejilla(VistaProfe, uno, 0, 13, Ancho);
        EstadoRejilla e;
        e.vista = Vista(VistaProfe, TipoRecurso::Prof, uno);
        e.disposicion = &d;
        e.cajas = {true, true};
        e.primeraFila = 3;
        const int desp = d.posMediaHora[0][2 * d.paso];
        for (int f = e.primeraFila; f < d.numFilas; ++f) e.largoVisible += d.altoFila[static_cast<std::size_t>(f)];
        QImage dia = Lienzo(200, e.largoVisible + 20);
        {
            QPainter p(&dia);
            DibujarCeldaHorario(p, e, 1, e.primeraFila, QRect(10, 0, d.anchoColumna[1], d.altoFila[3]));
        }
        const int arriba = d.posMediaHora[1][0] - desp;
        QVERIFY(arriba > 0 && arriba + d.altoMediaHora[1][0] < dia.height());
        QCOMPARE(dia.pixelColor(15, arriba + d.altoMediaHora[1][0] - 3), ColorFondoBanda(1));

        TModeloCelda& todos = Modelo(HorarioProfes);
        const std::vector<int32_t> lista{0, 1};
        const DisposicionRejilla h = PrepararRejilla(VistaProfes, todos, 2, 13, Ancho);
        EstadoRejilla t;
        t.vista = Vista(VistaProfes, TipoRecurso::Prof, todos);
        t.vista.listaEntidades = &lista;
        t.disposicion = &h;
        t.cajas = {true, true};
        t.primeraColumna = 4;
        for (int c = t.primeraColumna; c < h.numColumnas; ++c) t.largoVisible += h.anchoColumna[static_cast<std::size_t>(c)];
        QImage fila = Lienzo(2400, h.altoFila[0] + h.altoFila[1]);
        {
            QPainter p(&fila);
            DibujarCeldaHorarios(p, t, t.primeraColumna, 1,
                                 QRect(0, h.altoFila[0], h.anchoColumna[static_cast<std::size_t>(t.primeraColumna)], h.altoFila[1]));
        }
        const int izquierda = h.posMediaHora[1][0] - h.posMediaHora[0][3 * h.paso];
        QVERIFY(izquierda > 0 && izquierda + h.altoMediaHora[1][0] < fila.width());
        QCOMPARE(fila.pixelColor(izquierda + h.altoMediaHora[1][0] - 5, h.altoFila[0] + h.altoFila[1] - 3), ColorFondoBanda(1));
    }

    // The all-entity head row holds the day name and the period texts of
    // both bands; scrolling right draws the head and every row again from
    // the new left column, moved left by the scrolled width.
    void vistaDeTodosDesplazada() {
        TModelo& m = M();
        m.usarBandas = 1;
        m.Grupos[1].BANDAH = 1;
        MarcarBandasEnUso();
        for (int k = 0; k < 4; ++k) PonerAnillo(CrearSesion(k % 3, 2), 2 * m.nHoras * k + 2 * k);
        TModeloCelda& modelo = Modelo(HorarioProfes);
        const std::vector<int32_t> lista{0, 1};
        const DisposicionRejilla d = PrepararRejilla(VistaProfes, modelo, 2, 13, Ancho);
        auto dibujar = [&](int primera) {
            EstadoRejilla e;
            e.vista = Vista(VistaProfes, TipoRecurso::Prof, modelo);
            e.vista.listaEntidades = &lista;
            e.disposicion = &d;
            e.primeraColumna = primera;
            for (int c = primera; c < d.numColumnas; ++c) e.largoVisible += d.anchoColumna[static_cast<std::size_t>(c)];
            QImage imagen = Lienzo(1200, d.altoFila[0] + d.altoFila[1]);
            QPainter p(&imagen);
            DibujarCeldaHorarios(p, e, primera, 0, QRect(0, 0, d.anchoColumna[static_cast<std::size_t>(primera)], d.altoFila[0]));
            DibujarCeldaHorarios(p, e, primera, 1, QRect(0, d.altoFila[0], d.anchoColumna[static_cast<std::size_t>(primera)], d.altoFila[1]));
            return imagen;
        };
        const QImage antes = dibujar(1), despues = dibujar(4);
        const int l = d.altoLetra;
        QVERIFY(Contiene(antes, QRect(0, 0, 100, l), Qt::black));          // day name
        QVERIFY(Contiene(antes, QRect(0, l, 100, l), Qt::black));          // band 0 periods
        QVERIFY(Contiene(antes, QRect(0, 2 * l, 100, l), ColorMarcoBanda(1)));  // band 1 periods
        const int corrido = d.posMediaHora[0][3 * d.paso] - d.posMediaHora[0][0];
        QVERIFY(corrido > 0);
        int total = 0;
        for (int c = 1; c < d.numColumnas; ++c) total += d.anchoColumna[static_cast<std::size_t>(c)];
        for (int y : {l + 5, d.altoFila[0] + 10, d.altoFila[0] + 30})
            for (int x = 0; x + corrido < std::min(total, 1200); x += 3) QCOMPARE(despues.pixelColor(x, y), antes.pixelColor(x + corrido, y));
    }
};

QTEST_MAIN(PruebaDibujoHorario)
#include "prueba_dibujo_horario.moc"
