/*
 * Handles every table of the model through one tuple of member pointers, so that copying and
 * putting back treat them alike. The constructor copies the header part and builds one trimmed
 * copy per table; Reponer writes the header and then the tables back, matching copies and pointers
 * by their position in kTablas.
 */
#include "model/copia_modelo.h"

#include <cstddef>
#include <tuple>
#include <utility>

namespace medranto {

namespace {

// Every table of the model. A table added to the model is added here: the
// size check below fails until it is.
constexpr auto kTablas = std::make_tuple(
    &TModelo::NomAsigs, &TModelo::Profes, &TModelo::Grupos, &TModelo::Aulas, &TModelo::Asignaturas,
    &TModelo::Sesiones, &TModelo::TextosCelda, &TModelo::AsigProfs, &TModelo::AsigDeparts, &TModelo::Conciertos,
    &TModelo::Comentarios, &TModelo::Conexiones, &TModelo::CopiaConexiones, &TModelo::ListasCambios,
    &TModelo::RegistroDeshacer, &TModelo::celdasProfes, &TModelo::celdasGrupos, &TModelo::celdasAulas);
using TPunteros = std::remove_const_t<decltype(kTablas)>;
constexpr std::size_t kNumTablas = std::tuple_size_v<TPunteros>;

template <class P>
struct Tabla;
template <class T, std::size_t N>
struct Tabla<std::array<T, N> TModelo::*> {
    using recorte = typename RecorteDe<std::array<T, N>>::tipo;
    static constexpr std::size_t bytes = sizeof(std::array<T, N>);
};

template <class Punteros>
struct Recortes;
template <class... P>
struct Recortes<std::tuple<P...>> {
    using tipo = std::tuple<typename Tabla<P>::recorte...>;
    static constexpr std::size_t bytes = (Tabla<P>::bytes + ...);
};

// The members may be padded to their alignment, which is far less than any table.
constexpr std::size_t kListados = sizeof(TCabeceraModelo) + Recortes<TPunteros>::bytes;
// The sum leaves out padding, so the model may exceed it by less than one maximum alignment per
// table. A table missing from kTablas adds more than that and stops the build.
static_assert(sizeof(TModelo) >= kListados && sizeof(TModelo) - kListados < kNumTablas * alignof(std::max_align_t),
              "every table of TModelo must be listed in kTablas");

}  // namespace

struct CopiaModelo::Tablas {
    explicit Tablas(const TModelo& m)
        : recortes(std::apply([&](auto... p) { return Recortes<TPunteros>::tipo(m.*p...); }, kTablas)) {}
    Recortes<TPunteros>::tipo recortes;
};

CopiaModelo::CopiaModelo(const TModelo& m) : cabecera_(m), tablas_(std::make_unique<Tablas>(m)) {}

// Defined where Tablas is complete, as the unique_ptr needs in order to delete it.
CopiaModelo::~CopiaModelo() = default;

void CopiaModelo::Reponer(TModelo& m) const {
    // Assigns the header base only. The tables are not part of it and follow one by one.
    static_cast<TCabeceraModelo&>(m) = cabecera_;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (std::get<I>(tablas_->recortes).Reponer(m.*std::get<I>(kTablas)), ...);
    }(std::make_index_sequence<kNumTablas>{});
}

std::size_t CopiaModelo::Copiados() const {
    return std::apply([](const auto&... t) { return (t.Copiados() + ...); }, tablas_->recortes);
}

}  // namespace medranto
