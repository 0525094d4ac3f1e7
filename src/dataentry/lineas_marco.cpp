// The line commands of the data frame's grids: insert a line beside the
// current one, suppress it (kept in the ClipBoard table) and recover it,
// duplicate it, and replicate a subject line to every teacher or group.
// A line that comes back or is copied always gets a model entry of its own.
#include "app/estado_horario.h"
#include "app/modulo.h"
#include "dataentry/marco_datos.h"
#include "model/guarda.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/grid/rejilla_datos.h"

namespace medranto {

void TMarcoDatos::InsertarLinea() {
    if (!GridActual || !TablaActual || !TablaActual->Activa()) return;
    Tabla& t = *TablaActual;
    const bool vacia = t.Vacia();
    const int64_t n = vacia ? 0 : t.Campo("N").ComoEntero();
    const int64_t actual = t.Marcador();
    // A refused row (no model entry left) stops here: no other row changes
    // and the cursor goes back where it was.
    if (!t.Insertar()) {
        if (actual) t.IrAMarcador(actual);
        return;
    }
    if (!vacia) {
        t.Editar();
        t.Campo("N").Asignar(n);
        t.Grabar();
        t.FijarCamposIndice("N");
    }
    // Only now: the new row was posted at the end first, and a cell chosen
    // there would have scrolled the grid away from the line's place.
    if (EnLineas()) GridActual->FijarCampoActivo("EDIFICIO");
}

// A subject name is in use by a session, a line (as its subject or its
// activity) or a plan line.
bool TMarcoDatos::NombreEnUso(int id) const {
    const TModelo& m = M();
    for (int s = 0; s <= std::min(m.UltimaSesion, MaxSesiones - 1); ++s)
        if (m.Sesiones[static_cast<std::size_t>(s)].nomAsig == id) return true;
    for (int i = 0; i < std::min(m.NumAsig, MaxAsig); ++i) {
        const TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(i)];
        if (a.id != IdVacio && (a.IdNomAsig == id || a.IdActiv == id)) return true;
    }
    for (int i = 0; i < std::min(m.NumAsigProf, MaxAsigProf); ++i)
        if (m.AsigProfs[static_cast<std::size_t>(i)].id != IdVacio && m.AsigProfs[static_cast<std::size_t>(i)].nomAsig == id)
            return true;
    return false;
}

void TMarcoDatos::SuprimirLinea() {
    if (!GridActual || !TablaActual || !TablaActual->Activa()) return;
    Tabla& t = *TablaActual;
    if (t.Vacia()) return ComandosEdicion({{"MRecuperarLinea", false}});
    if (EnLineas()) GridActual->FijarCampoActivo("EDIFICIO");
    const bool nombre = &t == &DataMod->TablaNomAsg;
    if (nombre && NombreEnUso(t.Campo("ID").ComoEntero())) {
        const std::string pregunta = Traducir("SAsigUsada",
                                              "Hay asignaturas que usan este nombre. Si lo borra, ser\xE1 eliminado de ellas. "
                                              "Puede cambiar la abreviatura. \xBF" "Borrar?");
        if (MostrarMensaje(pregunta.c_str(), TituloAtencion.data(), MsgSiNo) != IdSi) return;
    }
    DepositarActual();
    {
        ConservarValor cargando(DataMod->RellenandoTablas, 1);
        t.Borrar();
    }
    if (TablaMaestra) RenumerarTabla(t);
    GridActual->LimpiarSeleccion();
    if (!nombre) ComandosEdicion({{"MRecuperarLinea", true}});
    FilasCambiadas();
    OcultarColumnasOpcionales();
}

void TMarcoDatos::RecuperarLinea() {
    if (!GridActual || !TablaActual || !TablaActual->Activa() || DepositoIncompatible()) return;
    Tabla& t = *TablaActual;
    Tabla& deposito = DataMod->TablaDeposito;
    deposito.Abrir();
    deposito.Primero();
    if (deposito.Eof()) return;
    const std::string n = t.Vacia() ? std::string() : t.Campo("N").ComoTexto();
    if (!InsertarCopia(deposito, [this, &n](Tabla& fila) { ColocarFilaPegada(fila, n); })) AvisarSinSitio(1);
    GridActual->viewport()->update();
    FilasCambiadas();
}

// The copy goes to the end of the entity's lines, or beside the line it
// copies on tabs without an entity.
void TMarcoDatos::DuplicarLinea() {
    if (!GridActual || !TablaActual || !TablaActual->Activa() || TablaActual->Vacia()) return;
    Tabla& t = *TablaActual;
    const int64_t actual = t.Marcador();
    DepositarActual();
    const int n = TablaMaestra ? NumeroTrasVista(t) : 0;
    if (!InsertarCopia(DataMod->TablaDeposito, [n](Tabla& fila) {
            if (n > 0) fila.Campo("N").Asignar(n);
        }))
        AvisarSinSitio(1);
    if (actual) t.IrAMarcador(actual);
    GridActual->viewport()->update();
    FilasCambiadas();
}

// One copy of the current subject line for every real teacher (or group)
// other than its own; a teacher's band goes into copies without a group.
void TMarcoDatos::ReplicarLinea(TipoRecurso tipo) {
    Tabla& t = DataMod->TablaAsig;
    if (!GridActual || TablaActual != &t || !t.Activa() || t.Vacia() || tipo == TipoRecurso::Aula) return;
    const bool profes = tipo == TipoRecurso::Prof;
    const char* campo = profes ? "PROF" : "GRUP";
    const int64_t actual = t.Marcador();
    const std::string propio = t.Campo(campo).ComoTexto();
    DepositarActual();
    Tabla& deposito = DataMod->TablaDeposito;
    const bool sinGrupo = deposito.Campo("GRUP").ComoTexto().empty();
    TModelo& m = M();
    const int cuantos = profes ? m.NumProfes : m.NumGrupos;
    int sinSitio = 0;
    t.DesactivarControles();
    for (int j = 0; j < std::min(cuantos, MaxProfes); ++j) {
        const TRecurso& r = m.recursos(tipo)[static_cast<std::size_t>(j)];
        if (r.id >= IdIndeterminado || propio == r.ABREV.str()) continue;
        const bool banda = profes && m.usarBandas && sinGrupo;
        if (!InsertarCopia(deposito, [&](Tabla& fila) {
                fila.Campo(campo).AsignarTexto(r.ABREV.str());
                if (banda) fila.Campo("BANDAH").AsignarTexto(std::to_string(r.BANDAH));
            }))
            ++sinSitio;
    }
    if (actual) t.IrAMarcador(actual);
    t.ActivarControles();
    FilasCambiadas();
    AvisarSinSitio(sinSitio);
}

}  // namespace medranto
