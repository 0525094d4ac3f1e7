/*
 * Changes the placed timetable by hand: it flips or levels the fixed and marked flags of rings,
 * takes rings and free cell texts out, and puts the edit record's session or text at a slot. A
 * placement runs from AnalizaColocacion through the changes dialog, when there is something to
 * report, to the removals, the placement itself and the undo step. Rings enter and leave the grids
 * here through the Contando functions, so the teacher counters of the plan lines move with them. A
 * copy of the session table, taken when an operation begins, lives until the dialog is answered.
 */
#include "editing/edicion_manual.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "editing/deshacer.h"
#include "editing/ficha_sesion.h"
#include "generation/combinaciones.h"
#include "generation/modos_generacion.h"
#include "model/anillos.h"
#include "model/colocacion.h"
#include "model/guarda.h"
#include "model/mensajes.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

TSesion& Ses(int s) { return M().Sesiones[static_cast<std::size_t>(s)]; }

// Every member of the ring of s.
template <class Hacer>
void Miembros(int s, Hacer&& hacer) {
    RecorrerAnillo(s, [&](int x) {
        hacer(Ses(x));
        return true;
    });
}

// The XOR flips the bit of each member on its own, so members that agree before the call agree
// after it.
void Alternar(int s, uint8_t bit) {
    Miembros(s, [bit](TSesion& m) { m.flags ^= bit; });
}

// Fixing (bit) a ring toggles it, after the other flag of a ring holding it.
// The flags are stored with the solution, which has then changed.
void FijarOMarcar(int s, uint8_t bit, uint8_t otro) {
    if (s < 0) return;
    if (Ses(s).flags & otro) Alternar(s, otro);
    Alternar(s, bit);
    M().SolucionModificada = 1;
}

// Every session in the grid of the resource, each of its layers.
template <class Hacer>
void SesionesDeRejilla(TipoRecurso tipo, int r, Hacer&& hacer) {
    if (!RecursoEnUso(tipo, r)) return;
    const TRejilla& rejilla = M().recursos(tipo)[static_cast<std::size_t>(r)].rejilla;
    if (!rejilla.celdas) return;
    const int capas = std::min<int>(rejilla.capas, tipo == TipoRecurso::Aula ? NumCapasAula : NumBandas);
    for (int capa = 0; capa < capas; ++capa)
        for (int h = 0; h < MediasUsadas(); ++h)
            if (const int s = rejilla.celda(capa, h); SesionValida(s)) hacer(s);
}

void IgualarFlag(TipoRecurso tipo, int r, int s, uint8_t bit) {
    if (s < 0) return;
    // The value is read before the walk because the walk also rewrites s. A ring that fills
    // several cells is met several times, which is harmless here since the flag is assigned; a
    // toggle would undo itself.
    const uint8_t valor = Ses(s).flags & bit;
    SesionesDeRejilla(tipo, r, [&](int x) {
        Miembros(x, [&](TSesion& m) { m.flags = static_cast<uint8_t>((m.flags & SesionRetenida) | valor); });
    });
    M().SolucionModificada = 1;
}

// Whether another placed session of m's subject line, outside m's ring,
// has m's chosen teacher.
bool OtraConElMismoProf(int m) {
    const TSesion& s = Ses(m);
    // Members of m's own ring don't count, so the answer is the same whether that ring is in the
    // grids or out of them.
    for (int i = 0; i <= UltimaSesionValida(); ++i) {
        const TSesion& x = Ses(i);
        if (i != m && x.colocada() && x.asignatura == s.asignatura && x.profElegido == s.profElegido && !EstaEnAnillo(i, m))
            return true;
    }
    return false;
}

// The counter moves once per subject line and teacher, not once per session. With two rings of one
// line under the same teacher, placing the first adds 1, placing the second changes nothing, and
// only the removal of the last one takes the 1 away. Nothing happens for a session whose prof is
// below IdIndeterminado, or when the chosen teacher isn't in the plan line.
void AjustarProfIndeterminado(int m, int delta) {
    if (!SesionValida(m)) return;
    const TSesion& s = Ses(m);
    if (s.prof < IdIndeterminado || s.lineaPlan < 0 || s.lineaPlan >= std::min(MaxAsigProf, 1000) || OtraConElMismoProf(m))
        return;
    TAsigProf& plan = M().AsigProfs[static_cast<std::size_t>(s.lineaPlan)];
    for (std::size_t k = 0; k < plan.profs.size(); ++k)
        if (plan.profs[k] == s.profElegido) {
            // The sum is an int, so 0 - 1 gives -1 and is held at 0 instead of wrapping to 255;
            // likewise 255 + 1 stays at 255.
            plan.asignados[k] = static_cast<uint8_t>(std::clamp(plan.asignados[k] + delta, 0, 255));
            return;
        }
}

// The counters of the ring's subject lines, each line once.
void AjustarAnillo(int s, int delta) {
    // OtraConElMismoProf ignores sessions of the same ring, so two members of one line would both
    // move the counter; the list lets only the first member met do it.
    std::vector<int32_t> lineas;
    RecorrerAnillo(s, [&](int x) {
        const int32_t l = Ses(x).asignatura;
        if (std::find(lineas.begin(), lineas.end(), l) == lineas.end()) {
            lineas.push_back(l);
            AjustarProfIndeterminado(x, delta);
        }
        return true;
    });
}

// Step 2 of a placement: a placed session stands for the first unplaced
// one like it (same connection, else same subject line); -1 when none.
int SesionParaPoner(int s) {
    const TSesion& e = Ses(s);
    if (!e.colocada()) return s;
    // The lowest index wins. When e has a connection only that is compared, so an unplaced session
    // of the same subject line under another connection is not taken.
    for (int i = 0; i <= UltimaSesionValida(); ++i) {
        const TSesion& x = Ses(i);
        if (x.colocada() || x.asignatura == IdVacio) continue;
        if (e.ncon != IdVacio ? x.ncon == e.ncon : x.asignatura == e.asignatura) return i;
    }
    return -1;
}

void ColocarTextoLibre(int hora, const DestinoEdicion& destino) {
    TModelo& m = M();
    // Texts that the analysis listed as displaced are cleared first, and only those in the
    // destination's own timetable: a text at the same hour for another resource stays.
    for (int k = 0; k < m.listaActual().numCambios && k < MaxCambios; ++k) {
        const TCambio& c = m.listaActual().cambios[static_cast<std::size_t>(k)];
        if (c.anillo != AnilloTextoLibre) continue;
        for (TTextoCelda& t : m.TextosCelda)
            if (t.hora == c.horaVieja && t.hora >= 0 && (destino.recursos == TipoRecurso::Prof ? t.prof : destino.recursos == TipoRecurso::Grup ? t.grupo : t.aula) ==
                                                             destino.recurso)
                t = TTextoCelda{};
    }
    const int e = ReservarTextoLibre();
    if (e < 0) return;
    TTextoCelda& t = m.TextosCelda[static_cast<std::size_t>(e)];
    // The copy also brings the hour and owners held in the edit record, so these are overwritten
    // at once; a placed text belongs to one teacher, group or room.
    t = FichaSesion().TextoFicha;
    t.hora = static_cast<int16_t>(hora);
    t.prof = t.grupo = t.aula = IdVacio;
    if (RecursoEnUso(destino.recursos, destino.recurso))
        (destino.recursos == TipoRecurso::Prof ? t.prof : destino.recursos == TipoRecurso::Grup ? t.grupo : t.aula) = destino.recurso;
    // A text with no written line, or without a resource in use to own it, gives the reserved
    // entry back.
    const bool sinTexto = std::all_of(t.textos.begin(), t.textos.end(), [](const Texto<26>& l) { return l.vacio(); });
    if (sinTexto || (t.prof == IdVacio && t.grupo == IdVacio && t.aula == IdVacio)) t = TTextoCelda{};
}

// Every move of ListaActual of a ring, as one undo step, closed with what
// the placement changed on the rings it moved.
void AnotarLista(int vista) {
    const TListaCambios& l = M().listaActual();
    for (int k = 0; k < l.numCambios && k < MaxCambios; ++k) {
        const TCambio& c = l.cambios[static_cast<std::size_t>(k)];
        if (c.anillo >= 0 && c.anillo != AnilloTextoLibre) AnotarMovimiento(vista, {c.anillo, -1, c.horaVieja, c.horaNueva});
    }
    CerrarPaso();
}

}  // namespace

void RecogerDesplazadas() {
    auto& fuera = ListaDesplazadas();
    auto& puestas = ListaPuestas();
    fuera.fill(-1);
    puestas.fill(-1);
    const TListaCambios& l = M().listaActual();
    const int n = std::clamp<int>(l.numCambios, 0, MaxCambios);
    std::size_t libreFuera = 0, librePuestas = 0;
    for (int k = 0; k < n; ++k) {
        const TCambio& c = l.cambios[static_cast<std::size_t>(k)];
        if (c.anillo < 0 || c.anillo == AnilloTextoLibre) continue;
        // Only the last move of a ring decides its list. A ring moved from 8 to -1 and later from
        // -1 to 20 is skipped at the first entry and goes to the placed rings at the second.
        const bool despues = std::any_of(l.cambios.begin() + k + 1, l.cambios.begin() + n,
                                         [&](const TCambio& o) { return o.anillo == c.anillo; });
        if (despues) continue;
        if (c.horaNueva == -1 && libreFuera < fuera.size()) fuera[libreFuera++] = c.anillo;
        if (c.horaNueva != -1 && librePuestas < puestas.size()) puestas[librePuestas++] = c.anillo;
    }
}

int SesionEnCelda(TipoRecurso tipo, int r, int dia, int media, int banda) {
    if (!RecursoEnUso(tipo, r) || dia < 0 || dia >= std::clamp(M().nDias, 0, MaxDias) || media < 0 || media >= MediasPorDia())
        return -1;
    const TRejilla& rejilla = M().recursos(tipo)[static_cast<std::size_t>(r)].rejilla;
    if (!rejilla.celdas) return -1;
    // Slots number the half-hours through the days: with 20 per day, day 2 and half 5 give 2 x 20
    // + 5 = 45.
    const int hora = dia * MediasPorDia() + media;
    if (tipo != TipoRecurso::Aula) {
        if (banda < 0 || banda >= std::min<int>(rejilla.capas, NumBandas)) return -1;
        const int s = rejilla.celda(banda, hora);
        return SesionValida(s) ? s : -1;
    }
    // Room layers are not indexed by band, so the band has to be read from the session found in
    // each one.
    for (int capa = 0; capa < std::min<int>(rejilla.capas, NumCapasAula); ++capa)
        if (const int s = rejilla.celda(capa, hora); SesionValida(s) && Ses(s).banda == banda) return s;
    return -1;
}

void FijarSesion(TipoRecurso tipo, int r, int dia, int media, int banda) {
    FijarOMarcar(SesionEnCelda(tipo, r, dia, media, banda), SesionFija, SesionMarcada);
}

void MarcarSesion(TipoRecurso tipo, int r, int dia, int media, int banda) {
    FijarOMarcar(SesionEnCelda(tipo, r, dia, media, banda), SesionMarcada, SesionFija);
}

void FijarTodo(TipoRecurso tipo, int r, int dia, int media, int banda) {
    IgualarFlag(tipo, r, SesionEnCelda(tipo, r, dia, media, banda), SesionFija);
}

void MarcarTodo(TipoRecurso tipo, int r, int dia, int media, int banda) {
    IgualarFlag(tipo, r, SesionEnCelda(tipo, r, dia, media, banda), SesionMarcada);
}

void FijarHorario(TipoRecurso tipo, int r, int dia, int media, int banda) {
    const int s = SesionEnCelda(tipo, r, dia, media, banda);
    if (s < 0) return;
    const uint8_t valor = Ses(s).flags & SesionFija;
    // This walks the session table and not the grids, so every placed member is reached directly
    // and no ring has to be followed.
    for (int i = 0; i <= UltimaSesionValida(); ++i)
        if (Ses(i).colocada()) Ses(i).flags = static_cast<uint8_t>((Ses(i).flags & SesionRetenida) | valor);
    M().SolucionModificada = 1;
}

void QuitarAnilloContando(int s) {
    if (!SesionValida(s)) return;
    QuitarAnillo(s);
    // The adjustment reads profElegido after the ring has left the grids, so the chosen teacher
    // must still be on the sessions at this point.
    AjustarAnillo(s, -1);
}

void PonerAnilloContando(int s, int hora) {
    if (!SesionValida(s)) return;
    PonerAnillo(s, hora);
    // PonerAnillo may leave the ring out; the counters go up only if the head of the ring now
    // stands in the grids.
    if (Ses(BuscarCabezaDeAnillo(s)).colocada()) AjustarAnillo(s, +1);
}

bool PonerAnilloEnteroContando(int s, int hora) {
    if (!SesionValida(s) || !PonerAnilloEntero(s, hora)) return false;
    AjustarAnillo(s, +1);
    return true;
}

void QuitarSesion(TipoRecurso tipo, int r, int dia, int media, int banda, int s) {
    if (s < 0) s = SesionEnCelda(tipo, r, dia, media, banda);
    if (s < 0) {
        // A free text is looked for only when the cell has no session in this band.
        if (const int t = TextoLibreEnCelda(dia, media, tipo, r); t >= 0) {
            M().TextosCelda[static_cast<std::size_t>(t)] = TTextoCelda{};
            M().SolucionModificada = 1;
        }
        return;
    }
    if (!SesionValida(s)) return;
    M().SolucionModificada = 1;
    // Read before the removal, which may not keep them; afterwards every member receives the flags
    // of s.
    const uint8_t flags = Ses(s).flags;
    QuitarAnilloContando(s);
    Miembros(s, [flags](TSesion& m) {
        m.aulaElegida = IdVacio;
        m.flags = flags;
    });
}

void DescontarProfIndeterminado(int m) { AjustarProfIndeterminado(m, -1); }
void ContarProfIndeterminado(int m) { AjustarProfIndeterminado(m, +1); }

int InicioDeBloque(int s, int hora) {
    if (!SesionValida(s) || hora < 0) return hora;
    // Steps back from the session's own slot to the start of its block, but never into the day
    // before. With offset 1, part 1, a step of 2 and 20 halves per day, atras is 4: slot 27 is
    // half 7 of its day and gives 23, while slot 22 is half 2 and stays 22.
    const int atras = (Ses(s).desplazamiento + Ses(s).parte) * PasoMedias();
    return atras > 0 && hora % MediasPorDia() - atras >= 0 ? hora - atras : hora;
}

namespace {

std::vector<TSesion>& SesionesAlEmpezar() {
    static std::vector<TSesion> sesiones;
    return sesiones;
}

}  // namespace

void TomarSesionesAlEmpezar() {
    const auto n = static_cast<std::ptrdiff_t>(std::clamp(M().UltimaSesion + 1, 0, MaxSesiones));
    SesionesAlEmpezar().assign(M().Sesiones.begin(), M().Sesiones.begin() + n);
}

int MostrarCambiosManual(const TInformeCambios& informe) {
    // The guard runs after the return value is computed, so the copy is still there for
    // ConSesionesAlEmpezar while the dialog is open.
    const AlSalir olvidar([] { SesionesAlEmpezar().clear(); });
    return Puerto<PuertoCambiosManual>::Actual().MuestraCambios(informe);
}

void ConSesionesAlEmpezar(const std::function<void()>& hacer) {
    std::vector<TSesion>& antes = SesionesAlEmpezar();
    // A copy that was not taken, or whose size no longer matches the table, is not used: `hacer`
    // then runs on the current sessions.
    if (antes.empty() || static_cast<int>(antes.size()) != std::clamp(M().UltimaSesion + 1, 0, MaxSesiones)) return hacer();
    const auto cambiar = [&antes] { std::swap_ranges(antes.begin(), antes.end(), M().Sesiones.begin()); };
    // The same swap run twice restores both tables. What `hacer` writes to these sessions ends up
    // in the copy and not in the live table.
    cambiar();
    const AlSalir devolver(cambiar);
    hacer();
}

int PonerSesionEditada(int dia, int media, const DestinoEdicion& destino) {
    const AlSalir sinColocar([] { DescartarPaso(); });  // a step left open placed nothing
    TFichaSesion& ficha = FichaSesion();
    const int hora = dia * MediasPorDia() + media;
    int s = ficha.SesionFicha;
    if (!SesionValida(s)) s = -1;
    if (s < 0 && ficha.TextoFicha.hora < 0) return 1;
    if (s >= 0) {
        // From here s may be another session than the one in the record: an unplaced equivalent
        // that takes its place.
        s = SesionParaPoner(s);
        if (s < 0) {
            const std::string texto = Traducir("STodasColoc", "Todas las sesiones id\xE9nticas a la editada\n o de la misma conexi\xF3n est\xE1n colocadas");
            MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
            return 0;
        }
        Miembros(s, [](TSesion& m) { m.aulaElegida = IdVacio; });
    }
    // Stored before the analysis, which receives no session as an argument.
    ficha.SesionFicha = s;
    Puerto<PuertoEstado>::Actual().Texto(0, Traducir("STrabajando", " - Trabajando . . .").c_str());
    TInformeCambios informe;
    TListaDesplazar desplazadas;
    desplazadas.fill(-1);
    // Only the fixed and marked bits survive, so a hold bit left on a session does not influence
    // the analysis.
    for (int i = 0; i <= UltimaSesionValida(); ++i) Ses(i).flags &= SesionFija | SesionMarcada;
    int rechazo = 0, aviso = 0;
    AnalizaColocacion(informe, hora, rechazo, aviso, desplazadas);
    int respuesta = 0;
    // A cancelled analysis skips the dialog. Otherwise the dialog opens for a refusal as well as
    // for a warning, but after a refusal its answer is ignored and the result is 2.
    if (rechazo != AnalisisCancelado) {
        if (rechazo != 0) {
            AnadeMensajeCambios(informe, Traducir("SImposibleColocar", "\xA1\xA1\xA1Imposible colocar la sesi\xF3n!!!"));
            informe.Imposible = 1;
        }
        if (aviso != 0 || rechazo != 0) {
            RecogerDesplazadas();
            respuesta = MostrarCambiosManual(informe);
        }
    }
    Puerto<PuertoEstado>::Actual().Texto(0, "");
    if (rechazo != 0 || respuesta == PuertoCambiosManual::CambiosRechazados) return PuertoCambiosManual::CambiosRechazados;
    // The displaced rings leave first because they hold cells the new ring needs.
    for (int32_t d : desplazadas)
        if (d >= 0) QuitarAnilloContando(d);
    if (s >= 0) PonerAnilloContando(s, hora);
    else ColocarTextoLibre(hora, destino);
    M().SolucionModificada = 1;
    // Recorded after the placement, since closing the step compares the sessions with their state
    // at its start and must see the teacher, room and flags just written.
    AnotarLista(destino.vista);
    return respuesta;
}

}  // namespace medranto
