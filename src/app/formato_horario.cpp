/*
 * Maps the settings, free texts and connection matrices of a timetable file to and from the model.
 * The key functions share one index k, so a caller can walk the keys and get the name, the field
 * and the range of the same one; the order of kClaves and of the pointer table must stay in step.
 * The decoders read the offsets the encoders write and accept blobs that end early.
 */
#include "app/formato_horario.h"

#include <algorithm>
#include <strings.h>

#include "model/registros_binarios.h"

namespace medranto {

Texto<20> VersionArchivo;

namespace {

constexpr const char* kClaves[NumClavesConfig] = {
    "nDias", "nHoras", "Corte1", "Corte2", "Corte3", "Corte4", "Corte5", "Corte6",
    "maxPrDia", "minPrDia", "usarMediasHoras", "ponerEnterasEnMedias", "usarPrGrAs", "usarProfIndet",
    "usarAulaIndet", "usarConexFlex", "UsarMacrosPref", "NoNuevosNomasgProfGrupAula", "usarAulasAlter",
    "usarBandas", "usarNombresAsig", "usarConcierto"};

}  // namespace

bool VersionCompatible(std::string_view version) {
    // The length is tested first because index 8 is read and a string_view need not be terminated.
    // As signed bytes, characters from 0x80 up are negative and fail, while 'X' (88) passes
    // against '2' (50).
    return version.size() >= 9 && strncasecmp(version.data(), "QUILDA-V", 8) == 0 &&
           static_cast<int8_t>(version[8]) >= '2';
}

const char* NombreClaveConfig(int k) { return kClaves[k]; }

std::optional<RangoClave> RangoClaveConfig(int k) {
    constexpr int kPrimerLimite = 8, kPrimerInterruptor = 10;
    if (k < kPrimerLimite) return std::nullopt;
    return RangoClave{0, k < kPrimerInterruptor ? MaxHoras : 1};
}

int32_t& ValorClaveConfig(TModelo& m, int k) {
    // Key 2 is Corte[0] and key 7 is Corte[5]. Returning here keeps the null entries of the table
    // below from being dereferenced.
    if (k >= 2 && k < 8) return m.Corte[k - 2];
    int32_t* const valores[NumClavesConfig] = {
        &m.nDias, &m.nHoras, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        &m.maxPrDia, &m.minPrDia, &m.usarMediasHoras, &m.ponerEnterasEnMedias, &m.usarPrGrAs, &m.usarProfIndet,
        &m.usarAulaIndet, &m.usarConexFlex, &m.UsarMacrosPref, &m.NoNuevosNomasgProfGrupAula, &m.usarAulasAlter,
        &m.usarBandas, &m.usarNombresAsig, &m.usarConcierto};
    return *valores[k];
}

std::string CodificarTextosCelda(const TTextoCelda& t) {
    std::string blob;
    blob.reserve(TamanoTextosCelda);
    for (const auto& texto : t.textos) blob.append(texto.c.data(), texto.c.size());
    return blob;
}

void DecodificarTextosCelda(std::string_view blob, TTextoCelda& t) {
    for (std::size_t k = 0; k < t.textos.size(); ++k) {
        const std::size_t desde = k * 26;
        t.textos[k].limpiar();
        // At most 25 bytes are taken, which leaves room for the terminator. A 30-byte blob offers
        // text 0 its first 25 bytes and text 1 the 4 from offset 26; the others stay empty.
        if (desde < blob.size()) t.textos[k].asignar(blob.data() + desde, std::min<std::size_t>(25, blob.size() - desde));
    }
}

std::string CodificarMatriz(const TConexion& c) {
    const std::size_t celdas = static_cast<std::size_t>(c.NFil + 1) * c.NCol;
    // With NFil 2 and NCol 10 this is 30 cells, or 721 bytes; cells past the end of Matriz stay
    // zero.
    std::string blob(celdas * TamanoCeldaConex + 1, '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(blob.data());
    for (std::size_t i = 0; i < celdas && i < c.Matriz.size(); ++i)
        CodificarCeldaConex(c.Matriz[i], std::span<uint8_t, TamanoCeldaConex>(bytes + i * TamanoCeldaConex, TamanoCeldaConex));
    return blob;
}

void DecodificarMatriz(std::string_view blob, TConexion& c) {
    // The smallest of the three bounds keeps both the read and the write in range. The division
    // drops the pad byte: 721 / 24 is 30.
    const std::size_t celdas = std::min({static_cast<std::size_t>(c.NFil + 1) * c.NCol, c.Matriz.size(),
                                         blob.size() / TamanoCeldaConex});
    const auto* bytes = reinterpret_cast<const uint8_t*>(blob.data());
    for (std::size_t i = 0; i < celdas; ++i)
        c.Matriz[i] = DecodificarCeldaConex(
            std::span<const uint8_t, TamanoCeldaConex>(bytes + i * TamanoCeldaConex, TamanoCeldaConex));
}

}  // namespace medranto
