/*
 * Builds an e-mail message as one string. `ComponerMensaje` writes the headers and then either the
 * text alone or a multipart body with the text first and the attachments after it; each goes
 * through `Parte`, which encodes its bytes in base64 lines. A subject or file name that is not
 * plain ASCII is encoded by its own rule, as encoded words or percent-encoded bytes. The functions
 * share no state, and only `FechaCorreo` reads the clock, so composing with the same arguments
 * gives the same message.
 */
#include "platform/net/mensaje_correo.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace medranto {

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs up to three bytes into a 24-bit number and writes it as four groups of six bits, with '='
// for groups that no byte reaches. "M" (0x4D) gives the groups 19 and 16, hence "TQ==".
std::string Base64(std::string_view b) {
    std::string s;
    s.reserve((b.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < b.size(); i += 3) {
        const std::size_t n = b.size() - i < 3 ? b.size() - i : 3;
        unsigned v = static_cast<unsigned char>(b[i]) << 16;
        if (n > 1) v |= static_cast<unsigned char>(b[i + 1]) << 8;
        if (n > 2) v |= static_cast<unsigned char>(b[i + 2]);
        s += kBase64[(v >> 18) & 63];
        s += kBase64[(v >> 12) & 63];
        s += n > 1 ? kBase64[(v >> 6) & 63] : '=';
        s += n > 2 ? kBase64[v & 63] : '=';
    }
    return s;
}

// CR, LF and tab fail too, so a subject with a line break gets encoded instead of splitting the
// header. An empty text passes.
bool EsAsciiImprimible(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Length of the UTF-8 character that starts with byte c (1 for a stray byte).
std::size_t LargoCaracter(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// A file name for the attachment headers: quoted when plain, else the
// extended form with its bytes percent-encoded.
std::string ParametroNombre(const char* clave, std::string_view nombre) {
    // A quote or a backslash would need escaping between quotes, so it also leads to the extended
    // form. With the key `name`, "año.pdf" becomes name*=UTF-8''a%C3%B1o.pdf.
    if (EsAsciiImprimible(nombre) && nombre.find_first_of("\"\\") == std::string_view::npos)
        return std::string(clave) + "=\"" + std::string(nombre) + "\"";
    std::string s = std::string(clave) + "*=UTF-8''";
    for (unsigned char c : nombre) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
            c == '_') {
            s += static_cast<char>(c);
        } else {
            char h[4];
            std::snprintf(h, sizeof h, "%%%02X", c);
            s += h;
        }
    }
    return s;
}

// Appends the headers of a part, the blank line and the encoded bytes. In a message without
// attachments these headers end those of the message itself, so the caller must not write a blank
// line before them.
void Parte(std::string& m, const std::string& tipo, const std::string& disposicion, std::string_view bytes) {
    m += "Content-Type: " + tipo + "\r\n";
    if (!disposicion.empty()) m += "Content-Disposition: " + disposicion + "\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    m += Base64EnLineas(bytes);
}

// CRLF goes between lines and not after the last: "a", "" and "b" give "a\r\n\r\nb".
std::string Cuerpo(const std::vector<std::string>& lineas) {
    std::string s;
    for (std::size_t i = 0; i < lineas.size(); ++i) s += (i ? "\r\n" : "") + lineas[i];
    return s;
}

std::string Lista(const std::vector<std::string>& direcciones) {
    std::string s;
    for (const auto& d : direcciones) s += (s.empty() ? "" : ", ") + d;
    return s;
}

}  // namespace

std::string Base64EnLineas(std::string_view bytes) {
    const std::string b = Base64(bytes);
    std::string s;
    // 100 bytes make 136 characters, so one line of 76 and one of 60. Empty input gives no line.
    for (std::size_t i = 0; i < b.size(); i += 76) s += b.substr(i, 76) + "\r\n";
    return s;
}

std::string CabeceraCodificada(std::string_view utf8) {
    if (EsAsciiImprimible(utf8)) return std::string(utf8);
    // "=?UTF-8?B?" + text + "?=" is 12 characters: 63 left hold 45 bytes.
    constexpr std::size_t kBytesPorPalabra = 45;
    std::string s;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t fin = i;
        // Takes whole characters while they fit: with 44 bytes taken, a two-byte character waits
        // for the next word. No character passes 4 bytes, so each word takes at least one and the
        // outer loop advances.
        while (fin < utf8.size()) {
            // The minimum keeps a character cut short at the end of the text from counting bytes
            // beyond it.
            const std::size_t n = std::min(LargoCaracter(static_cast<unsigned char>(utf8[fin])), utf8.size() - fin);
            if (fin + n - i > kBytesPorPalabra) break;
            fin += n;
        }
        // CRLF and a space fold the header; mail readers drop that gap between encoded words, so
        // the pieces join again.
        s += (s.empty() ? "" : "\r\n ") + ("=?UTF-8?B?" + Base64(utf8.substr(i, fin - i)) + "?=");
        i = fin;
    }
    return s;
}

std::string FechaCorreo() {
    const std::time_t ahora = std::time(nullptr);
    std::tm tm{};
    // UTC, to agree with the fixed +0000 below. The names come from tables because the header
    // wants English ones in any locale.
    gmtime_r(&ahora, &tm);
    static const char* dias[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char texto[48];
    std::snprintf(texto, sizeof texto, "%s, %02d %s %04d %02d:%02d:%02d +0000", dias[tm.tm_wday], tm.tm_mday,
                  meses[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return texto;
}

std::string ComponerMensaje(const MensajeCorreo& m, const std::string& fecha, const std::string& frontera) {
    std::string s;
    s += "From: " + m.de + "\r\n";
    s += "To: " + Lista(m.para) + "\r\n";
    s += "Subject: " + CabeceraCodificada(m.asunto) + "\r\n";
    s += "Date: " + fecha + "\r\n";
    s += "MIME-Version: 1.0\r\n";
    const std::string texto = "text/plain; charset=UTF-8";
    if (m.adjuntos.empty()) {
        Parte(s, texto, "", Cuerpo(m.lineas));
        return s;
    }
    // The blank line closes the message headers. The default boundary holds '_', which base64
    // lacks, so no encoded line can be mistaken for a separator.
    s += "Content-Type: multipart/mixed; boundary=\"" + frontera + "\"\r\n\r\n";
    s += "--" + frontera + "\r\n";
    Parte(s, texto, "", Cuerpo(m.lineas));
    for (const auto& a : m.adjuntos) {
        s += "--" + frontera + "\r\n";
        Parte(s, a.tipo + "; " + ParametroNombre("name", a.nombre), "attachment; " + ParametroNombre("filename", a.nombre),
              a.contenido);
    }
    s += "--" + frontera + "--\r\n";
    return s;
}

}  // namespace medranto
