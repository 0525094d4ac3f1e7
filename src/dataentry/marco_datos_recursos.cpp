// The data frame's teacher, group and room tabs (boxes of the current row,
// navigator, subject lines of the row, add buttons) and the handlers that
// copy every edited row of the input tables into the model.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "app/estado_horario.h"
#include "app/modulo.h"
#include "app/rotulos.h"
#include "dataentry/almacen/tablas_a_modelo.h"
#include "dataentry/marco_datos.h"
#include "editors/anadir_grupo.h"
#include "editors/anadir_recursos.h"
#include "model/asignaclav.h"
#include "model/errores_entrada.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/grid/editores_campo.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/traduccion_ventanas.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

constexpr const char* kNinguno = "####";  // matches no line

// What differs between the teacher, group and room members.
struct DefRecurso {
    const char* campoLineas;  // the subject-line column that names the entity
    const char* comprobacion;
    void (*fila)(Tabla&, int);
    bool (*cargar)(TDataMod&);
    GridOrden orden;
    std::vector<const char*> cajasFila;  // the boxes disabled on the "*" row
};

const DefRecurso& Def(TipoRecurso tipo) {
    static const std::array<DefRecurso, 3> defs = {{
        {"PROF", "Prof", FilaAModeloProf, TablaAModeloProf, GridOrden::AsigDeProf,
         {"ABREV", "N", "NOMBRE", "MAXHDIA", "MINHDIA", "DEPART", "EMAIL"}},
        {"GRUP", "Grup", FilaAModeloGrup, TablaAModeloGrup, GridOrden::AsigDeGrup, {}},
        {"AULA0", "Aula", FilaAModeloAula, TablaAModeloAula, GridOrden::AsigDeAula,
         {"ABREV", "N", "NOMBRE", "MAXALUM", "EDIFICIO"}},
    }};
    return defs[static_cast<std::size_t>(tipo)];
}

int32_t& IdEnLinea(TAsignatura& a, TipoRecurso tipo) {
    return tipo == TipoRecurso::Prof ? a.IdProf : tipo == TipoRecurso::Grup ? a.IdGrupo : a.IdAula;
}

Texto<11>& AbrevEnLinea(TAsignatura& a, TipoRecurso tipo) {
    return tipo == TipoRecurso::Prof ? a.PROF : tipo == TipoRecurso::Grup ? a.GRUP : a.AULA[0];
}

// The lines of the current row of the master table: for a room, those
// whose only room it is; the "*" room lists the lines of several rooms.
Filtro FiltroDetalle(TipoRecurso tipo, Tabla& maestra) {
    const bool hay = maestra.Activa() && (maestra.NumRegistro() > 0 || maestra.Estado() != EstadoTabla::Navegando);
    const std::string abrev = hay ? maestra.Campo("ABREV").ComoTexto() : kNinguno;
    if (tipo != TipoRecurso::Aula) return Filtro::Igual(Def(tipo).campoLineas, TextoAnsi(abrev));
    if (abrev == "*") return Filtro::Igual("AULAN", Valor::Entero(IdIndeterminado));
    if (!hay) return Filtro::Igual("AULA1", TextoAnsi(kNinguno));
    std::vector<Filtro> alternativas;
    for (int i = 0; i < 5; ++i) {
        std::vector<Filtro> condiciones;
        for (int k = 0; k < 5; ++k)
            condiciones.push_back(Filtro::Igual("AULA" + std::to_string(k), TextoAnsi(k == i ? abrev : "")));
        alternativas.push_back(Filtro::Y(std::move(condiciones)));
    }
    return Filtro::O(std::move(alternativas));
}

QStringList Elementos(Tabla& t, const char* campo, QStringList primeros = {}) {
    if (!t.Activa()) return primeros;
    const int64_t fila = t.Marcador();
    t.DesactivarControles();
    for (t.Primero(); !t.Eof(); t.Siguiente()) primeros << QString::fromStdString(t.Campo(campo).ComoUtf8());
    if (fila) t.IrAMarcador(fila);
    t.ActivarControles();
    return primeros;
}

void MarcarDatosModificados() {
    Horario().DatosModificados = true;
    CambiosSinValidar = 1;
}

// The row, except its time map and conditions, which the model holds newer.
void FilaAModeloSinMapas(TipoRecurso tipo, Tabla& t, int id) {
    TRecurso& r = M().recursos(tipo)[static_cast<std::size_t>(id)];
    const bool enUso = r.id != IdVacio;
    const TCodigoPref pref = r.PREF;
    const TCuadrante cuad = r.CUAD;
    Def(tipo).fila(t, id);
    if (!enUso) return;
    r.PREF = pref;
    r.CUAD = cuad;
}

struct Cambios {
    bool lineas = false, plan = false, tutores = false;
};

// Another teacher than `id` bears abbreviation `abrev`.
bool OtroProfLaLleva(int id, const Texto<11>& abrev) {
    const TModelo& m = M();
    for (int i = 0; i < std::min(m.NumProfes, MaxProfes); ++i) {
        const TRecurso& p = m.Profes[static_cast<std::size_t>(i)];
        if (i != id && p.id != IdVacio && p.ABREV == abrev) return true;
    }
    return false;
}

// The new abbreviation of entity `id` into the lines (and, for a teacher,
// the plan places and the groups he tutors) that refer to it by id, and
// into the lines that list a room among several rooms by its old
// abbreviation.
Cambios LlevarAbreviatura(TipoRecurso tipo, int id, const Texto<11>& viejo) {
    TModelo& m = M();
    const auto& abrev = m.recursos(tipo)[static_cast<std::size_t>(id)].ABREV;
    Cambios c;
    auto poner = [&](Texto<11>& destino, bool& marca) {
        if (destino == abrev) return;
        destino.asignar(abrev);
        marca = true;
    };
    for (int i = 0; i < std::min(m.NumAsig, MaxAsig); ++i) {
        TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(i)];
        if (a.id == IdVacio) continue;
        if (IdEnLinea(a, tipo) == id) poner(AbrevEnLinea(a, tipo), c.lineas);
        if (tipo != TipoRecurso::Aula || a.IdAula != IdIndeterminado || viejo.str()[0] == '\0') continue;
        for (Texto<11>& aula : a.AULA)
            if (aula == viejo) poner(aula, c.lineas);
    }
    for (int i = 0; tipo == TipoRecurso::Prof && i < std::min(m.NumAsigProf, MaxAsigProf); ++i) {
        TAsigProf& l = m.AsigProfs[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < l.PR.size(); ++k)
            if (l.id != IdVacio && l.profs[k] == id) poner(l.PR[k], c.plan);
    }
    // The groups name their tutor by abbreviation: they follow the teacher
    // while no other teacher bears the old one.
    if (tipo != TipoRecurso::Prof || viejo.vacio() || OtroProfLaLleva(id, viejo)) return c;
    for (int g = 0; g < std::min(m.NumGrupos, MaxGrupos); ++g) {
        TRecurso& grupo = m.Grupos[static_cast<std::size_t>(g)];
        if (grupo.id == IdVacio || !(grupo.TUTOR == viejo) || grupo.TUTOR == abrev) continue;
        grupo.TUTOR.asignar(abrev.str());
        c.tutores = true;
    }
    return c;
}

}  // namespace

// ---- Tabs ----

void TMarcoDatos::TabRecursoShow(TipoRecurso tipo) {
    TDataMod& dm = *DataMod;
    PaginaRecurso& p = recursos_[static_cast<std::size_t>(tipo)];
    if (GridActual == p.detalle) return;
    dm.TablaAsigEstruct.Abrir();
    dm.TablaDepart.Abrir();
    Tabla& maestra = TablaDeRecurso(dm, tipo);
    maestra.Abrir();
    TablaActual = &dm.TablaAsigEstruct;
    TablaMaestra = &maestra;
    dm.TablaAsigEstruct.Etiqueta = static_cast<int>(tipo) + 1;
    OcultarColumnasOpcionales();
    if (p.etiquetaBanda) {
        p.etiquetaBanda->setVisible(M().usarBandas != 0);
        p.caja("BANDAH")->setVisible(M().usarBandas != 0);
    }
    if (auto* depart = qobject_cast<ComboCampo*>(p.caja("DEPART"))) depart->FijarElementos(Elementos(dm.TablaDepart, "DEP"));
    if (auto* tutor = qobject_cast<ComboCampo*>(p.caja("TUTOR")))
        tutor->FijarElementos(Elementos(dm.TablaProfList, "ABREV", {QString()}));
    if (auto* banda = qobject_cast<ComboCampo*>(p.caja("BANDAH")))
        banda->FijarElementos(tipo == TipoRecurso::Prof ? QStringList{QStringLiteral(" "), QStringLiteral("0"), QStringLiteral("1")}
                                                        : QStringList{QStringLiteral("0"), QStringLiteral("1")});
    FiltrarDetalle(tipo);
    AbrirCajasFila(tipo);  // the row shown first may be the "*" row
    GridActual = p.detalle;
    RecursosActuales = M().recursos(tipo).data();
    if (tipo == TipoRecurso::Prof) ListarAsigProf();
    if (tipo != TipoRecurso::Aula) GridActual->FijarCampoActivo("EDIFICIO");
}

// The detail grid lists the lines of the master's current row, numbered
// 1, 2, 3 ... in its sort order and shown by N.
void TMarcoDatos::FiltrarDetalle(TipoRecurso tipo) {
    FiltrarLineas(FiltroDetalle(tipo, TablaDeRecurso(*DataMod, tipo)), Def(tipo).orden);
}

// The subject lines that pass `filtro`, renumbered from 1 in the order of
// grid `orden`, then shown by N; false when none passes.
bool TMarcoDatos::FiltrarLineas(const Filtro& filtro, GridOrden orden) {
    Tabla& detalle = DataMod->TablaAsigEstruct;
    if (!detalle.Activa()) detalle.Abrir();
    detalle.DesactivarControles();
    detalle.FijarCamposIndice(CamposOrden[static_cast<int>(orden)]);
    detalle.Filtrar(false);
    detalle.FijarFiltro(filtro);
    detalle.Filtrar(true);
    const bool hay = !detalle.Vacia();
    if (hay) RenumerarTabla(detalle);
    detalle.FijarCamposIndice("N");
    detalle.ActivarControles();
    return hay;
}

// ---- Navigators ----

void TMarcoDatos::EnfocarCajas(TipoRecurso tipo) {
    if (!TablaMaestra || !TablaMaestra->Activa() || !TablaMaestra->TieneCampo("ABREV")) return;
    const PaginaRecurso& p = recursos_[static_cast<std::size_t>(tipo)];
    const bool bloqueadas = M().NoNuevosNomasgProfGrupAula != 0;
    if (tipo != TipoRecurso::Grup && TablaMaestra->Campo("ABREV").ComoTexto() == "*") return;
    for (const char* campo : Def(tipo).cajasFila) p.caja(campo)->setEnabled(true);
    p.caja(bloqueadas ? "N" : "ABREV")->setFocus();
}

void TMarcoDatos::EnfocarPestana() {
    const Pagina p = PaginaActiva();
    if (p != TabProfes && p != TabGrupos && p != TabAulas) {
        if (GridActual) GridActual->setFocus();
        return;
    }
    const PaginaRecurso& r = recursos_[static_cast<std::size_t>(p - TabProfes)];
    QWidget* caja = r.caja(M().NoNuevosNomasgProfGrupAula ? "N" : "ABREV");
    const bool fila = TablaMaestra && TablaMaestra->Activa() && !TablaMaestra->Vacia();
    if (fila && caja->isEnabled())
        caja->setFocus();
    else
        r.navegador->boton(BotonNavegador::Insertar)->setFocus();
}

void TMarcoDatos::NavegadorPulsado(TipoRecurso tipo, int boton) {
    const auto b = static_cast<BotonNavegador>(boton);
    // Posting or cancelling disables the button clicked: the boxes take the
    // focus, not the next button along.
    const bool fin = b == BotonNavegador::Grabar || b == BotonNavegador::Cancelar;
    if (b <= BotonNavegador::Ultimo || b == BotonNavegador::Buscar || fin) return EnfocarCajas(tipo);
    if (b != BotonNavegador::Insertar) return;
    const PaginaRecurso& p = recursos_[static_cast<std::size_t>(tipo)];
    const auto* abrev = qobject_cast<const EditorCampo*>(p.caja("ABREV"));
    if (tipo == TipoRecurso::Grup || !abrev || abrev->text() != QStringLiteral("*")) p.caja("N")->setFocus();
}

// ---- Detail grids ----

void TMarcoDatos::DBGridAsigEstructEnter() {
    FocoEnDetalle = 1;
    if (!TablaActual || !TablaActual->Activa() || !GridActual) return;
    // The undetermined row "*" gets no blank line: nothing would fill it.
    const bool hayMaestra = TablaMaestra && TablaMaestra->Activa() && !TablaMaestra->Vacia() &&
                            !(TablaMaestra->TieneCampo("ABREV") && TablaMaestra->Campo("ABREV").ComoTexto() == "*");
    if (TablaActual->Vacia() && hayMaestra && TablaActual->Insertar()) {
        // An empty grid is entered on a new line of the current row.
        FilaAModeloAsig(*TablaActual, TablaActual->Campo("ID").ComoEntero());
    }
    GridActual->FijarCampoActivo("EDIFICIO");
    // Rows cut or copied under another master row can be pasted here.
    ComandosEdicion({{"MDuplicarLinea", true}, {"MPegar", filasCopiadas_ && !DepositoIncompatible()}});
}

// Leaving the grid leaves nothing to paste into it, nor rows to cut or copy.
void TMarcoDatos::DBGridAsigEstructExit() {
    FocoEnDetalle = 0;
    if (GridActual) GridActual->LimpiarSeleccion();
    ComandosEdicion({{"MPegar", false}, {"MCortar", false}, {"MCopiar", false}, {"MRecuperarLinea", false},
                     {"MEnviaraDepart", false}});
}

// ---- Add buttons ----

void TMarcoDatos::BAnadirClick(TipoRecurso tipo) {
    TDataMod& dm = *DataMod;
    GrabarPendientes();  // a row typed in the boxes would be lost when the table reopens
    Tabla& maestra = TablaDeRecurso(dm, tipo);
    maestra.DesactivarControles();
    if (tipo == TipoRecurso::Prof) TablaAModeloProf(dm);
    {
        std::unique_ptr<QDialog> dialogo;
        if (tipo == TipoRecurso::Grup)
            dialogo = std::make_unique<TFormAnadirGrupo>(this, dm);
        else if (tipo == TipoRecurso::Prof)
            dialogo = std::make_unique<TFormAnadirProfes>(this, dm);
        else
            dialogo = std::make_unique<TFormAnadirAulas>(this, dm);
        TraducirVentana(dialogo.get(), RutaArchivoIdioma());
        dialogo->exec();
    }
    maestra.Cerrar();
    maestra.Abrir();
    maestra.ActivarControles();
    Horario().DatosModificados = true;
    CambiosPestana = 1;
    CambiosSinValidar = 1;
    // Groups first, so the new lines find their group when they are read.
    Def(tipo).cargar(dm);
    if (tipo == TipoRecurso::Grup) {
        TablaAModeloNomAsg(dm);
        dm.TablaAsig.FijarCamposIndice("N");
        TablaAModeloAsig(dm);
    }
    ComprobarRecursos(Def(tipo).comprobacion, -1);
    Refrescar();
    if (tipo == TipoRecurso::Grup) {
        MostrarPagina(TabNomAsg);
        MostrarPagina(TabGrupos);
    }
    if (EntrarEnDatos) EntrarEnDatos();  // the commands follow the faults now listed
}

// ---- Rows into the model ----

void TMarcoDatos::Vigilar(Tabla& t, std::function<void(Tabla&, int)> aviso) {
    avisos_.push_back({&t, t.Suscribir(std::move(aviso))});
}

void TMarcoDatos::Conectar() {
    TDataMod& dm = *DataMod;
    Vigilar(dm.TablaNomAsg, [this](Tabla& t, int campo) { NomAsgCambiada(t, campo); });
    for (TipoRecurso tipo : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula}) {
        Vigilar(TablaDeRecurso(dm, tipo), [this, tipo](Tabla& t, int campo) { RecursoCambiado(tipo, t, campo); });
        PaginaRecurso& p = recursos_[static_cast<std::size_t>(tipo)];
        p.navegador->AlPulsar = [this, tipo](BotonNavegador b) { NavegadorPulsado(tipo, static_cast<int>(b)); };
        p.navegador->AlBuscar = [this, tipo] { BuscarRecurso(tipo); };
        p.detalle->AlEntrar = [this] { DBGridAsigEstructEnter(); };
        p.detalle->AlSalir = [this] { DBGridAsigEstructExit(); };
        connect(p.anadir, &QPushButton::clicked, this, [this, tipo] { BAnadirClick(tipo); });
        CrearBotonesOrden(tipo);
        connect(p.conexUsadas, &QPushButton::clicked, this, &TMarcoDatos::BConexUsadasClick);
    }
    Vigilar(dm.TablaAsig, [this](Tabla& t, int campo) { AsigCambiada(t, campo); });
    Vigilar(dm.TablaAsigEstruct, [this](Tabla& t, int campo) { AsigCambiada(t, campo); });
    PrepararRejillasAsig();
    PrepararBusquedas();
    for (RejillaDatos* r : rejillas_)
        if (r) ConectarRejilla(*r);
    Vigilar(dm.TablaAsigProf, [this](Tabla& t, int campo) { AsigProfCambiada(t, campo); });
    rejilla(TabAsigProf)->AlCambiarCelda = [this] { CeldaAsigProfCambiada(); };
    rejilla(TabNomAsg)->AlCambiarCelda = [this] { TituloBuscar(); };
    ConectarConex();
    Vigilar(dm.TablaAsigDepart, [this](Tabla& t, int campo) { FilaCambiada(t, campo, FilaAModeloAsigDepart); });
    Vigilar(dm.TablaConcierto, [this](Tabla& t, int campo) { FilaCambiada(t, campo, FilaAModeloConcierto); });
}

bool TMarcoDatos::Silencio() const {
    return DataMod->RellenandoTablas || DataMod->Comprobando || DataMod->RegistroNuevo >= 0;
}

void TMarcoDatos::FilaCambiada(Tabla& t, int campo, void (*fila)(Tabla&, int)) {
    if (Silencio() || !t.ValoresCambiados(campo)) return;
    MarcarDatosModificados();
    CambiosPestana = 1;
    fila(t, t.Campo("ID").ComoEntero());
}

// An edited subject name reaches the model at once, and its abbreviation
// the subject lines and plan lines that refer to it.
void TMarcoDatos::NomAsgCambiada(Tabla& t, int campo) {
    if (Silencio()) return;
    MostrarPanelColorNomAsg();
    if (!t.ValoresCambiados(campo)) return;
    MarcarDatosModificados();
    const int id = t.Campo("ID").ComoEntero();
    if (id < 0 || id >= MaxNomAsig) return;
    if (campo >= 0 && t.Columna(campo).nombre == "ACTIV" && t.Campo("ACTIV").ComoEntero() == 0 && ActividadUsada(t)) {
        t.Campo("ACTIV").Asignar(1);
        MostrarMensaje("Actividad usada, no se puede desactivar", TituloAtencion.data(), MsgAviso);
        return;
    }
    TDataMod& dm = *DataMod;
    TModelo& m = M();
    FilaAModeloNomAsg(t, id);
    const auto& abrev = m.NomAsigs[static_cast<std::size_t>(id)].ABREV;
    bool lineas = false, plan = false;
    for (int i = 0; i < std::min(m.NumAsig, MaxAsig); ++i) {
        TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(i)];
        if (a.IdNomAsig != id || a.ASIG == abrev) continue;
        a.ASIG.asignar(abrev);
        lineas = true;
    }
    for (int i = 0; i < std::min(m.NumAsigProf, MaxAsigProf); ++i) {
        TAsigProf& l = m.AsigProfs[static_cast<std::size_t>(i)];
        if (l.id == IdVacio || l.nomAsig != id || l.ASIG == abrev) continue;
        l.ASIG.asignar(abrev);
        plan = true;
    }
    if (lineas) ModeloATablaAsig(dm);
    if (!plan) return;
    ModeloATablaAsigProf(dm);
    AsignaClav();
    ModeloATablaAsigDepart(dm);
}

// A move to another teacher, group or room lists its lines; an edit of the
// row reaches the model at once, and a new abbreviation the lines (and,
// for a teacher, the plan lines) that refer to the entity.
void TMarcoDatos::RecursoCambiado(TipoRecurso tipo, Tabla& t, int campo) {
    if (Silencio() || TablaMaestra != &t || RecursosActuales != M().recursos(tipo).data()) return;
    if (t.Estado() == EstadoTabla::Insercion) return;
    TDataMod& dm = *DataMod;
    if (campo < 0 || t.Columna(campo).nombre == "ABREV") FiltrarDetalle(tipo);
    if (dm.Sincronizando) return;
    const std::string abrevFila = t.NumRegistro() > 0 ? t.Campo("ABREV").ComoTexto() : std::string();
    if (MoverSolucion && !abrevFila.empty() && abrevFila != "*") MoverSolucion(tipo, abrevFila);
    AsignaClav();
    const int id = t.NumRegistro() > 0 ? t.Campo("ID").ComoEntero() : -1;
    const bool cambiados = t.ValoresCambiados(campo) && id >= 0 && id < MaxProfes;
    if (cambiados) {
        MarcarDatosModificados();
        bool lineas = false, plan = false;
        {
            Rellenando rellenando(dm);
            const TRecurso& r = M().recursos(tipo)[static_cast<std::size_t>(id)];
            const Texto<11> viejo = r.ABREV;
            const int32_t banda = r.BANDAH;
            FilaAModeloSinMapas(tipo, t, id);
            // A group's lines take its bell frame: the keys the checks read
            // follow a new one before the tab is committed or a run starts.
            if (tipo == TipoRecurso::Grup && r.BANDAH != banda) ClavesPendientes = 1;
            const Cambios cambios = LlevarAbreviatura(tipo, id, viejo);
            lineas = cambios.lineas;
            plan = cambios.plan;
            if (lineas) ModeloATablaAsig(dm);
            if (plan) {
                ModeloATablaAsigProf(dm);
                ModeloATablaAsigDepart(dm);
            }
            if (cambios.tutores) ModeloATablaGrup(dm);
            if (lineas || plan) AsignaClav();
        }
        OcultarColumnasOpcionales();
        if (lineas) FiltrarDetalle(tipo);
    }
    const int64_t fila = t.Marcador();
    if (fila == ultimaFila_[static_cast<std::size_t>(tipo)]) {
        if (cambiados) ActualizarPanelPref();  // its title names the entity as the row now stands
        return;
    }
    ultimaFila_[static_cast<std::size_t>(tipo)] = fila;
    if (tipo == TipoRecurso::Prof) ListarAsigProf();
    AbrirCajasFila(tipo);
    DBGridAsigEstructExit();
    ActualizarPanelPref();
}

// The "*" row stands for undetermined teachers or rooms: its boxes stay
// closed; the abbreviation stays closed while new names are locked.
void TMarcoDatos::AbrirCajasFila(TipoRecurso tipo) {
    Tabla& t = TablaDeRecurso(*DataMod, tipo);
    const bool indeterminada = t.NumRegistro() > 0 && t.Campo("ABREV").ComoTexto() == "*";
    const PaginaRecurso& p = recursos_[static_cast<std::size_t>(tipo)];
    for (const char* c : Def(tipo).cajasFila)
        p.caja(c)->setEnabled(!indeterminada && (std::string(c) != "ABREV" || !M().NoNuevosNomasgProfGrupAula));
}

}  // namespace medranto
