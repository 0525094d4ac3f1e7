// The lookups of the data frame: the lists behind the abbreviation cells of
// the subject-line, plan and department grids and behind the level and
// course cells, what each does when it is entered (titles, which rows its
// list offers: subject names, the catalogue of the group's level and course,
// activities), and the guard that keeps a subject name used as an activity
// marked as one.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <filesystem>

#include "app/carpeta_programa.h"
#include "app/modulo.h"
#include "dataentry/marco_datos.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/db/tabla.h"
#include "platform/grid/dialogo_buscar.h"
#include "platform/grid/editores_campo.h"
#include "platform/grid/lista_busqueda.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

QString T(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

ColumnaLista Abrev() { return {"ABREV", T("SAbrev", "Abrev"), 10}; }
ColumnaLista Nombre() { return {"NOMBRE", T("SNombre", "Nombre"), 40}; }

// A column titled as its field in the table ("~" read as a blank), or by
// `defecto` (UTF-8) while the field has no title.
ColumnaLista ColumnaTitulada(const Tabla& t, const char* campo, const char* defecto, int ancho) {
    const std::string titulo = t.TituloCampo(campo);
    return {campo, QString::fromStdString(titulo.empty() ? defecto : titulo).replace(QLatin1Char('~'), QLatin1Char(' ')),
            ancho};
}

struct DefCombo {
    const char* nombre;
    const char* claveTitulo;  // caption key, none: the caption below stays
    const char* titulo;       // 8-bit text
    std::string campoClave;
};

// Name, caption and key field of each combo, in the order of `TMarcoDatos::Busqueda`.
const std::array<DefCombo, TMarcoDatos::NumBusquedas>& Combos() {
    static const std::array<DefCombo, TMarcoDatos::NumBusquedas> combos = {{
        {"wwDBLookupComboDlgNomAsg", "SListaNomAsig", "Lista de nombres de asignaturas", "ABREV"},
        {"wwDBLookupComboDlgGrupos", "SListaGrup", "Lista de grupos", "ABREV"},
        {"wwDBLookupComboDlgProfes", "SListaProf", "Lista de profesores", "ABREV"},
        {"wwDBLookupComboDlgAulas00", "SListaAulas", "Lista de aulas", "ABREV"},
        {"wwDBLookupComboDlgAulas01", "SListaAulas", "Lista de aulas", "ABREV"},
        {"wwDBLookupComboDlgAulas02", "SListaAulas", "Lista de aulas", "ABREV"},
        {"wwDBLookupComboDlgAulas03", "SListaAulas", "Lista de aulas", "ABREV"},
        {"wwDBLookupComboDlgAulas04", "SListaAulas", "Lista de aulas", "ABREV"},
        {"wwDBLookupComboDlgNomActiv", "SListaActiv", "Lista de actividades", "ABREV"},
        {"wwDBLookupComboDlgConcierto", nullptr, "Tipos de concierto", "CODCONC"},
        {"wwDBLookupComboDlgProfes2", "SListaProf", "Lista de profesores", "ABREV"},
        {"wwDBLookupComboDlgNomAsg2", nullptr, "Lookup", "ABREV"},
        {"wwDBLookupComboDlgNivCurNiv", "SListaNivCur", "Lista de Niveles y Cursos", "NIVEL"},
        {"wwDBLookupComboDlgNivCurCur", "SListaNivCur", "Lista de Niveles y Cursos", "CURSO"},
        {"wwDBLookupComboDlgNivCurNiv2", "SListaNivCur", "Lista de Niveles y Cursos", "NIVEL"},
        {"wwDBLookupComboDlgNivCurCur2", "SListaNivCur", "Lista de Niveles y Cursos", "CURSO"},
    }};
    return combos;
}

// Choosing a level also takes its course, and the other way round.
std::function<void(Tabla&)> CopiarOtroCampo(Tabla& destino, const char* campo, const char* origen) {
    return [&destino, campo, origen](Tabla& lista) {
        if (!destino.Activa() || destino.NumRegistro() <= 0) return;
        if (destino.Estado() == EstadoTabla::Navegando) destino.Editar();
        destino.Campo(campo).AsignarValor(lista.Campo(origen).valor());
    };
}

bool ArchivoCatalogo() {
    std::error_code ec;
    return std::filesystem::exists(EnCarpetaPrograma("QTEMP/MATIB.DBF"), ec);
}

Filtro NivelYCurso(const std::string& nivel, const std::string& curso) {
    return Filtro::Y({Filtro::Igual("NIVEL", TextoAnsi(nivel)), Filtro::Igual("CURSO", TextoAnsi(curso))});
}

Filtro Actividades() { return Filtro::Igual("ACTIV", Valor::Entero(1)); }

std::string TextoDe(Tabla& t, const char* campo) {
    return t.Activa() && t.NumRegistro() > 0 && t.TieneCampo(campo) ? t.Campo(campo).ComoTexto() : std::string();
}

// The department box of the teacher tab: a quote key types a blank, so a
// department name never holds a quote.
class ComillasABlanco : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* linea = qobject_cast<QLineEdit*>(objeto);
        if (!linea || evento->type() != QEvent::KeyPress) return false;
        const QString texto = static_cast<QKeyEvent*>(evento)->text();
        if (texto != QStringLiteral("'") && texto != QStringLiteral("\"")) return false;
        linea->insert(QStringLiteral(" "));
        return true;
    }
};

}  // namespace

void TMarcoDatos::PrepararBusquedas() {
    TDataMod& dm = *DataMod;
    const std::array<Tabla*, NumBusquedas> listas = {
        &dm.TablaNomAsgList, &dm.TablaGrupList, &dm.TablaProfList, &dm.TablaAulaList, &dm.TablaAulaList,
        &dm.TablaAulaList,   &dm.TablaAulaList, &dm.TablaAulaList, &dm.TablaNomAsgList, &dm.TablaConcierto,
        &dm.TablaProfList,   &dm.TablaNomAsgList, &dm.TablaNivCur, &dm.TablaNivCur, &dm.TablaNivCur, &dm.TablaNivCur};
    for (std::size_t b = 0; b < busquedas_.size(); ++b) {
        auto def = std::make_shared<DefBusqueda>();
        def->nombre = QString::fromLatin1(Combos()[b].nombre);
        def->lista = listas[b];
        def->campoClave = Combos()[b].campoClave;
        busquedas_[b] = def;
    }
    busqueda(BusNomAsg).botones = {{{}, [this] { wwDBLookupComboDlgNomAsgUserButton1Click(); }},
                                   {{}, [this] { wwDBLookupComboDlgNomAsgUserButton2Click(); }}};
    busqueda(BusNomAsg).alEntrar = [this] { wwDBLookupComboDlgNomAsgEnter(); };
    busqueda(BusNomAsg2).alEntrar = [this] { wwDBLookupComboDlgNomAsg2Enter(); };
    busqueda(BusNomActiv).alEntrar = [this] { wwDBLookupComboDlgNomActivEnter(); };
    for (Busqueda b : {BusGrupos, BusProfes, BusAulas00, BusAulas01, BusAulas02, BusAulas03, BusAulas04, BusConcierto,
                       BusProfes2})
        busqueda(b).alEntrar = [this] { TitulosBusquedas(); };
    busqueda(BusNivCurNiv).alElegir = CopiarOtroCampo(dm.TablaNomAsg, "DECURSO", "CURSO");
    busqueda(BusNivCurCur).alElegir = CopiarOtroCampo(dm.TablaNomAsg, "DENIVEL", "NIVEL");
    busqueda(BusNivCurNiv2).alElegir = CopiarOtroCampo(dm.TablaAsigProf, "CURSO", "CURSO");
    busqueda(BusNivCurCur2).alElegir = CopiarOtroCampo(dm.TablaAsigProf, "NIVEL", "NIVEL");
    TitulosBusquedas();

    auto enLineas = [this](RejillaDatos* r) {
        if (!r) return;
        r->FijarBusqueda("ASIG", busquedas_[BusNomAsg]);
        r->FijarBusqueda("GRUP", busquedas_[BusGrupos]);
        r->FijarBusqueda("PROF", busquedas_[BusProfes]);
        for (int k = 0; k < 5; ++k) r->FijarBusqueda("AULA" + std::to_string(k), busquedas_[BusAulas00 + k]);
        r->FijarBusqueda("ACTIV", busquedas_[BusNomActiv]);
        r->FijarBusqueda("CCONCIERTO", busquedas_[BusConcierto]);
    };
    enLineas(rejilla(TabAsig));
    for (const PaginaRecurso& p : recursos_) enLineas(p.detalle);
    RejillaDatos* plan = rejilla(TabAsigProf);
    plan->FijarBusqueda("ASIG", busquedas_[BusNomAsg]);
    for (int n = 1; n <= 10; ++n) plan->FijarBusqueda("PR" + std::to_string(n), busquedas_[BusProfes2]);
    plan->FijarBusqueda("NIVEL", busquedas_[BusNivCurNiv2]);
    plan->FijarBusqueda("CURSO", busquedas_[BusNivCurCur2]);
    rejilla(TabDepart)->FijarBusqueda("ASIG", busquedas_[BusNomAsg2]);
    for (int n = 1; n <= 10; ++n) rejilla(TabDepart)->FijarBusqueda("PR" + std::to_string(n), busquedas_[BusProfes2]);
    rejilla(TabNomAsg)->FijarBusqueda("DENIVEL", busquedas_[BusNivCurNiv]);
    rejilla(TabNomAsg)->FijarBusqueda("DECURSO", busquedas_[BusNivCurCur]);
    if (auto* depart = qobject_cast<QComboBox*>(recursos_[0].caja("DEPART")); depart && depart->lineEdit())
        depart->lineEdit()->installEventFilter(new ComillasABlanco(depart));
}

// Captions and column titles of every list, from the language file.
void TMarcoDatos::TitulosBusquedas() {
    const ColumnaLista nivel{"NIVEL", T("SNivel", "Nivel"), 5}, curso{"CURSO", T("SCurso", "Curso"), 3};
    for (std::size_t b = 0; b < busquedas_.size(); ++b) {
        DefBusqueda& def = *busquedas_[b];
        const DefCombo& c = Combos()[b];
        def.titulo = c.claveTitulo ? T(c.claveTitulo, c.titulo) : QDesdeAnsi(c.titulo);
        def.columnas = {Abrev(), Nombre()};
    }
    std::array<char, 64> turno{};
    TraducirEnSeccion("ConfCelda", "BTurno", "Turno", turno.data(), turno.size());
    busqueda(BusGrupos).columnas = {Abrev(),
                                    ColumnaLista{"TURNO", QDesdeAnsi(turno.data()), 1},
                                    nivel,
                                    curso,
                                    ColumnaLista{"GRUPO", T("SGrupo", "Grupo"), 1},
                                    ColumnaLista{"DESCRIP", T("SDescripcion", "Descripcion"), 40}};
    busqueda(BusConcierto).columnas = {ColumnaLista{"CODCONC", QStringLiteral("Cod"), 10}};
    for (Busqueda b : {BusNivCurNiv, BusNivCurCur, BusNivCurNiv2, BusNivCurCur2}) busqueda(b).columnas = {nivel, curso};
}

void TMarcoDatos::FiltrarLista(Tabla& lista, Filtro filtro) {
    if (!lista.Activa()) lista.Abrir();
    lista.Filtrar(false);
    lista.FijarFiltro(std::move(filtro));
    lista.Filtrar(true);
}

// The level and course of the group of the row, when they are not known yet.
void TMarcoDatos::NivelYCursoDeGrupo() {
    if (!NivelLookup.empty() && !CursoLookup.empty()) return;
    Tabla& grupos = DataMod->TablaGrupList;
    if (!grupos.Activa()) grupos.Abrir();
    if (!grupos.Localizar({"ABREV"}, {TextoAnsi(GrupoLookup)})) return;
    NivelLookup = grupos.Campo("NIVEL").ComoTexto();
    CursoLookup = grupos.Campo("CURSO").ComoTexto();
}

// The subject-name list of a line or a plan line: every name, or, for a
// line of a group when the catalogue is there, the catalogue's subjects of
// the group's level and course (only activities when the group has none).
void TMarcoDatos::wwDBLookupComboDlgNomAsgEnter() {
    TDataMod& dm = *DataMod;
    DefBusqueda& def = busqueda(BusNomAsg);
    TitulosBusquedas();
    TagNomAsg = 0;
    if (def.lista && def.lista->Activa()) {
        def.lista->Filtrar(false);
        def.lista->Primero();
    }
    def.botones[0].texto = T("STodo", "Todo");
    def.botones[1].texto = T("SNivCur", "Niv<-->NivCur");
    GrupoLookup.clear();
    NivelLookup.clear();
    CursoLookup.clear();
    switch (PaginaActiva()) {
        case TabGrupos: GrupoLookup = AnsiDesdeQ(TextoCampo(dm.TablaGrup, "ABREV")); break;
        case TabProfes:
        case TabAulas: GrupoLookup = TextoDe(dm.TablaAsigEstruct, "GRUP"); break;
        case TabAsig: GrupoLookup = TextoDe(dm.TablaAsig, "GRUP"); break;
        case TabAsigProf:
            NivelLookup = TextoDe(dm.TablaAsigProf, "NIVEL");
            CursoLookup = TextoDe(dm.TablaAsigProf, "CURSO");
            break;
        default: break;
    }
    if (GrupoLookup.empty()) {
        for (BotonLista& b : def.botones) b.texto.clear();
        return;
    }
    if (!ArchivoCatalogo()) return;
    def.lista = &dm.TablaNomAsgList;
    def.lista->Filtrar(false);
    Tabla* catalogo = catalogo_.tabla();
    if (!catalogo || !catalogo->Activa()) return;
    catalogo->Filtrar(false);
    if (catalogo->Vacia()) return;
    NivelYCursoDeGrupo();
    if (!NivelLookup.empty() && !CursoLookup.empty()) {
        FiltrarLista(*catalogo, NivelYCurso(NivelLookup, CursoLookup));
        def.lista = catalogo;
    } else {
        FiltrarLista(*def.lista, Actividades());
    }
}

// "Todo": every row of the list.
void TMarcoDatos::wwDBLookupComboDlgNomAsgUserButton1Click() {
    Tabla* lista = busqueda(BusNomAsg).lista;
    if (lista) FiltrarLista(*lista, Filtro{});
    TagNomAsg = 0;
}

// "Niv<-->NivCur": subject names of the level whose course is empty or the
// group's, then those of exactly that level and course, by turns.
void TMarcoDatos::wwDBLookupComboDlgNomAsgUserButton2Click() {
    Tabla* lista = busqueda(BusNomAsg).lista;
    if (!lista || !lista->TieneCampo("DENIVEL") || (TagNomAsg != 0 && TagNomAsg != 1)) return;
    NivelYCursoDeGrupo();
    const Valor nivel = TextoAnsi(NivelLookup), curso = TextoAnsi(CursoLookup);
    if (TagNomAsg == 0) {
        FiltrarLista(*lista, Filtro::Y({Filtro::Igual("DENIVEL", nivel),
                                        Filtro::O({Filtro::Igual("DECURSO", TextoAnsi("")), Filtro::Igual("DECURSO", curso)})}));
        TagNomAsg = 1;
    } else {
        FiltrarLista(*lista, Filtro::Y({Filtro::Igual("DENIVEL", nivel), Filtro::Igual("DECURSO", curso)}));
        TagNomAsg = 0;
    }
}

// The subject-name list of a department line: the catalogue of the line's
// level and course when the catalogue is there.
void TMarcoDatos::wwDBLookupComboDlgNomAsg2Enter() {
    TDataMod& dm = *DataMod;
    DefBusqueda& def = busqueda(BusNomAsg2);
    TitulosBusquedas();
    if (def.lista && def.lista->Activa()) def.lista->Filtrar(false);
    if (!ArchivoCatalogo()) return;
    def.lista = &dm.TablaNomAsgList;
    def.lista->Filtrar(false);
    Tabla* catalogo = catalogo_.tabla();
    if (!catalogo || !catalogo->Activa()) return;
    catalogo->Filtrar(false);
    if (catalogo->Vacia()) return;
    const std::string nivel = TextoDe(dm.TablaAsigDepart, "NIVEL"), curso = TextoDe(dm.TablaAsigDepart, "CURSO");
    if (nivel.empty() || curso.empty()) return FiltrarLista(*def.lista, Actividades());
    FiltrarLista(*catalogo, NivelYCurso(nivel, curso));
    def.lista = catalogo;
}

void TMarcoDatos::wwDBLookupComboDlgNomActivEnter() {
    TitulosBusquedas();
    FiltrarLista(*busqueda(BusNomActiv).lista, Actividades());
}

bool TMarcoDatos::EjecutarFiltroAsig() {
    std::vector<CampoFiltro> campos;
    for (const char* campo : {"ASIG", "GRUP", "PROF", "AULA0", "ACTIV", "EDIFICIO", "TIPO", "NCON", "NCONFLEX"})
        campos.push_back({campo, ColumnaTitulada(DataMod->TablaAsig, campo, campo, 0).titulo});
    return FiltrarTabla(DataMod->TablaAsig, T("SFiltrarAsig", "Filtrar asignaturas"), std::move(campos),
                        CriteriosFiltroAsig, this);
}

void TMarcoDatos::BuscarRecurso(TipoRecurso tipo) {
    static const std::array<const char*, 3> nombres = {"wwSearchDialogProf", "wwSearchDialogGrup", "wwSearchDialogAula"};
    Tabla& tabla = TablaDeRecurso(*DataMod, tipo);
    std::vector<ColumnaLista> campos = {ColumnaTitulada(tabla, "ABREV", "Abrev", 10)};
    if (tipo == TipoRecurso::Grup) {
        campos.insert(campos.end(), {ColumnaTitulada(tabla, "TURNO", "Turno", 1), ColumnaTitulada(tabla, "NIVEL", "Nivel", 5),
                                     ColumnaTitulada(tabla, "CURSO", "Curso", 3), ColumnaTitulada(tabla, "GRUPO", "Grupo", 1),
                                     ColumnaTitulada(tabla, "DESCRIP", "Descripci\u00F3n", 60)});
    } else {
        campos.push_back(ColumnaTitulada(tabla, "NOMBRE", "Nombre", 60));
    }
    const DefBusqueda& lista = busqueda(tipo == TipoRecurso::Prof ? BusProfes : tipo == TipoRecurso::Grup ? BusGrupos : BusAulas00);
    BuscarEnTabla(tabla, QString::fromLatin1(nombres[static_cast<std::size_t>(tipo)]), lista.titulo, std::move(campos),
                  this);
}

// "Buscar conexión": the connection chosen by its number becomes current
// (its member lines follow), and the grid's active column is EDIFICIO.
void TMarcoDatos::BuscarConex() {
    Tabla& conex = DataMod->TablaConex;
    if (GridActual) GridActual->FijarCampoActivo("EDIFICIO");
    BuscarEnTabla(conex, QStringLiteral("wwSearchDialogConex"), T("SBuscarConex", "Buscar conexi\xF3n"),
                  {ColumnaTitulada(conex, "ABREV", "Conexi\u00F3n", 10)}, this);
}

// A subject name that some line has as its activity stays an activity.
bool TMarcoDatos::ActividadUsada(Tabla& t) {
    const int id = t.Campo("ID").ComoEntero();
    const TModelo& m = M();
    for (int i = 0; i < std::min(m.NumAsig, MaxAsig); ++i)
        if (m.Asignaturas[static_cast<std::size_t>(i)].id != IdVacio &&
            m.Asignaturas[static_cast<std::size_t>(i)].IdActiv == id)
            return true;
    return false;
}

}  // namespace medranto
