// Test helper: a fresh temporary folder per test, removed afterwards, with
// XDG_DATA_HOME and XDG_CONFIG_HOME pointed inside it.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace medranto {

// Owns one folder for its lifetime: construction creates it and redirects the process-wide
// variables, so build it before code that reads them.
class CarpetaTemporal {
public:
    CarpetaTemporal() {
        static std::atomic<int> contador{0};
        // The process id separates concurrent programs and the counter separates objects within
        // one: process 812 gets medranto_812_0, then medranto_812_1.
        ruta_ = std::filesystem::temp_directory_path() /
                ("medranto_" + std::to_string(::getpid()) + "_" + std::to_string(contador++));
        // Process ids recur, so a killed run may have left this name behind with files in it.
        std::filesystem::remove_all(ruta_);
        std::filesystem::create_directories(ruta_);
        ::setenv("XDG_DATA_HOME", (ruta_ / "datos").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (ruta_ / "config").c_str(), 1);
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would terminate the program.
        std::filesystem::remove_all(ruta_, ec);
    }
    // A copy would delete the same folder twice, the first time while the other object still uses
    // it.
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    const std::filesystem::path& ruta() const { return ruta_; }
    std::string archivo(const std::string& nombre) const { return (ruta_ / nombre).string(); }

private:
    std::filesystem::path ruta_;
};

}  // namespace medranto
