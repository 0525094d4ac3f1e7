// What the regeneration of the session table needs of the program around
// the engine: the version letter of the open timetable, the switch of
// automatic reorganisation, the undo buttons, the marks of the shell, and
// the window that lists the sessions taken out. The base class stands for
// a program without windows: version letter 'X', no automatic
// reorganisation, nothing shown.
#pragma once

#include <string>
#include <vector>

namespace medranto {

class PuertoRegeneracion {
public:
    virtual ~PuertoRegeneracion() = default;
    // The character after "QUILDA-V" of the timetable's version.
    virtual char LetraVersion() { return 'X'; }
    virtual void FijarLetraVersion(char /*letra*/) {}
    virtual bool ReorganizacionAutomatica() { return false; }
    // Disables the undo and redo buttons.
    virtual void DesactivarDeshacer() {}
    // The session table matches the data again (`SesionesAlDia` = 1) and the
    // session editing record holds no session.
    virtual void TablaAlDia() {}
    // The removed-sessions window with one description line per session
    // (8-bit texts), shown modally.
    virtual void MostrarQuitadas(const std::vector<std::string>& /*lineas*/) {}
};

// Keeps what the regeneration reported, for tests.
class RegeneracionEnMemoria : public PuertoRegeneracion {
public:
    char letra = 'X';
    bool reorganizacion = false;
    int deshacerDesactivado = 0;
    int tablasAlDia = 0;
    std::vector<std::vector<std::string>> listas;  // one entry per window shown

    char LetraVersion() override { return letra; }
    void FijarLetraVersion(char l) override { letra = l; }
    bool ReorganizacionAutomatica() override { return reorganizacion; }
    void DesactivarDeshacer() override { ++deshacerDesactivado; }
    void TablaAlDia() override { ++tablasAlDia; }
    void MostrarQuitadas(const std::vector<std::string>& lineas) override { listas.push_back(lineas); }
};

// The port in use; nullptr puts the base class back.
void InstalarPuertoRegeneracion(PuertoRegeneracion* puerto);
PuertoRegeneracion& PuertoRegeneracionActual();

}  // namespace medranto
