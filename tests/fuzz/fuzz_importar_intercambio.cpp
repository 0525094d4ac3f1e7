// The imports from the exchange databases: the first byte chooses the
// import (general, group organiser, old layout); the rest is a list of
// changes applied to a sound exchange file of that layout before the import
// reads it. Each change is 4 bytes and a value: table, row, column, kind (an
// update of that row, a new row, or the table dropped) and a null, integer,
// real, text or blob. A refused file is no fault; a crash, or an import that
// accepts what the model cannot hold, is.
#include <cstdlib>

#include "comun/intercambio_prueba.h"
#include "exchange/importar_datos.h"
#include "exchange/importar_grupos.h"
#include "horario_fuzz.h"
#include "lector_fuzz.h"

using namespace medranto;

namespace {

enum class Importacion { Gestion, Grupos, Antigua };

// The management layout with the group organiser's tables too.
std::vector<TablaPrueba> BaseGestion() {
    std::vector<TablaPrueba> r = GestionPrueba();
    const std::vector<TablaPrueba> organizador =
        OrganizadorPrueba({{T("MESO1A"), T("K"), T("MAT"), T("LEN"), T(""), T("")}});
    r.insert(r.end(), organizador.end() - 3, organizador.end());
    return r;
}

void Cambiar(Conexion& c, const std::vector<TablaPrueba>& tablas, Lector& l) {
    const TablaPrueba& t = tablas[l.Byte() % tablas.size()];
    CambiarTabla(c, t.nombre, t.columnas, l, true);
}

void Importar(Importacion modo, const std::string& ruta) {
    BaseDatos& trabajo = ModuloFuzz().FDConnection;
    bool dosMarcos = false;
    switch (modo) {
        case Importacion::Gestion: static_cast<void>(ImportarDatosGestion(trabajo, ruta, dosMarcos)); break;
        case Importacion::Grupos: static_cast<void>(ImportarDatosGrupos(trabajo, ruta)); break;
        case Importacion::Antigua: static_cast<void>(ImportarDatosGestionM10(trabajo, ruta)); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PrepararEntornoFuzz(argc, argv);
    ModuloFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    Lector l(datos, largo);
    const auto modo = static_cast<Importacion>(l.Byte() % 3);
    const std::vector<TablaPrueba> tablas = modo == Importacion::Antigua ? AntiguoPrueba() : BaseGestion();
    const std::string ruta = "intercambio.db";
    CrearIntercambio(ruta, tablas);
    {
        Conexion c(ruta);
        while (l.Queda(4)) {
            try {
                Cambiar(c, tablas, l);
            } catch (const ErrorBaseDatos&) {
                // A change to a dropped table: the next one goes on.
            }
        }
    }
    M().nHoras = 6;
    try {
        Importar(modo, ruta);
    } catch (const ErrorBaseDatos&) {
        return 0;  // refused with its message
    }
    if (M().nHoras < 1 || M().nHoras > MaxHoras) std::abort();
    const std::pair<const char*, int> capacidades[] = {{"NomAsg", MaxNomAsig}, {"Grup", MaxGrupos}, {"Prof", MaxProfes},
                                                        {"Aula", MaxAulas},     {"Asig", MaxAsig},    {"Concierto", MaxConciertos}};
    for (const auto& [tabla, capacidad] : capacidades)
        if (ModuloFuzz().FDConnection.Consultar("SELECT count(*) FROM " + Identificador(tabla)).ComoEntero() > capacidad)
            std::abort();
    return 0;
}
