/*
 * Turns outside text into bare file names and finds names that do not clash. NombreArchivoSeguro
 * is the common step: it cuts the text, then replaces bytes one for one, so the length stays
 * bounded. The two callers add "-2", "-3" and the extension after that, one comparing with names
 * already given out, the other with the disk.
 */
#include "app/nombres_archivo.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace medranto {

namespace {

constexpr std::size_t kLargoMaximo = 200;
constexpr std::string_view kProhibidos = "/\\:*?\"<>|";

bool Prohibido(unsigned char c) { return c < 0x20 || c == 0x7F || kProhibidos.find(static_cast<char>(c)) != std::string_view::npos; }

// Cut at `largo` bytes, back to the start of a UTF-8 character.
std::string Acotar(std::string s, std::size_t largo) {
    if (s.size() <= largo) return s;
    std::size_t fin = largo;
    while (fin > 0 && (static_cast<unsigned char>(s[fin]) & 0xC0) == 0x80) --fin;
    s.resize(fin);
    return s;
}

std::string Minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string ConSufijo(const std::string& base, int n) { return n == 1 ? base : base + "-" + std::to_string(n); }

}  // namespace

std::string NombreArchivoSeguro(std::string_view texto) {
    std::string r = Acotar(std::string(texto), kLargoMaximo);
    for (char& c : r)
        if (Prohibido(static_cast<unsigned char>(c))) c = '_';
    for (char& c : r) {
        if (c != '.') break;
        c = '_';
    }
    return r.empty() ? "_" : r;
}

NombresEnCarpeta::NombresEnCarpeta(std::string carpeta) : carpeta_(std::move(carpeta)) {}

std::string NombresEnCarpeta::Ruta(std::string_view texto, std::string_view extension) {
    const std::string base = NombreArchivoSeguro(texto);
    std::string nombre;
    for (int n = 1;; ++n) {
        nombre = ConSufijo(base, n) + std::string(extension);
        // The insert fails when the lower-case name was given before: after "Ana.pdf", the text
        // "ANA" yields "ANA-2.pdf".
        if (usados_.insert(Minusculas(nombre)).second) break;
    }
    return (std::filesystem::path(carpeta_) / nombre).string();
}

std::string RutaLibre(const std::string& carpeta, std::string_view base, std::string_view extension) {
    const std::string seguro = NombreArchivoSeguro(base);
    std::error_code ec;
    for (int n = 1;; ++n) {
        const std::filesystem::path ruta = std::filesystem::path(carpeta) / (ConSufijo(seguro, n) + std::string(extension));
        // The link itself is examined, not its target, so a dangling link also counts as a taken
        // name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(ruta, ec))) return ruta.string();
    }
}

}  // namespace medranto
