/*
 * Joins the model's input checks to the tables of the data module: it stores their fault rows,
 * gives them row ids in table order and runs the checks in sequence. The checks report through the
 * shared ErroresEncontrados, which each one starts afresh, so a run has to collect it after every
 * call. ValidarEntrada empties the error list itself, while ComprobarEntrada adds to whatever the
 * list holds. The mark left at the end decides whether ConfirmarValidados may count the pending
 * changes as checked.
 */
#include "app/comprobaciones_almacen.h"

#include "app/estado_horario.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "model/asignaclav.h"
#include "model/comprobar_plan.h"

namespace medranto {

void DestinoErroresTabla::Anotar(const char* tabla, int linea, int item, const char* texto) {
    if (!errores_.Activa()) errores_.Abrir();
    if (!errores_.Anadir()) return;
    errores_.Campo("TABLA").AsignarTexto(tabla);
    errores_.Campo("LINEA").Asignar(linea);
    errores_.Campo("ITEM").Asignar(item);
    errores_.Campo("TEXTO").AsignarTexto(texto);
    // A refused row is cancelled so that it does not stay pending when the next fault is added.
    if (!errores_.Grabar()) errores_.Cancelar();
}

bool PuertoComprobacionesModulo::Activas() { return Horario().ComprobacionesActivas; }

// Each call with true needs a later one with false, or the error table's controls stay disabled.
void PuertoComprobacionesModulo::Comprobando(bool activo) {
    dm_.Comprobando = activo ? 1 : 0;
    if (activo) {
        dm_.TablaErrores.DesactivarControles();
    } else {
        dm_.TablaErrores.ActivarControles();
    }
}

Tabla& PuertoComprobacionesModulo::TablaDe(TablaEntrada tabla) {
    switch (tabla) {
        case TablaEntrada::NomAsg: return dm_.TablaNomAsg;
        case TablaEntrada::Asig: return dm_.TablaAsig;
        case TablaEntrada::AsigProf: return dm_.TablaAsigProf;
        case TablaEntrada::Prof: return dm_.TablaProf;
        case TablaEntrada::Grup: return dm_.TablaGrup;
        case TablaEntrada::Aula: break;
    }
    return dm_.TablaAula;
}

namespace {

std::vector<int32_t> IdsDeFilas(Tabla& t) {
    std::vector<int32_t> ids;
    for (t.Primero(); !t.Eof(); t.Siguiente()) {
        CampoTabla id = t.Campo("ID");
        // A null id still takes an entry, as -1, so that a position in the list remains the
        // position of the row.
        ids.push_back(id.EsNulo() ? -1 : id.ComoEntero());
    }
    return ids;
}

}  // namespace

std::optional<std::vector<int32_t>> PuertoComprobacionesModulo::IdsEnOrden(TablaEntrada tabla) {
    Tabla& t = TablaDe(tabla);
    if (!t.Activa()) return std::nullopt;
    // A filtered table's faults name the rows by their places in the whole
    // table, which the frame shows again when it lists them.
    if (t.Filtrado()) {
        // The second cursor has the same table and index, so its order matches, and the shared one
        // keeps its filter and current row.
        Tabla entera(t.base(), t.NombreTabla(), t.CamposIndice());
        entera.Abrir();
        return IdsDeFilas(entera);
    }
    const int64_t marcador = t.Marcador();
    t.DesactivarControles();
    std::vector<int32_t> ids = IdsDeFilas(t);
    if (marcador) t.IrAMarcador(marcador);
    t.ActivarControles();
    return ids;
}

void PuertoComprobacionesModulo::FiltroTrasComprobarAsig(bool hayErrores) {
    Puerto<PuertoMarcoDatos>::Actual().FiltroTrasComprobarAsig(hayErrores);
}

void PuertoComprobacionesModulo::MostrarPestanaPlan() {
    Puerto<PuertoMarcoDatos>::Actual().MostrarPestanaPlan();
}

void PuertoValidacionModulo::LimpiarErrores() {
    dm_.VaciarTabla(dm_.TablaErrores);
    ErroresEncontrados = 0;
    SoloAvisos = 0;
    OlvidarFaltas();
}

bool PuertoValidacionModulo::RenumerarAsig(std::vector<int32_t>& filas) {
    if (!dm_.TablaAsig.Activa()) return false;
    // Entries that the renumbering does not fill read as 0.
    filas.assign(MaxAsig, 0);
    RenumerarTabla(dm_.TablaAsig, &filas);
    return true;
}

bool PuertoValidacionModulo::ComprobarEntrada() {
    int hay = 0;
    ComprobarNomAsig();
    hay |= ErroresEncontrados;
    ComprobarAsig();
    hay |= ErroresEncontrados;
    ConstruirAsigProf();
    // The plan is checked only after ConstruirAsigProf, so that the lines it builds are covered
    // too.
    ComprobarAsigProf();
    hay |= ErroresEncontrados;
    for (const char* tipo : {"Grup", "Prof", "Aula"}) hay |= ComprobarRecursos(tipo, -1);
    return hay != 0;
}

void PuertoValidacionModulo::MarcarErrores(bool hay) { ErroresEncontrados = hay ? 1 : 0; }

void ConservarFaltasDeCarga(TDataMod& dm) {
    // Rows with a negative LINEA are not counted: a list with nothing else leaves the mark at 0.
    ErroresEncontrados = dm.FDConnectionTemp.Consultar("SELECT COUNT(*) FROM Errores WHERE LINEA >= 0").ComoEntero() > 0;
}

int ValidarEntrada(TDataMod& dm) {
    PuertoValidacionModulo(dm).LimpiarErrores();
    // Each check starts its own count: the faults are added up as they come.
    int faltas = 0;
    ComprobarNomAsig();
    faltas += ErroresEncontrados;
    for (const char* tipo : {"Prof", "Grup", "Aula"}) {
        ComprobarRecursos(tipo, -1);
        faltas += ErroresEncontrados;
    }
    ComprobarAsig();
    faltas += ErroresEncontrados;
    AsignaClav();
    ConstruirAsigProf();
    ComprobarAsigProf();
    faltas += ErroresEncontrados;
    ComprobarMarcosHorarios();
    // The count of the last check is still in ErroresEncontrados and not in faltas. With 3 faults
    // before and none in the last check, the mark would otherwise end at 0.
    if (faltas + ErroresEncontrados != 0) ErroresEncontrados = 1;
    ConfirmarValidados();
    return ErroresEncontrados;
}

void ConfirmarValidados() {
    // Without pending changes nothing is touched, so a mere check does not mark the timetable as
    // modified.
    if (ErroresEncontrados != 0 || !CambiosSinValidar) return;
    CambiosSinValidar = 0;
    Horario().DatosModificados = true;
}

}  // namespace medranto
