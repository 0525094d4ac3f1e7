/*
 * Turns plan lines, connection numbers and typed group counts into display text, a table filter or
 * a checked number, reading the global model without changing it. Counts are clamped to the array
 * capacity before a loop, and a connection number passes EsConexion before it indexes an array.
 */
#include "dataentry/almacen/plan_conex.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "model/cargas.h"
#include "model/matriz_conex.h"
#include "model/modelo.h"
#include "platform/db/tabla.h"

namespace medranto {

std::vector<std::string> LineasPlanProfesor(const char* abrev) {
    std::vector<std::string> lineas;
    if (!abrev || !*abrev) return lineas;
    const TModelo& m = M();
    for (int i = 0; i < std::clamp(m.NumAsigProf, 0, MaxAsigProf); ++i) {
        const TAsigProf& p = m.AsigProfs[static_cast<std::size_t>(i)];
        if (p.id == IdVacio) continue;
        for (std::size_t k = 0; k < p.PR.size(); ++k) {
            if (!(p.PR[k] == abrev)) continue;
            // With 6 returned for one group and 2 groups, 6 / 2 * 2 is shown as 6.0 h.
            const float horas = CalcularHorasAsigGrupo(p.ASIG.str(), p.NIVEL.str(), p.CURSO.str()) / 2 * p.NGR[k];
            char texto[96];
            std::snprintf(texto, sizeof texto, "%d grups de %s niv %s cur %s (%2.1f h)", p.NGR[k], p.ASIG.str(),
                          p.NIVEL.str(), p.CURSO.str(), static_cast<double>(horas));
            lineas.emplace_back(texto);
        }
    }
    return lineas;
}

std::string ConexionesUsadas() {
    std::array<bool, MaxConex> usada{};
    const TModelo& m = M();
    for (int i = 0; i < std::clamp(m.NumAsig, 0, MaxAsig); ++i) {
        const TAsignatura& a = m.Asignaturas[static_cast<std::size_t>(i)];
        // A line can carry both numbers. Marking them in an array drops duplicates and gives the
        // ascending order.
        for (int n : {static_cast<int>(a.NCON), static_cast<int>(a.NCONFLEX)})
            if (EsConexion(n)) usada[static_cast<std::size_t>(n)] = true;
    }
    std::string texto;
    for (int n = 1; n < MaxConex; ++n)
        if (usada[static_cast<std::size_t>(n)]) texto += std::to_string(n) + ' ';
    return texto;
}

std::string TextoConex(int n) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%03d", n);
    return texto;
}

Filtro FiltroMiembrosConex(int n) {
    // The test comes first, so a number that is no connection never indexes the array and falls to
    // NCON.
    const bool flexible = EsConexion(n) && M().Conexiones[static_cast<std::size_t>(n)].Flex != 0;
    return Filtro::Igual(flexible ? "NCONFLEX" : "NCON", TextoAnsi(TextoConex(n)));
}

int LeerGruposPlan(const std::string& texto) {
    const auto desde = texto.find_first_not_of(' ');
    if (desde == std::string::npos) return 0;
    const auto hasta = texto.find_last_not_of(' ') + 1;
    int n = -1;
    const auto [fin, error] = std::from_chars(texto.data() + desde, texto.data() + hasta, n);
    // The parse must use up the whole trimmed text: " 12 " gives 12, while "3x", "2.5" and "128"
    // give -1.
    return error == std::errc{} && fin == texto.data() + hasta && n >= 0 && n <= MaxGruposPlan ? n : -1;
}

}  // namespace medranto
