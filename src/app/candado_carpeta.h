// One process at a time works on the working databases of a program folder:
// the program holds the folder's lock file for as long as it runs. The lock
// belongs to the open file, so it goes with the process however that ends.
#pragma once

#include <string>

namespace medranto {

// Name of the lock file inside the program folder.
inline constexpr const char* ArchivoCandado = "medranto.lock";

class CandadoCarpeta {
public:
    CandadoCarpeta() = default;
    ~CandadoCarpeta();
    CandadoCarpeta(const CandadoCarpeta&) = delete;
    CandadoCarpeta& operator=(const CandadoCarpeta&) = delete;

    // Takes the lock of the folder (created when missing) without waiting.
    // False when another process holds it or the lock file cannot be made.
    bool Tomar(const std::string& carpeta);
    void Soltar();
    bool tomado() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace medranto
