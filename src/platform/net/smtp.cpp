#include "platform/net/smtp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include "platform/net/curl_comun.h"

namespace medranto {

namespace {

// The message handed to the server in pieces, as libcurl asks for them.
struct Lectura {
    const std::string* texto = nullptr;
    std::size_t pos = 0;
};

std::size_t Leer(char* destino, std::size_t tamano, std::size_t n, void* datos) {
    auto* l = static_cast<Lectura*>(datos);
    const std::size_t cabe = std::min(tamano * n, l->texto->size() - l->pos);
    std::memcpy(destino, l->texto->data() + l->pos, cabe);
    l->pos += cabe;
    return cabe;
}

// Address for the envelope: within angle brackets.
std::string Sobre(const std::string& direccion) { return "<" + direccion + ">"; }

}  // namespace

struct SesionSmtp::Estado {
    CURL* curl = nullptr;
    curl_slist* destinos = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    Lectura lectura;
    ~Estado() {
        curl_slist_free_all(destinos);
        if (curl) curl_easy_cleanup(curl);
    }
};

SesionSmtp::SesionSmtp(CuentaSmtp cuenta) : cuenta_(std::move(cuenta)) {}

SesionSmtp::~SesionSmtp() { Desconectar(); }

void SesionSmtp::Desconectar() { e_.reset(); }

bool SesionSmtp::Conectar() {
    Desconectar();
    error_.clear();
    if (cuenta_.puerto <= 0 || cuenta_.puerto > 65535) {
        error_ = "Puerto SMTP no v\xC3\xA1lido: " + std::to_string(cuenta_.puerto);
        return false;
    }
    e_ = std::make_unique<Estado>();
    e_->curl = curl_easy_init();
    if (!e_->curl) {
        error_ = "No se pudo preparar la conexi\xC3\xB3n SMTP";
        return false;
    }
    CURL* c = e_->curl;
    const std::string url = "smtp://" + cuenta_.servidor + ":" + std::to_string(cuenta_.puerto);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_USERNAME, cuenta_.usuario.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, cuenta_.clave.c_str());
    // Encrypted when the server offers it, so the password is not sent in
    // clear to a server that can do better; plain otherwise.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    red::detalle::CertificadosDelEntorno(c);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, e_->error);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, cuenta_.segundos);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, cuenta_.segundos);
    // Also the wait for each reply, and for the reply to the closing QUIT
    // (two minutes by default): a server that falls silent holds the
    // program no longer than the limit.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, cuenta_.segundos);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // A harmless command, so that connecting and authenticating happen now.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    if (Ejecutar()) return true;
    Desconectar();
    return false;
}

bool SesionSmtp::Enviar(const std::string& remitente, const std::vector<std::string>& destinatarios,
                        const std::string& mensaje) {
    error_.clear();
    if (!e_) {
        error_ = "No hay conexi\xC3\xB3n SMTP";
        return false;
    }
    CURL* c = e_->curl;
    curl_slist_free_all(e_->destinos);
    e_->destinos = nullptr;
    for (const auto& d : destinatarios) e_->destinos = curl_slist_append(e_->destinos, Sobre(d).c_str());
    const std::string de = Sobre(remitente);
    e_->lectura = {&mensaje, 0};
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, e_->destinos);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, Leer);
    curl_easy_setopt(c, CURLOPT_READDATA, &e_->lectura);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mensaje.size()));
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    const bool bien = Ejecutar();
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, nullptr);
    return bien;
}

bool SesionSmtp::Ejecutar() {
    e_->error[0] = 0;
    const CURLcode r = curl_easy_perform(e_->curl);
    if (r == CURLE_OK) return true;
    error_ = e_->error[0] ? e_->error : curl_easy_strerror(r);
    return false;
}

}  // namespace medranto
