// A font as the layouts and the settings files keep it, and its stored
// 64-byte record: colour int32, name (52 bytes of 8-bit text), size in
// points int32, style byte, three spare bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/texto.h"

namespace medranto {

constexpr uint8_t EstiloNegrita = 1;
constexpr uint8_t EstiloCursiva = 2;
constexpr uint8_t EstiloSubrayado = 4;
constexpr uint8_t EstiloTachado = 8;
constexpr uint8_t EstilosValidos = EstiloNegrita | EstiloCursiva | EstiloSubrayado | EstiloTachado;

constexpr std::size_t TamanoFuente = 64;
// The largest size in points a stored font keeps; Qt draws no text at all
// in a font of a size far past it.
constexpr int32_t TamanoFuenteMaximo = 1000;

struct TFuente {
    int32_t Color = 0;  // the platform colour value; 0 is black
    Texto<52> Nombre;   // Windows-1252
    int32_t Tamano = 0; // points
    uint8_t Estilo = 0; // EstiloNegrita | EstiloCursiva | ...
    bool operator==(const TFuente& o) const {
        return Color == o.Color && Nombre == o.Nombre && Tamano == o.Tamano && Estilo == o.Estilo;
    }
};

// "Arial", 10 points, black, no style: the font the layout defaults use.
TFuente FuentePorDefecto();

void CodificarFuente(const TFuente& f, std::span<uint8_t, TamanoFuente> destino);
// The name is cut to 51 characters and terminated; unknown style bits are
// dropped; a size past TamanoFuenteMaximo reads as none (0), which keeps
// the size of the font it is laid over.
TFuente DecodificarFuente(std::span<const uint8_t, TamanoFuente> origen);

}  // namespace medranto
