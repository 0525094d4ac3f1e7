// What the HTTP and FTP clients share: the address and account of a
// server, its time limits and the outcome of one transfer. Replies and
// downloads are bounded: a server never makes the program wait or read
// without end.
#pragma once

#include <cstddef>
#include <string>

namespace medranto::red {

struct Servidor {
    std::string direccion;  // "http://host:port" or "ftp://host:port"
    std::string usuario, clave;
    long segundosConexion = 10;  // to reach the server
    long segundosTotal = 60;     // for the whole transfer
};

struct Resultado {
    bool hecho = false;
    std::string error;  // what went wrong, for the user (never the password)
    explicit operator bool() const { return hecho; }
};

// The value percent-encoded for a URL (every byte but letters, digits and "-._~").
std::string EscaparUrl(std::string_view valor);

}  // namespace medranto::red
