/*
 * Reads the start of a file, and replaces files by filling a temporary beside the target and
 * renaming it into place. Both public writers share one path, Escribir, and differ in syncing and
 * in the choice of mode.
 */
#include "app/archivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace medranto {

bool LeerInicioArchivo(const std::string& ruta, std::size_t limite, std::vector<uint8_t>& datos) {
    datos.clear();
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f) return false;
    datos.resize(limite);
    const std::size_t leidos = std::fread(datos.data(), 1, limite, f);
    const bool error = std::ferror(f) != 0;
    std::fclose(f);
    // Cut to what was read: with a limit of 20, a 6-byte file gives 6 bytes and still succeeds.
    datos.resize(leidos);
    return !error;
}

namespace {

// Takes over `fd` and closes it on every path. `bien` stands last in each test so that later steps
// run even after a failure.
bool Volcar(int fd, std::span<const uint8_t> datos, bool sincronizar) {
    std::FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        return false;
    }
    bool bien = std::fwrite(datos.data(), 1, datos.size(), f) == datos.size();
    // The flush must precede fsync, which cannot see bytes still in the stdio buffer.
    bien = std::fflush(f) == 0 && bien;
    bien = (!sincronizar || fsync(fileno(f)) == 0) && bien;
    struct stat info{};
    bien = fstat(fileno(f), &info) == 0 && static_cast<std::size_t>(info.st_size) == datos.size() && bien;
    return std::fclose(f) == 0 && bien;
}

}  // namespace

std::string RutaTemporal(const std::string& ruta) { return ruta + ".temporal"; }

int CrearTemporal(const std::string& ruta, mode_t modo) {
    std::remove(ruta.c_str());
    // O_EXCL makes the open fail if the name exists again after the removal, so an existing file
    // is never written into.
    return open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
}

namespace {

bool Sincronizar(const std::string& ruta, int banderas) {
    const int fd = open(ruta.c_str(), O_RDONLY | O_CLOEXEC | banderas);
    if (fd < 0) return false;
    const bool bien = fsync(fd) == 0;
    return close(fd) == 0 && bien;
}

}  // namespace

bool SincronizarCarpeta(const std::string& ruta) {
    const std::size_t barra = ruta.find_last_of('/');
    // "datos/a.db" syncs "datos", "a.db" syncs ".", and "/a.db" syncs "/".
    return Sincronizar(barra == std::string::npos ? "." : barra == 0 ? "/" : ruta.substr(0, barra), O_DIRECTORY);
}

bool SincronizarArchivo(const std::string& ruta) { return Sincronizar(ruta, 0); }

namespace {

// Through the temporary file, renamed over `ruta` once whole.
bool Escribir(const std::string& ruta, std::span<const uint8_t> datos, mode_t modo, bool sincronizar) {
    const std::string temporal = RutaTemporal(ruta);
    const int fd = CrearTemporal(temporal, modo);
    if (fd < 0) return false;
    // The temporary is closed by Volcar before the rename, so its contents are complete when the
    // name changes.
    if (!Volcar(fd, datos, sincronizar) || std::rename(temporal.c_str(), ruta.c_str()) != 0) {
        std::remove(temporal.c_str());
        return false;
    }
    if (sincronizar) SincronizarCarpeta(ruta);
    return true;
}

}  // namespace

bool EscribirArchivoSeguro(const std::string& ruta, std::span<const uint8_t> datos, bool privado) {
    return Escribir(ruta, datos, privado ? 0600 : 0644, true);
}

bool EscribirArchivoTrabajo(const std::string& ruta, std::span<const uint8_t> datos) {
    return Escribir(ruta, datos, 0644, false);
}

bool NombreArchivoSimple(const std::string& nombre) {
    if (nombre.empty() || nombre.find("..") != std::string::npos) return false;
    return std::none_of(nombre.begin(), nombre.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and
        // accented UTF-8 names would be refused as control characters.
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

}  // namespace medranto
