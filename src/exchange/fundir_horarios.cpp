#include "exchange/fundir_horarios.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <span>
#include <strings.h>
#include <vector>

#include "app/formato_horario.h"
#include "exchange/fundir_bandas.h"
#include "model/codificacion.h"
#include "model/codigos.h"
#include "model/enteros.h"
#include "model/guarda.h"
#include "model/matriz_conex.h"
#include "model/modelo.h"
#include "model/registros_binarios.h"
#include "platform/db/base_datos.h"

namespace medranto {

namespace {

// Raised when a merged table would exceed what the model holds; the
// transaction is rolled back.
struct NoCabe {
    std::string tabla;
    long cuenta, capacidad;
};

// The rows of a query with their column names.
struct Consulta {
    std::vector<std::string> columnas;
    std::vector<std::vector<Valor>> filas;

    int Indice(const std::string& nombre) const {
        for (std::size_t i = 0; i < columnas.size(); ++i)
            if (strcasecmp(columnas[i].c_str(), nombre.c_str()) == 0) return static_cast<int>(i);
        return -1;
    }
    const Valor& En(std::size_t fila, const std::string& nombre) const {
        static const Valor nulo;
        const int i = Indice(nombre);
        return i < 0 ? nulo : filas[fila][static_cast<std::size_t>(i)];
    }
};

Consulta Leer(BaseDatos& bd, const std::string& sql) {
    Consulta c;
    Sentencia st(bd.conexion().db(), sql);
    for (int i = 0; i < st.Columnas(); ++i) c.columnas.push_back(st.NombreColumna(i));
    while (st.Paso()) {
        std::vector<Valor> fila;
        for (int i = 0; i < st.Columnas(); ++i) fila.push_back(st.Columna(i));
        c.filas.push_back(std::move(fila));
    }
    return c;
}

// An id map of one table of the second timetable: index its id, value the
// merged id (-1: none).
class MapaIds {
public:
    explicit MapaIds(int capacidad) : ids_(static_cast<std::size_t>(capacidad), -1) {}
    void Poner(int64_t id, int32_t nuevo) {
        if (Dentro(id)) ids_[static_cast<std::size_t>(id)] = nuevo;
    }
    // The merged id of `id`; an id outside the table, or one no row of the
    // second had, names nothing.
    int32_t Traducir(int64_t id) const {
        const int32_t r = Dentro(id) ? ids_[static_cast<std::size_t>(id)] : -1;
        return r < 0 ? IdVacio : r;
    }
    bool Dentro(int64_t id) const { return id >= 0 && id < static_cast<int64_t>(ids_.size()); }

private:
    std::vector<int32_t> ids_;
};

// Hands out the ids of appended rows: one above the largest id of the
// first timetable's table, or the lowest free id when the table's end is
// reached, so every id stays below the capacity.
class Ids {
public:
    Ids(const char* tabla, int capacidad) : tabla_(tabla), capacidad_(capacidad) {}
    void Usar(int64_t id) {
        if (id < 0 || id >= capacidad_) return;
        usados_.insert(static_cast<int32_t>(id));
        siguiente_ = std::max(siguiente_, static_cast<int32_t>(id) + 1);
    }
    int32_t Nuevo() {
        int32_t id = siguiente_;
        if (id >= capacidad_ || usados_.count(id)) {
            id = 0;
            while (id < capacidad_ && usados_.count(id)) ++id;
        }
        if (id >= capacidad_) throw NoCabe{tabla_, static_cast<long>(usados_.size()) + 1, capacidad_};
        Usar(id);
        return id;
    }

private:
    std::string tabla_;
    int capacidad_;
    std::set<int32_t> usados_;
    int32_t siguiente_ = 0;
};

// One timetable's own day layout and where it starts in the combined day.
struct Disposicion {
    int dias = 1, horas = 1, comienzo = 1, medias = 0;
    int Desplazamiento() const { return 2 * (comienzo - 1); }
};

class Fusion {
public:
    Fusion(BaseDatos& b1, BaseDatos& b2, const TiemposFusion& t) : b1_(b1), b2_(b2), t_(t) {}

    PerdidasFusion Ejecutar() {
        Ajustes();
        FundirBandas(b1_, b2_, Tramo(d1_), Tramo(d2_), horas_, medias_ != 0);
        for (const TablaRecurso& r : kRecursos) Recursos(r);
        Planes("ASIGPROF", MaxAsigProf);
        Planes("ASIGDEPART", MaxAsigDepart);
        NumerosConexion();
        Lineas();
        Conexiones();
        Sesiones();
        TextosCelda();
        return perdidas_;
    }

private:
    struct TablaRecurso {
        const char* tabla;
        int capacidad;
        bool mapas;  // the rows carry an availability map and a condition code
        MapaIds Fusion::*mapa;
    };
    static const TablaRecurso kRecursos[4];

    BaseDatos& b1_;
    BaseDatos& b2_;
    TiemposFusion t_;
    Disposicion d1_, d2_;
    int dias_ = 1, horas_ = 1, medias_ = 0;
    MapaIds nomAsig_{MaxNomAsig}, grupos_{MaxGrupos}, profes_{MaxProfes}, aulas_{MaxAulas};
    MapaIds lineas_{MaxAsig};
    // Connection numbers (normal, flexible) of each merged subject line.
    std::map<int32_t, std::pair<int16_t, int16_t>> conexLineas_;
    std::array<int16_t, MaxConex> conex_{};  // new number of each number of the second, 0 none
    int32_t n1_ = 0;                          // sessions of the first: the second's follow them
    PerdidasFusion perdidas_;

    const Disposicion& De(int f) const { return f == 1 ? d1_ : d2_; }
    static TramoDia Tramo(const Disposicion& d) { return {d.horas, d.comienzo, d.medias != 0}; }

    // Settings: the merged CONFIG row is written over the first's.
    void Ajustes() {
        std::array<int64_t, NumClavesConfig> a{}, b{};
        LeerAjustes(b1_, a);
        LeerAjustes(b2_, b);
        d1_ = {static_cast<int>(a[0]), static_cast<int>(a[1]), t_.comienzo1, static_cast<int>(a[10])};
        d2_ = {static_cast<int>(b[0]), static_cast<int>(b[1]), t_.comienzo2, static_cast<int>(b[10])};
        dias_ = static_cast<int>(std::min<int64_t>(std::max(a[0], b[0]), MaxDias));
        horas_ = std::clamp(t_.finalCombinado, 1, MaxHoras);
        std::array<int64_t, NumClavesConfig> r = a;
        r[0] = dias_;
        r[1] = horas_;
        for (int k = 2; k < 8; ++k) r[k] = Corte(b[k] > 0 ? b[k] + d2_.comienzo - 1 : a[k] > 0 ? a[k] + d1_.comienzo - 1 : 0);
        r[8] = std::max(a[8], b[8]);
        r[9] = std::min(a[9], b[9]);
        r[10] = a[10] > 0 ? b[10] : a[10];
        for (int k = 11; k < NumClavesConfig; ++k) r[k] = b[k] > 0 ? b[k] : a[k];
        medias_ = static_cast<int>(r[10]);
        std::string sql = "UPDATE CONFIG SET ";
        std::vector<Valor> valores;
        for (int k = 0; k < NumClavesConfig; ++k) {
            sql += std::string(k ? "," : "") + Identificador(NombreClaveConfig(k)) + "=?";
            valores.push_back(Valor::Entero(r[k]));
        }
        b1_.Ejecutar(sql + " WHERE rowid=(SELECT min(rowid) FROM CONFIG)", valores, "CONFIG");
    }

    static void LeerAjustes(BaseDatos& bd, std::array<int64_t, NumClavesConfig>& v) {
        const Consulta c = Leer(bd, "SELECT * FROM CONFIG LIMIT 1");
        for (int k = 0; k < NumClavesConfig; ++k) v[k] = c.filas.empty() ? 0 : c.En(0, NombreClaveConfig(k)).ComoEntero();
    }

    // A day cut past the end of the combined day moves to its end.
    int64_t Corte(int64_t corte) {
        if (corte <= horas_) return corte;
        ++perdidas_.cortes;
        return horas_;
    }

    // An availability map of timetable f laid out again for the combined day.
    std::string Redisponer(const Valor& cuad, int f) {
        const Disposicion& d = De(f);
        const std::string viejo = AnsiDesdeUtf8(cuad.ComoTextoUtf8());
        std::string nuevo(NumMediasHoras, '.');
        for (int dia = 0; dia < d.dias; ++dia)
            for (int h = 0; h < 2 * d.horas; ++h) {
                const std::size_t origen = static_cast<std::size_t>(dia * 2 * d.horas + h);
                if (origen >= viejo.size()) continue;
                const int p = h + d.Desplazamiento();
                if (dia < dias_ && p < 2 * horas_) nuevo[static_cast<std::size_t>(dia * 2 * horas_ + p)] = viejo[origen];
                else if (viejo[origen] != '.') ++perdidas_.mediasHoras;
            }
        return Utf8DesdeAnsi(nuevo);
    }

    // A condition code of timetable f, its spans moved by its start period;
    // read in its own day and written in the combined one.
    std::string Desplazar(const Valor& pref, int f) {
        const Disposicion& d = De(f);
        TCodigoPref codigo{};
        {
            const ConservarValor horas(M().nHoras, d.horas);
            ConvertirTextoAPref(codigo, AnsiDesdeUtf8(pref.ComoTextoUtf8()).c_str());
        }
        for (std::size_t e = 0; e + 3 < codigo.size(); e += 4) {
            const char clase = codigo[e + 1];
            if (!codigo[e] || !clase || clase == 'B' || codigo[e] == 'T') continue;
            for (std::size_t k : {e + 2, e + 3})
                codigo[k] = static_cast<char>(std::min(codigo[k] + d.Desplazamiento(), '0' + 2 * MaxHoras));
        }
        const ConservarValor horas(M().nHoras, horas_);
        return Utf8DesdeAnsi(ConvertirPrefATexto(codigo));
    }

    // Columns of the first's table that the second also has, for copies by name.
    std::vector<std::string> ColumnasComunes(const std::string& tabla) {
        std::vector<std::string> r;
        const std::vector<ColumnaTabla> segunda = b2_.Columnas(tabla);
        for (const ColumnaTabla& c : b1_.Columnas(tabla))
            if (std::any_of(segunda.begin(), segunda.end(),
                            [&](const ColumnaTabla& s) { return strcasecmp(s.nombre.c_str(), c.nombre.c_str()) == 0; }))
                r.push_back(c.nombre);
        return r;
    }

    // Appends a row of the second's `tabla` to the first's, its columns
    // copied by name, the given ones replaced.
    void Anadir(const std::string& tabla, const Consulta& c, std::size_t fila,
                const std::map<std::string, Valor>& cambios) {
        std::string cols, marcas;
        std::vector<Valor> valores;
        for (const std::string& nombre : c.columnas) {
            if (strcasecmp(nombre.c_str(), "rowid") == 0) continue;
            cols += (cols.empty() ? "" : ",") + Identificador(nombre);
            marcas += marcas.empty() ? "?" : ",?";
            std::string clave = nombre;
            for (char& ch : clave) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            const auto cambio = cambios.find(clave);
            valores.push_back(cambio != cambios.end() ? cambio->second : c.En(fila, nombre));
        }
        b1_.Ejecutar("INSERT INTO " + Identificador(tabla) + " (" + cols + ") VALUES (" + marcas + ")", valores, tabla);
    }

    Consulta LeerSegunda(const std::string& tabla) {
        std::string cols;
        for (const std::string& c : ColumnasComunes(tabla)) cols += "," + Identificador(c);
        return Leer(b2_, "SELECT rowid" + cols + " FROM " + Identificador(tabla) + " ORDER BY rowid");
    }

    // The first's rows of a table with a map: each map laid out again as
    // timetable 1 (and its code moved when it does not start at period 1).
    void RedisponerPrimera(const std::string& tabla) {
        const Consulta c = Leer(b1_, "SELECT rowid, CUAD, PREF FROM " + Identificador(tabla));
        for (std::size_t i = 0; i < c.filas.size(); ++i)
            b1_.Ejecutar("UPDATE " + Identificador(tabla) + " SET CUAD=?, PREF=? WHERE rowid=?",
                         {Valor::Texto(Redisponer(c.filas[i][1], 1)),
                          d1_.comienzo == 1 ? c.filas[i][2] : Valor::Texto(Desplazar(c.filas[i][2], 1)), c.filas[i][0]},
                         tabla);
    }

    // One half-slot of two maps: the higher of the levels '.' < 'p' < 'x' <
    // 'z', or the other mark where the first is free.
    static char Nivel(char propia, char otra) {
        constexpr std::string_view niveles = ".pxz";
        if (otra == '.') return propia;
        if (propia == '.') return otra;
        return niveles.find(propia) != niveles.npos && niveles.find(otra) != niveles.npos ? std::max(propia, otra) : propia;
    }

    // Two condition codes as one: the second's items after the first's,
    // when both fit and neither has alternatives; otherwise the first's,
    // and the second's counted as not kept.
    std::string JuntarCondiciones(const Valor& propia, const std::string& otra) {
        const ConservarValor horas(M().nHoras, horas_);
        TCodigoPref a{}, b{};
        ConvertirTextoAPref(a, AnsiDesdeUtf8(propia.ComoTextoUtf8()).c_str());
        ConvertirTextoAPref(b, AnsiDesdeUtf8(otra).c_str());
        const auto entradas = [](const TCodigoPref& c) {
            std::size_t n = 0;
            while (4 * n + 3 < c.size() && c[4 * n]) ++n;
            return n;
        };
        const auto alternativas = [](const TCodigoPref& c) {
            for (std::size_t e = 0; e + 3 < c.size(); e += 4)
                if (c[e] == 'T') return true;
            return false;
        };
        const std::size_t na = entradas(a), nb = entradas(b);
        if (nb == 0 || a == b) return propia.ComoTextoUtf8();
        if (na == 0) return otra;
        if (4 * (na + nb) >= a.size() || alternativas(a) || alternativas(b)) {
            ++perdidas_.condiciones;
            return propia.ComoTextoUtf8();
        }
        std::copy_n(b.begin(), 4 * nb, a.begin() + static_cast<std::ptrdiff_t>(4 * na));
        return Utf8DesdeAnsi(ConvertirPrefATexto(a));
    }

    // A row of the second matched to row `id` of the first: its
    // availability map and condition code, laid out in its own periods of
    // the combined day, are joined to the first's.
    void Juntar(const std::string& tabla, int32_t id, const Consulta& c, std::size_t i) {
        const Consulta propia = Leer(b1_, "SELECT rowid, CUAD, PREF FROM " + Identificador(tabla) +
                                              " WHERE ID=" + std::to_string(id) + " ORDER BY rowid LIMIT 1");
        if (propia.filas.empty()) return;
        std::string cuad = AnsiDesdeUtf8(propia.filas[0][1].ComoTextoUtf8());
        const std::string otra = AnsiDesdeUtf8(Redisponer(c.En(i, "CUAD"), 2));
        cuad.resize(otra.size(), '.');
        for (std::size_t k = 0; k < otra.size(); ++k) cuad[k] = Nivel(cuad[k], otra[k]);
        b1_.Ejecutar("UPDATE " + Identificador(tabla) + " SET CUAD=?, PREF=? WHERE rowid=?",
                     {Valor::Texto(Utf8DesdeAnsi(cuad)),
                      Valor::Texto(JuntarCondiciones(propia.filas[0][2], Desplazar(c.En(i, "PREF"), 2))),
                      propia.filas[0][0]},
                     tabla);
    }

    // Rows of timetable 2 outside the model's capacities are not taken; all
    // but the program's own row of the undetermined teachers or rooms count
    // as lost.
    bool Fuera(int64_t id, int capacidad, bool propia = false) {
        if (id >= 0 && id < capacidad) return false;
        if (!propia) ++perdidas_.filasOmitidas;
        return true;
    }

    // Subject names, groups, teachers and rooms: matched by abbreviation.
    void Recursos(const TablaRecurso& r) {
        MapaIds& mapa = this->*r.mapa;
        Ids ids(r.tabla, r.capacidad);
        std::map<std::string, int32_t> abrevs;
        const Consulta primera = Leer(b1_, std::string("SELECT ID, ABREV FROM ") + r.tabla);
        for (const auto& f : primera.filas) {
            ids.Usar(f[0].ComoEntero());
            abrevs.emplace(f[1].ComoTextoUtf8(), static_cast<int32_t>(Acotado<int32_t>(f[0].ComoEntero())));
        }
        if (r.mapas) RedisponerPrimera(r.tabla);
        const Consulta c = LeerSegunda(r.tabla);
        for (std::size_t i = 0; i < c.filas.size(); ++i) {
            const int64_t id = c.En(i, "ID").ComoEntero();
            const std::string abrev = c.En(i, "ABREV").ComoTextoUtf8();
            if (Fuera(id, r.capacidad, id == IdIndeterminado && abrev == "*")) continue;
            if (const auto hallado = abrevs.find(abrev); hallado != abrevs.end()) {
                mapa.Poner(id, hallado->second);
                if (r.mapas) Juntar(r.tabla, hallado->second, c, i);
                continue;
            }
            const int32_t nuevo = ids.Nuevo();
            std::map<std::string, Valor> cambios{{"ID", Valor::Entero(nuevo)}};
            if (r.mapas) {
                cambios["CUAD"] = Valor::Texto(Redisponer(c.En(i, "CUAD"), 2));
                cambios["PREF"] = Valor::Texto(Desplazar(c.En(i, "PREF"), 2));
            }
            Anadir(r.tabla, c, i, cambios);
            abrevs.emplace(abrev, nuevo);
            mapa.Poner(id, nuevo);
        }
    }

    // Teachers' subject plan and department subject lines: every row of the
    // second appended under a fresh id.
    void Planes(const char* tabla, int capacidad) {
        Ids ids(tabla, capacidad);
        for (const auto& f : Leer(b1_, std::string("SELECT ID FROM ") + tabla).filas) ids.Usar(f[0].ComoEntero());
        const Consulta c = LeerSegunda(tabla);
        for (std::size_t i = 0; i < c.filas.size(); ++i) {
            const int64_t id = c.En(i, "ID").ComoEntero();
            if (Fuera(id, capacidad)) continue;
            const int32_t nuevo = ids.Nuevo();
            Anadir(tabla, c, i, {{"ID", Valor::Entero(nuevo)}});
        }
    }

    static int NumeroTexto(const Valor& v) {
        const int64_t n = EnteroDeTexto(v.ComoTextoUtf8());
        return EsConexion(static_cast<int>(std::clamp<int64_t>(n, 0, MaxConex))) ? static_cast<int>(n) : 0;
    }

    // The connection numbers a timetable uses: its connection rows, and
    // the numbers its subject lines and sessions name (a connection exists
    // through its member lines even without a row).
    static std::array<bool, MaxConex> NumerosUsados(BaseDatos& bd) {
        std::array<bool, MaxConex> usados{};
        auto usar = [&](int n) {
            if (EsConexion(n)) usados[static_cast<std::size_t>(n)] = true;
        };
        for (const auto& f : Leer(bd, "SELECT ABREV FROM CONEX").filas) usar(NumeroTexto(f[0]));
        for (const auto& f : Leer(bd, "SELECT NCON, NCONFLEX FROM ASIG").filas)
            for (const Valor& v : f) usar(NumeroTexto(v));
        for (const auto& [top, s] : SesionesDe(bd, nullptr))
            for (const int n : {int{s.ncon}, int{s.nconflex}}) usar(n);
        return usados;
    }

    // Every connection number the second uses gets its merged number: the
    // same when the first does not use it, otherwise the lowest number
    // nobody uses.
    void NumerosConexion() {
        const std::array<bool, MaxConex> primera = NumerosUsados(b1_), segunda = NumerosUsados(b2_);
        std::array<bool, MaxConex> usados = primera;
        for (int n = 1; n < MaxConex; ++n) usados[static_cast<std::size_t>(n)] |= segunda[static_cast<std::size_t>(n)];
        long total = 0;
        for (int n = 1; n < MaxConex; ++n) total += usados[static_cast<std::size_t>(n)] + (primera[static_cast<std::size_t>(n)] && segunda[static_cast<std::size_t>(n)]);
        if (total > MaxConex - 1) throw NoCabe{"CONEX", total, MaxConex - 1};
        int libre = 1;
        for (int n = 1; n < MaxConex; ++n) {
            if (!segunda[static_cast<std::size_t>(n)]) continue;
            if (!primera[static_cast<std::size_t>(n)]) {
                conex_[static_cast<std::size_t>(n)] = static_cast<int16_t>(n);
                continue;
            }
            while (usados[static_cast<std::size_t>(libre)]) ++libre;
            usados[static_cast<std::size_t>(libre)] = true;
            conex_[static_cast<std::size_t>(n)] = static_cast<int16_t>(libre);
        }
    }

    int16_t NuevaConexion(int n) const {
        return EsConexion(n) && conex_[static_cast<std::size_t>(n)] ? conex_[static_cast<std::size_t>(n)] : static_cast<int16_t>(n);
    }

    // The connection a subject line names (IdVacio none), with its merged
    // number when the line is of the second timetable.
    int16_t ConexionDe(const Valor& v, bool segunda) const {
        const int n = NumeroTexto(v);
        return static_cast<int16_t>(!n ? IdVacio : segunda ? NuevaConexion(n) : n);
    }

    // A session's connection number: its line's, so that a session of the
    // second whose line matched one of the first joins that line's
    // connection; the merged number when the line names none.
    int16_t ConexionSesion(int16_t n, int32_t linea, bool flexible) const {
        if (!EsConexion(n)) return n;
        const auto l = conexLineas_.find(linea);
        const int16_t deLinea = l == conexLineas_.end() ? IdVacio : flexible ? l->second.second : l->second.first;
        return EsConexion(deLinea) ? deLinea : NuevaConexion(n);
    }

    // A connection number of a subject line as text; a text that names no
    // connection is kept as it is (the opening reads it as none).
    Valor NuevaConexionTexto(const Valor& v) const {
        const int n = NumeroTexto(v);
        return n && NuevaConexion(n) != n ? Valor::Texto(std::to_string(NuevaConexion(n))) : v;
    }

    // Subject lines: every line of the second is appended with its own
    // hours and sessions, also one of the same subject, group and teacher
    // as a line of the first (a morning and an afternoon timetable may
    // both teach it): joined to the first's line, its sessions would exceed
    // that line's hours and be dropped at the next rebuild of the sessions.
    void Lineas() {
        Ids ids("ASIG", MaxAsig);
        for (const auto& f : Leer(b1_, "SELECT ID, NCON, NCONFLEX FROM ASIG").filas) {
            const int32_t id = Acotado<int32_t>(f[0].ComoEntero());
            ids.Usar(id);
            conexLineas_[id] = {ConexionDe(f[1], false), ConexionDe(f[2], false)};
        }
        RedisponerPrimera("ASIG");
        const Consulta c = LeerSegunda("ASIG");
        for (std::size_t i = 0; i < c.filas.size(); ++i) {
            const int64_t id = c.En(i, "ID").ComoEntero();
            if (Fuera(id, MaxAsig)) continue;
            const int32_t nuevo = ids.Nuevo();
            Anadir("ASIG", c, i,
                   {{"ID", Valor::Entero(nuevo)},
                    {"CUAD", Valor::Texto(Redisponer(c.En(i, "CUAD"), 2))},
                    {"PREF", Valor::Texto(Desplazar(c.En(i, "PREF"), 2))},
                    {"NCON", NuevaConexionTexto(c.En(i, "NCON"))},
                    {"NCONFLEX", NuevaConexionTexto(c.En(i, "NCONFLEX"))}});
            lineas_.Poner(id, nuevo);
            conexLineas_[nuevo] = {ConexionDe(c.En(i, "NCON"), true), ConexionDe(c.En(i, "NCONFLEX"), true)};
        }
    }

    // Columns of a connection matrix in a timetable's own layout.
    static int ColumnasDe(const Disposicion& d) { return d.dias * d.horas * (d.medias ? 2 : 1); }
    bool MismaDisposicion(const Disposicion& d) const {
        return d.comienzo == 1 && d.dias == dias_ && d.horas == horas_ && ColumnasDe(d) == dias_ * horas_ * (medias_ ? 2 : 1);
    }

    // A matrix of the second timetable with its ids translated.
    std::string TraducirMatriz(const Valor& blob) const {
        std::string bytes = blob.datos;
        for (std::size_t p = 0; p + TamanoCeldaConex <= bytes.size(); p += TamanoCeldaConex) {
            auto* celda = reinterpret_cast<uint8_t*>(bytes.data() + p);
            TCeldaConex c = DecodificarCeldaConex(std::span<const uint8_t, TamanoCeldaConex>(celda, TamanoCeldaConex));
            if (c.Asignatura != IdVacio) c.Asignatura = lineas_.Traducir(c.Asignatura);
            if (c.Sesion >= 0) c.Sesion += n1_;
            c.NumConex = NuevaConexion(c.NumConex);
            CodificarCeldaConex(c, std::span<uint8_t, TamanoCeldaConex>(celda, TamanoCeldaConex));
        }
        return bytes;
    }

    // Connections: the second's rows appended under their merged numbers.
    // A matrix whose timetable changes its day layout is left for the
    // opening to build again (no columns).
    void Conexiones() {
        n1_ = Numero(SesionesDe(b1_, nullptr));
        if (!MismaDisposicion(d1_)) b1_.Ejecutar("UPDATE CONEX SET NCOL=0", {}, "CONEX");
        const Consulta c = LeerSegunda("CONEX");
        for (std::size_t i = 0; i < c.filas.size(); ++i) {
            const int n = NumeroTexto(c.En(i, "ABREV"));
            if (!n) {
                ++perdidas_.filasOmitidas;
                continue;
            }
            std::map<std::string, Valor> cambios{{"ABREV", Valor::Entero(NuevaConexion(n))}};
            if (MismaDisposicion(d2_)) cambios["MATSES"] = Valor::Blob(TraducirMatriz(c.En(i, "MATSES")));
            else cambios["NCOL"] = Valor::Entero(0);
            Anadir("CONEX", c, i, cambios);
        }
    }

    // The sessions of a timetable by their number; rows outside the table
    // or with a broken record are counted when `omitidas` is given.
    using Sesiones_ = std::map<int32_t, TSesion>;
    static Sesiones_ SesionesDe(BaseDatos& bd, int* omitidas) {
        Sesiones_ r;
        for (const auto& f : Leer(bd, "SELECT top, sesion FROM SOL ORDER BY top").filas) {
            const int64_t top = f[0].ComoEntero();
            if (top < 0 || top >= MaxSesiones || f[1].datos.size() < TamanoSesion) {
                if (omitidas) ++*omitidas;
                continue;
            }
            r[static_cast<int32_t>(top)] = DecodificarSesion(
                std::span<const uint8_t, TamanoSesion>(reinterpret_cast<const uint8_t*>(f[1].datos.data()), TamanoSesion));
        }
        return r;
    }
    // One past the last session number.
    static int32_t Numero(const Sesiones_& s) { return s.empty() ? 0 : s.rbegin()->first + 1; }

    // A session's start moved into the combined day (unplaced when it
    // falls past its end).
    void Mover(TSesion& s, const Disposicion& d) {
        if (s.hora < 0) return;
        s.hora = HoraCombinada(s.hora, d);
        if (s.hora >= 0) return;
        s.hora = SinColocar;
        ++perdidas_.sesionesSinColocar;
    }

    // A half-slot of a timetable's own week in the combined week; -1 when
    // the combined day does not hold it.
    int HoraCombinada(int64_t hora, const Disposicion& d) const {
        if (hora < 0) return -1;
        const int64_t dia = hora / (2 * d.horas), media = hora % (2 * d.horas) + d.Desplazamiento();
        return dia < std::min(d.dias, dias_) && media < 2 * horas_ ? static_cast<int>(dia * 2 * horas_ + media) : -1;
    }

    // Free cell texts: the first's moved to its periods of the combined
    // day, the second's moved to its own with their ids translated and
    // appended; one that the combined week or the table cannot hold is
    // counted.
    void TextosCelda() {
        const Consulta primera = Leer(b1_, "SELECT rowid, dh FROM Textocel ORDER BY rowid");
        long total = 0;
        for (const auto& f : primera.filas) {
            const int hora = HoraCombinada(f[1].ComoEntero(), d1_);
            if (hora < 0) {
                b1_.Ejecutar("DELETE FROM Textocel WHERE rowid=?", {f[0]}, "Textocel");
                ++perdidas_.textosCelda;
                continue;
            }
            b1_.Ejecutar("UPDATE Textocel SET dh=? WHERE rowid=?", {Valor::Entero(hora), f[0]}, "Textocel");
            ++total;
        }
        const Consulta c = LeerSegunda("Textocel");
        for (std::size_t i = 0; i < c.filas.size(); ++i) {
            const int hora = HoraCombinada(c.En(i, "dh").ComoEntero(), d2_);
            if (hora < 0 || total >= MaxTextosCelda) {
                ++perdidas_.textosCelda;
                continue;
            }
            const auto id = [&](const char* columna, const MapaIds& mapa) {
                return Valor::Entero(mapa.Traducir(c.En(i, columna).ComoEntero()));
            };
            Anadir("Textocel", c, i,
                   {{"DH", Valor::Entero(hora)},
                    {"PROFID", id("profid", profes_)},
                    {"GRUPID", id("grupid", grupos_)},
                    {"AULAID", id("aulaid", aulas_)}});
            ++total;
        }
    }

    static int32_t Recurso(const MapaIds& mapa, int32_t id) { return id == IdIndeterminado ? id : mapa.Traducir(id); }

    // A session of the second timetable (n2 sessions) with its ids, its
    // connection numbers and its ring link translated.
    void Traducir(TSesion& s, int32_t propia, int32_t n2) const {
        s.nomAsig = nomAsig_.Traducir(s.nomAsig);
        s.asignatura = lineas_.Traducir(s.asignatura);
        for (int32_t* g : {&s.grupo, &s.grupoReasig}) *g = grupos_.Traducir(*g);
        for (int32_t* p : {&s.prof, &s.profReasig, &s.profElegido, &s.profElegidoGuardado}) *p = Recurso(profes_, *p);
        for (int32_t* a : {&s.aula, &s.aulaReasig, &s.aulaElegida, &s.aulaElegidaGuardada}) *a = Recurso(aulas_, *a);
        s.ncon = ConexionSesion(s.ncon, s.asignatura, false);
        s.nconflex = ConexionSesion(s.nconflex, s.asignatura, true);
        s.siguiente = n1_ + (s.siguiente >= 0 && s.siguiente < n2 ? s.siguiente : propia);
    }

    // Sessions: the first's moved in place, the second's translated and
    // numbered after them.
    void Sesiones() {
        Sesiones_ primera = SesionesDe(b1_, nullptr), segunda = SesionesDe(b2_, &perdidas_.filasOmitidas);
        const int32_t n2 = Numero(segunda);
        const long total = static_cast<long>(n1_) + n2;
        if (total > MaxSesiones) throw NoCabe{"SOL", total, MaxSesiones};
        b1_.VaciarTabla("SOL");
        Sentencia st(b1_.conexion().db(), "INSERT INTO SOL (top,sesion) VALUES (:i,:psesion)");
        auto escribir = [&](const TSesion& s, int64_t top) {
            std::array<uint8_t, TamanoSesion> bytes{};
            CodificarSesion(s, bytes);
            st.Reiniciar();
            st.Vincular(":i", Valor::Entero(top));
            st.Vincular(":psesion", Valor::Blob(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
            st.Paso();
        };
        for (auto& [top, s] : primera) {
            Mover(s, d1_);
            escribir(s, top);
        }
        for (auto& [top, s] : segunda) {
            Mover(s, d2_);
            Traducir(s, top, n2);
            escribir(s, n1_ + top);
        }
        b1_.MarcarCambio("SOL");
    }
};

const Fusion::TablaRecurso Fusion::kRecursos[4] = {{"NOMASG", MaxNomAsig, false, &Fusion::nomAsig_},
                                                    {"GRUP", MaxGrupos, true, &Fusion::grupos_},
                                                    {"PROF", MaxProfes, true, &Fusion::profes_},
                                                    {"AULA", MaxAulas, true, &Fusion::aulas_}};

// Counts of the merged tables against the model's capacities (the
// undetermined teacher and room rows are not records of the model).
void ComprobarCabida(BaseDatos& bd) {
    const std::pair<const char*, int> tablas[] = {{"NOMASG", MaxNomAsig}, {"GRUP", MaxGrupos}, {"PROF", MaxProfes},
                                                  {"AULA", MaxAulas},     {"ASIG", MaxAsig},   {"ASIGPROF", MaxAsigProf},
                                                  {"ASIGDEPART", MaxAsigDepart}};
    for (const auto& [tabla, capacidad] : tablas) {
        const long n = static_cast<long>(
            bd.Consultar(std::string("SELECT count(*) FROM ") + tabla + " WHERE ID IS NOT 29998").ComoEntero());
        if (n > capacidad) throw NoCabe{tabla, n, capacidad};
    }
}

}  // namespace

InformeFusion FundirHorarios(BaseDatos& primera, BaseDatos& segunda, const TiemposFusion& tiempos) {
    InformeFusion informe;
    primera.conexion().Ejecutar("BEGIN");
    try {
        informe.perdidas = Fusion(primera, segunda, tiempos).Ejecutar();
        ComprobarCabida(primera);
        primera.conexion().Ejecutar("COMMIT");
        informe.hecha = true;
    } catch (const NoCabe& e) {
        primera.conexion().Ejecutar("ROLLBACK");
        informe.tablaLlena = e.tabla;
        informe.cuenta = e.cuenta;
        informe.capacidad = e.capacidad;
    } catch (...) {
        primera.conexion().Ejecutar("ROLLBACK");
        throw;
    }
    return informe;
}

}  // namespace medranto
