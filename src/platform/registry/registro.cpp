/*
 * Keeps registry keys and values in an ini file, with one section per key path. Each call opens
 * the file again through `ArchivoIni`, so no state is held here between calls.
 * `InstalarClaveInicial` has to come before the first write to the vendor key, because
 * `EscribirValor` refuses a key that has no section.
 */
#include "platform/registry/registro.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

#include "model/archivo_ini.h"

namespace medranto::registro {

namespace fs = std::filesystem;

namespace {

bool TieneSeccion(const ArchivoIni& ini, const std::string& clave) {
    auto secciones = ini.Secciones();
    return std::any_of(secciones.begin(), secciones.end(),
                       [&](const std::string& s) { return strcasecmp(s.c_str(), clave.c_str()) == 0; });
}

}  // namespace

std::string RutaRegistro() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An empty variable counts as unset. Without HOME the path starts at the current directory.
    fs::path base = (xdg && *xdg) ? fs::path(xdg) : fs::path(std::getenv("HOME") ? std::getenv("HOME") : ".") / ".config";
    return (base / "medranto" / "registro.ini").string();
}

void InstalarClaveInicial() {
    const std::string ruta = RutaRegistro();
    std::error_code ec;
    // The error code overload reports a failure in `ec` instead of throwing, so start-up goes on.
    fs::create_directories(fs::path(ruta).parent_path(), ec);
    ArchivoIni ini(ruta);
    // Either branch counts as installed.
    if (TieneSeccion(ini, ClaveFabricante) || TieneSeccion(ini, ClaveFabricante32)) return;
    ini.CrearSeccion(ClaveFabricante);
}

bool ExisteClave(const std::string& clave) { return TieneSeccion(ArchivoIni(RutaRegistro()), clave); }

std::optional<std::string> ClaveIdiomaEstilo() {
    for (const char* clave : {ClaveFabricante32, ClaveFabricante})
        if (ExisteClave(clave)) return std::string(clave);
    return std::nullopt;
}

std::optional<std::string> LeerValor(const std::string& clave, const std::string& nombre) {
    return ArchivoIni(RutaRegistro()).Buscar(clave, nombre);
}

bool EscribirValor(const std::string& clave, const std::string& nombre, const std::string& valor) {
    ArchivoIni ini(RutaRegistro());
    if (!TieneSeccion(ini, clave)) return false;
    return ini.Escribir(clave, nombre, valor);
}

}  // namespace medranto::registro
