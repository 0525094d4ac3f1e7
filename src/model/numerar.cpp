/*
 * Turns the subject lines into a list ordered by difficulty score. Numerar drives the steps in a
 * fixed order: keys, allocation, checks, scoring, sorting and release of the temporary load
 * vectors. Scoring reads those vectors, so they must stay allocated until it ends, and it takes
 * position i of ListaPrioridad for line i, which holds only until the sort moves entries.
 */
#include "model/numerar.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "model/anillos.h"
#include "model/asignaclav.h"
#include "model/cargas.h"
#include "model/codigos.h"
#include "model/avisos_generacion.h"
#include "model/matriz_conex.h"
#include "model/memoria.h"
#include "model/modelo.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

std::vector<TPrioridad> ListaPrioridad;
std::vector<float> IndiceCargaGrupo;
std::vector<float> IndiceCargaProf;
std::vector<float> IndiceCargaAula;
std::vector<float> PesoConex;

namespace {

constexpr int kElementosVistos = 14;  // pattern elements the score looks at

template <class T>
void Liberar(std::vector<T>& v) {
    // Swapping with an empty temporary gives back the capacity too; clear() would keep the memory.
    std::vector<T>().swap(v);
}

// n zeroed entries; false (reported with the place tag) on exhausted memory.
template <class T>
bool Reservar(std::vector<T>& v, std::size_t n, const char* lugar) {
    try {
        // assign overwrites whatever an earlier run left, so each run starts from zeros.
        v.assign(n, T{});
    } catch (const std::bad_alloc&) {
        Liberar(v);
        MemoriaInsuficiente(lugar);
        return false;
    }
    return true;
}

void LiberarTemporales() {
    Liberar(IndiceCargaGrupo);
    Liberar(IndiceCargaProf);
    Liberar(IndiceCargaAula);
    Liberar(PesoConex);
}

// The clamp keeps the list size and the loops over the lines within MaxAsig even if NumAsig is out
// of range.
int NumLineas() { return std::clamp(M().NumAsig, 0, MaxAsig); }

bool ReservarTodo() {
    ReiniciarTrabajoBusqueda();
    // The && chain stops at the first failure, so one shortage gives one report. Vectors already
    // reserved stay allocated, and Numerar releases the temporary ones.
    return Reservar(IndiceCargaGrupo, MaxGrupos + 5, "EN NUMERAR 1") &&
           Reservar(IndiceCargaProf, MaxProfes + 5, "EN NUMERAR 2") &&
           Reservar(IndiceCargaAula, MaxAulas + 5, "EN NUMERAR 3") &&
           Reservar(PesoConex, MaxConex, "EN NUMERAR 4") &&
           Reservar(ListaPrioridad, static_cast<std::size_t>(NumLineas()) + 5, "EN NUMERAR 5");
}

void PonerAsignadosACero() {
    TModelo& m = M();
    for (int c = 0; c < std::clamp(m.NumAsigProf, 0, MaxAsigProf); ++c) m.AsigProfs[c].asignados.fill(0);
}

float TerminoGrupo(const TAsignatura& a) {
    if (a.GRUP.vacio() || !RecursoEnUso(TipoRecurso::Grup, a.IdGrupo)) return 0;
    return IndiceCargaGrupo[a.IdGrupo];
}

float TerminoProf(const TAsignatura& a) {
    // An undetermined teacher is tested first and gets a flat 0.5, even when PROF is blank.
    if (a.IdProf == IdIndeterminado) return 0.5f;
    if (a.PROF.vacio() || a.PROF[0] == '*' || !RecursoEnUso(TipoRecurso::Prof, a.IdProf)) return 0;
    return IndiceCargaProf[a.IdProf];
}

float TerminoAula(const TAsignatura& a) {
    const bool comodin =
        std::any_of(a.AULA.begin(), a.AULA.end(), [](const auto& aula) { return std::strchr(aula.str(), '*'); });
    // Here the blank and wildcard tests come first, the reverse of TerminoProf: an undetermined
    // room scores 0 if its first name is blank or any of its names contains '*'.
    if (a.AULA[0].vacio() || comodin) return 0;
    if (a.IdAula == IdIndeterminado) return 0.5f;
    return RecursoEnUso(TipoRecurso::Aula, a.IdAula) ? IndiceCargaAula[a.IdAula] : 0;
}

float Puntuar(int i, int32_t horasUtiles) {
    const TAsignatura& a = M().Asignaturas[i];
    // A line without usable half-slots divides by 1 instead of 0, so its full reading counts: a
    // reading of 4 gives a ratio of 4 and 80 points.
    const float utiles = horasUtiles == 0 ? 1.0f : static_cast<float>(horasUtiles);
    const float razon = static_cast<float>(LeerMediasHoras(a.NHORAS.str())) / utiles;
    // The factor jumps at 0.5 and at 1: ratio 0.4 gives 0.8 points, 0.5 gives 5 and 1 gives 20.
    float puntos = razon >= 1 ? razon * 20 : razon >= 0.5f ? razon * 10 : razon * 2;
    if (EsConexion(a.NCON)) puntos += PesoConex[a.NCON];
    if (EsConexion(a.NCONFLEX)) puntos += 2 * PesoConex[a.NCONFLEX];
    return puntos + DificultadSesiones(i) + TerminoGrupo(a) + TerminoProf(a) + TerminoAula(a);
}

void Puntuar() {
    TModelo& m = M();
    // The weighted hours are limited to 0..255 before the cast to a byte; without that, 300 would
    // wrap to 44.
    for (int g = 0; g < std::clamp(m.NumGrupos, 0, MaxGrupos); ++g)
        TrabajoBusqueda().PonderacionGrupo[g] =
            static_cast<uint8_t>(std::clamp(CalcularHorasPonderadas(g, TrabajoBusqueda().CargaGrupo[g]), 0, 255));
    for (int i = 0; i < NumLineas(); ++i) ListaPrioridad[i].Puntuacion = Puntuar(i, ListaPrioridad[i].HorasUtiles);
}

void Ordenar() {
    auto& lista = ListaPrioridad;
    // Both callbacks receive positions, not values. Whole entries are swapped, so IndiceAsig and
    // HorasUtiles travel with their score.
    OrdenarShell(
        NumLineas(),
        [&](int i, int j) {
            const float a = lista[i].Puntuacion, b = lista[j].Puntuacion;
            return a > b ? 1 : a < b ? -1 : 0;
        },
        [&](int i, int j) { std::swap(lista[i], lista[j]); });
}

}  // namespace

void MostrarOrganizando(int fase) {
    const std::string texto = Traducir("SOrganizando", "-Un momento... organizando") + " " + std::to_string(fase);
    MostrarEstado(0, texto.c_str());
    CursorOcupado(true);
}

void TerminarOrganizando() {
    MostrarEstado(0, "");
    CursorOcupado(false);
}

float ContarMiembrosConex(int n) {
    if (n < 0 || n >= MaxConex) return 0;
    const auto& miembros = M().Conexiones[n].Miembros;
    // The list ends at the first -1; a full list has none, and then its whole length counts, up to
    // MaxMiembrosConex.
    const auto fin = std::find(miembros.begin(), miembros.end(), -1);
    return static_cast<float>(std::min<std::ptrdiff_t>(fin - miembros.begin(), MaxMiembrosConex));
}

float DificultadSesiones(int linea) {
    const TTrabajoAsig* t = ObtenerTrabajoAsig(linea);
    if (!t || !M().TrabajosAsig) return 0;
    const auto& dur = t->Duraciones;
    const int dias = std::max(M().nDias, 1);
    // Sessions are counted up to the first zero duration. With durations 4 and 2 and 5 days, this
    // gives 2 / 5 = 0.4, and the longest session adds 4 * 5 * 2 = 40, so x is 40.4.
    const auto fin = std::find(dur.begin(), dur.end(), 0);
    float x = static_cast<float>(fin - dur.begin()) / static_cast<float>(dias);
    x += static_cast<float>(*std::max_element(dur.begin(), dur.begin() + 7) * dias * 2);
    // One odd duration is enough to multiply the score by ten: 40.4 becomes 404.
    if (std::any_of(dur.begin(), dur.begin() + kElementosVistos, [](uint8_t d) { return d % 2; })) x *= 10;
    int contador = 0;
    bool abierto = false;
    for (int k = 0; k < kElementosVistos && t->PatronConex[k] != 0; ++k) {
        const uint8_t e = t->PatronConex[k];
        abierto = abierto || e == '(';
        // The opening bracket counts twice, and each later element once up to and including the
        // closing one, where the loop stops. A bracket around two elements gives 2 + 1 + 1 + 1 =
        // 5, so x is multiplied by 50; without a bracket it stays as it is.
        contador += (e == '(' ? 1 : 0) + (abierto ? 1 : 0);
        if (e == ')') break;
    }
    if (contador) x *= static_cast<float>(contador * 10);
    return x;
}

int Numerar() {
    if (!AsignaClav()) return 0;
    MostrarOrganizando(1);
    if (!ReservarTodo()) {
        LiberarTemporales();
        TerminarOrganizando();
        return 0;
    }
    PonerAsignadosACero();
    if (!HacerComprobaciones()) {
        // The list was already allocated before the checks, so it is released here along with the
        // temporary vectors.
        Liberar(ListaPrioridad);
        LiberarTemporales();
        TerminarOrganizando();
        return 0;
    }
    MostrarOrganizando(2);
    Puntuar();
    Ordenar();
    // Only the load vectors go; the sorted list stays for the caller. The status text and busy
    // cursor also stay on after success, until TerminarOrganizando is called.
    LiberarTemporales();
    return 1;
}

}  // namespace medranto
