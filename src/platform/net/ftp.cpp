/*
 * Uploads, downloads and deletes single files on an FTP server. Each operation builds its URL,
 * gets a configured handle from `Preparar`, adds its own options and runs the transfer through
 * `Ejecutar`, which turns libcurl's code into a `Resultado`. Handles are not kept between calls,
 * so every operation stands alone. A download goes through a temporary file that takes the final
 * name only on success.
 */
#include "platform/net/ftp.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/net/curl_comun.h"

namespace medranto::red {

namespace {

namespace fs = std::filesystem;

struct CerrarArchivo {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Archivo = std::unique_ptr<std::FILE, CerrarArchivo>;

bool EsFtp(const ServidorFtp& s) { return s.direccion.rfind("ftp://", 0) == 0; }

// "ftp://host:port/" + folder + "/" + name, each part percent-encoded.
std::string Url(const ServidorFtp& s, const std::string& carpeta, const std::string& nombre) {
    // A slash inside a part is encoded too, so folder "a/b" becomes the single segment "a%2Fb".
    // With an empty folder and name the result is the address ending in one slash, as the delete
    // uses it.
    std::string url = s.direccion;
    if (url.empty() || url.back() != '/') url += '/';
    if (!carpeta.empty()) url += EscaparUrl(carpeta) + '/';
    return url + EscaparUrl(nombre);
}

Resultado Fallo(std::string texto) { return {false, std::move(texto)}; }

// A handle for `url` in passive binary mode, or the failure.
detalle::ManejadorCurl Preparar(const ServidorFtp& s, const std::string& url, Resultado& r) {
    // `r` is written only on failure; callers return it when the handle comes back null.
    if (!EsFtp(s)) {
        r = Fallo("Direcci\xF3n de servidor no v\xE1lida: " + s.direccion);
        return nullptr;
    }
    detalle::ManejadorCurl c = detalle::NuevoManejador(s);
    if (!c) {
        r = Fallo("No se puede iniciar el cliente FTP");
        return c;
    }
    curl_easy_setopt(c.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(c.get(), CURLOPT_FTP_USE_EPSV, s.pasivoExtendido ? 1L : 0L);
    curl_easy_setopt(c.get(), CURLOPT_TRANSFERTEXT, 0L);
    return c;
}

Resultado Ejecutar(CURL* h, const char* que) {
    const CURLcode r = curl_easy_perform(h);
    if (r == CURLE_OK) return {true, {}};
    return Fallo(detalle::TextoError(r, que));
}

struct Descarga {
    std::FILE* f;
    std::size_t escritos = 0, max;
    bool excedida = false;
};

// Returning fewer bytes than were offered makes libcurl abort the transfer, which also covers a
// short fwrite. With max 100 and 90 written, a block of 10 is accepted and one of 11 is refused
// whole, with `excedida` recording why.
std::size_t Escribir(char* datos, std::size_t tam, std::size_t n, void* d) {
    auto* x = static_cast<Descarga*>(d);
    const std::size_t bytes = tam * n;
    if (x->escritos + bytes > x->max) {
        x->excedida = true;
        return 0;
    }
    x->escritos += bytes;
    return std::fwrite(datos, 1, bytes, x->f);
}

}  // namespace

Resultado SubirFtp(const ServidorFtp& s, const std::string& carpeta, const std::string& nombre,
                   const std::string& local) {
    Resultado r;
    detalle::ManejadorCurl c = Preparar(s, Url(s, carpeta, nombre), r);
    if (!c) return r;
    Archivo f(std::fopen(local.c_str(), "rb"));
    if (!f) return Fallo("No se puede leer el archivo " + local);
    std::error_code ec;
    const auto tam = fs::file_size(local, ec);
    curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c.get(), CURLOPT_READDATA, f.get());
    // If the size can't be read, the upload still runs without announcing it and ends at the end
    // of the file.
    if (!ec) curl_easy_setopt(c.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(tam));
    return Ejecutar(c.get(), "No se puede subir el archivo al servidor FTP");
}

Resultado BajarFtp(const ServidorFtp& s, const std::string& nombre, const std::string& local, std::size_t maxBytes) {
    Resultado r;
    detalle::ManejadorCurl c = Preparar(s, Url(s, "", nombre), r);
    if (!c) return r;
    const std::string temporal = local + ".parcial";
    Archivo f(std::fopen(temporal.c_str(), "wb"));
    if (!f) return Fallo("No se puede escribir el archivo " + temporal);
    Descarga d{f.get(), 0, maxBytes};
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &Escribir);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &d);
    r = Ejecutar(c.get(), "No se puede bajar el archivo del servidor FTP");
    // Closed by hand to learn whether the last buffered bytes reached the disk, and before the
    // rename; `release` keeps the deleter from closing it twice.
    const bool cerrado = std::fclose(f.release()) == 0;
    std::error_code ec;
    // Replaces the generic write error that the aborted transfer gives.
    if (d.excedida) r = Fallo("El archivo del servidor es demasiado grande");
    if (r && !cerrado) r = Fallo("No se puede escribir el archivo " + temporal);
    // An existing `local` stays untouched until this point; any failure, the rename's included,
    // removes the temporary file below.
    if (r) fs::rename(temporal, local, ec);
    if (r && ec) r = Fallo("No se puede escribir el archivo " + local);
    if (!r) fs::remove(temporal, ec);
    return r;
}

Resultado BorrarFtp(const ServidorFtp& s, const std::string& nombre) {
    // A carriage return or line feed would end the command early, since the name goes into it
    // unencoded. The unsigned cast lets accented 8-bit letters through.
    for (const char ch : nombre)
        if (static_cast<unsigned char>(ch) < 0x20) return Fallo("Nombre de archivo no v\xE1lido");
    Resultado r;
    detalle::ManejadorCurl c = Preparar(s, Url(s, "", ""), r);
    if (!c) return r;
    const std::string orden = "DELE " + nombre;
    curl_slist* ordenes = curl_slist_append(nullptr, orden.c_str());
    // libcurl keeps only the pointer to this list, so it is freed after the transfer.
    curl_easy_setopt(c.get(), CURLOPT_QUOTE, ordenes);
    // Without it the URL, which ends in a slash, would also fetch the directory listing.
    curl_easy_setopt(c.get(), CURLOPT_NOBODY, 1L);
    r = Ejecutar(c.get(), "No se puede borrar el archivo del servidor FTP");
    curl_slist_free_all(ordenes);
    return r;
}

}  // namespace medranto::red
