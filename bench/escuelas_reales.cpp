// Benchmark of whole runs on real schools: each timetable file of the folder
// is placed from nothing ("PonerTodas", quick generation without
// conditions, type 2) by the runner `generar` beside this program, once per
// seed, each run a process of its own with a private program folder, and
// saved. Per school it prints the sessions placed over the total on every
// seed and the median times: the whole process, as a user waits for it,
// its processor time (user and system, which other programs on a busy
// machine do not inflate) and the generation alone; then the slowest whole
// process and how many times the median it took. The search's evaluations
// are given too, per seed and as median and maximum: they are the work of a
// run, the same on every machine, where times on a shared or virtual machine
// vary from one run to the next. The load average of the machine is printed
// before and after.
//
//   escuelas_reales CARPETA [SEMILLAS] [ARCHIVO.dat ...]
//
// Without files it runs the three schools secundaria-es.dat,
// secundaria-de.dat and instituto-hu.dat; SEMILLAS is N for the seeds 1..N
// (default 5) or A-B for the seeds A..B, so that the slow tail can be
// looked at on seeds other than the first ones.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Ejecucion {
    int colocadas = -1, sinColocar = -1;
    double proceso = 0, cpu = 0, generar = 0;
    long long evaluaciones = 0;
    std::string huella;
};

// Single quotes around a path for the shell, its own quotes escaped.
std::string Citado(const std::string& texto) {
    std::string r = "'";
    for (char c : texto) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// Reads the runner's report: placed and unplaced, evaluations, fingerprint,
// generation time.
void Leer(const std::string& linea, Ejecucion& e) {
    std::sscanf(linea.c_str(), "sesiones colocadas %d, sin colocar %d", &e.colocadas, &e.sinColocar);
    long long busquedas = 0;
    std::sscanf(linea.c_str(), "busquedas %lld, evaluaciones %lld", &busquedas, &e.evaluaciones);
    char huella[32];
    if (std::sscanf(linea.c_str(), "huella %31s", huella) == 1) e.huella = huella;
    const auto p = linea.find("generar ");
    if (linea.rfind("tiempo abrir", 0) == 0 && p != std::string::npos)
        e.generar = std::strtod(linea.c_str() + p + 8, nullptr);
}

// Processor time of the children waited for so far, in seconds.
double CpuHijos() {
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(r.ru_utime) + s(r.ru_stime);
}

std::string Carga() {
    double c[3] = {};
    if (getloadavg(c, 3) != 3) return "?";
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.2f %.2f %.2f", c[0], c[1], c[2]);
    return texto;
}

Ejecucion Correr(const fs::path& generar, const fs::path& archivo, int semilla, const fs::path& carpeta) {
    const fs::path salida = carpeta / "salida.dat";
    const std::string orden = "XDG_DATA_HOME=" + Citado(carpeta.string()) + " " + Citado(generar.string()) + " " +
                              Citado(archivo.string()) + " PonerTodas " + std::to_string(semilla) + " 2 " +
                              Citado(salida.string()) + " 2>&1";
    Ejecucion e;
    const double cpuAntes = CpuHijos();
    const auto inicio = std::chrono::steady_clock::now();
    FILE* f = popen(orden.c_str(), "r");
    if (!f) return e;
    char linea[512];
    while (std::fgets(linea, sizeof linea, f)) Leer(linea, e);
    const int estado = pclose(f);
    e.proceso = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    e.cpu = CpuHijos() - cpuAntes;
    if (estado != 0) e.colocadas = -1;
    return e;
}

double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Maximo(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

struct Semillas {
    int desde = 1, hasta = 5;
    int cuantas() const { return hasta - desde + 1; }
};

// "N" is 1..N, "A-B" is A..B; at least one seed.
Semillas LeerSemillas(const char* texto) {
    char* resto = nullptr;
    const long a = std::strtol(texto, &resto, 10);
    if (resto && *resto == '-') {
        const long b = std::strtol(resto + 1, nullptr, 10);
        const int desde = static_cast<int>(std::clamp(a, 1L, 1000000L));
        return {desde, static_cast<int>(std::clamp(b, static_cast<long>(desde), 1000000L))};
    }
    return {1, static_cast<int>(std::clamp(a, 1L, 1000000L))};
}

// One school over every seed; false when some run failed or left sessions unplaced.
bool Escuela(const fs::path& generar, const fs::path& archivo, Semillas semillas, const fs::path& carpeta) {
    std::vector<double> procesos, cpus, generaciones, evaluaciones;
    int completas = 0, menos = -1, total = 0;
    bool fallo = false;
    std::printf("%s\n", archivo.filename().c_str());
    for (int s = semillas.desde; s <= semillas.hasta; ++s) {
        const Ejecucion e = Correr(generar, archivo, s, carpeta);
        if (e.colocadas < 0) {
            std::printf("  semilla %d: el proceso fallo\n", s);
            fallo = true;
            continue;
        }
        total = e.colocadas + e.sinColocar;
        menos = menos < 0 ? e.colocadas : std::min(menos, e.colocadas);
        completas += e.sinColocar == 0 ? 1 : 0;
        procesos.push_back(e.proceso);
        cpus.push_back(e.cpu);
        generaciones.push_back(e.generar);
        evaluaciones.push_back(static_cast<double>(e.evaluaciones) / 1e6);
        std::printf("  semilla %d: %d/%d, proceso %.2f s, cpu %.2f s, generar %.2f s, evaluaciones %.2f M, huella %s\n",
                    s, e.colocadas, total, e.proceso, e.cpu, e.generar, evaluaciones.back(), e.huella.c_str());
        std::fflush(stdout);
    }
    const double mediana = Mediana(procesos);
    const double lenta = Maximo(procesos);
    const double medianaEv = Mediana(evaluaciones), maximaEv = Maximo(evaluaciones);
    std::printf(
        "  colocadas %d/%d (todas en %d de %d semillas), mediana proceso %.2f s, mediana cpu %.2f s, mediana generar "
        "%.2f s\n  la mas lenta %.2f s, %.1f veces la mediana\n"
        "  evaluaciones: mediana %.2f M, maxima %.2f M, %.1f veces la mediana\n",
        menos, total, completas, semillas.cuantas(), mediana, Mediana(cpus), Mediana(generaciones), lenta,
        mediana > 0 ? lenta / mediana : 0, medianaEv, maximaEv, medianaEv > 0 ? maximaEv / medianaEv : 0);
    return !fallo && completas == semillas.cuantas();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: escuelas_reales CARPETA [SEMILLAS] [ARCHIVO.dat ...]\n");
        return 2;
    }
    const fs::path carpetaDatos = argv[1];
    const Semillas semillas = argc > 2 ? LeerSemillas(argv[2]) : Semillas{};
    std::vector<std::string> archivos;
    for (int i = 3; i < argc; ++i) archivos.emplace_back(argv[i]);
    if (archivos.empty()) archivos = {"secundaria-es.dat", "secundaria-de.dat", "instituto-hu.dat"};
    const fs::path generar = fs::absolute(fs::path(argv[0])).parent_path() / "generar";
    std::string plantilla = (fs::temp_directory_path() / "escuelas_reales.XXXXXX").string();
    if (!mkdtemp(plantilla.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path carpeta = plantilla;
    std::printf("nucleos %ld, carga %s\n", sysconf(_SC_NPROCESSORS_ONLN), Carga().c_str());
    bool bien = true;
    for (const std::string& a : archivos) bien = Escuela(generar, carpetaDatos / a, semillas, carpeta) && bien;
    std::printf("carga al terminar %s\n", Carga().c_str());
    std::error_code ec;
    fs::remove_all(carpeta, ec);
    return bien ? 0 : 1;
}
