/*
 * Finds out what placing the session or free text of the current card in a slot would entail, and
 * reports it as message lines, recorded changes, a result and a warning mark. AnalizaColocacion
 * chooses the case and hands it to an Analisis object, which for a session tests the ring member
 * by member: first what makes the placing impossible, then what only deserves a warning. The list
 * of rings to displace is filled by ComprobarColocacion along the way and reported at the end,
 * once no member has stopped the walk.
 */
#include "editing/analisis_colocacion.h"

#include <algorithm>
#include <string>

#include "editing/clase_celda.h"
#include "editing/comprobar_colocacion.h"
#include "editing/ficha_sesion.h"
#include "editing/seleccion_aula.h"
#include "editing/textos_edicion.h"
#include "generation/combinaciones.h"
#include "generation/medidas_solucion.h"
#include "generation/sesion_motor.h"
#include "model/anillos.h"
#include "model/cargas.h"
#include "model/codigos.h"
#include "model/trabajo_busqueda.h"

namespace medranto {

namespace {

// 19 displaced sessions are still accepted; 20 make the placing impossible.
constexpr int kMaxDesplazadasPosibles = 19;

struct LineaClase {
    int clase;
    const char* clave;
    const char* defecto;
};

// The line of each class but the conditions'; the abbreviation follows it.
constexpr LineaClase kLineasClase[] = {
    {ProhibidaGrupo, "SCeldaProhibGrupo", "Celda prohibida para el grupo"},
    {ProhibidaProf, "SCeldaProhibProfe", "Celda prohibida para el profesor"},
    {ProhibidaAula, "SCeldaProhibAula", "Celda prohibida para el aula"},
    {NoDeseadaGrupo, "SCeldaNoDeseGrupo", "Celda no deseada por el grupo"},
    {NoDeseadaProf, "SCeldaNoDeseProfe", "Celda no deseada por el profesor"},
    {NoDeseadaAula, "SCeldaNoDeseAula", "Celda no deseada para el aula"},
    {ProhibidaAsig, "SCeldaProhibAsig", "Celda prohibida para la asignatura"},
    {NoDeseadaAsig, "SCeldaNoDeseAsig", "Celda no deseada para la asignatura"},
};

// Both %s are filled in this order: the condition code, then the abbreviation. Translations must
// keep it.
constexpr LineaClase kLineasCondicion[] = {
    {CondicionGrupo, "SNoPrefGrup", "No se cumplen pref (%s) del grupo %s"},
    {CondicionProf, "SNoPrefProf", "No se cumplen pref (%s) del profesor %s"},
    {CondicionAula, "SNoPrefAula", "No se cumplen pref (%s) del aula %s"},
    {CondicionAsig, "SNoPrefAsig", "No se cumplen pref (%s) de la asignatura %s"},
};

// Leaves out negative ids and those from IdIndeterminado up, so two sessions that both lack a
// definite teacher do not count as sharing one.
bool EsReal(int32_t id) { return id >= 0 && id < IdIndeterminado; }

std::string Descripcion(int s) {
    char d[TamDescripcion];
    return DescribirSesion(s, d);
}

std::string Inicio(int s, std::size_t n) { return Descripcion(s).substr(0, n); }

std::string Con(const char* clave, const char* defecto, const std::string& sufijo) {
    return Traducir(clave, defecto) + " " + sufijo;
}

// The condition code as one line: its line breaks become '-'.
std::string PrefEnLinea(const TCodigoPref& pref) {
    std::string texto = ConvertirPrefATexto(pref);
    // The cast matters: accented letters of the 8-bit text are negative where char is signed and
    // would turn into '-' too. A CR LF pair gives two dashes.
    for (char& c : texto)
        if (static_cast<unsigned char>(c) < ' ') c = '-';
    return texto;
}

// Lowest slot of the placed members of a ring; -1 when none is placed.
int PrimeraHora(int anillo) {
    // With members at 12, -1 and 8 the result goes -1, 12, 12, 8: unplaced members are passed over
    // and do not pull the minimum down.
    int hora = -1;
    RecorrerAnillo(anillo, [&](int x) {
        const int h = M().Sesiones[x].hora;
        if (h >= 0 && (hora < 0 || h < hora)) hora = h;
        return true;
    });
    return hora;
}

// One analysis, living only during the call to AnalizaColocacion: it holds references to the
// caller's report, result, warning mark and list, and writes straight into them.
class Analisis {
public:
    Analisis(TInformeCambios& informe, int hora, int& resultado, int& aviso, TListaDesplazar& lista)
        : informe_(informe), hora_(hora), resultado_(resultado), aviso_(aviso), lista_(lista) {}

    // The pupils are added up before the walk because capacidadAula reads the totals for each
    // member. The session's own change is recorded before any test, so it is there even when the
    // result turns out impossible.
    void sesion(int s) {
        SumarAlumnos(s);
        AnadirCambio(BuscarUltimaDeAnillo(s), hora_, -1);
        CualquierAula() = -1;
        bool seguir = true;
        RecorrerAnillo(s, [&](int e) {
            // Members with `parte` above 0 are not tested on their own; they leave `seguir` as it
            // was and the walk goes on.
            if (M().Sesiones[e].parte <= 0) seguir = miembro(e);
            return seguir;
        });
        if (seguir) desplazadas();
    }

    // A text has no ring and goes through no ComprobarColocacion, so nothing on this path makes
    // the result impossible: it gives warnings only.
    void textoLibre() {
        const TTextoCelda& t = FichaSesion().TextoFicha;
        claseTexto(t);
        const auto& textos = M().TextosCelda;
        for (const TTextoCelda& x : textos) {
            // A text in the same slot is replaced when it shares at least one definite teacher,
            // group or room with the new one.
            if (x.hora != hora_ || !(MismoReal(x.prof, t.prof) || MismoReal(x.grupo, t.grupo) ||
                                     MismoReal(x.aula, t.aula)))
                continue;
            // The day is shown counting from 1: with 12 half hours a day, slot 25 gives 25 / 12 +
            // 1 = 3.
            avisar(FormatoTraducido("SElimTexto",
                                    "Se eliminar\xE1 un texto del prof: %s grupo: %s y aula: %s. dia: %d hora: %1.1f",
                                    AbrevRecurso(TipoRecurso::Prof, x.prof), AbrevRecurso(TipoRecurso::Grup, x.grupo),
                                    AbrevRecurso(TipoRecurso::Aula, x.aula), x.hora / MediasPorDia() + 1,
                                    HoraDeCelda(x.hora)));
            // The second argument is the slot taken and the third the slot left, with -1 for none:
            // here the text leaves its slot and gets no other.
            AnadirCambio(AnilloTextoLibre, -1, x.hora);
        }
        desplazadas();
    }

    void linea(const std::string& texto) { AnadeMensajeCambios(informe_, texto); }

private:
    static bool MismoReal(int32_t a, int32_t b) { return EsReal(a) && a == b; }

    void avisar(const std::string& texto) {
        linea(texto);
        aviso_ = 1;
    }
    // Does not end the analysis by itself: bloqueos goes on, so the user sees all the reasons
    // found for that member, and miembro stops afterwards.
    void bloquear(const std::string& texto) {
        linea(texto);
        resultado_ = AnalisisImposible;
    }

    // The pupils that the ring puts before each teacher.
    static void SumarAlumnos(int s) {
        TTrabajoBusqueda& tb = TrabajoBusqueda();
        // The totals are shared working data, so those of an earlier analysis must go first. Two
        // members of 12 and 15 pupils with the same teacher then give 27.
        tb.BorrarAlumnosProf();
        RecorrerAnillo(s, [&](int x) {
            const TSesion& m = M().Sesiones[x];
            // The teacher of the line comes first, then the reassigned one; a member with neither
            // adds nothing.
            const int32_t prof = EsRecurso(m.prof) ? m.prof : EsRecurso(m.profReasig) ? m.profReasig : IdVacio;
            if (EsLinea(m.asignatura) && prof != IdVacio) tb.SumarAlumnosProf(prof, m.nalum);
            return true;
        });
    }

    std::string lugar() const {
        if (hora_ == -1) return "";
        // Keeps the index inside ClavesDias whatever the slot.
        const int dia = std::clamp(hora_ / MediasPorDia(), 0, MaxDias - 1);
        char horaTexto[16];
        std::snprintf(horaTexto, sizeof horaTexto, "%1.1f", HoraDeCelda(hora_));
        return " -> " + Traducir(ClavesDias[dia].clave, ClavesDias[dia].defecto) + "(" + horaTexto + ")";
    }

    // One member tested; false when the analysis ends with it.
    bool miembro(int e) {
        const TSesion& q = M().Sesiones[e];
        const bool real = EsLinea(q.asignatura);
        if (real) linea(Con("SParaPoner", "Para poner", Descripcion(e)) + lugar());
        // A member without a subject line is not announced or checked, but still goes through the
        // steps below with a result of 0.
        const int r = real ? ComprobarColocacion(e, hora_, lista_) : 0;
        // Must be tested before `r` is split into count and flags, since a cancelled check carries
        // neither.
        if (r == ColocacionCancelada) {
            resultado_ = AnalisisCancelado;
            return false;
        }
        bloqueos(e, DesplazadasColocacion(r), FlagsColocacion(r));
        informe_.Imposible = resultado_;
        // One member that cannot be placed ends the walk, so its warnings and the list of
        // displaced sessions are not written.
        if (resultado_ != AnalisisPosible) return false;
        avisos(e, FlagsColocacion(r));
        return true;
    }

    void bloqueos(int e, int cuenta, int flags) {
        const TSesion& q = M().Sesiones[e];
        if (cuenta > kMaxDesplazadasPosibles)
            bloquear(Traducir("SExcesoSesDespl", "Exceso de sesiones para desplazar."));
        if (flags & ParteNoCabe) bloquear(Traducir("SParteNoCabe", "Parte de la sesi\xF3n no cabe."));
        if (flags & DesplazaFija) fijasEnLaHora(q);
        if (flags & SinProfesor)
            bloquear(Con("SNoSufProfes", "No hay suficientes profesores para la conexi\xF3n", std::to_string(q.ncon)) +
                     ".");
    }

    // The fixed sessions of the member's group, teacher or room that start at the slot.
    void fijasEnLaHora(const TSesion& q) {
        // Set before the search, so the placing is impossible even if the loop finds no session to
        // name.
        resultado_ = AnalisisImposible;
        const auto& ses = M().Sesiones;
        for (int i = 0; i <= UltimaSesionValida(); ++i) {
            const TSesion& x = ses[i];
            const bool suya = MismoReal(x.grupo, q.grupo) || MismoReal(x.prof, q.prof) || MismoReal(x.aula, q.aula);
            if (suya && x.hora == hora_ && x.fija())
                linea(FormatoTraducido("SDesplazarSesFija", "Es necesario desplazar una sesi\xF3n fija: (%s)",
                                       Descripcion(i).c_str()));
        }
    }

    void avisos(int e, int flags) {
        const TSesion& q = M().Sesiones[e];
        auto porFlag = [&](int flag, const char* clave, const char* defecto) {
            if (flags & flag) avisar(Inicio(e, 10) + Traducir(clave, defecto));
        };
        // The literal is split because a hex escape takes in all the hex digits that follow:
        // "\xEDa" would be read as one number.
        porFlag(MismaAsigDia, "SYaExiste", ", ya existe en ese d\xED" "a.");
        if (flags & MaximoProfDia)
            avisar(Con("SMasHosrasProf", "M\xE1s horas de las permitidas por profesor y d\xED" "a para ",
                       AbrevRecurso(TipoRecurso::Prof, q.prof)));
        porFlag(SobreCorte, "SSobreCorte", ", se colocar\xE1 sobre un corte.");
        porFlag(EdificioProf, "SCambioEdifProf", ", cambiar\xE1 de edificio el profesor.");
        porFlag(EdificioGrupo, "SCambioEdifGrup", ", cambiar\xE1 de edificio el grupo.");
        // Alternation is only checked when the line already has a placed session to alternate
        // with. The scan comes first in the condition and saves the check for the other lines.
        if (EsLinea(q.asignatura) && LineaConColocadas(q.asignatura) && ComprobarAlternancia(e, hora_, 2) < 2)
            avisar(Con("SAterNoCumple", "La alternancia no se cumple para", Inicio(e, 9)));
        capacidadAula(q);
        clase(e);
    }

    static bool LineaConColocadas(int32_t linea) {
        const auto& ses = M().Sesiones;
        for (int i = 0; i <= UltimaSesionValida(); ++i)
            if (ses[i].asignatura == linea && ses[i].colocada()) return true;
        return false;
    }

    // Compares the room with the teacher's total over the whole ring, not with this member's
    // pupils: a room for 25 gives the warning when two members bring 12 and 15. An equal number
    // fits, and a capacity of 0 means no limit is tested.
    void capacidadAula(const TSesion& q) {
        const int32_t aula = AulaEfectiva(q), prof = ProfEfectivo(q);
        if (aula == IdVacio || prof == IdVacio) return;
        const int32_t plazas = M().Aulas[aula].MAXALUM();
        if (plazas > 0 && plazas < TrabajoBusqueda().AlumnosProf[prof])
            avisar(FormatoTraducido("SNoCabenAlum", "Los alumnos del profesor %s no caben en el aula %s.",
                                    AbrevRecurso(TipoRecurso::Prof, prof), AbrevRecurso(TipoRecurso::Aula, aula)) +
                   " ");
    }

    // A cell has a single class here, so at most one warning comes out, from one table or the
    // other. A new class needs its row in a table and its case in `abrev`, and also in `pref` if
    // it is a condition.
    void clase(int e) {
        const int c = ClaseCeldaSesion(e, hora_);
        if (c == CeldaPermitida) return;
        const TSesion& q = M().Sesiones[e];
        const TModelo& m = M();
        const int32_t grupo = GrupEfectivo(q), prof = ProfEfectivo(q), aula = AulaEfectiva(q);
        // A subject name out of range gives an empty abbreviation instead of an index outside
        // NomAsigs.
        const char* asig = q.nomAsig >= 0 && q.nomAsig < MaxNomAsig ? m.NomAsigs[q.nomAsig].ABREV.str() : "";
        auto abrev = [&](int k) -> const char* {
            switch (k) {
                case ProhibidaGrupo:
                case NoDeseadaGrupo:
                case CondicionGrupo: return AbrevRecurso(TipoRecurso::Grup, grupo);
                case ProhibidaProf:
                case NoDeseadaProf:
                case CondicionProf: return AbrevRecurso(TipoRecurso::Prof, prof);
                case ProhibidaAula:
                case NoDeseadaAula:
                case CondicionAula: return AbrevRecurso(TipoRecurso::Aula, aula);
                default: return asig;
            }
        };
        // Call it only once the class has matched a condition: it indexes the resource directly,
        // and for other classes that id may be IdVacio.
        auto pref = [&](int k) -> const TCodigoPref& {
            switch (k) {
                case CondicionGrupo: return m.Grupos[grupo].PREF;
                case CondicionProf: return m.Profes[prof].PREF;
                case CondicionAula: return m.Aulas[aula].PREF;
                default: return m.Asignaturas[q.asignatura].PREF;
            }
        };
        for (const LineaClase& l : kLineasClase)
            if (l.clase == c) avisar(Con(l.clave, l.defecto, abrev(c)));
        for (const LineaClase& l : kLineasCondicion)
            if (l.clase == c) avisar(FormatoTraducido(l.clave, l.defecto, PrefEnLinea(pref(c)).c_str(), abrev(c)));
    }

    void claseTexto(const TTextoCelda& t) {
        const int c = ClaseCelda(hora_);
        const char* abrev = c == ProhibidaGrupo || c == NoDeseadaGrupo ? AbrevRecurso(TipoRecurso::Grup, t.grupo)
                            : c == ProhibidaProf || c == NoDeseadaProf ? AbrevRecurso(TipoRecurso::Prof, t.prof)
                                                                       : AbrevRecurso(TipoRecurso::Aula, t.aula);
        // These two defaults end with a blank of their own.
        if (c == ProhibidaProf) return avisar(Con("SCeldaProhibProfe", "Celda prohibida para el profesor ", abrev));
        // Returning here keeps the loop below from giving the same class a second line.
        if (c == ProhibidaAula) return avisar(Con("SCeldaProhibAula", "Celda prohibida para el aula ", abrev));
        for (const LineaClase& l : kLineasClase)
            if (l.clase == c) avisar(Con(l.clave, l.defecto, abrev));
    }

    void desplazadas() {
        // Without any ring to displace not even the heading is written.
        if (std::none_of(lista_.begin(), lista_.end(), [](int32_t x) { return x >= 0; })) return;
        linea(Traducir("SNecDespl", "Es necesario desplazar:") + " ");
        const auto& ses = M().Sesiones;
        for (int32_t anillo : lista_) {
            // Negative entries are free places of the list, not its end, so the loop goes on past
            // them.
            if (anillo < 0) continue;
            // A ring is recorded once, leaving its earliest slot for none, however many of its
            // members are listed below.
            AnadirCambio(anillo, -1, PrimeraHora(anillo));
            RecorrerAnillo(anillo, [&](int x) {
                // Goes through avisar, so a displacement raises the warning mark even when no
                // other condition does.
                if (ses[x].asignatura != IdVacio && ses[x].parte <= 0) avisar(" - " + Descripcion(x));
                return true;
            });
        }
    }

    TInformeCambios& informe_;
    int hora_;
    int& resultado_;
    int& aviso_;
    TListaDesplazar& lista_;
};

}  // namespace

// Adds after the lines already in the report. Once it is full further lines are dropped silently,
// but the result and the warning mark are set apart from this and stay right.
void AnadeMensajeCambios(TInformeCambios& informe, const std::string& texto) {
    if (informe.NumMensajes < 0 || informe.NumMensajes >= MaxMensajesCambios) return;
    informe.Mensajes[informe.NumMensajes++].asignar(texto.c_str());
}

// Resets the result and `Imposible`, but not the messages, `aviso` or `lista`: `aviso` is only
// ever raised here, so the caller must start it at 0 and bring the list ready for use.
void AnalizaColocacion(TInformeCambios& informe, int hora, int& resultado, int& aviso, TListaDesplazar& lista) {
    informe.Imposible = 0;
    resultado = AnalisisPosible;
    const TFichaSesion& f = FichaSesion();
    Analisis analisis(informe, hora, resultado, aviso, lista);
    // The text case comes first because a card with a text has no session and would otherwise be
    // reported as unknown. The validity test must in turn precede `colocada()`, which indexes the
    // sessions.
    if (f.SesionFicha < 0 && f.TextoFicha.hora >= 0) {
        analisis.textoLibre();
    } else if (!SesionValida(f.SesionFicha) || !EsLinea(M().Sesiones[f.SesionFicha].asignatura)) {
        analisis.linea(Traducir("SSesDesc", "Sesi\xF3n desconocida."));
        resultado = AnalisisImposible;
    } else if (M().Sesiones[f.SesionFicha].colocada()) {
        analisis.linea(Traducir("SSesColoc", "Sesi\xF3n ya colocada."));
        resultado = AnalisisImposible;
    } else {
        analisis.sesion(f.SesionFicha);
        // A cancelled analysis does not copy its result into `Imposible`; the caller learns of it
        // from `resultado`.
        if (resultado == AnalisisCancelado) return;
    }
    informe.Imposible = resultado;
}

}  // namespace medranto
