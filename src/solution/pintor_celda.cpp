/*
 * Paints one session as one line of a timetable cell and works out the ids and texts that go into
 * it. PintaCelda finds the entity of the grid row, turns away sessions of another entity, draws
 * the connection bars and then walks the layout's elements: Colocar gives each its rectangle,
 * TextoElemento its text, and Escribir paints it. TextoElemento answers the codes about the cell
 * and the subject itself and passes the others to TextoDeRecurso and then TextoDeLinea. The data
 * comes from the shared model M() and the hour tables, so the model must be filled before
 * painting.
 */
#include "solution/pintor_celda.h"

#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/ventanas/form_color.h"
#include "model/anillos.h"
#include "model/codigos.h"
#include "model/horas_banda.h"
#include "app/ventanas/fuente_guardada.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// Limit in characters for the joined group list, counting the comma after each group; the last
// comma is dropped, so at most 102 remain.
constexpr int MaxGruposAcumulados = 103;

bool Igual(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// The limit of 1000 holds even when num is larger. Rec does not check its id, so an id has to pass
// here first.
bool EnRango(int32_t id, int32_t num) { return id >= 0 && id < num && id < 1000; }

const TRecurso& Rec(TipoRecurso t, int32_t id) { return M().recursos(t)[static_cast<std::size_t>(id)]; }

// The first id below IdIndeterminado wins. Only that upper limit is tested, so the result still
// needs EnRango before it indexes a list.
int32_t Primero(int32_t a, int32_t b) { return a < IdIndeterminado ? a : b < IdIndeterminado ? b : IdVacio; }

// Null when the session has no subject line in range; callers test for it.
const TAsignatura* Linea(const TSesion& s) {
    return s.asignatura >= 0 && s.asignatura < MaxAsig ? &M().Asignaturas[static_cast<std::size_t>(s.asignatura)] : nullptr;
}

std::string Numero(int n) { return std::to_string(n); }

// Minutes read from a duration text: its leading decimal digits.
int MinutosDe(const char* texto) {
    int n = 0;
    // The test on n stops the loop before an int can overflow: 99999 may still take one digit, so
    // the result never exceeds 999999. "45m" gives 45, an empty text 0.
    for (const char* c = texto; *c >= '0' && *c <= '9' && n < 100000; ++c) n = n * 10 + (*c - '0');
    return n;
}

// The minutes of the run of half-slots the session stands in, from its
// place in the column of the day drawn; never past the day.
int MinutosSesion(const VistaPintada& v, int fila, int media, int dia, int sesion) {
    const TModelo& m = M();
    const int medias = 2 * std::clamp(m.nHoras, 1, MaxHoras);
    if (!v.columna || media < 0 || media >= medias) return 0;
    const ColumnaSesiones& col = *v.columna;
    const int entidad = EntidadPintada(v, fila);
    // Without half hours the walk goes a whole hour, two half-slots, at a time.
    const int paso = m.usarMediasHoras ? 1 : 2;
    const int base = dia * medias;
    // The session may begin in the second half of the hour. With media 4 and the session found at
    // 4, whole hours visit 4, 6, 8; if it is not at 4, they visit 5, 7, 9.
    int h = col[static_cast<std::size_t>(media)] == sesion ? media : media + 1;
    int minutos = 0;
    for (; h < medias; h += paso) {
        // The run ends at the first slot that does not match, so a later, separate placing of the
        // same session adds nothing.
        if (!CompararCeldas(sesion, col[static_cast<std::size_t>(h)], base + media, base + h, v.recursos, entidad)) break;
        minutos += MinutosDe(HorasBanda[0][static_cast<std::size_t>(h)].DURA.str());
    }
    return minutos;
}

// The groups (GRUPO) of the ring members of the session's teacher in its
// cell, and their pupils.
struct Acumulado {
    std::string grupos;
    int alumnos = 0;
};
// Walks the ring of the session and keeps the members with the same assigned teacher, a real group
// and a span that covers the session's hour. The list and the pupil total are gathered together,
// so NAI and Gru describe the same members.
Acumulado Acumular(int sesion) {
    const TModelo& m = M();
    const TSesion& s = m.Sesiones[static_cast<std::size_t>(sesion)];
    Acumulado a;
    RecorrerAnillo(sesion, [&](int x) {
        const TSesion& y = m.Sesiones[static_cast<std::size_t>(x)];
        if (y.grupo >= IdIndeterminado || y.prof != s.prof || !EnRango(y.grupo, m.NumGrupos) || !CubreHora(y, s.hora)) return true;
        const std::string g = std::string(Rec(TipoRecurso::Grup, y.grupo).GRUPO.str()) + ",";
        // A group that does not fit is left out whole, but its pupils still count and a shorter
        // one may follow: at 100 characters "1AB," would make 104 and is skipped, while "1A,"
        // makes 103 and goes in.
        if (a.grupos.size() + g.size() <= MaxGruposAcumulados) a.grupos += g;
        if (const TAsignatura* l = Linea(y)) a.alumnos += l->NALUM;
        return true;
    });
    if (!a.grupos.empty()) a.grupos.pop_back();
    return a;
}

// True only in teacher views whose layout asks for it. The first line of the cell then stands for
// the whole ring, and PintaCelda draws no further lines.
bool Acumula(const VistaPintada& v) { return v.recursos == TipoRecurso::Prof && v.modelo && v.modelo->AcumularGrupos; }
// Only the lowest bit of the layout's EnColor switches the colours and the bars on.
bool EnColor(const VistaPintada& v) { return v.modelo && (v.modelo->EnColor & 1); }

// Nothing and an empty text differ for the painter: with nothing the element is skipped and its
// rectangle left as it was, while an empty text still fills the rectangle with the background. A
// missing teacher, group or room gives nothing.
std::optional<std::string> TextoDeRecurso(std::string_view c, const TSesion& s) {
    const TModelo& m = M();
    const int32_t prof = ProfPintado(s), grupo = GrupoPintado(s), aula = AulaPintada(s);
    const bool hayProf = EnRango(prof, m.NumProfes), hayGrupo = EnRango(grupo, m.NumGrupos), hayAula = EnRango(aula, m.NumAulas);
    if (Igual(c, "Pr4")) return hayProf ? std::optional(std::string(Rec(TipoRecurso::Prof, prof).ABREV.str())) : std::nullopt;
    if (Igual(c, "Pr40")) return hayProf ? std::optional(std::string(Rec(TipoRecurso::Prof, prof).NOMBRE.str())) : std::nullopt;
    if (Igual(c, "Dep")) return hayProf ? std::optional(std::string(Rec(TipoRecurso::Prof, prof).DEPART.str())) : std::nullopt;
    const TRecurso* g = hayGrupo ? &Rec(TipoRecurso::Grup, grupo) : nullptr;
    if (Igual(c, "Gr")) return g ? std::optional(std::string(g->ABREV.str())) : std::nullopt;
    if (Igual(c, "Tur")) return g ? std::optional(std::string(g->TURNO.str())) : std::nullopt;
    if (Igual(c, "Niv")) return g ? std::optional(std::string(g->NIVEL.str())) : std::nullopt;
    if (Igual(c, "Cur")) return g ? std::optional(std::string(g->CURSO.str())) : std::nullopt;
    if (Igual(c, "Au4")) return hayAula ? std::optional(std::string(Rec(TipoRecurso::Aula, aula).ABREV.str())) : std::nullopt;
    if (Igual(c, "Au40")) return hayAula ? std::optional(std::string(Rec(TipoRecurso::Aula, aula).NOMBRE.str())) : std::nullopt;
    if (Igual(c, "DG")) return g ? std::optional(std::string(g->DESCRIP.str())) : std::nullopt;
    return std::nullopt;
}

// Edif, Con and NAI always give a text, if only an empty one, so their rectangles are filled even
// without a value; Gru gives nothing when the session has no real group.
std::optional<std::string> TextoDeLinea(const VistaPintada& v, std::string_view c, int sesion) {
    const TModelo& m = M();
    const TSesion& s = m.Sesiones[static_cast<std::size_t>(sesion)];
    const TAsignatura* l = Linea(s);
    if (Igual(c, "Edif")) {
        // The building letter of the subject line goes before the first letter of the room's
        // building.
        if (l && l->EDIFICIO) return std::string(1, l->EDIFICIO);
        const int32_t aula = AulaPintada(s);
        return EnRango(aula, m.NumAulas) ? std::string(Rec(TipoRecurso::Aula, aula).EDIFICIO.str()).substr(0, 1) : std::string();
    }
    if (Igual(c, "Con")) return l && l->NCON != IdVacio ? Numero(l->NCON) : std::string();
    if (Igual(c, "NAI")) {
        // The ring's total replaces the line's own number when groups are accumulated; zero pupils
        // are written as an empty text, not as "0".
        const int n = Acumula(v) ? Acumular(sesion).alumnos : l ? l->NALUM : 0;
        return n ? Numero(n) : std::string();
    }
    if (Igual(c, "Gru")) {
        const int32_t grupo = GrupoPintado(s);
        if (!EnRango(grupo, m.NumGrupos)) return std::nullopt;
        return Acumula(v) ? Acumular(sesion).grupos : std::string(Rec(TipoRecurso::Grup, grupo).GRUPO.str());
    }
    return std::nullopt;
}

// Moves a layout rectangle to the line and cuts it to the cell. The 20 pixels clear the two bars,
// which cover offsets 9 to 13 and 15 to 19. With the line and the cell at 100 and the cell 50
// wide, a rectangle from 5 to 35 becomes 125 to 155 and is cut at 146. One that starts past 146
// ends up with both sides at 146, and PintaCelda skips it as empty.
TRectangulo Colocar(const TRectangulo& r, const QRect& linea, const QRect& celda) {
    TRectangulo e;
    e.Izquierda = linea.left() + r.Izquierda + 20;
    e.Arriba = linea.top() + r.Arriba;
    e.Derecha = e.Izquierda + (r.Derecha - r.Izquierda);
    e.Abajo = e.Arriba + (r.Abajo - r.Arriba);
    // Kept inside the cell, 4 pixels short of its right and bottom edges.
    const int derecha = celda.left() + celda.width() - 4, abajo = celda.top() + celda.height() - 4;
    e.Derecha = std::min(e.Derecha, derecha);
    e.Abajo = std::min(e.Abajo, abajo);
    // The inner max keeps the upper bound from falling below the lower one in a cell narrower than
    // 4 pixels, where std::clamp would be undefined.
    e.Izquierda = std::clamp(e.Izquierda, celda.left(), std::max(celda.left(), derecha));
    e.Arriba = std::clamp(e.Arriba, celda.top(), std::max(celda.top(), abajo));
    return e;
}

QFont FuenteElemento(const TModeloCelda& modelo, int j, const QFont& base) {
    const auto& fuente = modelo.Fuentes[static_cast<std::size_t>(j)];
    return fuente ? FuenteQt(*fuente, base) : base;
}

// Clipped, opaque text output: the rectangle filled, the text cut at its edges.
void Escribir(QPainter& p, const TRectangulo& e, const QColor& fondo, const QColor& tinta, const std::string& texto) {
    // The right and bottom edges of TRectangulo lie outside it, while QRect takes its last pixel:
    // 10 to 40 covers pixels 10 to 39.
    const QRect r(QPoint(e.Izquierda, e.Arriba), QPoint(e.Derecha - 1, e.Abajo - 1));
    p.save();
    // Intersecting keeps a clip that the caller has already set on the painter.
    p.setClipRect(r, Qt::IntersectClip);
    p.fillRect(r, fondo);
    p.setPen(tinta);
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QDesdeAnsi(texto));
    p.restore();
}

void Barra(QPainter& p, int16_t conexion, int x, const QRect& linea, int indice, const QRect& celda) {
    if (conexion < 0 || conexion >= MaxConex) return;
    // The first line leaves 4 pixels free above the bar; the later ones start at the top of their
    // line, so no gap is added between sessions.
    const int arriba = linea.top() + (indice == 0 ? 4 : 0);
    const int abajo = std::min(linea.top() + linea.height(), celda.top() + celda.height() - 4);
    if (abajo <= arriba) return;
    p.fillRect(QRect(x, arriba, 5, abajo - arriba), QColorDeValor(M().Conexiones[static_cast<std::size_t>(conexion)].ColorFondo));
}

}  // namespace

// profElegido counts only when prof is exactly IdIndeterminado; with IdVacio in prof a chosen
// teacher is ignored.
int32_t ProfPintado(const TSesion& s) {
    if (s.profReasig < IdIndeterminado) return s.profReasig;
    if (s.prof < IdIndeterminado) return s.prof;
    return s.prof == IdIndeterminado ? Primero(s.profElegido, IdVacio) : IdVacio;
}
int32_t AulaPintada(const TSesion& s) {
    if (s.aulaReasig < IdIndeterminado) return s.aulaReasig;
    if (s.aula < IdIndeterminado) return s.aula;
    return s.aula == IdIndeterminado ? Primero(s.aulaElegida, IdVacio) : IdVacio;
}
int32_t GrupoPintado(const TSesion& s) { return Primero(s.grupoReasig, s.grupo); }

int EntidadPintada(const VistaPintada& v, int fila) {
    int e = v.recursoActual;
    if (v.tipoVista > 3) {
        if (!v.listaEntidades || fila < 0 || fila >= static_cast<int>(v.listaEntidades->size())) return -1;
        e = (*v.listaEntidades)[static_cast<std::size_t>(fila)];
    }
    // List entries are checked too, so a row that names an entity outside the resources in use
    // gives -1 and not a bad index.
    return EnRango(e, M().numRecursos(v.recursos)) ? e : -1;
}

char MarcaDisponibilidad(TipoRecurso tipo, int entidad, int dia, int media) {
    const TModelo& m = M();
    if (!EnRango(entidad, m.numRecursos(tipo))) return '.';
    const int medias = 2 * std::clamp(m.nHoras, 1, MaxHoras);
    // Half-slots are numbered through the week: with 6 hours a day has 12, so day 2, half-slot 3
    // is 27.
    const int i = dia * medias + media;
    if (dia < 0 || media < 0 || media >= medias || i >= NumMediasHoras) return '.';
    const TRecurso& r = Rec(tipo, entidad);
    TCuadrante mapa;
    mapa.fill('.');
    ExpandirPref(mapa, r.PREF, 1);
    // A condition's mark wins over the map. From the end of the days in use on, the map is not
    // read: with 5 days of 12 half-slots, index 60 and above gives just what the conditions left
    // there.
    return mapa[static_cast<std::size_t>(i)] != '.' || i >= std::clamp(m.nDias, 1, MaxDias) * medias ? mapa[static_cast<std::size_t>(i)]
                                                                                                       : r.CUAD[static_cast<std::size_t>(i)];
}

std::optional<std::string> TextoElemento(const VistaPintada& v, std::string_view c, int fila, int indice, int media, int dia,
                                         int sesion) {
    if (c.size() < 2 || !SesionValida(sesion)) return std::nullopt;
    const TModelo& m = M();
    const TSesion& s = m.Sesiones[static_cast<std::size_t>(sesion)];
    // Pref, Hora, Dura and HorD tell about the cell, not the session, so only its first line
    // writes them.
    const bool primera = indice == 0, enDia = media >= 0 && media < MaxMediasDia;
    if (Igual(c, "Pref")) return primera ? std::optional(std::string(1, MarcaDisponibilidad(v.recursos, EntidadPintada(v, fila), dia, media))) : std::nullopt;
    if (Igual(c, "Hora")) {
        if (!primera || !enDia) return std::nullopt;
        return std::string(HorasBanda[0][static_cast<std::size_t>(media)].HORA.str()).substr(0, 10);
    }
    if (Igual(c, "Dura")) {
        if (!primera) return std::nullopt;
        // The longest int with brackets, letter and end mark takes 15 characters, so the text is
        // not cut.
        char texto[24];
        std::snprintf(texto, sizeof texto, "[%dm]", MinutosSesion(v, fila, media, dia, sesion));
        return std::string(texto);
    }
    const bool hayAsig = s.nomAsig >= 0 && s.nomAsig < m.NumNomAsig && s.nomAsig < MaxNomAsig;
    const TNomAsig* n = hayAsig ? &m.NomAsigs[static_cast<std::size_t>(s.nomAsig)] : nullptr;
    if (Igual(c, "As4")) return n ? std::optional(std::string(n->ABREV.str())) : std::nullopt;
    if (Igual(c, "As8")) return n ? std::optional(std::string(n->ABREV8.str())) : std::nullopt;
    if (Igual(c, "As40")) return n ? std::optional(std::string(n->NOMBRE.str())) : std::nullopt;
    if (Igual(c, "HorD")) {
        if (!primera || !enDia || dia < 0 || dia >= MaxDias || s.banda >= NumBandas) return std::nullopt;
        return std::string(TextosDiasHoras[s.banda][static_cast<std::size_t>(dia)][static_cast<std::size_t>(media)].str());
    }
    // The codes of the two functions do not overlap, so a resource code without its resource falls
    // through TextoDeLinea and still ends as nothing.
    if (auto t = TextoDeRecurso(c, s)) return t;
    return TextoDeLinea(v, c, sesion);
}

int PintaCelda(QPainter& p, const VistaPintada& v, const QRect& linea, int fila, int indice, int media, int dia, int sesion,
               const QRect& celda) {
    if (Acumula(v) && indice > 0) return CeldaTerminada;
    const int entidad = EntidadPintada(v, fila);
    if (!v.modelo || entidad < 0) return sesion < 0 ? CeldaTerminada : SesionAjena;
    const TModeloCelda& modelo = *v.modelo;
    // Kept before the loops so that an element without a font of its own gets the caller's font,
    // not that of the element before it.
    const QFont base = p.font();
    if (sesion < 0) {
        const char marca = MarcaDisponibilidad(v.recursos, entidad, dia, media);
        for (int j = 0; j < NumElementosCelda; ++j) {
            if (!Igual(modelo.CodigosCelda[static_cast<std::size_t>(j)].str(), "Pref") || indice != 0) continue;
            const TRectangulo e = Colocar(modelo.Rectangulos[static_cast<std::size_t>(j)], linea, celda);
            if (e.Arriba >= e.Abajo || e.Izquierda >= e.Derecha) continue;
            p.setFont(FuenteElemento(modelo, j, base));
            // An empty cell has no subject colours: the mark is black on the painter's current
            // brush colour, so the caller must have set the brush.
            Escribir(p, e, p.brush().color(), Qt::black, std::string(1, marca));
        }
        p.setFont(base);
        return CeldaTerminada;
    }
    if (!SesionValida(sesion)) return SesionAjena;
    const TModelo& m = M();
    const TSesion& s = m.Sesiones[static_cast<std::size_t>(sesion)];
    // The effective id is compared, so a session reassigned to another teacher is drawn for the
    // new one only. The test comes before any drawing, so a session turned away leaves no trace.
    const int32_t propio = v.recursos == TipoRecurso::Prof ? ProfPintado(s) : v.recursos == TipoRecurso::Grup ? GrupoPintado(s) : AulaPintada(s);
    if (propio != entidad) return SesionAjena;
    if (EnColor(v)) {
        if (s.nconflex != IdVacio) Barra(p, s.nconflex, linea.left() + 9, linea, indice, celda);
        if (s.ncon != IdVacio) Barra(p, s.ncon, linea.left() + 15, linea, indice, celda);
    }
    // Both the layout's switch and the subject's own colours are needed; otherwise the line is
    // black on white.
    const bool colores = EnColor(v) && s.nomAsig >= 0 && s.nomAsig < MaxNomAsig &&
                         ColoresPropios(m.NomAsigs[static_cast<std::size_t>(s.nomAsig)]);
    const QColor fondo = colores ? QColorDeValor(m.NomAsigs[static_cast<std::size_t>(s.nomAsig)].COLORFONDO) : QColor(Qt::white);
    const QColor tinta = colores ? QColorDeValor(m.NomAsigs[static_cast<std::size_t>(s.nomAsig)].COLORFUENT) : QColor(Qt::black);
    for (int j = 0; j < NumElementosCelda; ++j) {
        const TRectangulo e = Colocar(modelo.Rectangulos[static_cast<std::size_t>(j)], linea, celda);
        if (e.Arriba >= e.Abajo || e.Izquierda >= e.Derecha) continue;
        const auto texto = TextoElemento(v, modelo.CodigosCelda[static_cast<std::size_t>(j)].str(), fila, indice, media, dia, sesion);
        if (!texto) continue;
        p.setFont(FuenteElemento(modelo, j, base));
        Escribir(p, e, fondo, tinta, *texto);
    }
    p.setFont(base);
    return CeldaPintada;
}

}  // namespace medranto
