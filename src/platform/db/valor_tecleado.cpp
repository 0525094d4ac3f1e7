/*
 * Turns typed text into a Valor according to the affinity of the declared type. ValorTecleado
 * strips the blanks around numeric input and hands it to Entero or Real, which accept it only when
 * it is a number to its last character; other types keep the text, cut to the length
 * LargoDeclarado finds. Refused input is nullopt, which is distinct from the null value of an
 * empty number.
 */
#include "platform/db/valor_tecleado.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace medranto {

namespace {

std::string_view SinBlancos(std::string_view s) {
    const std::size_t i = s.find_first_not_of(' ');
    if (i == std::string_view::npos) return {};
    return s.substr(i, s.find_last_not_of(' ') - i + 1);
}

std::optional<Valor> Entero(std::string_view s) {
    // from_chars accepts no leading plus, so it is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int32_t n = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // Trailing characters and overflow fail alike: 12x and 3000000000 both give nullopt.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return Valor::Entero(n);
}

std::optional<Valor> Real(std::string_view s) {
    std::string punto(s);
    // 1,5 reads as 1.5, but 1.234,5 becomes 1.234.5 and is refused, because parsing stops at the
    // second point.
    for (char& c : punto)
        if (c == ',') c = '.';
    if (!punto.empty() && punto.front() == '+') punto.erase(0, 1);
    double x = 0;
    const char* fin = punto.data() + punto.size();
    const auto [p, ec] = std::from_chars(punto.data(), fin, x);
    if (punto.empty() || ec != std::errc() || p != fin) return std::nullopt;
    return Valor::Real(x);
}

}  // namespace

int LargoDeclarado(std::string_view tipo) {
    if (AfinidadDe(tipo) != Afinidad::Texto) return 0;
    const std::size_t abre = tipo.find('('), cierra = tipo.find(')');
    if (abre == std::string_view::npos || cierra == std::string_view::npos || cierra <= abre + 1) return 0;
    int n = 0;
    const auto [p, ec] = std::from_chars(tipo.data() + abre + 1, tipo.data() + cierra, n);
    // TEXT(20) gives 20 and TEXT(x) gives 0, which ValorTecleado takes as no limit.
    return ec == std::errc() && p == tipo.data() + cierra && n > 0 ? n : 0;
}

// Counts code points, not bytes: "año" cut to 2 keeps 3 bytes, since the ñ takes two.
std::string CortarUtf8(std::string_view utf8, int caracteres) {
    std::size_t i = 0;
    for (int n = 0; i < utf8.size(); ++n) {
        if (n == caracteres) return std::string(utf8.substr(0, i));
        ++i;
        while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;  // continuation bytes
    }
    return std::string(utf8);
}

std::optional<Valor> ValorTecleado(std::string_view tipo, std::string_view utf8) {
    const Afinidad afinidad = AfinidadDe(tipo);
    if (afinidad == Afinidad::Entero || afinidad == Afinidad::Real) {
        const std::string_view numero = SinBlancos(utf8);
        if (numero.empty()) return Valor::Nulo();
        return afinidad == Afinidad::Entero ? Entero(numero) : Real(numero);
    }
    const int largo = LargoDeclarado(tipo);
    return Valor::Texto(largo > 0 ? CortarUtf8(utf8, largo) : std::string(utf8));
}

}  // namespace medranto
