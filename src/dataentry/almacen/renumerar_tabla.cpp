#include "dataentry/almacen/renumerar_tabla.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "dataentry/almacen/marco_datos_tablas.h"
#include "platform/db/base_datos.h"

namespace medranto {

namespace {

struct Fila {
    int64_t n;
    int64_t marcador;
};

// Of two rows with the same N the newer goes first: a line inserted at a
// row takes that row's place.
void OrdenarPorN(std::vector<Fila>& orden) {
    std::stable_sort(orden.begin(), orden.end(),
                     [](const Fila& a, const Fila& b) { return a.n < b.n || (a.n == b.n && a.marcador > b.marcador); });
}

void AnotarFila(std::vector<int32_t>* filas, int64_t id, int32_t n) {
    if (filas && id >= 0 && id < static_cast<int64_t>(filas->size())) (*filas)[static_cast<std::size_t>(id)] = n;
}

// The department lines are numbered within each department, which its tab
// always shows alone; any other table keeps one order over all its rows.
bool NumerarLoQueSeVe(Tabla& tabla) {
    if (tabla.NombreTabla() == "AsigDepart") return true;
    const int64_t total =
        tabla.base().Consultar("SELECT COUNT(*) FROM " + Identificador(tabla.NombreTabla())).ComoEntero();
    return tabla.NumeroRegistros() >= total;
}

// Every row in the cursor's order, numbered 1..n through the cursor.
void RenumerarTodas(Tabla& tabla, std::vector<int32_t>* filas) {
    // The order is taken first: rewriting N moves the rows of a cursor ordered by N.
    std::vector<Fila> orden;
    for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente()) orden.push_back({tabla.Campo("N").ComoEntero(), tabla.Marcador()});
    if (tabla.CamposIndice() == "N") OrdenarPorN(orden);
    int32_t n = 0;
    for (const Fila& f : orden) {
        if (!tabla.IrAMarcador(f.marcador)) continue;
        // A row already numbered right is not written again.
        if (f.n != ++n) {
            tabla.Editar();
            tabla.Campo("N").Asignar(n);
            ExigirFila(tabla.Grabar(), tabla);
        }
        AnotarFila(filas, filas && tabla.TieneCampo("ID") ? tabla.Campo("ID").ComoEntero() : -1, n);
    }
}

// Every row of the table as stored, in N order, with its model id.
std::vector<Fila> FilasDeTabla(Tabla& tabla, std::unordered_map<int64_t, int64_t>& ids) {
    const std::string id = tabla.TieneCampo("ID") ? "ID" : "-1";
    Sentencia s(tabla.base().conexion().db(), "SELECT rowid, N, " + id + " FROM " + Identificador(tabla.NombreTabla()));
    std::vector<Fila> todas;
    while (s.Paso()) {
        todas.push_back({s.Columna(1).ComoEntero(), s.Entero(0)});
        ids[s.Entero(0)] = s.Columna(2).nulo() ? -1 : s.Entero(2);
    }
    OrdenarPorN(todas);
    return todas;
}

// The rows shown take, in the cursor's order, the places that they held in
// the whole table; then the whole table is numbered 1..n in that order.
void RenumerarVista(Tabla& tabla, std::vector<int32_t>* filas) {
    std::vector<Fila> vista;
    for (const auto& [marcador, n] : tabla.ValoresCampo("N")) vista.push_back({n.ComoEntero(), marcador});
    if (tabla.CamposIndice() == "N") OrdenarPorN(vista);
    std::unordered_set<int64_t> enVista;
    for (const Fila& f : vista) enVista.insert(f.marcador);
    std::unordered_map<int64_t, int64_t> ids;
    std::vector<Fila> todas = FilasDeTabla(tabla, ids);
    auto siguiente = vista.begin();
    for (Fila& f : todas)
        if (enVista.count(f.marcador) && siguiente != vista.end()) f.marcador = (siguiente++)->marcador;
    std::unordered_map<int64_t, int64_t> antes;
    for (const Fila& f : vista) antes[f.marcador] = f.n;
    const std::string sql = "UPDATE " + Identificador(tabla.NombreTabla()) + " SET N = ? WHERE rowid = ?";
    int32_t n = 0;
    for (const Fila& f : todas) {
        ++n;
        // A row already numbered right is not written again.
        const auto habia = antes.find(f.marcador);
        if ((habia != antes.end() ? habia->second : f.n) != n)
            tabla.base().Ejecutar(sql, {Valor::Entero(n), Valor::Entero(f.marcador)}, tabla.NombreTabla());
        AnotarFila(filas, ids[f.marcador], n);
    }
}

}  // namespace

void RenumerarTabla(Tabla& tabla, std::vector<int32_t>* filas) {
    if (!tabla.Activa()) return;
    const int64_t actual = tabla.Marcador();
    BaseDatos::AmbitoMasivo masivo(tabla.base());
    tabla.DesactivarControles();
    tabla.Primero();  // what was typed in the row is posted first
    if (NumerarLoQueSeVe(tabla))
        RenumerarTodas(tabla, filas);
    else
        RenumerarVista(tabla, filas);
    tabla.FijarCamposIndice("N");
    if (actual == 0 || !tabla.IrAMarcador(actual)) tabla.Primero();
    tabla.ActivarControles();
}

int32_t NumeroTrasVista(Tabla& tabla) {
    int64_t mayor = 0;
    for (const auto& [marcador, n] : tabla.ValoresCampo("N")) mayor = std::max(mayor, n.ComoEntero());
    return static_cast<int32_t>(mayor + 1);
}

}  // namespace medranto
