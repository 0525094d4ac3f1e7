// Row filters of the dataset layer: a tree of conditions whose values are
// always bound as parameters, and a parser for filter texts such as
// "PROF='10'", "NIVEL='1' AND (CURSO='' OR CURSO='A')".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/sqlite.h"

namespace medranto {

struct Filtro {
    enum class Tipo { Vacio, Condicion, Y, O, No };
    // Comienza and Contiene match a text at the start or anywhere of the field.
    enum class Operador { Igual, Distinto, Menor, MenorIgual, Mayor, MayorIgual, Como, Comienza, Contiene };

    Tipo tipo = Tipo::Vacio;
    std::string campo;
    Operador op = Operador::Igual;
    Valor valor;
    bool sinMayusculas = false;  // texts compared in any case (Igual, Comienza, Contiene)
    std::vector<Filtro> hijos;

    static Filtro Condicion(std::string campo, Operador op, Valor valor);
    static Filtro Igual(std::string campo, Valor valor) { return Condicion(std::move(campo), Operador::Igual, std::move(valor)); }
    static Filtro Y(std::vector<Filtro> hijos);
    static Filtro O(std::vector<Filtro> hijos);
    static Filtro No(Filtro hijo);

    bool vacio() const { return tipo == Tipo::Vacio; }
};

// Parses a filter text written in 8-bit text (Windows-1252): comparisons
// FIELD op 'text' or FIELD op number with op one of = <> < <= > >= LIKE,
// joined by AND, OR, NOT and parentheses; '' inside quotes is a quote.
// A blank text gives the empty filter. Throws ErrorBaseDatos on a syntax error.
Filtro AnalizarFiltro(std::string_view texto);

// The WHERE expression of a filter. `columna` turns a field name into its
// quoted column (and throws for an unknown field); values are appended to
// `parametros`. A comparison with the empty text also matches NULL.
std::string FiltroASql(const Filtro& f, std::vector<Valor>& parametros,
                       const std::function<std::string(const std::string&)>& columna);

}  // namespace medranto
