#include "app/bases_trabajo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/carpeta_programa.h"
#include "app/modulo.h"

namespace medranto {

namespace {

bool CopiarContenido(std::FILE* de, std::FILE* a) {
    std::vector<char> bloque(1 << 16);
    std::size_t n;
    while ((n = std::fread(bloque.data(), 1, bloque.size(), de)) > 0)
        if (std::fwrite(bloque.data(), 1, n, a) != n) return false;
    return !std::ferror(de) && std::fflush(a) == 0 && ::fsync(::fileno(a)) == 0;
}

}  // namespace

int CopiarArchivo(const std::string& destino, const std::string& origen) {
    std::FILE* de = std::fopen(origen.c_str(), "rb");
    if (!de) return 0;
    std::string temporal = destino + ".copia";
    std::FILE* a = std::fopen(temporal.c_str(), "wb");
    if (!a) {
        std::fclose(de);
        return 0;
    }
    bool ok = CopiarContenido(de, a);
    const long leidos = std::ftell(de);
    ok = std::ftell(a) == leidos && ok;  // the copy holds every byte read
    std::fclose(de);
    ok = std::fclose(a) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temporal, destino, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporal, ec);
        return 0;
    }
    return 1;
}

int RenovarBasesTrabajo(TDataMod& dm) {
    dm.FDConnection.Desconectar();
    dm.FDConnectionTemp.Desconectar();
    dm.FDConnectionPlanti.Desconectar();
    dm.FDConnectionDep.Desconectar();
    const std::filesystem::path carpeta(dm.CarpetaPrograma);
    for (const char* base : {ArchivoBaseTrabajo, ArchivoBaseTemporal})
        if (!CopiarArchivo((carpeta / base).string(), (carpeta / CarpetaReferencia / base).string())) return 0;
    dm.FDConnection.Conectar();
    dm.FDConnectionTemp.Conectar();
    dm.TablaErrores.Abrir();
    return 1;
}

}  // namespace medranto
