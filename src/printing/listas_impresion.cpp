/*
 * Sends the print command to the report that matches what the user has in front. ImprimirListas
 * tries the windows in a fixed order of priority and hands the two main frames to ImprimirDatos
 * and ImprimirSoluc, which choose by tab or page. Most choices end in Listar, where the report is
 * built, previewed and destroyed in one call. The data frame's pending edits are stored first,
 * because the reports read the tables and not the controls.
 */
#include "printing/listas_impresion.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "dataentry/columnas_marco.h"
#include "dataentry/marco_datos.h"
#include "dataentry/pagina_pga.h"
#include "dataentry/resumen_pref.h"
#include "generation/ventanas/inciden.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "printing/conexpr.h"
#include "printing/estrucpr.h"
#include "printing/horarios.h"
#include "printing/imprimir_horario.h"
#include "printing/listas.h"
#include "printing/listasb.h"
#include "printing/listasc.h"
#include "printing/listasf.h"
#include "printing/listasd.h"
#include "printing/listase.h"
#include "app/ventanas/rutas_ordenes.h"
#include "platform/ui/texto_qt.h"
#include "solution/informes_soluc.h"
#include "solution/marco_soluc.h"
#include "solution/quitadas.h"

namespace medranto {

namespace {

// toStdString yields UTF-8, the encoding the titles of CampoListado are kept in.
std::vector<CampoListado> Columnas(const std::vector<ColumnaDatos>& rejilla) {
    std::vector<CampoListado> r;
    for (const ColumnaDatos& c : rejilla) r.push_back({c.campo, c.titulo.toStdString(), c.anchoCaracteres});
    return r;
}

// The report is a local object that ends with this call. Its destructor is what gives a borrowed
// table back, so nothing may keep a reference to the report after Previsualizar returns.
template <class Lista, class... Args>
void Listar(QWidget* duenio, Args&&... args) {
    Lista lista(duenio, std::forward<Args>(args)...);
    lista.Previsualizar(duenio);
}

void ListarTabla(QWidget* duenio, TablaListada tipo, Tabla& t, const std::vector<CampoListado>& columnas) {
    Listar<TFormListas>(duenio, tipo, t, columnas, M().usarAulasAlter != 0, M().usarBandas != 0);
}

// Teachers, groups or rooms: with their subject lines (the structure list)
// or the plain listing, as the user answers.
void ListarRecursos(QWidget* duenio, TipoRecurso tipo) {
    Tabla& t = tipo == TipoRecurso::Prof ? DataMod->TablaProf : tipo == TipoRecurso::Grup ? DataMod->TablaGrup : DataMod->TablaAula;
    const TablaListada listada =
        tipo == TipoRecurso::Prof ? TablaListada::Prof : tipo == TipoRecurso::Grup ? TablaListada::Grup : TablaListada::Aula;
    const std::string pregunta = Traducir("SIncluirListAsig", "\xBFIncluir lista de asignaturas?");
    // Only an explicit yes selects the structure list; any other answer prints the plain one.
    if (MostrarMensaje(pregunta.c_str(), TituloAtencion.data(), MsgSiNo) == IdSi)
        Listar<TFormEstructPr>(duenio, tipo, t.CamposIndice());
    else
        ListarTabla(duenio, listada, t, ColumnasFicticias(listada));
}

// An incidences window that is merely open behind another does not take the print command; it must
// be the active window or the active modal one.
bool IncidenciasActivas() {
    return FormIncidencias && (FormIncidencias->isActiveWindow() || QApplication::activeModalWidget() == FormIncidencias);
}

// The removed sessions' window prints its lines, previewed whatever the
// answer to the set-up.
void ImprimirQuitadas() {
    std::vector<QString> lineas;
    for (const std::string& l : FormQuitadas->Lineas()) lineas.push_back(QDesdeAnsi(l));
    // If the label is not found, the list is printed with an empty heading line.
    const auto* titulos = FormQuitadas->findChild<QLabel*>(QStringLiteral("LabelTitulos"));
    TFormListasf lista(FormQuitadas, titulos ? titulos->text() : QString(), std::move(lineas));
    lista.Previsualizar(FormQuitadas, true);
}

}  // namespace

// The order of the tests decides. The removed sessions' window wins as soon as it exists, active
// or not, and the data frame counts only while its panel is visible, so otherwise the solution
// frame is reached. With none of them, nothing is printed.
void ImpresionListas::ImprimirListas() {
    if (FormQuitadas) {
        ImprimirQuitadas();
    } else if (IncidenciasActivas()) {
        // Only TEXTO gets a title and width here. Other fields of the table would follow it in
        // their own order, except NASIG, which this listing leaves out.
        ListarTabla(FormIncidencias, TablaListada::Incidencias, DataMod->TablaIncidencias,
                    {{"TEXTO", "Advertencias", 200}});
    } else if (principal_.marcoDatos() && principal_.paneles().datos.visible()) {
        ImprimirDatos();
    } else if (principal_.marcoSoluc()) {
        ImprimirSoluc();
    }
}

void ImpresionListas::ImprimirDatos() {
    TMarcoDatos& m = *principal_.marcoDatos();
    TDataMod& dm = *DataMod;
    QWidget* duenio = &principal_;
    m.GrabarPendientes();  // what was typed reaches its row before a list reads the tables afresh
    // The error grid shares the frame with the tabs, so its focus is checked before the active
    // page; otherwise the page's table would be printed instead.
    if (m.gridErrores() && m.gridErrores()->hasFocus()) {
        ListarTabla(duenio, TablaListada::Errores, dm.TablaErrores, {{"TEXTO", ".", 150}});
        // Repeated here because this branch returns before the common call at the end.
        m.MostrarPanelPref();
        return;
    }
    switch (m.PaginaActiva()) {
        case TMarcoDatos::TabNomAsg: ListarTabla(duenio, TablaListada::NomAsg, dm.TablaNomAsg, Columnas(ColumnasNomAsg())); break;
        case TMarcoDatos::TabAsig: ListarTabla(duenio, TablaListada::Asig, dm.TablaAsig, Columnas(ColumnasAsig(true))); break;
        case TMarcoDatos::TabAsigProf:
            ListarTabla(duenio, TablaListada::AsigProf, dm.TablaAsigProf, Columnas(ColumnasAsigProf()));
            break;
        case TMarcoDatos::TabProfes: ListarRecursos(duenio, TipoRecurso::Prof); break;
        case TMarcoDatos::TabGrupos: ListarRecursos(duenio, TipoRecurso::Grup); break;
        case TMarcoDatos::TabAulas: ListarRecursos(duenio, TipoRecurso::Aula); break;
        case TMarcoDatos::TabConex: Listar<TFormConexPrint>(duenio); break;
        case TMarcoDatos::TabResPref: Listar<TFormListasb>(duenio, *m.paginaResumenPref().rejilla); break;
        case TMarcoDatos::TabPGA: Listar<TFormListasc>(duenio, m.paginaPGA()->cuadro()); break;
        // Nothing was printed on such a tab, so the preference panel is not shown again either.
        default: return;
    }
    m.MostrarPanelPref();
}

void ImpresionListas::ImprimirSoluc() {
    TMarcoSoluc& s = *principal_.marcoSoluc();
    QWidget* duenio = &principal_;
    // The timetable tabs return from inside the switch; the remaining ones go on to the report
    // page below.
    switch (s.PestanaActiva()) {
        case TMarcoSoluc::TabProfe:
        case TMarcoSoluc::TabGrupo:
        case TMarcoSoluc::TabAula: ImprimirHorario(duenio, s); return;
        case TMarcoSoluc::TabProfes:
        case TMarcoSoluc::TabGrupos:
        case TMarcoSoluc::TabAulas: ImprimirHorarios(duenio, s); return;
        default: break;
    }
    const Informe informe = s.informes()->Visible(s.paginas()->currentWidget());
    // The two reports made of one row per resource with its counts, or its free periods, share
    // TFormListasE; every other visible page goes to TFormListasd.
    if (informe == Informe::InfoProf || informe == Informe::ProfDisp || informe == Informe::AulasDisp)
        Listar<TFormListasE>(duenio, informe);
    else if (informe != Informe::Ninguno)
        Listar<TFormListasd>(duenio, informe);
}

}  // namespace medranto
