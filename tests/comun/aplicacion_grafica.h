// For GoogleTest programs that paint or lay out text: one offscreen
// application for the whole program, made before the first test and
// destroyed after the last, inside the test run. Each file making its own
// static application left two of them in one program, and the second one's
// destruction at exit took the first one down with it.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace medranto {

class EntornoAplicacionGrafica : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char nombre_[16] = "pruebas";
    char* argv_[2] = {nombre_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

// GoogleTest owns the environment: set up before the first test, torn down
// after the last.
inline ::testing::Environment* const kEntornoAplicacionGrafica =
    ::testing::AddGlobalTestEnvironment(new EntornoAplicacionGrafica);

// The program's application: painting needs its font database.
inline QGuiApplication& AplicacionGrafica() { return *qGuiApp; }

}  // namespace medranto
