#include <gtest/gtest.h>

#include "model/puerto.h"

namespace medranto {
namespace {

class PuertoEco {
public:
    virtual ~PuertoEco() = default;
    virtual int Eco(int v) = 0;
};

class EcoNulo : public PuertoEco {
public:
    int Eco(int) override { return 0; }
};

class EcoSuma : public PuertoEco {
public:
    explicit EcoSuma(int suma) : suma_(suma) {}
    int Eco(int v) override { return v + suma_; }

private:
    int suma_;
};

}  // namespace

template <>
struct PuertoNulo<PuertoEco> {
    using Tipo = EcoNulo;
};

namespace {

using Eco = Puerto<PuertoEco>;

// The null object stands in while nothing is installed; an installation
// lasts as long as its object and puts back the one it replaced, even when
// installations nest or an exception ends the scope.
TEST(PuertoInstalable, NuloInstalacionYRestauracion) {
    EXPECT_EQ(Eco::Actual().Eco(5), 0);
    EXPECT_EQ(Eco::SiInstalado(), nullptr);
    EcoSuma uno(1), dos(2);
    {
        Eco::Instalacion a(uno);
        EXPECT_EQ(Eco::Actual().Eco(5), 6);
        {
            Eco::Instalacion b(dos);
            EXPECT_EQ(Eco::Actual().Eco(5), 7);
        }
        EXPECT_EQ(Eco::SiInstalado(), &uno);
        try {
            Eco::Instalacion c(dos);
            throw 1;
        } catch (int) {
        }
        EXPECT_EQ(Eco::SiInstalado(), &uno);
    }
    EXPECT_EQ(Eco::SiInstalado(), nullptr);
    Eco::Instalar(&dos);
    EXPECT_EQ(Eco::Actual().Eco(1), 3);
    Eco::Instalar(nullptr);
    EXPECT_EQ(Eco::Actual().Eco(1), 0);
}

}  // namespace
}  // namespace medranto
