/*
 * Sends POST requests with an empty body over one kept libcurl handle and gathers each reply in
 * memory up to a limit. `Abrir` checks the scheme of the address and makes the handle, which
 * `Enviar` needs; `Enviar` clears what the last request left, runs the transfer and judges the
 * outcome. Meanwhile libcurl passes the body piece by piece to `Recibir`. After a failed request
 * the reply is empty and `error_` holds the reason.
 */
#include "platform/net/http.h"

#include <curl/curl.h>

namespace medranto::red {

ClienteHttp::ClienteHttp(Servidor servidor, std::size_t maxRespuesta)
    : servidor_(std::move(servidor)), maxRespuesta_(maxRespuesta) {}

bool ClienteHttp::Abrir() {
    error_.clear();
    if (servidor_.direccion.rfind("http://", 0) != 0 && servidor_.direccion.rfind("https://", 0) != 0) {
        error_ = "Direcci\xF3n de servidor no v\xE1lida: " + servidor_.direccion;
        return false;
    }
    manejador_ = detalle::NuevoManejador(servidor_);
    if (!manejador_) error_ = "No se puede iniciar el cliente HTTP";
    return Abierto();
}

std::size_t ClienteHttp::Recibir(char* datos, std::size_t tam, std::size_t n, void* yo) {
    auto* c = static_cast<ClienteHttp*>(yo);
    const std::size_t bytes = tam * n;
    // A body of exactly the limit passes: with a limit of 100 and 90 bytes stored, a piece of 10
    // is kept and one of 11 is refused whole.
    if (c->respuesta_.size() + bytes > c->maxRespuesta_) {
        c->excedida_ = true;
        return 0;  // ends the transfer
    }
    c->respuesta_.append(datos, bytes);
    return bytes;
}

bool ClienteHttp::Enviar(const std::string& ruta) {
    respuesta_.clear();
    error_.clear();
    excedida_ = false;
    if (!manejador_) {
        error_ = "No hay conexi\xF3n con el servidor";
        return false;
    }
    CURL* h = manejador_.get();
    const std::string url = servidor_.direccion + ruta;
    curl_slist* cabeceras = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, cabeceras);
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // Without these two options libcurl would ask its read callback for the body, by default
    // standard input.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, 0L);
    curl_easy_setopt(h, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Agente");
    curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 0L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &ClienteHttp::Recibir);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    const CURLcode r = curl_easy_perform(h);
    // libcurl keeps only a pointer to the list, and the handle outlives this call, so it must let
    // go before the list is freed.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(cabeceras);
    long estado = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &estado);
    // Comes before `r`, since a piece refused by `Recibir` also ends in a libcurl error and would
    // give the wrong text.
    if (excedida_) {
        error_ = "La respuesta del servidor es demasiado larga";
    } else if (r != CURLE_OK) {
        error_ = detalle::TextoError(r, "No se puede conectar con el servidor");
    } else if (estado >= 400) {
        error_ = "El servidor respondi\xF3 con el error " + std::to_string(estado);
    } else {
        return true;
    }
    respuesta_.clear();
    return false;
}

}  // namespace medranto::red
