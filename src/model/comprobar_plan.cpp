/*
 * Checks the teacher plan, whose lines give a subject, level and course with teachers and group
 * counts in ten columns, and compares it with the subject lines whose teacher starts with "*".
 * ComprobarAsigProf numbers the rows first, because the later steps read FilaAsigProf for the line
 * they report, and then checks the plan lines in turn. A subject line is tied to the plan through
 * its group, whose level and course, together with the subject, select the plan line.
 */
#include "model/comprobar_plan.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/errores_entrada.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

const char* const kTabla = "ASIGPROF";

// Both counts are clamped so that the loops, and the vector sized by NumPlan, stay within the
// tables.
int NumLineas() { return std::clamp(M().NumAsig, 0, MaxAsig); }
int NumPlan() { return std::clamp(M().NumAsigProf, 0, MaxAsigProf); }

bool ProfIndeterminado(const TAsignatura& a) { return a.id != IdVacio && a.PROF[0] == '*'; }

bool MismoNivelCurso(const TAsigProf& p, const TRecurso& g) { return p.NIVEL == g.NIVEL && p.CURSO == g.CURSO; }

// One group in use must match level and course together; a level from one group and a course from
// another do not count.
bool ExisteNivelCurso(const TAsigProf& p) {
    const auto& grupos = M().Grupos;
    return std::any_of(grupos.begin(), grupos.begin() + std::clamp(M().NumGrupos, 0, MaxGrupos),
                       [&](const TRecurso& g) { return g.id != IdVacio && MismoNivelCurso(p, g); });
}

int ProfesoresListados(const TAsigProf& p) {
    return static_cast<int>(std::count_if(p.PR.begin(), p.PR.end(), [](const Texto<11>& t) { return !t.vacio(); }));
}

int SumaGrupos(const TAsigProf& p) {
    int suma = 0;
    // Added up in an int because a uint8_t total would wrap: 200 + 100 must give 300, not 44.
    for (uint8_t n : p.NGR) suma += n;
    return suma;
}

// Lines of one connection are taught at once, each by its own teacher of the
// plan line: a connection with more such lines than teachers is a fault.
void ComprobarConexiones(const TAsigProf& p, int linea) {
    std::vector<int> cuenta(MaxConex, 0);
    for (int i = 0; i < NumLineas(); ++i) {
        const TAsignatura& a = M().Asignaturas[i];
        // The range test protects the index into cuenta; a line whose number falls outside is not
        // counted.
        if (!ProfIndeterminado(a) || !(a.ASIG == p.ASIG) || a.NCON < 0 || a.NCON >= MaxConex) continue;
        const TRecurso* g = comprobacion::GrupoPorAbrev(a.GRUP.str());
        if (g && MismoNivelCurso(p, *g)) ++cuenta[a.NCON];
    }
    const int profes = ProfesoresListados(p);
    for (int n = 0; n < MaxConex; ++n) {
        // Three "*" lines in connection 7 against two listed teachers give 3 > 2 and a row, while
        // two lines pass. A connection without lines has 0, which cannot exceed the number of
        // teachers.
        if (cuenta[n] <= profes) continue;
        std::string texto = Traducir("SNoSufProfes", "No hay suficientes profesores para la conexi\xF3n");
        texto += " " + std::to_string(n) + ".";
        AnotarError(texto.c_str(), kTabla, linea, 0);
    }
}

// How many "*" lines each plan line stands for: a line counts for the first
// plan line of its subject and its group's level and course.
std::vector<int> LineasPorPlan() {
    TModelo& m = M();
    std::vector<int> cuenta(NumPlan(), 0);
    for (int i = 0; i < NumLineas(); ++i) {
        const TAsignatura& a = m.Asignaturas[i];
        const TRecurso* g = ProfIndeterminado(a) ? comprobacion::GrupoPorAbrev(a.GRUP.str()) : nullptr;
        // c is -1 for a line with a fixed teacher or without a known group, and such a line counts
        // nowhere. The index below relies on BuscarLineaPlan giving positions under NumPlan().
        const int c = g ? comprobacion::BuscarLineaPlan(a.ASIG.str(), *g) : -1;
        if (c >= 0) ++cuenta[c];
    }
    return cuenta;
}

void CruzarPlanConLineas() {
    // Counted once for the whole plan, since LineasPorPlan goes through all the subject lines.
    const std::vector<int> cuenta = LineasPorPlan();
    for (int j = 0; j < NumPlan(); ++j) {
        TAsigProf& p = M().AsigProfs[j];
        if (p.id == IdVacio) continue;
        // FilaAsigProf counts from one and the reported line from zero; the texts add the one
        // back.
        const int linea = FilaAsigProf[j] - 1;
        for (int s = 0; s < 10; ++s) {
            // Trimmed before the skip, so columns without groups are trimmed too, and before the
            // empty test, so a text of blanks counts as empty. A column with zero groups gets no
            // row, whatever teacher it names.
            RecortarDerecha(p.PR[s].data());
            if (p.NGR[s] == 0) continue;
            if (p.PR[s].vacio())
                AnotarMensaje(kTabla, linea, 0, "SErrSinProfCol", "Sin profesor en columna %d, l\xEDnea %d.", s + 1,
                              linea + 1);
            if (BuscarRecursoPorAbrev(TipoRecurso::Prof, p.PR[s].str(), -1) == IdVacio)
                AnotarMensaje(kTabla, linea, 1, "SErrProfDescCol", "Profesor desconocido en columna %d l\xEDnea %d.",
                              s + 1, linea + 1);
        }
        // The groups given out in the plan must equal the "*" lines that need a teacher: columns
        // with 2 and 1 groups make 3, so four such lines give a row showing 3 and 4.
        if (cuenta[j] != SumaGrupos(p))
            AnotarMensaje(kTabla, linea, 0, "SErrSimGrupIncorr",
                          "Suma de grupos en l\xEDnea %d incorrecto (puestos: %d; en asignaturas:%d)", linea + 1,
                          SumaGrupos(p), cuenta[j]);
    }
}

void ComprobarLineaAsigProf(int c) {
    TAsigProf& p = M().AsigProfs[c];
    if (p.id == IdVacio) return;
    const int linea = FilaAsigProf[c] - 1;
    auto fila = [&](int item, const char* clave, const char* defecto) {
        AnotarMensaje(kTabla, linea, item, clave, defecto, linea + 1);
    };
    // Trimmed first, so that blanks alone count as empty and the searches below get the bare text.
    RecortarDerecha(p.ASIG.data());
    RecortarDerecha(p.NIVEL.data());
    RecortarDerecha(p.CURSO.data());
    if (p.ASIG.vacio()) fila(0, "SErrSinAsig", "Sin asignatura en l\xEDnea n\xBA %d");
    if (p.NIVEL.vacio()) fila(1, "SErrSinNivel", "Sin nivel en l\xEDnea n\xBA %d");
    if (p.CURSO.vacio()) fila(2, "SErrSinCurso", "Sin curso en l\xEDnea n\xBA %d");
    // An empty subject already has its own row above, so it is not looked up as well.
    if (!p.ASIG.vacio() && BuscarNomAsigPorAbrev(p.ASIG.str(), -1) == IdVacio)
        fila(0, "SErrNoExistAsig", "No existe asignatura de l\xEDnea n\xBA %d");
    if (!ExisteNivelCurso(p)) fila(1, "SErrNoExistNivCur", "No existe Nivel/Curso de l\xEDnea n\xBA %d");
    if (SumaGrupos(p) < 1) fila(0, "SErrSinNGrup", "No se ha asignado ning\xFAn N\xBA de grupos en l\xEDnea n\xBA %d");
    if (ProfesoresListados(p) == 0) fila(0, "SErrSinProf", "No se ha asignado ning\xFAn profesor en l\xEDnea n\xBA %d");
    ComprobarConexiones(p, linea);
    if (c == NumPlan() - 1) CruzarPlanConLineas();
}

}  // namespace

void ComprobarAsigProf() {
    TModelo& m = M();
    // Leaves before the numbering and the heading, so a run with checks off or without
    // undetermined teachers adds nothing.
    if (!comprobacion::Activas() || !m.usarProfIndet) return;
    comprobacion::Marca marca;
    comprobacion::NumerarFilas(comprobacion::IdsEnOrden(TablaEntrada::AsigProf), FilaAsigProf, NumPlan(),
                               [&](int i) { return m.AsigProfs[i].id == IdVacio; });
    comprobacion::Cabecera("SErrAsigProf", "EN ASIGNATURAS DE PROFESORES", kTabla);
    for (int c = 0; c < NumPlan(); ++c) ComprobarLineaAsigProf(c);
    // Any nonzero usarProfIndet runs the checks, but just the value 1 also asks for the plan tab
    // to be shown.
    if (m.usarProfIndet == 1)
        Puerto<PuertoComprobaciones>::Actual().MostrarPestanaPlan();
}

}  // namespace medranto
