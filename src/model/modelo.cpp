#include "model/modelo.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "model/puerto_deshacer.h"

#if defined(__SANITIZE_ADDRESS__)
#define MEDRANTO_VIGILAR_FUGAS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define MEDRANTO_VIGILAR_FUGAS 1
#endif
#endif
#ifdef MEDRANTO_VIGILAR_FUGAS
#include <sanitizer/lsan_interface.h>
#endif

namespace medranto {

TModelo* detalle::gModelo = nullptr;
using detalle::gModelo;

namespace {

constexpr std::array<int32_t, NumColoresConex> kPaletaConex = {
    0xFF2020, 0xFF4040, 0xFF6060, 0xFF8080, 0x00FF00, 0x00DF00, 0x00BF00, 0x009F00,
    0x2020FF, 0x4040FF, 0x6060FF, 0x8080FF, 0xFFFF00, 0xFFFF40, 0xFFFF80, 0xFFFFC0,
    0x00FFFF, 0x40FFFF, 0x80FFFF, 0xC0FFFF, 0xFF00FF, 0xFF40FF, 0xFF80FF, 0xFFC0FF};

template <std::size_t N, std::size_t C>
void EnlazarRejillas(std::array<TRecurso, N>& recursos, std::array<int32_t, C>& celdas, int capas) {
    static_assert(C == N * NumMediasHoras * (C / (N * NumMediasHoras)));
    for (std::size_t i = 0; i < N; ++i) {
        recursos[i].rejilla.celdas = celdas.data() + i * capas * NumMediasHoras;
        recursos[i].rejilla.capas = capas;
    }
}

// The record emptied; its grid is emptied with the solution.
void VaciarRecurso(TRecurso& r, int32_t banda) {
    TRejilla rejilla = r.rejilla;
    r = TRecurso{};
    r.rejilla = rejilla;
    r.BANDAH = banda;
    r.CUAD.fill('.');
}

void VaciarTextoCelda(TTextoCelda& t) { t = TTextoCelda{}; }

}  // namespace

bool ModeloCreado() { return gModelo != nullptr; }

void VaciarRegistroDeshacer() {
    TModelo& m = M();
    for (auto& p : m.RegistroDeshacer) p = TPasoDeshacer{};
    m.NumPasos = 0;
    m.PasosAplicados = 0;
    Puerto<PuertoDeshacer>::Actual().Desactivar();
}

namespace {

// The model lives in memory mapped for it, in large pages where the system
// grants them, every page made present at once: tens of megabytes written
// page by page cost thousands of faults. The mapping starts and ends on
// large-page boundaries, so that no part of it is left in small pages.
constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;

constexpr std::size_t EnPaginasGrandes(std::size_t tam) {
    return (tam + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
}

constexpr std::size_t kTamModelo = EnPaginasGrandes(sizeof(TModelo));

// The leak checker does not look into mapped memory by itself: the model's
// lists would seem lost while the model still holds them.
void VigilarRegion([[maybe_unused]] void* memoria) {
#ifdef MEDRANTO_VIGILAR_FUGAS
    __lsan_register_root_region(memoria, kTamModelo);
#endif
}

void DejarDeVigilarRegion([[maybe_unused]] void* memoria) {
#ifdef MEDRANTO_VIGILAR_FUGAS
    __lsan_unregister_root_region(memoria, kTamModelo);
#endif
}

TModelo* NuevoModelo() {
    void* memoria = detalle::MapearGrande(sizeof(TModelo));
    if (!memoria) return nullptr;
    VigilarRegion(memoria);
    // Default-initialised, not zeroed again: the fresh mapping is zero, every
    // member but the grid cells has an initialiser, and CrearModelo fills the
    // cells before any use.
    return new (memoria) TModelo;
}

}  // namespace

// `tam` bytes rounded up to whole large pages, from a large-page boundary:
// a mapping one large page longer, trimmed at both ends.
void* detalle::MapearGrande(std::size_t tam) {
    tam = EnPaginasGrandes(tam);
    void* bruto = mmap(nullptr, tam + kPaginaGrande, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (bruto == MAP_FAILED) return nullptr;
    const auto inicio = reinterpret_cast<uintptr_t>(bruto);
    const uintptr_t alineado = (inicio + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
    if (alineado > inicio) munmap(bruto, alineado - inicio);
    munmap(reinterpret_cast<void*>(alineado + tam), inicio + kPaginaGrande - alineado);
    void* memoria = reinterpret_cast<void*>(alineado);
    // Advice only: without it the pages are small, or come at the first write.
    (void)madvise(memoria, tam, MADV_HUGEPAGE);
    (void)madvise(memoria, tam, MADV_POPULATE_WRITE);
    return memoria;
}

void detalle::DesmapearGrande(void* memoria, std::size_t tam) { munmap(memoria, EnPaginasGrandes(tam)); }

int CrearModelo() {
    if (gModelo) return 1;
    TModelo* m = NuevoModelo();
    if (!m) return 0;
    EnlazarRejillas(m->Profes, m->celdasProfes, NumBandas);
    EnlazarRejillas(m->Grupos, m->celdasGrupos, NumBandas);
    EnlazarRejillas(m->Aulas, m->celdasAulas, NumCapasAula);
    gModelo = m;
    AjustesPorDefecto();
    VaciarModelo();
    return 1;
}

void DimensionesPorDefecto() {
    TModelo& m = M();
    m.nDias = 5;
    m.nHoras = 6;
    m.Corte.fill(0);
    m.maxPrDia = 5;
    m.minPrDia = 2;
}

void AjustesPorDefecto() {
    DimensionesPorDefecto();
    TModelo& m = M();
    m.usarMediasHoras = m.ponerEnterasEnMedias = m.usarPrGrAs = m.usarProfIndet = m.usarAulasAlter = 0;
    m.usarAulaIndet = m.usarConexFlex = m.UsarMacrosPref = m.NoNuevosNomasgProfGrupAula = 0;
    m.usarNombresAsig = m.usarConcierto = m.usarBandas = 0;
}

void LiberarModelo() {
    if (!gModelo) return;
    gModelo->~TModelo();
    DejarDeVigilarRegion(gModelo);
    detalle::DesmapearGrande(gModelo, sizeof(TModelo));
    gModelo = nullptr;
}

void VaciarModelo() {
    TModelo& m = M();
    for (auto& n : m.NomAsigs) n = TNomAsig{};
    for (auto& p : m.Profes) VaciarRecurso(p, -1);
    for (auto& g : m.Grupos) VaciarRecurso(g, 0);
    for (auto& a : m.Aulas) VaciarRecurso(a, -1);
    for (auto& l : m.AsigProfs) {
        l = TAsigProf{};
        l.profs.fill(IdVacio);
    }
    for (auto& l : m.AsigDeparts) {
        l = TAsigDepart{};
        l.profs.fill(IdVacio);
    }
    for (auto& c : m.Conciertos) c = TConcierto{};
    for (auto& a : m.Asignaturas) {  // the spare records too: an empty table is one record repeated
        a = TAsignatura{};
        a.CUAD.fill('.');
    }
    m.TextoComentaf.limpiar();
    m.TextoComentar.limpiar();
    for (int i = 0; i < MaxProfes + MaxGrupos + MaxAulas; ++i) m.Comentarios[i] = TComentario{};

    m.PaletaConex = kPaletaConex;
    for (int n = 0; n < MaxConex; ++n) {
        m.Conexiones[n] = TConexion{};
        m.CopiaConexiones[n] = TConexion{};
        m.Conexiones[n].ColorFondo = ColorConex(n);
        m.Conexiones[n].EstiloFondo = 5;
    }
    m.NumConciertos = m.NumTextosCelda = m.NumAulas = m.NumProfes = m.NumGrupos = 0;
    m.NumAsigProf = m.NumAsigDepart = m.NumAsig = m.NumNomAsig = 0;
    m.BandasEnUso.fill(0);
    BorrarSolucion(1);
}

void BorrarSolucion(int flag) {
    TModelo& m = M();
    m.celdasProfes.fill(CeldaLibre);
    m.celdasGrupos.fill(CeldaLibre);
    m.celdasAulas.fill(CeldaLibre);
    for (auto& s : m.Sesiones) s = TSesion{};
    m.UltimaSesion = 0;
    for (auto& l : m.AsigProfs) l.asignados.fill(0);
    if (flag == 1)
        for (auto& t : m.TextosCelda) VaciarTextoCelda(t);
    BorrarTrabajoAsig();
    m.Edicion = TMarcasEdicion{};
    VaciarRegistroDeshacer();
}

void BorrarTrabajoAsig() {
    TModelo& m = M();
    if (m.TrabajosAsig)
        for (auto& t : *m.TrabajosAsig) t = TTrabajoAsig{};
}

void LiberarTrabajoAsig() { M().TrabajosAsig.reset(); }

void AsegurarTrabajoAsig() { M().TrabajosAsig.Asegurar(); }

void LimpiarRejillas() {
    TModelo& m = M();
    auto limpiar = [](std::array<TRecurso, 1000>& recursos, int num, int capacidad) {
        for (int i = 0; i < num && i < capacidad; ++i) {
            if (recursos[i].id >= capacidad) continue;
            TRejilla& r = recursos[i].rejilla;
            std::fill_n(r.celdas, r.capas * NumMediasHoras, CeldaLibre);
        }
    };
    limpiar(m.Profes, m.NumProfes, MaxProfes);
    limpiar(m.Grupos, m.NumGrupos, MaxGrupos);
    limpiar(m.Aulas, m.NumAulas, MaxAulas);
}

TAsignatura* ObtenerAsig(int i) { return i >= 0 && i < MaxAsig ? &M().Asignaturas[i] : nullptr; }
TSesion* ObtenerSesion(int i) { return i >= 0 && i < MaxSesiones ? &M().Sesiones[i] : nullptr; }
TTrabajoAsig* ObtenerTrabajoAsig(int i) {
    TModelo& m = M();
    return i >= 0 && i < MaxAsig && m.TrabajosAsig ? &(*m.TrabajosAsig)[i] : nullptr;
}
TTextoCelda* ObtenerTextoCelda(int i) { return i >= 0 && i < MaxTextosCelda ? &M().TextosCelda[i] : nullptr; }

TCeldaConex* ObtenerCeldaConex(int n, int fila, int columna) {
    if (n < 1 || n > 999) return nullptr;
    TConexion& c = M().Conexiones[n];
    if (c.Matriz.empty() || fila < 0 || fila > c.NFil || columna < 0 || columna >= c.NCol) return nullptr;
    std::size_t k = static_cast<std::size_t>(fila) * c.NCol + columna;
    return k < c.Matriz.size() ? &c.Matriz[k] : nullptr;
}

int32_t ColorConex(int n) { return kPaletaConex[((n % 23) + 23) % 23]; }

}  // namespace medranto
