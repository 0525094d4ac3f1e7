/*
 * Finds, lists, opens and creates the curriculum templates, each a database file whose name is a
 * fixed prefix, the template's name and ".db". Names are checked before they become paths, and
 * listing turns file names back into template names. Opening and creating both redirect the one
 * template connection of the data module, so they first record its state and go back to it when
 * something fails. Creating copies the empty reference template and then opens the copy.
 */
#include "app/plantillas.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "app/archivos.h"
#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/nombres_archivo.h"
#include "model/codificacion.h"

namespace medranto {

namespace fs = std::filesystem;

namespace {

constexpr const char* PrefijoPlantilla = "QuildaPl";
// Must equal the length of PrefijoPlantilla: it bounds the comparison loop and marks where the
// template's name starts in a file name.
constexpr std::size_t LargoPrefijo = 8;
constexpr std::size_t LargoMaximoNombre = 40;

bool EmpiezaPorPrefijo(const std::string& archivo) {
    if (archivo.size() < LargoPrefijo) return false;
    for (std::size_t i = 0; i < LargoPrefijo; ++i)
        if (std::tolower(static_cast<unsigned char>(archivo[i])) !=
            std::tolower(static_cast<unsigned char>(PrefijoPlantilla[i])))
            return false;
    return true;
}

// Connects the template connection to a file and opens the five tables;
// throws when the file is no usable template.
void ConectarPlantilla(TDataMod& dm, const std::string& ruta, bool soloLectura) {
    // The connection is closed before its path and mode change. A failure in the later steps
    // leaves it half switched, and callers recover with Restaurar.
    dm.FDConnectionPlanti.Desconectar();
    dm.FDConnectionPlanti.FijarRuta(ruta);
    dm.FDConnectionPlanti.FijarSoloLectura(soloLectura);
    dm.FDConnectionPlanti.Conectar();
    for (Tabla* t : TablasPlantilla(dm)) t->Abrir();
}

// The template connection as it stood before a change.
struct EstadoConexion {
    std::string ruta;
    bool conectada;
    bool soloLectura;
};

// Take this before disconnecting or changing the path, since it reads the live connection.
EstadoConexion Estado(const TDataMod& dm) {
    return {dm.FDConnectionPlanti.Ruta(), dm.FDConnectionPlanti.Conectada(), dm.FDConnectionPlanti.SoloLectura()};
}

// Back to the template that was open before a failed change.
void Restaurar(TDataMod& dm, const EstadoConexion& antes) {
    dm.FDConnectionPlanti.Desconectar();
    dm.FDConnectionPlanti.FijarRuta(antes.ruta);
    dm.FDConnectionPlanti.FijarSoloLectura(antes.soloLectura);
    // The path and mode are put back even when nothing was open; only the reopening is skipped.
    if (!antes.conectada) return;
    try {
        ConectarPlantilla(dm, antes.ruta, antes.soloLectura);
    } catch (const std::exception&) {
        // A template that no longer opens leaves the connection closed. The exception stops here,
        // so callers can still report their own failure with a plain false.
        dm.FDConnectionPlanti.Desconectar();
    }
}

}  // namespace

std::string RutaPlantilla(const std::string& nombre) {
    const std::string carpeta = EnCarpetaPrograma(CarpetaPlantillas);
    const std::string propio = NombreArchivoSeguro(std::string(PrefijoPlantilla) + nombre + ".db");
    std::error_code ec;
    if (fs::is_regular_file(carpeta + "/" + propio, ec)) return carpeta + "/" + propio;
    for (const auto& e : fs::directory_iterator(carpeta, ec)) {
        const std::string archivo = e.path().filename().string();
        // Only the prefix may differ in case. For "ESO" this accepts "quildaplESO.db" but not
        // "QuildaPleso.db", because the text from position 8 on is compared exactly.
        if (archivo.size() == propio.size() && EmpiezaPorPrefijo(archivo) &&
            archivo.compare(LargoPrefijo, std::string::npos, propio, LargoPrefijo) == 0 && e.is_regular_file(ec))
            return carpeta + "/" + archivo;
    }
    // No such file exists yet; CrearPlantilla uses this path as the place for the new one.
    return carpeta + "/" + propio;
}

std::string RutaPlantillaVacia() { return EnCarpetaPrograma(std::string(CarpetaReferencia) + "/" + PrefijoPlantilla + ".db"); }

std::string NombreDeArchivoPlantilla(const std::string& archivo) {
    if (!EmpiezaPorPrefijo(archivo)) return {};
    const std::size_t fin = archivo.find(".db", LargoPrefijo);
    if (fin == std::string::npos) return {};
    // For "QuildaPlESO.db" the extension is found at 11, giving the 3 characters from 8, "ESO".
    // The bare "QuildaPl.db" gives an empty name, which the listing leaves out.
    return archivo.substr(LargoPrefijo, fin - LargoPrefijo);
}

// The file name must hold the name as it was typed: a character it would
// change (':' became '_') let two names share one file, and creating the
// one replaced the other's template without a question.
bool NombrePlantillaValido(const std::string& nombre) {
    const std::string archivo = std::string(PrefijoPlantilla) + nombre + ".db";
    // The prefix and extension are included in the comparison, so the whole file name must come
    // through unchanged, the length cut included. The limit of 40 counts ANSI bytes, not UTF-8
    // ones.
    return NombreArchivoSimple(nombre) && NombreArchivoSeguro(archivo) == archivo &&
           AnsiDesdeUtf8(nombre).size() <= LargoMaximoNombre;
}

std::vector<std::string> ListarPlantillas() {
    std::vector<std::string> lista;
    std::error_code ec;
    // A folder that is missing gives an empty list rather than an exception.
    for (const auto& e : fs::directory_iterator(EnCarpetaPrograma(CarpetaPlantillas), ec)) {
        if (!e.is_regular_file(ec)) continue;
        std::string nombre = NombreDeArchivoPlantilla(e.path().filename().string());
        if (!nombre.empty()) lista.push_back(std::move(nombre));
    }
    std::sort(lista.begin(), lista.end());
    // Files whose prefixes differ only in case yield the same name, so duplicates are dropped. The
    // sorted order is also what the binary search in ExistePlantilla relies on.
    lista.erase(std::unique(lista.begin(), lista.end()), lista.end());
    return lista;
}

bool ExistePlantilla(const std::string& nombre) {
    const std::vector<std::string> lista = ListarPlantillas();
    return std::binary_search(lista.begin(), lista.end(), nombre);
}

std::string PlantillaPreseleccionada(const std::vector<std::string>& lista) {
    if (lista.empty()) return {};
    // The remembered name is stored in ANSI and the list is UTF-8, so it is converted before the
    // search. If it is gone, the first name of the list is taken.
    const std::string guardada = Utf8DesdeAnsi(NombrePlantilla.str());
    return std::find(lista.begin(), lista.end(), guardada) != lista.end() ? guardada : lista.front();
}

std::vector<Tabla*> TablasPlantilla(TDataMod& dm) {
    // The pointers refer to members of dm and are valid only as long as it lives.
    return {&dm.TablaNomAsgPl, &dm.TablaNomAsgPlList, &dm.TablaNivCurPl, &dm.TablaNivCurPlList, &dm.TablaAsigCurPl};
}

bool AbrirPlantilla(TDataMod& dm, const std::string& nombre, bool soloLectura) {
    if (!NombrePlantillaValido(nombre)) return false;
    const std::string ruta = RutaPlantilla(nombre);
    if (!fs::is_regular_file(ruta)) return false;
    // The name and file checks above return before the connection is touched, so a refused request
    // leaves the open template alone.
    const EstadoConexion antes = Estado(dm);
    try {
        ConectarPlantilla(dm, ruta, soloLectura);
        return true;
    } catch (const std::exception&) {
        Restaurar(dm, antes);
        return false;
    }
}

bool CrearPlantilla(TDataMod& dm, const std::string& nombre) {
    if (!NombrePlantillaValido(nombre)) return false;
    const EstadoConexion antes = Estado(dm);
    std::error_code ec;
    // An error here is not reported by itself; without the folder the copy below fails and the
    // function returns false.
    fs::create_directories(EnCarpetaPrograma(CarpetaPlantillas), ec);
    dm.FDConnectionPlanti.Desconectar();  // the file replaced may be the open one
    // The destination comes first. An existing template of that name is replaced by the empty one,
    // also when its prefix is in another case, since RutaPlantilla returns the file it finds.
    if (!CopiarArchivo(RutaPlantilla(nombre), RutaPlantillaVacia())) {
        Restaurar(dm, antes);
        return false;
    }
    // AbrirPlantilla records the connection after it was closed above, so its own recovery would
    // not reopen the earlier template. The state saved at the start does that, and the comma
    // expression then yields false.
    return AbrirPlantilla(dm, nombre) || (Restaurar(dm, antes), false);
}


}  // namespace medranto
