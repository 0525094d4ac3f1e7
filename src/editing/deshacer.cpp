#include "editing/deshacer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "editing/edicion_manual.h"
#include "generation/medidas_solucion.h"
#include "model/anillos.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

constexpr int kVistas = 6;
constexpr uint8_t kMarcas = SesionFija | SesionMarcada;

// What a manual operation may change on a session besides its slot and its
// reassignments.
struct Elegidos {
    int32_t prof, aula, marcas;
};

Elegidos DeSesion(const TSesion& q) { return {q.profElegido, q.aulaElegida, q.flags & kMarcas}; }

// Every session as it was when the step being recorded started; empty when
// no start was taken.
std::vector<Elegidos>& AlEmpezar() {
    static std::vector<Elegidos> sesiones;
    return sesiones;
}

// The entries of step `paso` in use, in log order, up to the first free one.
template <class Hacer>
void EntradasDelPaso(int paso, Hacer&& hacer) {
    for (const TPasoDeshacer& e : M().RegistroDeshacer) {
        if (e.paso < 0) return;
        if (e.paso == paso && SesionValida(e.sesion)) hacer(e);
    }
}

// Writes a recorded field of session q.
void Escribir(TSesion& q, CampoDeshacer campo, int32_t valor) {
    switch (campo) {
        case CampoDeshacer::ProfReasig: q.profReasig = valor; break;
        case CampoDeshacer::GrupoReasig: q.grupoReasig = valor; break;
        case CampoDeshacer::AulaReasig: q.aulaReasig = valor; break;
        case CampoDeshacer::Banda: q.banda = static_cast<uint8_t>(valor); break;
        case CampoDeshacer::ProfElegido: q.profElegido = valor; break;
        case CampoDeshacer::AulaElegida: q.aulaElegida = valor; break;
        case CampoDeshacer::Marcas: q.flags = static_cast<uint8_t>((q.flags & ~kMarcas) | (valor & kMarcas)); break;
        case CampoDeshacer::Hora: break;
    }
}

using Marcas = std::vector<std::pair<int, uint8_t>>;

// The fixed and marked flags of ring s's members.
Marcas MarcasDelAnillo(int s) {
    Marcas marcas;
    RecorrerAnillo(s, [&marcas](int x) {
        marcas.emplace_back(x, M().Sesiones[static_cast<std::size_t>(x)].flags & kMarcas);
        return true;
    });
    return marcas;
}

void DevolverMarcas(const Marcas& marcas) {
    for (auto [x, f] : marcas) M().Sesiones[static_cast<std::size_t>(x)].flags |= f;
}

// A ring out of the grids with the fixed and marked flags its members had.
void QuitarConMarcas(int s) {
    const Marcas marcas = MarcasDelAnillo(s);
    QuitarAnilloContando(s);
    DevolverMarcas(marcas);
}

// Every recorded field of the step's sessions out of the grids to `valor`.
// A field of a session still in the grids (its move was not recorded) is
// left as it is: the grids keep agreeing with the session table.
void EscribirCampos(int paso, int32_t TPasoDeshacer::*valor) {
    EntradasDelPaso(paso, [&](const TPasoDeshacer& e) {
        TSesion& q = M().Sesiones[static_cast<std::size_t>(e.sesion)];
        if (!q.colocada()) Escribir(q, e.campo, e.*valor);
    });
}

// Every ring of the step into `hacia`, each only where all its cells are
// free; the first ring that does not fit, or -1. On a failure the rings
// already put are out again.
int PonerEnteros(int paso, int32_t TPasoDeshacer::*hacia) {
    std::vector<int> puestos;
    int fallido = -1;
    EntradasDelPaso(paso, [&](const TPasoDeshacer& e) {
        if (fallido >= 0 || e.*hacia < 0) return;
        const Marcas marcas = MarcasDelAnillo(e.sesion);
        if (PonerAnilloEnteroContando(e.sesion, e.*hacia)) {
            puestos.push_back(e.sesion);
        } else {
            fallido = e.sesion;
            DevolverMarcas(marcas);  // taken out again as it was, flags and all
        }
    });
    if (fallido >= 0)
        for (auto s = puestos.rbegin(); s != puestos.rend(); ++s)
            if (M().Sesiones[static_cast<std::size_t>(*s)].colocada()) QuitarConMarcas(*s);
    return fallido;
}

// Every ring of the step out of `desde`, every recorded field to `valor`,
// then every ring into `hacia`. When a ring no longer fits where the step
// puts it (a teacher, group or room given to a session since, outside the
// history, holds its cells), everything goes back as it was and that
// ring's session is the answer; -1 when the step was applied.
int Reponer(int paso, int32_t TPasoDeshacer::*desde, int32_t TPasoDeshacer::*hacia, int32_t TPasoDeshacer::*valor,
            int32_t TPasoDeshacer::*valorPrevio) {
    EntradasDelPaso(paso, [&](const TPasoDeshacer& e) {
        if (e.*desde >= 0) QuitarConMarcas(e.sesion);
    });
    EscribirCampos(paso, valor);
    const int fallido = PonerEnteros(paso, hacia);
    if (fallido < 0) return -1;
    EscribirCampos(paso, valorPrevio);
    EntradasDelPaso(paso, [&](const TPasoDeshacer& e) {
        if (e.*desde >= 0) PonerAnilloContando(e.sesion, e.*desde);
    });
    return fallido;
}

// Says that the step was left as it stood because session s no longer fits.
void AvisarNoCabe(int s, const char* clave, const char* defecto) {
    char descripcion[TamDescripcion];
    std::string texto = DescribirSesion(s, descripcion);
    texto.erase(texto.find_last_not_of(' ') + 1);
    MostrarMensaje(FormatoTraducido(clave, defecto, texto.c_str()).c_str(), Traducir("SAtencion", "Atenci\xF3n").c_str(),
                   MsgAviso);
}

// The steps taken back are forgotten: a new step follows the applied ones.
void OlvidarDeshechos() {
    TModelo& m = M();
    if (m.PasosAplicados >= m.NumPasos) return;
    for (TPasoDeshacer& e : m.RegistroDeshacer)
        if (e.paso >= m.PasosAplicados) e = TPasoDeshacer{};
    m.NumPasos = m.PasosAplicados;
}

// An entry of the step being recorded; false when all entries are in use.
bool Anotar(TPasoDeshacer entrada) {
    OlvidarDeshechos();
    TModelo& m = M();
    auto libre = std::find_if(m.RegistroDeshacer.begin(), m.RegistroDeshacer.end(),
                              [](const TPasoDeshacer& e) { return e.paso < 0; });
    if (libre == m.RegistroDeshacer.end()) return false;
    entrada.paso = m.NumPasos;
    if (entrada.tipoVista < 1 || entrada.tipoVista > kVistas) entrada.tipoVista = 0;
    *libre = entrada;
    return true;
}

// The fields of member x that differ from `antes`, as entries of the step
// being recorded.
void AnotarElegidos(int vista, int x, const Elegidos& antes) {
    const Elegidos ahora = DeSesion(M().Sesiones[static_cast<std::size_t>(x)]);
    const std::pair<CampoDeshacer, std::pair<int32_t, int32_t>> campos[] = {
        {CampoDeshacer::ProfElegido, {antes.prof, ahora.prof}},
        {CampoDeshacer::AulaElegida, {antes.aula, ahora.aula}},
        {CampoDeshacer::Marcas, {antes.marcas, ahora.marcas}},
    };
    for (const auto& [campo, valores] : campos)
        if (valores.first != valores.second) Anotar({-1, vista, x, -1, -1, -1, campo, valores.second, valores.first});
}

// What the operation changed since the start of the step being recorded on
// every member of every ring the step moves, each member once.
void AnotarCambiosDesdeElInicio() {
    const std::vector<Elegidos>& antes = AlEmpezar();
    if (antes.empty()) return;
    std::vector<bool> visto(antes.size());
    const auto& registro = M().RegistroDeshacer;
    for (std::size_t k = 0; k < registro.size() && registro[k].paso >= 0; ++k) {
        const TPasoDeshacer e = registro[k];
        if (e.paso != M().NumPasos || e.campo != CampoDeshacer::Hora || !SesionValida(e.sesion)) continue;
        RecorrerAnillo(e.sesion, [&](int x) {
            const auto i = static_cast<std::size_t>(x);
            if (i < antes.size() && !visto[i]) {
                visto[i] = true;
                AnotarElegidos(e.tipoVista, x, antes[i]);
            }
            return true;
        });
    }
}

}  // namespace

void EmpezarPaso() {
    std::vector<Elegidos>& sesiones = AlEmpezar();
    sesiones.clear();
    for (int i = 0; i <= UltimaSesionValida(); ++i) sesiones.push_back(DeSesion(M().Sesiones[static_cast<std::size_t>(i)]));
}

bool AnotarMovimiento(int vista, const TMovimiento& movimiento) {
    return Anotar({-1, vista, movimiento.sesion, movimiento.texto, movimiento.despues, movimiento.antes});
}

bool AnotarReasignacion(int vista, const TReasignacion& r) {
    return Anotar({-1, vista, r.sesion, -1, -1, -1, r.campo, r.despues, r.antes});
}

void CerrarPaso() {
    OlvidarDeshechos();
    AnotarCambiosDesdeElInicio();
    AlEmpezar().clear();
    TModelo& m = M();
    m.PasosAplicados = ++m.NumPasos;
}

void DescartarPaso() {
    AlEmpezar().clear();
    for (TPasoDeshacer& e : M().RegistroDeshacer)
        if (e.paso >= M().NumPasos) e = TPasoDeshacer{};
}

bool PuedeDeshacer() { return M().PasosAplicados >= 1; }
bool PuedeRehacer() { return M().PasosAplicados < M().NumPasos; }

void Deshacer() {
    if (!PuedeDeshacer()) return;
    const int paso = M().PasosAplicados - 1;
    const int fallido = Reponer(paso, &TPasoDeshacer::horaDespues, &TPasoDeshacer::horaAntes, &TPasoDeshacer::valorAntes,
                                &TPasoDeshacer::valorDespues);
    if (fallido < 0) --M().PasosAplicados;
    else
        AvisarNoCabe(fallido, "SNoDeshacer",
                     "No se puede deshacer: la sesi\xF3n %s ya no cabe donde estaba (su profesor, grupo o aula "
                     "est\xE1 ocupado a esa hora). El horario sigue como estaba.");
}

void Rehacer() {
    if (!PuedeRehacer()) return;
    const int fallido = Reponer(M().PasosAplicados, &TPasoDeshacer::horaAntes, &TPasoDeshacer::horaDespues,
                                &TPasoDeshacer::valorDespues, &TPasoDeshacer::valorAntes);
    if (fallido < 0) ++M().PasosAplicados;
    else
        AvisarNoCabe(fallido, "SNoRehacer",
                     "No se puede rehacer: la sesi\xF3n %s ya no cabe donde la puso ese paso (su profesor, grupo o "
                     "aula est\xE1 ocupado a esa hora). El horario sigue como estaba.");
}

}  // namespace medranto
