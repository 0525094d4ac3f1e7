/*
 * Writes the open timetable into the two exchange databases, runs the database tool after each,
 * then opens the export wizard. An error while writing shows a message and ends the command before
 * the wizard. A tool that could not be run only brings a warning, and the wizard opens all the
 * same.
 */
#include "exchange/ventanas/orden_exportar.h"

#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "exchange/bd_intercambio.h"
#include "exchange/convertidores.h"
#include "exchange/exportar_intercambio.h"
#include "exchange/ventanas/asistente_exportar.h"
#include "model/codificacion.h"
#include "model/mensajes.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"

namespace medranto::ordenes {

namespace {

// Writes one layout and runs the database tool on it. False when the tool
// could not be run (the layout is written all the same).
bool ExportarYPasarHerramienta(int (*exportar)(BaseDatos&), BaseIntercambio capa, ModoSQLiteDBase modo,
                               const void* ventana) {
    int escrita = 0;
    {
        // The block ends the busy cursor before the tool is started.
        CursorOcupadoEnAmbito ocupado;
        escrita = exportar(DataMod->FDConnection);
    }
    // When the export returns 0 the tool is skipped, and that counts as success.
    return escrita == 0 || EjecutarSQLiteDBase(modo, RutaIntercambio(capa), ventana);
}

}  // namespace

void Exportar(TMainForm& v, const char*) {
    if (!DataMod) return;
    Puerto<PuertoMarcoDatos>::Actual().GrabarPendientes();  // what was just typed is exported too
    const void* ventana = reinterpret_cast<const void*>(v.winId());
    bool herramienta = true;
    try {
        herramienta = ExportarYPasarHerramienta(ExportarPropia, BaseIntercambio::Propia, ModoSQLiteDBase::TrasPropia,
                                                ventana);
        // The earlier result stands last on purpose: placed first, a false one would short-circuit
        // and the second database would never be written.
        herramienta = ExportarYPasarHerramienta(ExportarGestion, BaseIntercambio::Gestion,
                                                ModoSQLiteDBase::TrasGestion, ventana) && herramienta;
    } catch (const ErrorExportacion& e) {
        MostrarMensaje(e.what(), TituloAtencion.data(), MsgError);
        return;
    } catch (const ErrorBaseDatos& e) {
        // Database errors carry UTF-8 text, converted here to the 8-bit text the message box
        // takes.
        MostrarMensaje(AnsiDesdeUtf8(e.what()).c_str(), TituloAtencion.data(), MsgError);
        return;
    }
    // One warning covers both runs.
    if (!herramienta) AvisarProgramaAusente(ProgramaSQLiteDBase);
    TFormAsistenteExportar asistente(&v);
    v.TraducirFormulario(&asistente);
    asistente.exec();
}

}  // namespace medranto::ordenes
