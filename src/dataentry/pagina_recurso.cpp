/*
 * Builds the tab page for teachers, groups or rooms from one constant definition per kind. The
 * definition supplies fields, captions, object names and box widths, and a matching choice of
 * table binds the boxes and the navigator to the same data. Construction runs top to bottom:
 * boxes, navigator with add button, sort and connection row, then the grid of subject lines. The
 * caller gets back a plain struct of pointers through which it reaches the widgets.
 */
#include "dataentry/pagina_recurso.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "app/modulo.h"
#include "dataentry/columnas_marco.h"
#include "platform/grid/editores_campo.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// Texto becomes an EditorCampo and Lista a ComboCampo in CrearCaja.
enum class Caja { Texto, Lista };

// One labelled box. The field name binds the editor to its column and is also the key in
// PaginaRecurso::cajas, so it must not repeat within a page: a second entry would replace the
// first in the map.
struct DefCaja {
    const char* campo;
    const char* nombre;
    const char* etiqueta;  // 8-bit text
    Caja tipo;
    int ancho;             // in characters
};

// The order of the boxes here is their order on the page, filled row by row.
struct DefPagina {
    const char* navegador;
    const char* boton;
    const char* textoBoton;
    const char* rejilla;
    std::vector<DefCaja> cajas;
};

// The tables are function statics, built on first use, so the returned reference stays valid after
// the call. Some captions are split in two literals because a hex escape takes every hex digit
// that follows: unsplit, \xF1 would swallow the "ad" of "adir". Any type other than Prof or Grup
// gets the room definition.
const DefPagina& Definicion(TipoRecurso tipo) {
    static const DefPagina profes{"wwDBNavigator1", "BAnadirProfes", "A\xF1" "adir profesores (desde plantilla)", "DBGridAsigProf",
                                  {{"N", "wwDBEditNumProf", "N\xFAmero:", Caja::Texto, 6},
                                   {"ABREV", "wwDBEditAbrevProf", "Abreviatura:", Caja::Texto, 12},
                                   {"NOMBRE", "wwDBEditNomProf", "Nombre:", Caja::Texto, 50},
                                   {"DEPART", "wwDBLookupDepartProf", "Departamento:", Caja::Lista, 30},
                                   {"EMAIL", "wwDBEditemailProf", "email:", Caja::Texto, 40},
                                   {"MAXHDIA", "wwDBEditMaxHProf", "Max. horas d\xED" "a:", Caja::Texto, 4},
                                   {"MINHDIA", "wwDBEditMinHProf", "Min. horas d\xED" "a:", Caja::Texto, 4},
                                   {"BANDAH", "wwDBComboBandahProf", "Marco preferente:", Caja::Lista, 4}}};
    static const DefPagina grupos{"wwDBNavigator2", "BAnadirGrupo", "A\xF1" "adir Grupo (desde plantilla)", "DBGridAsigGrup",
                                  {{"N", "wwDBEditNumGrup", "N\xFAmero:", Caja::Texto, 6},
                                   {"ABREV", "wwDBEditAbrevGrup", "Abreviatura:", Caja::Texto, 12},
                                   {"TURNO", "wwDBEditTurnoGrup", "Turno:", Caja::Texto, 3},
                                   {"NIVEL", "wwDBEditNivelGrup", "Nivel:", Caja::Texto, 7},
                                   {"CURSO", "wwDBEditCursoGrup", "Curso:", Caja::Texto, 5},
                                   {"GRUPO", "wwDBEditGrupoGrup", "Grupo:", Caja::Texto, 3},
                                   {"TUTOR", "wwDBLookupComboDlgProfes4", "Tutor:", Caja::Lista, 12},
                                   {"MAXALUM", "wwDBEditNumAlumGrup", "N\xBA de alumnos:", Caja::Texto, 5},
                                   {"DESCRIP", "wwDBEditDescripGrup", "Descripci\xF3n:", Caja::Texto, 50},
                                   {"BANDAH", "wwDBComboBandah", "Marco:", Caja::Lista, 4}}};
    static const DefPagina aulas{"wwDBNavigator3", "BAnadirAulas", "A\xF1" "adir aulas (desde plantilla)", "DBGridAsigAula",
                                 {{"N", "wwDBEditNumAula", "N\xFAmero:", Caja::Texto, 6},
                                  {"ABREV", "wwDBEditAbrevAula", "Abreviatura:", Caja::Texto, 12},
                                  {"NOMBRE", "wwDBEditNomAula", "Nombre:", Caja::Texto, 50},
                                  {"EDIFICIO", "wwDBEditEdif", "Edificio:", Caja::Texto, 3},
                                  {"MAXALUM", "wwDBEditMaxAAula", "Max. alumnos", Caja::Texto, 5}}};
    return tipo == TipoRecurso::Prof ? profes : tipo == TipoRecurso::Grup ? grupos : aulas;
}

QWidget* CrearCaja(Tabla& tabla, const DefCaja& d, QWidget* padre) {
    // The cast gives both branches of the conditional a common type, which two unrelated pointer
    // types would lack.
    QWidget* caja = d.tipo == Caja::Lista ? static_cast<QWidget*>(new ComboCampo(tabla, d.campo, padre))
                                          : new EditorCampo(tabla, d.campo, padre);
    caja->setObjectName(QString::fromLatin1(d.nombre));
    // Width follows the font: with an average character of 7 pixels, a box of 6 characters gets 7
    // * 6 + 16 = 58 pixels at least.
    caja->setMinimumWidth(caja->fontMetrics().averageCharWidth() * d.ancho + 16);
    return caja;
}

}  // namespace

// Returns null for a field the page lacks, such as TURNO on the teacher page, so callers must
// check. Using find keeps the lookup from adding an empty entry.
QWidget* PaginaRecurso::caja(const std::string& campo) const {
    auto it = cajas.find(campo);
    return it == cajas.end() ? nullptr : it->second;
}

// Falls back to the room table just as Definicion falls back to the room boxes; the two must
// choose alike, or boxes would name fields of another table.
Tabla& TablaDeRecurso(TDataMod& dm, TipoRecurso tipo) {
    return tipo == TipoRecurso::Prof ? dm.TablaProf : tipo == TipoRecurso::Grup ? dm.TablaGrup : dm.TablaAula;
}

// The widgets are children of the page, so they are destroyed with it; the returned struct owns
// nothing and its pointers are valid only while the page lives.
PaginaRecurso ConstruirPaginaRecurso(TDataMod& dm, TipoRecurso tipo, QWidget* padre) {
    const DefPagina& def = Definicion(tipo);
    Tabla& tabla = TablaDeRecurso(dm, tipo);
    PaginaRecurso p;
    p.pagina = new QWidget(padre);
    auto* capa = new QVBoxLayout(p.pagina);
    auto* rejilla = new QGridLayout;
    const int porFila = 2;
    for (std::size_t i = 0; i < def.cajas.size(); ++i) {
        const DefCaja& d = def.cajas[i];
        auto* etiqueta = new QLabel(QDesdeAnsi(d.etiqueta), p.pagina);
        etiqueta->setObjectName(QStringLiteral("L") + QString::fromLatin1(d.nombre));
        QWidget* caja = CrearCaja(tabla, d, p.pagina);
        etiqueta->setBuddy(caja);
        // Two label and box pairs share a row. Box 5 goes to row 5 / 2 = 2 with its label in
        // column 2 * (5 % 2) = 2 and its editor in column 3.
        const int fila = static_cast<int>(i) / porFila, columna = 2 * (static_cast<int>(i) % porFila);
        rejilla->addWidget(etiqueta, fila, columna, Qt::AlignRight);
        rejilla->addWidget(caja, fila, columna + 1, Qt::AlignLeft);
        p.cajas[d.campo] = caja;
        // Stays null for rooms, whose definition has no BANDAH. The std::string makes this compare
        // text, not pointers.
        if (std::string(d.campo) == "BANDAH") p.etiquetaBanda = etiqueta;
    }
    rejilla->setColumnStretch(3, 1);
    if (tipo == TipoRecurso::Prof) {
        p.listaPlan = new QListWidget(p.pagina);
        p.listaPlan->setObjectName(QStringLiteral("LBAsigProf"));
        p.listaPlan->setMaximumHeight(p.listaPlan->fontMetrics().height() * 6);
        // Must follow the loop, since rowCount() reflects the rows filled so far: the 8 teacher
        // boxes give 4 rows, and the list spans them all in column 4.
        rejilla->addWidget(p.listaPlan, 0, 4, rejilla->rowCount(), 1);
        rejilla->setColumnStretch(4, 1);
    }
    capa->addLayout(rejilla);
    auto* barra = new QHBoxLayout;
    p.navegador = new NavegadorDatos(tabla,
                                     {BotonNavegador::Primero, BotonNavegador::Menos10, BotonNavegador::Anterior,
                                      BotonNavegador::Siguiente, BotonNavegador::Mas10, BotonNavegador::Ultimo,
                                      BotonNavegador::Insertar, BotonNavegador::Borrar, BotonNavegador::Grabar,
                                      BotonNavegador::Cancelar, BotonNavegador::Buscar},
                                     p.pagina);
    p.navegador->setObjectName(QString::fromLatin1(def.navegador));
    barra->addWidget(p.navegador);
    p.anadir = new QPushButton(QDesdeAnsi(def.textoBoton), p.pagina);
    p.anadir->setObjectName(QString::fromLatin1(def.boton));
    barra->addWidget(p.anadir);
    barra->addStretch();
    capa->addLayout(barra);
    // The sort and connection buttons take a row of their own: on one row
    // with the navigator they made the window wider than a 1280-pixel screen
    // beside the preference panel.
    auto* orden = new QHBoxLayout;
    // Left empty here for the sort buttons; being added first, it keeps them to the left of the
    // connections button.
    p.barraOrden = new QHBoxLayout;
    orden->addLayout(p.barraOrden);
    // The object names and captions of the three buttons differ, as their translations do.
    const std::array<std::pair<const char*, const char*>, 3> conex = {
        {{"BConexUsdasProf", "Conexiones usadas"}, {"BConexUsadasGrup", "Conexiones Usadas"},
         {"BConexUsadasAula", "Conexiones usadas"}}};
    // Indexes by the numeric value of the type, so the array order must match the enumerators:
    // teachers, groups, rooms.
    const auto& [nombreConex, textoConex] = conex[static_cast<std::size_t>(tipo)];
    p.conexUsadas = new QPushButton(QString::fromLatin1(textoConex), p.pagina);
    p.conexUsadas->setObjectName(QString::fromLatin1(nombreConex));
    orden->addWidget(p.conexUsadas);
    orden->addStretch();
    capa->addLayout(orden);
    p.detalle = new RejillaDatos(dm.TablaAsigEstruct, ColumnasAsig(false), p.pagina);
    p.detalle->setObjectName(QString::fromLatin1(def.rejilla));
    p.detalle->FijarSeleccionActiva(false);  // lines of a detail grid are not selected
    // The stretch factor hands the page's spare height to the grid.
    capa->addWidget(p.detalle, 1);
    return p;
}

}  // namespace medranto
