/*
 * Turns a constant table into the main window's menu bar and wires its commands.
 * ConstruirMenuDatos walks the rows once, in order, and the level of each row decides where its
 * action goes; Describir then gives the action its name, key, hint and enabled state. A click
 * travels from the QAction to Encaminar, which receives the row's name, rule, handler and
 * argument, so no handler is connected to Qt directly. The rows must stay in menu order, since the
 * nesting is read from neighbouring rows. The connections go on referring to the table after the
 * bar is built.
 */
#include "app/ventanas/menu_principal.h"

#include <QMenu>
#include <QMenuBar>

#include "app/ventanas/main_form.h"
#include "app/ventanas/ordenes_principal.h"
#include "dataentry/marco_datos.h"
#include "exchange/ventanas/asistente_fundir_horarios.h"
#include "exchange/ventanas/asistente_importar.h"
#include "exchange/ventanas/enviar_email.h"
#include "exchange/ventanas/exportar_fendaralis_dlg.h"
#include "exchange/ventanas/nube_dlg.h"
#include "exchange/ventanas/orden_exportar.h"

namespace medranto {

namespace {

// Row order is the layout: a level-2 row must follow a level-1 row or another level-2 row, and the
// first row must be level 0. Rows with Regla::Menu have a null handler; they are menus, submenu
// openers or separators. The argument is text for the handler: MHist1 to MHist5 pass "0" to "4",
// the Generar rows a mode word, MMoverActual the name of an action in the solution frame's menu.
// Keep names unique, separators too, as they become hash keys. Keep shortcuts unique, as Qt runs
// neither action of an ambiguous pair; Ctrl+S already belongs to MSuprimirLinea.
constexpr ElementoMenu kMenuDatos[] = {
    {"MArchivos", 0, "&Archivos", "", "", 1004, Regla::Menu, nullptr, ""},
    {"MNuevosDatos", 1, "&Nuevo horario", "", "Habilita espacio para un nuevo horario.", 1005, Regla::Siempre, ordenes::FileNew, ""},
    {"MAbrirDatos", 1, "&Abrir horario...", "", "Carga un horario existente.", 1006, Regla::Siempre, ordenes::FileOpen, ""},
    {"MAbrirhorariodesdelanube", 1, "Abrir horario desde la nube...", "", "Abrir horario desde la nube", 6125, Regla::Siempre, MAbrirhorariodesdelanubeClick, ""},
    {"MHistoria", 1, "Historia", "", "", 6001, Regla::Menu, nullptr, ""},
    {"MHist1", 2, "1", "", "", 0, Regla::Siempre, ordenes::Historia, "0"},
    {"MHist2", 2, "2", "", "", 0, Regla::Siempre, ordenes::Historia, "1"},
    {"MHist3", 2, "3", "", "", 0, Regla::Siempre, ordenes::Historia, "2"},
    {"MHist4", 2, "4", "", "", 0, Regla::Siempre, ordenes::Historia, "3"},
    {"MHist5", 2, "5", "", "", 0, Regla::Siempre, ordenes::Historia, "4"},
    {"MSalvarDatos", 1, "&Salvar horario", "", "Salva horario actual", 1007, Regla::Siempre, ordenes::Salvar, ""},
    {"MSalvarDatosComo", 1, "Salvar horario &como...", "", "Salva horario actual en otro archivo.", 1008, Regla::Siempre, ordenes::SalvarComo, ""},
    {"MSalvarhorarioenlanube", 1, "Salvar horario en la nube...", "", "Salvar horario en la nube", 6135, Regla::Siempre, MSalvarhorarioenlanubeClick, ""},
    {"MAsistentes", 1, "Asistentes", "", "", 10002, Regla::Menu, nullptr, ""},
    {"MAsistenteEntrarDatos", 2, "Entrada de datos", "", "", 10003, Regla::Siempre, ordenes::AsistenteEntrarDatos, ""},
    {"MAsistenteCombinarHorarios", 2, "Combinar horarios", "", "Combina dos horarios en uno", 10004, Regla::Siempre, MAsistenteCombinarHorariosClick, ""},
    {"menuItem6", 1, "-", "", "", 0, Regla::Menu, nullptr, ""},
    {"MNuevaSol", 1, "N&ueva Solución", "", "Habilita espacio para una nueva solución.", 1009, Regla::Siempre, ordenes::NuevaSoluc, ""},
    {"menuItem11", 1, "-", "", "", 0, Regla::Menu, nullptr, ""},
    {"MSalvarestadoactual", 1, "Salvar &estado actual", "", "", 1013, Regla::Siempre, ordenes::SalvarEstado, ""},
    {"MRecuperarEstadosAnteriores", 1, "Recuperar es&tados anteriores", "", "", 1014, Regla::Siempre, ordenes::RecuperarEstados, ""},
    {"menuitem7", 1, "-", "", "", 0, Regla::Menu, nullptr, ""},
    {"MImprimir", 1, "&Imprimir", "", "Imprime contenido de ventana actual.", 4002, Regla::Siempre, ordenes::Imprimir, ""},
    {"menuitem8", 1, "-", "", "", 0, Regla::Menu, nullptr, ""},
    {"MImportarDatos", 1, "Importar horarios", "", "", 10048, Regla::Siempre, MImportardatosClick, ""},
    {"menuItem14", 1, "-", "", "", 0, Regla::Menu, nullptr, ""},
    {"MSalir", 1, "Sal&ir", "", "Salir del programa", 1017, Regla::Siempre, ordenes::Salir, ""},
    {"MEditar", 0, "&Editar", "", "", 1020, Regla::Menu, nullptr, ""},
    {"MCortar", 1, "Cor&tar", "Ctrl+X", "Cortar", 1021, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::Cortar>, ""},
    {"MCopiar", 1, "&Copiar", "Ctrl+C", "Copiar", 1022, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::Copiar>, ""},
    {"MPegar", 1, "&Pegar", "Ctrl+V", "Pegar", 1023, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::Pegar>, ""},
    {"MBorrar", 1, "&Borrar", "Ctrl+Del", "Borrar", 1024, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::Borrar>, ""},
    {"MInsertar", 1, "&Inserta línea", "Ins", "Insertar línea", 0, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::InsertarLinea>, ""},
    {"MSuprimirLinea", 1, "&Suprimir línea", "Ctrl+S", "Suprimir línea", 1025, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::SuprimirLinea>, ""},
    {"MRecuperarLinea", 1, "&Recuperar línea", "Ctrl+R", "", 1026, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::RecuperarLinea>, ""},
    {"MDuplicarLinea", 1, "Duplicar línea", "", "", 6044, Regla::MarcoDatos, ordenes::EnDatos<&TMarcoDatos::DuplicarLinea>, ""},
    {"MReplicarLinea", 1, "Replicar línea", "", "", 0, Regla::Menu, nullptr, ""},
    {"MReplicarLineaProfes", 2, "Replicar línea en todos los profesores", "", "", 0, Regla::MarcoDatos, ordenes::ReplicarProfes, ""},
    {"MReplicarLineaGrupos", 2, "Replicar línea en todos los grupos", "", "", 0, Regla::MarcoDatos, ordenes::ReplicarGrupos, ""},
    {"MFiltro", 1, "&Filtro", "Ctrl+F", "Fitrar asignaturas", 1028, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::Filtrar>, ""},
    {"MBuscar", 1, "B&uscar", "Ctrl+U", "Buscar y/o reemplazar", 1027, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::MBuscarClick>, ""},
    {"MEnviaraDepart", 1, "&Enviar selección a Departamentos", "", "", 0, Regla::Datos, ordenes::EnDatos<&TMarcoDatos::MEnviaraDepartClick>, ""},
    {"MDatos", 0, "&Datos", "", "", 1030, Regla::Menu, nullptr, ""},
    {"MParametrosGenerales", 1, "&Parámetros generales", "", "Parámetros generales del horario", 1031, Regla::Siempre, ordenes::ParametrosGenerales, ""},
    {"MGenerar", 0, "&Generar", "", "", 1043, Regla::Menu, nullptr, ""},
    {"MAsistenteGenerar", 1, "Asistente", "", "", 10044, Regla::Siempre, ordenes::AsistenteGenerar, ""},
    {"MPoner", 1, "&Poner", "", "Poner sesiones no colocadas", 1045, Regla::Menu, nullptr, ""},
    {"MPonerTodas", 2, "&Todas las sesiones", "", "Construye una solución desde el principio", 1044, Regla::Siempre, ordenes::Generar, "PonerTodas"},
    {"MPonerNoColocadas", 2, "Sesiones &no colocadas", "", "Construye solución respetando sesiones colocadas", 1045, Regla::Siempre, ordenes::Generar, "PonerNoColocadas"},
    {"MPonerEditada", 2, "Sesión &editada", "", "Coloca la sesión editada", 1046, Regla::Siempre, ordenes::Generar, "PonerEditada"},
    {"MPonerActual", 2, "Sesión &actual (de lista de no colocadas)", "", "Pone la sesión actual de la lista de no colocadas", 1001, Regla::Soluc, ordenes::MPonerActualClick, ""},
    {"MPonerAsigMarcadas", 2, "Asignaturas marcadas.", "", "", 6185, Regla::Siempre, ordenes::Generar, "PonerAsigMarcadas"},
    {"MMover", 1, "&Mover", "", "Mover sesiones ya colocadas", 1047, Regla::Menu, nullptr, ""},
    {"MMoverNoCondic", 2, "Sesiones que no cumplen las &condiciones", "", "Mueve sesiones que no cumplen condiciones", 6002, Regla::Siempre, ordenes::Generar, "MoverNoCondic"},
    {"MMoverMarcadas", 2, "Sesiones &marcadas", "", "Mueve las sesiones marcadas", 1048, Regla::Siempre, ordenes::Generar, "MoverMarcadas"},
    {"MMoverEditada", 2, "Sesión &editada", "", "Mueve la sesión editada", 1049, Regla::Siempre, ordenes::Generar, "MoverEditada"},
    {"MMoverActual", 2, "Sesión &actual", "", "Mueve sesión actual", 1019, Regla::Soluc, ordenes::OrdenDeMarcoSoluc, "MMoverGenerar"},
    {"MOptimizarHorario", 1, "&Optimizar horario", "", "Optimiza el horario", 999, Regla::Siempre, ordenes::Generar, "Optimizar"},
    {"MReorganizarSistema", 1, "&Reorganizar sistema", "", "Reconstruye la solución sin incompatibilidades", 1050, Regla::Siempre, ordenes::ReorganizarSistema, ""},
    {"MReorganizarAutomat", 1, "&Reorganizar automáticamente", "", "", 3333, Regla::Siempre, ordenes::ReorganizarAutomat, ""},
    {"MSoluciones", 0, "&Soluciones", "", "", 1051, Regla::Menu, nullptr, ""},
    {"MMarcoSoluciones", 1, "Nuevo marco de &Soluciones", "", "Marco de soluciones", 4024, Regla::Siempre, ordenes::NuevoMarcoSoluc, "", true},
    {"N2", 1, "-", "", "", 0, Regla::Menu, nullptr, ""},
    {"MExportar", 1, "&Exportar", "", "Exporta datos y soluciones a archivos dbase", 10050, Regla::Siempre, ordenes::Exportar, "", true},
    {"MHorarioAsignat", 1, "Horario por asignatura", "", "", 0, Regla::Siempre, ordenes::HorarioAsignatura, ""},
    {"MExportaraFendaralis", 1, "Exportar a &Fendaralis", "", "", 6074, Regla::Siempre, MExportaraFendaralisClick, ""},
    {"MEnviarEmail", 1, "Enviar email", "", "", 0, Regla::Siempre, MEnviarEmailClick, ""},
    {"MUtilidades", 0, "&Utilidades", "", "", 1075, Regla::Menu, nullptr, ""},
    {"MFuente", 1, "&Fuente", "", "Cambia fuentes de letra", 1075, Regla::Siempre, ordenes::Fuente, ""},
    {"MCopiaSeguridad", 1, "&Copia de Seguridad", "", "", 4008, Regla::Siempre, ordenes::CopiaSeguridad, ""},
    {"MCambioIdioma", 1, "Cambio de &idioma", "", "", 4006, Regla::Siempre, ordenes::CambioIdioma, ""},
    {"MCambioTextosImpHorarios", 1, "Cambio de textos en impresión de &horarios", "", "", 4007, Regla::Siempre, ordenes::CambioTextos, ""},
    {"MConfigurarPlantillas", 1, "Configurar &plantillas", "", "", 4020, Regla::Siempre, ordenes::ConfigurarPlantillas, ""},
    {"MAyuda", 0, "A&yuda", "", "", 1077, Regla::Menu, nullptr, ""},
    {"MContenidos", 1, "&Contenidos", "", "Ventana de contenidos de la ayuda", 4020, Regla::Siempre, ordenes::Ayuda, ""},
    {"MComoUsar", 1, "&Como usar la ayuda", "", "Como usar la ayuda del sistema", 4020, Regla::Siempre, ordenes::Ayuda, ""},
    {"menuItem30", 1, "-", "", "", 0, Regla::Menu, nullptr, ""},
    {"MAcercaDe", 1, "&Acerca de...", "", "Información acerca del programa", 1077, Regla::Siempre, ordenes::AcercaDe, ""},
};

// Takes the actions of menus and separators as well as those of items. It has to run before the
// action is filed, because the caller takes the hash key from the object name set here.
void Describir(QAction* a, const ElementoMenu& e) {
    a->setObjectName(QString::fromLatin1(e.nombre));
    // An empty string is how a row says it has no key. The test reads the first character, so the
    // pointer itself must not be null.
    if (*e.atajo) a->setShortcut(QKeySequence(QString::fromLatin1(e.atajo)));
    a->setProperty("ContextoAyuda", e.ayuda);
    // Captions and hints hold accented letters and are read as UTF-8; names and keys are plain
    // ASCII, for which Latin-1 gives the same text.
    const QString pista = QString::fromUtf8(e.pista);
    a->setStatusTip(pista);
    // This is only the state at start: MMarcoSoluciones and MExportar set the flag and begin grey,
    // while rows that leave it out begin enabled.
    a->setEnabled(!e.deshabilitado);
}

}  // namespace

// The span points at the static table, so it stays valid after the call, and its indexes follow
// the order of the menu.
std::span<const ElementoMenu> MenuDatos() { return kMenuDatos; }

// Adds to whatever the bar already holds, so a second call on the same window would show the menus
// twice. The returned hash holds plain pointers and owns nothing: the actions belong to the bar
// and its menus and end with them.
QHash<QString, QAction*> ConstruirMenuDatos(TMainForm& v) {
    QMenuBar* barra = v.menuBar();
    QHash<QString, QAction*> acciones;
    // The last level-0 menu and, below, the last submenu opened; both carry over from row to row.
    // A table that began below level 0 would call through a null menu.
    QMenu* menu = nullptr;
    QMenu* submenu = nullptr;
    const std::size_t n = std::size(kMenuDatos);
    for (std::size_t i = 0; i < n; ++i) {
        const ElementoMenu& e = kMenuDatos[i];
        const QString titulo = QString::fromUtf8(e.titulo);
        // Looks one row ahead, as the table has no mark for a submenu. MHistoria is level 1 and
        // the next row, MHist1, is level 2, so it opens one; MNuevosDatos is followed by another
        // level-1 row and becomes a plain item. The bound on i keeps the last row from reading
        // past the table.
        const bool abreSubmenu = e.nivel == 1 && i + 1 < n && kMenuDatos[i + 1].nivel == 2;
        // Used by plain items and separators only. submenu keeps its old value after its group
        // ends, which does not matter to level-1 rows, since they go to menu. A level-2 row placed
        // directly under a level-0 row, though, would land in the submenu of an earlier menu.
        QMenu* destino = e.nivel == 2 ? submenu : menu;
        QAction* a;
        if (e.nivel == 0) {
            menu = barra->addMenu(titulo);
            // The menu is represented by its own action, so that menus and items alike can be
            // named, disabled and looked up through the same hash.
            a = menu->menuAction();
        } else if (abreSubmenu) {
            // An opener gets no triggered connection, so a row such as MReplicarLinea, whose
            // handler is null, never reaches Encaminar from here.
            submenu = menu->addMenu(titulo);
            a = submenu->menuAction();
        } else if (titulo == QLatin1String("-")) {
            a = destino->addSeparator();
        } else {
            a = destino->addAction(titulo);
            // The lambda may hold e by reference because it refers to an element of the static
            // table, not to a local copy; a table built inside this function would leave it
            // dangling. Passing v as the context object makes Qt drop the connection when the
            // window is destroyed.
            QObject::connect(a, &QAction::triggered, &v, [&v, &e] {
                Encaminar(v, QString::fromLatin1(e.nombre), e.regla, e.orden, e.argumento);
            });
        }
        Describir(a, e);
        // Inserting a name that is already there replaces the earlier action: it would still show
        // in the menu but could no longer be found by name.
        acciones.insert(a->objectName(), a);
    }
    return acciones;
}

}  // namespace medranto
