#include "app/ventanas/menu_principal.h"

#include <QMenu>
#include <QMenuBar>

namespace medranto {

namespace {

// One entry of the main menu: level 0 opens a menu, 1 is its item, 2 an item
// of the submenu opened by the last level-1 entry. "-" is a separator.
struct ElementoMenu {
    const char* nombre;
    int nivel;
    const char* titulo;
    const char* atajo;
    const char* pista;
    bool deshabilitado;
};

constexpr ElementoMenu kMenuDatos[] = {
    {"MArchivos", 0, "&Archivos", "", "", false},
    {"MNuevosDatos", 1, "&Nuevo horario", "", "Habilita espacio para un nuevo horario.", false},
    {"MAbrirDatos", 1, "&Abrir horario...", "", "Carga un horario existente.", false},
    {"MAbrirhorariodesdelanube", 1, "Abrir horario desde la nube...", "", "Abrir horario desde la nube", false},
    {"MHistoria", 1, "Historia", "", "", false},
    {"MHist1", 2, "1", "", "", false},
    {"MHist2", 2, "2", "", "", false},
    {"MHist3", 2, "3", "", "", false},
    {"MHist4", 2, "4", "", "", false},
    {"MHist5", 2, "5", "", "", false},
    {"MSalvarDatos", 1, "&Salvar horario", "", "Salva horario actual", false},
    {"MSalvarDatosComo", 1, "Salvar horario &como...", "", "Salva horario actual en otro archivo.", false},
    {"MSalvarhorarioenlanube", 1, "Salvar horario en la nube...", "", "Salvar horario en la nube", false},
    {"MAsistentes", 1, "Asistentes", "", "", false},
    {"MAsistenteEntrarDatos", 2, "Entrada de datos", "", "", false},
    {"MAsistenteCombinarHorarios", 2, "Combinar horarios", "", "", false},
    {"menuItem6", 1, "-", "", "", false},
    {"MNuevaSol", 1, "N&ueva Solución", "", "Habilita espacio para una nueva solución.", false},
    {"menuItem11", 1, "-", "", "", false},
    {"MSalvarestadoactual", 1, "Salvar &estado actual", "", "", false},
    {"MRecuperarEstadosAnteriores", 1, "Recuperar es&tados anteriores", "", "", false},
    {"menuitem7", 1, "-", "", "", false},
    {"MImprimir", 1, "&Imprimir", "", "Imprime contenido de ventana actual.", false},
    {"menuitem8", 1, "-", "", "", false},
    {"MImportarDatos", 1, "Importar horarios", "", "", false},
    {"menuItem14", 1, "-", "", "", false},
    {"MSalir", 1, "Sal&ir", "", "Salir del programa", false},
    {"MEditar", 0, "&Editar", "", "", false},
    {"MCortar", 1, "Cor&tar", "Ctrl+X", "Cortar", false},
    {"MCopiar", 1, "&Copiar", "Ctrl+C", "Copiar", false},
    {"MPegar", 1, "&Pegar", "Ctrl+V", "Pegar", false},
    {"MBorrar", 1, "&Borrar", "Ctrl+Del", "Borrar", false},
    {"MInsertar", 1, "&Inserta línea", "Ins", "Insertar línea", false},
    {"MSuprimirLinea", 1, "&Suprimir línea", "Ctrl+S", "Suprimir línea", false},
    {"MRecuperarLinea", 1, "&Recuperar línea", "Ctrl+R", "", false},
    {"MDuplicarLinea", 1, "Duplicar línea", "", "", false},
    {"MReplicarLinea", 1, "Replicar línea", "", "", false},
    {"MReplicarLineaProfes", 2, "Replicar línea en todos los profesores", "", "", false},
    {"MReplicarLineaGrupos", 2, "Replicar línea en todos los grupos", "", "", false},
    {"MFiltro", 1, "&Filtro", "Ctrl+F", "Fitrar asignaturas", false},
    {"MBuscar", 1, "B&uscar", "Ctrl+U", "Buscar y/o reemplazar", false},
    {"MEnviaraDepart", 1, "&Enviar selección a Departamentos", "", "", false},
    {"MDatos", 0, "&Datos", "", "", false},
    {"MParametrosGenerales", 1, "&Parámetros generales", "", "Parámetros generales del horario", false},
    {"MGenerar", 0, "&Generar", "", "", false},
    {"MAsistenteGenerar", 1, "Asistente", "", "", false},
    {"MPoner", 1, "&Poner", "", "Poner sesiones no colocadas", false},
    {"MPonerTodas", 2, "&Todas las sesiones", "", "Construye una solución desde el principio", false},
    {"MPonerNoColocadas", 2, "Sesiones &no colocadas", "", "Construye solución respetando sesiones colocadas", false},
    {"MPonerEditada", 2, "Sesión &editada", "", "Coloca la sesión editada", false},
    {"MPonerActual", 2, "Sesión &actual (de lista de no colocadas)", "", "Pone la sesión actual de la lista de no colocadas", false},
    {"MPonerAsigMarcadas", 2, "Asignaturas marcadas.", "", "", false},
    {"MMover", 1, "&Mover", "", "Mover sesiones ya colocadas", false},
    {"MMoverNoCondic", 2, "Sesiones que no cumplen las &condiciones", "", "Mueve sesiones que no cumplen condiciones", false},
    {"MMoverMarcadas", 2, "Sesiones &marcadas", "", "Mueve las sesiones marcadas", false},
    {"MMoverEditada", 2, "Sesión &editada", "", "Mueve la sesión editada", false},
    {"MMoverActual", 2, "Sesión &actual", "", "Mueve sesión actual", false},
    {"MOptimizarHorario", 1, "&Optimizar horario", "", "Optimiza el horario", false},
    {"MReorganizarSistema", 1, "&Reorganizar sistema", "", "Reconstruye la solución sin incompatibilidades", false},
    {"MReorganizarAutomat", 1, "&Reorganizar automáticamente", "", "", false},
    {"MSoluciones", 0, "&Soluciones", "", "", false},
    {"MMarcoSoluciones", 1, "Nuevo marco de &Soluciones", "", "Marco de soluciones", true},
    {"N2", 1, "-", "", "", false},
    {"MExportar", 1, "&Exportar", "", "Exporta datos y soluciones a archivos dbase", true},
    {"MHorarioAsignat", 1, "Horario por asignatura", "", "", false},
    {"MExportaraFendaralis", 1, "Exportar a &Fendaralis", "", "", false},
    {"MEnviarEmail", 1, "Enviar email", "", "", false},
    {"MUtilidades", 0, "&Utilidades", "", "", false},
    {"MFuente", 1, "&Fuente", "", "Cambia fuentes de letra", false},
    {"MCopiaSeguridad", 1, "&Copia de Seguridad", "", "", false},
    {"MCambioIdioma", 1, "Cambio de &idioma", "", "", false},
    {"MCambioTextosImpHorarios", 1, "Cambio de textos en impresión de &horarios", "", "", false},
    {"MConfigurarPlantillas", 1, "Configurar &plantillas", "", "", false},
    {"MAyuda", 0, "A&yuda", "", "", false},
    {"MContenidos", 1, "&Contenidos", "", "Ventana de contenidos de la ayuda", false},
    {"MComoUsar", 1, "&Como usar la ayuda", "", "Como usar la ayuda del sistema", false},
    {"menuItem30", 1, "-", "", "", false},
    {"MAcercaDe", 1, "&Acerca de...", "", "Información acerca del programa", false},
};

void Describir(QAction* a, const ElementoMenu& e) {
    a->setObjectName(QString::fromLatin1(e.nombre));
    if (*e.atajo) a->setShortcut(QKeySequence(QString::fromLatin1(e.atajo)));
    a->setStatusTip(QString::fromUtf8(e.pista));
    a->setEnabled(!e.deshabilitado);
}

}  // namespace

QHash<QString, QAction*> ConstruirMenuDatos(QMenuBar* barra) {
    QHash<QString, QAction*> acciones;
    QMenu* menu = nullptr;
    QMenu* submenu = nullptr;
    const std::size_t n = std::size(kMenuDatos);
    for (std::size_t i = 0; i < n; ++i) {
        const ElementoMenu& e = kMenuDatos[i];
        const QString titulo = QString::fromUtf8(e.titulo);
        const bool abreSubmenu = e.nivel == 1 && i + 1 < n && kMenuDatos[i + 1].nivel == 2;
        QMenu* destino = e.nivel == 2 ? submenu : menu;
        QAction* a;
        if (e.nivel == 0) {
            menu = barra->addMenu(titulo);
            a = menu->menuAction();
        } else if (abreSubmenu) {
            submenu = menu->addMenu(titulo);
            a = submenu->menuAction();
        } else if (titulo == QLatin1String("-")) {
            a = destino->addSeparator();
        } else {
            a = destino->addAction(titulo);
        }
        Describir(a, e);
        acciones.insert(a->objectName(), a);
    }
    return acciones;
}

}  // namespace medranto
