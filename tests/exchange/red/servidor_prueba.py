#!/usr/bin/env python3
"""Stand-in of the maker's web server and of an FTP server for the tests.

Started with a state folder; prints "<http port> <ftp port>" on stdout and
runs until its standard input closes. The FTP area is <state>/ftp (with the
folder "html"); every HTTP request's path goes, one a line, to
<state>/peticiones.log, every FTP command (without passwords) to
<state>/ftp.log. Files in the state folder change the replies:
  respuesta_<script>  the body of that script's reply (script name without ".php")
  estado_<script>     its HTTP status
  espera              seconds to wait before every HTTP reply
  cuenta              "user:password": every HTTP request must give that
                      account by basic authentication; a request without
                      it, or with another, gets the 401 challenge (and
                      "401 <user given or ->" in peticiones.log)
Without them the cloud scripts keep a store in the FTP area: the listing
shows its ".zip" files, "borra" deletes one.
"""
import base64
import os
import socket
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ESTADO = sys.argv[1]
FTP = os.path.join(ESTADO, "ftp")
os.makedirs(os.path.join(FTP, "html"), exist_ok=True)
cerrojo = threading.Lock()


def anotar(nombre, linea):
    with cerrojo, open(os.path.join(ESTADO, nombre), "a", encoding="latin-1") as f:
        f.write(linea + "\n")


def leer(nombre):
    ruta = os.path.join(ESTADO, nombre)
    if not os.path.exists(ruta):
        return None
    with open(ruta, "rb") as f:
        return f.read()


def listado():
    cuerpo = b"<html>    "
    for nombre in sorted(os.listdir(FTP)):
        ruta = os.path.join(FTP, nombre)
        if not nombre.endswith(".zip") or not os.path.isfile(ruta):
            continue
        fecha = time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(os.path.getmtime(ruta)))
        cuerpo += fecha.encode() + b" --- /nube/centro/" + nombre.encode("latin-1") + b"<br />"
    return cuerpo + b"</html>"


class Web(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def autorizado(self):
        cuenta = leer("cuenta")
        if cuenta is None:
            return True
        dada = self.headers.get("Authorization", "")
        usuario = "-"
        if dada.startswith("Basic "):
            try:
                texto = base64.b64decode(dada[6:]).decode("latin-1")
                usuario = texto.partition(":")[0]
                if texto.encode("latin-1") == cuenta.strip():
                    return True
            except ValueError:
                pass
        anotar("peticiones.log", "401 " + usuario)
        cuerpo = b"<html>401</html>"
        self.send_response(401)
        self.send_header("WWW-Authenticate", 'Basic realm="prueba"')
        self.send_header("Content-Length", str(len(cuerpo)))
        self.end_headers()
        self.wfile.write(cuerpo)
        return False

    def do_POST(self):
        if not self.autorizado():
            return
        anotar("peticiones.log", self.path + " " + str(self.headers.get("Content-Type")) + " " +
               str(self.headers.get("Content-Length")))
        partes = urllib.parse.urlsplit(self.path)
        script = os.path.basename(partes.path).replace(".php", "")
        parametros = urllib.parse.parse_qs(partes.query)
        espera = leer("espera")
        if espera:
            time.sleep(float(espera))
        cuerpo = leer("respuesta_" + script)
        if cuerpo is None:
            if script == "lista_nube":
                cuerpo = listado()
            elif script == "borra":
                archivo = os.path.basename(parametros.get("fichero", [""])[0])
                if archivo and os.path.exists(os.path.join(FTP, archivo)):
                    os.remove(os.path.join(FTP, archivo))
                cuerpo = b"OK"
            else:
                cuerpo = b"OK"
        estado = leer("estado_" + script)
        self.send_response(int(estado) if estado else 200)
        self.send_header("Content-Length", str(len(cuerpo)))
        self.end_headers()
        self.wfile.write(cuerpo)


class SesionFtp(threading.Thread):
    def __init__(self, control):
        super().__init__(daemon=True)
        self.control = control
        self.carpeta = FTP
        self.datos = None

    def responder(self, texto):
        self.control.sendall((texto + "\r\n").encode("latin-1"))

    def pasivo(self):
        self.datos = socket.socket()
        self.datos.bind(("127.0.0.1", 0))
        self.datos.listen(1)
        return self.datos.getsockname()[1]

    def transferir(self, accion):
        if not self.datos:
            return self.responder("425 Use PASV first")
        self.responder("150 Opening BINARY mode data connection")
        conexion, _ = self.datos.accept()
        with conexion:
            accion(conexion)
        self.datos.close()
        self.datos = None
        self.responder("226 Transfer complete")

    def ruta(self, nombre):
        return os.path.join(self.carpeta, os.path.basename(nombre))

    def run(self):
        with self.control:
            self.responder("220 Prueba")
            lector = self.control.makefile("rb")
            for linea in lector:
                texto = linea.decode("latin-1").rstrip("\r\n")
                orden, _, arg = texto.partition(" ")
                orden = orden.upper()
                anotar("ftp.log", orden if orden == "PASS" else texto)
                if not self.atender(orden, arg):
                    break

    def atender(self, orden, arg):
        if orden == "USER":
            self.responder("331 Password required")
        elif orden == "PASS":
            self.responder("230 Logged in")
        elif orden == "PWD":
            self.responder('257 "/" is the current directory')
        elif orden == "CWD":
            destino = os.path.join(FTP, arg.strip("/"))
            if os.path.isdir(destino):
                self.carpeta = destino
                self.responder("250 OK")
            else:
                self.responder("550 No such directory")
        elif orden == "TYPE":
            self.responder("200 Type set")
        elif orden == "EPSV":
            self.responder("229 Entering Extended Passive Mode (|||%d|)" % self.pasivo())
        elif orden == "PASV":
            p = self.pasivo()
            self.responder("227 Entering Passive Mode (127,0,0,1,%d,%d)" % (p // 256, p % 256))
        elif orden == "SIZE":
            ruta = self.ruta(arg)
            if os.path.isfile(ruta):
                self.responder("213 %d" % os.path.getsize(ruta))
            else:
                self.responder("550 No such file")
        elif orden == "STOR":
            def recibir(c):
                with open(self.ruta(arg), "wb") as f:
                    while True:
                        bloque = c.recv(65536)
                        if not bloque:
                            break
                        f.write(bloque)
            self.transferir(recibir)
        elif orden == "RETR":
            if not os.path.isfile(self.ruta(arg)):
                self.responder("550 No such file")
            else:
                self.transferir(lambda c: c.sendall(open(self.ruta(arg), "rb").read()))
        elif orden == "DELE":
            if os.path.isfile(self.ruta(arg)):
                os.remove(self.ruta(arg))
                self.responder("250 Deleted")
            else:
                self.responder("550 No such file")
        elif orden == "QUIT":
            self.responder("221 Bye")
            return False
        else:
            self.responder("502 Command not implemented")
        return True


def servir_ftp(escucha):
    while True:
        control, _ = escucha.accept()
        SesionFtp(control).start()


def main():
    web = ThreadingHTTPServer(("127.0.0.1", 0), Web)
    threading.Thread(target=web.serve_forever, daemon=True).start()
    escucha = socket.socket()
    escucha.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    escucha.bind(("127.0.0.1", 0))
    escucha.listen(8)
    threading.Thread(target=servir_ftp, args=(escucha,), daemon=True).start()
    print(web.server_address[1], escucha.getsockname()[1], flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
