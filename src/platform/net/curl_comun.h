// The libcurl handle the clients of this folder share: global set-up
// once, the server's address, account and time limits, and the text of
// a failure.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

#include "platform/net/red.h"

namespace medranto::red::detalle {

struct CerrarCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using ManejadorCurl = std::unique_ptr<CURL, CerrarCurl>;

// A fresh handle with the account and time limits of `s` (no signals, no
// proxy of the environment, a transfer slower than 1 byte a second for
// the connection time ends); null when libcurl cannot make one.
ManejadorCurl NuevoManejador(const Servidor& s);

// The certificates that vouch for servers: those of the file named by
// SSL_CERT_FILE when it is set (a site with its own authority), else the
// system's.
void CertificadosDelEntorno(CURL* h);

// "<what>: <libcurl's text>" for the user.
std::string TextoError(CURLcode codigo, const char* que);

}  // namespace medranto::red::detalle
