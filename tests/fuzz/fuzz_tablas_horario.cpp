// Values of the timetable tables: the input is a list of changes applied to
// a sound timetable (tests/fuzz/horario_base.dat) before it is opened and
// saved. Each change is 4 bytes and a value: table, row, column, kind (an
// update of that row or a new row) and a null, integer, real, text or blob.
#include <cstring>
#include <vector>

#include "app/esquema.h"
#include "horario_fuzz.h"

using namespace medranto;

namespace {

class Lector {
public:
    Lector(const uint8_t* datos, std::size_t largo) : p_(datos), fin_(datos + largo) {}
    bool Queda(std::size_t n) const { return static_cast<std::size_t>(fin_ - p_) >= n; }
    uint8_t Byte() { return Queda(1) ? *p_++ : 0; }
    template <typename T>
    T Numero() {
        T v{};
        if (Queda(sizeof v)) std::memcpy(&v, p_, sizeof v);
        p_ += std::min(sizeof v, static_cast<std::size_t>(fin_ - p_));
        return v;
    }
    std::string Bytes() {
        const std::size_t n = std::min<std::size_t>(Byte(), static_cast<std::size_t>(fin_ - p_));
        std::string s(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return s;
    }

private:
    const uint8_t* p_;
    const uint8_t* fin_;
};

Valor LeerValor(Lector& l, uint8_t tipo) {
    switch (tipo % 5) {
        case 0: return Valor::Nulo();
        case 1: return Valor::Entero(l.Numero<int64_t>());
        case 2: return Valor::Real(l.Numero<double>());
        case 3: return Valor::Texto(l.Bytes());
        default: return Valor::Blob(l.Bytes());
    }
}

void Cambiar(Conexion& c, Lector& l) {
    const auto& tablas = Esquema(BaseEsquema::Trabajo);
    const TablaEsquema& t = tablas[l.Byte() % tablas.size()];
    const int64_t fila = l.Byte();
    const std::string columna = Identificador(t.columnas[l.Byte() % t.columnas.size()].nombre);
    const uint8_t tipo = l.Byte();
    const Valor v = LeerValor(l, tipo);
    const std::string tabla = Identificador(t.nombre);
    if (tipo & 0x80)
        c.Ejecutar("INSERT INTO " + tabla + " (" + columna + ") VALUES (?)", {v});
    else
        c.Ejecutar("UPDATE " + tabla + " SET " + columna + " = ? WHERE rowid = (SELECT rowid FROM " + tabla +
                       " LIMIT 1 OFFSET ?)",
                   {v, Valor::Entero(fila)});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PrepararEntornoFuzz();
    ModuloFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    const std::string ruta = "tablas.dat";
    if (CopiarArchivo(ruta, MEDRANTO_HORARIO_BASE) != 1) std::abort();
    {
        Conexion c(ruta);
        Lector l(datos, largo);
        while (l.Queda(4)) Cambiar(c, l);
    }
    AbrirYSalvar(ruta);
    return 0;
}
