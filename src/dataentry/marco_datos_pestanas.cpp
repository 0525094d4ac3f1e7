// The data frame's page-control events and the check of every input table.
#include <QTabWidget>
#include <cstring>

#include "app/comprobaciones_almacen.h"
#include "app/estado_horario.h"
#include "app/modulo.h"
#include "dataentry/marco_datos.h"
#include "model/asignaclav.h"
#include "model/errores_entrada.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"
#include "model/utilidades.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

// Leaving a tab refreshes the lookups, empties the fault list and confirms the tab's edits;
// arriving on one rebuilds the model's keys, retitles the grid and moves the focus. Both steps
// read the shared frame state (TablaActual, GridActual, ClavesPendientes), so the keys must be
// current before the new tab is focused. Leaving the page control only marks sessions and keys as
// stale. Teacher rows edited here also feed the department table.
void TMarcoDatos::LimpiarErrores() { PuertoValidacionModulo(*DataMod).LimpiarErrores(); }

// Returns the number of faults found, which callers compare with 0 before repainting the solution;
// without a data module it is 0 as well.
int TMarcoDatos::ValidarDatos() {
    if (!DataMod) return 0;
    CursorOcupado(true);
    ValidarEntrada(*DataMod);
    Refrescar();
    if (AjustarPanelErrores) AjustarPanelErrores();
    CursorOcupado(false);
    return ErroresEncontrados;
}

void TMarcoDatos::PageControlChanging() {
    TDataMod& dm = *DataMod;
    // New names appear in the lookups.
    for (Tabla* t : {&dm.TablaNomAsgList, &dm.TablaProfList, &dm.TablaGrupList, &dm.TablaAulaList})
        if (t->Activa()) t->Refrescar();
    // Emptied before the tab is confirmed: the other way round, any fault listed by the
    // confirmation would be lost.
    LimpiarErrores();
    ConfirmarPestana();
    if (AjustarPanelErrores) AjustarPanelErrores();
}

void TMarcoDatos::PageControlChange() {
    const TModelo& m = M();
    // The plan needs subject names and teachers. With both missing the names come first, and the
    // code below then works on whichever page ended up active.
    if (PaginaActiva() == TabAsigProf && m.NumNomAsig == 0) {
        MostrarPagina(TabNomAsg);
    } else if (PaginaActiva() == TabAsigProf && m.NumProfes == 0) {
        MostrarPagina(TabProfes);
    }
    // Every tab change rebuilds keys and connections.
    ClavesPendientes = 1;
    AsignaClav();
    ClavesPendientes = 0;
    TitulosAsig();
    // A filter on the teacher list may outlive a tab change only on the department tab; elsewhere
    // the lookup has to offer every teacher.
    if (PaginaActiva() != TabDepart && DataMod->TablaProfList.Filtrado()) DataMod->TablaProfList.Filtrar(false);
    EnfocarPestana();
    if (PestanaCambiada) PestanaCambiada();
}

// The teacher, group and room titles of a subject-line grid tell by which
// of them the lines are sorted: by abbreviation or by number.
void TMarcoDatos::TitulosAsig() {
    TDataMod& dm = *DataMod;
    if (!GridActual || (TablaActual != &dm.TablaAsig && TablaActual != &dm.TablaAsigEstruct)) return;
    std::string orden;
    switch (PaginaActiva()) {
        case TabAsig: orden = CamposOrden[static_cast<int>(GridOrden::Asig)]; break;
        case TabProfes: orden = CamposOrden[static_cast<int>(GridOrden::AsigDeProf)]; break;
        case TabGrupos: orden = CamposOrden[static_cast<int>(GridOrden::AsigDeGrup)]; break;
        case TabAulas: orden = CamposOrden[static_cast<int>(GridOrden::AsigDeAula)]; break;
        case TabConex: orden = CamposOrden[static_cast<int>(GridOrden::Conex)]; break;
        default: break;
    }
    // The whole order text must match, so at most one title is marked: order "PROFN" gives
    // "Prof.~(num)", while an empty order marks none.
    auto sufijo = [&orden](const char* abrev, const char* num) {
        return orden == abrev ? std::string("~(abr)") : orden == num ? std::string("~(num)") : std::string();
    };
    GridActual->FijarTitulo("PROF", QDesdeAnsi(Traducir("SProf", "Prof.") + sufijo("PROF", "PROFN")));
    GridActual->FijarTitulo("GRUP", QDesdeAnsi(Traducir("SGrupo", "Grupo") + sufijo("GRUP", "GRUPN")));
    GridActual->FijarTitulo("AULA0", QDesdeAnsi(Traducir("SAula", "Aula") + (M().usarAulasAlter ? "1" : "") +
                                                sufijo("AULA0", "AULAN")));
}

void TMarcoDatos::PageControlEnter() {
    if (EntrarEnDatos) EntrarEnDatos();
    if (AjustarPanelErrores) AjustarPanelErrores();
}

void TMarcoDatos::PageControlExit() {
    if (CambiosSinValidar || CambiosPestana || Horario().DatosModificados) Horario().SesionesAlDia = 0;
    if (CambiosSinValidar) ClavesPendientes = 1;
    if (AjustarPanelErrores) AjustarPanelErrores();
}

void TMarcoDatos::DataSourcesUpdateData(Tabla& profesor) {
    if (Silencio() || PaginaActiva() != TabProfes || !profesor.TieneCampo("DEPART")) return;
    std::string departamento = profesor.Campo("DEPART").ComoTexto();
    RecortarIzquierda(departamento.data());
    RecortarDerecha(departamento.data());
    // The trimming works inside the character buffer and leaves the string's size alone, so the
    // size is cut to the terminator before the empty test and the lookup.
    departamento.resize(std::strlen(departamento.c_str()));
    if (departamento.empty()) {
        departamento = "-";
        profesor.Campo("DEPART").AsignarTexto(departamento);
    }
    Tabla& depart = DataMod->TablaDepart;
    if (!depart.Activa()) depart.Abrir();
    // A department already listed is not added twice.
    if (depart.Localizar({"DEP"}, {TextoAnsi(departamento)})) return;
    if (!depart.Anadir()) return;
    depart.Campo("DEP").AsignarTexto(departamento);
    depart.Grabar();
}

}  // namespace medranto
