/*
 * Builds request paths, reads the store's listing, and packs and unpacks the zip archive that
 * carries a timetable with its settings. Names typed or picked are reduced and checked before file
 * paths are made from them. A download is meant to run in a fixed order: ApartarAnteriores copies
 * the local files, ExtraerZip replaces them, and then either ReponerAnteriores or
 * DescartarAnteriores ends the exchange. Extraction goes through temporary files beside the
 * targets, which are renamed once all entries have come out whole.
 */
#include "exchange/nube.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "app/configuracion.h"
#include "app/estado_horario.h"
#include "model/codificacion.h"
#include "platform/net/red.h"

namespace medranto::nube {

namespace {

namespace fs = std::filesystem;

// InicioRuta is the date's 19 characters plus 5; FinRegistro is "<br" plus 3 more.
constexpr std::size_t Cabecera = 10, LargoFecha = 19, InicioRuta = 24, FinRegistro = 6;

std::string SinCarpetaNiExtension(std::string_view ruta) { return DividirRuta(std::string(ruta)).nombre; }

// As no slash is admitted and the first character is not a dot, the name joined to a folder stays
// a single file directly in it. Sets the error only when it refuses the name.
bool Valido(const std::string& nombre, std::string& error) {
    const bool caracteres = std::all_of(nombre.begin(), nombre.end(), [](char c) {
        // isalnum is undefined for negative values, which a plain char above 127 can be.
        const auto b = static_cast<unsigned char>(c);
        return std::isalnum(b) || b == '_' || b == '-' || b == '.';
    });
    if (nombre.empty() || nombre.front() == '.') {
        error = "Escriba el nombre del horario";
    } else if (!caracteres) {
        error = "El nombre solo puede llevar letras sin acentos, cifras, '_', '-' y '.': " + nombre;
    } else if (nombre.size() > MaxNombre) {
        error = "El nombre es demasiado largo (m\xE1ximo " + std::to_string(MaxNombre) + " caracteres)";
    } else {
        return true;
    }
    return false;
}

// The whole entry name is compared, so one inside a folder, such as "x/abc.dat", does not match
// "abc".
bool EsEntrada(const char* entrada, const std::string& nombre, const char* extension) {
    const std::string esperado = nombre + extension;
    return std::string_view(entrada).size() == esperado.size() && strcasecmp(entrada, esperado.c_str()) == 0;
}

// zip_discard frees the archive without writing changes, so leaving CrearZip early writes nothing
// through it.
struct CerrarZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct CerrarEntrada {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The temporary file an entry is taken out into before it replaces its target.
std::string Parcial(const std::string& destino) { return destino + ".parcial"; }

// Copies entry `i` into the temporary file of `destino`; false when the
// entry is damaged or too large.
bool ExtraerEntrada(zip_t* z, zip_uint64_t i, const std::string& destino, std::string& error) {
    zip_stat_t st;
    zip_stat_init(&st);
    // The size field counts only when its valid bit is set; it then limits the copy below.
    if (zip_stat_index(z, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > MaxArchivo) {
        error = "El archivo de la nube est\xE1 da\xF1" "ado o es demasiado grande";
        return false;
    }
    std::unique_ptr<zip_file_t, CerrarEntrada> f(zip_fopen_index(z, i, 0));
    std::ofstream salida(Parcial(destino), std::ios::binary | std::ios::trunc);
    char bloque[16384];
    zip_uint64_t total = 0;
    zip_int64_t leidos = 0;
    // Stops at the end (0), at a read error (negative) or when a block would pass the declared
    // size. In that last case leidos stays positive, so the test after the loop fails.
    while (f && salida && (leidos = zip_fread(f.get(), bloque, sizeof bloque)) > 0 && total + static_cast<zip_uint64_t>(leidos) <= st.size) {
        total += static_cast<zip_uint64_t>(leidos);
        salida.write(bloque, static_cast<std::streamsize>(leidos));
    }
    // Closed before the stream is tested, so that a failure to write the last buffered bytes
    // counts too.
    salida.close();
    if (f && salida && leidos == 0 && total == st.size) return true;
    error = "El archivo de la nube est\xE1 da\xF1" "ado";
    return false;
}

// The entries to take out, by target: the last of the same name counts.
using Entradas = std::map<std::string, zip_uint64_t>;

// Every wanted entry is taken out whole before any target is replaced: an
// archive damaged in its second entry leaves the local files as they were.
bool ExtraerTodas(zip_t* z, const Entradas& entradas, std::string& error) {
    bool hecho = std::all_of(entradas.begin(), entradas.end(),
                             [&](const auto& e) { return ExtraerEntrada(z, e.second, e.first, error); });
    std::error_code ec;
    // Runs after a failure as well, to remove the temporary files. Once a rename fails no further
    // target is replaced, but those already renamed stay so.
    for (const auto& e : entradas) {
        if (hecho) fs::rename(Parcial(e.first), e.first, ec);
        if (hecho && ec) error = "No se puede escribir el archivo " + e.first;
        hecho = hecho && !ec;
        fs::remove(Parcial(e.first), ec);
    }
    return hecho;
}

std::string Anterior(const std::string& ruta) { return ruta + ".anterior"; }

// The timetable file and the settings file of `nombre`.
std::array<std::string, 2> Locales(const std::string& carpeta, const std::string& nombre) {
    return {RutaHorario(carpeta, nombre), RutaAjustes(carpeta, nombre)};
}

}  // namespace

std::string RutaPeticion(const char* script, const std::string& idCentro, const std::string& archivo) {
    std::string ruta = script + red::EscaparUrl(idCentro);
    // Escaping keeps an '&' or a blank in a value from being read as part of the request's syntax.
    if (!archivo.empty()) ruta += "&fichero=" + red::EscaparUrl(archivo);
    return ruta;
}

Lista LeerLista(std::string_view r) {
    Lista l;
    std::size_t p = Cabecera;
    int i = 1;
    while (p < r.size() && static_cast<signed char>(r[p]) >= '0' && i <= MaxArchivos) {
        const std::size_t br = r.find("<br", p);
        if (br == std::string_view::npos) break;  // closing text after the last record
        // Without this test the unsigned length br - p - InicioRuta would wrap around. A path of
        // length zero still passes.
        if (br < p + InicioRuta) {
            l.malformada = true;
            break;
        }
        l.entradas.push_back({SinCarpetaNiExtension(r.substr(p + InicioRuta, br - p - InicioRuta)),
                              std::string(r.substr(p, LargoFecha))});
        // Example: the first record starts at 10 and its path at 34; with a 9-character path "<br"
        // is at 43 and the next record starts at 49.
        p = br + FinRegistro;
        ++i;
    }
    // The counter starts at 1, so an empty list gives 1 and 20 records give 21, which is above
    // MaxArchivos.
    l.cuenta = i;
    return l;
}

// Returned by reference so that callers can store the count; LeerLista does not set it.
int& CuentaLista() {
    static int cuenta = 0;
    return cuenta;
}

std::string NombreParaGuardar(std::string_view tecleado, std::string& error) {
    std::string texto = QuitarAcentos(tecleado);
    // Blanks are replaced before the check, which would refuse them: "Mi Horario" becomes
    // "mi_horario".
    for (char& c : texto) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return NombreElegido(texto, error);
}

std::string NombreElegido(std::string_view texto, std::string& error) {
    std::string nombre = SinCarpetaNiExtension(texto);
    return Valido(nombre, error) ? nombre : std::string();
}

std::string RutaHorario(const std::string& carpeta, const std::string& nombre) { return carpeta + "/" + nombre + ".dat"; }
std::string RutaAjustes(const std::string& carpeta, const std::string& nombre) {
    return RutaAjustesHorario(RutaHorario(carpeta, nombre));
}
std::string RutaZip(const std::string& carpeta, const std::string& nombre) { return carpeta + "/" + nombre + ".zip"; }

bool CrearZip(const std::string& carpeta, const std::string& nombre, std::string& error) {
    const std::string ruta = RutaZip(carpeta, nombre);
    std::error_code ec;
    // An older archive is removed first, so a failure cannot leave it to be taken for the new one.
    fs::remove(ruta, ec);
    int codigo = 0;
    std::unique_ptr<zip_t, CerrarZip> z(zip_open(ruta.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &codigo));
    const auto anadir = [&](const std::string& archivo, const char* extension) {
        zip_source_t* fuente = zip_source_file(z.get(), archivo.c_str(), 0, -1);
        if (!fuente) return false;
        // On success the archive owns the source; on failure it still belongs to this function and
        // must be freed.
        const zip_int64_t i = zip_file_add(z.get(), (nombre + extension).c_str(), fuente, ZIP_FL_OVERWRITE);
        if (i < 0) {
            zip_source_free(fuente);
            return false;
        }
        return zip_set_file_compression(z.get(), static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 0) == 0;
    };
    const std::string ajustes = RutaAjustes(carpeta, nombre);
    // zip_close does the actual reading and writing, so both files must stay in place until it
    // returns. A missing settings file is no failure.
    const bool hecho = z && anadir(RutaHorario(carpeta, nombre), ".dat") &&
                       (!fs::exists(ajustes, ec) || anadir(ajustes, ".cfg")) && zip_close(z.get()) == 0;
    if (hecho) {
        // A successful zip_close has already freed the handle. After a failed one it is still
        // open, and the deleter discards it.
        z.release();
        return true;
    }
    error = "No se puede crear el archivo " + ruta;
    fs::remove(ruta, ec);
    return false;
}

bool ExtraerZip(std::string_view bytes, const std::string& carpeta, const std::string& nombre, std::string& error) {
    zip_error_t ze;
    zip_error_init(&ze);
    // The 0 leaves the buffer with the caller: the archive reads straight from `bytes`, which must
    // stay valid until z is gone.
    zip_source_t* fuente = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
    std::unique_ptr<zip_t, CerrarZip> z(fuente ? zip_open_from_source(fuente, ZIP_RDONLY | ZIP_CHECKCONS, &ze) : nullptr);
    // Opening takes over the source only when it succeeds.
    if (fuente && !z) zip_source_free(fuente);
    zip_error_fini(&ze);
    // Set beforehand for the early returns below; success clears it at the end.
    error = "El archivo de la nube est\xE1 da\xF1" "ado";
    if (!z) return false;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    Entradas entradas;
    bool horario = false;
    for (zip_int64_t i = 0; i < n; ++i) {
        const auto indice = static_cast<zip_uint64_t>(i);
        const char* entrada = zip_get_name(z.get(), indice, 0);
        if (!entrada) return false;
        const bool dat = EsEntrada(entrada, nombre, ".dat");
        if (!dat && !EsEntrada(entrada, nombre, ".cfg")) continue;
        // The key is built from the requested name, not from the entry's, and a repeated entry
        // overwrites the index, so each target is extracted once.
        entradas[dat ? RutaHorario(carpeta, nombre) : RutaAjustes(carpeta, nombre)] = indice;
        horario = horario || dat;
    }
    // An archive with only the settings entry writes nothing.
    if (horario && !ExtraerTodas(z.get(), entradas, error)) return false;
    if (!horario) error = "El archivo de la nube no contiene el horario " + nombre;
    else error.clear();
    return horario;
}

bool ApartarAnteriores(const std::string& carpeta, const std::string& nombre) {
    std::error_code ec;
    for (const std::string& ruta : Locales(carpeta, nombre)) {
        // A copy left from an earlier run would make copy_file fail, or be put back later as if it
        // were current.
        fs::remove(Anterior(ruta), ec);
        if (fs::exists(ruta, ec) && !fs::copy_file(ruta, Anterior(ruta), ec)) {
            DescartarAnteriores(carpeta, nombre);
            return false;
        }
    }
    return true;
}

void ReponerAnteriores(const std::string& carpeta, const std::string& nombre) {
    std::error_code ec;
    for (const std::string& ruta : Locales(carpeta, nombre)) {
        // A missing copy is taken to mean that the file did not exist before. Call this only after
        // ApartarAnteriores returned true and before DescartarAnteriores; otherwise it deletes the
        // local files.
        if (fs::exists(Anterior(ruta), ec)) fs::rename(Anterior(ruta), ruta, ec);
        else fs::remove(ruta, ec);
    }
}

void DescartarAnteriores(const std::string& carpeta, const std::string& nombre) {
    std::error_code ec;
    for (const std::string& ruta : Locales(carpeta, nombre)) fs::remove(Anterior(ruta), ec);
}

}  // namespace medranto::nube
