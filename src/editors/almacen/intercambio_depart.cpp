#include "editors/almacen/intercambio_depart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "app/archivos.h"
#include "app/carpeta_programa.h"
#include "app/nombres_archivo.h"
#include "model/codificacion.h"
#include "model/codigos.h"
#include "model/horas_banda.h"
#include "model/mapas_pref.h"
#include "model/modelo.h"
#include "model/traduccion.h"
#include "model/utilidades.h"
#include "platform/db/sqlite.h"

namespace medranto {

namespace {

namespace fs = std::filesystem;

constexpr const char* NombreArchivo = "quildadep.db";
constexpr int HorasDepart = 20;
constexpr std::size_t LargoMapaDepart = 400;
constexpr int MaxGruposProfesor = 999;  // the three digits of the data frame's column
constexpr std::size_t LargoProfesor = decltype(TAsigDepart::PR)::value_type::capacidad;

std::string Minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

Valor Texto8(const char* ansi) { return Valor::Texto(Utf8DesdeAnsi(ansi)); }

fs::path CarpetaDepart() { return fs::path(EnCarpetaPrograma(CarpetaDepartamentos)); }

std::string Normalizada(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(p, ec);
    if (ec) r = p.lexically_normal();
    std::string s = r.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return Minusculas(s);
}

// The active lines of the department, in line-number order.
std::vector<int> LineasActivas(const std::string& depart, const std::function<int(int id)>& fila) {
    std::vector<int> lineas;
    for (int i = 0; i < M().NumAsigDepart && i < MaxAsigDepart; ++i) {
        const TAsigDepart& l = M().AsigDeparts[i];
        if (l.id != IdVacio && l.MARCA != 0 && depart == l.DEPART.str()) lineas.push_back(i);
    }
    std::stable_sort(lineas.begin(), lineas.end(), [&](int a, int b) { return fila(a) < fila(b); });
    return lineas;
}

// The department's teachers, by abbreviation.
std::vector<int> ProfesDelDepart(const std::string& depart) {
    std::vector<int> profes;
    for (int i = 0; i < M().NumProfes && i < MaxProfes; ++i)
        if (M().Profes[i].id != IdVacio && depart == M().Profes[i].DEPART.str()) profes.push_back(i);
    std::stable_sort(profes.begin(), profes.end(), [](int a, int b) {
        return std::strcmp(M().Profes[a].ABREV.str(), M().Profes[b].ABREV.str()) < 0;
    });
    return profes;
}

// "name (level - course )", the name of the subject whose abbreviation is
// the line's, or the abbreviation itself.
std::string TextoAsig(const TAsigDepart& l) {
    std::string nombre = l.ASIG.str();
    for (int i = 0; i < M().NumNomAsig && i < MaxNomAsig; ++i)
        if (M().NomAsigs[i].id != IdVacio && M().NomAsigs[i].ABREV == l.ASIG.str()) {
            nombre = M().NomAsigs[i].NOMBRE.str();
            break;
        }
    return Utf8DesdeAnsi(nombre + " (" + l.NIVEL.str() + " - " + l.CURSO.str() + " )");
}

void EscribirDepart(Conexion& c, const std::string& depart) {
    std::string sql = "INSERT INTO Depart (DEPART, NDIAS, NHORAS, USARMH";
    std::string marcas = "?, ?, ?, ?";
    std::vector<Valor> v = {Texto8(depart.c_str()), Valor::Entero(M().nDias), Valor::Entero(M().nHoras),
                            Valor::Entero(M().usarMediasHoras)};
    for (int p = 1; p <= HorasDepart; ++p) {
        sql += ", HORA" + std::to_string(p);
        marcas += ", ?";
        v.push_back(Texto8(HorasBanda[0][2 * p - 2].TEXTO.str()));
    }
    c.Ejecutar(sql + ") VALUES (" + marcas + ")", v);
}

void EscribirLineas(Conexion& c, const std::vector<int>& lineas) {
    for (int i : lineas) {
        const TAsigDepart& l = M().AsigDeparts[i];
        const double horas = LeerMediasHoras(l.NHORAS.str()) / 2.0;
        c.Ejecutar("INSERT INTO AsigDepart (ASIG, NIVEL, CURSO, ASIGTEXT, NGRUPOS, NHORAS, NGRUPOSUSADOS, THORAS) "
                   "VALUES (?, ?, ?, ?, ?, ?, 0, ?)",
                   {Texto8(l.ASIG.str()), Texto8(l.NIVEL.str()), Texto8(l.CURSO.str()), Valor::Texto(TextoAsig(l)),
                    Valor::Entero(l.NGRUPOS), Valor::Real(horas), Valor::Real(l.NGRUPOS * horas)});
    }
}

// The teacher's time map as the file carries it: the half periods of the
// week in use, then free ('.') up to the column's 400 characters. The
// import gives the teacher back whatever this column holds, so a map sent
// empty would come back empty.
std::string MapaExportado(const TRecurso& r) {
    std::string mapa(LargoMapaDepart, '.');
    const auto n = std::min({static_cast<std::size_t>(std::max(M().mediasSemana(), 0)), r.CUAD.size(), mapa.size()});
    for (std::size_t i = 0; i < n && r.CUAD[i] != 0; ++i) mapa[i] = r.CUAD[i];
    return mapa;
}

void EscribirProfes(Conexion& c, const std::string& depart, const std::vector<int>& lineas) {
    for (int p : ProfesDelDepart(depart)) {
        const TRecurso& r = M().Profes[p];
        c.Ejecutar("INSERT INTO Profe (NOMBRE, ABREV, THORAS, DEPART, CUAD) VALUES (?, ?, 0, ?, ?)",
                   {Texto8(r.NOMBRE.str()), Texto8(r.ABREV.str()), Texto8(depart.c_str()),
                    Texto8(MapaExportado(r).c_str())});
        for (int i : lineas) {
            const TAsigDepart& l = M().AsigDeparts[i];
            c.Ejecutar("INSERT INTO AsigDeProf (PROF, ASIG, NIVEL, CURSO, ASIGTEXT, NGRUPOSPROF, NGRUPOSSIN, "
                       "THORASPROF) VALUES (?, ?, ?, ?, ?, 0, 0, 0)",
                       {Texto8(r.ABREV.str()), Texto8(l.ASIG.str()), Texto8(l.NIVEL.str()), Texto8(l.CURSO.str()),
                        Valor::Texto(TextoAsig(l))});
        }
    }
}

struct CuentaLeida {
    std::string prof, asig, nivel, curso;  // 8-bit
    int ngr = 0;
};
struct MapaLeido {
    std::string abrev, cuad;  // 8-bit
};

// The count of a row as the data frame's column can hold it: a whole
// number from 0 to 999; -1 for any other value.
int CuentaValida(const Valor& v) {
    if (v.nulo()) return 0;
    const bool entera = v.tipo == Valor::Tipo::Entero || (v.tipo == Valor::Tipo::Real && v.real == std::floor(v.real));
    if (!entera || v.ComoReal() < 0 || v.ComoReal() > MaxGruposProfesor) return -1;
    return static_cast<int>(v.ComoEntero());
}

// How a line of `cambios` names a count: "P1 MAT ESO 1: ".
std::string NombreCuenta(const CuentaLeida& f) { return f.prof + " " + f.asig + " " + f.nivel + " " + f.curso + ": "; }

// The filled-in counts. A row whose count or teacher the model cannot hold
// is left out, and `cambios` gets a line naming it.
std::vector<CuentaLeida> LeerCuentas(Conexion& c, std::string& cambios) {
    std::vector<CuentaLeida> cuentas;
    Sentencia s(c.db(), "SELECT PROF, ASIG, NIVEL, CURSO, NGRUPOSPROF FROM AsigDeProf ORDER BY rowid");
    while (s.Paso()) {
        CuentaLeida f{AnsiDesdeUtf8(s.Texto(0)), AnsiDesdeUtf8(s.Texto(1)), AnsiDesdeUtf8(s.Texto(2)),
                      AnsiDesdeUtf8(s.Texto(3)), CuentaValida(s.Columna(4))};
        if (f.prof.empty() || f.ngr == 0) continue;
        if (f.ngr > 0 && f.prof.size() < LargoProfesor) {
            cuentas.push_back(std::move(f));
            continue;
        }
        const std::string valor = AnsiDesdeUtf8(s.Columna(4).ComoTextoUtf8());
        cambios += NombreCuenta(f) + valor +
                   Traducir("SCuentaDepartMala",
                            " grupos no le\xED" "dos: se esperan de 0 a 999 grupos y un profesor de hasta 10 letras") +
                   "\n";
    }
    return cuentas;
}

// True when the file's table Depart names departments and none is
// `depart`: a copy made for another department, whose counts would land on
// this department's lines of the same subject, level and course.
bool DeOtroDepartamento(Conexion& c, const std::string& depart) {
    bool otro = false;
    Sentencia s(c.db(), "SELECT DEPART FROM Depart ORDER BY rowid");
    while (s.Paso()) {
        if (AnsiDesdeUtf8(s.Texto(0)) == depart) return false;
        otro = true;
    }
    return otro;
}

std::vector<MapaLeido> LeerMapas(Conexion& c, const std::string& depart) {
    std::vector<MapaLeido> mapas;
    Sentencia s(c.db(), "SELECT DEPART, ABREV, CUAD FROM Profe ORDER BY rowid");
    while (s.Paso())
        if (AnsiDesdeUtf8(s.Texto(0)) == depart) mapas.push_back({AnsiDesdeUtf8(s.Texto(1)), AnsiDesdeUtf8(s.Texto(2))});
    return mapas;
}

// Puts the teacher's count on the line: on the teacher's own slot, else on
// the first free one. False when ten other teachers hold the line.
bool PonerCuenta(TAsigDepart& l, const CuentaLeida& f) {
    for (int k = 0; k < 10; ++k)
        if (l.PR[k] == f.prof.c_str()) {
            l.NGR[k] = f.ngr;
            return true;
        }
    for (int k = 0; k < 10; ++k)
        if (l.PR[k].vacio()) {
            l.PR[k].asignar(f.prof.c_str());
            l.profs[k] = BuscarRecursoPorAbrev(TipoRecurso::Prof, f.prof.c_str(), -1);
            l.NGR[k] = f.ngr;
            return true;
        }
    return false;
}

// Each count goes to the first line of its subject, level and course with a
// place for its teacher; `cambios` gets a line naming a count that found
// such lines but a place on none.
int AplicarCuentas(const std::vector<CuentaLeida>& cuentas, const std::vector<int>& lineas, std::string& cambios) {
    int hallados = 0;
    for (const CuentaLeida& f : cuentas) {
        bool linea = false, puesta = false;
        for (int i : lineas) {
            TAsigDepart& l = M().AsigDeparts[i];
            if (l.ASIG != f.asig.c_str() || l.NIVEL != f.nivel.c_str() || l.CURSO != f.curso.c_str()) continue;
            ++hallados;
            linea = true;
            puesta = PonerCuenta(l, f);
            if (puesta) break;
        }
        if (linea && !puesta)
            cambios += NombreCuenta(f) + std::to_string(f.ngr) +
                       Traducir("SCuentaDepartSinSitio", " grupos no le\xED" "dos: las l\xEDneas ya tienen diez profesores") +
                       "\n";
    }
    return hallados;
}

// A teacher of the file no longer in the model is skipped. A character
// that is no code of a teacher's map becomes '.' (free), and `cambios`
// gets a line naming the teacher and how many were changed.
int AplicarMapas(const std::vector<MapaLeido>& mapas, std::string& cambios) {
    int hallados = 0;
    const auto n = static_cast<std::size_t>(M().mediasSemana());
    for (const MapaLeido& m : mapas) {
        const int32_t id = BuscarRecursoPorAbrev(TipoRecurso::Prof, m.abrev.c_str(), -1);
        if (id < 0 || id >= std::min<int32_t>(IdIndeterminado, MaxProfes)) continue;
        ++hallados;
        TCuadrante& cuad = M().Profes[id].CUAD;
        std::fill_n(cuad.begin(), n, '.');
        int malos = 0;
        for (std::size_t i = 0; i < std::min(n, m.cuad.size()); ++i) {
            const bool bueno = CodigoDeMapa(m.cuad[i], MapaPref::Prof);
            cuad[i] = bueno ? m.cuad[i] : '.';
            malos += bueno ? 0 : 1;
        }
        if (n < cuad.size()) cuad[n] = 0;
        if (malos > 0)
            cambios += m.abrev + ": " + std::to_string(malos) +
                       Traducir("SCodigosMapaCambiados", " caracteres que no son c\xF3" "digos de mapa, puestos como '.'") +
                       "\n";
    }
    return hallados;
}

// Makes the program's departments folder and removes its database, in
// whatever letter case it is named.
void VaciarCarpetaDepart() {
    fs::create_directories(CarpetaDepart());
    for (std::string viejo = BuscarArchivoDepart(CarpetaDepart()); !viejo.empty();
         viejo = BuscarArchivoDepart(CarpetaDepart()))
        fs::remove(viejo);
}

}  // namespace

std::string BuscarArchivoDepart(const std::string& carpeta) {
    std::error_code ec;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec))
        if (it->is_regular_file(ec) && Minusculas(it->path().filename().string()) == NombreArchivo)
            return it->path().string();
    return {};
}

bool EsCarpetaDepartamentos(const std::string& carpeta) {
    return Normalizada(carpeta) == Normalizada(CarpetaDepart());
}

void ExportarDepart(const std::string& depart, const std::function<int(int id)>& fila) {
    VaciarCarpetaDepart();
    const std::string destino = EnCarpetaPrograma(ArchivoDepartamentos);
    fs::copy_file(EnCarpetaPrograma(std::string(CarpetaReferencia) + "/" + NombreArchivo), destino);
    const std::vector<int> lineas = LineasActivas(depart, fila);
    Conexion c(destino);
    c.Ejecutar("BEGIN");
    for (const char* t : {"Depart", "AsigDepart", "Profe", "AsigDeProf"}) c.Ejecutar(std::string("DELETE FROM ") + t);
    EscribirDepart(c, depart);
    EscribirLineas(c, lineas);
    EscribirProfes(c, depart, lineas);
    c.Ejecutar("COMMIT");
}

ResultadoIntercambio CopiarDepartamentosA(const std::string& carpeta) {
    if (EsCarpetaDepartamentos(carpeta)) return ResultadoIntercambio::CarpetaPropia;
    for (const fs::directory_entry& e : fs::directory_iterator(CarpetaDepart())) {
        if (!e.is_regular_file()) continue;
        const fs::path copia = fs::path(carpeta) / NombreArchivoSeguro(Minusculas(e.path().filename().string()));
        std::vector<uint8_t> datos;
        if (!LeerInicioArchivo(e.path().string(), static_cast<std::size_t>(e.file_size()), datos) ||
            !EscribirArchivoSeguro(copia.string(), datos))
            throw std::runtime_error("No se puede escribir " + AnsiDesdeUtf8(copia.string()));
    }
    return ResultadoIntercambio::Hecho;
}

ResultadoIntercambio ImportarDepart(const std::string& carpeta, const std::string& depart,
                                    const std::function<int(int id)>& fila, std::string& error, std::string& cambios) {
    if (EsCarpetaDepartamentos(carpeta)) return ResultadoIntercambio::CarpetaPropia;
    const std::string origen = BuscarArchivoDepart(carpeta);
    if (origen.empty()) return ResultadoIntercambio::SinArchivo;
    VaciarCarpetaDepart();
    const std::string copia = EnCarpetaPrograma(ArchivoDepartamentos);
    fs::copy_file(origen, copia);
    std::vector<CuentaLeida> cuentas;
    std::vector<MapaLeido> mapas;
    try {
        Conexion c(copia, true);
        if (DeOtroDepartamento(c, depart)) return ResultadoIntercambio::SinDatosDepart;
        cuentas = LeerCuentas(c, cambios);
        mapas = LeerMapas(c, depart);
    } catch (const std::exception& e) {
        error = e.what();
        return ResultadoIntercambio::ArchivoInvalido;
    }
    const int hallados = AplicarCuentas(cuentas, LineasActivas(depart, fila), cambios) + AplicarMapas(mapas, cambios);
    return hallados == 0 ? ResultadoIntercambio::SinDatosDepart : ResultadoIntercambio::Hecho;
}

}  // namespace medranto
