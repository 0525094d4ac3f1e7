// Matching of the rings of an old session table with the rings of the new
// one, as the regeneration carries placements over: the comparison of two
// session records (a mask of the fields they share) and the search of a
// new ring for an old one, in the current, legacy and split forms.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/modelo.h"

namespace medranto {

// Fields two records share: subject name, group, teacher, room.
enum MascaraRegen : int { MismoNombre = 1, MismoGrupo = 2, MismoProf = 4, MismaAula = 8, TodoIgual = 15 };

// New record x against old record y in pass 1 (exact) or 2 (partial).
// 0: they do not match.
int CompararSesionRegen(const TSesion& x, const TSesion& y, int pasada);
int CompararSesionSeparada(const TSesion& x, const TSesion& y, int pasada);
// Legacy form: 1 for two fillers; the new session's parts together must be
// as long as the old record, which held the whole session.
int CompararSesionAntigua(const TSesion& x, const TSesion& y);

// The pairs (new record, old record) of one matched ring.
using ParesRegen = std::vector<std::pair<int32_t, int32_t>>;

// The old table and an index of the new one (the model's sessions) by the
// fields a match needs equal, so that each old ring looks only at the new
// records that may match it, in the order of the table.
class EmparejadorRegen {
public:
    // `viejas` holds the old records; their matching marks are read and set
    // by the caller. `letra` is the version letter of the timetable.
    EmparejadorRegen(std::vector<TSesion>& viejas, char letra);

    // Matches the old ring starting at record y (n members) in the pass;
    // returns the weakest mask met (0: no new ring matches) and fills the
    // pairs. The legacy form may pair several new parts with one old
    // record and gives the size of the new ring in n.
    int EmparejarAnillo(int y, int& n, int pasada, ParesRegen& pares);

    // While set, a real old record matches only a new record of its own
    // subject line.
    void SoloMismaLinea(bool si) { mismaLinea_ = si; }

    bool Moderna() const { return letra_ >= 'E'; }

private:
    struct Clave {
        std::array<int32_t, 7> v;
        bool operator==(const Clave&) const = default;
    };
    struct HashClave {
        std::size_t operator()(const Clave& c) const;
    };
    using Indice = std::unordered_map<Clave, std::vector<int32_t>, HashClave>;

    template <class Comparar>
    auto DeLaLinea(Comparar&& comparar) const;
    static Clave ClaveExacta(const TSesion& s);
    static Clave ClaveCampo(const TSesion& s, int campo);
    const std::vector<int32_t>* Lista(const Indice& indice, const Clave& clave) const;

    template <class Visitar>
    void Candidatos(const TSesion& y, int pasada, Visitar&& visitar) const;
    template <class Comparar, class Fuente>
    int Emparejar(int y, int n, int pasada, ParesRegen& pares, Comparar&& comparar, bool desdeHallada,
                  Fuente&& candidatos);
    int EmparejarAnilloSeparado(int y, int n, int pasada, ParesRegen& pares);
    int EmparejarAnilloAntiguo(int y, int& n, int pasada, ParesRegen& pares);

    std::vector<TSesion>& viejas_;
    char letra_;
    bool mismaLinea_ = false;
    Indice exactas_;
    Indice campos_;
    std::vector<int32_t> rellenos_;
};

// Members of the ring of new record i (at most 1000 steps) and its lowest
// index; 0 members when the walk does not come back.
struct MedidaAnillo {
    int miembros = 0;
    int menor = 0;
};
MedidaAnillo MedirAnillo(int i);

}  // namespace medranto
