// FTP client: one command per call (upload, download, delete of a file in
// a folder of the account), each on a fresh connection in passive mode
// with binary transfers. Downloads are bounded and land in a temporary
// file beside the target, renamed over it only when complete.
#pragma once

#include <cstddef>
#include <string>

#include "platform/net/red.h"

namespace medranto::red {

struct ServidorFtp : Servidor {
    bool pasivoExtendido = false;  // try EPSV before PASV
};

// Uploads the local file `local` (UTF-8 path) as `nombre` into `carpeta`
// of the account ("" for its initial folder), replacing a file of that name.
Resultado SubirFtp(const ServidorFtp& s, const std::string& carpeta, const std::string& nombre,
                   const std::string& local);

// Downloads `nombre` of the account's initial folder into `local`; a file
// over `maxBytes` is refused and `local` is left as it was.
Resultado BajarFtp(const ServidorFtp& s, const std::string& nombre, const std::string& local, std::size_t maxBytes);

// Deletes `nombre` of the account's initial folder.
Resultado BorrarFtp(const ServidorFtp& s, const std::string& nombre);

}  // namespace medranto::red
