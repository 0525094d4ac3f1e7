// The data frame's list of input faults under the tabs, and the jump from
// a fault to its row and column.
#include <QHeaderView>
#include <QSplitter>
#include <QTableView>

#include "app/modulo.h"
#include "app/rotulos.h"
#include "dataentry/faltas_marco.h"
#include "dataentry/marco_datos.h"
#include "generation/ventanas/paragen.h"
#include "model/asignaclav.h"
#include "model/errores_entrada.h"
#include "model/modelo.h"
#include "platform/db/tabla.h"
#include "platform/grid/modelo_tabla.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/traduccion_ventanas.h"

namespace medranto {

namespace {

// What a fault row leads to in the frame.
struct Salto {
    TMarcoDatos::Pagina pagina;
    Tabla* tabla;
};

Salto SaltoDe(TablaFalta destino) {
    TDataMod& dm = *DataMod;
    switch (destino) {
        case TablaFalta::NomAsg: return {TMarcoDatos::TabNomAsg, &dm.TablaNomAsg};
        case TablaFalta::Asig: return {TMarcoDatos::TabAsig, &dm.TablaAsig};
        case TablaFalta::AsigProf: return {TMarcoDatos::TabAsigProf, &dm.TablaAsigProf};
        case TablaFalta::Grup: return {TMarcoDatos::TabGrupos, &dm.TablaGrup};
        case TablaFalta::Prof: return {TMarcoDatos::TabProfes, &dm.TablaProf};
        case TablaFalta::Aula: return {TMarcoDatos::TabAulas, &dm.TablaAula};
        case TablaFalta::AsigDepart: return {TMarcoDatos::TabDepart, &dm.TablaAsigDepart};
        case TablaFalta::Concierto: break;
    }
    return {TMarcoDatos::TabConcierto, &dm.TablaConcierto};
}

}  // namespace

void TMarcoDatos::ConstruirListaErrores() {
    errores_ = new ModeloTabla(DataMod->TablaErrores, {{"TEXTO", QStringLiteral("."), 21, true}}, gridErrores_);
    errores_->Mostrar(gridErrores_);
    gridErrores_->horizontalHeader()->setStretchLastSection(true);
    gridErrores_->verticalHeader()->setDefaultSectionSize(gridErrores_->fontMetrics().height() + 4);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setBold(true);
    gridErrores_->horizontalHeader()->setFont(titulo);
    QPalette colores = gridErrores_->palette();
    colores.setColor(QPalette::ButtonText, Qt::blue);
    colores.setColor(QPalette::AlternateBase, QColor(254, 242, 197));
    gridErrores_->setPalette(colores);
    gridErrores_->setAlternatingRowColors(true);
    gridErrores_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridErrores_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gridErrores_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Either section may be made small: the frame takes any height.
    paginas_->setMinimumHeight(50);
    gridErrores_->setMinimumHeight(20);
    splitErrores_->setCollapsible(0, false);
    connect(gridErrores_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (errores_->Situar(i.row())) gridErroresDblClick();
    });
}

void TMarcoDatos::ColocarSeparador() {
    if (!errores_) return;
    const bool hay = ErroresEncontrados != 0;
    const int alto = height();
    gridErrores_->setVisible(hay);
    if (!hay) {
        splitErrores_->setSizes({alto, 0});
        return;
    }
    gridErrores_->setEnabled(true);  // faults listed anew
    if (splitErrores_->sizes().value(0) > alto - 50) splitErrores_->setSizes({alto - 150, 150});
}

void TMarcoDatos::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ColocarSeparador();
}

void TMarcoDatos::gridErroresEnter() {
    if (DataMod->TablaErrores.NumeroRegistros() < 2 || ErroresEncontrados == 0) gridErrores_->setEnabled(false);
}

// The row the fault names: the record kept when the fault was written, or
// else the row at its position; a position past the end stays on the last row.
void TMarcoDatos::IrAFalta(Tabla& t, const std::string& tabla, int linea) {
    t.Primero();
    const int32_t registro = RegistroDeFalta(tabla, linea);
    if (registro >= 0 && t.Localizar({"ID"}, {Valor::Entero(registro)})) return;
    if (linea > 0) t.MoverPor(linea);
}

// The department tab shows one department's lines: a fault of a line of
// another department shows that department first, or the jump would land
// on the line at the same place in the department shown.
void TMarcoDatos::DepartamentoDeFalta(const std::string& tabla, int linea) {
    const int32_t registro = RegistroDeFalta(tabla, linea);
    if (registro < 0 || registro >= MaxAsigDepart) return;
    const TAsigDepart& d = M().AsigDeparts[static_cast<std::size_t>(registro)];
    if (d.id != registro || DepartamentoActual() == d.DEPART.str()) return;
    Tabla& departamentos = DataMod->TablaDepart;
    if (departamentos.Activa()) departamentos.Localizar({"DEP"}, {TextoAnsi(d.DEPART.str())});
}

void TMarcoDatos::gridErroresDblClick() {
    Tabla& errores = DataMod->TablaErrores;
    if (!errores.Activa() || errores.NumRegistro() == 0) return;
    const std::string tabla = errores.Campo("TABLA").ComoTexto();
    const int linea = errores.Campo("LINEA").ComoEntero();
    const int item = errores.Campo("ITEM").ComoEntero();
    if (tabla == "MARCOSHORARIOS") return RevisarMarcosHorarios();
    const DestinoFalta* destino = DestinoDeFalta(tabla);
    if (!destino) return;
    const Salto salto = SaltoDe(destino->destino);
    if (destino->destino == TablaFalta::Asig && PaginaActiva() != TabAsig) DataMod->TablaAsig.Filtrar(false);
    paginas_->setTabVisible(salto.pagina, true);
    MostrarPagina(salto.pagina);
    Tabla& t = *salto.tabla;
    if (!t.Activa()) t.Abrir();
    if (destino->ordenarPorN) t.FijarCamposIndice("N");
    if (destino->destino == TablaFalta::AsigDepart) DepartamentoDeFalta(tabla, linea);
    if (destino->destino == TablaFalta::Asig) MostrarLineaFiltrada(tabla, linea);
    IrAFalta(t, tabla, linea);
    RejillaDatos* grid = destino->conColumna ? rejilla(salto.pagina) : nullptr;
    if (grid) {
        if (const char* campo = CampoDeFalta(tabla, item)) grid->FijarCampoActivo(campo);
        grid->setFocus();
    }
    for (Tabla* activar : {&t, &DataMod->TablaAsigEstruct})
        if (activar->ControlesDesactivados()) activar->ActivarControles();
}

// Faults of the time frames: the general parameters, then those checks again.
void TMarcoDatos::RevisarMarcosHorarios() {
    MostrarParaGen(this, [](QWidget* dialogo) { TraducirVentana(dialogo, RutaArchivoIdioma()); });
    LimpiarErrores();
    AsignaClav();
    ComprobarMarcosHorarios();
    Refrescar();
    if (AjustarPanelErrores) AjustarPanelErrores();
}

}  // namespace medranto
