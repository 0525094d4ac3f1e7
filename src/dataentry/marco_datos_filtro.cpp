// The data frame's filters of the subject lines: the quick filter (five
// boxes above the subject-line grid), the filter dialog the quick filter
// excludes, and the lines shown whole again when the checks find faults.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/modulo.h"
#include "dataentry/marco_datos.h"
#include "model/errores_entrada.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

void TMarcoDatos::ConstruirPanelFiltro() {
    QWidget* pagina = pagina_[TabAsig];
    filtroAsig_ = ConstruirPanelFiltroAsig(pagina);
    static_cast<QVBoxLayout*>(pagina->layout())->insertWidget(0, filtroAsig_.panel);
    // A box counts once its text is chosen from the list or typed in full.
    for (QComboBox* caja : filtroAsig_.cajas) {
        connect(caja, &QComboBox::activated, this, &TMarcoDatos::CBFiltroChange);
        connect(caja->lineEdit(), &QLineEdit::editingFinished, this, &TMarcoDatos::CBFiltroChange);
    }
    // The corner button of the subject-line grid runs the filter dialog.
    RejillaDatos* r = rejilla(TabAsig);
    botonFiltro_ = r->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    disconnect(botonFiltro_, nullptr, r, nullptr);
    botonFiltro_->setObjectName(QStringLiteral("DBGridAsigIButton"));
    connect(botonFiltro_, &QAbstractButton::clicked, this, &TMarcoDatos::Filtrar);
    MostrarEstadoFiltro();
}

// The corner button tells whether the dialog's filter is on (and is off
// when it is not); while it is on the quick filter boxes stay hidden.
std::string TMarcoDatos::MostrarEstadoFiltro() {
    const bool activo = !CriteriosFiltroAsig.empty();
    std::string texto = activo ? Traducir("SFiltAct", "Filtro activado")
                                       : Traducir("SFiltDesAct", "Filtro desactivado");
    botonFiltro_->setToolTip(QDesdeAnsi(texto));
    botonFiltro_->setEnabled(activo);
    return texto;
}

void TMarcoDatos::Filtrar() {
    if (!GridActual || GridActual != rejilla(TabAsig) || !EjecutarFiltroAsig()) return;
    const std::string texto = MostrarEstadoFiltro();
    filtroAsig_.panel->setVisible(CriteriosFiltroAsig.empty());
    MostrarMensaje(texto.c_str(), Traducir("SAtencion", "Atenci\xF3n").c_str(), MsgAviso);
    if (!TablaActual->Vacia()) RenumerarTablaActual();
}

std::string TMarcoDatos::TextoFiltro(FiltroAsig filtro) {
    QComboBox* caja = filtroAsig_.caja(filtro);
    return caja ? AnsiDesdeQ(caja->currentText()) : std::string();
}

void TMarcoDatos::HabilitarFiltro(bool habilitado) {
    filtroHabilitado_ = habilitado;
    if (ComandosFiltro) ComandosFiltro(habilitado);
}

// The boxes are shown and the filter commands enabled while the subject
// lines have no faults; a quick filter on keeps the commands off.
// The boxes and the filter dialog exclude each other: the boxes hide while
// the dialog holds criteria, the dialog's commands are off while the boxes
// filter.
void TMarcoDatos::AjustarFiltroAsig(bool errores) {
    filtroAsig_.panel->setVisible(!errores && (filtroRapidoActivo_ || CriteriosFiltroAsig.empty()));
    HabilitarFiltro(!errores && !filtroRapidoActivo_);
}

void TMarcoDatos::CBFiltroChange() {
    if (!creado_ || PaginaActiva() != TabAsig || TextosDePanel(filtroAsig_) == filtroAplicado_) return;
    ConfirmarPestana();
    if (ErroresEnAsig) return;  // no filter while the lines have faults
    ConstruirFiltroAsig();
    Tabla& t = DataMod->TablaAsig;
    TablaActual = &t;
    t.FijarCamposIndice(CamposOrden[static_cast<int>(GridOrden::Asig)]);
    if (!t.Vacia()) RenumerarTablaActual();
    AjustarFiltroAsig(false);  // the filter commands stay off while the quick filter is on
}

void TMarcoDatos::ConstruirFiltroAsig() {
    Tabla& t = DataMod->TablaAsig;
    filtroAplicado_ = TextosDePanel(filtroAsig_);
    Filtro filtro = FiltroDeCajas(filtroAplicado_);
    if (filtroRapidoActivo_ || !filtro.vacio()) t.Filtrar(false);  // the dialog's criteria stay while no box counts
    filtroRapidoActivo_ = false;
    if (filtro.vacio()) return;
    CriteriosFiltroAsig.clear();
    MostrarEstadoFiltro();
    HabilitarFiltro(false);
    t.FijarFiltro(std::move(filtro));
    t.Filtrar(true);
    filtroRapidoActivo_ = true;
}

void TMarcoDatos::VaciarCajasFiltro() {
    for (QComboBox* caja : filtroAsig_.cajas) {
        const QSignalBlocker bloqueo(caja);
        caja->setCurrentText(QString());
    }
    filtroAplicado_ = {};
}

// TablaActual is the subject-line table: neither the boxes nor the
// dialog's criteria filter it any longer, and it shows every line,
// renumbered in N order.
void TMarcoDatos::QuitarFiltroAsig() {
    Tabla& t = DataMod->TablaAsig;
    CriteriosFiltroAsig.clear();
    filtroRapidoActivo_ = false;
    t.Filtrar(false);
    t.FijarCamposIndice("N");
    RenumerarTablaActual();
}

// With faults in the subject lines the boxes are emptied and hidden, and a
// filtered table shows every line again, renumbered in N order.
void TMarcoDatos::FiltroTrasComprobarAsig(bool hayErrores) {
    Tabla& t = DataMod->TablaAsig;
    if (hayErrores) {
        VaciarCajasFiltro();
        if (TablaActual == &t && t.Filtrado()) QuitarFiltroAsig();
        MostrarEstadoFiltro();
    }
    AjustarFiltroAsig(hayErrores);
}

// The jump from the list of faults to a subject line that a filter hides
// (or to a place among the lines, which the checks count over every line)
// shows every line first, so that it stands on that line and never on
// another one in its place.
void TMarcoDatos::MostrarLineaFiltrada(const std::string& tabla, int linea) {
    Tabla& t = DataMod->TablaAsig;
    if (linea < 0 || !t.Activa() || !t.Filtrado()) return;
    const int32_t registro = RegistroDeFalta(tabla, linea);
    if (registro >= 0 && t.Localizar({"ID"}, {Valor::Entero(registro)})) return;
    VaciarCajasFiltro();
    TablaActual = &t;
    QuitarFiltroAsig();
    MostrarEstadoFiltro();
    AjustarFiltroAsig(ErroresEnAsig != 0);
}

}  // namespace medranto
