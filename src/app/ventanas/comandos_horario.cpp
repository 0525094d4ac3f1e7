/*
 * Runs the commands that replace the timetable or its solution, and opens the About box. Each
 * replacing command first makes sure it can go back: New works inside the window's
 * `ReemplazarHorario`, while New solution and General parameters hold a `GuardaHorario`, which
 * they confirm on success and restore on failure. The window's frames are rebuilt or refreshed
 * only after that outcome is known.
 */
#include "app/ventanas/comandos_horario.h"

#include <QToolButton>

#include "app/bases_trabajo.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/guarda_horario.h"
#include "app/modulo.h"
#include "app/parametros_generales.h"
#include "app/ventanas/acercade.h"
#include "app/ventanas/main_form.h"
#include "generation/ventanas/paragen.h"
#include "model/codificacion.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

int ParametrosGenerales(TMainForm& v) {
    return MostrarParaGen(&v, [&v](QWidget* dialogo) { v.TraducirFormulario(dialogo); });
}

bool Si(const char* clave, const char* defecto) {
    const std::string texto = Traducir(clave, defecto);
    return MostrarMensaje(texto.c_str(), TituloAdvertencia.data(), MsgSiNo) == IdSi;
}

}  // namespace

std::string PreguntaArchivoModificado() {
    // Called for its effect on `BufMensaje`, which serves as the format below. A translation must
    // therefore keep exactly one %s, the place of the file name.
    Traducir("SArchivActModif", "Archivo actual (%s) ha sido modificado. \xBFSalvar?");
    char texto[TamBufMensaje];
    const std::string nombre = AnsiDesdeUtf8(DividirRuta(Horario().ArchivoActual).nombre);  // a file-system name
    std::snprintf(texto, sizeof texto, BufMensaje.data(), nombre.c_str());
    return texto;
}

void FileNew(TMainForm& v) {
    if (!v.PreguntarSalvar() || !DataMod) return;
    // The work happens inside the callback, and its false stops the command before any frame is
    // touched. The dialog's result is not looked at, so cancelling it still leaves a new
    // timetable, and the marks are set after it because it may write to the model.
    const bool nuevo = v.ReemplazarHorario([&v] {
        if (!RenovarBasesTrabajo(*DataMod)) return false;
        LeerCarpetaDatos();
        Horario().ArchivoActual = RutaNuevoHorario();
        PrepararNuevoHorario();
        CarpetaDatosActual();
        ParametrosGenerales(v);
        MarcasNuevoHorario();
        return true;
    });
    if (!nuevo) return;
    const std::string aviso =
        Traducir("SHabilDatos", "Se ha habilitado espacio para un nuevo conjunto de datos. Su nombre es 'ANONIMO.DAT'");
    MostrarMensaje(aviso.c_str(), TituloInformacion.data(), MsgAviso);
    v.MostrarMarcoDatos(0);
    v.CrearMarcoSoluc();
    for (const char* boton : {"SpeedButtonUndo", "SpeedButtonRedo"})
        if (QToolButton* b = v.paneles().botones.value(QString::fromLatin1(boton))) b->setEnabled(false);
    v.PonerTitulo();
    AnchoPanelInfo = 500;
    v.Layout(1);
}

void NuevaSolucClick(TMainForm& v) {
    // Changes to the data or to the solution alone are enough to ask. Answering No goes on to the
    // second question, which can still stop the command.
    if (Horario().DatosModificados || M().SolucionModificada) {
        if (MostrarMensaje(PreguntaArchivoModificado().c_str(), TituloAdvertencia.data(), MsgSiNo) == IdSi)
            v.MSalvarDatosClick();
    }
    if (!Si("SSolucEliminada", "La soluci\xF3n actual ser\xE1" " eliminada. \xBF" "Continuar?") || !DataMod) return;
    GuardaHorario guarda(*DataMod);
    if (!guarda.Lista()) return;
    // The checks are off just while the frames close, and must be on again before the new solution
    // is built.
    Horario().ComprobacionesActivas = false;
    v.CerrarMarcosSoluc();
    Horario().ComprobacionesActivas = true;
    const int hecho = NuevaSolucion();
    // Three outcomes: -1 restores the old solution and shows it again, since its frames are
    // already closed; 0 keeps the change but shows the data frame; any other value opens a
    // solution frame.
    if (hecho == -1) {  // no table could be built: the old solution comes back
        guarda.Restaurar();
        v.MostrarHorarioAbierto();
        return;
    }
    guarda.Confirmar();
    if (hecho == 0) {
        v.MostrarMarcoDatos(0);
        return;
    }
    v.PonerTitulo();
    v.CrearMarcoSoluc();
}

void MParametrosGeneralesClick(TMainForm& v) {
    if (!DataMod) return;
    GuardaHorario guarda(*DataMod);  // the dialog stores its values into the model before it closes
    if (!guarda.Lista()) return;
    // The order matters: the databases are rebuilt only after OK. A cancelled dialog and a failed
    // rebuild both fall through to the restore, which also takes back what the dialog stored.
    if (ParametrosGenerales(v) == TFormParaGen::ResultadoOK &&
        v.ReemplazarHorario([] { return RehacerBasesTrabajo(*DataMod) == 1; })) {
        guarda.Confirmar();
        v.CrearMarcoSoluc();
        return;
    }
    guarda.Restaurar();
    v.RefrescarMarcos();
}

void HelpAbout(TMainForm& v) {
    TFormAcercade dialogo(&v);
    v.TraducirFormulario(&dialogo);
    dialogo.exec();
}

}  // namespace medranto
