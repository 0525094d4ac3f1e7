// The words of the data frame that its window translation does not reach:
// the grids' column titles, the titles of the tables' fields, the captions
// of the lists, the texts of the grid layer's dialogs; and the timetable's
// switches, which decide which tabs and optional columns there are and
// whether new subject names, teachers, groups and rooms may be created. Both routines only hide,
// disable and lock (the plan tabs excepted): a grid keeps what they hid.
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <array>

#include "app/modulo.h"
#include "dataentry/columnas_marco.h"
#include "dataentry/marco_datos.h"
#include "model/guarda.h"
#include "model/traduccion.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/grid/textos_dialogos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

void Retitular(RejillaDatos* r, const std::vector<ColumnaDatos>& columnas) {
    if (!r) return;
    for (const ColumnaDatos& c : columnas) r->FijarTitulo(c.campo, c.titulo);
}

std::string TituloUtf8(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)).toStdString(); }

// The fields of the tables take the titles that the lists and searches over
// them show: the subject-line fields those of their grid columns (the first
// room bare while there are no alternative rooms), the abbreviations, names
// and group parts of the entity tables and their lists.
void TitularCampos(TDataMod& dm) {
    const TModelo& m = M();
    for (Tabla* t : {&dm.TablaAsig, &dm.TablaAsigEstruct}) {
        for (const ColumnaDatos& c : ColumnasAsig(true)) t->FijarTituloCampo(c.campo, c.titulo.toStdString());
        if (!m.usarAulasAlter) t->FijarTituloCampo("AULA0", TituloUtf8("SAula", "Aula"));
    }
    for (Tabla* t : {&dm.TablaNomAsgList, &dm.TablaGrupList, &dm.TablaProfList, &dm.TablaAulaList, &dm.TablaGrup,
                     &dm.TablaProf, &dm.TablaAula})
        t->FijarTituloCampo("ABREV", TituloUtf8("SAbrev", "Abrev"));
    for (Tabla* t : {&dm.TablaNomAsgList, &dm.TablaProfList, &dm.TablaAulaList, &dm.TablaNomAsg, &dm.TablaProf,
                     &dm.TablaAula})
        t->FijarTituloCampo("NOMBRE", TituloUtf8("SNombre", "Nombre"));
    std::array<char, 64> turno{};
    TraducirEnSeccion("ConfCelda", "BTurno", "Turno", turno.data(), turno.size());
    for (Tabla* t : {&dm.TablaGrupList, &dm.TablaGrup}) {
        t->FijarTituloCampo("GRUPO", TituloUtf8("SGrupo", "Grupo"));
        t->FijarTituloCampo("NIVEL", TituloUtf8("SNivel", "Nivel"));
        t->FijarTituloCampo("CURSO", TituloUtf8("SCurso", "Curso"));
        t->FijarTituloCampo("TURNO", QDesdeAnsi(turno.data()).toStdString());
    }
    if (m.usarConcierto)
        for (const ColumnaDatos& c : ColumnasConcierto())
            if (c.campo != "N") dm.TablaConcierto.FijarTituloCampo(c.campo, c.titulo.toStdString());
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
    TitularCampos(*DataMod);
    if (busquedas_[0]) TitulosBusquedas();
    paginas_->setTabVisible(TabPGA, m.usarPrGrAs != 0);
    paginas_->setTabVisible(TabAsigProf, m.usarProfIndet != 0);
    if (QWidget* plan = recursos_[static_cast<std::size_t>(TipoRecurso::Prof)].listaPlan)
        plan->setHidden(m.usarProfIndet == 0);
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
