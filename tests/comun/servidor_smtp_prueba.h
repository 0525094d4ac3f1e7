// Test helper: a small SMTP server on 127.0.0.1 and a free port, run by
// python3 in a child process. It offers AUTH PLAIN, checks the account it
// was given, refuses MAIL before a good login, and keeps every message in a
// file of its folder ("1.eml", "2.eml", ...: "FROM", "TO" lines, a blank
// line, the data) and what happened in "registro.txt" (CONNECT, EHLO,
// AUTH ok / AUTH mal, NOOP, DATA, CLOSE, one a line). Given a certificate
// and its key it offers STARTTLS, refuses AUTH before it, and logs
// STARTTLS once the connection is encrypted (TLS mal when the handshake
// fails). A recipient whose address holds "rechazado" is refused (550,
// "RCPT mal" in the log); after a message to one holding "callado" the
// server reads on but answers nothing more on that connection ("CALLA").
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace medranto {

inline constexpr const char* kGuionServidorSmtp = R"PY(
import base64, os, socket, ssl, sys
carpeta, usuario, clave = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
tls = None
if len(sys.argv) > 5:
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(sys.argv[4], sys.argv[5])
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(('127.0.0.1', 0))
s.listen(5)
registro = open(os.path.join(carpeta, 'registro.txt'), 'a', buffering=1)
tmp = os.path.join(carpeta, 'puerto.tmp')
open(tmp, 'w').write(str(s.getsockname()[1]))
os.rename(tmp, os.path.join(carpeta, 'puerto'))
n = 0
def cuenta_buena(b64):
    try:
        partes = base64.b64decode(b64).split(b'\0')
    except Exception:
        return False
    return len(partes) == 3 and partes[1] == usuario and partes[2] == clave
while True:
    c, _ = s.accept()
    f = c.makefile('rb')
    def di(t):
        c.sendall(t.encode() + b'\r\n')
    registro.write('CONNECT\n')
    di('220 prueba')
    dentro, de, para, cifrado = False, '', [], False
    while True:
        linea = f.readline()
        if not linea:
            break
        orden = linea.decode('latin-1').rstrip('\r\n')
        mayus = orden.upper()
        if mayus.startswith('EHLO') or mayus.startswith('HELO'):
            registro.write('EHLO\n')
            c.sendall(b'250-prueba\r\n' + (b'250-STARTTLS\r\n' if tls and not cifrado else b'') + b'250 AUTH PLAIN\r\n')
        elif mayus == 'STARTTLS' and tls and not cifrado:
            di('220 adelante')
            try:
                c = tls.wrap_socket(c, server_side=True)
            except (ssl.SSLError, OSError):
                registro.write('TLS mal\n')
                break
            f, cifrado = c.makefile('rb'), True
            registro.write('STARTTLS\n')
        elif mayus.startswith('AUTH') and tls and not cifrado:
            registro.write('AUTH sin TLS\n')
            di('530 STARTTLS primero')
        elif mayus.startswith('AUTH PLAIN'):
            dato = orden[10:].strip()
            if not dato:
                di('334 ')
                dato = f.readline().decode('latin-1').strip()
            dentro = cuenta_buena(dato)
            registro.write('AUTH ok\n' if dentro else 'AUTH mal\n')
            di('235 bien' if dentro else '535 cuenta mala')
        elif mayus.startswith('MAIL FROM:'):
            if not dentro:
                di('530 sin identificar')
                continue
            de, para = orden[10:].strip(), []
            di('250 bien')
        elif mayus.startswith('RCPT TO:'):
            if 'rechazado' in orden:
                registro.write('RCPT mal\n')
                di('550 buzon inexistente')
                continue
            para.append(orden[8:].strip())
            di('250 bien')
        elif mayus == 'DATA':
            di('354 adelante')
            datos = []
            while True:
                l = f.readline()
                if not l or l == b'.\r\n':
                    break
                datos.append(l[1:] if l.startswith(b'..') else l)
            n += 1
            ruta = os.path.join(carpeta, '%d.eml' % n)
            with open(ruta + '.tmp', 'wb') as o:
                o.write(('FROM %s\n' % de).encode('latin-1'))
                for p in para:
                    o.write(('TO %s\n' % p).encode('latin-1'))
                o.write(b'\n' + b''.join(datos))
            os.rename(ruta + '.tmp', ruta)
            registro.write('DATA\n')
            if any('callado' in p for p in para):
                registro.write('CALLA\n')
                while f.readline():
                    pass
                break
            di('250 recibido')
        elif mayus in ('NOOP', 'RSET'):
            registro.write(mayus + '\n')
            di('250 bien')
        elif mayus == 'QUIT':
            di('221 adios')
            break
        else:
            di('502 no')
    c.close()
    registro.write('CLOSE\n')
)PY";

class ServidorSmtpPrueba {
public:
    struct Recibido {
        std::string de;
        std::vector<std::string> para;
        std::string datos;
    };

    ServidorSmtpPrueba(const std::filesystem::path& carpeta, const std::string& usuario, const std::string& clave,
                       const std::string& certificado = "", const std::string& llave = "")
        : carpeta_(carpeta) {
        std::filesystem::create_directories(carpeta_);
        const std::string guion = (carpeta_ / "servidor.py").string();
        std::ofstream(guion) << kGuionServidorSmtp;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Ends with the test, and keeps none of its output channels open.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int nulo = ::open("/dev/null", O_RDWR);
            ::dup2(nulo, 1);
            ::dup2(nulo, 2);
            if (certificado.empty())
                ::execlp("python3", "python3", guion.c_str(), carpeta_.c_str(), usuario.c_str(), clave.c_str(),
                         static_cast<char*>(nullptr));
            else
                ::execlp("python3", "python3", guion.c_str(), carpeta_.c_str(), usuario.c_str(), clave.c_str(),
                         certificado.c_str(), llave.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(carpeta_ / "puerto") && std::chrono::steady_clock::now() < fin)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream(carpeta_ / "puerto") >> puerto_;
    }
    ~ServidorSmtpPrueba() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ServidorSmtpPrueba(const ServidorSmtpPrueba&) = delete;
    ServidorSmtpPrueba& operator=(const ServidorSmtpPrueba&) = delete;

    int puerto() const { return puerto_; }

    std::vector<Recibido> Recibidos() const {
        std::vector<Recibido> r;
        for (int n = 1; std::filesystem::exists(carpeta_ / (std::to_string(n) + ".eml")); ++n) {
            std::ifstream f(carpeta_ / (std::to_string(n) + ".eml"), std::ios::binary);
            Recibido m;
            std::string linea;
            while (std::getline(f, linea) && !linea.empty()) {
                if (linea.rfind("FROM ", 0) == 0) m.de = linea.substr(5);
                if (linea.rfind("TO ", 0) == 0) m.para.push_back(linea.substr(3));
            }
            m.datos.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
            r.push_back(std::move(m));
        }
        return r;
    }

    // The events of the log, one a line, once the last connection closed.
    std::vector<std::string> Registro() const {
        std::vector<std::string> eventos;
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            eventos.clear();
            std::ifstream f(carpeta_ / "registro.txt");
            for (std::string l; std::getline(f, l);) eventos.push_back(l);
            if (!eventos.empty() && eventos.back() == "CLOSE") break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < fin);
        return eventos;
    }

private:
    std::filesystem::path carpeta_;
    pid_t pid_ = -1;
    int puerto_ = 0;
};

}  // namespace medranto
