/*
 * Loads a whole file into memory and walks through it with one position, pos_. The text header is
 * taken word by word or number by number, and the binary records after it as pointers into the
 * buffer. Once a record is missing the position stays at the end, so callers may stop at the first
 * failure or go on and fail again. Separate helpers find a file whatever the case of its name and
 * check the version token.
 */
#include "exchange/antiguos/lectura_antigua.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <strings.h>

namespace medranto {

namespace {

// A longer word is cut here, and its remaining bytes are left for the next read.
constexpr std::size_t kPalabraMaxima = 64;

bool Blanco(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool LectorAntiguo::Cargar(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return false;
    datos_.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    pos_ = 0;
    return !f.bad();
}

void LectorAntiguo::SaltarBlancos() {
    while (pos_ < datos_.size() && Blanco(datos_[pos_])) ++pos_;
}

std::string LectorAntiguo::Palabra() {
    SaltarBlancos();
    std::string palabra;
    while (pos_ < datos_.size() && !Blanco(datos_[pos_]) && palabra.size() < kPalabraMaxima)
        palabra.push_back(static_cast<char>(datos_[pos_++]));
    return palabra;
}

bool LectorAntiguo::Entero(int32_t& valor) {
    SaltarBlancos();
    std::size_t i = pos_;
    const bool negativo = i < datos_.size() && datos_[i] == '-';
    if (i < datos_.size() && (datos_[i] == '-' || datos_[i] == '+')) ++i;
    int64_t n = 0;
    const std::size_t inicio = i;
    for (; i < datos_.size() && std::isdigit(datos_[i]); ++i) {
        n = n * 10 + (datos_[i] - '0');
        // Stops before the 64-bit sum can overflow. One above the maximum is let through for
        // -2147483648; without the minus sign, the test below refuses it.
        if (n > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
    }
    if (i == inicio) return false;
    if (negativo) n = -n;
    if (n > std::numeric_limits<int32_t>::max()) return false;
    valor = static_cast<int32_t>(n);
    // Only a success moves past the digits, though blanks skipped on the way stay skipped.
    pos_ = i;
    return true;
}

// The pointer leads into datos_ and is good only until the next Cargar or the end of the reader.
const uint8_t* LectorAntiguo::Registro(std::size_t n) {
    if (n > Quedan()) {
        pos_ = datos_.size();
        return nullptr;
    }
    const uint8_t* p = datos_.data() + pos_;
    pos_ += n;
    return p;
}

std::string ArchivoEnCualquierCaso(const std::string& ruta) {
    namespace fs = std::filesystem;
    const fs::path buscado(ruta);
    std::error_code ec;
    if (fs::exists(buscado, ec)) return ruta;
    // A bare name has no parent, so the current folder is searched and a match comes back as
    // "./NAME".
    const fs::path carpeta = buscado.has_parent_path() ? buscado.parent_path() : fs::path(".");
    const std::string nombre = buscado.filename().string();
    std::string hallado;
    for (fs::directory_iterator e(carpeta, ec); !ec && e != fs::directory_iterator(); e.increment(ec)) {
        const std::string otro = e->path().filename().string();
        // Folder order is unspecified; keeping the smallest name makes the choice repeatable.
        if (strcasecmp(otro.c_str(), nombre.c_str()) == 0 && (hallado.empty() || otro < hallado)) hallado = otro;
    }
    return hallado.empty() ? ruta : (carpeta / hallado).string();
}

char LetraVersion(const std::string& token) { return token.size() > 8 ? token[8] : 0; }

bool TokenValido(const std::string& token, char minima) {
    // Through signed char, bytes from 128 up are negative and fail the minimum on every platform.
    return token.size() > 8 && strncasecmp(token.c_str(), "QUILDA-V", 8) == 0 &&
           static_cast<signed char>(token[8]) >= minima;
}

}  // namespace medranto
