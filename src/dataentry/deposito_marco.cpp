// Cut, copy, paste and delete of the selected rows of the data frame's
// grid in use. Rows that leave a grid are kept in the work database's
// table ClipBoard, whose columns are made again as those of the table they
// come from; a paste gives every row a model entry of its own, so no two
// rows ever share a record.
#include <QMenu>
#include <functional>
#include <optional>
#include <tuple>

#include "app/estado_horario.h"
#include "app/modulo.h"
#include "dataentry/almacen/tablas_a_modelo.h"
#include "dataentry/marco_datos.h"
#include "dataentry/pagina_pga.h"
#include "model/guarda.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// The model array behind a table: where a pasted row finds its own entry.
struct DestinoFilas {
    int (*libre)();  // the first free entry, -1 when full
    void (*fila)(Tabla&, int);
};

template <class Registro, std::size_t N>
int PrimeroLibre(const std::array<Registro, N>& registros, int capacidad) {
    for (int i = 0; i < capacidad; ++i)
        if (registros[static_cast<std::size_t>(i)].id == IdVacio) return i;
    return -1;
}

std::optional<DestinoFilas> DestinoDe(const TDataMod& dm, const Tabla& t) {
    if (&t == &dm.TablaNomAsg) return DestinoFilas{[] { return PrimeroLibre(M().NomAsigs, MaxNomAsig); }, FilaAModeloNomAsg};
    if (&t == &dm.TablaAsig || &t == &dm.TablaAsigEstruct)
        return DestinoFilas{[] { return PrimeroLibre(M().Asignaturas, MaxAsig); }, FilaAModeloAsig};
    if (&t == &dm.TablaAsigProf) return DestinoFilas{[] { return PrimeroLibre(M().AsigProfs, MaxAsigProf); }, FilaAModeloAsigProf};
    if (&t == &dm.TablaAsigDepart)
        return DestinoFilas{[] { return PrimeroLibre(M().AsigDeparts, MaxAsigDepart); }, FilaAModeloAsigDepart};
    return std::nullopt;
}

// A new row copied from the current row of `desde`, field by field by name.
void CopiarFila(Tabla& desde, Tabla& hacia) {
    for (int i = 0; i < hacia.NumCampos(); ++i) {
        const int origen = desde.IndiceCampo(hacia.Columna(i).nombre);
        if (origen >= 0) hacia.Campo(i).AsignarValor(desde.FilaActual()[static_cast<std::size_t>(origen)]);
    }
}

}  // namespace

void MarcarEntradaCambiada() {
    Horario().DatosModificados = true;
    CambiosSinValidar = 1;
    CambiosPestana = 1;
}

bool TMarcoDatos::DepositoIncompatible() {
    Tabla& deposito = DataMod->TablaDeposito;
    BaseDatos& bd = DataMod->FDConnectionTemp;
    if (!TablaActual || !bd.ExisteTabla(deposito.NombreTabla())) return true;
    const std::vector<ColumnaTabla> columnas = bd.Columnas(deposito.NombreTabla());
    if (static_cast<int>(columnas.size()) != TablaActual->NumCampos()) return true;
    for (const ColumnaTabla& c : columnas)
        if (!TablaActual->TieneCampo(c.nombre)) return true;
    return false;
}

void TMarcoDatos::PrepararDeposito() {
    Tabla& deposito = DataMod->TablaDeposito;
    if (DepositoIncompatible()) {
        deposito.Cerrar();
        BaseDatos& bd = DataMod->FDConnectionTemp;
        bd.Ejecutar("DROP TABLE IF EXISTS " + deposito.NombreTabla());
        bd.CrearTabla(deposito.NombreTabla(), TablaActual->Columnas());
    }
    deposito.Abrir();
    DataMod->VaciarTabla(deposito);
    filasCopiadas_ = false;
}

// The selected rows, one after another current, each handed to `hacer`.
void TMarcoDatos::RecorrerSeleccion(const std::function<void(Tabla&)>& hacer) {
    Tabla& t = *TablaActual;
    const std::vector<int64_t> seleccion = GridActual->Seleccion();
    for (int64_t fila : seleccion)
        if (t.IrAMarcador(fila)) hacer(t);
}

void TMarcoDatos::DepositarSeleccion(bool quitar) {
    Tabla& t = *TablaActual;
    Tabla& deposito = DataMod->TablaDeposito;
    PrepararDeposito();
    const int64_t actual = t.Marcador();
    t.DesactivarControles();
    RecorrerSeleccion([&](Tabla& fila) {
        deposito.Anadir();
        CopiarFila(fila, deposito);
        deposito.Grabar();
        if (quitar) fila.Borrar();
    });
    if (!actual || !t.IrAMarcador(actual)) t.Primero();
    t.ActivarControles();
}

void TMarcoDatos::Copiar() {
    if (PaginaActiva() == TabPGA && pga_) return pga_->Copiar();
    if (!GridActual || !TablaActual || !TablaActual->Activa()) return;
    DepositarSeleccion(false);
    filasCopiadas_ = true;
    ComandosEdicion({{"MPegar", true}, {"MRecuperarLinea", false}});
}

void TMarcoDatos::Cortar() {
    if (PaginaActiva() == TabPGA && pga_) return pga_->Cortar();
    if (!GridActual || !TablaActual || !TablaActual->Activa()) return;
    if (TablaActual->Vacia()) return ComandosEdicion({{"MPegar", false}});
    DepositarSeleccion(true);
    filasCopiadas_ = true;
    GridActual->LimpiarSeleccion();
    ComandosEdicion({{"MPegar", true}, {"MCortar", false}, {"MCopiar", false}, {"MRecuperarLinea", false},
                     {"MEnviaraDepart", false}});
    FilasCambiadas();
}

void TMarcoDatos::Borrar() {
    if (PaginaActiva() == TabPGA && pga_) return pga_->Borrar();
    if (!GridActual || !TablaActual || !TablaActual->Activa() || TablaActual->Vacia()) return;
    Tabla& t = *TablaActual;
    const std::vector<int64_t>& seleccion = GridActual->Seleccion();
    const int64_t ultima = seleccion.empty() ? 0 : seleccion.back();
    t.DesactivarControles();
    RecorrerSeleccion([](Tabla& fila) { fila.Borrar(); });
    filasCopiadas_ = false;
    GridActual->LimpiarSeleccion();
    if (!ultima || !t.IrAMarcador(ultima)) t.Primero();
    t.ActivarControles();
    ComandosEdicion({{"MCortar", false}, {"MCopiar", false}, {"MPegar", false}, {"MRecuperarLinea", false},
                     {"MEnviaraDepart", false}});
    FilasCambiadas();
}

bool TMarcoDatos::InsertarCopia(Tabla& desde, const std::function<void(Tabla&)>& ajustar) {
    Tabla& t = *TablaActual;
    const std::optional<DestinoFilas> destino = DestinoDe(*DataMod, t);
    const int id = destino ? destino->libre() : -1;
    if (id < 0) return false;
    ConservarValor cargando(DataMod->RellenandoTablas, 1);
    if (!t.Insertar()) return false;
    CopiarFila(desde, t);
    if (ajustar) ajustar(t);
    t.Campo("ID").Asignar(id);
    t.Grabar();
    destino->fila(t, id);
    return true;
}

// A row pasted or recovered goes where the user stands: at the number of
// the current row and, on the departments tab, into the department shown.
// The kept row names the department it was cut from, and would go back
// there, out of sight.
void TMarcoDatos::ColocarFilaPegada(Tabla& fila, const std::string& n) {
    fila.Campo("N").AsignarTexto(n);
    if (&fila == &DataMod->TablaAsigDepart) fila.Campo("DEPART").AsignarTexto(DepartamentoActual());
}

void TMarcoDatos::AvisarSinSitio(int filas) {
    if (filas == 0) return;
    const std::string aviso = FormatoTraducido(
        "SFilasNoPegadas", "%d filas no se han pegado: esta tabla no tiene sitio para ellas.", filas);
    MostrarMensaje(aviso.c_str(), TituloAtencion.data(), MsgAviso);
}

void TMarcoDatos::DepositarActual() {
    Tabla& deposito = DataMod->TablaDeposito;
    PrepararDeposito();
    deposito.Anadir();
    CopiarFila(*TablaActual, deposito);
    deposito.Grabar();
    deposito.Primero();
}

// Every kept row comes back beside the current row (with its N) under a
// model entry of its own; a row that cannot get one is not pasted, and the
// user is told how many.
void TMarcoDatos::Pegar() {
    if (PaginaActiva() == TabPGA && pga_) return pga_->Pegar();
    if (!GridActual || !TablaActual || !TablaActual->Activa() || DepositoIncompatible()) return;
    Tabla& t = *TablaActual;
    Tabla& deposito = DataMod->TablaDeposito;
    const std::string n = t.Vacia() ? std::string() : t.Campo("N").ComoTexto();
    int sinPegar = 0;
    deposito.Abrir();
    for (deposito.Primero(); !deposito.Eof(); deposito.Siguiente())
        if (!InsertarCopia(deposito, [this, &n](Tabla& fila) { ColocarFilaPegada(fila, n); })) ++sinPegar;
    FilasCambiadas();
    GridActual->viewport()->update();
    AvisarSinSitio(sinPegar);
}

void TMarcoDatos::DesactivarEdicion() {
    for (const char* c : {"MCortar", "MCopiar", "MPegar", "MFiltro", "MBorrar", "MSuprimirLinea", "MInsertar",
                          "MDuplicarLinea", "MReplicarLinea", "MRecuperarLinea", "MBuscar", "MEnviaraDepart"})
        ComandosEdicion({{c, false}});
}

// What each tab offers; the detail grids add Duplicate once they have the focus.
void TMarcoDatos::ComandosDePestana(Pagina p) {
    DesactivarEdicion();
    const bool nombresNuevos = !M().NoNuevosNomasgProfGrupAula;
    switch (p) {
        case TabNomAsg: return ComandosEdicion({{"MBuscar", true}, {"MInsertar", nombresNuevos}, {"MSuprimirLinea", nombresNuevos}});
        case TabConcierto:
        case TabProfes:
        case TabGrupos:
        case TabAulas:
        case TabConex:
        case TabDepart: return ComandosEdicion({{"MInsertar", true}, {"MSuprimirLinea", true}});
        case TabAsig:
            return ComandosEdicion({{"MBuscar", true}, {"MFiltro", true}, {"MInsertar", true}, {"MSuprimirLinea", true},
                                    {"MDuplicarLinea", true}, {"MReplicarLinea", true}});
        case TabAsigProf:
            return ComandosEdicion({{"MBuscar", true}, {"MInsertar", true}, {"MSuprimirLinea", true}, {"MDuplicarLinea", true}});
        default: return;
    }
}

void TMarcoDatos::ComandosEdicion(std::initializer_list<std::pair<const char*, bool>> comandos) {
    for (const auto& [nombre, activo] : comandos) {
        if (menu_)
            if (auto* a = menu_->findChild<QAction*>(QString::fromLatin1(nombre))) a->setEnabled(activo);
        if (EstadoComandos) EstadoComandos(nombre, activo);
    }
}

// The grids' popup menu: the same commands as the main window's Edit menu.
void TMarcoDatos::ConstruirMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    const std::array<std::tuple<const char*, const char*, std::function<void()>>, 9> ordenes = {{
        {"MCortar", "Cor&tar", [this] { Cortar(); }},
        {"MCopiar", "&Copiar", [this] { Copiar(); }},
        {"MPegar", "&Pegar", [this] { Pegar(); }},
        {"MBorrar", "&Borrar", [this] { Borrar(); }},
        {"MInsertar", "&Insertar l\xEDnea", [this] { InsertarLinea(); }},
        {"MSuprimirLinea", "&Suprimir l\xEDnea", [this] { SuprimirLinea(); }},
        {"MRecuperarLinea", "&Recuperar l\xEDnea", [this] { RecuperarLinea(); }},
        {"MDuplicarLinea", "Duplicar l\xEDnea", [this] { DuplicarLinea(); }},
        {"MEnviaraDepart", "&Enviar selecci\xF3n a Departamentos", [this] { MEnviaraDepartClick(); }},
    }};
    for (const auto& [nombre, texto, orden] : ordenes) {
        QAction* a = menu_->addAction(QDesdeAnsi(texto));
        a->setObjectName(QString::fromLatin1(nombre));
        if (orden) connect(a, &QAction::triggered, this, orden);
    }
    QMenu* replicar = menu_->addMenu(QDesdeAnsi("Replicar l\xEDnea"));
    replicar->menuAction()->setObjectName(QStringLiteral("MReplicarLinea"));
    for (auto [nombre, texto, tipo] : {std::tuple{"MReplicarLineaProfes", "En todos los profesores", TipoRecurso::Prof},
                                       std::tuple{"MReplicarLineaGrupos", "En todos los grupos", TipoRecurso::Grup}}) {
        QAction* a = replicar->addAction(QString::fromLatin1(texto));
        a->setObjectName(QString::fromLatin1(nombre));
        connect(a, &QAction::triggered, this, [this, tipo = tipo] { ReplicarLinea(tipo); });
    }
    for (auto [nombre, texto, orden] : {std::tuple{"MFiltro", "&Filtro", &TMarcoDatos::Filtrar},
                                        std::tuple{"MBuscar", "B&uscar", &TMarcoDatos::MBuscarClick}}) {
        QAction* a = menu_->addAction(QString::fromLatin1(texto));
        a->setObjectName(QString::fromLatin1(nombre));
        connect(a, &QAction::triggered, this, orden);
    }
}

}  // namespace medranto
