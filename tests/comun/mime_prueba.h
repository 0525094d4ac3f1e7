// Test helper: reads back a MIME message: its parts, their headers and
// their base64 bodies decoded.
#pragma once

#include <string>
#include <vector>

namespace medranto::mime_prueba {

// Collects six bits per alphabet character and emits a byte as soon as eight are waiting, so
// "TWFu" gives "Man"; bits left over at the end are dropped.
inline std::string Decodificar64(const std::string& texto) {
    static const std::string tabla = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned valor = 0;
    int bits = 0;
    for (char c : texto) {
        const auto i = tabla.find(c);
        if (i == std::string::npos) continue;  // line breaks and padding
        // Never cleared: bits already emitted shift off the top, and the 0xFF mask below hides
        // those still there.
        valor = (valor << 6) | static_cast<unsigned>(i);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((valor >> bits) & 0xFF);
        }
    }
    return bytes;
}

struct Parte {
    std::string cabeceras;  // with their CRLFs
    std::string cuerpo;     // as sent
    // The name is matched case-sensitively and its first occurrence wins; the value runs to the
    // next CRLF, and an absent header gives an empty string.
    std::string Cabecera(const std::string& nombre) const {
        const auto i = cabeceras.find(nombre + ": ");
        if (i == std::string::npos) return {};
        const auto fin = cabeceras.find("\r\n", i);
        return cabeceras.substr(i + nombre.size() + 2, fin - i - nombre.size() - 2);
    }
    std::string Decodificado() const { return Decodificar64(cuerpo); }
};

inline Parte Dividir(const std::string& texto) {
    const auto corte = texto.find("\r\n\r\n");
    if (corte == std::string::npos) return {texto, {}};
    // The +2 keeps the last header's CRLF, where Cabecera ends its value; the +4 skips the blank
    // line too.
    return {texto.substr(0, corte + 2), texto.substr(corte + 4)};
}

// The parts between the boundaries (the whole message when it has none).
inline std::vector<Parte> Partes(const std::string& mensaje, const std::string& frontera) {
    std::vector<Parte> partes;
    const std::string separador = "--" + frontera + "\r\n";
    auto i = mensaje.find(separador);
    if (i == std::string::npos) return {Dividir(mensaje)};
    while (i != std::string::npos) {
        const auto inicio = i + separador.size();
        // Searched without the CRLF, so that the closing "--frontera--" also ends a part.
        auto fin = mensaje.find("--" + frontera, inicio);
        if (fin == std::string::npos) break;
        partes.push_back(Dividir(mensaje.substr(inicio, fin - inicio)));
        // That closing mark fails this comparison, which ends the loop.
        i = mensaje.compare(fin, separador.size(), separador) == 0 ? fin : std::string::npos;
    }
    return partes;
}

}  // namespace medranto::mime_prueba
