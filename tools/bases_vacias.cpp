// Build tool: makes the empty database of each part of the schema with
// CrearBaseDesdeEsquema and writes a source file that holds their bytes,
// the definition of BaseVacia (app/bases_vacias.h).
//
//   bases_vacias SALIDA.cpp
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/esquema.h"

using namespace medranto;
namespace fs = std::filesystem;

namespace {

struct Base {
    BaseEsquema base;
    const char* nombre;
};
constexpr Base kBases[] = {{BaseEsquema::Trabajo, "Trabajo"},
                           {BaseEsquema::Temporal, "Temporal"},
                           {BaseEsquema::Plantilla, "Plantilla"},
                           {BaseEsquema::Departamentos, "Departamentos"}};

std::vector<unsigned char> Bytes(const Base& b, const std::string& salida) {
    const std::string ruta = salida + "." + b.nombre + ".db";
    CrearBaseDesdeEsquema(ruta, b.base);
    std::ifstream f(ruta, std::ios::binary);
    std::vector<unsigned char> r{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    fs::remove(ruta);
    return r;
}

// A string literal of the bytes, in lines; every byte that is not a plain
// printable character as a three-digit octal escape, so that no digit after
// it is ever read as part of it.
void EscribirLiteral(std::ostream& out, const std::vector<unsigned char>& bytes) {
    std::string linea;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            linea += static_cast<char>(c);
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            linea += escape;
        }
        if (linea.size() >= 100) {
            out << "\n    \"" << linea << '"';
            linea.clear();
        }
    }
    if (!linea.empty() || bytes.empty()) out << "\n    \"" << linea << '"';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: bases_vacias SALIDA.cpp\n");
        return 1;
    }
    const std::string salida = argv[1];
    const std::string temporal = salida + ".temporal";
    try {
        std::ofstream out(temporal, std::ios::trunc);
        out << "// Made by the build (tools/bases_vacias.cpp) from the schema: not to be edited.\n"
               "#include \"app/bases_vacias.h\"\n\nnamespace medranto {\n\nnamespace {\n\n"
               "// A literal's size counts its closing zero, which is no byte of the file.\n"
               "template <std::size_t N>\n"
               "std::span<const uint8_t> Bytes(const char (&literal)[N]) {\n"
               "    return {reinterpret_cast<const uint8_t*>(literal), N - 1};\n}\n";
        for (const Base& b : kBases) {
            out << "\nconstexpr char k" << b.nombre << "[] =";
            EscribirLiteral(out, Bytes(b, salida));
            out << ";\n";
        }
        out << "\n}  // namespace\n\nstd::span<const uint8_t> BaseVacia(BaseEsquema base) {\n    switch (base) {\n";
        for (const Base& b : kBases)
            out << "        case BaseEsquema::" << b.nombre << ": return Bytes(k" << b.nombre << ");\n";
        out << "    }\n    return {};\n}\n\n}  // namespace medranto\n";
        out.close();
        if (!out) throw std::runtime_error("no se pudo escribir " + temporal);
        fs::rename(temporal, salida);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bases_vacias: %s\n", e.what());
        fs::remove(temporal);
        return 1;
    }
    return 0;
}
