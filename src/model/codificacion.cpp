#include "model/codificacion.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace medranto {

namespace {

// Unicode code points of bytes 0x80..0x9F in Windows-1252 (undefined bytes
// keep their C1 code point).
constexpr std::array<char32_t, 32> kAlto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t PuntoDe(unsigned char b) { return (b >= 0x80 && b < 0xA0) ? kAlto[b - 0x80] : b; }

// The byte of a code point, '?' (and `exacto` cleared) when 1252 has none.
char ByteDe(char32_t cp, bool& exacto) {
    if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kAlto.size(); ++i)
        if (kAlto[i] == cp) return static_cast<char>(0x80 + i);
    exacto = false;
    return '?';
}

void AnadirUtf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; an invalid byte yields U+FFFD and advances one.
// A sequence longer than its code point needs (0xC0 0xAF for '/'), a
// surrogate or a code point past U+10FFFF is invalid: read as a character,
// two different stored texts would become one.
char32_t SiguienteUtf8(std::string_view s, std::size_t& i) {
    static constexpr char32_t kMinimo[] = {0, 0x80, 0x800, 0x10000};
    unsigned char b = static_cast<unsigned char>(s[i]);
    int resto = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (resto == 0) {
        ++i;
        return b;
    }
    if (resto < 0 || i + resto >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = b & (0x3F >> resto);
    for (int k = 1; k <= resto; ++k) {
        unsigned char c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < kMinimo[resto] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += 1 + resto;
    return cp;
}

}  // namespace

std::string Utf8DesdeAnsi(std::string_view ansi) {
    std::string s;
    s.reserve(ansi.size() + ansi.size() / 4);
    for (char c : ansi) AnadirUtf8(s, PuntoDe(static_cast<unsigned char>(c)));
    return s;
}

std::string AnsiDesdeUtf8(std::string_view utf8, bool& exacto) {
    std::string s;
    s.reserve(utf8.size());
    exacto = true;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = SiguienteUtf8(utf8, i);  // U+FFFD for an invalid byte, not in 1252
        s += ByteDe(cp == 0 ? 0xFFFD : cp, exacto);
    }
    return s;
}

std::string AnsiDesdeUtf8(std::string_view utf8) {
    bool exacto = true;
    return AnsiDesdeUtf8(utf8, exacto);
}

char* ConvertirAAnsiN(char* destino, const char16_t* origen, std::size_t tamano) {
    if (tamano == 0) return destino;
    std::size_t n = 0;
    for (; origen && origen[n] && n + 1 < tamano; ++n)
        destino[n] = origen[n] < 256 ? static_cast<char>(origen[n]) : '?';
    destino[n] = 0;
    return destino;
}

char* ConvertirAAnsi(char* destino, const char16_t* origen) {
    return ConvertirAAnsiN(destino, origen, static_cast<std::size_t>(-1));
}

std::string QuitarAcentos(std::string_view texto) {
    // Pairs of Windows-1252 characters and their replacement.
    static const char* const kOrigen =
        "\xE1\xE9\xED\xF3\xFA\xE4\xEB\xEF\xF6\xFC\xE2\xEA\xEE\xF4\xFB\xE0\xE8\xEC\xF2\xF9"
        "\xC1\xC9\xCD\xD3\xDA\xC4\xCB\xCF\xD6\xDC\xC2\xCA\xCE\xD4\xDB\xC0\xC8\xCC\xD2\xD9"
        "\xF1\xD1\xE7\xC7";
    static const char* const kDestino =
        "aeiouaeiouaeiouaeiou"
        "AEIOUAEIOUAEIOUAEIOU"
        "nNcC";
    static const char* const kSimbolos = "\xAA\xBA!\xA1|#$~%&\xAC/')(=?\xBF][+*}{,;><:@\x80";
    std::string r(texto);
    for (char& c : r) {
        if (c == 0) continue;
        if (const char* p = std::strchr(kOrigen, c)) {
            c = kDestino[p - kOrigen];
        } else if (std::strchr(kSimbolos, c)) {
            c = '-';
        }
    }
    return r;
}

}  // namespace medranto
