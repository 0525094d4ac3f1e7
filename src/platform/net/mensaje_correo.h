// An e-mail message as the SMTP session sends it: headers, a plain text
// body and file attachments in MIME parts. Texts come in UTF-8; what is not
// plain ASCII goes encoded (headers as encoded words, the body and the
// attachments in base64), so any server carries it unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace medranto {

struct AdjuntoCorreo {
    std::string nombre;     // file name shown to the reader (UTF-8)
    std::string tipo;       // MIME type, e.g. "application/pdf"
    std::string contenido;  // the bytes
};

struct MensajeCorreo {
    std::string de;
    std::vector<std::string> para;
    std::string asunto;
    std::vector<std::string> lineas;  // the body, line by line
    std::vector<AdjuntoCorreo> adjuntos;
};

// The whole message, lines ended by CRLF. `fecha` is the Date header's
// value (see `FechaCorreo`); `frontera` separates the parts.
std::string ComponerMensaje(const MensajeCorreo& m, const std::string& fecha,
                            const std::string& frontera = "=_Parte_de_horarios_0");

// The present time as a Date header value ("Sun, 13 Dec 2026 03:15:31 +0000").
std::string FechaCorreo();

// Base64 in lines of 76 characters ended by CRLF.
std::string Base64EnLineas(std::string_view bytes);

// A header value: unchanged when printable ASCII, else UTF-8 encoded words
// of at most 75 characters each, never splitting a character.
std::string CabeceraCodificada(std::string_view utf8);

}  // namespace medranto
