// For tests of the network commands: the stand-in web and FTP servers
// (tests/exchange/red/servidor_prueba.py) started on free ports of
// 127.0.0.1 with a state folder of their own, stopped when the object
// goes. `Configurar` points the program's server settings at them.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/carpeta_programa.h"
#include "exchange/servidor.h"
#include "model/archivo_ini.h"

namespace medranto::prueba {

class ServidoresPrueba {
public:
    explicit ServidoresPrueba(std::string estado) : estado_(std::move(estado)) {
        std::filesystem::create_directories(estado_);
        int entrada[2], salida[2];
        if (pipe(entrada) != 0 || pipe(salida) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(entrada[0], 0);
            dup2(salida[1], 1);
            close(entrada[1]);
            close(salida[0]);
            execlp("python3", "python3", MEDRANTO_SERVIDOR_PRUEBA, estado_.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(entrada[0]);
        close(salida[1]);
        escritura_ = entrada[1];
        LeerPuertos(salida[0]);
        close(salida[0]);
    }
    ~ServidoresPrueba() {
        close(escritura_);  // the server ends when its input closes
        for (int i = 0; i < 200 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ServidoresPrueba(const ServidoresPrueba&) = delete;
    ServidoresPrueba& operator=(const ServidoresPrueba&) = delete;

    std::string web() const { return "http://127.0.0.1:" + std::to_string(http_); }
    std::string ftp() const { return "ftp://127.0.0.1:" + std::to_string(ftp_); }
    std::string areaFtp() const { return estado_ + "/ftp"; }

    // The body or the status of a script's replies; seconds before every reply.
    void Responder(const std::string& script, const std::string& cuerpo) const { Escribir("respuesta_" + script, cuerpo); }
    void Estado(const std::string& script, int estado) const { Escribir("estado_" + script, std::to_string(estado)); }
    void Esperar(double segundos) const { Escribir("espera", std::to_string(segundos)); }
    // Every HTTP request must then give this account ("user:password").
    void PedirCuenta(const std::string& cuenta) const { Escribir("cuenta", cuenta); }

    // The HTTP requests so far: path, content type and content length, one a line.
    std::vector<std::string> Peticiones() const { return Lineas("peticiones.log"); }
    std::vector<std::string> OrdenesFtp() const { return Lineas("ftp.log"); }

    // The program folder's server settings, pointed at these servers.
    void Configurar() const {
        ArchivoIni ini(EnCarpetaPrograma("medranto.ini"));
        ini.Escribir(SeccionServidor, ClaveServidorWeb, web());
        ini.Escribir(SeccionServidor, ClaveFtpNube, ftp());
        ini.Escribir(SeccionServidor, ClaveFtpFendaralis, ftp());
    }

private:
    std::string estado_;
    pid_t pid_ = -1;
    int escritura_ = -1;
    int http_ = 0, ftp_ = 0;

    void LeerPuertos(int fd) {
        std::string linea;
        char c;
        pollfd p{fd, POLLIN, 0};
        while (poll(&p, 1, 30000) > 0 && read(fd, &c, 1) == 1 && c != '\n') linea += c;
        std::istringstream(linea) >> http_ >> ftp_;
        if (http_ == 0 || ftp_ == 0) throw std::runtime_error("the test servers did not start");
    }
    void Escribir(const std::string& nombre, const std::string& texto) const {
        std::ofstream(estado_ + "/" + nombre, std::ios::binary) << texto;
    }
    std::vector<std::string> Lineas(const std::string& nombre) const {
        std::vector<std::string> r;
        std::ifstream f(estado_ + "/" + nombre);
        for (std::string l; std::getline(f, l);) r.push_back(l);
        return r;
    }
};

}  // namespace medranto::prueba
