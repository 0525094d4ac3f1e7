// The frame's side of the cross table: its tab, the edit commands it
// enables, and what the preference panel is handed for its current cell.
#include <QTableView>

#include "app/modulo.h"
#include "dataentry/marco_datos.h"
#include "dataentry/pagina_pga.h"
#include "editors/prefer.h"
#include "model/codigos.h"
#include "model/utilidades.h"

namespace medranto {

QWidget* TMarcoDatos::ConstruirPaginaPGA(QWidget* padre) {
    pga_ = new PaginaPGA(*DataMod, padre);
    pga_->Cambiado = [] { MarcarEntradaCambiada(); };
    pga_->CeldaCambiada = [this](bool conLinea) {
        ComandosEdicion({{"MCortar", conLinea}, {"MCopiar", conLinea}, {"MBorrar", conLinea}, {"MEnviaraDepart", conLinea}});
        ActualizarPanelPref();
    };
    pga_->PegarDisponible = [this] { ComandosEdicion({{"MPegar", true}}); };
    pga_->ConexUsadas = [this] { BConexUsadasClick(); };
    return pga_;
}

void TMarcoDatos::TabPGAShow() {
    TablaActual = nullptr;
    TablaMaestra = nullptr;
    GridActual = nullptr;
    RecursosActuales = nullptr;
    DataMod->TablaAula.Abrir();
    pga_->Mostrar();
}

// The line of the active cell with its group, teacher and first room, each
// passed only when the model knows it.
void TMarcoDatos::PasarCeldaPGAAPref() {
    const int32_t i = pga_->LeerCelda(pga_->FilaActual(), pga_->ColumnaActual());
    if (i < 0 || i >= MaxAsig || M().Asignaturas[static_cast<std::size_t>(i)].id != i) return;
    TModelo& m = M();
    TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(i)];
    TFormPref::Entrada& e = formPref_->entrada[TFormPref::Asig];
    e.abrev = a.ASIG.str();
    e.macro = ConvertirPrefATexto(a.PREF);
    e.cuad = a.CUAD;
    formPref_->AsigPref = &a;
    for (auto [tipo, abrev] : {std::pair{TipoRecurso::Grup, a.GRUP.str()}, {TipoRecurso::Prof, a.PROF.str()},
                               {TipoRecurso::Aula, a.AULA[0].str()}}) {
        const int32_t id = BuscarRecursoPorAbrev(tipo, abrev, -1);
        if (id >= 0 && id < IdIndeterminado) formPref_->CargarEntrada(tipo, abrev);
    }
}

}  // namespace medranto
