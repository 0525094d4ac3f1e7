// The tab of the teachers' subject plan (the plan lines of the subject
// lines whose teacher is still to be chosen) and the list of a teacher's
// plan assignments on the teachers' tab.
#include <QListWidget>

#include "app/modulo.h"
#include "dataentry/almacen/plan_conex.h"
#include "dataentry/almacen/tablas_a_modelo.h"
#include "dataentry/marco_datos.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

void TMarcoDatos::TabAsigProfShow() {
    TDataMod& dm = *DataMod;
    CrearNivCur(dm, 2);
    if (GridActual == rejilla(TabAsigProf)) return;
    Tabla& t = dm.TablaAsigProf;
    ModeloATablaAsigProf(dm);
    TablaActual = &t;
    TablaMaestra = nullptr;
    GridActual = rejilla(TabAsigProf);
    t.FijarCamposIndice(CamposOrden[static_cast<int>(GridOrden::AsigProf)]);
    if (!t.Vacia()) RenumerarTablaActual();
}

// A group count outside 0 to 127 (the model keeps a signed byte) is refused
// with a message: the cell takes back the count of the model.
bool TMarcoDatos::RechazarGruposPlan(Tabla& t, int campo) {
    const std::string& nombre = t.Columna(campo).nombre;
    if (nombre.rfind("NGR", 0) != 0 || LeerGruposPlan(t.Campo(nombre).ComoTexto()) >= 0) return false;
    const std::string texto =
        Traducir("SNGrupFuera", "El n\xFAmero de grupos ha de ser un n\xFAmero entero de 0 a 127.");
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError);
    const int id = t.Campo("ID").ComoEntero();
    const std::size_t k = static_cast<std::size_t>(std::stoi(nombre.substr(3)) - 1);
    const int antes = id >= 0 && id < MaxAsigProf && k < 10 ? M().AsigProfs[static_cast<std::size_t>(id)].NGR[k] : 0;
    Rellenando rellenando(*DataMod);
    if (antes)
        t.Campo(nombre).Asignar(antes);
    else
        t.Campo(nombre).AsignarNulo();
    return true;
}

// An edited plan row reaches the model at once.
void TMarcoDatos::AsigProfCambiada(Tabla& t, int campo) {
    if (Silencio() || GridActual != rejilla(TabAsigProf) || !t.ValoresCambiados(campo)) return;
    if (campo >= 0 && RechazarGruposPlan(t, campo)) return;
    FilaCambiada(t, campo, FilaAModeloAsigProf);
}

// A move to another cell turns a new row's placeholder subject into "-".
void TMarcoDatos::CeldaAsigProfCambiada() {
    Tabla& t = DataMod->TablaAsigProf;
    if (DataMod->RellenandoTablas || TablaActual != &t || !t.Activa() || t.Vacia()) return;
    if (t.Campo("ASIG").ComoTexto() != ".") return;
    if (t.Estado() == EstadoTabla::Navegando) t.Editar();
    t.Campo("ASIG").AsignarTexto("-");
    t.Grabar();
}

void TMarcoDatos::ListarAsigProf() {
    QListWidget* lista = recursos_[static_cast<std::size_t>(TipoRecurso::Prof)].listaPlan;
    if (!lista) return;
    lista->clear();
    Tabla& profes = DataMod->TablaProf;
    if (!profes.Activa() || profes.Vacia()) return;
    for (const std::string& linea : LineasPlanProfesor(profes.Campo("ABREV").ComoTexto().c_str()))
        lista->addItem(QDesdeAnsi(linea));
}

}  // namespace medranto
