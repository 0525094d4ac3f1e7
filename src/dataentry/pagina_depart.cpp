// The departments tab: the department chosen with the navigator, its
// teachers and its lines of subject needs (filtered by the department's
// name, a bound value), the totals of teachers and hours, the default
// session pattern, the buttons that activate or deactivate every line of
// the department shown, and the exchange of the department's needs with
// its teachers through the departments database.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>
#include <map>

#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "editors/almacen/intercambio_depart.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "dataentry/almacen/tablas_a_modelo.h"
#include "dataentry/columnas_marco.h"
#include "dataentry/marco_datos.h"
#include "dataentry/pagina_pga.h"
#include "model/codigos.h"
#include "model/departamentos.h"
#include "model/mensajes.h"
#include "model/guarda.h"
#include "model/traduccion.h"
#include "platform/db/tabla.h"
#include "platform/grid/dialogo_buscar.h"
#include "platform/grid/modelo_tabla.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/dialogo_carpeta.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

QLabel* Etiqueta(const char* nombre, const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

QPushButton* BotonDepart(const char* nombre, const char* texto, QWidget* padre) {
    auto* b = new QPushButton(QDesdeAnsi(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

Filtro DelDepartamento(const std::string& dep) { return Filtro::Igual("DEPART", TextoAnsi(dep)); }

void FiltrarPor(Tabla& t, Filtro f) {
    t.Filtrar(false);
    t.FijarFiltro(std::move(f));
    t.Filtrar(true);
}

// The line number (N) of each department line's record, as the rows of
// the department shown hold it.
std::function<int(int)> NumerosDeLinea(Tabla& t) {
    std::map<int, int> filas;
    if (t.Activa()) {
        const int64_t marca = t.Marcador();
        for (t.Primero(); !t.Eof(); t.Siguiente()) filas[t.Campo("ID").ComoEntero()] = t.Campo("N").ComoEntero();
        if (marca) t.IrAMarcador(marca);
    }
    return [filas = std::move(filas)](int id) {
        auto it = filas.find(id);
        return it == filas.end() ? id + 1 : it->second;
    };
}

void Avisar(const std::string& texto) { MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso); }

// The groups and teachers that the department lines could not take.
void AvisarOmitidos(int omitidos) {
    if (omitidos <= 0) return;
    Avisar(FormatoTraducido("SDepartOmitidos",
                            "%d grupos o profesores no caben en las l\xEDneas de departamento y no se han a\xF1" "adido.",
                            omitidos));
}

}  // namespace

QWidget* TMarcoDatos::ConstruirPaginaDepart(QWidget* padre) {
    TDataMod& dm = *DataMod;
    auto* pagina = new QWidget(padre);
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(2, 2, 2, 2);
    auto* arriba = new QHBoxLayout;
    auto* datos = new QGridLayout;
    depart_.nombre = Etiqueta("LDepartDepart2", QString(), pagina);
    depart_.profesores = Etiqueta("LNumProfDepart2", QStringLiteral("0"), pagina);
    depart_.horas = Etiqueta("LTotalHorasDepart2", QStringLiteral("0"), pagina);
    datos->addWidget(Etiqueta("LDepartDepart", QStringLiteral("Departamento:"), pagina), 0, 0);
    datos->addWidget(depart_.nombre, 0, 1);
    datos->addWidget(Etiqueta("LNumProfDepart", QDesdeAnsi("N\xBA de profesores:"), pagina), 1, 0);
    datos->addWidget(depart_.profesores, 1, 1);
    datos->addWidget(Etiqueta("LTotalHorasDepart", QStringLiteral("Total horas:"), pagina), 2, 0);
    datos->addWidget(depart_.horas, 2, 1);
    depart_.navegador = new NavegadorDatos(dm.TablaDepart,
                                           {BotonNavegador::Primero, BotonNavegador::Menos10, BotonNavegador::Anterior,
                                            BotonNavegador::Siguiente, BotonNavegador::Mas10, BotonNavegador::Ultimo,
                                            BotonNavegador::Buscar},
                                           pagina);
    depart_.navegador->setObjectName(QStringLiteral("wwDBNavigator4"));
    depart_.navegador->AlBuscar = [this] { BuscarDepartamento(); };
    datos->addWidget(depart_.navegador, 3, 0, 1, 2);
    arriba->addLayout(datos);
    auto* botones = new QGridLayout;
    botones->addWidget(BotonDepart("BExportarDepart", "Exportar hacia QuildaDep", pagina), 0, 0);
    botones->addWidget(BotonDepart("BImportarDepart", "Importar desde QuildaDep", pagina), 1, 0);
    botones->addWidget(BotonDepart("BCrearAsignaturas", "Crear Asignaturas desde aqu\xED", pagina), 0, 1);
    botones->addWidget(BotonDepart("BReconstruirDepart", "Reconstruir l\xEDneas desde Asignaturas", pagina), 1, 1);
    QPushButton* marcar = BotonDepart("BMarcarDepart", "Activar todas", pagina);
    QPushButton* desmarcar = BotonDepart("BDesmarcarDepart", "Desactivar todas", pagina);
    botones->addWidget(marcar, 0, 2);
    botones->addWidget(desmarcar, 1, 2);
    connect(marcar, &QPushButton::clicked, this, [this] { MarcarDepart(1); });
    connect(pagina->findChild<QPushButton*>(QStringLiteral("BCrearAsignaturas")), &QPushButton::clicked, this,
            [this] { BCrearAsignaturasClick(); });
    connect(pagina->findChild<QPushButton*>(QStringLiteral("BReconstruirDepart")), &QPushButton::clicked, this,
            [this] { BReconstruirDepartClick(); });
    connect(desmarcar, &QPushButton::clicked, this, [this] { MarcarDepart(0); });
    connect(pagina->findChild<QPushButton*>(QStringLiteral("BExportarDepart")), &QPushButton::clicked, this,
            [this] { BExportarDepartClick(); });
    connect(pagina->findChild<QPushButton*>(QStringLiteral("BImportarDepart")), &QPushButton::clicked, this,
            [this] { BImportarDepartClick(); });
    arriba->addLayout(botones);
    depart_.listaProfes = new ModeloTabla(dm.TablaProfList, {{"NOMBRE", QDesdeAnsi(Traducir("SProfe", "Profesor")), 40, true}}, pagina);
    auto* profes = new QTableView(pagina);
    profes->setObjectName(QStringLiteral("DBGridProfesDepart"));
    profes->setMaximumHeight(120);
    depart_.listaProfes->Mostrar(profes);
    arriba->addWidget(profes, 1);
    capa->addLayout(arriba);
    auto* rejilla = new RejillaDatos(dm.TablaAsigDepart, ColumnasAsigDepart(), pagina);
    rejilla->setObjectName(QStringLiteral("DBGridAsigDepart"));
    rejilla->AlCambiarCelda = [this] { CeldaDepartCambiada(); };
    capa->addWidget(rejilla, 1);
    rejillas_[TabDepart] = rejilla;
    Vigilar(dm.TablaDepart, [this](Tabla&, int campo) {
        if (campo < 0) DepartamentoCambiado();
    });
    // A row is posted when the cursor leaves it, before the grid tells of
    // the new cell: what was typed there is counted at that cell change.
    Vigilar(dm.TablaAsigDepart, [this](Tabla& t, int campo) {
        if (!Silencio() && t.ValoresCambiados(campo)) depart_.totalesViejos = true;
    });
    return pagina;
}

std::string TMarcoDatos::DepartamentoActual() {
    Tabla& d = DataMod->TablaDepart;
    return d.Activa() && d.NumRegistro() > 0 ? d.Campo("DEP").ComoTexto() : std::string();
}

void TMarcoDatos::TabDepartShow() {
    TDataMod& dm = *DataMod;
    if (GridActual == rejilla(TabDepart)) return;
    Tabla& depart = dm.TablaDepart;
    depart.Abrir();
    if (depart.Vacia() && depart.Anadir()) {
        depart.Campo("DEP").AsignarTexto("-");
        depart.Grabar();
    }
    GridActual = rejilla(TabDepart);
    GridActual->FijarCampoActivo("NHORAS");
    {
        ConservarValor<int32_t> comprobando(dm.Comprobando, 1);
        dm.TablaAsigDepart.Abrir();
        TablaActual = &dm.TablaAsigDepart;
        TablaMaestra = &depart;
        depart.Primero();
        if (DepartamentoActual() == "-" && depart.NumeroRegistros() > 1) depart.Siguiente();
    }
    DepartamentoCambiado();
}

// The lines and the teachers of the department shown, the lines numbered
// 1..n in the grid's order, and the totals.
void TMarcoDatos::DepartamentoCambiado() {
    TDataMod& dm = *DataMod;
    if (dm.RellenandoTablas || dm.Comprobando || GridActual != rejilla(TabDepart) || DataMod->TablaDepart.Vacia()) return;
    const std::string dep = DepartamentoActual();
    Tabla& lineas = dm.TablaAsigDepart;
    FiltrarPor(lineas, DelDepartamento(dep));
    lineas.FijarCamposIndice(CamposOrden[static_cast<int>(GridOrden::AsigDepart)]);
    if (!lineas.Vacia()) RenumerarTablaActual();
    Tabla& profes = dm.TablaProfList;
    if (!profes.Activa()) profes.Abrir();
    FiltrarPor(profes, DelDepartamento(dep));
    depart_.listaProfes->Recargar();
    TotalesDepart();
}

// The department's name, its number of teachers (exactly that name) and
// its hours: THORAS of each line (active or not) becomes its groups times
// its hours, a real number.
void TMarcoDatos::TotalesDepart() {
    TDataMod& dm = *DataMod;
    depart_.totalesViejos = false;
    const std::string dep = DepartamentoActual();
    depart_.nombre->setText(QDesdeAnsi(dep));
    const Valor profesores =
        dm.FDConnection.Consultar("SELECT COUNT(*) FROM Prof WHERE DEPART = ?", {TextoAnsi(dep)});
    depart_.profesores->setText(QString::number(profesores.ComoEntero()));
    Tabla& t = dm.TablaAsigDepart;
    double total = 0;
    if (t.Activa()) {
        Rellenando rellenando(dm);
        const int64_t fila = t.Marcador();
        t.DesactivarControles();
        for (t.Primero(); !t.Eof(); t.Siguiente()) {
            const double horas = t.Campo("NGRUPOS").ComoEntero() * LeerMediasHoras(t.Campo("NHORAS").ComoTexto().c_str()) / 2.0;
            if (t.Campo("THORAS").EsNulo() || t.Campo("THORAS").ComoReal() != horas) {
                t.Editar();
                t.Campo("THORAS").AsignarReal(horas);
                t.Grabar();
            }
            const int id = t.Campo("ID").ComoEntero();
            if (id >= 0 && id < MaxAsigDepart && M().AsigDeparts[static_cast<std::size_t>(id)].id == id)
                M().AsigDeparts[static_cast<std::size_t>(id)].THORAS = static_cast<int32_t>(horas);
            total += horas;
        }
        if (fila) t.IrAMarcador(fila);
        t.ActivarControles();
    }
    depart_.horas->setText(QLocale().toString(total));
}

// A fresh line's placeholder subject becomes "-", hours typed without a
// session pattern get the default pattern.
void TMarcoDatos::CeldaDepartCambiada() {
    TDataMod& dm = *DataMod;
    Tabla& t = dm.TablaAsigDepart;
    if (dm.RellenandoTablas || TablaActual != &t || !t.Activa() || t.NumRegistro() <= 0) return;
    if (t.Modificado() || depart_.totalesViejos) TotalesDepart();
    Rellenando rellenando(dm);
    auto poner = [&t](const char* campo, const std::string& valor) {
        if (t.Estado() == EstadoTabla::Navegando) t.Editar();
        t.Campo(campo).AsignarTexto(valor);
        t.Grabar();
    };
    if (t.Campo("ASIG").ComoTexto() == ".") return poner("ASIG", "-");
    const std::string horas = t.Campo("NHORAS").ComoTexto();
    if (horas.empty() || !t.Campo("SESI").ComoTexto().empty()) return;
    const std::string sesiones = SesionesPorDefecto(horas.c_str());
    if (!sesiones.empty()) poner("SESI", sesiones);
}

// Rows deleted, cut, pasted or recovered: the data changed, and the
// department shown counts its lines again.
void TMarcoDatos::FilasCambiadas() {
    MarcarEntradaCambiada();
    if (GridActual && GridActual == rejilla(TabDepart)) TotalesDepart();
}

// The subject lines (and plan entries) of the active lines of the
// department shown, once none of them has a fault; the user is told how
// many could not be put into a full timetable.
void TMarcoDatos::BCrearAsignaturasClick() {
    TDataMod& dm = *DataMod;
    if (!TablaAModeloAsigDepart(dm)) return;
    const std::string dep = DepartamentoActual();
    const std::function<int(int)> fila = NumerosDeLinea(dm.TablaAsigDepart);
    LimpiarErrores();
    ResultadoDepart r;
    {
        ConservarValor<int32_t> comprobando(dm.Comprobando, 1);
        r = CrearAsignaturasDeDepart(dep, fila);
    }
    Refrescar();
    if (AjustarPanelErrores) AjustarPanelErrores();
    if (r.errores || (r.creadas == 0 && r.sinSitio == 0)) return;
    ModeloATablaAsig(dm);
    ModeloATablaAsigProf(dm);
    Horario().DatosModificados = true;
    CambiosPestana = 1;
    std::string aviso = Traducir("SProcesoFin", "Proceso terminado");
    if (r.sinSitio > 0)
        aviso += "\n" + FormatoTraducido("SDepartSinSitio", "No caben en el horario %d l\xEDneas: no se han creado.", r.sinSitio);
    MostrarMensaje(aviso.c_str(), TituloInformacion.data(), MsgInfo);
}

// The department's lines rebuilt from its teachers' subject lines: what
// the subject lines hold beyond them is added, nothing is removed.
void TMarcoDatos::BReconstruirDepartClick() {
    TDataMod& dm = *DataMod;
    if (!TablaAModeloAsigDepart(dm)) return;
    const int omitidos = AsigADepart("", DepartamentoActual(), {});
    ModeloATablaAsigDepart(dm);
    Horario().DatosModificados = true;
    CambiosPestana = 1;
    DepartamentoCambiado();
    AvisarOmitidos(omitidos);
}

// "Enviar selección a Departamentos": the subject lines selected in the
// grid in use, folded into the lines of the department chosen in the
// search dialog. The rows of any other grid (subject names, plan lines,
// department lines) are no subject lines: their ids name records of other
// tables, so nothing is sent from there.
void TMarcoDatos::MEnviaraDepartClick() {
    TDataMod& dm = *DataMod;
    const bool enLineas = GridActual && EnLineas() && TablaActual->Activa();
    if (!enLineas && !(PaginaActiva() == TabPGA && pga_)) return;
    if (!dm.TablaDepart.Activa()) dm.TablaDepart.Abrir();
    if (!BuscarDepartamento()) return;
    const std::string dep = dm.TablaDepart.Campo("DEP").ComoTexto();
    std::vector<int32_t> seleccion;
    if (enLineas) {
        Tabla& t = *TablaActual;
        const int64_t actual = t.Marcador();
        t.DesactivarControles();
        RecorrerSeleccion([&seleccion](Tabla& fila) { seleccion.push_back(static_cast<int32_t>(fila.Campo("ID").ComoEntero())); });
        if (actual) t.IrAMarcador(actual);
        t.ActivarControles();
    } else if (PaginaActiva() == TabPGA && pga_) {
        // On the cross table the selection is the line of the current cell.
        const int32_t linea = pga_->LeerCelda(pga_->FilaActual(), pga_->ColumnaActual());
        if (linea != IdVacio) seleccion.push_back(linea);
    }
    const int omitidos = AsigADepart(dep, "", seleccion);
    ModeloATablaAsigDepart(dm);
    Horario().DatosModificados = true;
    AvisarOmitidos(omitidos);
}

bool TMarcoDatos::BuscarDepartamento() {
    return BuscarEnTabla(DataMod->TablaDepart, QStringLiteral("wwSearchDialogDepart"), QStringLiteral("Buscar departamento"),
                         {{"DEP", QDesdeAnsi(Traducir("SDepartamento", "Departamento")), 40}}, this);
}

// "Exportar hacia QuildaDep": the departments database of the department
// shown, rebuilt in the program's departments folder, then copied to a
// folder the user chooses (never that same folder).
void TMarcoDatos::BExportarDepartClick() {
    TDataMod& dm = *DataMod;
    if (!TablaAModeloAsigDepart(dm)) return;
    LimpiarErrores();
    if (AjustarPanelErrores) AjustarPanelErrores();
    try {
        ExportarDepart(DepartamentoActual(), NumerosDeLinea(dm.TablaAsigDepart));
        const QString carpeta = ElegirCarpeta(this, QDesdeAnsi(Traducir("SCarpetaExportar", "Carpeta de destino")),
                                              QString::fromStdString(CarpetaProgramaUsuario()));
        if (carpeta.isEmpty()) return;
        if (CopiarDepartamentosA(carpeta.toStdString()) == ResultadoIntercambio::CarpetaPropia)
            return Avisar(Traducir("SNoExpCarpeta", "No se puede exportar a esta carpeta."));
    } catch (const std::exception& e) {
        return Avisar(e.what());
    }
    MostrarMensaje(Traducir("SProcesoFin", "Proceso terminado").c_str(), TituloInformacion.data(), MsgInfo);
}

// "Importar desde QuildaDep": the group counts and time maps of a returned
// copy of the departments database, into the department shown.
void TMarcoDatos::BImportarDepartClick() {
    TDataMod& dm = *DataMod;
    if (!TablaAModeloAsigDepart(dm)) return;
    LimpiarErrores();
    if (AjustarPanelErrores) AjustarPanelErrores();
    const QString carpeta = ElegirCarpeta(this, QDesdeAnsi(Traducir("SCarpetaImportar", "Carpeta de origen")), QString());
    if (carpeta.isEmpty()) return;
    std::string error, cambios;
    ResultadoIntercambio r;
    try {
        r = ImportarDepart(carpeta.toStdString(), DepartamentoActual(), NumerosDeLinea(dm.TablaAsigDepart), error,
                           cambios);
    } catch (const std::exception& e) {
        return Avisar(e.what());
    }
    switch (r) {
        case ResultadoIntercambio::CarpetaPropia:
            return Avisar(Traducir("SNoImpCarpeta", "No se puede importar desde esta carpeta."));
        case ResultadoIntercambio::SinArchivo: return Avisar(Traducir("SNoDatosImport", "No hay datos para importar"));
        case ResultadoIntercambio::ArchivoInvalido:
            return Avisar(Traducir("SDepArchivoMalo", "El archivo no es una base de datos de departamentos.") +
                          std::string("\n") + AnsiDesdeUtf8(error));
        case ResultadoIntercambio::SinDatosDepart:
            return Avisar(Traducir("SNoDatosDepart", "No hay datos de este departamento."));
        case ResultadoIntercambio::Hecho: break;
    }
    ModeloATablaAsigDepart(dm);
    ModeloATablaProf(dm);
    Horario().DatosModificados = true;
    CambiosPestana = 1;
    DepartamentoCambiado();
    const std::string fin = Traducir("SProcesoFin", "Proceso terminado");
    MostrarMensaje((cambios.empty() ? fin : fin + "\n" + cambios).c_str(), TituloInformacion.data(), MsgInfo);
}

// "Activar todas" and "Desactivar todas": the lines of the department shown.
void TMarcoDatos::MarcarDepart(int marca) {
    Tabla& t = DataMod->TablaAsigDepart;
    if (!t.Activa()) return;
    for (t.Primero(); !t.Eof(); t.Siguiente()) {
        t.Editar();
        t.Campo("MARCA").Asignar(marca);
        t.Grabar();
    }
}

}  // namespace medranto
