// Test fixture: the one model, created once per test program and emptied
// before each test, with the timetable settings at their defaults.
#pragma once

#include <gtest/gtest.h>

#include "model/modelo.h"

namespace medranto {

class PruebaModelo : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ModeloCreado()) {
            ASSERT_EQ(CrearModelo(), 1);
        }
        AjustesPorDefecto();
        M().HaySolucion = 0;
        M().SolucionModificada = 0;
        VaciarModelo();
        BorrarSolucion(1);
    }
    TModelo& m() { return M(); }
};

}  // namespace medranto
