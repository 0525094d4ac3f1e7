// The words of the data frame that its window translation does not reach:
// the grids' column titles, the captions of the lists, the texts of the
// grid layer's dialogs; and the timetable's switches, which decide which
// tabs and optional columns there are and whether new subject names,
// teachers, groups and rooms may be created. Both routines only hide,
// disable and lock (the plan tabs excepted): a grid keeps what they hid.
#include <QPushButton>
#include <QToolButton>

#include "app/modulo.h"
#include "dataentry/columnas_marco.h"
#include "dataentry/marco_datos.h"
#include "model/guarda.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/grid/textos_dialogos.h"

namespace medranto {

namespace {

void Retitular(RejillaDatos* r, const std::vector<ColumnaDatos>& columnas) {
    if (!r) return;
    for (const ColumnaDatos& c : columnas) r->FijarTitulo(c.campo, c.titulo);
}

}  // namespace

void TMarcoDatos::TraducirMarco() {
    if (!DataMod) return;
    const TModelo& m = M();
    ConservarValor cargando(DataMod->RellenandoTablas, 1);
    for (const TituloLista& l : TitulosListas())
        for (const char* dialogo : l.dialogos)
            if (auto* w = findChild<QWidget*>(QString::fromLatin1(dialogo))) w->setWindowTitle(TituloDeLista(dialogo));
    Retitular(rejilla(TabNomAsg), ColumnasNomAsg());
    Retitular(rejilla(TabAsig), ColumnasAsig(true));
    for (const PaginaRecurso& p : recursos_) Retitular(p.detalle, ColumnasAsig(false));
    Retitular(rejilla(TabAsigProf), ColumnasAsigProf());
    Retitular(rejilla(TabDepart), ColumnasAsigDepart());
    if (m.usarConcierto) Retitular(rejilla(TabConcierto), ColumnasConcierto());
    TitulosAsig();
    if (busquedas_[0]) TitulosBusquedas();
    paginas_->setTabVisible(TabPGA, m.usarPrGrAs != 0);
    paginas_->setTabVisible(TabAsigProf, m.usarProfIndet != 0);
    OcultarColumnasOpcionales();
    if (m.NoNuevosNomasgProfGrupAula) BloquearNuevosNombres();
    if (!m.usarConcierto) paginas_->setTabVisible(TabConcierto, false);
    TraducirTextosDialogo();
}

// No new subject names, teachers, groups or rooms: the subject-name grid
// neither adds nor deletes rows and its number and abbreviation are fixed;
// the abbreviation boxes, add buttons and the navigators' insert and
// delete are gone.
void TMarcoDatos::BloquearNuevosNombres() {
    DesactivarEdicion();
    RejillaDatos* nombres = rejilla(TabNomAsg);
    nombres->FijarAltasYBajasTeclado(false);
    nombres->FijarColumnasFijas(2);
    for (const char* campo : {"N", "ABREV"}) nombres->FijarSoloLectura(campo, true);
    for (const PaginaRecurso& p : recursos_) {
        p.caja("ABREV")->setEnabled(false);
        p.anadir->setEnabled(false);
        for (BotonNavegador b : {BotonNavegador::Insertar, BotonNavegador::Borrar}) p.navegador->boton(b)->hide();
    }
}

// The optional subject-line columns are hidden in every grid of lines; a
// line's own band counts only for lines without a group, so the groups'
// grid never shows it.
void TMarcoDatos::OcultarColumnasOpcionales() {
    std::vector<RejillaDatos*> lineas = {rejilla(TabAsig)};
    for (const PaginaRecurso& p : recursos_) lineas.push_back(p.detalle);
    for (RejillaDatos* r : lineas) {
        if (!r) continue;
        for (const ColumnaOpcional& c : ColumnasOpcionalesAsig())
            if (!c.mostrada) r->OcultarCampo(c.campo);
    }
    if (RejillaDatos* grupos = recursos_[static_cast<std::size_t>(TipoRecurso::Grup)].detalle)
        grupos->OcultarCampo("BANDAH");
}

}  // namespace medranto
