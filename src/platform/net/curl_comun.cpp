/*
 * Prepares the libcurl handles for the clients and supplies their URL encoding and error text.
 * Each call makes a separate handle owned by the caller; only the library's global set-up is
 * shared.
 */
#include "platform/net/curl_comun.h"

#include <cstdlib>
#include <mutex>

namespace medranto::red {

std::string EscaparUrl(std::string_view valor) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string r;
    for (const char c : valor) {
        // Unsigned, so that a byte such as 0xE9 gives the indexes 14 and 9 (%E9) and not a
        // negative one where char is signed.
        const auto b = static_cast<unsigned char>(c);
        const bool libre = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                           b == '-' || b == '.' || b == '_' || b == '~';
        if (libre) {
            r += c;
        } else {
            r += '%';
            r += kHex[b >> 4];
            r += kHex[b & 15];
        }
    }
    return r;
}

namespace detalle {

ManejadorCurl NuevoManejador(const Servidor& s) {
    static std::once_flag iniciado;
    // Concurrent first callers wait here until the global set-up is done, so no handle is created
    // before it.
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    ManejadorCurl c(curl_easy_init());
    if (!c) return c;
    CURL* h = c.get();
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, s.segundosConexion);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, s.segundosTotal);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, s.segundosConexion);
    curl_easy_setopt(h, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    curl_easy_setopt(h, CURLOPT_USERNAME, s.usuario.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, s.clave.c_str());
    CertificadosDelEntorno(h);
    return c;
}

// An empty variable counts as unset and leaves libcurl's default certificates in place.
void CertificadosDelEntorno(CURL* h) {
    const char* archivo = std::getenv("SSL_CERT_FILE");
    if (archivo && *archivo) curl_easy_setopt(h, CURLOPT_CAINFO, archivo);
}

std::string TextoError(CURLcode codigo, const char* que) {
    return std::string(que) + ": " + curl_easy_strerror(codigo);
}

}  // namespace detalle

}  // namespace medranto::red
