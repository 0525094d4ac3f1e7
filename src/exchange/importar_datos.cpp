/*
 * Turns the tables of an exchange database into rows for the working tables and writes them, for
 * two layouts: the management one and the old one. A reader passed to LeerIntercambio builds
 * complete TablaNueva lists in memory, and EscribirTablas runs only once that reader has returned.
 * The row builders share one pattern: Numeradas makes one row per exchange row, and later steps
 * append columns to the row at the same position. Days and periods take another path: they are
 * collected in DiasHoras and copied into the model's globals after the tables are written.
 */
#include "exchange/importar_datos.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "app/estado_programa.h"
#include "exchange/lectura_intercambio.h"
#include "model/horas_banda.h"
#include "model/modelo.h"
#include "platform/db/base_datos.h"
#include "platform/db/tabla.h"

namespace medranto {

namespace {

// Rows of the tables that the model has no capacity for.
constexpr int MaxFilasDiasHoras = 10000;
constexpr int MaxAlumnos = 99999;
// Bounds the weekly hours on both sides: negative figures down to -999 are within range, and
// HorasYPatron then turns them into 1 hour.
constexpr int MaxHorasSemana = 999;
constexpr std::size_t LargoPatron = 14;  // sessions of a pattern from outside
// 400 cells, for rows whose layout brings no CUAD column of its own.
const std::string CuadranteLibre(400, '.');

// Text of an exchange column for a working column, checked against its width.
Valor TextoDe(const TablaIntercambio& t, int p, const char* columna, const char* destino, const char* columnaDestino) {
    // The limit is the width of the working column that will hold the text, so it follows the
    // destination and not the exchange table.
    return TextoAnsi(t.Texto(p, columna, AnchoColumna(destino, columnaDestino)));
}

// The optional column when the exchange table has it.
void Opcional(FilaNueva& f, const TablaIntercambio& t, int p, const char* columna, const char* destino,
              const char* columnaDestino) {
    // When the column is missing the row gets no entry for it, so its INSERT does not name the
    // column and the database's own default applies.
    if (t.Tiene(columna)) f.emplace_back(columnaDestino, TextoDe(t, p, columna, destino, columnaDestino));
}

// One row per exchange row, numbered: N = paso × (p + 1), ID = p.
TablaNueva Numeradas(const TablaIntercambio& t, const char* destino, int capacidad, int paso) {
    // The count is checked before any row is built. Afterwards row p of the result belongs to row
    // p of the exchange table, and the steps that append columns by position depend on that.
    ComprobarCapacidad(t, t.Filas(), capacidad);
    TablaNueva r{destino, {}};
    // With paso 10 the third row (p = 2) gets N 30 and ID 2; with paso 1 it gets N 3 and ID 2.
    for (int p = 0; p < t.Filas(); ++p) r.filas.push_back({{"N", Valor::Entero(paso * (p + 1))}, {"ID", Valor::Entero(p)}});
    return r;
}

// Text columns copied: exchange column and working column.
void Copiar(TablaNueva& r, const TablaIntercambio& t,
            std::initializer_list<std::pair<const char*, const char*>> columnas) {
    // r must come from Numeradas over the same t: its rows are indexed by t's positions, and its
    // name selects the table whose column widths are checked.
    for (int p = 0; p < t.Filas(); ++p)
        for (const auto& [origen, destino] : columnas)
            r.filas[static_cast<std::size_t>(p)].emplace_back(destino, TextoDe(t, p, origen, r.nombre, destino));
}

// The same-named text columns copied.
void CopiarIguales(TablaNueva& r, const TablaIntercambio& t, std::initializer_list<const char*> columnas) {
    for (const char* c : columnas) Copiar(r, t, {{c, c}});
}

// The two abbreviation columns are parameters because the layouts name them differently: COD and
// CODLARGO in the management one, ABREV and ABREV8 in the old one.
TablaNueva NomAsgDesde(const TablaIntercambio& t, const char* abrev, const char* abrev8) {
    TablaNueva r = Numeradas(t, "NomAsg", MaxNomAsig, 1);
    Copiar(r, t, {{"NOMBRE", "NOMBRE"}, {abrev, "ABREV"}, {abrev8, "ABREV8"}});
    for (int p = 0; p < t.Filas(); ++p) {
        FilaNueva& f = r.filas[static_cast<std::size_t>(p)];
        // The background colour comes from the row's position, as the exchange columns read here
        // bring none.
        f.emplace_back("COLORFONDO", Valor::Entero(ColorConex(p)));
        f.emplace_back("COLORFUENT", Valor::Entero(0));
        f.emplace_back("ESTILOFOND", Valor::Entero(5));
        f.emplace_back("POND", Valor::Entero(1));
    }
    return r;
}

TablaNueva NomAsgGestion(const TablaIntercambio& t) {
    TablaNueva r = NomAsgDesde(t, "COD", "CODLARGO");
    for (int p = 0; p < t.Filas(); ++p) {
        FilaNueva& f = r.filas[static_cast<std::size_t>(p)];
        // Any nonzero number counts as true, negative ones too, and ACTIV gets a plain 1 or 0.
        // Without the ESTAREA column it is 0.
        const bool tarea = t.Tiene("ESTAREA") && t.Entero(p, "ESTAREA", INT32_MIN, INT32_MAX) != 0;
        f.emplace_back("ACTIV", Valor::Entero(tarea ? 1 : 0));
        Opcional(f, t, p, "DENIVEL", "NomAsg", "DENIVEL");
        Opcional(f, t, p, "DECURSO", "NomAsg", "DECURSO");
    }
    return r;
}

// Rows of a teachers', groups' or rooms' table: N 10, 20, 30...; the named
// text columns; the time map all free unless it is one of them.
TablaNueva Recursos(const TablaIntercambio& t, const char* destino, int capacidad,
                    std::initializer_list<const char*> textos) {
    TablaNueva r = Numeradas(t, destino, capacidad, 10);
    CopiarIguales(r, t, textos);
    // The names are compared as string_view because comparing two const char* would compare
    // addresses. When CUAD is in the list, CopiarIguales has already added it, and a second entry
    // would name the column twice in the INSERT.
    if (std::find_if(textos.begin(), textos.end(), [](const char* c) { return std::string_view(c) == "CUAD"; }) ==
        textos.end())
        for (FilaNueva& f : r.filas) f.emplace_back("CUAD", Valor::Texto(CuadranteLibre));
    return r;
}

// Adds MAXALUM as a number from 0 to MaxAlumnos; when the exchange table lacks the column the rows
// are left without it.
void MaxAlum(TablaNueva& r, const TablaIntercambio& t) {
    if (!t.Tiene("MAXALUM")) return;
    for (int p = 0; p < t.Filas(); ++p)
        r.filas[static_cast<std::size_t>(p)].emplace_back("MAXALUM", Valor::Entero(t.Entero(p, "MAXALUM", 0, MaxAlumnos)));
}

TablaNueva GrupGestion(const TablaIntercambio& t) {
    TablaNueva r = Recursos(t, "Grup", MaxGrupos, {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"});
    MaxAlum(r, t);
    for (int p = 0; p < t.Filas(); ++p) {
        FilaNueva& f = r.filas[static_cast<std::size_t>(p)];
        // A missing column or a blank cell means schedule 0, so the number is read only when there
        // is text to read.
        const bool conMarco = t.Tiene("MARCO") && !t.Dato(p, "MARCO").ComoTextoUtf8().empty();
        // The range ends at NumBandas - 1 because the value is an index of a bell schedule. It is
        // stored as text.
        f.emplace_back("BANDAH", Valor::Texto(std::to_string(conMarco ? t.Entero(p, "MARCO", 0, NumBandas - 1) : 0)));
        Opcional(f, t, p, "DESCRIP", "Grup", "DESCRIP");
        Opcional(f, t, p, "TUTOR", "Grup", "TUTOR");
    }
    return r;
}

// The columns read here hold no daily limits, so each teacher gets a maximum of 5 and a minimum of
// 2, the same figures ProfAntigua puts in place of a 0.
TablaNueva ProfGestion(const TablaIntercambio& t) {
    TablaNueva r = Recursos(t, "Prof", MaxProfes, {"ABREV", "NOMBRE", "DEPART", "EMAIL"});
    for (FilaNueva& f : r.filas) {
        f.emplace_back("MAXHDIA", Valor::Entero(5));
        f.emplace_back("MINHDIA", Valor::Entero(2));
    }
    return r;
}

// CUAD is not among the copied columns, so Recursos gives each room the all-free map.
TablaNueva AulaGestion(const TablaIntercambio& t) {
    TablaNueva r = Recursos(t, "Aula", MaxAulas, {"ABREV", "NOMBRE", "EDIFICIO"});
    MaxAlum(r, t);
    return r;
}

// Weekly hours cut toward zero, 1 when not above 0, and the pattern that
// goes with them: its first 14 sessions, or "1".
void HorasYPatron(FilaNueva& f, const TablaIntercambio& t, int p, const char* horas, const char* sesiones) {
    // For example 3.7 becomes 3 and keeps its pattern, while 0.5 becomes 0 and is stored as 1 hour
    // with pattern "1".
    const int h = static_cast<int>(std::trunc(t.Real(p, horas, -MaxHorasSemana, MaxHorasSemana)));
    f.emplace_back("NHORAS", Valor::Texto(std::to_string(h > 0 ? h : 1)));
    // Read without a width limit and then cut, so a longer pattern is shortened to 14 characters
    // and not refused for its length.
    const std::string patron = t.Texto(p, sesiones, SIZE_MAX).substr(0, LargoPatron);
    // SESI has to stay the last entry added here, because AsigGestion picks it up with f.back().
    f.emplace_back("SESI", h > 0 ? TextoAnsi(patron) : Valor::Texto("1"));
}

TablaNueva AsigGestion(const TablaIntercambio& t) {
    TablaNueva r = Numeradas(t, "Asig", MaxAsig, 1);
    Copiar(r, t, {{"CASIG", "ASIG"}, {"CPROF", "PROF"}, {"CGRUP", "GRUP"}, {"CAULA", "AULA0"}});
    for (int p = 0; p < t.Filas(); ++p) {
        FilaNueva& f = r.filas[static_cast<std::size_t>(p)];
        f.emplace_back("ACTIV", t.Tiene("CTAREA") ? TextoDe(t, p, "CTAREA", "Asig", "ACTIV") : Valor::Texto(""));
        f.emplace_back("NALUM", Valor::Texto("0"));
        HorasYPatron(f, t, p, "HORAS", "SESIONES");
        // Takes the SESI value that HorasYPatron has just appended; adding another column between
        // the two calls would copy the wrong value into SESICON.
        const Valor sesi = f.back().second;
        const Valor ncon = t.Tiene("NCONEX") ? TextoDe(t, p, "NCONEX", "Asig", "NCON") : Valor::Texto("");
        f.emplace_back("NCON", ncon);
        // Only a line with a connection gets a connection pattern, and it equals the line's own:
        // NCON "7" with SESI "221" gives SESICON "221".
        if (!ncon.datos.empty()) f.emplace_back("SESICON", sesi);
        Opcional(f, t, p, "CORIGEN", "Asig", "CCONCIERTO");
    }
    return r;
}

TablaNueva ConciertoGestion(const TablaIntercambio& t) {
    TablaNueva r = Numeradas(t, "Concierto", MaxConciertos, 1);
    Copiar(r, t, {{"C_ORIHOR", "CODCONC"}, {"D_ORIHOR", "DESCONC"}});
    return r;
}

// A whole number as a days-and-hours column holds it, none when it does not
// read as one.
std::optional<int64_t> EnteroSuave(const Valor& v) {
    if (v.tipo == Valor::Tipo::Entero) return v.entero;
    if (v.tipo == Valor::Tipo::Real) {
        // The bound keeps the cast within int64_t, and a fraction such as 2.5 gives none.
        if (v.real == std::floor(v.real) && std::fabs(v.real) < 1e9) return static_cast<int64_t>(v.real);
        return std::nullopt;
    }
    const std::string t = v.ComoTextoUtf8();
    // At most nine characters, so stoll cannot overflow, and a minus sign only in front: "-12"
    // reads as -12, while "1-2", "-" and the empty text give none.
    if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789-") != std::string::npos ||
        t.find('-', 1) != std::string::npos || t == "-")
        return std::nullopt;
    return std::stoll(t);
}

// The days and hours of the management layout into the model.
struct DiasHoras {
    // The defaults are what an empty table gives: one bell schedule, 6 periods, no day names and
    // no period rows.
    bool dosMarcos = false;
    int horas = 6;
    // Index 0 is day 1. An entry without a value leaves the model's name for that day as it is.
    std::array<std::optional<std::string>, MaxDias> nombres;
    struct Periodo {
        // banda and fila are the two indexes into HorasBanda.
        int banda, fila;
        std::string texto, hora, dura;
    };
    std::vector<Periodo> periodos;
};

// Goes over the rows twice, because the second pass drops periods beyond d.horas and that number
// is known only when the first pass has counted the rows of day 1.
DiasHoras LeerDiasHoras(const TablaIntercambio& t) {
    DiasHoras d;
    if (t.Filas() == 0) return d;
    auto marco = [&](int p) { return t.Dato(p, "MARCO").ComoTextoUtf8(); };
    int horasDia1 = 0;
    for (int p = 0; p < t.Filas(); ++p) {
        if (marco(p) == "1") d.dosMarcos = true;
        const std::string dia = t.Dato(p, "DIA").ComoTextoUtf8();
        // The periods per day are the number of day 1 rows in the first schedule; the second
        // schedule's rows do not add to it.
        if (dia == "1" && (marco(p) == "0" || marco(p).empty())) ++horasDia1;
        const std::optional<int64_t> n = EnteroSuave(t.Dato(p, "DIA"));
        const std::string nombre = t.Texto(p, "TEXTODIA", sizeof(NombresDias[0]) - 1);
        // When several rows of a day carry a name, the last one stays; blank names do not erase an
        // earlier one.
        if (n && *n >= 1 && *n <= MaxDias && !nombre.empty()) d.nombres[static_cast<std::size_t>(*n - 1)] = nombre;
    }
    ComprobarCapacidad(t, horasDia1, MaxHoras);
    // With no day 1 rows the default of 6 periods remains.
    if (horasDia1 > 0) d.horas = horasDia1;
    for (int p = 0; p < t.Filas(); ++p) {
        // A row without a frame is of the first one, as it counts among its periods above.
        const int banda = marco(p) == "0" || marco(p).empty() ? 0 : marco(p) == "1" ? 1 : -1;
        const std::optional<int64_t> hora = EnteroSuave(t.Dato(p, "HORA"));
        if (banda < 0 || !hora || *hora < 1 || *hora > d.horas) continue;
        const std::string texto = t.Tiene("TEXTOHOR") ? t.Texto(p, "TEXTOHOR", sizeof(THoraBanda::TEXTO) - 1) : "";
        // Period rows go in steps of two, so period 1 is row 0 and period 3 is row 4. The same
        // period may be added once for each day.
        d.periodos.push_back({banda, 2 * static_cast<int>(*hora - 1), texto,
                              t.Texto(p, "HORADESDE", sizeof(THoraBanda::HORA) - 1),
                              t.Texto(p, "MINUTOS", sizeof(THoraBanda::DURA) - 1)});
    }
    return d;
}

// Sets five days whatever days the table lists. Blank texts are skipped, so the model keeps what
// it had there.
void DiasHorasAModelo(const DiasHoras& d) {
    M().usarBandas = d.dosMarcos ? 1 : 0;
    M().nDias = 5;
    M().nHoras = d.horas;
    for (std::size_t i = 0; i < d.nombres.size(); ++i)
        if (d.nombres[i]) NombresDias[i].asignar(d.nombres[i]->c_str());
    // Applied in table order, so when several days describe the same period the last text that is
    // not blank wins.
    for (const DiasHoras::Periodo& p : d.periodos) {
        THoraBanda& fila = HorasBanda[static_cast<std::size_t>(p.banda)][static_cast<std::size_t>(p.fila)];
        if (!p.texto.empty()) fila.TEXTO.asignar(p.texto.c_str());
        if (!p.hora.empty()) {
            fila.HORA.asignar(p.hora.c_str());
            // The stored length has to be refreshed with the text, as the row keeps it in a field
            // of its own.
            fila.LargoHORA = static_cast<uint8_t>(fila.HORA.largo());
        }
        if (!p.dura.empty()) {
            fila.DURA.asignar(p.dura.c_str());
            fila.LargoDURA = static_cast<uint8_t>(fila.DURA.largo());
        }
    }
}

// The error_code form makes a path that cannot be examined give false instead of throwing. A
// directory gives false too.
bool Existe(const std::string& ruta) {
    std::error_code ec;
    return std::filesystem::is_regular_file(ruta, ec);
}

// Old layout: the columns copied as they are.
TablaNueva AsigAntigua(const TablaIntercambio& t) {
    TablaNueva r = Numeradas(t, "Asig", MaxAsig, 1);
    CopiarIguales(r, t, {"ASIG", "PROF", "GRUP", "AULA0"});
    for (int p = 0; p < t.Filas(); ++p) {
        FilaNueva& f = r.filas[static_cast<std::size_t>(p)];
        f.emplace_back("NALUM", Valor::Texto("0"));
        HorasYPatron(f, t, p, "NHORAS", "SESI");
        // Here the connection pattern has its own column, unlike in AsigGestion, and it is cut to
        // the same 14 characters.
        f.emplace_back("SESICON", TextoAnsi(t.Texto(p, "SESICON", SIZE_MAX).substr(0, LargoPatron)));
        Opcional(f, t, p, "NCONFLEX", "Asig", "NCONFLEX");
        Opcional(f, t, p, "CORIGEN", "Asig", "CCONCIERTO");
    }
    CopiarIguales(r, t, {"TIPO", "NCON", "EDIFICIO", "PREF", "CUAD"});
    return r;
}

TablaNueva GrupAntigua(const TablaIntercambio& t) {
    TablaNueva r = Recursos(t, "Grup", MaxGrupos, {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO", "PREF", "CUAD"});
    MaxAlum(r, t);
    for (int p = 0; p < t.Filas(); ++p) {
        FilaNueva& f = r.filas[static_cast<std::size_t>(p)];
        Opcional(f, t, p, "DESCRIP", "Grup", "DESCRIP");
        // The old layout's columns read here name no bell schedule, so each group gets schedule 0.
        f.emplace_back("BANDAH", Valor::Texto("0"));
    }
    return r;
}

TablaNueva ProfAntigua(const TablaIntercambio& t) {
    TablaNueva r = Recursos(t, "Prof", MaxProfes, {"ABREV", "NOMBRE", "DEPART", "PREF", "CUAD"});
    for (int p = 0; p < t.Filas(); ++p) {
        const int64_t maximo = t.Entero(p, "MAXHDIA", 0, MaxMediasDia), minimo = t.Entero(p, "MINHDIA", 0, MaxMediasDia);
        FilaNueva& f = r.filas[static_cast<std::size_t>(p)];
        // A 0 is replaced by the default, 5 for the maximum and 2 for the minimum; other values
        // stay as read.
        f.emplace_back("MAXHDIA", Valor::Entero(maximo == 0 ? 5 : maximo));
        f.emplace_back("MINHDIA", Valor::Entero(minimo == 0 ? 2 : minimo));
    }
    return r;
}

TablaNueva AulaAntigua(const TablaIntercambio& t) {
    TablaNueva r = Recursos(t, "Aula", MaxAulas, {"ABREV", "NOMBRE", "EDIFICIO", "PREF", "CUAD"});
    MaxAlum(r, t);
    return r;
}

}  // namespace

// Tables outside the list are not touched. Within the list each table loses its earlier rows, even
// when it has no new ones.
void EscribirTablas(BaseDatos& trabajo, const std::vector<TablaNueva>& tablas) {
    // Lives until the function ends, so the emptying and the inserts of all the tables fall within
    // the same scope.
    BaseDatos::AmbitoMasivo ambito(trabajo);
    for (const TablaNueva& t : tablas) {
        trabajo.VaciarTabla(t.nombre);
        for (const FilaNueva& f : t.filas) {
            // The column list is built anew for each row, because optional columns can make rows
            // differ. A row with N and ID gives two names and "?, ?"; the values are bound, not
            // written into the statement.
            std::string columnas, marcas;
            std::vector<Valor> valores;
            for (const auto& [columna, valor] : f) {
                columnas += (columnas.empty() ? "" : ", ") + Identificador(columna);
                marcas += marcas.empty() ? "?" : ", ?";
                valores.push_back(valor);
            }
            trabajo.Ejecutar("INSERT INTO " + Identificador(t.nombre) + " (" + columnas + ") VALUES (" + marcas + ")",
                             valores, t.nombre);
        }
    }
}

std::vector<TablaNueva> LeerNomasgProfGrupAula(Conexion& c) {
    const TablaIntercambio nomasg(c, "AsigNomt", {"COD", "NOMBRE", "CODLARGO"}, MaxNomAsig);
    const TablaIntercambio grup(c, "GRUPOST", {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}, MaxGrupos);
    const TablaIntercambio prof(c, "PROFT", {"ABREV", "NOMBRE", "DEPART", "EMAIL"}, MaxProfes);
    const TablaIntercambio aula(c, "AULAT", {"ABREV", "NOMBRE", "EDIFICIO"}, MaxAulas);
    return {NomAsgGestion(nomasg), GrupGestion(grup), ProfGestion(prof), AulaGestion(aula)};
}

namespace {

// Lets one reader hand back both the table rows and the days, which go to different places.
struct LecturaGestion {
    std::vector<TablaNueva> tablas;
    DiasHoras dias;
};

LecturaGestion LeerGestion(Conexion& c) {
    LecturaGestion l{LeerNomasgProfGrupAula(c), {}};
    const TablaIntercambio asig(c, "ASIGT", {"CASIG", "CPROF", "CGRUP", "CAULA", "HORAS", "SESIONES"}, MaxAsig);
    const TablaIntercambio conciertos(c, "ORIGENES_C", {"C_ORIHOR", "D_ORIHOR"}, MaxConciertos);
    const TablaIntercambio dias(c, "DiasHorast", {"DIA", "HORA", "TEXTODIA", "HORADESDE", "MINUTOS", "MARCO"},
                                MaxFilasDiasHoras);
    l.tablas.push_back(AsigGestion(asig));
    l.tablas.push_back(ConciertoGestion(conciertos));
    l.dias = LeerDiasHoras(dias);
    return l;
}

std::vector<TablaNueva> LeerGestionM10(Conexion& c) {
    const TablaIntercambio asig(c, "ASIG",
                                {"ASIG", "PROF", "GRUP", "AULA0", "NHORAS", "SESI", "TIPO", "NCON", "SESICON",
                                 "EDIFICIO", "PREF", "CUAD"},
                                MaxAsig);
    const TablaIntercambio nomasg(c, "NOMASG", {"NOMBRE", "ABREV", "ABREV8"}, MaxNomAsig);
    const TablaIntercambio grup(c, "GRUP", {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO", "PREF", "CUAD", "MAXALUM"},
                                MaxGrupos);
    const TablaIntercambio prof(c, "PROF", {"ABREV", "NOMBRE", "DEPART", "PREF", "CUAD", "MAXHDIA", "MINHDIA"},
                                MaxProfes);
    const TablaIntercambio aula(c, "AULA", {"ABREV", "NOMBRE", "EDIFICIO", "PREF", "CUAD", "MAXALUM"}, MaxAulas);
    return {AsigAntigua(asig), NomAsgDesde(nomasg, "ABREV", "ABREV8"), GrupAntigua(grup), ProfAntigua(prof),
            AulaAntigua(aula)};
}

}  // namespace

int ImportarDatosGestion(BaseDatos& trabajo, const std::string& ruta, bool& dosMarcos) {
    // Set first, so the caller has a definite value also when the file does not exist.
    dosMarcos = false;
    if (!Existe(ruta)) return 0;
    const LecturaGestion l = LeerIntercambio(ruta, true, LeerGestion);
    EscribirTablas(trabajo, l.tablas);
    M().usarMediasHoras = 0;
    // Done after EscribirTablas, so an exception while writing the tables leaves the model's days
    // and periods as they were.
    DiasHorasAModelo(l.dias);
    dosMarcos = l.dias.dosMarcos;
    return 1;
}

int ImportarDatosGestionM10(BaseDatos& trabajo, const std::string& ruta) {
    if (!Existe(ruta)) return 0;
    EscribirTablas(trabajo, LeerIntercambio(ruta, true, LeerGestionM10));
    M().usarMediasHoras = 0;
    return 1;
}

}  // namespace medranto
