#include "app/abrir_horario.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <strings.h>
#include <vector>

#include "app/archivos.h"
#include "app/bases_trabajo.h"
#include "app/esquema.h"
#include "app/estado_horario.h"
#include "app/formato_horario.h"
#include "app/guarda_horario.h"
#include "app/leer_horario.h"
#include "app/modulo.h"
#include "app/restricciones_sqlite.h"
#include "model/asignaclav.h"
#include "model/codificacion.h"
#include "model/guarda.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/db/en_base_datos.h"

namespace medranto {

namespace {


void Aviso(const char* clave, const char* defecto) {
    MostrarMensaje(Traducir(clave, defecto).c_str(), TituloAtencion.data(), MsgError);
}

void AvisoImposibleAbrir() { Aviso("SImposibleAbrir", "Imposible abrir archivo."); }
void AvisoIncompatible() { Aviso("SArchivNoComp", "Archivo incompatible."); }

bool Empieza(const std::vector<uint8_t>& datos, const char* prefijo) {
    const std::size_t n = std::strlen(prefijo);
    return datos.size() >= n && strncasecmp(reinterpret_cast<const char*>(datos.data()), prefijo, n) == 0;
}

// Rows a table may hold; the pseudo rows of the undetermined teacher and
// room (ID 29998) are not records of the model.
struct LimiteTabla {
    const char* tabla;
    int capacidad;
    const char* filas;
};
constexpr const char* kTodas = "";
constexpr const char* kSinIndeterminado = " WHERE ID IS NOT 29998";
constexpr LimiteTabla kLimites[] = {
    {"NomAsg", MaxNomAsig, kTodas}, {"Prof", MaxProfes, kSinIndeterminado}, {"Grup", MaxGrupos, kTodas},
    {"Aula", MaxAulas, kSinIndeterminado}, {"Asig", MaxAsig, kTodas}, {"Textocel", MaxTextosCelda, kTodas}};
static_assert(IdIndeterminado == 29998);

bool TieneColumna(const std::vector<ColumnaTabla>& columnas, const std::string& nombre) {
    return std::any_of(columnas.begin(), columnas.end(),
                       [&](const ColumnaTabla& c) { return strcasecmp(c.nombre.c_str(), nombre.c_str()) == 0; });
}

void AnadirBandaH(BaseDatos& bd, const char* tabla) {
    if (!TieneColumna(bd.Columnas(tabla), "BANDAH"))
        bd.Ejecutar(std::string("ALTER TABLE ") + tabla + " ADD BANDAH TEXT(1)", {}, tabla);
}

// "table.column" of every column of every ordinary table of the file, in
// lower case, read in one statement. A virtual table, which the schema never
// names, is left out: reading its columns needs its module.
std::set<std::string> ColumnasDelArchivo(BaseDatos& bd) {
    Sentencia st(bd.conexion().db(),
                 "SELECT t.name, c.name FROM sqlite_master AS t JOIN pragma_table_info(t.name) AS c "
                 "WHERE t.type = 'table' AND t.sql NOT LIKE 'CREATE VIRTUAL %'");
    std::set<std::string> hay;
    while (st.Paso()) hay.insert(Minusculas(st.Texto(0) + "." + st.Texto(1)));
    return hay;
}

// Every table the load reads (the saved generation settings are not) holds
// every column of the schema; names match in any case.
bool ColumnasCompletas(BaseDatos& bd) {
    const std::set<std::string> hay = ColumnasDelArchivo(bd);
    for (const TablaEsquema& t : Esquema(BaseEsquema::Trabajo)) {
        if (strcasecmp(t.nombre.c_str(), "ConfGen") == 0) continue;
        for (const ColumnaTabla& c : t.columnas)
            if (!hay.count(Minusculas(t.nombre + "." + c.nombre))) return false;
    }
    return true;
}

bool AjustesValidos(BaseDatos& bd) {
    Sentencia st(bd.conexion().db(), "SELECT * FROM CONFIG LIMIT 1");
    if (!st.Paso()) return false;
    std::string version;
    int64_t valores[NumClavesConfig] = {};
    for (int i = 0; i < st.Columnas(); ++i) {
        const std::string nombre = st.NombreColumna(i);
        if (strcasecmp(nombre.c_str(), "version") == 0) version = AnsiDesdeUtf8(st.Texto(i));
        for (int k = 0; k < NumClavesConfig; ++k)
            if (strcasecmp(nombre.c_str(), NombreClaveConfig(k)) == 0) valores[k] = st.Entero(i);
    }
    const int64_t dias = valores[0], horas = valores[1];
    if (!VersionCompatible(version) || dias < 1 || dias > MaxDias || horas < 1 || horas > MaxHoras) return false;
    return std::all_of(valores + 2, valores + 8, [&](int64_t corte) { return corte >= 0 && corte <= horas; });
}

// A file whose pages SQLite finds damaged is not loaded.
bool Integra(BaseDatos& bd) {
    return bd.Consultar("PRAGMA quick_check").ComoTextoUtf8() == "ok";
}

// The program makes no triggers; one in a file from outside would change
// rows of the working copy behind the model's back as the save writes it.
bool ConDisparadores(BaseDatos& bd) {
    return bd.Consultar("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'").ComoEntero() > 0;
}

// Copy, integrity, capacity, checks and load, on one connection to the
// working copy; false after the message.
bool CargarBaseDatos(TDataMod& dm, const std::string& ruta) {
    if (!CopiarABaseTrabajo(dm, ruta)) {
        AvisoImposibleAbrir();
        return false;
    }
    dm.FDConnection.Conectar();
    if (!ComprobarBaseHorario(dm.FDConnection)) return false;
    const ConservarValor rellenando(dm.RellenandoTablas, 1);
    return LeerHorario(dm, ruta) == 1;
}

bool CargarArchivoAntiguo(const std::string& ruta) {
    return Puerto<LectorArchivoAntiguo>::Actual().LeerArchivoAntiguo(ruta) == 1;
}

}  // namespace

int LectorArchivoAntiguo::LeerArchivoAntiguo(const std::string& /*ruta*/) {
    AvisoImposibleAbrir();
    return 0;
}

int CopiarABaseTrabajo(TDataMod& dm, const std::string& ruta) {
    dm.FDConnection.Desconectar();
    dm.FDConnectionTemp.Desconectar();
    return CopiarArchivoTrabajo(dm.FDConnection.Ruta(), ruta);
}

namespace {

// 1 when a table holds more rows than the model takes (message shown);
// otherwise the teachers, rooms and subject lines gain BANDAH when missing.
int Desborda(BaseDatos& bd) {
    for (const LimiteTabla& l : kLimites)
        if (bd.ExisteTabla(l.tabla) &&
            bd.Consultar(std::string("SELECT count(*) FROM ") + l.tabla + l.filas).ComoEntero() > l.capacidad) {
            Aviso("SArchivNoCabe", "Este archivo no cabe en la memoria.");
            return 1;
        }
    for (const char* tabla : {"Prof", "Aula", "Asig"})
        if (bd.ExisteTabla(tabla)) AnadirBandaH(bd, tabla);  // a missing one makes the file incompatible
    return 0;
}

}  // namespace

int ComprobarBaseHorario(BaseDatos& bd) {
    if (!Integra(bd)) {
        AvisoImposibleAbrir();
        return 0;
    }
    if (ConDisparadores(bd)) {
        Aviso("SArchivoConDisparadores",
              "Archivo incompatible: tiene disparadores de SQLite, que cambiar\xED" "an sus datos al salvarlo.");
        return 0;
    }
    if (ConRestricciones(bd)) {
        Aviso("SArchivoConRestricciones",
              "Archivo incompatible: tiene restricciones de SQLite que impedir\xED" "an salvarlo.");
        return 0;
    }
    if (Desborda(bd)) return 0;
    if (ColumnasCompletas(bd) && AjustesValidos(bd)) return 1;
    AvisoIncompatible();
    return 0;
}

int AbrirHorario(TDataMod& dm, const std::string& ruta) {
    std::vector<uint8_t> inicio;
    const bool leido = LeerInicioArchivo(ruta, 20, inicio);
    const bool antiguo = Empieza(inicio, "QUILDA");
    if (!leido || (!antiguo && !Empieza(inicio, "SQLit"))) {
        AvisoImposibleAbrir();
        return 0;
    }
    GuardaHorario guarda(dm);
    if (!guarda.Lista() || !guarda.GuardarBases()) return 0;
    bool cargado = false;
    if (!EnBaseDatos([&] {
            cargado = antiguo ? CargarArchivoAntiguo(ruta) : CargarBaseDatos(dm, ruta);
            if (cargado && !antiguo) AsignaClav();
        })) {
        AvisoImposibleAbrir();
        return 0;
    }
    if (!cargado) return 0;
    Horario().ArchivoActual = ruta;
    Horario().ArchivoAntiguo = antiguo ? ruta : std::string();
    if (!antiguo) Horario().DatosModificados = true;
    guarda.Confirmar();
    return 1;
}

}  // namespace medranto
