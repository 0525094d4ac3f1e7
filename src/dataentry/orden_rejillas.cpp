// What the data frame's grids share: a title click sorts the table by that
// column and renumbers it in the new order (the teacher, group and room
// columns of the subject lines by abbreviation, then by number), the title
// of the sort column is red, subject and connection cells take their own
// colours, Ctrl and Shift clicks select rows for the edit commands, and a
// click on the MARCA title clears every mark shown. The teacher, group and
// room tabs have sort buttons of their own.
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <cctype>

#include "app/estado_horario.h"
#include "app/modulo.h"
#include "dataentry/almacen/tablas_a_modelo.h"
#include "app/ventanas/form_color.h"
#include "dataentry/marco_datos.h"
#include "model/comprobar_plan.h"
#include "model/enteros.h"
#include "model/errores_entrada.h"
#include "model/guarda.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "model/utilidades.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// The teacher, group and room columns of the subject lines sort by
// abbreviation or, at a second click, by the hidden number column.
struct ParOrden {
    const char* abrev;
    const char* numero;
};
constexpr std::array<ParOrden, 3> kParesOrden = {{{"PROF", "PROFN"}, {"GRUP", "GRUPN"}, {"AULA0", "AULAN"}}};

bool IgualesSinMayusculas(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y)); });
}

// The order choices of the sort buttons (button tag 1 .. 4).
struct BotonOrden {
    const char* nombre;
    const char* texto;
    const char* campos;
};

const std::vector<BotonOrden>& BotonesOrden(TipoRecurso tipo) {
    static const std::array<std::vector<BotonOrden>, 3> botones = {{
        {{"BNumProf", "N\xFAmero", "N"}, {"BAbrevProf", "Abrev.", "ABREV"}, {"BNombreProf", "Nombre", "NOMBRE"},
         {"BDepartProf", "Depart.", "DEPART"}},
        {{"BNumGrup", "N\xFAmero", "N"}, {"BAbrevGrup", "Abrev.", "ABREV"}, {"BGrupGrup", "Grupo", "TURNO;NIVEL;CURSO;GRUPO:A"}},
        {{"BNumAula", "N\xFAmero", "N"}, {"BNomAula", "Nombre", "NOMBRE"}, {"BAbrevAula", "Abrev.", "ABREV"},
         {"BEdifAula", "Edificio", "EDIFICIO"}},
    }};
    return botones[static_cast<std::size_t>(tipo)];
}

}  // namespace

std::string* TMarcoDatos::CampoOrdenPestana() {
    auto en = [](GridOrden g) { return &CamposOrden[static_cast<std::size_t>(g)]; };
    switch (PaginaActiva()) {
        case TabNomAsg: return en(GridOrden::NomAsg);
        case TabAsigProf: return en(GridOrden::AsigProf);
        case TabAsig: return en(GridOrden::Asig);
        case TabProfes: return en(GridOrden::AsigDeProf);
        case TabGrupos: return en(GridOrden::AsigDeGrup);
        case TabAulas: return en(GridOrden::AsigDeAula);
        case TabConex: return en(GridOrden::Conex);
        case TabDepart: return en(GridOrden::AsigDepart);
        default: return nullptr;
    }
}

bool TMarcoDatos::EnLineas() const {
    return TablaActual && (TablaActual == &DataMod->TablaAsig || TablaActual == &DataMod->TablaAsigEstruct);
}

// ---- Titles ----

QColor TMarcoDatos::DBGridCalcTitleAttributes(const std::string& campo) {
    const std::string* orden = CampoOrdenPestana();
    const std::string s = orden ? *orden : std::string();
    bool rojo = IgualesSinMayusculas(campo, s);
    if (EnLineas())
        for (const ParOrden& par : kParesOrden)
            if (campo == par.abrev) rojo = s == par.abrev || s == par.numero;
    return rojo ? QColor(Qt::red) : QColor();  // the others keep the style's title colour
}

void TMarcoDatos::DBGridTitleButtonClick(const std::string& pulsado) {
    if (!TablaActual || pulsado == "N") return;
    if (EnLineas() && GridActual) GridActual->FijarCampoActivo("EDIFICIO");
    if (pulsado == "MARCA" && EnLineas()) return DesactivarMarcas();
    std::string* orden = CampoOrdenPestana();
    std::string campo = pulsado;
    // A second click on the teacher, group or room title sorts by number.
    for (const ParOrden& par : kParesOrden)
        if (EnLineas() && campo == par.abrev && orden && *orden == par.abrev) campo = par.numero;
    if (!TablaActual->TieneCampo(campo)) return;
    Tabla& t = *TablaActual;
    t.DesactivarControles();
    if (!t.Vacia()) {
        t.FijarCamposIndice(campo);
        if (&t == &DataMod->TablaAsigEstruct)
            RenumerarTabla(t);
        else
            RenumerarTablaActual();
    }
    t.ActivarControles();
    t.FijarCamposIndice(campo);
    if (orden) *orden = campo;
    TitulosAsig();
    LimpiarErrores();
    if (AjustarPanelErrores) AjustarPanelErrores();
    RecargarTrasOrdenar();
    Horario().SesionesAlDia = 0;
    OcultarColumnasOpcionales();
    if (GridActual) GridActual->horizontalHeader()->viewport()->update();
    Refrescar();
    if (AjustarPanelErrores) AjustarPanelErrores();
}

// The model keeps each row's N: what the new numbering changed is read again
// and checked, so the faults name the rows in their new order.
void TMarcoDatos::RecargarTrasOrdenar() {
    TDataMod& dm = *DataMod;
    Tabla& t = *TablaActual;
    if (&t != &dm.TablaNomAsg && &t != &dm.TablaAsigProf && &t != &dm.TablaAsigDepart) return;
    const int64_t fila = t.Marcador();
    t.DesactivarControles();
    if (&t == &dm.TablaNomAsg) {
        (void)TablaAModeloNomAsg(dm);
        ComprobarNomAsig();
    } else if (&t == &dm.TablaAsigProf) {
        (void)TablaAModeloAsigProf(dm);
        ComprobarAsigProf();
    } else {
        (void)TablaAModeloAsigDepart(dm);
    }
    if (fila) t.IrAMarcador(fila);
    t.ActivarControles();
}

// The MARCA title clears the mark of every line the grid shows, after a question.
void TMarcoDatos::DesactivarMarcas() {
    const std::string pregunta = Traducir("SDesactivarTodo", "DesactivarTodo");
    std::array<char, TamTitulo> titulo{};
    Traducir("SAdvertencia", "Advertencia", titulo.data(), titulo.size());
    if (MostrarMensaje(pregunta.c_str(), titulo.data(), MsgAceptarCancelar) != IdAceptar) return;
    Tabla& t = *TablaActual;
    Tabla& otra = &t == &DataMod->TablaAsig ? DataMod->TablaAsigEstruct : DataMod->TablaAsig;
    const bool abierta = otra.Activa();
    otra.Cerrar();
    const int64_t fila = t.Marcador();
    t.DesactivarControles();
    for (t.Primero(); !t.Eof(); t.Siguiente()) {
        if (t.Campo("MARCA").ComoEntero() == 0) continue;
        t.Editar();
        t.Campo("MARCA").Asignar(0);
        t.Grabar();
        // The grid is quiet meanwhile: the line reaches the model here.
        const int id = t.Campo("ID").ComoEntero();
        if (id >= 0 && id < MaxAsig) FilaAModeloAsig(t, id);
        MarcarEntradaCambiada();
    }
    if (abierta) otra.Abrir();
    if (fila) t.IrAMarcador(fila);
    t.ActivarControles();
}

// ---- Cells ----

namespace {

// The colours of a subject name or a connection; two alike (a name given no
// colours has both 0) would hide the text, so the grid's own are kept.
ColoresCelda ColoresLegibles(int32_t fondo, int32_t letra) {
    if (fondo == letra) return {};
    return {QColorDeValor(fondo), QColorDeValor(letra)};
}

}  // namespace

ColoresCelda TMarcoDatos::DBGridCalcCellColors(const CeldaPintada& celda) {
    if (!GridActual) return {};
    if (celda.seleccionada && !celda.actual) {
        if (celda.campo == "N") return {};
        return {QColor(Qt::blue), QColor(Qt::white)};
    }
    const int campo = celda.tabla.IndiceCampo(celda.campo);
    if (campo < 0) return {};
    const std::string texto = AnsiDesdeUtf8(celda.fila[static_cast<std::size_t>(campo)].ComoTextoUtf8());
    const TModelo& m = M();
    if (celda.campo == "ASIG") {
        const int32_t id = BuscarNomAsigPorAbrev(texto.c_str(), -1);
        if (id < 0 || id >= MaxNomAsig) return {};
        const TNomAsig& n = m.NomAsigs[static_cast<std::size_t>(id)];
        return ColoresLegibles(n.COLORFONDO, n.COLORFUENT);
    }
    if ((celda.campo == "NCON" || celda.campo == "NCONFLEX") && !texto.empty()) {
        const int64_t n = EnteroDeTexto(texto);
        if (n < 1 || n > 999) return {};
        const TConexion& c = m.Conexiones[static_cast<std::size_t>(n)];
        return ColoresLegibles(c.ColorFondo, c.ColorFuente);
    }
    return {};
}

// ---- Selection ----

void TMarcoDatos::DBGridMouseDown(Qt::MouseButton boton, QPoint posicion) {
    if (!GridActual) return;
    if (boton == Qt::RightButton && menu_) menu_->popup(GridActual->viewport()->mapToGlobal(posicion));
    OcultarColumnasOpcionales();
    DBGridKeyUp();
}

// The commands on the selected rows follow the selection, in the grids'
// menu and (through the callback) in the main window. Only subject lines
// can be sent to a department: in any other grid that command stays off.
void TMarcoDatos::DBGridKeyUp() {
    const bool hay = HaySeleccion();
    if (menu_)
        for (const char* nombre : {"MCortar", "MCopiar", "MBorrar"})
            if (auto* a = menu_->findChild<QAction*>(QString::fromLatin1(nombre))) a->setEnabled(hay);
    if (SeleccionCambiada) SeleccionCambiada(hay);
    ComandosEdicion({{"MEnviaraDepart", hay && EnLineas()}});
}

bool TMarcoDatos::HaySeleccion() const { return GridActual && !GridActual->Seleccion().empty(); }

void TMarcoDatos::ConectarRejilla(RejillaDatos& r) {
    r.FijarColorTitulo([this](const std::string& campo) { return DBGridCalcTitleAttributes(campo); });
    r.FijarColorCelda([this](const CeldaPintada& celda) { return DBGridCalcCellColors(celda); });
    r.AlPulsarTitulo = [this](const std::string& campo) { DBGridTitleButtonClick(campo); };
    r.AlPulsarRaton = [this](Qt::MouseButton boton, Qt::KeyboardModifiers, QPoint posicion) { DBGridMouseDown(boton, posicion); };
    r.AlSoltarTecla = [this](QKeyEvent*) { DBGridKeyUp(); };
}

// ---- Sort buttons of the teacher, group and room tabs ----

void TMarcoDatos::CrearBotonesOrden(TipoRecurso tipo) {
    PaginaRecurso& p = recursos_[static_cast<std::size_t>(tipo)];
    const std::vector<BotonOrden>& botones = BotonesOrden(tipo);
    for (std::size_t i = 0; i < botones.size(); ++i) {
        auto* boton = new QPushButton(QDesdeAnsi(botones[i].texto), p.pagina);
        boton->setObjectName(QString::fromLatin1(botones[i].nombre));
        const int etiqueta = static_cast<int>(i) + 1;
        connect(boton, &QPushButton::clicked, this, [this, tipo, etiqueta] { BOrdenarClick(tipo, etiqueta); });
        p.barraOrden->addWidget(boton);
    }
}

void TMarcoDatos::BOrdenarClick(TipoRecurso tipo, int etiqueta) {
    const std::vector<BotonOrden>& botones = BotonesOrden(tipo);
    if (etiqueta < 1 || etiqueta > static_cast<int>(botones.size())) return;
    TDataMod& dm = *DataMod;
    const std::string campos = botones[static_cast<std::size_t>(etiqueta - 1)].campos;
    {
        ConservarValor sincronizando(dm.Sincronizando, 1);
        std::array<Tabla*, 3> tablas = {&dm.TablaProf, &dm.TablaProfList, &dm.TablaProfTemp};
        if (tipo == TipoRecurso::Grup) tablas = {&dm.TablaGrup, &dm.TablaGrupList, &dm.TablaGrupTemp};
        if (tipo == TipoRecurso::Aula) tablas = {&dm.TablaAula, &dm.TablaAulaList, &dm.TablaAulaTemp};
        for (Tabla* t : tablas) t->FijarCamposIndice(campos);
        if (OrdenarSolucion) OrdenarSolucion(tipo, campos);
    }
    LimpiarErrores();
    Tabla& maestra = TablaDeRecurso(dm, tipo);
    maestra.DesactivarControles();
    const std::array<bool (*)(TDataMod&), 3> cargas = {TablaAModeloProf, TablaAModeloGrup, TablaAModeloAula};
    (void)cargas[static_cast<std::size_t>(tipo)](dm);
    maestra.ActivarControles();
    ComprobarRecursos(tipo == TipoRecurso::Prof ? "Prof" : tipo == TipoRecurso::Grup ? "Grup" : "Aula", -1);
    Refrescar();
    if (AjustarPanelErrores) AjustarPanelErrores();
    ActualizarPanelPref();
    const PaginaRecurso& p = recursos_[static_cast<std::size_t>(tipo)];
    const bool indeterminada = maestra.Activa() && !maestra.Vacia() && maestra.Campo("ABREV").ComoTexto() == "*";
    if (tipo == TipoRecurso::Grup || (TablaMaestra && !indeterminada)) p.caja("N")->setFocus();
}

}  // namespace medranto
