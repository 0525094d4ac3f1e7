/*
 * Converts session records and connection-matrix cells between their in-memory structs and
 * fixed-size byte images. One visitor per record type walks a layout table and the struct's
 * members in step and hands each pair to a writer or a reader, so encoding and decoding share a
 * single field order. The encoders clear the destination before writing; the decoders fill a new
 * struct and return it. A layout table and its visitor have to be changed together.
 */
#include "model/registros_binarios.h"

#include <algorithm>
#include <cassert>

#include "model/binario.h"

namespace medranto {

namespace {

// Session record layout: offset and size of each field, in stored order.
constexpr CampoBinario kCamposSesion[] = {
    {0, 4},  {4, 4},  {8, 4},  {12, 4}, {16, 4}, {20, 4}, {24, 4}, {28, 4}, {32, 4},
    {36, 4}, {40, 4}, {44, 4}, {48, 4}, {52, 4}, {56, 1}, {60, 4}, {64, 1}, {68, 4},
    {72, 1}, {74, 2}, {76, 2}, {78, 2}, {80, 2}, {82, 1}, {84, 2}, {86, 2}, {88, 2},
    {90, 1}, {91, 1}, {92, 1}, {96, 4}, {100, 1}};
static_assert(DisposicionValida(kCamposSesion, TamanoSesion));
// Has to equal the number of f calls in VisitarSesion, which uses up one entry per member.
static_assert(std::size(kCamposSesion) == 32);

// Connection cell layout (offset 5 is a reserved byte).
constexpr CampoBinario kCamposCelda[] = {{0, 4}, {4, 1}, {5, 1}, {6, 2}, {8, 2}, {10, 2},
                                         {12, 2}, {14, 2}, {16, 4}, {20, 4}};
static_assert(DisposicionValida(kCamposCelda, TamanoCeldaConex));
static_assert(kCamposCelda[std::size(kCamposCelda) - 1].fin() == TamanoCeldaConex);

// A matrix level or position: an int in memory, one byte in the record,
// where 255 means none. A position the byte cannot hold is stored as none.
template <typename I>
struct PosicionEnByte {
    // A reference, so that Lector can store the decoded value through the temporary that EnByte
    // returns.
    I& valor;
};
template <typename I>
PosicionEnByte<I> EnByte(I& valor) {
    return {valor};
}
constexpr uint8_t kSinPosicion = 255;

// Calls f(field, member) for each stored field of a session, in layout order.
template <typename S, typename F>
void VisitarSesion(S& s, F&& f) {
    const CampoBinario* c = kCamposSesion;
    // Members pair with table entries purely by position. Two members of equal size put in the
    // wrong order would still satisfy the size asserts.
    f(*c++, s.asignatura); f(*c++, s.nomAsig); f(*c++, s.grupo); f(*c++, s.prof);
    f(*c++, s.profElegido); f(*c++, s.profElegidoGuardado); f(*c++, s.aula);
    f(*c++, s.aulaElegida); f(*c++, s.aulaElegidaGuardada); f(*c++, s.grupoReasig);
    f(*c++, s.profReasig); f(*c++, s.aulaReasig); f(*c++, s.lineaPlan); f(*c++, s.siguiente);
    f(*c++, s.flags); f(*c++, s.hora); f(*c++, s.duracion); f(*c++, s.nalum); f(*c++, s.tipo);
    f(*c++, s.desplazamiento); f(*c++, s.parte); f(*c++, s.numPartes); f(*c++, s.bloque);
    f(*c++, s.edificio); f(*c++, s.ncon); f(*c++, s.nconflex); f(*c++, s.nivelcon);
    f(*c++, s.separada); f(*c++, EnByte(s.filaConex)); f(*c++, EnByte(s.columnaConex));
    f(*c++, s.marcaRegenerar); f(*c++, s.banda);
    assert(c == std::end(kCamposSesion));
}

template <typename C, typename F>
void VisitarCelda(C& c, F&& f) {
    const CampoBinario* k = kCamposCelda;
    f(*k++, c.Asignatura); f(*k++, c.Paso); f(*k++, c.reservado); f(*k++, c.Parte);
    f(*k++, c.NumPartes); f(*k++, c.Desplazamiento); f(*k++, c.NumConex);
    f(*k++, c.GrupoCeldas); f(*k++, c.HoraSesion); f(*k++, c.Sesion);
    assert(k == std::end(kCamposCelda));
}

struct Escritor {
    uint8_t* destino;
    template <typename T>
    void operator()(const CampoBinario& campo, const T& valor) const {
        assert(campo.tamano == sizeof(T));
        EscribirLE(destino + campo.desplazamiento, valor);
    }
    // More specialised than the template above, so the two matrix positions come here and are
    // narrowed to one byte.
    template <typename I>
    void operator()(const CampoBinario& campo, PosicionEnByte<I> p) const {
        assert(campo.tamano == 1);
        // The largest position kept is 254; -1, 255 and 300 are all stored as 255.
        destino[campo.desplazamiento] = p.valor >= 0 && p.valor < kSinPosicion ? static_cast<uint8_t>(p.valor) : kSinPosicion;
    }
};

struct Lector {
    const uint8_t* origen;
    template <typename T>
    void operator()(const CampoBinario& campo, T& valor) const {
        assert(campo.tamano == sizeof(T));
        valor = LeerLE<T>(origen + campo.desplazamiento);
    }
    template <typename I>
    void operator()(const CampoBinario& campo, PosicionEnByte<I> p) const {
        assert(campo.tamano == 1);
        const uint8_t b = origen[campo.desplazamiento];
        // Byte 7 reads back as 7 and byte 255 as -1, so a position that did not fit returns as
        // none.
        p.valor = b == kSinPosicion ? -1 : b;
    }
};

}  // namespace

void CodificarSesion(const TSesion& s, std::span<uint8_t, TamanoSesion> destino) {
    // Clears the gaps between fields, such as bytes 57 to 59 after the one-byte flags, so that
    // equal sessions give equal images.
    std::fill(destino.begin(), destino.end(), 0);
    VisitarSesion(s, Escritor{destino.data()});
}

TSesion DecodificarSesion(std::span<const uint8_t, TamanoSesion> origen) {
    TSesion s;
    VisitarSesion(s, Lector{origen.data()});
    return s;
}

void CodificarCeldaConex(const TCeldaConex& c, std::span<uint8_t, TamanoCeldaConex> destino) {
    std::fill(destino.begin(), destino.end(), 0);
    VisitarCelda(c, Escritor{destino.data()});
}

TCeldaConex DecodificarCeldaConex(std::span<const uint8_t, TamanoCeldaConex> origen) {
    TCeldaConex c;
    VisitarCelda(c, Lector{origen.data()});
    return c;
}

}  // namespace medranto
