#include "app/abrir_horario.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <strings.h>
#include <vector>

#include "app/archivos.h"
#include "app/bases_trabajo.h"
#include "app/esquema.h"
#include "app/estado_horario.h"
#include "app/formato_horario.h"
#include "app/leer_horario.h"
#include "app/modulo.h"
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

struct LimiteTabla {
    const char* tabla;
    int capacidad;
};
constexpr LimiteTabla kLimites[] = {
    {"NomAsg", MaxNomAsig}, {"Prof", MaxProfes}, {"Grup", MaxGrupos}, {"Aula", MaxAulas}, {"Asig", MaxAsig}};

bool TieneColumna(const std::vector<ColumnaTabla>& columnas, const std::string& nombre) {
    return std::any_of(columnas.begin(), columnas.end(),
                       [&](const ColumnaTabla& c) { return strcasecmp(c.nombre.c_str(), nombre.c_str()) == 0; });
}

void AnadirBandaH(BaseDatos& bd, const char* tabla) {
    if (!TieneColumna(bd.Columnas(tabla), "BANDAH"))
        bd.Ejecutar(std::string("ALTER TABLE ") + tabla + " ADD BANDAH TEXT(1)", {}, tabla);
}

// Every table the load reads (the saved generation settings are not) holds
// every column of the schema.
bool ColumnasCompletas(BaseDatos& bd) {
    for (const TablaEsquema& t : Esquema(BaseEsquema::Trabajo)) {
        if (strcasecmp(t.nombre.c_str(), "ConfGen") == 0) continue;
        if (!bd.ExisteTabla(t.nombre)) return false;
        const std::vector<ColumnaTabla> hay = bd.Columnas(t.nombre);
        for (const ColumnaTabla& c : t.columnas)
            if (!TieneColumna(hay, c.nombre)) return false;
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

// The working copy as it stood before an open, put back when the open fails.
class CopiaPrevia {
public:
    explicit CopiaPrevia(TDataMod& dm)
        : dm_(dm), trabajo_(dm.FDConnection.Ruta()), previa_(trabajo_ + ".previa"),
          conectada_(dm.FDConnection.Conectada()), temporalConectada_(dm.FDConnectionTemp.Conectada()) {
        dm_.FDConnection.Desconectar();
        guardada_ = std::filesystem::exists(trabajo_) && CopiarArchivo(previa_, trabajo_) == 1;
    }
    ~CopiaPrevia() {
        std::error_code ec;
        std::filesystem::remove(previa_, ec);
    }
    void Restaurar() {
        dm_.FDConnection.Desconectar();
        dm_.FDConnectionTemp.Desconectar();
        if (guardada_) (void)CopiarArchivo(trabajo_, previa_);  // best effort: the caller reports the failed open
        if (conectada_) dm_.FDConnection.Conectar();
        if (temporalConectada_) dm_.FDConnectionTemp.Conectar();
    }

private:
    TDataMod& dm_;
    std::string trabajo_, previa_;
    bool conectada_, temporalConectada_, guardada_ = false;
};

enum class Carga { Hecha, Rechazada, Interrumpida };

// Copy, capacity, checks and load. Rejected files leave the model as it
// was; an interrupted load (reported) leaves it half-filled.
Carga CargarBaseDatos(TDataMod& dm, const std::string& ruta) {
    if (!CopiarABaseTrabajo(dm, ruta)) {
        AvisoImposibleAbrir();
        return Carga::Rechazada;
    }
    bool rechazado = false;
    if (!EnBaseDatos([&] { rechazado = ComprobarCapacidad(dm) || !ComprobarArchivo(dm); })) {
        AvisoImposibleAbrir();
        return Carga::Rechazada;
    }
    if (rechazado) return Carga::Rechazada;
    const int leido = [&] {
        const ConservarValor rellenando(dm.RellenandoTablas, 1);
        return LeerHorario(dm, ruta);
    }();
    return leido == 1 ? Carga::Hecha : Carga::Interrumpida;
}

// After a load that stopped half-way nothing of the old timetable is left:
// the model and the working databases are emptied alike.
void Abandonar(TDataMod& dm) {
    VaciarModelo();
    BorrarSolucion(1);
    Horario().HorarioCargado = false;
    M().HaySolucion = 0;
    (void)RenovarBasesTrabajo(dm);  // best effort: the interrupted load was reported
}

}  // namespace

int LectorArchivoAntiguo::LeerArchivoAntiguo(const std::string& /*ruta*/) {
    AvisoImposibleAbrir();
    return 0;
}

int CopiarABaseTrabajo(TDataMod& dm, const std::string& ruta) {
    dm.FDConnection.Desconectar();
    dm.FDConnectionTemp.Desconectar();
    return CopiarArchivo(dm.FDConnection.Ruta(), ruta);
}

int ComprobarCapacidad(TDataMod& dm) {
    dm.FDConnection.Conectar();
    dm.FDConnectionTemp.Conectar();
    for (const LimiteTabla& l : kLimites)
        if (dm.FDConnection.Consultar(std::string("SELECT count(*) FROM ") + l.tabla).ComoEntero() > l.capacidad) {
            Aviso("SArchivNoCabe", "Este archivo no cabe en la memoria.");
            return 1;
        }
    for (const char* tabla : {"Prof", "Aula", "Asig"}) AnadirBandaH(dm.FDConnection, tabla);
    dm.FDConnection.Desconectar();
    dm.FDConnectionTemp.Desconectar();
    return 0;
}

int ComprobarArchivo(TDataMod& dm) {
    dm.FDConnection.Conectar();
    const bool valido = ColumnasCompletas(dm.FDConnection) && AjustesValidos(dm.FDConnection);
    dm.FDConnection.Desconectar();
    if (!valido) AvisoIncompatible();
    return valido ? 1 : 0;
}

int AbrirHorario(TDataMod& dm, const std::string& ruta) {
    std::vector<uint8_t> inicio;
    if (!LeerInicioArchivo(ruta, 20, inicio)) {
        AvisoImposibleAbrir();
        return 0;
    }
    if (Empieza(inicio, "QUILDA")) {
        if (!Puerto<LectorArchivoAntiguo>::Actual().LeerArchivoAntiguo(ruta)) return 0;
        Horario().ArchivoActual = ruta;
        return 1;
    }
    if (!Empieza(inicio, "SQLit")) {
        AvisoImposibleAbrir();
        return 0;
    }
    CopiaPrevia previa(dm);
    const Carga carga = CargarBaseDatos(dm, ruta);
    if (carga == Carga::Rechazada) previa.Restaurar();
    if (carga == Carga::Interrumpida) Abandonar(dm);
    if (carga != Carga::Hecha) return 0;
    AsignaClav();
    Horario().ArchivoActual = ruta;
    Horario().DatosModificados = true;
    return 1;
}

}  // namespace medranto
