// The handlers the main window's menu items and tool buttons are routed to
// (see menu_principal and paneles_herramientas): each hands over to the
// frame, dialog or run that owns the work.
#pragma once

#include "app/ventanas/main_form.h"
#include "dataentry/marco_datos.h"

namespace medranto::ordenes {

// A command of the data frame.
template <void (TMarcoDatos::*Comando)()>
void EnDatos(TMainForm& v, const char*) {
    if (TMarcoDatos* m = v.marcoDatos()) (m->*Comando)();
}

void FileNew(TMainForm& v, const char*);
void FileOpen(TMainForm& v, const char*);
void Historia(TMainForm& v, const char* entrada);
void Salvar(TMainForm& v, const char*);
void SalvarComo(TMainForm& v, const char*);
void AsistenteEntrarDatos(TMainForm& v, const char*);
void NuevaSoluc(TMainForm& v, const char*);
void SalvarEstado(TMainForm& v, const char*);
void RecuperarEstados(TMainForm& v, const char*);
// The list report of what is shown (the print port chooses it).
void Imprimir(TMainForm& v, const char*);
void Salir(TMainForm& v, const char*);
void ReplicarProfes(TMainForm& v, const char*);
void ReplicarGrupos(TMainForm& v, const char*);
void ParametrosGenerales(TMainForm& v, const char*);
void AsistenteGenerar(TMainForm& v, const char*);
// A generation run of the mode word `modo`.
void Generar(TMainForm& v, const char* modo);
// Places the current row of the unplaced-sessions list by a run.
void MPonerActualClick(TMainForm& v, const char*);
// The current solution frame's own command of that name (its grid menu).
void OrdenDeMarcoSoluc(TMainForm& v, const char* nombre);
// Copies the session of the current cell, or of the current report row.
void SpeedButtonCopiarClick(TMainForm& v, const char*);
void CopiaClip(TMainForm& v, const char*);
void ConfigurarCelda(TMainForm& v, const char*);
void Deshacer(TMainForm& v, const char*);
void Rehacer(TMainForm& v, const char*);
void Layout(TMainForm& v, const char* boton);
void ReorganizarSistema(TMainForm& v, const char*);
void ReorganizarAutomat(TMainForm& v, const char*);
void NuevoMarcoSoluc(TMainForm& v, const char*);
void Fuente(TMainForm& v, const char*);
void CopiaSeguridad(TMainForm& v, const char*);
void CambioIdioma(TMainForm& v, const char*);
void CambioTextos(TMainForm& v, const char*);
void ConfigurarPlantillas(TMainForm& v, const char*);
// The timetable of one subject name, picked in its dialog.
void HorarioAsignatura(TMainForm& v, const char*);
// The help file, in the viewer of the platform (contents and help on using help alike).
void Ayuda(TMainForm& v, const char* pagina);
void AcercaDe(TMainForm& v, const char*);

}  // namespace medranto::ordenes
