#include "exchange/fundir_bandas.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/esquema.h"
#include "model/horas_banda.h"
#include "platform/db/base_datos.h"

namespace medranto {

namespace {

constexpr const char* kMedia = "\xC2\xBD";  // "½" as the tables hold it

// One row of a schedule with its day-and-period texts, as stored (UTF-8).
struct FilaBanda {
    std::string n, texto, hora, dura;
    std::array<std::string, MaxDias> dias;
    int dueno = 0;  // the timetable whose period it is (1, 2), 0 none
};

using Filas = std::vector<std::vector<std::string>>;

// ",LUNES,MARTES,...": the day columns after a first column.
std::string ColumnasDias() {
    std::string r;
    for (const char* d : kColumnasDias) r += std::string(",") + d;
    return r;
}

Filas Leer(BaseDatos& bd, const std::string& sql) {
    Filas r;
    Sentencia st(bd.conexion().db(), sql);
    while (st.Paso()) {
        std::vector<std::string> fila;
        for (int i = 0; i < st.Columnas(); ++i) fila.push_back(st.Columna(i).ComoTextoUtf8());
        r.push_back(std::move(fila));
    }
    return r;
}

THoraBanda Hora(const FilaBanda& f) {
    THoraBanda h;
    h.HORA.asignar(f.hora.c_str());
    h.DURA.asignar(f.dura.c_str());
    return h;
}
int Inicio(const FilaBanda& f) { return InicioFila(Hora(f)); }
int Fin(const FilaBanda& f) { return Inicio(f) + DuracionFila(Hora(f)); }

std::string TextoHora(int minuto) {
    minuto = std::max(minuto, 0);
    char t[8];
    std::snprintf(t, sizeof t, "%02d:%02d", minuto / 60 % 24, minuto % 60);
    return t;
}

// The rows of one schedule of one timetable, with their day texts.
struct BandaLeida {
    Filas horas, dias;
    BandaLeida(BaseDatos& bd, int banda) {
        const std::string b = std::to_string(banda);
        horas = Leer(bd, "SELECT N, TEXTO, HORA, DURA FROM Horat" + b + " ORDER BY rowid");
        dias = Leer(bd, "SELECT N" + ColumnasDias() + " FROM DiasHoras" + b + " ORDER BY rowid");
    }
    // Row `i` of the timetable as a row of the combined day.
    bool Fila(std::size_t i, int dueno, FilaBanda& f) const {
        if (i >= horas.size()) return false;
        f = {horas[i][0], horas[i][1], horas[i][2], horas[i][3], {}, dueno};
        for (std::size_t d = 0; d < kColumnasDias.size(); ++d) f.dias[d] = i < dias.size() ? dias[i][d + 1] : std::string();
        return true;
    }
};

// The row of a period no timetable occupies: the default label and texts.
FilaBanda FilaLibre(int periodo, bool media) {
    FilaBanda f;
    const std::string sufijo = media ? kMedia : "";
    f.n = std::to_string(periodo + 1) + sufijo;
    for (std::size_t d = 0; d < kColumnasDias.size(); ++d) f.dias[d] = std::to_string(d + 1) + "-" + std::to_string(periodo + 1) + sufijo;
    return f;
}

class Combinacion {
public:
    Combinacion(const TramoDia& uno, const TramoDia& dos, int horas, bool medias)
        : tramos_{uno, dos}, horas_(horas), medias_(medias) {}

    std::vector<FilaBanda> Dia(const BandaLeida& primera, const BandaLeida& segunda) const {
        const int porPeriodo = medias_ ? 2 : 1;
        std::vector<FilaBanda> dia;
        for (int k = 0; k < horas_ * porPeriodo; ++k) {
            const int p = k / porPeriodo, media = k % porPeriodo;
            FilaBanda f;
            if (!Propia(primera, 0, p, media, f) && !Propia(segunda, 1, p, media, f)) f = FilaLibre(p, media != 0);
            dia.push_back(std::move(f));
        }
        Horas(dia);
        return dia;
    }

private:
    std::array<TramoDia, 2> tramos_;
    int horas_;
    bool medias_;

    // The row of timetable `t` for period p of the combined day, when it occupies it.
    bool Propia(const BandaLeida& b, int t, int p, int media, FilaBanda& f) const {
        const TramoDia& tramo = tramos_[static_cast<std::size_t>(t)];
        const int q = p - (tramo.comienzo - 1);
        if (q < 0 || q >= tramo.horas) return false;
        return b.Fila(static_cast<std::size_t>(tramo.medias ? 2 * q + media : q), t + 1, f);
    }

    // Start times: a timetable that would start before the row in front
    // has ended moves back as a whole, just enough to follow it.
    static void Horas(std::vector<FilaBanda>& dia) {
        int fin = -1, dueno = 0, retraso = 0;
        for (std::size_t k = 0; k < dia.size(); ++k) {
            if (!dia[k].dueno) k = Libres(dia, k, fin);
            FilaBanda& f = dia[k];
            if (f.dueno && f.dueno != dueno) retraso = fin < 0 ? 0 : std::max(0, fin - Inicio(f));
            if (f.dueno && retraso) f.hora = TextoHora(Inicio(f) + retraso);
            if (f.dueno) dueno = f.dueno;
            fin = Fin(f);
        }
    }

    // The run of free rows from `desde`, given times: those at the start of
    // the day end where the first occupied row begins, at its length; those
    // between two timetables share the time between them when there is
    // some; the others follow the row before them at its length. Returns
    // the run's last row.
    static std::size_t Libres(std::vector<FilaBanda>& dia, std::size_t desde, int fin) {
        std::size_t hasta = desde;
        while (hasta < dia.size() && !dia[hasta].dueno) ++hasta;
        const int n = static_cast<int>(hasta - desde);
        const FilaBanda* siguiente = hasta < dia.size() ? &dia[hasta] : nullptr;
        const FilaBanda* modelo = desde > 0 ? &dia[desde - 1] : siguiente;
        const std::string antes = modelo ? modelo->dura : "60";
        const int largo = modelo ? DuracionFila(Hora(*modelo)) : 60;
        const int hueco = siguiente && fin >= 0 ? Inicio(*siguiente) - fin : -1;
        if (fin < 0) fin = siguiente ? Inicio(*siguiente) - n * largo : 0;
        for (int i = 0; i < n; ++i) {
            FilaBanda& f = dia[desde + static_cast<std::size_t>(i)];
            const int minutos = hueco >= n ? hueco / n + (i == n - 1 ? hueco % n : 0) : 0;
            f.hora = TextoHora(fin);
            f.dura = minutos ? std::to_string(minutos) : antes;
            fin += minutos ? minutos : largo;
        }
        return hasta - 1;
    }
};

void Escribir(BaseDatos& bd, int banda, const std::vector<FilaBanda>& dia) {
    const std::string horat = "Horat" + std::to_string(banda), textos = "DiasHoras" + std::to_string(banda);
    bd.Ejecutar("DELETE FROM " + horat, {}, horat);
    bd.Ejecutar("DELETE FROM " + textos, {}, textos);
    const std::string columnas = ColumnasDias();
    std::string marcas;
    for (std::size_t d = 0; d < kColumnasDias.size(); ++d) marcas += ",?";
    for (const FilaBanda& f : dia) {
        bd.Ejecutar("INSERT INTO " + horat + " (N,TEXTO,HORA,DURA) VALUES (?,?,?,?)",
                    {Valor::Texto(f.n), Valor::Texto(f.texto), Valor::Texto(f.hora), Valor::Texto(f.dura)}, horat);
        std::vector<Valor> v = {Valor::Texto(f.n)};
        for (const std::string& t : f.dias) v.push_back(Valor::Texto(t));
        bd.Ejecutar("INSERT INTO " + textos + " (N" + columnas + ") VALUES (?" + marcas + ")", v, textos);
    }
}

}  // namespace

void FundirBandas(BaseDatos& primera, BaseDatos& segunda, const TramoDia& uno, const TramoDia& dos, int horas,
                  bool medias) {
    const Combinacion combinacion(uno, dos, horas, medias);
    for (int banda = 1; banda <= NumBandas; ++banda) {
        const BandaLeida de1(primera, banda), de2(segunda, banda);
        Escribir(primera, banda, combinacion.Dia(de1, de2));
    }
}

}  // namespace medranto
