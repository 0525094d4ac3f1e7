#include "app/bases_trabajo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <strings.h>
#include <vector>

#include "app/archivos.h"
#include "app/carpeta_programa.h"
#include "dataentry/almacen/marco_datos_tablas.h"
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

// The rows of a table that the model does not hold, kept across a renewal.
struct FilasConservadas {
    BaseDatos* base;
    std::string tabla;
    std::vector<std::string> columnas;
    std::vector<std::vector<Valor>> filas;
};

FilasConservadas LeerFilas(BaseDatos& bd, const std::string& tabla) {
    FilasConservadas f{&bd, tabla, {}, {}};
    bd.Conectar();
    if (!bd.ExisteTabla(tabla)) return f;
    Sentencia st(bd.conexion().db(), "SELECT * FROM " + Identificador(tabla));
    for (int i = 0; i < st.Columnas(); ++i) f.columnas.push_back(st.NombreColumna(i));
    while (st.Paso()) {
        std::vector<Valor>& fila = f.filas.emplace_back();
        for (int i = 0; i < st.Columnas(); ++i) fila.push_back(st.Columna(i));
    }
    return f;
}

// The rows back, by the columns the renewed table has.
void EscribirFilas(const FilasConservadas& f) {
    if (f.filas.empty()) return;
    std::vector<std::size_t> usadas;
    std::string nombres, marcas;
    for (const ColumnaTabla& c : f.base->Columnas(f.tabla))
        for (std::size_t i = 0; i < f.columnas.size(); ++i)
            if (strcasecmp(f.columnas[i].c_str(), c.nombre.c_str()) == 0) {
                usadas.push_back(i);
                nombres += (nombres.empty() ? "" : ",") + Identificador(c.nombre);
                marcas += marcas.empty() ? "?" : ",?";
                break;
            }
    if (usadas.empty()) return;
    BaseDatos::AmbitoMasivo masivo(*f.base);
    const std::string sql = "INSERT INTO " + Identificador(f.tabla) + " (" + nombres + ") VALUES (" + marcas + ")";
    for (const std::vector<Valor>& fila : f.filas) {
        std::vector<Valor> valores;
        for (std::size_t i : usadas) valores.push_back(fila[i]);
        f.base->Ejecutar(sql, valores, f.tabla);
    }
}

}  // namespace

int CopiarArchivo(const std::string& destino, const std::string& origen) {
    std::FILE* de = std::fopen(origen.c_str(), "rb");
    if (!de) return 0;
    const std::string temporal = RutaTemporal(destino);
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
    SincronizarCarpeta(destino);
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

int RehacerBasesTrabajo(TDataMod& dm) {
    const std::vector<FilasConservadas> conservadas = {LeerFilas(dm.FDConnection, "ConfGen"),
                                                       LeerFilas(dm.FDConnection, "Depart"),
                                                       LeerFilas(dm.FDConnectionTemp, "TextoCelda")};
    if (!RenovarBasesTrabajo(dm)) return 0;
    ModeloATablas(dm);
    for (const FilasConservadas& f : conservadas) EscribirFilas(f);
    return 1;
}

}  // namespace medranto
