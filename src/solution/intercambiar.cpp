/*
 * Runs the two dialogs that move sessions by hand: one marks sessions and permutes the marked
 * ones, the other swaps days and periods or teachers. The dialogs change nothing themselves; each
 * button closes its dialog with a result code, and PermutarEnMarco or IntercambiarEnMarco then
 * calls the operation. Both functions need a current cell, and evaluate the solution and call
 * LimpiaCambios before the dialog opens. Tras closes most operations by asking for generation if
 * needed, refreshing the frame and reporting the edit.
 */
#include "solution/intercambiar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/estado_horario.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "app/rotulos.h"
#include "editing/busqueda_nombres.h"
#include "editing/edicion_manual.h"
#include "editing/ficha_sesion.h"
#include "editing/lista_permutar.h"
#include "generation/combinaciones.h"
#include "generation/medidas_solucion.h"
#include "model/anillos.h"
#include "platform/ui/texto_qt.h"
#include "platform/ui/traduccion_ventanas.h"
#include "solution/edicion_soluc.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

namespace medranto {

namespace {

// Limits both what can be typed in the lists and what Asignar copies into the Texto<11> fields, so
// the two stay in step.
constexpr int kLargoAbrev = 10;

QLabel* Etiqueta(const char* nombre, const char* texto, QWidget* padre) {
    auto* l = new QLabel(QDesdeAnsi(texto), padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

// Blanks at both ends are dropped, so a field holding only blanks counts as empty.
void Asignar(Texto<11>& destino, const QComboBox* c) {
    destino.asignar(AnsiDesdeQ(c->currentText().trimmed()).c_str(), kLargoAbrev);
}

}  // namespace

// An editable list of the abbreviations of teachers, groups or rooms in
// use (or of subject names), limited to what a field holds.
QComboBox* ListaEditable(const char* nombre, QWidget* padre, const std::function<void(QComboBox*)>& llenar) {
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setEditable(true);
    // Typed text is used as it stands but is not added to the list when Enter is pressed.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(kLargoAbrev);
    llenar(c);
    // Adding the first item to an empty list selects it, so the selection is cleared after
    // filling; otherwise each field would open with the first abbreviation already in it.
    c->setCurrentIndex(-1);
    return c;
}

// Gives back a filler for ListaEditable. The type is captured by value, because the function
// outlives this call.
std::function<void(QComboBox*)> DeRecursos(TipoRecurso tipo) {
    return [tipo](QComboBox* c) {
        for (int i = 0; i < M().numRecursos(tipo); ++i)
            if (RecursoEnUso(tipo, i)) c->addItem(QDesdeAnsi(M().recursos(tipo)[static_cast<std::size_t>(i)].ABREV.str()));
    };
}

void DeNombresAsig(QComboBox* c) {
    // The count is capped at the array's size, and entries without an abbreviation are passed
    // over.
    for (int i = 0; i < std::min(M().NumNomAsig, MaxNomAsig); ++i)
        if (!M().NomAsigs[static_cast<std::size_t>(i)].ABREV.vacio()) c->addItem(QDesdeAnsi(M().NomAsigs[static_cast<std::size_t>(i)].ABREV.str()));
}

TFormPermutar::TFormPermutar(bool conSesion, QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormPermutar"));
    setWindowTitle(QStringLiteral("Permutar"));
    auto* capa = new QVBoxLayout(this);
    const struct {
        const char* nombre;
        const char* texto;
        int resultado;
    } botones[] = {{"BMarcar", "&Marcar", Marcar}, {"BPermutar", "&Permutar", Permutar}, {"BLimpiar", "&Limpiar", Limpiar},
                   {"BCerrar", "&Cerrar", Cerrar}};
    for (const auto& b : botones) {
        auto* boton = new QPushButton(QLatin1String(b.texto), this);
        boton->setObjectName(QLatin1String(b.nombre));
        // The result is copied into the lambda: `b` refers to a local array that is gone by the
        // time the button is clicked.
        connect(boton, &QPushButton::clicked, this, [this, r = b.resultado] { done(r); });
        // Without a session at hand only the mark button is disabled; the list can still be
        // permuted or cleared.
        boton->setEnabled(conSesion || b.resultado != Marcar);
        capa->addWidget(boton);
    }
}

TFormIntercambiar::TFormIntercambiar(TipoRecurso tipo, int recurso, int dia, int media, QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormIntercambiar"));
    setWindowTitle(QStringLiteral("Intercambiar"));
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl1"));
    paginas_->addTab(PaginaDiasHoras(tipo, recurso, dia, media), QDesdeAnsi("D\xED" "as y horas"));
    paginas_->addTab(PaginaProfesores(), QStringLiteral("Profesores"));
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(paginas_);
}

// Each button ends the dialog with its own code, which IntercambiarEnMarco reads from exec.
QPushButton* TFormIntercambiar::Boton(const char* nombre, const char* texto, int resultado) {
    auto* b = new QPushButton(QLatin1String(texto), this);
    b->setObjectName(QLatin1String(nombre));
    connect(b, &QPushButton::clicked, this, [this, resultado] { done(resultado); });
    return b;
}

QWidget* TFormIntercambiar::PaginaDiasHoras(TipoRecurso tipo, int recurso, int dia, int media) {
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("TabDiasHoras"));
    auto* g = new QGridLayout(p);
    for (int k = 0; k < 2; ++k) {
        const std::string n = std::to_string(k + 1);
        dias_[k] = new QSpinBox(p);
        dias_[k]->setObjectName(QString::fromStdString("EdDia" + n));
        // The lower limit 0 stands for the whole band. Clamping keeps at least one day to choose
        // and never more than MaxDias.
        dias_[k]->setRange(0, std::clamp(M().nDias, 1, MaxDias));
        horas_[k] = new QSpinBox(p);
        horas_[k]->setObjectName(QString::fromStdString("EdHora" + n));
        horas_[k]->setRange(0, std::clamp(M().nHoras, 1, MaxHoras));  // a period past the day swaps nothing
        dias_[k]->setValue(dia + 1);  // both positions start at the cell clicked
        // Two half-slots make a period: halves 0 and 1 give period 1, and half 5 gives 5 / 2 + 1 =
        // 3.
        horas_[k]->setValue(media / 2 + 1);
        g->addWidget(Etiqueta(("LDia" + n).c_str(), "D\xED" "a:", p), k, 0);
        g->addWidget(dias_[k], k, 1);
        g->addWidget(Etiqueta(("LHora" + n).c_str(), "Hora:", p), k, 2);
        g->addWidget(horas_[k], k, 3);
    }
    g->addWidget(Etiqueta("Lcon", "con", p), 0, 4);
    g->addWidget(Etiqueta("LPara", "para:", p), 2, 0);
    const struct {
        const char* etiqueta;
        const char* titulo;
        const char* nombre;
        TipoRecurso tipo;
    } patrones[] = {{"LProf1", "Prof:", "wwDBLookupComboDlgProfes", TipoRecurso::Prof},
                    {"LGrupo1", "Grupo:", "wwDBLookupComboDlgGrupos", TipoRecurso::Grup},
                    {"LAula1", "Aula:", "wwDBLookupComboDlgAulas", TipoRecurso::Aula}};
    // The order teacher, group, room must match the numeric values of TipoRecurso, since the list
    // of the shown resource is picked by that value below, and Datos reads the three by position.
    for (int k = 0; k < 3; ++k) {
        patrones_[k] = ListaEditable(patrones[k].nombre, p, DeRecursos(patrones[k].tipo));
        patrones_[k]->setCurrentText(QStringLiteral("*"));
        g->addWidget(Etiqueta(patrones[k].etiqueta, patrones[k].titulo, p), 3 + k, 0);
        g->addWidget(patrones_[k], 3 + k, 1, 1, 3);
    }
    // Only the list of the shown resource starts with its abbreviation; the others keep "*", and
    // all three do when the resource is not in use.
    if (RecursoEnUso(tipo, recurso))
        patrones_[static_cast<int>(tipo)]->setCurrentText(QDesdeAnsi(M().recursos(tipo)[static_cast<std::size_t>(recurso)].ABREV.str()));
    auto* texto = Etiqueta("LTexto", "Poner 0 en d\xED" "as o en horas para que el cambio afecte a toda la banda", p);
    texto->setWordWrap(true);
    g->addWidget(texto, 6, 0, 1, 5);
    g->addWidget(Boton("BOKdh", "&OK", DiasHoras), 7, 1);
    g->addWidget(Boton("BCancelardh", "&Cancelar", Cancelar), 7, 3);
    return p;
}

QWidget* TFormIntercambiar::PaginaProfesores() {
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("TabTextoLibre"));
    auto* g = new QGridLayout(p);
    for (int k = 0; k < 2; ++k) {
        const std::string n = std::to_string(k + 1);
        // Each block takes three rows and leaves one free: the first uses rows 0 to 2, "con" sits
        // in row 3 and the second uses rows 4 to 6.
        const int fila = k * 4;
        lineas_[k][0] = ListaEditable(("wwDBLookupComboDlgNomAsg" + n).c_str(), p, DeNombresAsig);
        lineas_[k][1] = ListaEditable(("wwDBLookupComboDlgGrupos" + n).c_str(), p, DeRecursos(TipoRecurso::Grup));
        lineas_[k][2] = ListaEditable(("wwDBLookupComboDlgProfes" + n).c_str(), p, DeRecursos(TipoRecurso::Prof));
        g->addWidget(Etiqueta(("LAsignatura" + n).c_str(), "Asignatura:", p), fila, 0);
        g->addWidget(lineas_[k][0], fila, 1);
        g->addWidget(Etiqueta(k == 0 ? "LGrupo" : "LGrupo2", "Grupo:", p), fila + 1, 0);
        g->addWidget(lineas_[k][1], fila + 1, 1);
        g->addWidget(Etiqueta(("LdeProfesor" + n).c_str(), "de profesor:", p), fila + 2, 0);
        g->addWidget(lineas_[k][2], fila + 2, 1);
    }
    g->addWidget(Etiqueta("Lcon2", "con", p), 3, 0);
    g->addWidget(Boton("BOKProfes", "&OK", Profesores), 8, 0);
    g->addWidget(Boton("BCancelarProfes", "&Cancelar", Cancelar), 8, 1);
    return p;
}

TDatosIntercambio TFormIntercambiar::Datos() const {
    TDatosIntercambio d;
    // Days and periods go back to counting from 0, so a 0 typed for the whole band becomes -1 and
    // day 1 becomes 0.
    d.Dia1 = dias_[0]->value() - 1;
    d.Dia2 = dias_[1]->value() - 1;
    d.Hora1 = horas_[0]->value() - 1;
    d.Hora2 = horas_[1]->value() - 1;
    Asignar(d.TextoProfI, patrones_[0]);
    Asignar(d.TextoGrupI, patrones_[1]);
    Asignar(d.TextoAulaI, patrones_[2]);
    // The order subject, group, teacher repeats that of lineas_ in PaginaProfesores; changing one
    // without the other would put names in the wrong fields.
    Texto<11>* textos[2][3] = {{&d.TextoAsig1, &d.TextoGrup1, &d.TextoProf1}, {&d.TextoAsig2, &d.TextoGrup2, &d.TextoProf2}};
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j) Asignar(*textos[k][j], lineas_[k][j]);
    return d;
}

namespace {

// The session at the frame's current cell, else the one the typed names
// find; -1 when none.
int SesionParaMarcar(TMarcoSoluc& marco, int dia, int media, int entidad) {
    int s = SesionEnCelda(marco.recursos(), entidad, dia, media, CeldaActualCompartida().banda);
    const TFichaSesion& f = FichaSesion();
    // The search by names runs only if at least one name is typed, so a wholly blank form does not
    // look for a session.
    if (s < 0 && !(f.TextoAsig.vacio() && f.TextoGrup.vacio() && f.TextoProf.vacio() && f.TextoAula.vacio()))
        s = BuscarSesionPorNombres(0);
    return s;
}

// After an operation that moved rings: the displaced ones to the
// generator when asked, the view repainted.
void Tras(TMarcoSoluc& marco, int respuesta) {
    // The request to the generator is emitted before the view is refreshed. The refresh is done
    // for each outcome, but editado is emitted only if something was done and not rejected.
    if (respuesta == CambiosGenerar) emit marco.generar(QStringLiteral("PonerDesplazadas"));
    marco.RefrescaSoluc();
    if (respuesta != SinOperacion && respuesta != PuertoCambiosManual::CambiosRechazados) emit marco.editado();
}

}  // namespace

// The box opens on any cell: the listed sessions are permuted from
// wherever the user stands; only "&Marcar" needs a session at the cell.
void PermutarEnMarco(TMarcoSoluc& marco) {
    int dia = 0, media = 0, entidad = -1;
    if (!marco.edicion()->CeldaActual(dia, media, entidad)) return;
    EvaluarSolucion();
    LimpiaCambios(1);
    // Looked up before the dialog opens, since it decides whether the mark button is enabled and
    // is the session marked afterwards.
    const int s = SesionParaMarcar(marco, dia, media, entidad);
    TFormPermutar dialogo(s >= 0, &marco);
    TraducirVentana(&dialogo, RutaArchivoIdioma());
    switch (dialogo.exec()) {
        case TFormPermutar::Limpiar:
            VaciarListaPermutar();
            marco.RefrescaSoluc();
            break;
        case TFormPermutar::Marcar:
            // The button is enabled only with a session, so s is not negative here. Day and
            // half-slot become one position in the week: with 12 halves a day, day 2 and half 3
            // give 2 * 12 + 3 = 27.
            MarcarPermutar(s, dia * MediasPorDia() + media);
            // Marking moves no session, so repainting the visible grid is enough and the solution
            // is not refreshed.
            marco.rejilla(marco.tipoVista())->viewport()->update();
            break;
        case TFormPermutar::Permutar: {
            const int r = Permutar();
            // If nothing was permuted, the frame is left as it is, without a refresh.
            if (r != SinOperacion) Tras(marco, r);
            break;
        }
        default: break;
    }
}

void IntercambiarEnMarco(TMarcoSoluc& marco) {
    int dia = 0, media = 0, entidad = -1;
    if (!marco.edicion()->CeldaActual(dia, media, entidad)) return;
    EvaluarSolucion();
    LimpiaCambios(1);
    TFormIntercambiar dialogo(marco.recursos(), entidad, dia, media, &marco);
    TraducirVentana(&dialogo, RutaArchivoIdioma());
    const int resultado = dialogo.exec();
    // The dialog still exists after exec, so its fields can be read. They are read on cancelling
    // too, but then go unused.
    const TDatosIntercambio datos = dialogo.Datos();
    int r = SinOperacion;
    if (resultado == TFormIntercambiar::DiasHoras) {
        r = IntercambiarDiasHoras(datos);
    } else if (resultado == TFormIntercambiar::Profesores) {
        r = IntercambiarProfesores(datos);
        // A teacher swap that did nothing leaves at once, while a cancelled dialog or an idle day
        // swap goes on to Tras, which refreshes without emitting editado.
        if (r == SinOperacion) return;
        if (r != PuertoCambiosManual::CambiosRechazados) {
            // The lines changed teacher: their table follows, and the data are to be saved.
            if (DataMod && DataMod->FDConnection.Conectada()) ModeloATablaAsig(*DataMod);
            Horario().DatosModificados = true;
        }
    }
    Tras(marco, r);
}

}  // namespace medranto
