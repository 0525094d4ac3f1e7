// Stored byte images of the session record (blob of table SOL) and of the
// connection-matrix cell (inside blob MATSES of table CONEX).
#pragma once

#include <cstdint>
#include <span>

#include "model/modelo.h"

namespace medranto {

constexpr std::size_t TamanoSesion = 104;
constexpr std::size_t TamanoCeldaConex = 24;

void CodificarSesion(const TSesion& s, std::span<uint8_t, TamanoSesion> destino);
TSesion DecodificarSesion(std::span<const uint8_t, TamanoSesion> origen);

void CodificarCeldaConex(const TCeldaConex& c, std::span<uint8_t, TamanoCeldaConex> destino);
TCeldaConex DecodificarCeldaConex(std::span<const uint8_t, TamanoCeldaConex> origen);

}  // namespace medranto
