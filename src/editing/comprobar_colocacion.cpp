/*
 * Tests placing one session at a slot and returns flags times 256 plus the number of rings noted
 * for displacement, or ColocacionCancelada. ComprobarColocacion validates the session and hands it
 * to Prueba, whose constructor works out the position and whose resultado runs the checks in
 * order. They share flags_, the caller's displacement list and prof_, which can change when a
 * provisional teacher is assigned midway. The daily maximum comes last because it needs the
 * half-slots freed by the displacements found before it.
 */
#include "editing/comprobar_colocacion.h"

#include <algorithm>
#include <array>

#include "editing/seleccion_aula.h"
#include "generation/colocar_sesion.h"
#include "generation/sesion_motor.h"
#include "model/anillos.h"
#include "model/codigos.h"

namespace medranto {

namespace {

constexpr int kCortes = 6;
constexpr int kMaxOcupantesAula = 100;
constexpr int kCargaPorMiembro = 20;

bool Real(TipoRecurso tipo, int32_t id) { return RecursoEnUso(tipo, id); }

// The parts of the day between the cuts: bounds 0, 2 x Corte1, ..,
// 2 x Corten, 2 x nHoras when the set cuts come first and the rest are 0;
// no parts at all otherwise.
struct PartesDia {
    // Six cuts make up to seven parts, which need eight bounds.
    std::array<int, kCortes + 2> limites{};
    int partes = 0;

    PartesDia() {
        const auto& corte = M().Corte;
        int m = 0;
        while (m < kCortes && corte[m] > 0) ++m;
        // A gap such as 3, 0, 5 leaves partes at 0, which switches off the cut test and the
        // teacher's building test by part of the day.
        if (std::any_of(corte.begin() + m, corte.end(), [](int32_t c) { return c != 0; })) return;
        // Cuts 3 and 5 in a day of 16 half-slots give the bounds 0, 6, 10, 16 and so three parts.
        for (int i = 0; i < m; ++i) limites[i + 1] = 2 * corte[i];
        limites[m + 1] = MediasPorDia();
        partes = m + 1;
    }
    bool algunaMide(int largo) const {
        for (int j = 0; j < partes; ++j)
            if (limites[j + 1] - limites[j] >= largo) return true;
        return false;
    }
    // The part [desde, hasta) holding half-slot h of the day; false when none.
    bool parteDe(int h, int& desde, int& hasta) const {
        for (int j = 0; j < partes; ++j)
            if (h >= limites[j] && h < limites[j + 1]) {
                desde = limites[j];
                hasta = limites[j + 1];
                return true;
            }
        return false;
    }
};

// The test of one member; `Fin` ends it at once with the flags alone.
class Prueba {
public:
    // Sigue: go on; Detenida: the teacher scan stopped on a full list;
    // Fin: ended with the flags alone; Cancelada: the room choice was cancelled.
    enum Paso { Sigue, Detenida, Fin, Cancelada };

    // d0_ and base0_ describe the day of the block's start, dia_ and h_ that of this member. With
    // 12 half-slots a day, hora 22 and a member starting at 24, d0_ is 1 and base0_ 12, while dia_
    // is 2 and h_ 0.
    Prueba(int s, int hora, TListaDesplazar& lista)
        : s_(s), q_(M().Sesiones[s]), lista_(lista), H_(MediasPorDia()), u_(PasoMedias()), hora_(hora) {
        d0_ = hora / H_;
        base0_ = d0_ * H_;
        inicio_ = InicioMiembro(q_, hora);
        largo_ = LargoTramo(q_);
        dia_ = inicio_ / H_;
        h_ = inicio_ % H_;
        prof_ = ProfEfectivo(q_);
    }

    int resultado() {
        // Has to come before the other checks, which index the grids with these values.
        if (hora_ < 0 || hora_ >= MediasUsadas() || inicio_ < 0) return ParteNoCabe * 256 + NumDesplazadas(lista_);
        mismaAsignatura();
        // A member that runs over the end of its day or falls on a later day than the block gets
        // the flag, yet the remaining checks still run and add theirs.
        if (h_ + largo_ > H_ || dia_ > d0_) flags_ |= ParteNoCabe;
        corte();
        edificios();
        const Paso p = posiciones();
        if (p == Cancelada) return ColocacionCancelada;
        // The count is left out here, though the list may already hold rings noted before the test
        // ended.
        if (p == Fin) return flags_ * 256;
        maximoDiario();
        return flags_ * 256 + NumDesplazadas(lista_);
    }

private:
    const TRejilla& rejilla(TipoRecurso tipo, int32_t id) const { return M().recursos(tipo)[id].rejilla; }

    // Some member of the ring of x satisfies `cumple`.
    template <class Cumple>
    static bool AlgunMiembro(int x, Cumple&& cumple) {
        // RecorrerAnillo goes on while the callback returns true, so returning !hallado ends the
        // walk at the first match and keeps its result.
        bool hallado = false;
        RecorrerAnillo(x, [&](int y) {
            hallado = cumple(M().Sesiones[y]);
            return !hallado;
        });
        return hallado;
    }

    // Looks through the block's whole day in a single grid: the group's if there is one, else the
    // teacher's, else the room's. Type 'G' is exempt, and two sessions of type 'B' do not count as
    // a repetition of each other.
    void mismaAsignatura() {
        if (q_.tipo == 'G') return;
        const int32_t g = GrupEfectivo(q_);
        const TRejilla* r = g != IdVacio                   ? &rejilla(TipoRecurso::Grup, g)
                            : Real(TipoRecurso::Prof, q_.prof) ? &rejilla(TipoRecurso::Prof, q_.prof)
                            : Real(TipoRecurso::Aula, q_.aula) ? &rejilla(TipoRecurso::Aula, q_.aula)
                                                               : nullptr;
        if (!r) return;
        auto misma = [&](const TSesion& m) {
            return m.nomAsig == q_.nomAsig && m.grupo == q_.grupo && !(q_.tipo == 'B' && m.tipo == 'B');
        };
        for (int c = base0_; c < base0_ + H_; c += u_)
            for (int capa = 0; capa < NumBandas; ++capa) {
                const int32_t x = r->celda(capa, c);
                if (Ocupante(x) && AlgunMiembro(x, misma)) {
                    flags_ |= MismaAsigDia;
                    return;
                }
            }
    }

    void corte() {
        // A session longer than every part would cross a cut wherever it went, so it is not
        // flagged.
        if (!partes_.algunaMide(largo_)) return;
        for (int i = 1; i < partes_.partes; ++i) {
            const int c = partes_.limites[i];
            // Both comparisons are strict, so touching a cut is allowed: with a cut at 6, a start
            // at 4 passes with length 2 and is flagged with length 4.
            if (h_ < c && c < h_ + largo_) {
                flags_ |= SobreCorte;
                return;
            }
        }
    }

    void edificios() {
        const TModelo& m = M();
        const char edificioLinea = m.Asignaturas[q_.asignatura].EDIFICIO;
        int desde = 0, hasta = 0;
        // First test: the subject line's building against the teacher's other sessions in the same
        // part of the day. It is skipped when a teacher is reassigned, as q_.prof is then not the
        // one who teaches.
        if (edificioLinea != 0 && Real(TipoRecurso::Prof, q_.prof) && !EsRecurso(q_.profReasig) &&
            dia_ * H_ < MediasUsadas() && partes_.parteDe(h_, desde, hasta)) {
            const TRejilla& r = rejilla(TipoRecurso::Prof, q_.prof);
            for (int c = dia_ * H_ + desde; c < dia_ * H_ + hasta && !(flags_ & EdificioProf); c += u_) {
                const int32_t x = r.celda(0, c);
                char suyo = 0;
                if (Ocupante(x))
                    AlgunMiembro(x, [&](const TSesion& y) {
                        if (y.prof == q_.prof && y.edificio != 0) suyo = y.edificio;
                        return suyo != 0;
                    });
                if (suyo != 0 && suyo != edificioLinea) flags_ |= EdificioProf;
            }
        }
        // Second test: the session's own building against its direct neighbours. It is needless
        // once the first has raised a flag, and impossible without a building, which 0 stands for.
        if ((flags_ & (EdificioProf | EdificioGrupo)) || q_.edificio == 0) return;
        const int32_t prof = Real(TipoRecurso::Prof, q_.profReasig)    ? q_.profReasig
                             : Real(TipoRecurso::Prof, q_.profElegido) ? q_.profElegido
                             : Real(TipoRecurso::Prof, q_.prof)        ? q_.prof
                                                                       : IdVacio;
        if (prof != IdVacio) vecinos(rejilla(TipoRecurso::Prof, prof), EdificioProf);
        const int32_t g = GrupEfectivo(q_);
        if (g != IdVacio) vecinos(rejilla(TipoRecurso::Grup, g), EdificioGrupo);
    }

    // The sessions just before and just after the block in another building.
    void vecinos(const TRejilla& r, int flag) {
        auto otroEdificio = [&](int c) {
            const int32_t x = r.celda(0, c);
            return Ocupante(x) && M().Sesiones[x].edificio != 0 && M().Sesiones[x].edificio != q_.edificio;
        };
        // With h_ at 0 the previous half-slot belongs to the day before, so it is no neighbour;
        // the division by H_ below does the same for the day's end.
        if (h_ > 0 && otroEdificio(inicio_ - 1)) flags_ |= flag;
        const int despues = inicio_ + q_.numPartes * u_;
        if (!(flags_ & flag) && despues / H_ == dia_ && despues < MediasUsadas() && otroEdificio(despues))
            flags_ |= flag;
    }

    // The room of the ring is chosen at its last position, and a provisional
    // room that is not free there is chosen again: its occupants do not
    // leave for a room the choice replaces.
    bool aulaPorElegir() const {
        return !EsRecurso(q_.aulaReasig) && q_.aula == IdIndeterminado && RecursoEnUso(TipoRecurso::Aula, q_.aulaElegida) &&
               !AulaLibreEnTramo(q_.aulaElegida, inicio_, largo_);
    }

    Paso posiciones() {
        const int ultima = inicio_ + largo_ - u_;
        const bool porElegir = aulaPorElegir();
        for (int pos = inicio_; pos < inicio_ + largo_; pos += u_) {
            // Positions beyond the block's day are not scanned; resultado has already raised
            // ParteNoCabe for them.
            if (pos / H_ > d0_) continue;
            if (grupo(pos) == Fin) return Fin;
            const Paso p = profesor(pos);
            if (p == Fin) return Fin;
            // A teacher chosen now is scanned at this position as well.
            const int32_t antes = prof_;
            // Not done after Detenida: the scan stopped on a full list, so no new teacher is
            // looked for.
            if (p == Sigue) profesoresProvisionales();
            if (prof_ != antes && profesor(pos) == Fin) return Fin;
            // The teacher may still be assigned at any earlier position, so the lack of one is
            // final only at the last.
            if (pos == ultima && q_.prof == IdIndeterminado && !Real(TipoRecurso::Prof, q_.profElegido)) {
                flags_ |= SinProfesor;
                return Fin;
            }
            if (!porElegir && aula(pos) == Fin) return Fin;
            if (pos != ultima || EsRecurso(q_.aulaReasig) || q_.aula != IdIndeterminado) continue;
            switch (ElegirAulaColocacion(s_, inicio_, largo_)) {
                case EleccionAula::Cancelada: return Cancelada;
                case EleccionAula::Mantenida: break;
                case EleccionAula::Ocupada: flags_ |= ParteNoCabe; break;
                // No room at all still returns Sigue, not Fin, so the daily maximum is checked and
                // the count is reported.
                case EleccionAula::Ninguna: flags_ |= ParteNoCabe; return Sigue;
            }
        }
        return Sigue;
    }

    // An occupant that has to leave: Fin when it may not.
    Paso desplazar(int32_t x) {
        // One immovable occupant ends the whole test, since the placement cannot be made by
        // displacing others.
        if (Inamovible(M().Sesiones[x])) {
            flags_ |= DesplazaFija;
            return Fin;
        }
        AnotarDesplazada(lista_, x);
        return Sigue;
    }

    Paso grupo(int pos) {
        const int32_t g = GrupEfectivo(q_);
        if (g == IdVacio) return Sigue;
        for (int capa = 0; capa < NumBandas; ++capa) {
            const int32_t x = rejilla(TipoRecurso::Grup, g).celda(capa, pos);
            if (Ocupante(x) && desplazar(x) == Fin) return Fin;
        }
        return Sigue;
    }

    Paso profesor(int pos) {
        if (!Real(TipoRecurso::Prof, prof_)) return Sigue;
        const TModelo& m = M();
        const TRejilla& r = rejilla(TipoRecurso::Prof, prof_);
        // The whole day is scanned, not just the cells at pos, because overlap is decided by
        // SolapaSesionHora and an overlapping session may sit in another cell.
        for (int c = base0_; c < base0_ + H_; c += u_)
            for (int capa = 0; capa < NumBandas; ++capa) {
                const int32_t x = r.celda(capa, c);
                if (!Ocupante(x) || !SolapaSesionHora(s_, x, pos)) continue;
                if (Inamovible(m.Sesiones[x])) {
                    flags_ |= DesplazaFija;
                    return Fin;
                }
                // Duration is added only when AnotarDesplazada accepts the ring, and not for type
                // 'G', which maximoDiario leaves out of its count as well. A refusal stops the
                // scan only if the list is full.
                if (AnotarDesplazada(lista_, x)) {
                    if (m.Sesiones[x].tipo != 'G') desplazado_ += m.Sesiones[x].duracion;
                } else if (NumDesplazadas(lista_) >= MaxDesplazar) {
                    return Detenida;
                }
            }
        return Sigue;
    }

    void profesoresProvisionales() {
        auto& ses = M().Sesiones;
        // Covers the whole ring, so members other than s_ get their teacher here too. One that
        // already has a usable chosen or reassigned teacher is left alone; one that still lacks it
        // is tried again at the next position.
        RecorrerAnillo(s_, [&](int x) {
            const TSesion& m = ses[x];
            if (EsLinea(m.asignatura) && m.prof == IdIndeterminado && !Real(TipoRecurso::Prof, m.profElegido) &&
                !Real(TipoRecurso::Prof, m.profReasig)) {
                AsignarProfesIndeterminados(x, 0);
                prof_ = ses[x].profElegido;
            }
            return true;
        });
    }

    Paso aula(int pos) {
        const int32_t a = AulaEfectiva(q_);
        if (a == IdVacio) return Sigue;
        const TCuadrante& cuad = M().Aulas[a].CUAD;
        // Capacity is asked only for the part inside the day: a day of 12 half-slots starting at
        // 12 and a session of 6 starting at 20 give min(6, 4) = 4. The result stays positive
        // because posiciones skips positions after that day.
        const int enDia = std::min(largo_, base0_ + H_ - inicio_);
        const int n = cuad[inicio_] == 'z' ? 1 : std::min(CapacidadAula(cuad, inicio_, enDia), NumCapasAula);
        // With no usable layer, displacing somebody would not help, so the test ends.
        if (n == 0) {
            flags_ |= DesplazaFija;
            return Fin;
        }
        return M().usarBandas ? aulaConBandas(a, pos, n) : aulaSinBandas(a, pos, n);
    }

    // Every usable layer taken: the movable occupant of the smallest ring leaves.
    Paso aulaSinBandas(int32_t a, int pos, int n) {
        const TRejilla& r = rejilla(TipoRecurso::Aula, a);
        int32_t elegido = CeldaLibre;
        int menor = 0;
        for (int capa = 0; capa < n; ++capa) {
            const int32_t x = r.celda(capa, pos);
            // A free layer settles the matter at once, even if a candidate was picked in an
            // earlier one.
            if (!Ocupante(x)) return Sigue;
            if (Inamovible(M().Sesiones[x])) continue;
            int carga = 0;
            RecorrerAnillo(x, [&](int) {
                carga += kCargaPorMiembro;
                return true;
            });
            // Rings of 3, 2 and 2 members weigh 60, 40 and 40; the strict comparison keeps the
            // first of the equals, here the second layer.
            if (elegido == CeldaLibre || carga < menor) {
                elegido = x;
                menor = carga;
            }
        }
        if (elegido == CeldaLibre) {
            flags_ |= DesplazaFija;
            return Fin;
        }
        AnotarDesplazada(lista_, elegido);
        return Sigue;
    }

    // The uses of the room that overlap pos in clock time, in scan order:
    // when there are n or more, the first max(2, n - 1) of them leave.
    Paso aulaConBandas(int32_t a, int pos, int n) {
        const TRejilla& r = rejilla(TipoRecurso::Aula, a);
        std::array<int32_t, kMaxOcupantesAula> ocupantes;
        int k = 0;
        for (int c = base0_; c < base0_ + H_; c += u_)
            for (int capa = 0; capa < NumCapasAula && k < kMaxOcupantesAula; ++capa) {
                const int32_t x = r.celda(capa, c);
                if (Ocupante(x) && SolapaSesionHora(s_, x, pos)) ocupantes[k++] = x;
            }
        if (k < n) return Sigue;
        // For n = 3 and k = 4, min(4, max(2, 2)) = 2 leave; for n = 1 and k = 1 the outer min
        // holds it to the single one there is.
        const int salen = std::min(k, std::max(2, n - 1));
        // All those leaving are checked before any is noted, so an immovable one adds nothing from
        // this position to the list.
        for (int i = 0; i < salen; ++i)
            if (Inamovible(M().Sesiones[ocupantes[i]])) {
                flags_ |= DesplazaFija;
                return Fin;
            }
        for (int i = 0; i < salen; ++i) AnotarDesplazada(lista_, ocupantes[i]);
        return Sigue;
    }

    // Works in half-slots, hence the doubled MAXHDIA. With 10 occupied, a length of 4, 2 freed and
    // a maximum of 6, the sum is 12 against 12 and passes; without the freed ones 14 would be
    // flagged.
    void maximoDiario() {
        if (!Real(TipoRecurso::Prof, q_.prof) || q_.tipo == 'G') return;
        const int32_t t = Real(TipoRecurso::Prof, q_.profReasig) ? q_.profReasig : q_.prof;
        const TModelo& m = M();
        const TRejilla& r = rejilla(TipoRecurso::Prof, t);
        int ocupadas = 0;
        for (int capa = 0; capa < NumBandas; ++capa)
            for (int c = base0_; c < base0_ + H_; ++c) {
                const int32_t x = r.celda(capa, c);
                ocupadas += Ocupante(x) && m.Sesiones[x].tipo != 'G' ? 1 : 0;
            }
        if (ocupadas + largo_ - desplazado_ > 2 * m.Profes[t].MAXHDIA) flags_ |= MaximoProfDia;
    }

    int s_;
    // A reference into the model, not a copy, so a teacher or room chosen during the test is seen
    // by the checks that follow.
    const TSesion& q_;
    TListaDesplazar& lista_;
    const int H_, u_, hora_;
    int d0_, base0_, inicio_, largo_, dia_, h_;
    int32_t prof_;          // the teacher whose grid the scan reads
    int flags_ = 0;
    int desplazado_ = 0;    // half-slots of the teacher that the listed rings free
    PartesDia partes_;
};

}  // namespace

int ComprobarColocacion(int s, int hora, TListaDesplazar& lista) {
    // Both tests must precede Prueba, which indexes the session table with s in its constructor
    // and the subject table with its line later.
    if (!SesionValida(s) || !EsLinea(M().Sesiones[s].asignatura)) return ParteNoCabe * 256 + NumDesplazadas(lista);
    return Prueba(s, hora, lista).resultado();
}

}  // namespace medranto
