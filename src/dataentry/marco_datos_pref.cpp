// The data frame's side of the time-preference panel: which tabs show it,
// and what it is handed for the current teacher, group, room or subject
// line. Maps and conditions always come from the model records.
#include "app/modulo.h"
#include "dataentry/marco_datos.h"
#include "editors/prefer.h"
#include "model/codigos.h"
#include "model/utilidades.h"
#include "platform/grid/rejilla_datos.h"

namespace medranto {

namespace {

bool PestanaConPanel(TMarcoDatos::Pagina p) {
    return p == TMarcoDatos::TabProfes || p == TMarcoDatos::TabGrupos || p == TMarcoDatos::TabAulas ||
           p == TMarcoDatos::TabAsig || p == TMarcoDatos::TabPGA;
}

std::string SinBlancos(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

TFormPref* TMarcoDatos::panelPref() const { return formPref_; }

void TMarcoDatos::MostrarPanelPref() {
    if (!creado_) return;
    if (!PestanaConPanel(PaginaActiva())) {
        if (formPref_) formPref_->hide();
        return;
    }
    if (!formPref_) formPref_ = new TFormPref(this);
    if (MostrarPanelLateral) MostrarPanelLateral(formPref_);
    formPref_->show();
    if (PaginaActiva() != TabAsig) ActualizarPanelPref();
}

void TMarcoDatos::ActualizarPanelPref() {
    if (!DataMod || DataMod->RellenandoTablas || DataMod->Comprobando) return;
    if (!formPref_ || !PestanaConPanel(PaginaActiva())) return;
    PasarDatosAPref();
    if (formPref_) formPref_->CargarPreferencias();
}

void TMarcoDatos::PasarDatosAPref() {
    if (!formPref_ || TablaMaestra == &DataMod->TablaDepart) return;
    formPref_->VaciarEntrada();
    const Pagina p = PaginaActiva();
    if (p == TabAsig) {
        if (TablaActual && GridActual) PasarLineaAPref();
        return;
    }
    if (p == TabPGA) {
        if (!TablaActual) PasarCeldaPGAAPref();
        return;
    }
    if (!TablaActual || !TablaMaestra || !TablaMaestra->Activa() || TablaMaestra->Vacia()) return;
    if (p != TabProfes && p != TabGrupos && p != TabAulas) return;
    formPref_->show();
    if (FocoEnDetalle) PasarLineaAPref();
    const auto tipo = static_cast<TipoRecurso>(p - TabProfes);
    const std::string abrev = SinBlancos(TablaMaestra->Campo("ABREV").ComoTexto());
    formPref_->CargarEntrada(tipo, abrev);
    if (FocoEnDetalle) PasarLineaAPref();  // the line's own group, teacher and room prevail
    // The row of the undetermined teacher or room has no map of its own.
    if (tipo != TipoRecurso::Grup && abrev == "*") formPref_->hide();
}

void TMarcoDatos::PasarLineaAPref() {
    Tabla& t = *TablaActual;
    if (!t.Activa() || t.NumRegistro() <= 0) return;
    const int id = t.Campo("ID").ComoEntero();
    TModelo& m = M();
    if (id < 0 || id >= std::min(m.NumAsig, MaxAsig) || m.Asignaturas[static_cast<std::size_t>(id)].id != id) return;
    TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(id)];
    // A line that names no subject yet has no map to show.
    const std::string asig = SinBlancos(t.Campo("ASIG").ComoTexto());
    const int32_t nombre = asig.empty() ? IdVacio : BuscarNomAsigPorAbrev(asig.c_str(), -1);
    if (nombre >= 0 && nombre < std::min(m.NumNomAsig, MaxNomAsig)) {
        TFormPref::Entrada& e = formPref_->entrada[TFormPref::Asig];
        e.abrev = asig;
        e.macro = ConvertirPrefATexto(a.PREF);
        e.cuad = a.CUAD;
        formPref_->AsigPref = &a;
    }
    formPref_->CargarEntrada(TipoRecurso::Grup, SinBlancos(t.Campo("GRUP").ComoTexto()));
    const std::string prof = SinBlancos(t.Campo("PROF").ComoTexto());
    if (prof != "*") formPref_->CargarEntrada(TipoRecurso::Prof, prof);
    formPref_->CargarEntrada(TipoRecurso::Aula, SinBlancos(t.Campo("AULA0").ComoTexto()));
}

}  // namespace medranto
