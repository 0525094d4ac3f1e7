/*
 * Keeps numbered copies of a timetable as files beside it, with the folder as the only record:
 * each query lists the directory again. One listing function feeds the rest; the list of states
 * keeps one file per number, while the search for a free number and the deletion of all states use
 * every file found. Saving takes the timetable's own path, then a free number, then writes the
 * copy. The backup clock and the backup path do not depend on these states.
 */
#include "app/estados.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <strings.h>
#include <tuple>

#include "app/estado_horario.h"
#include "app/nombres_archivo.h"
#include "app/estado_programa.h"
#include "app/salvar_horario.h"
#include "model/codificacion.h"
#include "model/mensajes.h"
#include "model/traduccion.h"

namespace medranto {

namespace fs = std::filesystem;

namespace {

// Number of a state's extension ".Qnn" (any case), or 0.
int NumeroDeExtension(const std::string& ext) {
    // The length is checked before any index is used. ".q07" gives 7; ".Q00" gives 0 and so counts
    // as no state.
    if (ext.size() != 4 || ext[0] != '.' || std::toupper(static_cast<unsigned char>(ext[1])) != 'Q') return 0;
    if (!std::isdigit(static_cast<unsigned char>(ext[2])) || !std::isdigit(static_cast<unsigned char>(ext[3]))) return 0;
    return (ext[2] - '0') * 10 + (ext[3] - '0');
}

// A file whose date cannot be read gets 0 and still stays in the listing.
std::time_t FechaDe(const fs::path& p) {
    std::error_code ec;
    const auto t = fs::last_write_time(p, ec);
    if (ec) return 0;
    return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(t));
}

// A bare file name has no folder part, and the directory listing needs a path: "." stands for the
// current folder.
std::string CarpetaDe(const std::string& archivo) {
    const std::string carpeta = DividirRuta(archivo).carpeta;
    return carpeta.empty() ? "." : carpeta;
}

// Every state file beside the timetable, in the order of the folder
// listing; `listada` is false when the folder could not be read whole.
std::vector<EstadoGuardado> ArchivosDeEstado(const std::string& archivo, bool& listada) {
    std::vector<EstadoGuardado> estados;
    const std::string nombre = DividirRuta(archivo).nombre;
    std::error_code ec;
    // Both the opening and each step report errors through `ec` instead of throwing; an error ends
    // the loop with what was found so far.
    for (fs::directory_iterator e(CarpetaDe(archivo), ec); !ec && e != fs::directory_iterator(); e.increment(ec)) {
        const PartesRuta p = DividirRuta(e->path().filename().string());
        const int n = NumeroDeExtension(p.extension);
        if (n > 0 && strcasecmp(p.nombre.c_str(), nombre.c_str()) == 0)
            estados.push_back({n, e->path().string(), FechaDe(e->path())});
    }
    listada = !ec;
    return estados;
}

std::vector<EstadoGuardado> ArchivosDeEstado(const std::string& archivo) {
    bool listada = false;
    return ArchivosDeEstado(archivo, listada);
}

}  // namespace

// For "dir/curso.dat" and 7 the result is "dir/curso.Q07".
std::string RutaEstado(const std::string& archivo, int n) {
    const PartesRuta p = DividirRuta(archivo);
    char ext[8];
    std::snprintf(ext, sizeof ext, ".Q%02d", n);
    return p.carpeta + p.nombre + ext;
}

std::vector<EstadoGuardado> EstadosGuardados(const std::string& archivo) {
    std::vector<EstadoGuardado> estados = ArchivosDeEstado(archivo);
    // Within a number: the name this program writes first, then the others in byte order.
    const auto clave = [&archivo](const EstadoGuardado& e) {
        // Only file names are compared: a listing of "." gives "./x.Q01" where `RutaEstado` gives
        // "x.Q01".
        const bool otroNombre = fs::path(e.ruta).filename() != fs::path(RutaEstado(archivo, e.numero)).filename();
        return std::tuple<int, bool, const std::string&>(e.numero, otroNombre, e.ruta);
    };
    // Equal numbers must be adjacent for `std::unique`, which keeps the first of each run; false
    // sorts before true, so the name written by this program wins.
    std::sort(estados.begin(), estados.end(), [&clave](const auto& a, const auto& b) { return clave(a) < clave(b); });
    const auto repetidos = std::unique(estados.begin(), estados.end(),
                                       [](const auto& a, const auto& b) { return a.numero == b.numero; });
    estados.erase(repetidos, estados.end());
    return estados;
}

std::string ArchivoEstado(const std::string& archivo, int n) {
    for (const EstadoGuardado& e : EstadosGuardados(archivo))
        if (e.numero == n) return e.ruta;
    return {};
}

int SiguienteEstado(const std::string& archivo) {
    std::array<bool, MaxEstados + 1> usado{};
    bool listada = false;
    const std::vector<EstadoGuardado> estados = ArchivosDeEstado(archivo, listada);
    // A partial listing could miss a used number, and the new copy would then overwrite that
    // state.
    if (!listada) return -1;
    for (const EstadoGuardado& e : estados) usado[static_cast<std::size_t>(e.numero)] = true;
    for (int n = 1; n <= MaxEstados; ++n)
        if (!usado[static_cast<std::size_t>(n)]) return n;
    return 0;
}

// Zero and negative numbers other than -1 delete nothing. Errors of the removal are not reported
// to the caller.
void BorrarEstados(const std::string& archivo, int n) {
    std::error_code ec;
    if (n > 0) {
        if (const std::string ruta = ArchivoEstado(archivo, n); !ruta.empty()) fs::remove(ruta, ec);
        return;
    }
    if (n != -1) return;
    for (const EstadoGuardado& e : ArchivosDeEstado(archivo)) fs::remove(e.ruta, ec);
}

std::string LineaEstado(const EstadoGuardado& e) {
    char fecha[32] = "";
    std::tm local{};
    if (localtime_r(&e.fecha, &local)) std::strftime(fecha, sizeof fecha, "%Y-%m-%d  %H:%M:%S", &local);
    char linea[48];
    std::snprintf(linea, sizeof linea, "%02d   %s", e.numero, fecha);
    return linea;
}

int SalvarEstadoActual(TDataMod& dm) {
    const std::string archivo = ArchivoPropio();
    const int n = SiguienteEstado(archivo);
    if (n < 0) {
        // Paths are UTF-8 and message texts Windows-1252, hence the conversion.
        const std::string texto = FormatoTraducido(
            "SCarpetaEstados", "No se puede leer la carpeta %s. No se ha salvado el estado actual.",
            AnsiDesdeUtf8(CarpetaDe(archivo)).c_str());
        MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError);
        return 0;
    }
    if (n == 0) {
        Traducir("SLimiteEstados", "Se ha alcanzado el limite de estados \nDeben ser borrados algunos de los existentes");
        MostrarMensaje(BufMensaje.data(), TituloAtencion.data(), MsgAviso);
        return 0;
    }
    return SalvarCopia(dm, RutaEstado(archivo, n));
}

bool RelojAutoSalvar::Debido(int64_t ahora, bool horarioCargado, double intervaloMinutos) {
    if (ahora == comprobado_) return false;
    comprobado_ = ahora;
    // The comparison is strict: with 10 minutes, 600 seconds give no backup and 601 do. Without a
    // timetable the last backup time stays, so a backup can be due at the first check after
    // loading.
    if (!horarioCargado || static_cast<double>(ahora - respaldado_) <= intervaloMinutos * 60) return false;
    respaldado_ = ahora;
    return true;
}

std::string RutaRespaldo() {
    return (fs::current_path() / NombreArchivoSeguro(Utf8DesdeAnsi(NombreRespaldo.str()) + ".DAT")).string();
}

}  // namespace medranto
