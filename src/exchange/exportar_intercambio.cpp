/*
 * Fills two exchange databases from the working database and the model. ExportarPropia and
 * ExportarGestion each hand a writing function to ExportarCapa, which prepares the file, connects
 * and runs it as one bulk operation. The own layout copies tables by matching column names, while
 * the management layout adds the rows whose key is not there yet. Both write sessions through
 * EscribirSesiones and FilaDeSesion, and bell schedules from HorasBanda. Rows reach the target
 * through Anadir, except the day-and-period rows that EscribirDiasHoras updates in place.
 */
#include "exchange/exportar_intercambio.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/estado_programa.h"
#include "exchange/bd_intercambio.h"
#include "model/anillos.h"
#include "model/codificacion.h"
#include "model/traduccion.h"
#include "platform/db/base_datos.h"
#include "platform/db/tabla.h"

namespace medranto {

namespace {

// A record of `tabla` addressed by an id that is real (below the two
// sentinels) and within the array; nullptr otherwise.
template <class Arreglo>
const typename Arreglo::value_type* Real(const Arreglo& tabla, int32_t id) {
    // The result points into the model's own array, so it holds only as long as that array is not
    // resized.
    return id >= 0 && id < IdIndeterminado && id < static_cast<int32_t>(tabla.size()) ? &tabla[id] : nullptr;
}

// The first of the ids that is real.
template <class Arreglo>
const typename Arreglo::value_type* PrimeroReal(const Arreglo& tabla, std::initializer_list<int32_t> ids) {
    // The order of the list is the order of preference; callers put the reassigned resource first.
    for (int32_t id : ids)
        if (const auto* r = Real(tabla, id)) return r;
    return nullptr;
}

bool Colocada(const TSesion& s) { return s.hora >= 0 && s.hora < MediasUsadas(); }

// Half-hour count of a management-layout row: a piece that starts on the
// second half of a period counts the half it covers there, the others
// their whole period, the first and last pieces only what they cover.
double MediasDeFila(const TSesion& s) {
    if (!Colocada(s)) return s.duracion;
    // Four pieces on half-slots 1 to 4 of a day count 1, 2, 0 and 1; on half-slots 0 to 3 they
    // count 2, 0, 2 and 0. Both add up to the four halves covered, and the rows with 0 are deleted
    // later by ExportarGestion.
    const bool impar = (s.hora % MediasPorDia()) % 2 == 1;
    const bool sola = s.numPartes <= 1, primera = s.parte == 0, ultima = s.parte == s.numPartes - 1;
    if (sola || (primera && impar) || (ultima && !impar)) return 1;
    return impar ? 0 : 2;
}

std::string Comillas(const std::string& nombre) { return "\"" + nombre + "\""; }

// Appends one row to `tabla`: the named columns take the values.
void Anadir(BaseDatos& bd, const std::string& tabla, const std::vector<std::string>& columnas,
            const std::vector<Valor>& valores) {
    // Names cannot be bound as parameters, so they are quoted into the text, while values go
    // through one mark per column. `valores` must therefore have the length and order of
    // `columnas`; two columns A and B give ("A","B") VALUES (?,?).
    std::string sql = "INSERT INTO " + Comillas(tabla) + " (", marcas;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        sql += (i ? "," : "") + Comillas(columnas[i]);
        marcas += i ? ",?" : "?";
    }
    bd.Ejecutar(sql + ") VALUES (" + marcas + ")", valores, tabla);
}

bool TieneColumna(BaseDatos& bd, const std::string& tabla, std::string_view columna) {
    for (const ColumnaTabla& c : bd.Columnas(tabla))
        if (c.nombre.size() == columna.size() &&
            std::equal(c.nombre.begin(), c.nombre.end(), columna.begin(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                   std::tolower(static_cast<unsigned char>(b)); }))
            return true;
    return false;
}

// Every row of a working-database table, in the order of `indice` (empty:
// as stored), given to `fila` as the cursor on it.
template <class Funcion>
void RecorrerTabla(BaseDatos& trabajo, const std::string& tabla, const std::string& indice, Funcion&& fila) {
    Tabla t(trabajo, tabla, indice);
    t.Abrir();
    // A return inside `fila` ends the work on that row only; the walk goes on with the next one.
    for (t.Primero(); !t.Eof(); t.Siguiente()) fila(t);
    t.Cerrar();
}

bool EsPorElegir(Tabla& t) { return t.Campo("ABREV").ComoTexto() == "*"; }

// Copies a table of the timetable into the same-named exchange table, each
// column into the column of the same name that the exchange table has.
void CopiarTabla(BaseDatos& trabajo, BaseDatos& destino, const std::string& origen, const std::string& indice,
                 const std::string& tabla, bool sinPorElegir) {
    std::vector<std::string> columnas;
    std::vector<int> campos;
    RecorrerTabla(trabajo, origen, indice, [&](Tabla& t) {
        // Columns are matched on the first row and kept for the rest: campos[j] is the source
        // position of columnas[j]. Source columns that the target lacks are dropped. This comes
        // before the "*" test, so it does not matter which row is first.
        if (columnas.empty())
            for (int i = 0; i < t.NumCampos(); ++i)
                if (TieneColumna(destino, tabla, t.Columna(i).nombre)) {
                    columnas.push_back(t.Columna(i).nombre);
                    campos.push_back(i);
                }
        if (sinPorElegir && EsPorElegir(t)) return;
        std::vector<Valor> valores;
        const std::vector<Valor>& fila = t.FilaActual();
        for (int i : campos) valores.push_back(fila[i]);
        Anadir(destino, tabla, columnas, valores);
    });
}

void EscribirMarcos(BaseDatos& bd) {
    // The second schedule is written only when the model uses it. MARCO takes 0 or 1, the same
    // numbers FilaDeSesion puts in `marco`, which ties a session to its schedule.
    const int bandas = M().usarBandas ? 2 : 1;
    for (int b = 0; b < bandas; ++b)
        for (int r = 0; r < MediasPorDia(); r += PasoMedias()) {
            const THoraBanda& fila = HorasBanda[b][r];
            Anadir(bd, "MARCOS", {"HORA", "INICIO", "MINUTOS", "MARCO"},
                   {TextoAnsi(fila.N.str()), TextoAnsi(fila.HORA.str()), Valor::Entero(fila.MinutosDuracion),
                    Valor::Entero(b)});
        }
}

void EscribirSesiones(BaseDatos& bd, const std::string& tabla, bool gestion) {
    // The half-hour count is for the management layout of a timetable with half hours; in the
    // other cases SESIONES is the length in hours.
    const bool medias = gestion && M().usarMediasHoras;
    std::vector<std::string> columnas = {"ASIG", "PROF", "CODGRUPO", "TURNO", "NIVEL", "CURSO", "GRUPO", "AULA"};
    if (gestion) columnas.insert(columnas.end(), {"TAREA", "CCONCIERTO"});
    // The values below are pushed in this same order: 8 texts, the 2 management columns if wanted,
    // then 5 more, so 13 or 15 in all. A column added here needs its value at the same place.
    columnas.insert(columnas.end(), {"DIA", "HORA", "SESIONES", "NALUM", "MARCO"});
    for (int i = 0; i <= UltimaSesionValida(); ++i) {
        const TSesion& s = M().Sesiones[i];
        // Empty entries are skipped, but sessions not yet placed are written, with DIA and HORA at
        // 0.
        if (s.asignatura == IdVacio) continue;
        const FilaSesion f = FilaDeSesion(s, medias);
        std::vector<Valor> v;
        for (const std::string* t : {&f.asig, &f.prof, &f.codGrupo, &f.turno, &f.nivel, &f.curso, &f.grupo, &f.aula})
            v.push_back(TextoAnsi(*t));
        if (gestion) v.insert(v.end(), {TextoAnsi(f.tarea), TextoAnsi(f.concierto)});
        v.insert(v.end(), {Valor::Entero(f.dia), Valor::Real(f.hora), Valor::Real(f.sesiones),
                           Valor::Entero(f.nalum), TextoAnsi(f.marco)});
        Anadir(bd, tabla, columnas, v);
    }
}

// Runs the writing of one layout on its freshly prepared file.
template <class Escribir>
int ExportarCapa(BaseIntercambio capa, Escribir&& escribir) {
    std::error_code ec;
    // Asked before the preparation, so that a failure can be told apart: without a template the
    // layout is simply not exported (0), with one the file could not be made and the user must
    // know.
    const bool plantilla = std::filesystem::exists(RutaPlantillaIntercambio(capa), ec);
    if (!PrepararBaseIntercambio(capa)) {
        if (!plantilla) return 0;
        throw ErrorExportacion(FormatoTraducido("SNoSeEscribeIntercambio",
                                                "No se puede escribir la base de intercambio %s.",
                                                AnsiDesdeUtf8(RutaIntercambio(capa)).c_str()));
    }
    BaseDatos bd(RutaIntercambio(capa));
    bd.Conectar();
    {
        BaseDatos::AmbitoMasivo masivo(bd);
        escribir(bd);
    }
    bd.Desconectar();
    return 1;
}

bool Presente(BaseDatos& bd, const std::string& tabla, const std::string& columna, const Valor& clave) {
    return bd.Consultar("SELECT COUNT(*) FROM " + Comillas(tabla) + " WHERE " + Comillas(columna) + " = ?", {clave})
               .ComoEntero() > 0;
}

// One management table from a working table: rows whose key is not there
// yet (letter case counts), without the rows of a resource to be chosen.
void CopiarNuevas(BaseDatos& trabajo, BaseDatos& bd, const std::string& origen, const std::string& tabla,
                  const std::string& clave, const std::vector<std::pair<std::string, std::string>>& columnas,
                  bool sinPorElegir) {
    RecorrerTabla(trabajo, origen, "", [&](Tabla& t) {
        if (sinPorElegir && EsPorElegir(t)) return;
        // Finds rows the template brought as well as those added earlier in this walk, so the
        // first of several rows with the same key wins.
        if (Presente(bd, tabla, clave, t.Campo("ABREV").valor())) return;
        std::vector<std::string> destino;
        std::vector<Valor> valores;
        // Each pair is target column, then source field: {"COD", "ABREV"} puts the abbreviation
        // into COD.
        for (const auto& [columna, campo] : columnas) {
            destino.push_back(columna);
            valores.push_back(t.Campo(campo).valor());
        }
        Anadir(bd, tabla, destino, valores);
    });
}

// "8:30" becomes "08:30"; a text of five characters or more stays as it is.
std::string ConCero(const std::string& hora) { return hora.size() < 5 ? "0" + hora : hora; }

// Goes through the first bell schedule for each day, updating the row of a day and period the
// table already has and inserting it otherwise.
void EscribirDiasHoras(BaseDatos& bd) {
    const bool textoHora = TieneColumna(bd, "DiasHorast", "TEXTOHOR");
    // The clamp keeps d - 1 within the MaxDias day names.
    for (int d = 1; d <= std::clamp(M().nDias, 0, MaxDias); ++d)
        for (int r = 0; r < MediasPorDia(); r += PasoMedias()) {
            const THoraBanda& fila = HorasBanda[0][r];
            // Rows of HorasBanda are counted in half-slots, so the step turns them into numbers
            // from 1: with a step of 2, row 4 is period 3.
            const std::string dia = std::to_string(d), hora = std::to_string(r / PasoMedias() + 1);
            const std::string inicio = fila.HORA.str(), dura = fila.DURA.str(), fin = HoraFinal(inicio, dura);
            const Valor nombre = TextoAnsi(NombresDias[static_cast<std::size_t>(d - 1)].str());
            // The casts let the text values match whether the template holds DIA and HORA as
            // numbers or as text.
            const std::string donde = " WHERE CAST(DIA AS TEXT) = ? AND CAST(HORA AS TEXT) = ?";
            if (bd.Consultar("SELECT COUNT(*) FROM DiasHorast" + donde, {Valor::Texto(dia), Valor::Texto(hora)})
                        .ComoEntero() > 0) {
                std::string sql = "UPDATE DiasHorast SET TEXTODIA = ?, HORADESDE = ?, MINUTOS = ?";
                std::vector<Valor> v = {nombre, TextoAnsi(ConCero(inicio)), TextoAnsi(dura)};
                if (textoHora) {
                    sql += ", TEXTOHOR = ?";
                    v.push_back(TextoAnsi(fila.TEXTO.str()));
                }
                // Without an end time the column is left out and the row keeps what it had.
                if (!fin.empty()) {
                    sql += ", HORAHASTA = ?";
                    v.push_back(TextoAnsi(ConCero(fin)));
                }
                // Day and period go last, since their marks stand in the WHERE part after the
                // optional columns.
                v.insert(v.end(), {Valor::Texto(dia), Valor::Texto(hora)});
                bd.Ejecutar(sql + donde, v, "DiasHorast");
                continue;
            }
            // DIHO is the two texts joined, not a sum: day 2, period 3 gives "23".
            std::vector<std::string> columnas = {"DIA", "HORA", "DIHO", "TEXTODIA", "HORADESDE", "MINUTOS"};
            std::vector<Valor> v = {Valor::Texto(dia), Valor::Texto(hora), Valor::Texto(dia + hora), nombre,
                                    TextoAnsi(inicio), TextoAnsi(dura)};
            if (!fin.empty()) {
                columnas.push_back("HORAHASTA");
                v.push_back(TextoAnsi(fin));
            }
            Anadir(bd, "DiasHorast", columnas, v);
        }
}

// Minutes since midnight of "H:MM", "HH:MM" or "HH:MM:SS"; -1 when the text
// is no time of day.
int MinutosDelDia(const std::string& texto) {
    int h = 0, m = 0, s = 0, leidos = 0;
    // %n does not count in sscanf's result, so 2 means hours and minutes were read. `leidos` holds
    // where the reading stopped, after the seconds if there were any, and must equal the length:
    // "8:30" stops at 4 and gives 510, "8:30x" also stops at 4 but has 5 characters and is
    // refused. Seconds are checked, then dropped.
    if (std::sscanf(texto.c_str(), "%d:%d%n:%d%n", &h, &m, &leidos, &s, &leidos) < 2) return -1;
    if (static_cast<std::size_t>(leidos) != texto.size() || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return -1;
    return h * 60 + m;
}

}  // namespace

// Fields whose id is not real keep their defaults, empty text or 0, so a session without a room or
// teacher still gives a row.
FilaSesion FilaDeSesion(const TSesion& s, bool mediasHoras) {
    const TModelo& m = M();
    FilaSesion f;
    if (const TNomAsig* n = Real(m.NomAsigs, s.nomAsig)) f.asig = n->ABREV.str();
    // The reassigned teacher wins over the session's own, and that one over the chosen one; rooms
    // follow the same order, groups have no chosen one.
    if (const TRecurso* p = PrimeroReal(m.Profes, {s.profReasig, s.prof, s.profElegido})) f.prof = p->ABREV.str();
    if (const TRecurso* g = PrimeroReal(m.Grupos, {s.grupoReasig, s.grupo})) {
        f.codGrupo = g->ABREV.str();
        f.turno = g->TURNO.str();
        f.nivel = g->NIVEL.str();
        f.curso = g->CURSO.str();
        f.grupo = g->GRUPO.str();
    }
    if (const TRecurso* a = PrimeroReal(m.Aulas, {s.aulaReasig, s.aula, s.aulaElegida})) f.aula = a->ABREV.str();
    if (const TAsignatura* l = Real(m.Asignaturas, s.asignatura)) {
        f.tarea = l->ACTIV.str();
        f.concierto = l->CCONCIERTO.str();
    }
    if (Colocada(s)) {
        // With 12 half-slots a day, `hora` 15 is day 2 and (3 + 2) / 2.0 = 2.5, the second half of
        // period 2.
        f.dia = s.hora / MediasPorDia() + 1;
        f.hora = (s.hora % MediasPorDia() + 2) / 2.0;
    }
    f.sesiones = mediasHoras ? MediasDeFila(s) : s.duracion / 2.0;
    f.nalum = s.nalum;
    f.marco = s.banda == 1 ? "1" : "0";
    return f;
}

std::string HoraFinal(const std::string& inicio, const std::string& dura) {
    const int desde = MinutosDelDia(inicio);
    // Covers both -1, an unreadable start, and 0, midnight; the length is then not looked at, so a
    // bad one does not throw.
    if (desde <= 0) return {};
    char* fin = nullptr;
    const long minutos = std::strtol(dura.c_str(), &fin, 10);
    while (fin && *fin == ' ') ++fin;
    // The empty text needs its own test: strtol would give 0 and leave `fin` on the closing null,
    // just as after a good number. Spaces after the number are accepted, other characters are not.
    if (dura.empty() || !fin || *fin != '\0' || minutos < 0 || minutos > 100000)
        throw ErrorExportacion(FormatoTraducido("SDuracionNoNumerica",
                                                "La duraci\xF3n \"%s\" de la hora que empieza a las %s no es un "
                                                "n\xFAmero de minutos.",
                                                dura.c_str(), inicio.c_str()));
    // Wraps past midnight: "23:30" plus 50 minutes is 1410 + 50 = 1460, which leaves 20 and gives
    // "00:20".
    const long total = (desde + minutos) % 1440;
    char texto[8];
    std::snprintf(texto, sizeof texto, "%02ld:%02ld", total / 60, total % 60);
    return texto;
}

// Tables are copied in the order of the index named in each call. The "*" rows stay out of PROF
// and AULA, while the other tables are copied whole.
int ExportarPropia(BaseDatos& trabajo) {
    return ExportarCapa(BaseIntercambio::Propia, [&](BaseDatos& bd) {
        CopiarTabla(trabajo, bd, "NomAsg", "N", "NOMASG", false);
        CopiarTabla(trabajo, bd, "Asig", "N", "ASIG", false);
        CopiarTabla(trabajo, bd, "Grup", "ABREV", "GRUP", false);
        CopiarTabla(trabajo, bd, "Prof", "ABREV", "PROF", true);
        CopiarTabla(trabajo, bd, "Aula", "ABREV", "AULA", true);
        EscribirMarcos(bd);
        EscribirSesiones(bd, "SOLUC", false);
    });
}

int ExportarGestion(BaseDatos& trabajo) {
    return ExportarCapa(BaseIntercambio::Gestion, [&](BaseDatos& bd) {
        CopiarNuevas(trabajo, bd, "NOMASG", "AsigNomt", "COD",
                     {{"NOMBRE", "NOMBRE"}, {"COD", "ABREV"}, {"CODLARGO", "ABREV8"}}, false);
        CopiarNuevas(trabajo, bd, "GRUP", "GRUPOST", "ABREV",
                     {{"ABREV", "ABREV"}, {"TURNO", "TURNO"}, {"NIVEL", "NIVEL"}, {"CURSO", "CURSO"},
                      {"GRUPO", "GRUPO"}},
                     false);
        std::vector<std::pair<std::string, std::string>> prof = {
            {"ABREV", "ABREV"}, {"NOMBRE", "NOMBRE"}, {"DEPART", "DEPART"}};
        // EMAIL is optional in the template; naming it in the INSERT without this check would fail
        // on a table that lacks it.
        if (TieneColumna(bd, "proft", "EMAIL")) prof.push_back({"EMAIL", "EMAIL"});
        CopiarNuevas(trabajo, bd, "PROF", "proft", "ABREV", prof, true);
        CopiarNuevas(trabajo, bd, "AULA", "aulat", "ABREV",
                     {{"ABREV", "ABREV"}, {"NOMBRE", "NOMBRE"}, {"EDIFICIO", "EDIFICIO"}}, true);
        EscribirSesiones(bd, "Soluc", true);
        // Must follow EscribirSesiones: it removes the pieces MediasDeFila counted as 0 because
        // the piece before them already holds the whole period.
        bd.Ejecutar("DELETE FROM Soluc WHERE SESIONES = 0", {}, "Soluc");
        EscribirMarcos(bd);
        EscribirDiasHoras(bd);
    });
}

}  // namespace medranto
