#include "model/colocacion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "model/anillos.h"
#include "model/codigos.h"

namespace medranto {

namespace {

// How a room's layers are shared at one half-slot.
enum class ModoAula {
    SinBandas,      // layers 0 .. capacity-1
    BandasAparte,   // the two schedules do not overlap here: capacity per band
    BandasJuntas,   // they overlap: capacity over all layers
};

bool LibreOEnAnillo(int32_t celda, const DelAnillo& anillo) { return celda == CeldaLibre || anillo(celda); }

// A cell of a teacher or group grid; false when taken by another ring.
bool OcuparCelda(int32_t& celda, int indice, const DelAnillo& anillo) {
    if (!LibreOEnAnillo(celda, anillo)) return false;
    celda = indice;
    return true;
}

// Takes a room layer at cell c; false when no layer may be taken.
bool OcuparAula(TRejilla& r, int c, int indice, const DelAnillo& anillo, int capacidad, ModoAula modo, int banda) {
    const auto& ses = M().Sesiones;
    if (modo == ModoAula::SinBandas) {
        if (capacidad == 0) return true;  // nothing written, nothing refused
        for (int n = 0; n < capacidad && n < NumCapasAula; ++n)
            if (LibreOEnAnillo(r.celda(n, c), anillo)) {
                r.celda(n, c) = indice;
                return true;
            }
        return false;
    }
    int usados = 0;
    for (int n = 0; n < NumCapasAula; ++n) {
        const int32_t x = r.celda(n, c);
        if (x == CeldaLibre) continue;
        if (modo == ModoAula::BandasJuntas || (SesionValida(x) && ses[x].banda == banda)) ++usados;
    }
    for (int n = 0; n < NumCapasAula; ++n) {
        int32_t& x = r.celda(n, c);
        if ((x == CeldaLibre && usados < capacidad) || (x != CeldaLibre && anillo(x))) {
            x = indice;
            return true;
        }
    }
    return false;
}

// The members of the ring of s, as a walk from s meets them. The lowest and
// highest index met bound the members, so most cells are told apart at once.
// The walk also notes the half-slots that can hold the ring's cells: a ring
// is written from its start, each member at its offset and on the start's
// day only, so every start some placed member stands for, with the span of
// every real member from there, holds all of them.
struct MiembrosDe {
    int s, menor, mayor;
    int anilloListo = AnilloListo(s);  // the closed ring of s kept ready, -1: a walk tells
    std::array<uint64_t, MaxDias> celdas{};  // bit h of day d: half-slot h of that day
    std::array<int16_t, NumMediasHoras> lista;  // the same half-slots in the week, in order
    int numLista = 0;
    explicit MiembrosDe(int anillo) : s(anillo), menor(anillo), mayor(anillo) {
        std::array<uint64_t, MaxDias> inicios{};
        const auto& ses = M().Sesiones;
        const int medias = MediasPorDia(), paso = PasoMedias(), usadas = MediasUsadas();
        int primerDia = MaxDias, ultimoDia = -1;  // the days some start falls on
        // The ring start a placed real member stands for, unless outside the week.
        auto anotarInicio = [&](int x) {
            const TSesion& m = ses[x];
            if (m.hora == SinColocar) return true;
            const int inicio = m.hora - (m.desplazamiento + m.parte) * paso;
            if (inicio < 0 || inicio >= usadas) return true;
            const int d = inicio / medias;
            inicios[d] |= uint64_t{1} << (inicio % medias);
            primerDia = std::min(primerDia, d);
            ultimoDia = std::max(ultimoDia, d);
            return true;
        };
        if (anilloListo >= 0) {
            menor = anilloListo;
            mayor = detalle::gAnillosListos.mayor[s];
            RecorrerReales(s, anotarInicio);
        } else {
            RecorrerAnillo(s, [&](int x) {
                menor = std::min(menor, x);
                mayor = std::max(mayor, x);
                return !EsSesionReal(ses[x]) || anotarInicio(x);
            });
        }
        const std::optional<uint64_t> tramo = TramoListo(s);
        const uint64_t dia = medias >= 64 ? ~uint64_t{0} : (uint64_t{1} << medias) - 1;
        for (int d = primerDia; d <= ultimoDia; ++d)
            for (uint64_t resto = inicios[d]; resto != 0; resto &= resto - 1) {
                const int h = std::countr_zero(resto);
                if (tramo) {
                    celdas[d] |= (*tramo << h) & dia;
                } else {
                    anotarDesde(d, h);
                }
            }
        for (int d = primerDia; d <= ultimoDia; ++d)
            for (uint64_t resto = celdas[d]; resto != 0; resto &= resto - 1)
                lista[numLista++] = static_cast<int16_t>(d * medias + std::countr_zero(resto));
    }
    bool contiene(int32_t x) const {
        // One unsigned comparison also turns CeldaLibre away.
        if (static_cast<uint32_t>(x) - static_cast<uint32_t>(menor) > static_cast<uint32_t>(mayor - menor)) return false;
        // Between two members x is a session in use; s itself is of the ring kept ready.
        return anilloListo >= 0 ? detalle::gAnillosListos.anillo[x] == anilloListo : AlcanzaRecorriendo(s, x);
    }

private:
    // The spans of every real member with the ring starting at half-slot h of day d.
    void anotarDesde(int d, int h) {
        const auto& ses = M().Sesiones;
        const int medias = MediasPorDia(), paso = PasoMedias();
        RecorrerAnillo(s, [&](int x) {
            const TSesion& m = ses[x];
            if (!EsSesionReal(m)) return true;
            const int desde = h + (m.desplazamiento + m.parte) * paso;
            for (int c = std::max(desde, 0); c < std::min(desde + m.duracion, medias); ++c) celdas[d] |= uint64_t{1} << c;
            return true;
        });
    }
};

// Every layer of every resource grid stamped with the number of the last
// removal that cleared it.
struct Sellos {
    static constexpr int kTipos = 3;
    std::array<uint32_t, kTipos * MaxProfes * NumCapasAula> capa{};
    uint32_t actual = 0;
    // A number for a new removal; when the count wraps every stamp is wiped.
    uint32_t nueva() {
        if (++actual == 0) {
            capa.fill(0);
            actual = 1;
        }
        return actual;
    }
};
Sellos gSellos;

// One removal of a ring: its members, the half-slots they can hold and the grids
// already cleared of it (clearing one again for a later member would find
// nothing).
struct Retirada {
    explicit Retirada(int s) : anillo(s), numero(gSellos.nueva()) {}
    MiembrosDe anillo;
    uint32_t numero;

    bool pendiente(TipoRecurso tipo, int32_t id, int capa) {
        uint32_t& sello = gSellos.capa[static_cast<std::size_t>(
            (static_cast<int32_t>(tipo) * MaxProfes + id) * NumCapasAula + capa)];
        if (sello == numero) return false;
        sello = numero;
        return true;
    }

    // Visits the half-slots that can hold the ring's cells.
    template <class Visitar>
    void recorrerMedias(Visitar&& visitar) const {
        for (int i = 0; i < anillo.numLista; ++i) visitar(anillo.lista[i]);
    }
};

// Frees the cells of one layer that hold a member of the ring.
void VaciarCapa(int32_t* capa, const Retirada& r) {
    r.recorrerMedias([&](int h) {
        if (r.anillo.contiene(capa[h])) capa[h] = CeldaLibre;
    });
}

void LiberarPersona(TipoRecurso tipo, int32_t id, int banda, Retirada& r) {
    if (id == IdVacio) return;
    TRejilla& rejilla = M().recursos(tipo)[id].rejilla;
    if (r.pendiente(tipo, id, 0)) VaciarCapa(&rejilla.celda(0, 0), r);
    if (banda != 0 && r.pendiente(tipo, id, banda)) VaciarCapa(&rejilla.celda(banda, 0), r);
}

// Removes the ring's members from every half-slot of a room; the layers
// above a removed one move down, so the uses always fill layers 0, 1, 2 ...
void LiberarAula(int32_t id, Retirada& r) {
    if (id == IdVacio || !r.pendiente(TipoRecurso::Aula, id, 0)) return;
    TRejilla& rejilla = M().Aulas[id].rejilla;
    r.recorrerMedias([&](int h) {
        int quedan = 0;
        while (quedan < NumCapasAula && !r.anillo.contiene(rejilla.celda(quedan, h))) ++quedan;
        if (quedan == NumCapasAula) return;  // no member here: the layers stay as they are
        for (int n = quedan + 1; n < NumCapasAula; ++n) {
            const int32_t x = rejilla.celda(n, h);
            if (!r.anillo.contiene(x)) rejilla.celda(quedan++, h) = x;
        }
        for (int n = quedan; n < NumCapasAula; ++n) rejilla.celda(n, h) = CeldaLibre;
    });
}

int BandaDe(const TSesion& s) { return s.banda < NumBandas ? s.banda : 0; }

int Rechazar(int indice) {
    QuitarAnillo(indice);
    return 0;
}

int Retirar(TSesion& sesion, Retirada& r, int horaHastaAhora) {
    if (horaHastaAhora == -1) horaHastaAhora = sesion.hora;
    sesion.hora = SinColocar;
    sesion.flags = 0;
    const int banda = BandaDe(sesion);
    LiberarPersona(TipoRecurso::Grup, GrupEfectivo(sesion), banda, r);
    LiberarPersona(TipoRecurso::Prof, ProfEfectivo(sesion), banda, r);
    LiberarAula(AulaEfectiva(sesion), r);
    return horaHastaAhora;
}

}  // namespace

namespace {

// What the members of a ring written from one start share, and how many
// cells of a later member another ring kept.
struct Escritura {
    explicit Escritura(int desde) : inicio(desde) {}
    TModelo& m = M();
    int inicio, medias = MediasPorDia(), paso = PasoMedias();
    bool enSemana = inicio >= 0 && inicio < MediasUsadas();
    int ajenas = 0;
};

int EscribirMiembro(Escritura& e, TSesion& sesion, int indice, const DelAnillo& anillo, bool primera) {
    if (!SesionValida(indice)) return 0;
    if (!e.enSemana) return Rechazar(indice);
    TModelo& m = e.m;
    const int inicio = e.inicio, medias = e.medias;
    const int desplazamiento = (sesion.desplazamiento + sesion.parte) * e.paso;
    sesion.hora = inicio + desplazamiento;
    const int dia = inicio / medias;
    const int banda = BandaDe(sesion);
    const int32_t g = GrupEfectivo(sesion), p = ProfEfectivo(sesion), a = AulaEfectiva(sesion);

    int capacidad = 0;
    ModoAula modo = ModoAula::SinBandas;
    if (a != IdVacio) {
        const TCuadrante& cuad = m.Aulas[a].CUAD;
        capacidad = cuad[inicio] == 'z' ? 1 : CapacidadAula(cuad, inicio, sesion.duracion);
        const int h = inicio % medias;
        if (m.usarBandas) modo = SolapanHoras(0, h, 1, h) ? ModoAula::BandasJuntas : ModoAula::BandasAparte;
    }
    // The member's cells, cut to its day: a ring never spills into the next day.
    const int desde = std::max(sesion.hora, dia * medias);
    const int hasta = std::min(sesion.hora + static_cast<int>(sesion.duracion), (dia + 1) * medias);
    int32_t* grupo = g != IdVacio ? &m.Grupos[g].rejilla.celda(banda, 0) : nullptr;
    int32_t* prof = p != IdVacio ? &m.Profes[p].rejilla.celda(banda, 0) : nullptr;
    for (int c = desde; c < hasta; ++c) {
        bool ocupada = grupo && !OcuparCelda(grupo[c], indice, anillo);
        ocupada |= prof && !OcuparCelda(prof[c], indice, anillo);
        ocupada |= a != IdVacio && !OcuparAula(m.Aulas[a].rejilla, c, indice, anillo, capacidad, modo, banda);
        if (ocupada && primera) return Rechazar(indice);
        e.ajenas += ocupada;
    }
    return 1;
}

}  // namespace

int PonerSesionEnRejillas(TSesion& sesion, int indice, int inicio, bool primera) {
    Escritura e(inicio);
    return EscribirMiembro(e, sesion, indice, DelAnillo(indice), primera);
}

namespace {

// The ring written from `hora`; the cells of later members that other rings
// kept.
int EscribirAnillo(int s, int hora) {
    Escritura e(hora);
    TModelo& m = e.m;
    const int cabeza = BuscarCabezaDeAnillo(s);
    // Every member of a closed ring kept ready tells the ring's cells alike.
    const bool listo = AnilloListo(cabeza) >= 0;
    const DelAnillo delAnillo(cabeza);
    RecorrerReales(cabeza, [&](int x) {
        TSesion& sesion = m.Sesiones[x];
        const bool primera = x == cabeza;
        return (listo ? EscribirMiembro(e, sesion, x, delAnillo, primera)
                      : EscribirMiembro(e, sesion, x, DelAnillo(x), primera)) != 0;
    });
    m.SolucionModificada = 1;
    return e.ajenas;
}

}  // namespace

void PonerAnillo(int s, int hora) { EscribirAnillo(s, hora); }

bool PonerAnilloEntero(int s, int hora) {
    const bool entero = EscribirAnillo(s, hora) == 0;
    if (!M().Sesiones[BuscarCabezaDeAnillo(s)].colocada()) return false;
    if (!entero) QuitarAnillo(s);
    return entero;
}

int QuitarSesionDeRejillas(TSesion& sesion, int s, int horaHastaAhora) {
    Retirada r(s);
    return Retirar(sesion, r, horaHastaAhora);
}

int QuitarAnillo(int s) {
    TModelo& m = M();
    Retirada r(s);
    int hora = -1;
    RecorrerReales(s, [&](int x) {
        hora = Retirar(m.Sesiones[x], r, hora);
        return true;
    });
    m.SolucionModificada = 1;
    return hora;
}

void AplicarCambios(int n) {
    if (n < 0 || n >= NumListasCambios) return;
    const TListaCambios& lista = M().ListasCambios[n];
    const int cuantos = std::clamp(lista.numCambios, 0, MaxCambios);
    for (int i = cuantos - 1; i >= 0; --i)
        if (lista.cambios[i].anillo >= 0 && lista.cambios[i].horaVieja >= 0) QuitarAnillo(lista.cambios[i].anillo);
    for (int i = cuantos - 1; i >= 0; --i)
        if (lista.cambios[i].anillo >= 0 && lista.cambios[i].horaNueva >= 0)
            PonerAnillo(lista.cambios[i].anillo, lista.cambios[i].horaNueva);
}

}  // namespace medranto
