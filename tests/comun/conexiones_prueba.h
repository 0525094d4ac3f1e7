// Test fixture for key resolution and connections: the model emptied, the
// message, status and error ports recorded, valid bell schedules, and small
// builders of subject names, resources and subject lines.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "comun/horas_prueba.h"
#include "comun/modelo_prueba.h"
#include "comun/puerto_estado_prueba.h"
#include "comun/puertos_prueba.h"
#include "model/asignaclav.h"
#include "model/destino_errores.h"
#include "model/distribucion_conex.h"
#include "model/horas_banda.h"
#include "model/matriz_conex.h"
#include "model/mensajes.h"

namespace medranto {

struct DatosLinea {
    const char* asig = "MAT";
    const char* grup = "";
    const char* prof = "";
    const char* sesi = "1";
    int16_t ncon = IdVacio;
    int16_t nconflex = IdVacio;
    int16_t nivel = IdVacio;
    const char* sesicon = "";
    const char* aula = "";
    const char* aula2 = "";
};

class PruebaConexiones : public PruebaModelo {
protected:
    PuertoMensajesGuion mensajes;
    PuertoEstadoGrabado estado;
    DestinoErroresMemoria errores;

    void SetUp() override {
        PruebaModelo::SetUp();
        LiberarTrabajoAsig();
        mensajes = PuertoMensajesGuion{};
        estado = PuertoEstadoGrabado{};
        errores.filas.clear();
        Puerto<PuertoMensajes>::Instalar(&mensajes);
        Puerto<PuertoEstado>::Instalar(&estado);
        Puerto<DestinoErrores>::Instalar(&errores);
        ClavesPendientes = 1;
        ConexARehacer = IdVacio;
        GiroNivel.fill(0);
        ColumnaMovible.fill(1);
        HorasValidas();
    }
    void TearDown() override {
        LiberarTrabajoAsig();  // other tests expect the work records absent
        Puerto<PuertoMensajes>::Instalar(nullptr);
        Puerto<PuertoEstado>::Instalar(nullptr);
        Puerto<DestinoErrores>::Instalar(nullptr);
    }

    // Every row r of both bands: period r / 2 from 08:00, half rows at :30.
    static void HorasValidas() { HorasDeClaseValidas(); }

    int NomAsig(const char* abrev) {
        const int i = m().NumNomAsig++;
        m().NomAsigs[i].id = i;
        m().NomAsigs[i].ABREV.asignar(abrev);
        return i;
    }
    int Recurso(TipoRecurso tipo, const char* abrev) {
        int& num = tipo == TipoRecurso::Prof ? m().NumProfes : tipo == TipoRecurso::Grup ? m().NumGrupos : m().NumAulas;
        const int i = num++;
        TRecurso& r = m().recursos(tipo)[i];
        r.id = i;
        r.ABREV.asignar(abrev);
        return i;
    }
    // A teacher with the daily limits a new row gets.
    int Prof(const char* abrev) {
        const int p = Recurso(TipoRecurso::Prof, abrev);
        m().Profes[p].MAXHDIA = m().maxPrDia;
        m().Profes[p].MINHDIA = m().minPrDia;
        return p;
    }
    int Aula(const char* abrev) { return Recurso(TipoRecurso::Aula, abrev); }
    int Grupo(const char* abrev, const char* nivel = "", const char* curso = "", int banda = 0) {
        const int g = Recurso(TipoRecurso::Grup, abrev);
        m().Grupos[g].NIVEL.asignar(nivel);
        m().Grupos[g].CURSO.asignar(curso);
        m().Grupos[g].BANDAH = banda;
        return g;
    }
    int Linea(const DatosLinea& d) {
        const int i = m().NumAsig++;
        TAsignatura& a = m().Asignaturas[i];
        a.id = i;
        a.ASIG.asignar(d.asig);
        a.GRUP.asignar(d.grup);
        a.PROF.asignar(d.prof);
        a.SESI.asignar(d.sesi);
        a.SESICON.asignar(d.sesicon);
        a.AULA[0].asignar(d.aula);
        a.AULA[1].asignar(d.aula2);
        a.NCON = d.ncon;
        a.NCONFLEX = d.nconflex;
        a.NIVELCON = d.nivel;
        return i;
    }
    // A line of a flexible connection with its own teacher.
    int LineaFlex(int n, int nivel, const char* prof, const char* sesicon = "1") {
        if (BuscarProf(prof) == IdVacio) Prof(prof);
        DatosLinea d;
        d.prof = prof;
        d.nconflex = static_cast<int16_t>(n);
        d.nivel = static_cast<int16_t>(nivel);
        d.sesicon = sesicon;
        return Linea(d);
    }
    // A line of a flexible connection of one subject for one group, whose
    // sessions are those of its connection pattern.
    int LineaFlexGrupo(int n, int nivel, const char* asig, const char* grup, const char* prof, const char* sesi) {
        return Linea({.asig = asig, .grup = grup, .prof = prof, .sesi = sesi, .nconflex = static_cast<int16_t>(n),
                      .nivel = static_cast<int16_t>(nivel), .sesicon = sesi});
    }
    int BuscarProf(const char* abrev) {
        for (int i = 0; i < m().NumProfes; ++i)
            if (m().Profes[i].ABREV == abrev) return i;
        return IdVacio;
    }
    int Rehacer() {
        ClavesPendientes = 1;
        return AsignaClav();
    }
    // Two sessions of one subject for one group side by side in a row (one
    // or two columns apart) under a session of another row that spans both.
    bool JuntasBajoLarga(int n) {
        const TConexion& con = Con(n);
        for (int fila = 0; fila < con.NFil; ++fila)
            for (int c = 1; c < con.NCol; ++c)
                for (int a = std::max(0, c - 2); a < c; ++a)
                    if (MismaAsignaturaDespues(con, fila, a, c) && LargaSobre(con, fila, a, c)) return true;
        return false;
    }
    bool MismaAsignaturaDespues(const TConexion& con, int fila, int a, int c) {
        const TCeldaConex& x = Celda(con, fila, c);
        const TCeldaConex& y = Celda(con, fila, a);
        if (!CeldaReal(x) || !CeldaReal(y) || c - std::max<int>(x.Parte, 0) <= a) return false;
        const TAsignatura& ax = m().Asignaturas[x.Asignatura];
        const TAsignatura& ay = m().Asignaturas[y.Asignatura];
        return ax.IdNomAsig == ay.IdNomAsig && ax.IdGrupo == ay.IdGrupo && ax.TIPO != 'B' && ay.TIPO != 'B';
    }
    bool LargaSobre(const TConexion& con, int fila, int a, int c) {
        for (int r = 0; r < con.NFil; ++r) {
            const TCeldaConex& l = Celda(con, r, c);
            if (r == fila || !CeldaReal(l) || l.Parte < c - a) continue;
            bool misma = true;
            for (int k = a; k < c; ++k) misma = misma && Celda(con, r, k).Asignatura == l.Asignatura;
            if (misma) return true;
        }
        return false;
    }
    TTrabajoAsig& T(int linea) { return (*m().TrabajosAsig)[linea]; }
    TConexion& Con(int n) { return m().Conexiones[n]; }
    const TCeldaConex& C(int n, int fila, int columna) { return Celda(Con(n), fila, columna); }
};

}  // namespace medranto
