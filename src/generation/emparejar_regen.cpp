/*
 * Finds the ring of the new session table that corresponds to a ring of the old one and lists the
 * record pairs. The constructor indexes the new sessions; EmparejarAnillo then picks the split,
 * legacy or current form, and each compares candidates with the ring's first old record, measures
 * the ring found and pairs its members. Comparisons yield a mask of shared fields, and the pass
 * decides how much of it is enough. Rings are taken to lie at consecutive indices, and the index
 * goes stale if key fields of the new sessions change after construction.
 */
#include "generation/emparejar_regen.h"

#include <algorithm>

#include "model/anillos.h"
#include "model/matriz_conex.h"

namespace medranto {

namespace {

constexpr int kMaxPasosAnillo = 1000;

bool EsRelleno(const TSesion& s) { return s.asignatura == IdVacio; }

// A mask of 5, same name and same teacher, is refused in pass 1 and enough in pass 2.
bool Pasa(int valor, int pasada) { return pasada == 1 ? valor == TodoIgual : valor != 0; }

int Mascara(const TSesion& x, const TSesion& y) {
    return (x.nomAsig == y.nomAsig ? MismoNombre : 0) | (x.grupo == y.grupo ? MismoGrupo : 0) |
           (x.prof == y.prof ? MismoProf : 0) | (x.aula == y.aula ? MismaAula : 0);
}

bool MismaConexion(const TSesion& x, const TSesion& y) { return x.ncon == y.ncon && x.nconflex == y.nconflex; }

bool BandaCambiada(int32_t linea) {
    const TAsignatura* a = ObtenerAsig(linea);
    return a && a->BandaCambiada == 1;
}

// The band tests of two bell schedules.
bool BandasCompatibles(const TSesion& x, const TSesion& y, int pasada) {
    if (!M().usarBandas || x.banda == y.banda) return true;
    if (pasada == 1) return false;
    // Pass 2 lets different bands by unless the old record's line is flagged BandaCambiada.
    return !BandaCambiada(y.asignatura);
}

int32_t Conexiones(const TSesion& s) {
    // Going through uint16_t stops a negative nconflex from spreading its sign over the half that
    // holds ncon.
    return (static_cast<int32_t>(static_cast<uint16_t>(s.ncon)) << 16) | static_cast<uint16_t>(s.nconflex);
}

int32_t Campo(const TSesion& s, int campo) {
    switch (campo) {
        case 0: return s.nomAsig;
        case 1: return s.grupo;
        case 2: return s.prof;
        default: return s.aula;
    }
}

}  // namespace

// Two fillers count as a full match before length or connection is looked at. Otherwise x must
// still be unplaced and agree in connection, part, length and band before the mask is worked out.
int CompararSesionRegen(const TSesion& x, const TSesion& y, int pasada) {
    if (y.marcaRegenerar == 1) return 0;
    if (EsRelleno(x) && EsRelleno(y)) return TodoIgual;
    if (!MismaConexion(x, y) || x.colocada() || x.parte != y.parte || x.duracion != y.duracion) return 0;
    if (!BandasCompatibles(x, y, pasada)) return 0;
    return Mascara(x, y);
}

int CompararSesionSeparada(const TSesion& x, const TSesion& y, int /*pasada*/) {
    if (y.marcaRegenerar == 1) return 0;
    if (!MismaConexion(x, y) || x.filaConex != y.filaConex || x.columnaConex != y.columnaConex || x.colocada())
        return 0;
    return Mascara(x, y);
}

int CompararSesionAntigua(const TSesion& x, const TSesion& y) {
    if (y.marcaRegenerar == 1) return 0;
    if (EsRelleno(x) && EsRelleno(y)) return 1;
    if (!MismaConexion(x, y) || x.colocada()) return 0;
    // Three parts of 2 match an old length of 6; a part count of 0 is taken as 1.
    if (std::max<int>(x.numPartes, 1) * x.duracion != y.duracion) return 0;
    return Mascara(x, y);
}

// An index outside the table, a broken link and a walk that exceeds the step limit all give 0
// members. For the ring 4, 6 entered at 6, the walk sees 4 and then 6 again: 2 members, lowest
// index 4.
MedidaAnillo MedirAnillo(int i) {
    MedidaAnillo r;
    const int ultima = UltimaSesionValida();
    if (i < 0 || i > ultima) return r;
    const auto& ses = M().Sesiones;
    int x = i, menor = i;
    for (int pasos = 1; pasos <= kMaxPasosAnillo; ++pasos) {
        x = ses[x].siguiente;
        if (x < 0 || x > ultima) return r;
        if (x == i) {
            r.miembros = pasos;
            r.menor = menor;
            return r;
        }
        menor = std::min(menor, x);
    }
    return r;
}

std::size_t EmparejadorRegen::HashClave::operator()(const Clave& c) const {
    std::size_t h = 1469598103934665603ull;
    for (int32_t v : c.v) h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
    return h;
}

EmparejadorRegen::Clave EmparejadorRegen::ClaveExacta(const TSesion& s) {
    return Clave{{Conexiones(s), s.parte, s.duracion, s.nomAsig, s.grupo, s.prof, s.aula}};
}

EmparejadorRegen::Clave EmparejadorRegen::ClaveCampo(const TSesion& s, int campo) {
    // The field number is part of the key, so group 7 and teacher 7 do not share a list.
    return Clave{{Conexiones(s), s.parte, s.duracion, campo, Campo(s, campo), 0, 0}};
}

EmparejadorRegen::EmparejadorRegen(std::vector<TSesion>& viejas, char letra) : viejas_(viejas), letra_(letra) {
    const auto& ses = M().Sesiones;
    // Going up through the table leaves each list sorted, which the merge in Candidatos depends
    // on.
    for (int i = 0; i <= UltimaSesionValida(); ++i) {
        if (EsRelleno(ses[i])) {
            rellenos_.push_back(i);
            continue;
        }
        exactas_[ClaveExacta(ses[i])].push_back(i);
        for (int c = 0; c < 4; ++c) campos_[ClaveCampo(ses[i], c)].push_back(i);
    }
}

const std::vector<int32_t>* EmparejadorRegen::Lista(const Indice& indice, const Clave& clave) const {
    const auto it = indice.find(clave);
    return it == indice.end() ? nullptr : &it->second;
}

// The new records that may match old record y, in the order of the table:
// the fillers for a filler, the same fields for pass 1, any shared field
// for pass 2 (the four lists merged).
template <class Visitar>
void EmparejadorRegen::Candidatos(const TSesion& y, int pasada, Visitar&& visitar) const {
    if (EsRelleno(y)) {
        for (int32_t i : rellenos_)
            if (!visitar(i)) return;
        return;
    }
    std::array<const std::vector<int32_t>*, 4> listas{};
    std::array<std::size_t, 4> pos{};
    if (pasada == 1) {
        listas[0] = Lista(exactas_, ClaveExacta(y));
    } else {
        for (int c = 0; c < 4; ++c) listas[c] = Lista(campos_, ClaveCampo(y, c));
    }
    for (;;) {
        // Takes the smallest index at the heads of the lists, then advances every list showing it.
        // Lists {2, 5} and {5, 9} give 2, 5, 9, so a record sharing several fields is visited
        // once.
        int32_t siguiente = -1;
        for (int c = 0; c < 4; ++c)
            if (listas[c] && pos[c] < listas[c]->size()) {
                const int32_t v = (*listas[c])[pos[c]];
                if (siguiente < 0 || v < siguiente) siguiente = v;
            }
        if (siguiente < 0) return;
        for (int c = 0; c < 4; ++c)
            if (listas[c] && pos[c] < listas[c]->size() && (*listas[c])[pos[c]] == siguiente) ++pos[c];
        if (!visitar(siguiente)) return;
    }
}

// Tries the rings of the candidates until one pairs in full. `desdeHallada` selects the split
// rules: a ring of at least n members, paired from the record found. Otherwise the ring must have
// exactly n and is paired from its lowest index. The visitor returns true to go on to the next
// candidate.
template <class Comparar, class Fuente>
int EmparejadorRegen::Emparejar(int y, int n, int pasada, ParesRegen& pares, Comparar&& comparar, bool desdeHallada,
                                Fuente&& candidatos) {
    const auto& ses = M().Sesiones;
    const int ultima = UltimaSesionValida();
    int resultado = 0;
    std::vector<bool> tomado;
    auto miembros = [&](int base) {
        pares.clear();
        tomado.assign(static_cast<std::size_t>(n), false);
        int menor = TodoIgual;
        // Greedy: each old member takes the first free new one that passes, and no choice is
        // undone. The numerically smallest mask is returned, so 15 and 5 give 5.
        for (int k = 0; k < n; ++k) {
            bool hallado = false;
            for (int l = 0; l < n && base + l <= ultima && !hallado; ++l) {
                if (tomado[l]) continue;
                const int v = comparar(ses[base + l], viejas_[y + k], pasada);
                if (!Pasa(v, pasada)) continue;
                tomado[l] = hallado = true;
                pares.emplace_back(base + l, y + k);
                menor = std::min(menor, v);
            }
            if (!hallado) return 0;
        }
        return menor;
    };
    candidatos([&](int i) {
        if (ses[i].marcaRegenerar == 1 || !Pasa(comparar(ses[i], viejas_[y], pasada), pasada)) return true;
        const MedidaAnillo r = MedirAnillo(i);
        // A split ring's members may lie in a larger new ring: the line's
        // pattern still makes the block that was split.
        if (desdeHallada ? r.miembros < n : r.miembros != n) return true;
        resultado = miembros(desdeHallada ? i : r.menor);
        return resultado == 0;
    });
    // A failed attempt leaves behind the pairs made before it broke off.
    if (resultado == 0) pares.clear();
    return resultado;
}

// The comparison, refused between real records of two subject lines while
// only a record of the same line may match.
template <class Comparar>
auto EmparejadorRegen::DeLaLinea(Comparar&& comparar) const {
    return [this, comparar](const TSesion& x, const TSesion& y, int pasada) {
        if (mismaLinea_ && !EsRelleno(y) && x.asignatura != y.asignatura) return 0;
        return comparar(x, y, pasada);
    };
}

int EmparejadorRegen::EmparejarAnillo(int y, int& n, int pasada, ParesRegen& pares) {
    pares.clear();
    if (y < 0 || n < 1 || y + n > static_cast<int>(viejas_.size())) return 0;
    // The split mark outranks the version letter, so a split ring takes this path in a legacy
    // table too.
    if (viejas_[y].separada) return EmparejarAnilloSeparado(y, n, pasada, pares);
    if (!Moderna()) return EmparejarAnilloAntiguo(y, n, pasada, pares);
    return Emparejar(y, n, pasada, pares, DeLaLinea(CompararSesionRegen), false,
                     [&](auto&& visitar) { Candidatos(viejas_[y], pasada, visitar); });
}

namespace {

// Serves the split and legacy forms, which cannot use the index: the split comparison ignores part
// and length, and the legacy one compares the length of all parts together.
template <class Visitar>
void TodasLasNuevas(Visitar&& visitar) {
    for (int i = 0; i <= UltimaSesionValida(); ++i)
        if (!visitar(i)) return;
}

}  // namespace

int EmparejadorRegen::EmparejarAnilloSeparado(int y, int n, int pasada, ParesRegen& pares) {
    return Emparejar(y, n, pasada, pares, DeLaLinea(CompararSesionSeparada), true,
                     [](auto&& visitar) { TodasLasNuevas(visitar); });
}

int EmparejadorRegen::EmparejarAnilloAntiguo(int y, int& n, int pasada, ParesRegen& pares) {
    const auto& ses = M().Sesiones;
    const TSesion& cabeza = viejas_[y];
    const bool conectada = EsConexion(cabeza.ncon);
    if (conectada)
        for (int l = 0; l < n; ++l)
            if (viejas_[y + l].duracion > PasoMedias()) return 0;
    // Each old record in turn takes as many new members as it had parts.
    auto porPartes = [&](const MedidaAnillo& r) {
        // Old records of 2 and 3 parts take new members 0 to 1 and 2 to 4. A ring of 4 runs out
        // and fails, while spare members of a longer ring stay unpaired.
        int k = 0;
        for (int l = 0; l < n; ++l)
            for (int p = 0; p < std::max<int>(viejas_[y + l].numPartes, 1); ++p, ++k) {
                if (k >= r.miembros) return false;
                pares.emplace_back(r.menor + k, y + l);
            }
        return true;
    };
    // Member by member, every real new member equal to its old record.
    auto unoAUno = [&](const MedidaAnillo& r) {
        if (ses[r.menor].colocada()) return false;
        // The rings may differ in size; the shorter one sets how many are paired. New fillers are
        // paired uncompared, while a real member must be fully equal even in pass 2.
        for (int k = 0; k < std::min(n, r.miembros); ++k) {
            const TSesion& x = ses[r.menor + k];
            if (!EsRelleno(x) && CompararSesionAntigua(x, viejas_[y + k]) != TodoIgual) return false;
            pares.emplace_back(r.menor + k, y + k);
        }
        return true;
    };
    int resultado = 0;
    TodasLasNuevas([&](int i) {
        if (ses[i].marcaRegenerar == 1) return true;
        const int v = CompararSesionAntigua(ses[i], cabeza);
        if (!Pasa(v, pasada)) return true;
        const MedidaAnillo r = MedirAnillo(i);
        if (r.miembros == 0) return true;
        pares.clear();
        if (!(conectada ? unoAUno(r) : porPartes(r))) return true;
        // Changed only after pairing, since both lambdas read n by reference as the size of the
        // old ring. The result is the mask of the ring's head.
        n = r.miembros;
        resultado = v;
        return false;
    });
    if (resultado == 0) pares.clear();
    return resultado;
}

}  // namespace medranto
