/*
 * Supplies the centre's code, the server addresses and accounts, and a thin HTTP connection built
 * on them. Addresses pass through DireccionServidor, so the ini file can redirect each service
 * without touching the code.
 */
#include "exchange/servidor.h"

#include "app/carpeta_programa.h"
#include "model/archivo_ini.h"
#include "platform/registry/registro.h"

namespace medranto {

std::string IdCentro() {
    for (const char* clave : {registro::ClaveFabricante, registro::ClaveFabricante32}) {
        if (!registro::ExisteClave(clave)) continue;
        return registro::LeerValor(clave, "IdCentro").value_or("");
    }
    return {};
}

std::string DireccionServidor(const char* clave, const char* defecto) {
    const std::string valor = ArchivoIni(EnCarpetaPrograma("medranto.ini")).Leer(SeccionServidor, clave, defecto);
    // An entry present but empty counts as missing.
    return valor.empty() ? defecto : valor;
}

red::ServidorFtp FtpNube() {
    red::ServidorFtp s;
    s.direccion = DireccionServidor(ClaveFtpNube, FtpNubePorDefecto);
    s.usuario = "lqmbarz7318k";
    s.clave = "Vistoma_8364K";
    return s;
}

red::ServidorFtp FtpFendaralis() {
    red::ServidorFtp s;
    s.direccion = DireccionServidor(ClaveFtpFendaralis, FtpFendaralisPorDefecto);
    s.usuario = "qe5184";
    s.clave = "RV-26-405#-PuN";
    s.pasivoExtendido = true;
    return s;
}

namespace {

red::Servidor ServidorWeb() {
    red::Servidor s;
    s.direccion = DireccionServidor(ClaveServidorWeb, ServidorWebPorDefecto);
    s.usuario = "Opu_VeT48_Nb63";
    s.clave = "UlGavo_T58_Pen";
    return s;
}

}  // namespace

// The address is read from the ini file here, so a later change there only reaches a new object.
ConexionServidor::ConexionServidor() : http_(ServidorWeb()) {}

bool ConexionServidor::PeticionServidor(const std::string& ruta) {
    if (http_.Enviar(ruta)) return true;
    // Closing at once keeps a half-finished exchange from being reused.
    http_.Cerrar();
    return false;
}

std::string Recortar(std::string_view texto) {
    // The cast matters where char is signed: accented 8-bit letters would be negative and be
    // trimmed as blanks.
    const auto blanco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!texto.empty() && blanco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && blanco(texto.back())) texto.remove_suffix(1);
    return std::string(texto);
}

}  // namespace medranto
