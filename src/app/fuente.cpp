/*
 * Converts a font to and from its fixed 64-byte record. Both directions take their offsets from
 * the same field constants, whose layout is checked when compiling, so a field moved there moves
 * for writing and reading alike. Reading also limits the size and the style bits, while writing
 * stores them as they are.
 */
#include "app/fuente.h"

#include <algorithm>
#include <cstring>

#include "model/binario.h"

namespace medranto {

namespace {

constexpr CampoBinario kColor{0, 4};
constexpr CampoBinario kNombre{4, 52};
constexpr CampoBinario kTamano{56, 4};
constexpr CampoBinario kEstilo{60, 1};
constexpr CampoBinario kCamposFuente[] = {kColor, kNombre, kTamano, kEstilo};
static_assert(DisposicionValida(kCamposFuente, TamanoFuente));
// CodificarFuente copies this many bytes straight out of Nombre, so a smaller capacity would make
// it read past the text.
static_assert(kNombre.tamano == decltype(TFuente::Nombre)::capacidad);

}  // namespace

TFuente FuentePorDefecto() {
    TFuente f;
    f.Nombre.asignar("Arial");
    f.Tamano = 10;
    return f;
}

void CodificarFuente(const TFuente& f, std::span<uint8_t, TamanoFuente> destino) {
    // Gives the spare bytes 61 to 63 a fixed value, since no field below writes them.
    std::fill(destino.begin(), destino.end(), 0);
    EscribirLE(destino.data() + kColor.desplazamiento, f.Color);
    std::memcpy(destino.data() + kNombre.desplazamiento, f.Nombre.str(), kNombre.tamano);
    EscribirLE(destino.data() + kTamano.desplazamiento, f.Tamano);
    destino[kEstilo.desplazamiento] = f.Estilo;
}

TFuente DecodificarFuente(std::span<const uint8_t, TamanoFuente> origen) {
    TFuente f;
    f.Color = LeerLE<int32_t>(origen.data() + kColor.desplazamiento);
    f.Nombre.asignar(reinterpret_cast<const char*>(origen.data() + kNombre.desplazamiento), kNombre.tamano);
    f.Tamano = LeerLE<int32_t>(origen.data() + kTamano.desplazamiento);
    if (f.Tamano > TamanoFuenteMaximo) f.Tamano = 0;
    f.Estilo = origen[kEstilo.desplazamiento] & EstilosValidos;
    return f;
}

}  // namespace medranto
