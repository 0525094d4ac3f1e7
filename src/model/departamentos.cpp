/*
 * Turns the lines of a department into subject lines of the model, and joins subject lines into
 * department lines. In the first direction Comprobar checks each active line and fills the group
 * lists of its Linea, from which Expandir makes new lines held aside. Only when no line has a
 * fault does PonerLinea write them to the model, followed by PonerPlan for the lines with an
 * undetermined teacher. In the other direction AsigADepart gathers the lines of equal subject,
 * level, course and sessions, one group at a time. Both directions report how much found no room
 * instead of stopping at it.
 */
#include "model/departamentos.h"

#include <algorithm>
#include <cstring>

#include "model/codigos.h"
#include "model/errores_entrada.h"

namespace medranto {

namespace {

constexpr const char* kTabla = "DEPART";

// True only for an index into Profes: the marks for an empty and an undetermined teacher fail it.
bool EsProfesor(int32_t id) { return id >= 0 && id < IdIndeterminado && id < MaxProfes; }

// The groups in use of a level (and course, when given), in model order.
std::vector<int32_t> GruposDe(const char* nivel, const char* curso) {
    std::vector<int32_t> ids;
    const TModelo& m = M();
    for (int g = 0; g < std::min(m.NumGrupos, MaxGrupos); ++g) {
        const TRecurso& r = m.Grupos[static_cast<std::size_t>(g)];
        if (r.id == IdVacio || r.id >= IdIndeterminado || std::strcmp(r.NIVEL.str(), nivel) != 0) continue;
        if (curso && std::strcmp(r.CURSO.str(), curso) != 0) continue;
        // The result holds indices into Grupos, which the callers use directly.
        ids.push_back(g);
    }
    return ids;
}

// The working data of one department line. Comprobar fills the lists and Expandir reads them, so
// the check must run first. An empty listados means that the line names no group, and then all
// those of its level and course count. d refers to the record in the model and is not a copy.
struct Linea {
    const TAsigDepart& d;
    int n;  // its line number
    std::vector<int32_t> delNivelCurso, listados;
    std::array<std::vector<int32_t>, 10> deProfesor;

    void Falta(int item, const char* clave, const char* defecto) const {
        // The row passed is n - 1, while n itself goes into the %d of the text.
        AnotarMensaje(kTabla, n - 1, item, clave, defecto, n);
    }
};

// True when a group is named twice.
bool Repetido(std::vector<int32_t> grupos) {
    // Sorting brings equal groups side by side. It works on a copy because the caller's list must
    // keep its order, in which Expandir hands the groups out.
    std::sort(grupos.begin(), grupos.end());
    return std::adjacent_find(grupos.begin(), grupos.end()) != grupos.end();
}

// The checks of the line's teachers; the sum of their group counts. Each
// group is taught by one teacher: a group named twice (in the line's list,
// or for two teachers) would get two subject lines and leave another group
// of the line without any.
int64_t ComprobarProfesores(Linea& l) {
    const TAsigDepart& d = l.d;
    int64_t suma = 0;
    std::vector<int32_t> nombrados;
    for (std::size_t t = 0; t < 10; ++t) {
        // A slot without a teacher is passed over with its count, so a number left there does not
        // enter the sum.
        if (!EsProfesor(d.profs[t])) continue;
        suma += d.NGR[t];
        l.deProfesor[t] = LeerListaGrupos(d.NIVEL.str(), d.CURSO.str(), d.GR[t].str());
        const auto& suyos = l.deProfesor[t];
        // A teacher may have a count without names, and Expandir then picks the groups. Once names
        // are given they must agree with it: a count of 3 with "A,B" is a fault, and so is "A,B,X"
        // when X is no group of the course, since LeerListaGrupos drops it.
        if (d.NGR[t] < 0 || (!suyos.empty() && static_cast<std::size_t>(d.NGR[t]) != suyos.size()))
            l.Falta(10, "SErrNumGruposProfDepart", "N\xBA de grupos err\xF3neo en un profesor en l\xEDnea n\xBA %d");
        // Needed only when the line has a list of its own; otherwise LeerListaGrupos has already
        // limited the groups to the level and course.
        for (int32_t g : suyos)
            if (!l.listados.empty() && std::find(l.listados.begin(), l.listados.end(), g) == l.listados.end())
                l.Falta(9, "SErrGrupoNoExisteProfDepart", "Grupo no existe en un profesor en l\xEDnea n\xBA %d");
        nombrados.insert(nombrados.end(), suyos.begin(), suyos.end());
    }
    if (Repetido(l.listados) || Repetido(nombrados))
        l.Falta(9, "SErrGrupoRepetidoDepart", "Grupo repetido en l\xEDnea n\xBA %d");
    return suma;
}

// The checks of one line; true when it has no fault.
bool Comprobar(Linea& l) {
    // The result comes from comparing the fault counter before and after, so the checks in between
    // need not pass on a result of their own.
    const int antes = ErroresEncontrados;
    const TAsigDepart& d = l.d;
    RecordarRegistroDeFalta(kTabla, l.n - 1, d.id);  // the fault list's jump finds the line by it
    const std::size_t enNivel = GruposDe(d.NIVEL.str(), nullptr).size();
    l.delNivelCurso = GruposDe(d.NIVEL.str(), d.CURSO.str());
    l.listados = LeerListaGrupos(d.NIVEL.str(), d.CURSO.str(), d.GRUPOS.str());
    if (enNivel == 0) {
        l.Falta(1, "SErrNivelDepart", "Nivel desconocido en l\xEDnea n\xBA %d");
        // Without a known level, or a course below, there are no groups for the remaining checks
        // to count against.
        return false;
    }
    if (l.delNivelCurso.empty()) {
        l.Falta(2, "SErrCursoDepart", "Curso desconocido en l\xEDnea n\xBA %d");
        return false;
    }
    // The number of groups the line really has: those it names, or all of its level and course
    // when it names none.
    const std::size_t grupos = l.listados.empty() ? l.delNivelCurso.size() : l.listados.size();
    if (d.NGRUPOS < 0 || static_cast<std::size_t>(d.NGRUPOS) != grupos) {
        l.Falta(7, "SErrNumGruposDepart", "N\xBA de grupos err\xF3neo en l\xEDnea n\xBA %d");
        // With named groups a wrong count ends the check here; without them it goes on and notes
        // further faults too.
        if (!l.listados.empty()) return false;
    }
    // Compared with the groups found and not with NGRUPOS, so a wrong NGRUPOS does not by itself
    // cause this second fault.
    if (ComprobarProfesores(l) != static_cast<int64_t>(grupos))
        l.Falta(10, "SErrSumaGruposProfDepart",
                "Suma de grupos de profesores distinta de n\xBA de grupos en l\xEDnea n\xBA %d");
    const int h = LeerMediasHoras(d.NHORAS.str());
    if (h < 1 || h > M().mediasSemana())
        l.Falta(5, "SErrNHIncorr", "N\xBA de horas incorrecto en l\xEDnea n\xBA %d");
    const std::string sesi = d.SESI.str();
    // Adds up the pattern in half hours: a digit counts twice its value and the half sign one. A
    // pattern of 2, 1 and a half sign gives 4 + 2 + 1 = 7, to be compared with h.
    int total = 0;
    bool antesDe = false;
    for (std::size_t i = 0; i < sesi.size(); ++i) {
        const auto c = static_cast<unsigned char>(sesi[i]);
        if (c == MediaHora) {
            // A half sign needs a digit before it, so one at the start or right after another half
            // sign is noted.
            antesDe |= i == 0 || static_cast<unsigned char>(sesi[i - 1]) == MediaHora;
            ++total;
        } else {
            total += 2 * (c - '0');
        }
    }
    if (antesDe)
        comprobacion::AnotarTexto(kTabla, l.n - 1, 6, "SErrAntesDe",
                                  "En sesiones. Antes del '\xBD' debe haber un n\xFAmero (0,1,2..)");
    if (total != h) l.Falta(6, "SErrTotSes", "Total de sesiones diferente de n\xBA de horas. L\xEDnea n\xBA %d");
    // Asks for the sessions 0 to 14 at most. If all fifteen exist the count ends at 15, which is
    // enough to know that there are more than 14.
    int sesiones = 0;
    while (sesiones <= 14 && ObtenerDuracionSesion(d.SESI.str(), sesiones)) ++sesiones;
    if (sesiones > 14) l.Falta(6, "SErrDemaSes", "Demasiadas sesiones (m\xE1s de 14) en l\xEDnea n\xBA %d");
    if (d.TIPO != 0 && d.TIPO != ' ' && d.TIPO != 'G' && d.TIPO != 'B' && d.TIPO != 'F')
        l.Falta(7, "SErrTipoIncorr", "Tipo incorrecto (' ' o 'G' o 'B' o 'F') en l\xEDnea n\xBA %d");
    return ErroresEncontrados == antes;
}

// With PROFINDET each group's line gets "*" instead of the teacher of slot t, and the candidates
// reach the model through PonerPlan. The id is left unset, since PonerLinea decides which record
// is used.
TAsignatura LineaNueva(const TAsigDepart& d, int32_t grupo, std::size_t t) {
    TAsignatura a;
    a.IdNomAsig = d.nomAsig;
    a.ASIG = d.ASIG;
    a.NHORAS.asignar(d.NHORAS.str());
    a.SESI.asignar(d.SESI.str());
    a.TIPO = d.TIPO;
    a.IdGrupo = grupo;
    a.GRUP = M().Grupos[static_cast<std::size_t>(grupo)].ABREV;
    a.IdProf = d.PROFINDET ? IdIndeterminado : d.profs[t];
    a.PROF.asignar(d.PROFINDET ? "*" : d.PR[t].str());
    return a;
}

// A line without faults: first the groups named for each teacher, then the
// rest of each teacher's count from the groups still available.
void Expandir(const Linea& l, std::vector<TAsignatura>& nuevas) {
    // The groups still to give, used up along the way. Names go first for all teachers, so that
    // nobody gets by count a group named for a later one. With A, B and C, a first teacher with
    // count 2 and no names and a second naming A, the second gets A and the first B and C.
    std::vector<int32_t> libres = l.listados.empty() ? l.delNivelCurso : l.listados;
    for (std::size_t t = 0; t < 10; ++t) {
        if (!EsProfesor(l.d.profs[t])) continue;
        for (int32_t g : l.deProfesor[t]) {
            nuevas.push_back(LineaNueva(l.d, g, t));
            if (auto it = std::find(libres.begin(), libres.end(), g); it != libres.end()) libres.erase(it);
        }
    }
    for (std::size_t t = 0; t < 10; ++t) {
        if (!EsProfesor(l.d.profs[t])) continue;
        // Starts at the number already given by name. In a line without faults that number equals
        // the count wherever names exist, so only teachers without names get groups here.
        for (int k = static_cast<int>(l.deProfesor[t].size()); k < l.d.NGR[t] && !libres.empty(); ++k) {
            nuevas.push_back(LineaNueva(l.d, libres.front(), t));
            libres.erase(libres.begin());
        }
    }
}

// The subject line a new line of the run gives its teacher to: one of the
// same subject name and group not taken yet in this run, of the same
// session pattern when there is one; -1 when none. A line taken once keeps
// that teacher: a second new line of the subject and group never takes
// the teacher from the first.
int LineaQueToma(const TAsignatura& nueva, const std::vector<bool>& tomadas) {
    int misma = -1;
    for (int i = 0; i < MaxAsig; ++i) {
        const TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(i)];
        if (a.id == IdVacio || a.IdNomAsig != nueva.IdNomAsig || a.IdGrupo != nueva.IdGrupo || tomadas[static_cast<std::size_t>(i)])
            continue;
        if (a.SESI == nueva.SESI) return i;
        if (misma < 0) misma = i;
    }
    return misma;
}

// The line that LineaQueToma finds takes the teacher; else the first free
// record takes the line. False when no record is free.
bool PonerLinea(const TAsignatura& nueva, std::vector<bool>& tomadas) {
    TModelo& m = M();
    if (const int i = LineaQueToma(nueva, tomadas); i >= 0) {
        TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(i)];
        // Only the teacher changes: hours, sessions and the other data of the existing line stay
        // as they are.
        a.IdProf = nueva.IdProf;
        a.PROF = nueva.PROF;
        tomadas[static_cast<std::size_t>(i)] = true;
        return true;
    }
    for (int i = 0; i < MaxAsig; ++i) {
        TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(i)];
        if (a.id != IdVacio) continue;
        a = nueva;
        // The copied line carries no index of its own, and LineaQueToma and the search for a free
        // record both go by id.
        a.id = i;
        m.NumAsig = std::max(m.NumAsig, i + 1);
        // Marked like a line taken over, so that a second new line of the same subject and group
        // gets another record instead of replacing this teacher.
        tomadas[static_cast<std::size_t>(i)] = true;
        return true;
    }
    return false;
}

// The plan entry of a line of candidate teachers. False when no entry is free.
bool PonerPlan(const TAsigDepart& d) {
    TModelo& m = M();
    auto profesores = [&d](TAsigProf& p) {
        for (std::size_t t = 0; t < 10; ++t) {
            p.profs[t] = d.profs[t];
            p.PR[t] = d.PR[t];
            // Held within the 8 bits of the field: a count of 300 becomes 255.
            p.NGR[t] = static_cast<uint8_t>(std::clamp(d.NGR[t], 0, 255));
        }
    };
    for (int i = 0; i < MaxAsigProf; ++i) {
        TAsigProf& p = m.AsigProfs[static_cast<std::size_t>(i)];
        // Subject, level and course identify an entry. One that exists has its ten teachers
        // replaced whole, so running again adds no second entry.
        if (p.id == IdVacio || p.nomAsig != d.nomAsig || !(p.NIVEL == d.NIVEL.str()) || !(p.CURSO == d.CURSO.str())) continue;
        profesores(p);
        return true;
    }
    for (int i = 0; i < MaxAsigProf; ++i) {
        TAsigProf& p = m.AsigProfs[static_cast<std::size_t>(i)];
        if (p.id != IdVacio) continue;
        p.id = i;
        p.ASIG = d.ASIG;
        p.nomAsig = d.nomAsig;
        p.NIVEL.asignar(d.NIVEL.str());
        p.CURSO.asignar(d.CURSO.str());
        profesores(p);
        m.NumAsigProf = std::max(m.NumAsigProf, i + 1);
        return true;
    }
    return false;
}

// A line whose subject is empty or still the placeholder of a fresh row
// ("." or "-") names no subject: it makes no subject line.
bool SinAsignatura(const TAsigDepart& d) { return d.ASIG.vacio() || d.ASIG == "." || d.ASIG == "-"; }

// The active lines of the department that name a subject.
std::vector<int> LineasActivas(const std::string& depart) {
    std::vector<int> ids;
    const TModelo& m = M();
    for (int i = 0; i < MaxAsigDepart; ++i) {
        const TAsigDepart& d = m.AsigDeparts[static_cast<std::size_t>(i)];
        // The department is compared as exact text, and a line without MARCA is left out of both
        // the check and the creation.
        if (d.id != IdVacio && d.MARCA && depart == d.DEPART.str() && !SinAsignatura(d)) ids.push_back(i);
    }
    return ids;
}

// Appends to a fixed text only what fits whole; false when it does not.
template <std::size_t N>
bool Anadir(Texto<N>& texto, const std::string& cola) {
    const std::string nuevo = texto.str() + cola;
    // At most N - 1 characters are let in: with N = 11 and 9 characters present, adding ",B" would
    // make 11 and is refused, with the text unchanged.
    if (nuevo.size() >= N) return false;
    texto.asignar(nuevo.c_str());
    return true;
}

bool LineaAFundir(const TAsignatura& a, const std::string& depart, const std::string& filtro,
                  const std::vector<int32_t>& seleccion) {
    // The bounds on IdGrupo matter to AsigADepart, which uses it as an index into Grupos right
    // after this test.
    if (a.id == IdVacio || a.IdNomAsig == IdVacio || a.IdGrupo < 0 || a.IdGrupo >= std::min(IdIndeterminado, MaxGrupos))
        return false;
    // With a department given, the selection of line ids alone decides and filtro is not looked
    // at.
    if (!depart.empty()) return std::find(seleccion.begin(), seleccion.end(), a.id) != seleccion.end();
    // Without a department the one of the teacher is used, so the line needs a teacher found in
    // Profes. An empty filtro then accepts any department.
    if (!EsProfesor(a.IdProf)) return false;
    return filtro.empty() || filtro == M().Profes[static_cast<std::size_t>(a.IdProf)].DEPART.str();
}

// One more group (and its teacher) of an existing department line.
int SumarGrupo(TAsigDepart& d, const TAsignatura& a, const std::string& letra) {
    // A group already listed is not added again, so its count and hours do not go in twice.
    // AsigADepart does not call this with an empty letter.
    if (std::strchr(d.GRUPOS.str(), letra[0])) return 0;
    if (!Anadir(d.GRUPOS, "," + letra)) return 1;  // the group is left out whole
    int omitidos = 0;
    ++d.NGRUPOS;
    // Half hours are brought to whole hours and a remaining half is dropped: 7 halves add 3.
    d.THORAS += LeerMediasHoras(a.NHORAS.str()) / 2;
    for (std::size_t t = 0; t < 10; ++t)
        if (d.profs[t] == a.IdProf) {
            ++d.NGR[t];
            return omitidos + (Anadir(d.GR[t], "," + letra) ? 0 : 1);
        }
    // Starts only after all ten slots were searched for the teacher, so that nobody is entered
    // twice when a free slot comes before their own.
    for (std::size_t t = 0; t < 10; ++t)
        if (d.profs[t] == IdVacio) {
            d.profs[t] = a.IdProf;
            d.PR[t] = a.PROF;
            d.NGR[t] = 1;
            return omitidos + (Anadir(d.GR[t], letra) ? 0 : 1);
        }
    // All ten slots belong to other teachers: the group stays in the line without its teacher and
    // counts as one omission.
    return omitidos + 1;
}

void LineaDepartNueva(TAsigDepart& d, int id, const TAsignatura& a, const std::string& departamento,
                      const TRecurso& grupo) {
    d = TAsigDepart{};
    // IdVacio marks a slot as free, which is how SumarGrupo finds room for a further teacher.
    d.profs.fill(IdVacio);
    d.id = id;
    d.DEPART.asignar(departamento.c_str());
    d.ASIG = a.ASIG;
    d.nomAsig = a.IdNomAsig;
    d.NIVEL.asignar(grupo.NIVEL.str());
    d.CURSO.asignar(grupo.CURSO.str());
    d.NHORAS.asignar(a.NHORAS.str());
    d.SESI.asignar(a.SESI.str());
    d.TIPO = a.TIPO;
    d.NGRUPOS = 1;
    d.THORAS = LeerMediasHoras(a.NHORAS.str()) / 2;
    d.GRUPOS.asignar(grupo.GRUPO.str());
    d.profs[0] = a.IdProf;
    d.PR[0] = a.PROF;
    d.NGR[0] = 1;
    d.GR[0].asignar(grupo.GRUPO.str());
}

}  // namespace

int AsigADepart(const std::string& depart, const std::string& filtro, const std::vector<int32_t>& seleccion) {
    TModelo& m = M();
    int omitidos = 0;
    for (int i = 0; i < std::min(m.NumAsig, MaxAsig); ++i) {
        const TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(i)];
        if (!LineaAFundir(a, depart, filtro, seleccion)) continue;
        const TRecurso& grupo = m.Grupos[static_cast<std::size_t>(a.IdGrupo)];
        // IdProf can be used as an index here because LineaAFundir has checked it whenever depart
        // is empty.
        const std::string departamento = depart.empty() ? m.Profes[static_cast<std::size_t>(a.IdProf)].DEPART.str() : depart;
        // One pass looks for both the line to join and the first free record. The free one is used
        // only if no equal line turns up, so each combination is gathered in one line.
        int libre = -1, igual = -1;
        for (int k = 0; k < MaxAsigDepart && igual < 0; ++k) {
            const TAsigDepart& d = m.AsigDeparts[static_cast<std::size_t>(k)];
            if (d.id == IdVacio) {
                if (libre < 0) libre = k;
            } else if (d.ASIG == a.ASIG && d.NIVEL == grupo.NIVEL.str() && d.CURSO == grupo.CURSO.str() && d.SESI == a.SESI.str()) {
                igual = k;
            }
        }
        if (igual >= 0)
            omitidos += grupo.GRUPO.vacio() ? 0 : SumarGrupo(m.AsigDeparts[static_cast<std::size_t>(igual)], a, grupo.GRUPO.str());
        else if (libre >= 0)
            LineaDepartNueva(m.AsigDeparts[static_cast<std::size_t>(libre)], libre, a, departamento, grupo);
        else
            ++omitidos;
    }
    // Counted anew as one past the last record in use, gaps included: records 0 and 3 alone give
    // 4.
    m.NumAsigDepart = 0;
    for (int k = 0; k < MaxAsigDepart; ++k)
        if (m.AsigDeparts[static_cast<std::size_t>(k)].id != IdVacio) m.NumAsigDepart = k + 1;
    return omitidos;
}

// Gives the groups in the order of the list. "A, B,,XY" yields A and B when the course has them:
// spaces are trimmed, and empty, longer or unknown names are dropped without a fault. A letter
// written twice gives its group twice, which Repetido depends on.
std::vector<int32_t> LeerListaGrupos(const char* nivel, const char* curso, const char* lista) {
    std::vector<int32_t> ids;
    const std::string texto = lista;
    std::size_t inicio = 0;
    // The <= lets the piece after the last comma be read; there coma is the text's size and the
    // next start lies beyond it, which ends the loop.
    while (inicio <= texto.size()) {
        const std::size_t coma = std::min(texto.find(',', inicio), texto.size());
        std::string letra = texto.substr(inicio, coma - inicio);
        // A piece of blanks only becomes empty here, and the erase after it then works from
        // position 0.
        letra.erase(0, letra.find_first_not_of(' '));
        letra.erase(letra.find_last_not_of(' ') + 1);
        if (letra.size() == 1)
            for (int32_t g : GruposDe(nivel, curso))
                if (letra == M().Grupos[static_cast<std::size_t>(g)].GRUPO.str()) {
                    ids.push_back(g);
                    break;
                }
        inicio = coma + 1;
    }
    return ids;
}

ResultadoDepart CrearAsignaturasDeDepart(const std::string& depart, const std::function<int(int id)>& fila) {
    ResultadoDepart r;
    comprobacion::Cabecera("SErrDepart", "EN DEPARTAMENTOS", kTabla);
    std::vector<TAsignatura> nuevas;
    for (int id : LineasActivas(depart)) {
        Linea l{M().AsigDeparts[static_cast<std::size_t>(id)], fila(id), {}, {}, {}};
        // Comprobar stands first so that it runs even after an earlier fault, and one run reports
        // the faults of all lines.
        r.errores = !Comprobar(l) || r.errores;
        // After the first fault nothing more is expanded, as the lines gathered will not be
        // written.
        if (!r.errores) Expandir(l, nuevas);
    }
    // No subject line or plan entry has been written up to here, so a fault in one line leaves
    // those of the whole department untouched.
    if (r.errores) {
        comprobacion::AnotarTexto(kTabla, -1, -1, "SHayErrorDepart", "Hay errores. No se han creado las asignaturas.");
        return r;
    }
    // Shared by all new lines of the run, so that no record is given to two of them.
    std::vector<bool> tomadas(MaxAsig, false);
    // A line that only passed its teacher to an existing one counts as created too. The loop goes
    // on when no record is free, since a later line may still find an existing one to take.
    for (const TAsignatura& a : nuevas) (PonerLinea(a, tomadas) ? r.creadas : r.sinSitio)++;
    // The plan entries follow the subject lines. The same department lines come up again, as
    // nothing in between changes AsigDeparts.
    for (int id : LineasActivas(depart))
        if (M().AsigDeparts[static_cast<std::size_t>(id)].PROFINDET && !PonerPlan(M().AsigDeparts[static_cast<std::size_t>(id)]))
            ++r.sinSitio;
    return r;
}

}  // namespace medranto
