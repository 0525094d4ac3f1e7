/*
 * Finds the program folder and fills it with empty databases and installed resources. Paths are
 * built through CarpetaProgramaUsuario, so the one global gCarpetaPrivada redirects lookups and
 * seeding alike. Seeding a database throws when the write fails, whereas copying resources goes on
 * past a file that cannot be copied. A private folder must exist before the first path is asked
 * for, and nested ones must end in reverse order, since each puts back the folder it found.
 */
#include "app/carpeta_programa.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/archivos.h"
#include "app/bases_vacias.h"

namespace medranto {

namespace fs = std::filesystem;

namespace {

std::string gCarpetaPrivada;  // set while a CarpetaProgramaPrivada lives

}  // namespace

std::string CarpetaProgramaUsuario() {
    if (!gCarpetaPrivada.empty()) return gCarpetaPrivada;
    const char* datos = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // An empty variable counts as unset. With neither variable the folder is
    // ./.local/share/medranto, relative to the current directory.
    if (datos && *datos) {
        base = datos;
    } else {
        const char* casa = std::getenv("HOME");
        base = fs::path(casa && *casa ? casa : ".") / ".local" / "share";
    }
    return (base / "medranto").string();
}

std::string EnCarpetaPrograma(const std::string& relativa) { return (fs::path(CarpetaProgramaUsuario()) / relativa).string(); }

namespace {

// The empty database written under a temporary name and renamed into place
// once whole. In the user's folder it is synced first, so that after a crash
// the name never stands for bytes that were lost; a private folder goes with
// its process and is not synced.
void SembrarSiFalta(const std::string& relativa, BaseEsquema base) {
    const std::string ruta = EnCarpetaPrograma(relativa);
    if (fs::exists(ruta)) return;
    fs::create_directories(fs::path(ruta).parent_path());
    const std::span<const uint8_t> bytes = BaseVacia(base);
    // Both writers must leave errno as the failed call set it, since it becomes the code of the
    // exception.
    if (!(gCarpetaPrivada.empty() ? EscribirArchivoSeguro(ruta, bytes) : EscribirArchivoTrabajo(ruta, bytes)))
        throw fs::filesystem_error("escribir", ruta, std::error_code(errno, std::generic_category()));
}

}  // namespace

void PrepararCarpetaPrograma() {
    fs::create_directories(CarpetaProgramaUsuario());
    const std::string ref = std::string(CarpetaReferencia) + "/";
    SembrarSiFalta(ref + ArchivoBaseTrabajo, BaseEsquema::Trabajo);
    SembrarSiFalta(ref + ArchivoBaseTemporal, BaseEsquema::Temporal);
    SembrarSiFalta(ref + "quildadep.db", BaseEsquema::Departamentos);
    SembrarSiFalta(ref + "QuildaPl.db", BaseEsquema::Plantilla);
    SembrarSiFalta(ArchivoPlantilla, BaseEsquema::Plantilla);
    SembrarSiFalta(ArchivoDepartamentos, BaseEsquema::Departamentos);
}

void SembrarRecursos(const std::string& carpetaRecursos) {
    std::error_code ec;
    if (!fs::is_directory(carpetaRecursos, ec)) return;
    const fs::path destino = CarpetaProgramaUsuario();
    for (const auto& e : fs::recursive_directory_iterator(carpetaRecursos, ec)) {
        if (!e.is_regular_file()) continue;
        // The place below the resource folder is kept: sub/a.txt there becomes sub/a.txt in the
        // program folder.
        const fs::path copia = destino / fs::relative(e.path(), carpetaRecursos);
        if (fs::exists(copia)) continue;
        fs::create_directories(copia.parent_path(), ec);
        // The overload with an error code does not throw, so one failed copy does not end the
        // walk.
        fs::copy_file(e.path(), copia, ec);
    }
}

CarpetaProgramaPrivada::CarpetaProgramaPrivada() {
    std::error_code ec;
    std::string plantilla = (fs::temp_directory_path(ec) / "medranto-XXXXXX").string();
    // mkdtemp writes the final name over the six X in the string itself. On failure ruta_ stays
    // empty and the global is untouched, which tells the destructor that there is nothing to undo.
    if (ec || !::mkdtemp(plantilla.data())) return;
    ruta_ = plantilla;
    anterior_ = gCarpetaPrivada;
    gCarpetaPrivada = ruta_;
}

CarpetaProgramaPrivada::~CarpetaProgramaPrivada() {
    if (ruta_.empty()) return;
    // The earlier folder is put back before the removal, so that no new path leads into a folder
    // being deleted.
    gCarpetaPrivada = anterior_;
    std::error_code ec;
    fs::remove_all(ruta_, ec);
}

}  // namespace medranto
