/*
 * Judges whether a ring of sessions can start at a given half-slot and gathers the rings it would
 * push out. EvaluarPosicion clears the list, prepares room ties and pupil sums, then walks the
 * ring; MiembroFalla runs the condition tests around EvaluarHueco, where a Hueco object reads the
 * grids of group, teacher and room. The members share one list, so conflicts found by an earlier
 * member still stand when the next is judged. VistaPosiciones answers a narrower question, whether
 * a position is visibly taken, from grid pointers gathered once in its constructor.
 */
#include "generation/evaluacion_posicion.h"

#include <algorithm>
#include <string>

#include "generation/condiciones.h"
#include "generation/condiciones_sesion.h"
#include "generation/datos_listos.h"
#include "generation/eleccion_aula.h"
#include "generation/estado_generacion.h"
#include "generation/medidas_solucion.h"
#include "generation/puertos_motor.h"
#include "generation/sesion_motor.h"
#include "model/cargas.h"
#include "model/codigos.h"
#include "model/trabajo_busqueda.h"
#include "model/traduccion.h"

namespace medranto {

int NivelMinimoActual = 0;

namespace {

// Bounds the stack array of aulaConBandas; its collecting loop stops adding occupants once this
// many are held.
constexpr int kMaxOcupantesBanda = 100;
constexpr int kCortes = 6;
constexpr int kSigue = -1;  // a step of the member's evaluation found nothing decisive

// The parts of the day when the set cuts are Corte1 .. Corten and the rest
// 0: boundaries 0, 2 x Corte1, ..., 2 x Corten, 2 x nHoras.
struct PartesCortes {
    // Zero-filled, so the day's start needs no assignment. Cuts 3 and 5 in a day of 8 hours give
    // 0, 6, 10, 16.
    std::array<int, kCortes + 2> limite{};
    int cortes = 0;
    // False when a non-zero cut follows the first unset one, as in 3, 0, 5. dia() then skips the
    // cut rule and edificio() its whole test.
    bool validas = true;
    PartesCortes() {
        const TModelo& m = M();
        while (cortes < kCortes && m.Corte[cortes] > 0) ++cortes;
        for (int i = cortes; i < kCortes; ++i) validas &= m.Corte[i] == 0;
        for (int i = 0; i < cortes; ++i) limite[i + 1] = 2 * m.Corte[i];
        limite[cortes + 1] = MediasPorDia();
    }
    // Tells dia() whether the cut rule can be met at all: with parts of 6, 4 and 6 half-slots, a
    // length of 8 fits in none.
    bool cabeEnAlguna(int largo) const {
        for (int j = 0; j <= cortes; ++j)
            if (limite[j + 1] - limite[j] >= largo) return true;
        return false;
    }
    // The part holding half-slot h of the day (the last one past every cut).
    int parteDe(int h) const {
        // A half-slot lying on a cut belongs to the part after it: with limits 0, 6, 10, 16, h = 6
        // gives part 1.
        int j = 0;
        while (j < cortes && h >= limite[j + 1]) ++j;
        return j;
    }
};

// The day's parts, built once per run (a run never changes the cuts) and
// at every call outside a run.
const PartesCortes& CortesDelDia() {
    static PartesCortes cortes;
    static uint32_t run = 0;
    const uint32_t actual = RunActual();
    if (actual == 0 || actual != run) {
        cortes = PartesCortes();
        run = actual;
    }
    // The reference is to the static object, so a later rebuild changes what every holder sees.
    return cortes;
}

int32_t RealOVacio(int32_t id) { return EsRecurso(id) ? id : IdVacio; }

void IncidenciaSinProfesor(int sesion) {
    const TSesion& s = M().Sesiones[sesion];
    // Leaves before any string is built, as the same subject can come back here at many positions.
    if (Puerto<PuertoIncidencias>::Actual().Existe(s.asignatura)) return;
    std::string texto;
    if (s.ncon == IdVacio) {
        char descripcion[TamDescripcion];
        DescribirSesion(sesion, descripcion);
        texto = std::string("Compruebe si el profesor de la asignatura ") + descripcion + " es correcto.";
    } else {
        // The byte F3 is an accented o in Latin-1. The escape ends there because the n after it is
        // not a hexadecimal digit.
        texto = Traducir("SNoSufProfes", "No hay suficientes profesores para la conexi\xF3n") + " " +
                std::to_string(s.ncon) + ".";
    }
    AnotarIncidencia(s.asignatura, texto);
}

int ContarMiembros(int s) {
    int n = 0;
    RecorrerAnillo(s, [&n](int) {
        ++n;
        return true;
    });
    return n;
}

// The evaluation of one member at one position.
class Hueco {
public:
    Hueco(int sesion, int posicion, TListaDesplazar& lista, int preferencias)
        : s_(sesion), m_(M().Sesiones[sesion]), lista_(lista), preferencias_(preferencias), u_(PasoMedias()),
          medias_(MediasPorDia()) {
        // With a step of 2 and 16 half-slots a day, position 20 and an offset of 1 give start 22,
        // which is day 1, half-slot 6.
        inicio_ = posicion + (m_.desplazamiento + m_.parte) * u_;
        largo_ = LargoTramo(m_);
        // The day of the ring's start, kept apart from the member's own day: an offset can carry
        // the member past midnight, and dia() refuses that by comparing the two.
        d0_ = posicion / medias_;
        dia_ = inicio_ / medias_;
        h_ = inicio_ % medias_;
    }

    // Runs the tests until one gives something other than kSigue. The order matters: dia() must
    // accept the span before the cell loop reads grids along it, and maximoDiario() needs the
    // half-slots that profesor() has counted as freed. The final count covers the whole shared
    // list, including rings listed by earlier members.
    int evaluar() {
        int r = equivalente();
        if (r == kSigue) r = dia();
        if (r == kSigue) r = edificio();
        if (r == kSigue) r = mismaAsignatura();
        // The flag marks the last step of the span, so a missing teacher is reported or a room
        // chosen once, after the earlier cells have passed.
        for (int p = inicio_; r == kSigue && p < inicio_ + largo_; p += u_) r = celda(p, p + u_ >= inicio_ + largo_);
        if (r == kSigue) r = maximoDiario();
        return r == kSigue ? NumDesplazadas(lista_) : r;
    }

private:
    // A ring in the way: 63 when it may not move, else it is listed.
    int desplazar(int32_t x) {
        if (Inamovible(M().Sesiones[x])) return HuecoInamovible;
        // The answer is not read, since a ring already on the list is no obstacle.
        AnotarDesplazada(lista_, x);
        return kSigue;
    }

    int equivalente() {
        // The range is checked here as well because this test reads the grids before dia() has
        // run. An outside start goes on to dia(), which refuses it.
        if (m_.tipo == 'G' || inicio_ < 0 || inicio_ >= MediasUsadas()) return kSigue;
        const auto& ses = M().Sesiones;
        const std::array<RejillasRecurso, 3> recursos{
            grupo_,
            RejillasRecurso(TipoRecurso::Prof, m_.profReasig, EsRecurso(m_.prof) ? m_.prof : m_.profElegido),
            RejillasRecurso(TipoRecurso::Aula, m_.aulaReasig, EsRecurso(m_.aula) ? m_.aula : m_.aulaElegida),
        };
        for (const RejillasRecurso& r : recursos)
            for (int capa = 0; capa < NumBandas; ++capa) {
                // Looks at the starting half-slot alone, in every layer, and wants the occupant to
                // be the same part of its session as this member.
                const int32_t x = r.ocupante(capa, inicio_);
                if (Ocupante(x) && ses[x].parte == m_.parte && AnillosEquivalentes(s_, x)) return HuecoEquivalente;
            }
        return kSigue;
    }

    int dia() {
        if (inicio_ < 0 || inicio_ >= MediasUsadas() || h_ + largo_ > medias_ || d0_ < dia_) return HuecoFueraDeDia;
        // The cut rule is waived when the cuts have a gap or when no part of the day is long
        // enough, since such a session could not be placed otherwise.
        if (!cortes_.validas || !cortes_.cabeEnAlguna(largo_)) return kSigue;
        for (int i = 1; i <= cortes_.cortes; ++i) {
            const int c = cortes_.limite[i];
            // Both comparisons are strict, so touching a cut is allowed. With a cut at 6,
            // half-slots 4 to 5 pass, while a start at 4 with length 4 gives 4 < 6 < 8 and is
            // refused.
            if (h_ < c && c < h_ + largo_) return HuecoFueraDeDia;
        }
        return kSigue;
    }

    // Some member of the ring of x taught by `prof` works in another building.
    bool OtroEdificio(int32_t x, int32_t prof) const {
        const auto& ses = M().Sesiones;
        bool otro = false;
        RecorrerAnillo(x, [&](int y) {
            // Overwritten at each member; the walk stops at the first true, so the last value is
            // the answer.
            otro = EsLinea(ses[y].asignatura) && ProfEfectivo(ses[y]) == prof && ses[y].edificio != m_.edificio;
            return !otro;
        });
        return otro;
    }

    // Keeps a teacher in one building within a part of the day: rings there that have the teacher
    // in another building are listed, or refuse the position if they cannot move. It covers
    // planned teachers without a reassignment.
    int edificio() {
        const TModelo& m = M();
        if (CondicionesGeneracion().CambioEdifCortes != 1 || m.Asignaturas[m_.asignatura].EDIFICIO == 0) return kSigue;
        if (EsRecurso(m_.profReasig) || !EsRecurso(m_.prof) || !cortes_.validas) return kSigue;
        // The part is taken from the start alone. A session too long for every part may run into
        // the next one, which is not searched.
        const int j = cortes_.parteDe(h_);
        const TRejilla& rejilla = m.Profes[m_.prof].rejilla;
        for (int q = cortes_.limite[j]; q < cortes_.limite[j + 1]; q += u_) {
            const int32_t x = rejilla.celda(0, dia_ * medias_ + q);
            if (!Ocupante(x) || !OtroEdificio(x, m_.prof)) continue;
            if (desplazar(x) != kSigue) return HuecoInamovible;
        }
        return kSigue;
    }

    // Looks through the group's whole day for another ring with the same nomAsig. Type B members
    // are exempt, as are pairs where both are of type G and sessions of the member's own ring.
    int mismaAsignatura() {
        const int32_t g = GrupEfectivo(m_);
        if (m_.tipo == 'B' || g == IdVacio) return kSigue;
        const auto& ses = M().Sesiones;
        const TRejilla& rejilla = M().Grupos[g].rejilla;
        for (int capa = 0; capa < NumBandas; ++capa)
            for (int q = 0; q < medias_; q += u_) {
                const int32_t x = rejilla.celda(capa, d0_ * medias_ + q);
                if (!Ocupante(x) || ses[x].nomAsig != m_.nomAsig) continue;
                if ((m_.tipo == 'G' && ses[x].tipo == 'G') || EstaEnAnillo(x, s_)) continue;
                // The first such ring settles the test; later ones on that day are not looked for.
                return desplazar(x);
            }
        return kSigue;
    }

    int celda(int p, bool ultima) {
        int r = grupo(p);
        if (r == kSigue) r = profesor(p);
        // Reached with the last flag set only after group and teacher tests passed at every cell,
        // so the incidence is not written for a position refused earlier.
        if (r == kSigue && ultima && m_.prof == IdIndeterminado && m_.profElegido == IdVacio) {
            IncidenciaSinProfesor(s_);
            return HuecoSinProfesor;
        }
        if (r == kSigue) r = aula(p, ultima);
        return r;
    }

    int grupo(int p) {
        for (int capa = 0; capa < NumBandas; ++capa) {
            const int32_t x = grupo_.ocupante(capa, p);
            if (Ocupante(x) && desplazar(x) != kSigue) return HuecoInamovible;
        }
        return kSigue;
    }

    int profesor(int p) {
        const int32_t t = ProfEfectivo(m_);
        if (t == IdVacio) return kSigue;
        const TModelo& m = M();
        const TRejilla& rejilla = m.Profes[t].rejilla;
        // Without bands only a session starting at the same time of day overlaps.
        const int desde = m.usarBandas ? 0 : p % medias_;
        // Without bands a single column is read: p = 38 with 16 half-slots a day gives q = 6 and
        // nothing else. With bands the whole day is scanned and SolapaSesionHora picks out the
        // overlaps.
        const int hasta = m.usarBandas ? medias_ : desde + 1;
        const int paso = m.usarBandas ? u_ : 1;
        for (int q = desde; q < hasta; q += paso)
            for (int capa = 0; capa < NumBandas; ++capa) {
                const int32_t x = rejilla.celda(capa, d0_ * medias_ + q);
                if (!Ocupante(x) || !SolapaSesionHora(s_, x, p)) continue;
                if (Inamovible(m.Sesiones[x])) return HuecoInamovible;
                // The length counts only when the ring is newly listed. A session of 4 half-slots
                // met at two cells therefore adds 4, not 8.
                if (AnotarDesplazada(lista_, x) && m.Sesiones[x].tipo != 'G') liberadas_ += m.Sesiones[x].duracion;
            }
        return kSigue;
    }

    int aula(int p, bool ultima) {
        const int32_t r = AulaEfectiva(m_);
        if (r != IdVacio) return M().usarBandas ? aulaConBandas(r, p) : aulaSinBandas(r, p);
        // An undetermined room is chosen once for the whole span, at the last step. A member that
        // already has a choice never gets here, as AulaEfectiva or the test on aulaElegida turns
        // it aside.
        if (ultima && m_.aula == IdIndeterminado && m_.aulaElegida == IdVacio &&
            !ElegirAula(s_, inicio_, largo_, preferencias_))
            return HuecoSinAula;
        return kSigue;
    }

    // Capped at the number of grid layers, so that a loop up to the capacity stays inside the
    // grid.
    int capacidad(int32_t r) const {
        return std::min(CapacidadAula(M().Aulas[r].CUAD, inicio_, largo_), NumCapasAula);
    }

    // Frees one place in a full room by listing the movable ring with the fewest members. With
    // capacity 2 and occupants from rings of 3 and 2 members, the ring of 2 goes. The choice is
    // made cell by cell, so a long session may list different rings along its span.
    int aulaSinBandas(int32_t r, int p) {
        const TModelo& m = M();
        const int cap = capacidad(r);
        int elegido = CeldaLibre, menor = 0, ocupadas = 0;
        for (int capa = 0; capa < cap; ++capa) {
            const int32_t x = m.Aulas[r].rejilla.celda(capa, p);
            if (!Ocupante(x)) continue;
            ++ocupadas;
            if (Inamovible(m.Sesiones[x])) continue;
            const int miembros = ContarMiembros(x);
            // The strict comparison keeps the lower layer on a tie.
            if (elegido == CeldaLibre || miembros < menor) {
                elegido = x;
                menor = miembros;
            }
        }
        // A capacity of 0 does not pass here, since 0 < 0 is false; nothing was chosen either, so
        // the next line refuses the position.
        if (ocupadas < cap) return kSigue;
        if (elegido == CeldaLibre) return HuecoInamovible;
        AnotarDesplazada(lista_, elegido);
        return kSigue;
    }

    int aulaConBandas(int32_t r, int p) {
        const TModelo& m = M();
        std::array<int32_t, kMaxOcupantesBanda> ocupantes;
        int n = 0;
        for (int q = 0; q < medias_; q += u_)
            for (int capa = 0; capa < NumCapasAula && n < kMaxOcupantesBanda; ++capa) {
                const int32_t x = m.Aulas[r].rejilla.celda(capa, d0_ * medias_ + q);
                if (Ocupante(x) && SolapaSesionHora(s_, x, p)) ocupantes[n++] = x;
            }
        const int cap = capacidad(r);
        if (n < cap) return kSigue;
        // All occupants are checked before the first is listed, so a refusal here adds nothing to
        // the list. Unlike aulaSinBandas, one immovable occupant is enough to refuse.
        for (int i = 0; i < n; ++i)
            if (Inamovible(m.Sesiones[ocupantes[i]])) return HuecoInamovible;
        for (int i = 0; i < n; ++i) {
            AnotarDesplazada(lista_, ocupantes[i]);
            // Stops after two occupants or cap - 1, whichever is greater: capacity 1 with three
            // occupants handles two, capacity 4 with five handles three.
            if (i + 1 > 1 && i + 1 >= cap - 1) break;
        }
        return kSigue;
    }

    int maximoDiario() {
        const TModelo& m = M();
        const int32_t t = RecursoEnUso(TipoRecurso::Prof, m_.prof) ? m_.prof
                          : RecursoEnUso(TipoRecurso::Prof, m_.profElegido) ? m_.profElegido
                                                                          : IdVacio;
        if (t == IdVacio || m_.tipo == 'G') return kSigue;
        const TRejilla& rejilla = m.Profes[t].rejilla;
        // MAXHDIA is doubled to compare with counts in half-slots: a maximum of 5 becomes 10.
        const int base = d0_ * medias_, maximo = 2 * m.Profes[t].MAXHDIA;
        auto lectiva = [&](int32_t x) { return Ocupante(x) && m.Sesiones[x].tipo != 'G'; };
        auto contar = [&](auto&& cuenta) {
            int n = 0;
            for (int capa = 0; capa < NumBandas; ++capa)
                for (int q = 0; q < medias_; ++q) n += cuenta(rejilla.celda(capa, base + q)) ? 1 : 0;
            return n;
        };
        // The cells taken bound the teaching ones: most days are told by
        // them without reading a session.
        if (maximo >= contar(Ocupante) + largo_) return kSigue;
        const int n = contar(lectiva);
        if (maximo >= n + largo_) return kSigue;
        // The maximum is exceeded, so every movable teaching ring of the teacher's day is listed,
        // each cell adding one freed half-slot.
        for (int capa = 0; capa < NumBandas; ++capa)
            for (int q = 0; q < medias_; ++q) {
                const int32_t x = rejilla.celda(capa, base + q);
                if (!lectiva(x) || Inamovible(m.Sesiones[x])) continue;
                ++liberadas_;
                AnotarDesplazada(lista_, x);
            }
        // With maximo 10, n 10 and length 2, no freed half-slots give 10 < 12 and a refusal; two
        // freed give 10 < 10, which is false, and the member goes on.
        return maximo < n + largo_ - liberadas_ ? HuecoMaximoDiario : kSigue;
    }

    int s_;
    // A reference into the session table, so the entry must stay in place while this object lives.
    TSesion& m_;
    TListaDesplazar& lista_;
    int preferencias_, u_, medias_;
    int inicio_ = 0, largo_ = 0, d0_ = 0, dia_ = 0, h_ = 0;
    // Built from m_, so it must stay declared after it: members are initialised in declaration
    // order.
    RejillasRecurso grupo_{TipoRecurso::Grup, m_.grupoReasig, m_.grupo};
    int liberadas_ = 0;  // half-slots of the teacher that the listed rings free
    const PartesCortes& cortes_ = CortesDelDia();
};

// Placing modes: a member with a real room ties its teacher to the room, and
// the members of the same offset and teacher with an undetermined room take
// that room as their choice.
void AtarAulas(int sesion) {
    TModelo& m = M();
    TTrabajoBusqueda& tb = TrabajoBusqueda();
    RecorrerAnillo(sesion, [&](int iq) {
        const TSesion& q = m.Sesiones[iq];
        if (!EsLinea(q.asignatura) || !EsRecurso(q.aula)) return true;
        // The planned teacher comes first, then the chosen one; a member with neither ties
        // nothing.
        const int32_t profQ = EsRecurso(q.prof) ? q.prof : RealOVacio(q.profElegido);
        if (profQ == IdVacio) return true;
        tb.AtarAula(q.aula, profQ);
        RecorrerAnillo(sesion, [&](int ip) {
            TSesion& p = m.Sesiones[ip];
            // Planned is compared with planned and chosen with chosen. The EsRecurso guards keep
            // two members without a real teacher from matching on equal placeholder ids.
            const bool mismoProf = (EsRecurso(q.prof) && p.prof == q.prof) ||
                                   (EsRecurso(q.profElegido) && p.profElegido == q.profElegido);
            if (EsLinea(p.asignatura) && p.aula == IdIndeterminado && p.desplazamiento == q.desplazamiento && mismoProf)
                p.aulaElegida = q.aula;
            return true;
        });
        return true;
    });
}

// A member whose teacher is undetermined and not chosen.
bool AlgunSinProfesor(int sesion) {
    if (!PuedeTenerProfIndeterminado(sesion)) return false;
    const auto& ses = M().Sesiones;
    bool hay = false;
    RecorrerAnillo(sesion, [&](int x) {
        // The walk stops at the first member found, so the value left behind is the answer.
        hay = EsLinea(ses[x].asignatura) && ses[x].prof == IdIndeterminado && ses[x].profElegido == IdVacio;
        return !hay;
    });
    return hay;
}

// The member fails one of the condition tests at the position. With
// `soloLibre`, a member that lists a ring to displace is not tested further.
bool MiembroFalla(int x, int posicion, int ponderacion, int alternancia, int contiguidad, int preferencias,
                  TListaDesplazar& lista, bool soloLibre) {
    if (ComprobarAlternancia(x, posicion, alternancia) < alternancia) return true;
    const int v = EvaluarHueco(x, posicion, lista, preferencias);
    // Every CodigoHueco is above 20, so this catches all refusals. It also fails a list that has
    // reached 20 rings, while 19 still pass.
    if (v == HuecoEquivalente || v >= 20) return true;
    // Not a failure: EvaluarPosicion sees the used first entry, ends its walk and answers the
    // count.
    if (soloLibre && lista[0] >= 0) return false;
    if (!PonderacionValida(x, posicion, ponderacion) || !ContiguidadValida(x, posicion, contiguidad) ||
        !PreferenciasValidas(x, posicion, preferencias))
        return true;
    if (!MinimoSesionesProf(-1, x, posicion, NivelMinimoActual)) return true;
    const TSesion& s = M().Sesiones[x];
    const int32_t aula = AulaEfectiva(s), prof = ProfEfectivo(s);
    if (aula == IdVacio || prof == IdVacio) return false;
    const int32_t plazas = M().Aulas[aula].MAXALUM();
    // Zero places means no limit. A room of 25 fails for 30 pupils, and one of exactly 30 passes.
    return plazas > 0 && plazas < TrabajoBusqueda().AlumnosProf[prof];
}

}  // namespace

int EvaluarPosicion(int sesion, int posicion, int ponderacion, int alternancia, int contiguidad, int preferencias,
                    TListaDesplazar& lista, bool soloLibre) {
    // Returns before the list is cleared, so after this answer the list still holds whatever the
    // caller had in it.
    if (posicion < 0 || posicion >= MediasUsadas() || !SesionValida(sesion)) return PosicionImposible;
    // Counting and adding both rely on used entries being contiguous from the front, with -1 after
    // them.
    lista.fill(-1);
    TModelo& m = M();
    // Ties left by the previously evaluated ring are dropped even when this one makes none, and
    // before AtarAulas adds new ones.
    TrabajoBusqueda().SoltarAulas();
    if (Ejecucion().ModoPoner == 1 && PuedeTenerAulaPropia(sesion)) AtarAulas(sesion);
    // Must precede the walk, where MiembroFalla compares room places with AlumnosProf.
    SumarAlumnosAnillo(sesion);
    // A member without a teacher writes its incidence when it is evaluated:
    // such a ring is evaluated whole.
    soloLibre = soloLibre && !AlgunSinProfesor(sesion);
    bool falla = false, listada = false;
    RecorrerAnillo(sesion, [&](int x) {
        if (EsLinea(m.Sesiones[x].asignatura))
            falla = MiembroFalla(x, posicion, ponderacion, alternancia, contiguidad, preferencias, lista, soloLibre);
        listada = soloLibre && lista[0] >= 0;
        return !falla && !listada;
    });
    if (!falla) return NumDesplazadas(lista);
    // After a failure the chosen rooms are cleared on all subject-line members, including those
    // set by AtarAulas, unless combinations are in use. A success keeps them. The list is not
    // cleared in either case.
    if (CondicionesGeneracion().UsarCombinaciones != 1)
        RecorrerAnillo(sesion, [&](int x) {
            if (EsLinea(m.Sesiones[x].asignatura)) m.Sesiones[x].aulaElegida = IdVacio;
            return true;
        });
    return PosicionImposible;
}

// Holds plain pointers into the model's records and owns nothing. When both are null, ocupante
// answers CeldaLibre.
RejillasRecurso::RejillasRecurso(TipoRecurso tipo, int32_t reasignado, int32_t planeado) {
    const auto& recursos = M().recursos(tipo);
    reasignada = EsRecurso(reasignado) ? &recursos[reasignado].rejilla : nullptr;
    planeada = EsRecurso(planeado) ? &recursos[planeado].rejilla : nullptr;
}

VistaPosiciones::VistaPosiciones(int sesion)
    : juzga_(!M().usarBandas && SesionValida(sesion) && !AlgunSinProfesor(sesion)) {
    // An unjudged view makes ocupada answer false for every position, so false never proves a
    // position free.
    if (!juzga_) return;
    RecorrerAnillo(sesion, [&](int x) {
        juzga_ = anotar(x);
        return juzga_;
    });
}

VistaPosiciones::VistaPosiciones(int sesion, const TListaDesplazar& fuera, int num, int entra, int inicio)
    : VistaPosiciones(sesion) {
    // The delegated constructor has already collected the members. The bound of 20 matches the
    // size of fuera_; further entries are ignored.
    for (int k = 0; juzga_ && k < std::min(num, DesplazarEnArbol); ++k) {
        const int anillo = AnilloListo(fuera[k]);
        juzga_ = anillo >= 0;
        // A negative number is stored too, but juzga_ is then false: the loop ends and ocupada
        // returns before reading it.
        fuera_[numFuera_++] = anillo;
        // Rings 6 and 70 share bit 6, so a set bit only means the list must be searched, while a
        // clear one rules the ring out.
        bitsFuera_ |= BitDe(anillo);
    }
    if (juzga_) entrar(entra, inicio);
}

// The cells as PonerAnillo writes them: each real member from the ring's
// start, cut to the start's day.
void VistaPosiciones::entrar(int sesion, int inicio) {
    TModelo& m = M();
    const int paso = PasoMedias(), dia = inicio / medias_;
    RecorrerReales(sesion, [&](int x) {
        if (numEntradas_ == kMaxMiembros) return juzga_ = false;
        const TSesion& s = m.Sesiones[x];
        // The start is kept uncut beside the clipped range. With 16 half-slots a day, a start at
        // 30 and length 4 give the range 30 to 32, so nothing spills into the next day.
        const int hora = inicio + (s.desplazamiento + s.parte) * paso;
        const int32_t g = GrupEfectivo(s), t = ProfEfectivo(s);
        entradas_[numEntradas_++] = {hora, std::max(hora, dia * medias_), std::min(hora + s.duracion, (dia + 1) * medias_),
                                     g == IdVacio ? nullptr : &m.Grupos[g].rejilla,
                                     t == IdVacio ? nullptr : &m.Profes[t].rejilla};
        return true;
    });
}

bool VistaPosiciones::tomadaAlEntrar(const Miembro& m, int inicio, int enProfesor) const {
    for (int k = 0; k < numEntradas_; ++k) {
        const Entrada& e = entradas_[k];
        // Grid addresses stand in for group ids. The null test comes first so that an entry
        // without a group cannot match a member's null pointer.
        const bool enGrupo = e.grupo && (e.grupo == m.grupo.reasignada || e.grupo == m.grupo.planeada);
        if (enGrupo && inicio >= e.desde && inicio < e.hasta) return true;
        // A teacher's cell is taken by a ring starting at that time of day
        // (the view judges only without bands).
        const bool enProf = e.profesor && e.profesor == m.profesor && enProfesor >= e.desde && enProfesor < e.hasta;
        // Lying inside the entry's range is not enough. An entry starting at 22 with length 4
        // covers half-slot 24, but 24 % 16 is 8 and 22 % 16 is 6, so a member there is not held by
        // it.
        if (enProf && inicio % medias_ == e.hora % medias_) return true;
    }
    return false;
}


bool VistaPosiciones::anotar(int x) {
    const TModelo& m = M();
    const TSesion& s = m.Sesiones[x];
    // Sessions that are not subject lines are passed over without making the view unjudged.
    if (!EsLinea(s.asignatura)) return true;
    if (num_ == kMaxMiembros) return false;
    const int32_t t = ProfEfectivo(s);
    miembros_[num_++] = {x, (s.desplazamiento + s.parte) * PasoMedias(),
                         RejillasRecurso(TipoRecurso::Grup, s.grupoReasig, s.grupo),
                         t == IdVacio ? nullptr : &m.Profes[t].rejilla};
    return true;
}

int EvaluarHueco(int sesion, int posicion, TListaDesplazar& lista, int preferencias) {
    // Validity is tested first because the last condition indexes the session table. The list is
    // not cleared here, so the caller must have filled it with -1 before the first member.
    if (!SesionValida(sesion) || posicion < 0 || !EsLinea(M().Sesiones[sesion].asignatura)) return HuecoFueraDeDia;
    return Hueco(sesion, posicion, lista, preferencias).evaluar();
}

int AnotarDesplazada(TListaDesplazar& lista, int sesion) {
    const int cabeza = BuscarCabezaDeAnillo(sesion);
    if (cabeza < 0) return 0;
    // Entries are filled from the front: the used ones come first.
    const int anillo = AnilloListo(cabeza);
    int k = 0;
    for (; k < DesplazarEnArbol && lista[k] >= 0; ++k) {
        const int32_t x = lista[k];
        // A ring with a ready number is compared by number; otherwise the link between the heads
        // is looked for with AlcanzaEnAnillo.
        if (anillo >= 0 ? x == cabeza || AnilloListo(x) == anillo : AlcanzaEnAnillo(cabeza, x)) return 0;
    }
    const auto libre = std::find(lista.begin() + k, lista.end(), -1);
    // A full list answers 0 just as a repeated ring does, so the caller cannot tell them apart.
    if (libre == lista.end()) return 0;
    *libre = cabeza;
    return 1;
}

int NumDesplazadas(const TListaDesplazar& lista) {
    // A list without any -1 gives its full size, 40.
    return static_cast<int>(std::find(lista.begin(), lista.end(), -1) - lista.begin());
}

int AnillosEquivalentes(int a, int b) {
    if (!SesionValida(a) || !SesionValida(b)) return 0;
    if (a == b) return 1;
    // A non-negative answer is final; a negative one means the rings must be compared member by
    // member below.
    if (const int listas = MismasLineasListas(a, b); listas >= 0) return listas;
    const auto& ses = M().Sesiones;
    bool todos = true;
    RecorrerAnillo(a, [&](int x) {
        bool hallado = false;
        RecorrerAnillo(b, [&](int y) {
            // One member of b may serve several of a, and extra members of b are ignored, so the
            // order of arguments matters: {X, X} against {X, Y} gives 1, the reverse gives 0
            // because Y finds no partner.
            hallado = ses[y].asignatura == ses[x].asignatura && ses[y].duracion == ses[x].duracion;
            return !hallado;
        });
        todos = hallado;
        return todos;
    });
    return todos ? 1 : 0;
}

}  // namespace medranto
