// A session with a mail server over SMTP: one connection, authenticated by
// user name and password once, over which any number of messages go.
// Errors come back as UTF-8 text; the password never enters one.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace medranto {

struct CuentaSmtp {
    std::string servidor;  // host name or address
    int puerto = 0;        // 0 is refused: no port was given
    std::string usuario;
    std::string clave;
    long segundos = 30;  // limit of each connection and each sending
};

class SesionSmtp {
public:
    explicit SesionSmtp(CuentaSmtp cuenta);
    ~SesionSmtp();
    SesionSmtp(const SesionSmtp&) = delete;
    SesionSmtp& operator=(const SesionSmtp&) = delete;

    // Connects and authenticates; false with `Error()` set.
    bool Conectar();
    // Sends one whole message (headers and body, lines ended by CRLF) from
    // `remitente` to the addresses given; false with `Error()` set.
    bool Enviar(const std::string& remitente, const std::vector<std::string>& destinatarios, const std::string& mensaje);
    // Closes the connection (also done by the destructor).
    void Desconectar();

    const std::string& Error() const { return error_; }

private:
    struct Estado;
    CuentaSmtp cuenta_;
    std::unique_ptr<Estado> e_;
    std::string error_;

    bool Ejecutar();
};

}  // namespace medranto
