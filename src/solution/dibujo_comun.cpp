/*
 * Supplies the reading and painting steps from which a timetable grid is drawn. The reading half
 * turns the model into plain arrays for one entity, sessions by layer for a day and free texts by
 * slot for the week, with -1 for nothing there, so that drawing code can index them without
 * further checks on the model. The painting half lays frames, permute numbers and session lines
 * over a cell rectangle. PintarAnillo carries its line position, count and list of finished rings
 * in the caller's variables, so calls for the same cell continue one another.
 */
#include "solution/dibujo_comun.h"

#include <QPainter>
#include <algorithm>

#include "editing/lista_permutar.h"
#include "model/anillos.h"
#include "model/horas_banda.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

QString Reloj(int32_t minutos) {
    // Hours wrap at midnight: 1500 minutes give 01:00.
    return QStringLiteral("%1:%2").arg(minutos / 60 % 24, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

bool BandaVisible(const EstadoRejilla& e, int banda) {
    if (banda < 0 || banda >= NumBandas) return false;
    // Band 0 counts as in use whatever the model's flags say.
    const bool enUso = banda == 0 || M().BandasEnUso[static_cast<std::size_t>(banda)];
    return enUso && (e.vista.recursos == TipoRecurso::Grup || e.cajas[static_cast<std::size_t>(banda)]);
}

int SesionEnCapa(const TRecurso& r, int capa, int hora) {
    if (!r.rejilla.celdas || capa < 0 || capa >= r.rejilla.capas || hora < 0 || hora >= NumMediasHoras) return -1;
    const int32_t s = r.rejilla.celda(capa, hora);
    // Unused session numbers become -1 too, so callers need only test the sign.
    return SesionValida(s) ? s : -1;
}

void LlenarCapas(TipoRecurso tipo, int e, int dia, CapasDia& capas) {
    // Cleared before the range checks, so a bad entity or day leaves an empty day and not the one
    // drawn before.
    for (ColumnaSesiones& c : capas) c.fill(-1);
    const TModelo& m = M();
    if (e < 0 || e >= m.numRecursos(tipo) || e >= 1000 || dia < 0 || dia >= MaxDias) return;
    const TRecurso& r = M().recursos(tipo)[static_cast<std::size_t>(e)];
    const int medias = MediasPorDia();
    const int numCapas = std::min<int>(r.rejilla.capas, tipo == TipoRecurso::Aula ? NumCapasAula : NumBandas);
    for (int t = 0; t < medias; ++t) {
        int libre = 0;
        for (int capa = 0; capa < numCapas; ++capa) {
            const int s = SesionEnCapa(r, capa, dia * medias + t);
            if (tipo != TipoRecurso::Aula) capas[static_cast<std::size_t>(capa)][static_cast<std::size_t>(t)] = s;
            else if (s >= 0) capas[static_cast<std::size_t>(libre++)][static_cast<std::size_t>(t)] = s;
        }
    }
}

void TextosDeEntidad(TipoRecurso tipo, int e, TextosSemana& textos) {
    textos.fill(-1);
    const TModelo& m = M();
    if (e < 0 || e >= m.numRecursos(tipo) || e >= 1000) return;
    const int32_t id = M().recursos(tipo)[static_cast<std::size_t>(e)].id;
    // Going down from the last text makes the one with the lowest index win when two share a slot.
    for (int t = MaxTextosCelda - 1; t >= 0; --t) {
        const TTextoCelda& x = m.TextosCelda[static_cast<std::size_t>(t)];
        const int32_t dueno = tipo == TipoRecurso::Prof ? x.prof : tipo == TipoRecurso::Grup ? x.grupo : x.aula;
        if (dueno == id && x.hora >= 0 && x.hora < NumMediasHoras) textos[static_cast<std::size_t>(x.hora)] = static_cast<int16_t>(t);
    }
}

int BandaTexto(const TTextoCelda& t) { return t.textos[4][25] == 1 ? 1 : 0; }

QString TextoPeriodo(int banda, int media) {
    if (banda < 0 || banda >= NumBandas || media < 0 || media >= MaxMediasDia) return {};
    const THoraBanda& f = HorasBanda[static_cast<std::size_t>(banda)][static_cast<std::size_t>(media)];
    if (!f.TEXTO.vacio()) return QDesdeAnsi(f.TEXTO.str());
    // A start at minute 480 lasting 55 minutes gives 08:00-08:55.
    return Reloj(f.MinutoInicio) + QLatin1Char('-') + Reloj(f.MinutoInicio + f.MinutosDuracion);
}

bool CorteTras(int media) {
    const auto& cortes = M().Corte;
    // Cuts are numbered by period from 1, and only the period's first half-slot matches: a cut of
    // 3 answers for half-slot 4.
    return std::any_of(cortes.begin(), cortes.end(), [media](int32_t c) { return c >= 1 && media + 2 == 2 * c; });
}

void Contorno(QPainter& p, const QRect& r, const QColor& color, int ancho) {
    // Width 3 runs k from -1 to 1, one ring outside the edge, one on it and one inside; width 1
    // draws only the edge itself.
    for (int k = -(ancho / 2); k <= (ancho - 1) / 2; ++k) {
        const QRect c = r.adjusted(k, k, -k, -k);
        if (c.width() <= 0 || c.height() <= 0) continue;
        p.fillRect(QRect(c.left(), c.top(), c.width(), 1), color);
        p.fillRect(QRect(c.left(), c.bottom(), c.width(), 1), color);
        p.fillRect(QRect(c.left(), c.top(), 1, c.height()), color);
        p.fillRect(QRect(c.right(), c.top(), 1, c.height()), color);
    }
}

void Recuadro(QPainter& p, const QRect& r, const QColor& fondo, const QColor& pluma) {
    p.fillRect(r, fondo);
    Contorno(p, r, pluma, 1);
}

void MarcosSesion(QPainter& p, const EstadoRejilla& e, const QRect& r, int sesion, int dia, int media,
                  bool actual) {
    const TModelo& m = M();
    const TModeloCelda& modelo = *e.vista.modelo;
    const int medias = MediasPorDia();
    const int sel = modelo.SesionSeleccionada;
    if (SesionValida(sel) && m.Sesiones[static_cast<std::size_t>(sel)].colocada() &&
        m.Sesiones[static_cast<std::size_t>(sel)].asignatura < IdVacio &&
        CompararCeldasSinAula(sesion, sel, dia * medias + media, modelo.DiaActual * medias + modelo.MediaHoraActual,
                              e.vista.recursos, modelo.RecursoSeleccionado))
        Contorno(p, r, ColorRelacionada(), 3);
    // Drawn on the same pixels as the related frame, so the current cell's colour wins; likewise
    // the marked frame below covers the fixed one.
    if (actual) Contorno(p, r, ColorActual(), 3);
    if (!SesionValida(sesion)) return;
    const TSesion& s = m.Sesiones[static_cast<std::size_t>(sesion)];
    if (s.fija()) Contorno(p, r.adjusted(2, 2, -2, -2), ColorFija(), 3);
    if (s.marcada()) Contorno(p, r.adjusted(2, 2, -2, -2), ColorMarcada(), 3);
}

void MarcaPermutar(QPainter& p, int sesion, const QRect& r) {
    // Zero means the session has no number to show.
    const int n = NumeroPermutar(sesion);
    if (n == 0) return;
    const QString texto = QString::number(n);
    const QRect caja(r.left() + 1, r.top(), p.fontMetrics().horizontalAdvance(texto) + 2, p.fontMetrics().height());
    p.fillRect(caja, Qt::black);
    p.setPen(Qt::white);
    p.drawText(caja, Qt::AlignCenter, texto);
}

void PintarAnillo(QPainter& p, const VistaPintada& v, int fila, int sesion, int dia, int media, const QRect& celda,
                  QRect& linea, int& cuenta, int maxLineas, std::vector<int>& anillos) {
    if (!SesionValida(sesion)) return;
    // The smallest member identifies the ring, so reaching it again from another of its sessions
    // gives the same number and is caught below.
    int menor = sesion;
    RecorrerAnillo(sesion, [&](int x) {
        menor = std::min(menor, x);
        return true;
    });
    if (std::find(anillos.begin(), anillos.end(), menor) != anillos.end()) return;
    anillos.push_back(menor);
    const TModelo& m = M();
    const int hora = dia * MediasPorDia() + media;
    RecorrerAnillo(menor, [&](int x) {
        if (cuenta >= maxLineas) return false;
        const TSesion& s = m.Sesiones[static_cast<std::size_t>(x)];
        // Members without a subject in range or placed at another hour are passed over, while the
        // walk goes on.
        if (s.asignatura >= MaxAsig || s.asignatura < 0 || s.hora != hora) return true;
        // For a cell with top 100 and height 40, a line starting at 134 is still tried and one at
        // 135 ends the walk.
        if (celda.top() + celda.height() - 6 < linea.top()) return false;
        const int r = PintaCelda(p, v, linea, fila, cuenta, media, dia, x, celda);
        if (r == CeldaTerminada) return false;
        // Only a line really painted moves the position and the count; any other result leaves the
        // place for the next member.
        if (r == CeldaPintada) {
            linea.translate(0, linea.height());
            ++cuenta;
        }
        return true;
    });
}

}  // namespace medranto
