// The grids of subject lines (the "Asignaturas" tab and the lines of the
// current teacher, group or room): the key filter of the numeric and
// pattern columns, every changed row copied into the model at once, and
// the defaults a move to another cell fills in.
#include "app/estado_horario.h"
#include "app/modulo.h"
#include "dataentry/almacen/tablas_a_modelo.h"
#include "dataentry/marco_datos.h"
#include "editors/distri_conex.h"
#include "model/asignaclav.h"
#include "platform/grid/rejilla_datos.h"

namespace medranto {

namespace {

// The key filter of the grids on a typed text of one character. A key
// outside Windows-1252 passes in the columns that take any key.
bool FiltrarTecla(const std::string& campo, QString& texto) {
    if (texto.size() != 1) return true;
    const char16_t u = texto.at(0).unicode();
    const char tecla = u < 256 ? static_cast<char>(u) : 0;
    if (!tecla) return TeclaAsig(campo, '\x7f') != 0;  // a key no filtered column takes
    const char queda = TeclaAsig(campo, tecla);
    if (!queda) return false;
    texto = QString(QChar(static_cast<unsigned char>(queda)));
    return true;
}

void EditarFila(Tabla& t) {
    if (t.Estado() == EstadoTabla::Navegando) t.Editar();
}

}  // namespace

void TMarcoDatos::PrepararRejillasAsig() {
    std::vector<RejillaDatos*> rejillas = {rejilla(TabAsig)};
    for (const PaginaRecurso& p : recursos_) rejillas.push_back(p.detalle);
    rejillas.push_back(conex_.rejilla);
    for (RejillaDatos* r : rejillas) {
        r->FijarFiltroTecla(FiltrarTecla);
        r->AlCambiarCelda = [this, r] { CeldaAsigCambiada(*r); };
    }
}

// A changed subject line reaches the model with its subject's name; a
// line of a flexible connection rebuilds the keys and connections.
void TMarcoDatos::AsigCambiada(Tabla& t, int campo) {
    if (!Silencio() && campo < 0) ActualizarPanelPref();
    if (Silencio() || !t.ValoresCambiados(campo)) return;
    TDataMod& dm = *DataMod;
    Horario().DatosModificados = true;
    CambiosSinValidar = 1;
    CambiosPestana = 1;
    TModelo& m = M();
    // A line with a group keeps the group's bell schedule.
    if (campo >= 0 && t.Columna(campo).nombre == "BANDAH" && m.usarBandas && !t.Campo("GRUP").ComoTexto().empty()) {
        Rellenando rellenando(dm);
        t.Campo("BANDAH").AsignarTexto(" ");
    }
    // A cancelled edit leaves the row as it was stored: the model follows it,
    // and nothing is written into the row again.
    const bool revertida = campo == Tabla::AvisoFilaRevertida;
    if (!revertida) NombreAsigEnFila(dm, t);
    const int id = t.Campo("ID").ComoEntero();
    if (id < 0 || id >= MaxAsig) return;
    TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(id)];
    const uint8_t banda = a.BANDAH;
    // The model holds the line's map and conditions newer than the row (the
    // preference panel edits them there).
    const bool enUso = a.id != IdVacio;
    const TCuadrante cuad = a.CUAD;
    const TCodigoPref pref = a.PREF;
    FilaAModeloAsig(t, id);
    if (enUso) {
        a.CUAD = cuad;
        a.PREF = pref;
    }
    if (!revertida) ActualizarCalculadosAsig(dm, t, id);
    if (a.BANDAH != banda) {
        a.BandaCambiada = 1;
        ClavesPendientes = 1;
    }
    if (a.NCONFLEX != IdVacio) {
        ClavesPendientes = 1;
        AsignaClav();
    }
    // The distribution panel shows the connection of the tab again.
    if (GridActual == conex_.rejilla && distri_) distri_->MostrarConexion(distri_->ConexActual());
}

// A move to another cell: a new line's placeholder subject becomes "-",
// and hours typed without a session pattern get the default pattern.
void TMarcoDatos::CeldaAsigCambiada(RejillaDatos& r) {
    TituloBuscar();
    Tabla& t = r.tabla();
    if (DataMod->RellenandoTablas || TablaActual != &t || !t.Activa() || t.Vacia()) return;
    ActualizarPanelPref();
    if (t.Campo("ASIG").ComoTexto() == ".") {
        EditarFila(t);
        t.Campo("ASIG").AsignarTexto("-");
        return;
    }
    const std::string sesiones = SesionesQueFaltan(t);
    if (sesiones.empty()) return;
    EditarFila(t);
    t.Campo("SESI").AsignarTexto(sesiones);
}

// The default pattern of a line that has hours and no session pattern;
// empty for any other line.
std::string TMarcoDatos::SesionesQueFaltan(Tabla& t) {
    if (!t.TieneCampo("NHORAS") || !t.TieneCampo("SESI")) return {};
    const std::string horas = t.Campo("NHORAS").ComoTexto();
    if (horas.empty() || !t.Campo("SESI").ComoTexto().empty()) return {};
    return SesionesPorDefecto(horas.c_str());
}

// A line posted with its hours only, as one left by Down or a tab change
// right after its hours were typed, takes the default pattern too.
void TMarcoDatos::PonerSesionesQueFaltan(Tabla& t) {
    if (DataMod->RellenandoTablas) return;
    if (const std::string sesiones = SesionesQueFaltan(t); !sesiones.empty()) t.Campo("SESI").AsignarTexto(sesiones);
}

}  // namespace medranto
