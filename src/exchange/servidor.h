// Requests to the maker's server: the centre's code from the registry, the
// connection with the program's account, and each request, a POST whose
// parameters travel in the path. The addresses of the maker's server and
// of the sibling service's FTP server are settings of "medranto.ini" in
// the program folder (section "Servidor"), with the program's own
// servers as defaults.
#pragma once

#include <string>

#include "platform/net/ftp.h"
#include "platform/net/http.h"

namespace medranto {

// The registry value "IdCentro" of the vendor key, else of its 32-bit
// branch; empty when neither holds it.
std::string IdCentro();

// Address settings and their defaults.
inline constexpr const char* SeccionServidor = "Servidor";
inline constexpr const char* ClaveServidorWeb = "Web";
inline constexpr const char* ClaveFtpNube = "FtpNube";
inline constexpr const char* ClaveFtpFendaralis = "FtpFendaralis";
inline constexpr const char* ServidorWebPorDefecto = "http://www.brenk21.com:80";
inline constexpr const char* FtpNubePorDefecto = "ftp://www.brenk21.com:21";
inline constexpr const char* FtpFendaralisPorDefecto = "ftp://ftp.fendaralis.com:21";

// The value of a setting of the section "Servidor", else `defecto`.
std::string DireccionServidor(const char* clave, const char* defecto);

// The FTP accounts of the cloud store and of the sibling service.
red::ServidorFtp FtpNube();
red::ServidorFtp FtpFendaralis();

// The connection to the maker's server; each request closes the previous
// one. After a failed request the connection is closed and later requests
// fail in turn.
class ConexionServidor {
public:
    ConexionServidor();
    // False (with `Error()`) when the client cannot be made.
    bool Abrir() { return http_.Abrir(); }
    // Sends the request; its reply is in `Respuesta()`.
    bool PeticionServidor(const std::string& ruta);
    const std::string& Respuesta() const { return http_.Respuesta(); }
    const std::string& Error() const { return http_.Error(); }
    void Cerrar() { http_.Cerrar(); }

private:
    red::ClienteHttp http_;
};

// The text without blanks and control characters at both ends.
std::string Recortar(std::string_view texto);

}  // namespace medranto
