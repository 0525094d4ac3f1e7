// The one shape of the ports through which the engine and storage reach the
// program around them (windows, tables, printing): an interface `I`, a null
// object that stands in while nothing is installed, and the installed port.
//
//   Puerto<I>::Actual()        the installed port, else the null object
//   Puerto<I>::SiInstalado()   the installed port, else nullptr (for callers
//                              that skip work without one)
//   Puerto<I>::Instalar(p)     installs p; nullptr puts the null object back
//   Puerto<I>::Instalacion x(p) installs p while x lives, then puts the
//                              previous one back
//
// The null object is `PuertoNulo<I>::Tipo`: the interface itself when it can
// be made (its methods are the defaults), else the type its header names by
// specialising `PuertoNulo`. The installed pointer is an atomic word, so a
// port may be read on the worker thread.
#pragma once

#include <atomic>

namespace medranto {

template <class I>
struct PuertoNulo {
    using Tipo = I;
};

template <class I>
class Puerto {
public:
    static I& Actual() {
        I* p = instalado_.load();
        return p ? *p : Nulo();
    }
    static I* SiInstalado() { return instalado_.load(); }
    static void Instalar(I* p) { instalado_.store(p); }

    class Instalacion {
    public:
        explicit Instalacion(I& p) : anterior_(instalado_.exchange(&p)) {}
        ~Instalacion() { instalado_.store(anterior_); }
        Instalacion(const Instalacion&) = delete;
        Instalacion& operator=(const Instalacion&) = delete;

    private:
        I* anterior_;
    };

private:
    static I& Nulo() {
        static typename PuertoNulo<I>::Tipo nulo;
        return nulo;
    }
    static inline std::atomic<I*> instalado_{nullptr};
};

}  // namespace medranto
