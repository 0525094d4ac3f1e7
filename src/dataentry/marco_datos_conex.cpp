// The connections tab: the connections that the subject lines carry,
// walked one by one with the member lines of the current one, and the
// button that lists the connection numbers in use.
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QToolButton>

#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "dataentry/almacen/plan_conex.h"
#include "dataentry/almacen/tablas_a_modelo.h"
#include "dataentry/marco_datos.h"
#include "editors/distri_conex.h"
#include "model/utilidades.h"
#include "model/asignaclav.h"
#include "model/distribucion_conex.h"
#include "model/matriz_conex.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// The number of the current connection, 0 with none.
int ConexActual(Tabla& conex) { return conex.Activa() && !conex.Vacia() ? conex.Campo("ABREV").ComoEntero() : 0; }

}  // namespace

void TMarcoDatos::ConectarConex() {
    TDataMod& dm = *DataMod;
    Vigilar(dm.TablaConex, [this](Tabla& t, int campo) { ConexCambiada(t, campo); });
    conex_.rejilla->AlEntrar = [this] { DBGridAsigEstructEnter(); };
    conex_.rejilla->AlSalir = [this] { DBGridAsigEstructExit(); };
    conex_.navegador->AlBuscar = [this] { BuscarConex(); };
    connect(conex_.marcar, &QToolButton::clicked, this, [this] { MarcarConex(false); });
    connect(conex_.irAMarca, &QToolButton::clicked, this, [this] { MarcarConex(true); });
    QWidget* asignaturas = pagina_[TabAsig];
    auto* usadas = new QPushButton(QStringLiteral("Conexiones usadas"), asignaturas);
    usadas->setObjectName(QStringLiteral("BConexUsadasAsig"));
    asignaturas->layout()->addWidget(usadas);
    connect(usadas, &QPushButton::clicked, this, &TMarcoDatos::BConexUsadasClick);
}

// Showing the tab rebuilds the keys and connections from the lines as they
// are now, and the connection table with them.
void TMarcoDatos::TabConexShow() {
    TDataMod& dm = *DataMod;
    RejillaDatos* grid = conex_.rejilla;
    if (GridActual == grid) return;
    grid->setEnabled(false);
    dm.TablaAsig.Abrir();
    TablaActual = &dm.TablaAsig;
    TablaAModeloAsig(dm);
    ClavesPendientes = 1;
    AsignaClav();
    ClavesPendientes = 0;
    {
        Rellenando rellenando(dm);
        GiroNivel.fill(0);
        ModeloATablaConex(dm);
        dm.TablaAsigEstruct.Abrir();
        dm.TablaAsigEstruct.Etiqueta = 4;
        TablaActual = &dm.TablaAsigEstruct;
        TablaMaestra = &dm.TablaConex;
        GridActual = grid;
        grid->setVisible(!dm.TablaConex.Vacia());
        if (!dm.TablaConex.Vacia()) FiltrarConex();
        grid->FijarCampoActivo("EDIFICIO");
    }
    MostrarNumeroConex();
    OcultarColumnasOpcionales();
    MostrarPanelConex();
}

// The member lines of the current connection, renumbered from 1 in the
// grid's order; the grid is disabled while the connection has none.
void TMarcoDatos::FiltrarConex() {
    conex_.rejilla->setEnabled(FiltrarLineas(FiltroMiembrosConex(ConexActual(DataMod->TablaConex)), GridOrden::Conex));
}

// A move to another connection lists its member lines.
void TMarcoDatos::ConexCambiada(Tabla& t, int campo) {
    (void)campo;
    MostrarNumeroConex();
    if (GridActual != conex_.rejilla || !TablaMaestra || Silencio() || !t.Activa() || t.Vacia()) return;
    FiltrarConex();
    AsignaClav();
    DBGridAsigEstructExit();
    MostrarPanelConex();
}

TFormDistriConex* TMarcoDatos::panelConex() const { return distri_.data(); }

void TMarcoDatos::CrearPanelConex() {
    distri_ = new TFormDistriConex(MostrarEnPanel ? nullptr : conex_.pagina);
    if (!MostrarEnPanel) conex_.pagina->layout()->addWidget(distri_);
    // Sessions may have been taken out: the solution frame shows it unless
    // the tables hold faults.
    distri_->TrasActualizar = [this] {
        if (TablaActual) RenumerarTabla(*TablaActual);
        const int faltas = ValidarDatos();
        OcultarColumnasOpcionales();
        if (ComandosFiltro) ComandosFiltro(false);
        if (faltas == 0 && RefrescarSolucion) RefrescarSolucion();
    };
    distri_->ColoresDeTabla = [](int32_t& fondo, int32_t& estilo, int32_t& fuente) {
        Tabla& t = DataMod->TablaConex;
        if (!t.Activa() || t.Vacia()) return false;
        fondo = ColorDeTexto(t.Campo("COLORFONDO").ComoTexto(), fondo);
        estilo = t.Campo("ESTILOFOND").ComoEntero();
        fuente = ColorDeTexto(t.Campo("COLORFUENT").ComoTexto(), fuente);
        return true;
    };
    distri_->GrabarColores = [this](int32_t fondo, int32_t estilo, int32_t fuente) {
        Tabla& t = DataMod->TablaConex;
        {
            Rellenando rellenando(*DataMod);
            t.Editar();
            t.Campo("COLORFONDO").Asignar(fondo);
            t.Campo("ESTILOFOND").Asignar(estilo);
            t.Campo("COLORFUENT").Asignar(fuente);
            t.Grabar();
        }
        conex_.rejilla->viewport()->update();
    };
}

// The distribution panel beside the tab shows the current connection.
void TMarcoDatos::MostrarPanelConex() {
    if (!distri_) CrearPanelConex();
    if (MostrarEnPanel)
        MostrarEnPanel(distri_);
    else
        distri_->show();
    distri_->MostrarConexion(ConexActual(DataMod->TablaConex));
}

void TMarcoDatos::MostrarNumeroConex() {
    const int n = ConexActual(DataMod->TablaConex);
    conex_.numero->setText(EsConexion(n) ? QString::fromStdString(TextoConex(n)) : QString());
    conex_.flex->setVisible(EsConexion(n) && M().Conexiones[static_cast<std::size_t>(n)].Flex != 0);
}

void TMarcoDatos::MarcarConex(bool ir) {
    Tabla& conex = DataMod->TablaConex;
    if (!conex.Activa() || conex.Vacia()) return;
    if (!ir)
        conex_.marca = conex.Marcador();
    else if (conex_.marca)
        conex.IrAMarcador(conex_.marca);
}

void TMarcoDatos::BConexUsadasClick() {
    const std::string titulo = Traducir("SConexUsadas", "Conexiones usadas");
    MostrarMensaje(ConexionesUsadas().c_str(), titulo.c_str(), 0);
}

}  // namespace medranto
