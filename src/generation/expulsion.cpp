#include "generation/expulsion.h"

#include <cstdint>
#include <vector>

#include "generation/busqueda.h"
#include "generation/candidatos.h"
#include "generation/colocar_sesion.h"
#include "generation/estado_generacion.h"
#include "generation/evaluacion_posicion.h"
#include "generation/puertos_motor.h"
#include "generation/sesion_motor.h"
#include "model/anillos.h"
#include "model/colocacion.h"

namespace medranto {

namespace {

// Rings of the chain in progress that displaced others and wait for them,
// and whether some link of it failed: a ring a failed link placed is
// placed, but the chain is not whole.
int gEslabones = 0;
bool gRota = false;

// A position judged as the search judges it: a member of an undetermined
// room starts without a chosen room, so that the room an evaluation chose
// at one position does not follow the ring to the next.
struct Niveles {
    int ponderacion, alternancia, contiguidad, preferencias;
    int evaluar(int cabeza, int posicion, TListaDesplazar& lista) const {
        RecorrerReales(cabeza, [](int x) {
            TSesion& s = M().Sesiones[x];
            if (s.aula == IdIndeterminado) s.aulaElegida = IdVacio;
            return true;
        });
        return EvaluarPosicion(cabeza, posicion, ponderacion, alternancia, contiguidad, preferencias, lista);
    }
};

// What a chain may change in a session.
struct Estado {
    int32_t hora, profElegido, aulaElegida;
    uint8_t flags;
    bool operator==(const Estado&) const = default;
};

Estado EstadoDe(const TSesion& s) { return {s.hora, s.profElegido, s.aulaElegida, s.flags}; }

std::vector<Estado> Fotografiar() {
    const auto& ses = M().Sesiones;
    std::vector<Estado> foto;
    foto.reserve(static_cast<std::size_t>(UltimaSesionValida() + 1));
    for (int i = 0; i <= UltimaSesionValida(); ++i) foto.push_back(EstadoDe(ses[i]));
    return foto;
}

// Every ring with a session changed since the picture goes back: taken out,
// its sessions' choices and flags given back, put where it stood.
void Restaurar(const std::vector<Estado>& foto) {
    auto& ses = M().Sesiones;
    std::vector<int32_t> cambiados;
    std::vector<uint8_t> visto(foto.size());
    for (std::size_t i = 0; i < foto.size(); ++i) {
        if (EstadoDe(ses[i]) == foto[i]) continue;
        const int cabeza = BuscarCabezaDeAnillo(static_cast<int>(i));
        if (cabeza < 0 || visto[static_cast<std::size_t>(cabeza)]) continue;
        visto[static_cast<std::size_t>(cabeza)] = 1;
        cambiados.push_back(cabeza);
    }
    for (int32_t c : cambiados)
        if (ses[c].colocada()) QuitarAnillo(c);
    for (std::size_t i = 0; i < foto.size(); ++i) {
        TSesion& s = ses[i];
        s.profElegido = foto[i].profElegido;
        s.aulaElegida = foto[i].aulaElegida;
        s.flags = foto[i].flags;
    }
    for (int32_t c : cambiados) {
        const Estado& antes = foto[static_cast<std::size_t>(c)];
        if (antes.hora == SinColocar) continue;
        PonerAnillo(c, antes.hora - (ses[c].desplazamiento + ses[c].parte) * PasoMedias());
    }
}

// The candidate position of the ring that displaces the fewest rings, the
// first of the candidates' order on a tie, with the rings it displaces in
// `desplazadas`; -1 when every one is refused.
int MejorPosicion(int cabeza, const Niveles& n, TListaDesplazar& desplazadas) {
    TListaCandidatos candidatos;
    const int num = OrdenarCandidatos(cabeza, candidatos);
    TrazaBusqueda* const traza = TrazaActual();
    int mejor = -1, menos = PosicionImposible;
    for (int k = 0; k < num && menos > 0; ++k) {
        TListaDesplazar lista;
        const int v = n.evaluar(cabeza, candidatos[k], lista);
        if (traza) traza->Evaluacion(cabeza, candidatos[k], v);
        if (v < menos) {
            menos = v;
            mejor = candidatos[k];
            desplazadas = lista;
        }
    }
    return mejor;
}

// The hold bit of the search on the real members, the ring not listed among
// those the next search releases (the rings held by the searches before are
// released now, so it is listed no more): the rings it displaced may not
// push it out while they look for a place.
void Sujetar(int anillo, bool sujeto) {
    if (sujeto) SoltarRetenidas(false);
    RecorrerReales(anillo, [&](int x) {
        TSesion& s = M().Sesiones[x];
        s.flags = sujeto ? static_cast<uint8_t>(s.flags | SesionRetenida)
                         : static_cast<uint8_t>(s.flags & ~SesionRetenida);
        return true;
    });
}

// One link: the ring at its best position and the rings it displaced placed
// again, each link below whole.
bool EslabonEntero(int cabeza, const Niveles& n) {
    TListaDesplazar lista;
    const int posicion = MejorPosicion(cabeza, n, lista);
    if (posicion < 0) return false;
    // Taking a ring out clears its flags: the fixed and marked ones are kept
    // as the search keeps them for the rings it displaces.
    std::vector<int32_t> fuera;
    for (int32_t x : lista) {
        if (x < 0) break;
        GuardarEleccionesAnillo(x);
        QuitarAnillo(x);
        fuera.push_back(x);
    }
    // Judged again with the way clear, so that its rooms are chosen there.
    TListaDesplazar ninguna;
    if (n.evaluar(cabeza, posicion, ninguna) != 0) return false;
    PonerAnillo(cabeza, posicion);
    if (!M().Sesiones[cabeza].colocada()) return false;
    if (TrazaBusqueda* t = TrazaActual()) t->Colocacion(cabeza, posicion);
    Sujetar(cabeza, true);
    ++gEslabones;
    bool colocadas = true;
    for (int32_t x : fuera) {
        if (GeneracionDetenida()) break;
        ElegirColocacion(x, -1);
        colocadas = M().Sesiones[x].colocada() && !gRota;
        if (!colocadas) break;
        RecuperarMarcasAnillo(x);
    }
    --gEslabones;
    Sujetar(cabeza, false);
    return colocadas && !gRota && !GeneracionDetenida();
}

// One link: the ring at its best position and the rings it displaced placed
// again. On false the chain is broken and the sessions are left as they came
// out; the first link puts them back.
bool Eslabon(int cabeza, const Niveles& n) {
    if (!EslabonEntero(cabeza, n)) gRota = true;
    return !gRota;
}

}  // namespace

bool EnCadena() { return gEslabones > 0; }

bool ColocarExpulsando(int sesion, int ponderacion, int alternancia, int contiguidad, int preferencias) {
    const int cabeza = BuscarCabezaDeAnillo(sesion);
    if (cabeza < 0 || gEslabones >= MaxEslabones) return false;
    NivelMinimoActual = 0;
    const Niveles n{ponderacion, alternancia, contiguidad, preferencias};
    if (EnCadena()) return Eslabon(cabeza, n);
    const std::vector<Estado> foto = Fotografiar();
    gRota = false;
    if (Eslabon(cabeza, n)) return true;
    Restaurar(foto);
    return false;
}

}  // namespace medranto
