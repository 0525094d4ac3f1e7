// File names made from outside text: an abbreviation, a name read from a
// file, a setting or a server. Every such name goes through here, so that
// what it names stays inside the folder the command writes in. Names and
// paths are UTF-8.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace medranto {

// One bare file name for `texto`: path separators ('/', '\\'), control
// characters and the characters a file name cannot hold elsewhere (':',
// '*', '?', '"', '<', '>', '|') become '_', and so do the dots at the
// start (no hidden file, no "." or ".."); an empty text gives "_". At
// most 200 bytes, never cutting a UTF-8 character.
std::string NombreArchivoSeguro(std::string_view texto);

// The names of one command's files in one folder: each text gets its safe
// name with `extension`, and a name taken already in this command (in any
// case) gets "-2", "-3" ... before the extension, so two texts never
// write one file.
class NombresEnCarpeta {
public:
    explicit NombresEnCarpeta(std::string carpeta);
    // The path of a new file of the folder for `texto`.
    std::string Ruta(std::string_view texto, std::string_view extension);

private:
    std::string carpeta_;
    std::set<std::string> usados_;  // in lower case
};

// The first path "carpeta/base" + extension, then with "-2", "-3" ...
// before the extension, that names no file yet; `base` is made safe.
std::string RutaLibre(const std::string& carpeta, std::string_view base, std::string_view extension);

}  // namespace medranto
