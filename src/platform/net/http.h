// HTTP client: POST requests without a body on one server, whose parameters
// travel in the path. The handle is kept between requests, so they share
// the connection. A reply is the body, read up to a limit; a reply over the
// limit, an HTTP error status or a broken transfer is a failure, never a
// reply.
#pragma once

#include <cstddef>
#include <string>

#include "platform/net/curl_comun.h"

namespace medranto::red {

class ClienteHttp {
public:
    static constexpr std::size_t MaxRespuesta = 1 << 20;

    explicit ClienteHttp(Servidor servidor, std::size_t maxRespuesta = MaxRespuesta);

    // Opens the handle; false (with `Error()`) when libcurl cannot make one
    // or the address is not an http one.
    bool Abrir();
    bool Abierto() const { return manejador_ != nullptr; }
    void Cerrar() { manejador_.reset(); }

    // Sends POST `ruta` ("/script?param=value") with the header
    // "Content-Type: application/x-www-form-urlencoded" and an empty body;
    // the reply body goes to `Respuesta()`. False (with `Error()`) when the
    // client is closed, the server cannot be reached, the transfer breaks
    // or runs out of time, the status is 400 or above, or the body passes
    // the limit.
    bool Enviar(const std::string& ruta);

    const std::string& Respuesta() const { return respuesta_; }
    const std::string& Error() const { return error_; }

private:
    Servidor servidor_;
    std::size_t maxRespuesta_;
    detalle::ManejadorCurl manejador_;
    std::string respuesta_, error_;
    bool excedida_ = false;

    static std::size_t Recibir(char* datos, std::size_t tam, std::size_t n, void* yo);
};

}  // namespace medranto::red
