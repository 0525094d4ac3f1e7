#include "app/candado_carpeta.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace medranto {

CandadoCarpeta::~CandadoCarpeta() { Soltar(); }

bool CandadoCarpeta::Tomar(const std::string& carpeta) {
    Soltar();
    std::error_code ec;
    std::filesystem::create_directories(carpeta, ec);
    const std::string ruta = (std::filesystem::path(carpeta) / ArchivoCandado).string();
    // Not inherited by programs started from here: a child must not keep the folder locked.
    const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void CandadoCarpeta::Soltar() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor releases the lock
    fd_ = -1;
}

}  // namespace medranto
