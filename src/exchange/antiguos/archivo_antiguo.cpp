/*
 * Drives the loading of an old timetable file and holds the steps its readers share.
 * LeerArchivoAntiguo readies the program's state, takes the token from the file and lets its
 * version letter choose between LeerHastaG and LeerDesdeH. The readers work on the shared model
 * M(); LeerHastaG, once its data are in, filters the time maps, calls RevisarDatos and ends with
 * TerminarCarga.
 */
#include "exchange/antiguos/archivo_antiguo.h"

#include <cstring>

#include "app/configuracion.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/formato_horario.h"
#include "app/historia.h"
#include "app/leer_horario.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "app/parametros_generales.h"
#include "exchange/antiguos/lectura_antigua.h"
#include "model/codificacion.h"
#include "model/mensajes.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"

namespace medranto {

namespace antiguo {

namespace {

void Aviso(const char* clave, const char* defecto) {
    MostrarMensaje(Traducir(clave, defecto).c_str(), TituloAtencion.data(), MsgError);
}

void Filtrar(TCuadrante& cuad, const char* permitidos) {
    const int semana = M().mediasSemana();
    // The test for 0 is needed because strchr also finds the terminator of the allowed list, so a
    // zero byte would count as allowed.
    for (int h = 0; h < NumMediasHoras; ++h)
        if (h >= semana || cuad[h] == 0 || !std::strchr(permitidos, cuad[h])) cuad[h] = '.';
}

}  // namespace

void AvisoImposibleAbrir() { Aviso("SImposibleAbrir", "Imposible abrir archivo."); }
void AvisoIncompatible() { Aviso("SArchivNoComp", "Archivo incompatible."); }
void AvisoNoCabe() { Aviso("SArchivNoCabe", "Este archivo no cabe en la memoria."); }

void FiltrarCuadrantes() {
    TModelo& m = M();
    for (TipoRecurso tipo : {TipoRecurso::Grup, TipoRecurso::Prof, TipoRecurso::Aula})
        for (int i = 0; i < m.numRecursos(tipo); ++i)
            Filtrar(m.recursos(tipo)[i].CUAD, tipo == TipoRecurso::Aula ? ".pxzoad0123456789" : ".pxzoad");
}

void RevisarDatos(TDataMod& dm) {
    dm.FDConnection.Conectar();
    dm.FDConnectionTemp.Conectar();
    RellenarDepartamentos(dm);
    RevisarLineas();
    RevisarPlanes();
}

void TerminarCarga(TDataMod& dm, const std::string& ruta, bool conSolucion) {
    ModeloATablas(dm);
    ListarTextosCelda(dm.FDConnectionTemp);
    MarcarCargado();
    // Comes after the steps above, so that the flag ends at 0 whatever they leave in it.
    if (!conSolucion) M().HaySolucion = 0;
    TomarCarpetaDatos(ruta);
}

}  // namespace antiguo

int LectorArchivosAntiguos::LeerArchivoAntiguo(const std::string& ruta) {
    ReponerModelosDelPrograma();  // the layouts of the timetable open before go with it
    const bool ajustesPropios = LeerConfiguracion(AjustesHorario, ruta);
    LectorAntiguo l;
    // The file is loaded before VaciarModelo, so a file that cannot be opened leaves the data of
    // the model in place.
    if (!DataMod || !l.Cargar(ruta)) {
        antiguo::AvisoImposibleAbrir();
        return 0;
    }
    VaciarModelo();
    ActualizarHistoria(ruta);
    const std::string token = l.Palabra();
    VersionArchivo.asignar(token.c_str());
    MostrarEstado(0, (Traducir("STrabajando", " - Trabajando . . .") + ": " + AnsiDesdeUtf8(ruta)).c_str());
    const CursorOcupadoEnAmbito ocupado;
    // Digits sort before letters, so '2' to '9' and 'A' to 'G' go to LeerHastaG, and 'H' is the
    // first for LeerDesdeH.
    const int hecho = LetraVersion(token) > antiguo::UltimaLetraSinSolucion
                          ? antiguo::LeerDesdeH(*DataMod, l, token, ruta)
                          : antiguo::LeerHastaG(*DataMod, l, token, ruta);
    MostrarEstado(0, "");
    if (!ajustesPropios) HorasDeModelosCelda();
    return hecho;
}

}  // namespace medranto
