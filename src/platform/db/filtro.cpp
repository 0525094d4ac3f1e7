/*
 * Turns filter texts into a tree of conditions and the tree into an SQL expression with bound
 * values. AnalizarFiltro runs a recursive-descent parser that builds its nodes through the same
 * factory functions callers can use, so both kinds of tree obey the same simplifications.
 * FiltroASql then walks the tree, writing one placeholder and appending one value per condition.
 * Values never enter the SQL text, and column names come from the caller's function.
 */
#include "platform/db/filtro.h"

#include <cctype>
#include <cstdlib>

#include "model/codificacion.h"

namespace medranto {

Filtro Filtro::Condicion(std::string campo, Operador op, Valor valor) {
    Filtro f;
    f.tipo = Tipo::Condicion;
    f.campo = std::move(campo);
    f.op = op;
    f.valor = std::move(valor);
    return f;
}

namespace {

// Empty children are dropped, so joining an empty filter with condition c gives just c, and
// negating an empty filter gives an empty one. A No node therefore has exactly one child, which
// FiltroASql relies on when it reads hijos[0].
Filtro Compuesto(Filtro::Tipo tipo, std::vector<Filtro> hijos) {
    std::erase_if(hijos, [](const Filtro& h) { return h.vacio(); });
    if (hijos.empty()) return {};
    if (hijos.size() == 1 && tipo != Filtro::Tipo::No) return std::move(hijos[0]);
    Filtro f;
    f.tipo = tipo;
    f.hijos = std::move(hijos);
    return f;
}

// p_ is the next unread character and only moves forward. Each precedence level has its own
// method, OR loosest, then AND, then NOT: A=1 OR B=2 AND C=3 becomes O(A=1, Y(B=2, C=3)).
class Analizador {
public:
    explicit Analizador(std::string_view t) : t_(t) {}

    Filtro Todo() {
        Blancos();
        if (p_ == t_.size()) return {};
        Filtro f = Disyuncion();
        Blancos();
        // A complete expression may still leave text behind, as in "A=1 B=2", where B is not
        // joined by any word.
        if (p_ != t_.size()) Fallo("texto sobrante");
        return f;
    }

private:
    std::string_view t_;
    std::size_t p_ = 0;

    [[noreturn]] void Fallo(const char* que) {
        throw ErrorBaseDatos(std::string("Filtro no válido (") + que + "): " + std::string(t_));
    }
    void Blancos() {
        while (p_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[p_]))) ++p_;
    }
    // `w` must be in upper case, since only the text is folded. On a mismatch just the blanks are
    // consumed, so another word or sign can be tried at the same place.
    bool Palabra(std::string_view w) {
        Blancos();
        if (t_.size() - p_ < w.size()) return false;
        for (std::size_t i = 0; i < w.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(t_[p_ + i])) != w[i]) return false;
        std::size_t f = p_ + w.size();
        // The word must end here, so a field called ORDEN is not taken for OR.
        if (f < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[f])) || t_[f] == '_')) return false;
        p_ = f;
        return true;
    }
    bool Signo(char c) {
        Blancos();
        if (p_ < t_.size() && t_[p_] == c) {
            ++p_;
            return true;
        }
        return false;
    }
    Filtro Disyuncion() {
        std::vector<Filtro> partes{Conjuncion()};
        while (Palabra("OR")) partes.push_back(Conjuncion());
        return partes.size() == 1 ? std::move(partes[0]) : Filtro::O(std::move(partes));
    }
    Filtro Conjuncion() {
        std::vector<Filtro> partes{Factor()};
        while (Palabra("AND")) partes.push_back(Factor());
        return partes.size() == 1 ? std::move(partes[0]) : Filtro::Y(std::move(partes));
    }
    Filtro Factor() {
        // NOT takes only the next factor: in NOT A=1 AND B=2 it negates A=1 alone. A field with
        // that name has to be written [NOT].
        if (Palabra("NOT")) return Filtro::No(Factor());
        if (Signo('(')) {
            Filtro f = Disyuncion();
            if (!Signo(')')) Fallo("falta ')'");
            return f;
        }
        std::string campo = Campo();
        Filtro::Operador op = Operador();
        return Filtro::Condicion(std::move(campo), op, Literal());
    }
    std::string Campo() {
        Blancos();
        if (Signo('[')) {
            // Between brackets everything up to the first ']' is the name, so it may hold blanks
            // and other signs that a bare name cannot.
            std::size_t f = t_.find(']', p_);
            if (f == std::string_view::npos) Fallo("falta ']'");
            std::string c(t_.substr(p_, f - p_));
            p_ = f + 1;
            return c;
        }
        std::size_t i = p_;
        while (p_ < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[p_])) || t_[p_] == '_')) ++p_;
        if (i == p_) Fallo("se esperaba un campo");
        return std::string(t_.substr(i, p_ - i));
    }
    Filtro::Operador Operador() {
        using O = Filtro::Operador;
        if (Palabra("LIKE")) return O::Como;
        if (Signo('=')) return O::Igual;
        // The longer operators are tried before settling for '<'. Signo skips blanks, so "< >"
        // also reads as <>.
        if (Signo('<')) {
            if (Signo('>')) return O::Distinto;
            return Signo('=') ? O::MenorIgual : O::Menor;
        }
        if (Signo('>')) return Signo('=') ? O::MayorIgual : O::Mayor;
        Fallo("se esperaba un operador");
    }
    Valor Literal() {
        Blancos();
        if (p_ < t_.size() && t_[p_] == '\'') {
            std::string s;
            for (++p_;; ++p_) {
                if (p_ >= t_.size()) Fallo("comilla sin cerrar");
                if (t_[p_] == '\'') {
                    // A doubled quote adds one quote and the loop goes on, so 'd''or' yields d'or;
                    // a single quote ends the text.
                    if (p_ + 1 < t_.size() && t_[p_ + 1] == '\'') {
                        s += '\'';
                        ++p_;
                        continue;
                    }
                    ++p_;
                    break;
                }
                s += t_[p_];
            }
            // The filter text is 8-bit, while the values bound to SQLite are UTF-8. A quoted
            // number stays a text: '10' is bound as text, 10 as an integer.
            return Valor::Texto(Utf8DesdeAnsi(s));
        }
        std::size_t i = p_;
        while (p_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[p_])) || t_[p_] == '-' ||
                                  t_[p_] == '+' || t_[p_] == '.'))
            ++p_;
        if (i == p_) Fallo("se esperaba un valor");
        std::string n(t_.substr(i, p_ - i));
        // The point decides the type: 1.5 becomes a real and -3 an integer.
        if (n.find('.') != std::string::npos) return Valor::Real(std::strtod(n.c_str(), nullptr));
        return Valor::Entero(std::strtoll(n.c_str(), nullptr, 10));
    }
};

const char* SimboloSql(Filtro::Operador op) {
    switch (op) {
        case Filtro::Operador::Igual: return " = ";
        case Filtro::Operador::Distinto: return " <> ";
        case Filtro::Operador::Menor: return " < ";
        case Filtro::Operador::MenorIgual: return " <= ";
        case Filtro::Operador::Mayor: return " > ";
        case Filtro::Operador::MayorIgual: return " >= ";
        case Filtro::Operador::Como: return " LIKE ";
        // These two have no symbol; FiltroASql writes them with instr and returns before asking
        // for one.
        case Filtro::Operador::Comienza:
        case Filtro::Operador::Contiene: break;
    }
    return " = ";
}

}  // namespace

Filtro Filtro::Y(std::vector<Filtro> hijos) { return Compuesto(Tipo::Y, std::move(hijos)); }
Filtro Filtro::O(std::vector<Filtro> hijos) { return Compuesto(Tipo::O, std::move(hijos)); }
Filtro Filtro::No(Filtro hijo) {
    std::vector<Filtro> v;
    v.push_back(std::move(hijo));
    return Compuesto(Tipo::No, std::move(v));
}

Filtro AnalizarFiltro(std::string_view texto) { return Analizador(texto).Todo(); }

// Values are appended in the order their placeholders appear, left to right, so the caller must
// bind them in that order. With a `columna` that just quotes, A='1' AND B>5 gives (("A" = ?) AND
// ("B" > ?)) and the values '1' and 5.
std::string FiltroASql(const Filtro& f, std::vector<Valor>& parametros,
                       const std::function<std::string(const std::string&)>& columna) {
    switch (f.tipo) {
        // An always-true expression, so the result can follow WHERE even when there is nothing to
        // filter.
        case Filtro::Tipo::Vacio: return "1";
        case Filtro::Tipo::No: return "NOT (" + FiltroASql(f.hijos[0], parametros, columna) + ")";
        case Filtro::Tipo::Y:
        case Filtro::Tipo::O: {
            std::string s = "(";
            for (std::size_t i = 0; i < f.hijos.size(); ++i) {
                if (i) s += f.tipo == Filtro::Tipo::Y ? " AND " : " OR ";
                s += "(" + FiltroASql(f.hijos[i], parametros, columna) + ")";
            }
            return s + ")";
        }
        case Filtro::Tipo::Condicion: break;
    }
    std::string c = columna(f.campo);
    parametros.push_back(f.valor);
    const bool parcial = f.op == Filtro::Operador::Comienza || f.op == Filtro::Operador::Contiene;
    // The column and the value are both folded by minusculas, which the Conexion constructor
    // registers; the expression works only on such a connection.
    if (f.sinMayusculas && (parcial || f.op == Filtro::Operador::Igual)) c = "minusculas(" + c + ")";
    const std::string p = f.sinMayusculas ? "minusculas(?)" : "?";
    // instr counts from 1 and gives 0 when the text is absent, so = 1 means a prefix and > 0
    // anywhere. Unlike with LIKE, % and _ in the value are plain characters.
    if (parcial) return "instr(" + c + ", " + p + ")" + (f.op == Filtro::Operador::Comienza ? " = 1" : " > 0");
    std::string s = c + SimboloSql(f.op) + (f.op == Filtro::Operador::Igual ? p : "?");
    bool textoVacio = f.valor.tipo == Valor::Tipo::Texto && f.valor.datos.empty();
    if (textoVacio && f.op == Filtro::Operador::Igual) return "(" + s + " OR " + c + " IS NULL)";
    // The comparison alone gives NULL for a NULL field, and NOT of NULL is still NULL. The added
    // test makes it false, so a surrounding NOT does match those rows.
    if (textoVacio && f.op == Filtro::Operador::Distinto) return "(" + s + " AND " + c + " IS NOT NULL)";
    return s;
}

}  // namespace medranto
