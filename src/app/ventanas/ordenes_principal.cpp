/*
 * Adapts the commands of menus and tool buttons to one signature, the window plus a text argument
 * that a handler may ignore. Many handlers pass the call straight on; others first work out what
 * the command applies to. For the report tabs that path runs from the active tab to a report, from
 * its table's current row to a session number, and on into M().Edicion. Handlers that use
 * marcoSoluc() or marcoDatos() without a test need that frame to exist when they are called.
 */
#include "app/ventanas/ordenes_principal.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>
#include <cstdlib>

#include "app/estado_programa.h"
#include "solution/almacen/informes_sesiones.h"
#include "app/modulo.h"
#include "app/puerto_impresion.h"
#include "app/ventanas/comandos_horario.h"
#include "app/ventanas/deshacer_ventana.h"
#include "app/ventanas/fuente_rejilla.h"
#include "app/ventanas/idioma.h"
#include "app/ventanas/idioma2.h"
#include "app/ventanas/planti.h"
#include "editing/ficha_sesion.h"
#include "generation/ventanas/asistente_generar.h"
#include "generation/ventanas/lanzar.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "model/traduccion.h"
#include "platform/db/tabla.h"
#include "platform/ui/texto_qt.h"
#include "printing/horario_asig.h"
#include "solution/edicion_soluc.h"
#include "solution/informes_soluc.h"
#include "solution/marco_soluc.h"
#include "solution/selec_clip.h"

namespace medranto::ordenes {

namespace {

// The report shown by the frame's report tabs, none on the timetable tabs.
Informe InformeMostrado(TMarcoSoluc& m) {
    // TabOtros and TabComent do not fix the report by themselves, so the frame's informes() object
    // says which one is current. The Ninguno of the remaining tabs becomes -1 in SesionDeInforme.
    switch (m.PestanaActiva()) {
        case TMarcoSoluc::TabSinColocar: return Informe::NoColocadas;
        case TMarcoSoluc::TabColocadas: return Informe::Colocadas;
        case TMarcoSoluc::TabOtros:
        case TMarcoSoluc::TabComent: return m.informes()->informeActual();
        default: return Informe::Ninguno;
    }
}

// The session of the current row of a session list (-1 when there is none).
int SesionDeInforme(Informe i) {
    // These tests come before TablaInforme because DataMod is dereferenced there and may be null.
    if (i == Informe::Ninguno || !EsListaSesiones(i) || !DataMod) return -1;
    Tabla* t = TablaInforme(*DataMod, i);
    if (!t || !t->Activa() || t->Vacia()) return -1;
    const int p = static_cast<int>(t->Campo("POSICION").ComoEntero());
    // UltimaSesion itself is a valid number: with 40 as the last session, 40 is accepted and 41
    // gives -1. Callers therefore only test for a negative result.
    return p >= 0 && p <= M().UltimaSesion ? p : -1;
}

}  // namespace

void FileNew(TMainForm& v, const char*) { medranto::FileNew(v); }
void FileOpen(TMainForm& v, const char*) { v.FileOpen(); }
// The argument counts from zero: MHist3 carries "2" and calls MHistClick(2).
void Historia(TMainForm& v, const char* entrada) { v.MHistClick(std::atoi(entrada)); }
void Salvar(TMainForm& v, const char*) { (void)v.MSalvarDatosClick(); }
void SalvarComo(TMainForm& v, const char*) { (void)v.MSalvarDatosComoClick(); }
void AsistenteEntrarDatos(TMainForm& v, const char*) { v.MAsistenteEntrarDatosClick(); }
void NuevaSoluc(TMainForm& v, const char*) { NuevaSolucClick(v); }
void SalvarEstado(TMainForm& v, const char*) { v.MSalvarestadoactualClick(); }
void RecuperarEstados(TMainForm& v, const char*) { v.MRecuperarEstadosAnterioresClick(); }
void Imprimir(TMainForm&, const char*) { Puerto<PuertoImpresion>::Actual().ImprimirListas(); }
// Closing goes through the window's closeEvent, as it does from the title bar, so the window can
// still refuse.
void Salir(TMainForm& v, const char*) { v.close(); }
void ReplicarProfes(TMainForm& v, const char*) { v.marcoDatos()->ReplicarLinea(TipoRecurso::Prof); }
void ReplicarGrupos(TMainForm& v, const char*) { v.marcoDatos()->ReplicarLinea(TipoRecurso::Grup); }
void ParametrosGenerales(TMainForm& v, const char*) { MParametrosGeneralesClick(v); }
void AsistenteGenerar(TMainForm& v, const char*) { AbrirAsistenteGenerar(v, 1); }
void Generar(TMainForm& v, const char* modo) { LanzarGeneracion(v, modo); }

void MPonerActualClick(TMainForm& v, const char*) {
    TMarcoSoluc& m = *v.marcoSoluc();
    if (m.PestanaActiva() != TMarcoSoluc::TabSinColocar) return;
    const int p = SesionDeInforme(Informe::NoColocadas);
    if (p < 0) return;
    // The run takes no session argument; the session is set as the edited one first, and then the
    // same mode word as MPonerEditada is used.
    M().Edicion.SesionCopiada = p;
    SeleccionarSesion(p);
    LanzarGeneracion(v, "PonerEditada");
    ActualizarBotonesDeshacer(v);
}

void OrdenDeMarcoSoluc(TMainForm& v, const char* nombre) {
    EdicionSoluc* edicion = v.marcoSoluc()->edicion();
    edicion->PopupMenuSolPopup();  // enables the commands as the grid's menu does
    // The search is limited to the frame's own menu, so "MCopiar" finds the grid's command and not
    // the main menu item of that name. A name that is not found does nothing.
    if (QAction* a = edicion->menu()->findChild<QAction*>(QString::fromLatin1(nombre))) a->trigger();
}

void SpeedButtonCopiarClick(TMainForm& v, const char*) {
    TMarcoSoluc& m = *v.marcoSoluc();
    // Relies on the order of the tab constants: those up to TabAulas go to the grid's own copy
    // command, later ones are handled below as reports.
    if (m.PestanaActiva() <= TMarcoSoluc::TabAulas) return OrdenDeMarcoSoluc(v, "MCopiar");
    const Informe i = InformeMostrado(m);
    const int p = SesionDeInforme(i);
    if (p < 0) return;
    M().Edicion.SesionCopiada = p;
    M().Edicion.TextoCopiado = -1;
    SeleccionarSesion(p);
    // The viewport is what has to be repainted; updating the scroll area alone would not redraw
    // its rows.
    if (RejillaInforme* r = m.informes()->rejilla(i)) r->viewport()->update();
}

void CopiaClip(TMainForm& v, const char*) { CopiarAlPortapapeles(*v.marcoSoluc()); }
void ConfigurarCelda(TMainForm& v, const char*) { v.marcoSoluc()->ConfigurarCelda(); }
void Deshacer(TMainForm& v, const char*) { SpeedButtonUndoClick(v); }
void Rehacer(TMainForm& v, const char*) { SpeedButtonRedoClick(v); }
// A layout button; the data frame then numbers its current table in the order shown.
void Layout(TMainForm& v, const char* boton) {
    v.Layout(std::atoi(boton));
    // Asked for after the layout change, and null when no data frame is open.
    if (TMarcoDatos* datos = v.marcoDatos()) datos->RenumerarTablaActual();
}
void ReorganizarSistema(TMainForm& v, const char*) { v.MReorganizarSistemaClick(); }

void ReorganizarAutomat(TMainForm& v, const char*) {
    // accion() returns null for an unknown name, so this text must change together with the item's
    // name in the menu table.
    ReorganizacionAutomatica = v.accion(QStringLiteral("MReorganizarAutomat"))->isChecked() ? 1 : 0;
}

void NuevoMarcoSoluc(TMainForm& v, const char*) { v.CrearMarcoSoluc(); }
void Fuente(TMainForm& v, const char*) { MFuenteClick(v); }
void CopiaSeguridad(TMainForm& v, const char*) { v.MCopiaSeguridadClick(); }

void CambioIdioma(TMainForm& v, const char*) {
    TFormCambioIdioma2 dialogo(&v);
    // Translated before it is shown. exec() returns when the dialog closes, so the local object
    // outlives its use.
    v.TraducirFormulario(&dialogo);
    dialogo.showMaximized();
    dialogo.exec();
}

void CambioTextos(TMainForm& v, const char*) {
    TFormCambioIdioma dialogo(&v);
    v.TraducirFormulario(&dialogo);
    dialogo.exec();
}

void ConfigurarPlantillas(TMainForm& v, const char*) { MConfigurarplantillas0Click(v); }

void HorarioAsignatura(TMainForm& v, const char*) {
    TFormSelecAsig dialogo(&v);
    v.TraducirFormulario(&dialogo);
    dialogo.exec();
}

// The help file lies in the program folder; the platform's viewer shows it.
// Without it the user is told which file is missing.
void Ayuda(TMainForm&, const char*) {
    const QString ruta = QDesdeAnsi(CarpetaPrograma.str()) + QStringLiteral("/zodozuzov21.chm");
    // The viewer is tried only when the file exists; success ends the command without a message.
    if (QFileInfo::exists(ruta) && QDesktopServices::openUrl(QUrl::fromLocalFile(ruta))) return;
    const std::string texto = Traducir("SNoAyuda", "No se encuentra el archivo de ayuda ") + AnsiDesdeQ(ruta);
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
}

void AcercaDe(TMainForm& v, const char*) { HelpAbout(v); }

}  // namespace medranto::ordenes
