// A writer of the old record formats, for tests only: byte by byte as the
// layouts of the old timetable and solution files give them, so that a
// small school written here can be read back by the program's readers.
// The school: subject names MAT and LEN, group 1A, teachers P1 (Ana,
// department "Ciencias") and P2 (Luis, no department), room A1, the lines
// MAT 1A P1 A1 and LEN 1A P2, three sessions (two of MAT placed, LEN
// unplaced), one free cell text and comments.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "model/modelo.h"
#include "model/registros_binarios.h"

namespace medranto::prueba {

class EscritorAntiguo {
public:
    std::string bytes;

    // The text header: the token, the integers separated by blanks and one
    // line end after the last.
    EscritorAntiguo& Cabecera(const std::string& token, const std::vector<int>& enteros) {
        bytes += token;
        for (int n : enteros) bytes += ' ' + std::to_string(n);
        bytes += '\n';
        return *this;
    }
    EscritorAntiguo& U8(int v) {
        bytes += static_cast<char>(v & 0xFF);
        return *this;
    }
    EscritorAntiguo& I16(int v) { return U8(v).U8(v >> 8); }
    EscritorAntiguo& I32(int v) { return I16(v).I16(v >> 16); }
    // A text in a field of `ancho` bytes, zero-filled.
    EscritorAntiguo& Texto(const std::string& s, std::size_t ancho) {
        std::string campo = s.substr(0, ancho);
        campo.resize(ancho, '\0');
        bytes += campo;
        return *this;
    }
    EscritorAntiguo& Ceros(std::size_t n) { return Texto("", n); }
    // A group's text area: TURNO, NIVEL, CURSO, GRUPO and TUTOR in a row.
    EscritorAntiguo& AreaGrupo(const std::string& nivel, const std::string& curso, const std::string& grupo,
                               std::size_t ancho) {
        return Texto("", 2).Texto(nivel, 6).Texto(curso, 4).Texto(grupo, 2).Ceros(ancho - 14);
    }
    void Guardar(const std::string& ruta) const { std::ofstream(ruta, std::ios::binary) << bytes; }
};

struct Recurso {
    TipoRecurso tipo;
    std::string abrev, nombre, depart;  // a group's name: level, course, group letter
    std::string nivel, curso, grupo;
};

inline const std::vector<Recurso>& Grupos() {
    static const std::vector<Recurso> g = {{TipoRecurso::Grup, "1A", "", "", "ESO", "1", "A"}};
    return g;
}
inline const std::vector<Recurso>& Profes() {
    static const std::vector<Recurso> p = {{TipoRecurso::Prof, "P1", "Ana", "Ciencias", "", "", ""},
                                           {TipoRecurso::Prof, "P2", "Luis", "", "", "", ""}};
    return p;
}
inline const std::vector<Recurso>& Aulas() {
    static const std::vector<Recurso> a = {{TipoRecurso::Aula, "A1", "Aula uno", "Edificio", "", "", ""}};
    return a;
}

struct Linea {
    std::string asig, grup, prof, aula, horas, sesi;
};
inline const std::vector<Linea>& Lineas() {
    static const std::vector<Linea> l = {{"MAT", "1A", "P1", "A1", "2", "11"}, {"LEN", "1A", "P2", "", "1", "1"}};
    return l;
}

constexpr int kDias = 5, kHoras = 6;
// The map of every resource: a prohibited first half-slot, the rest free;
// a room also holds a capacity digit.
inline std::string Mapa(TipoRecurso tipo) {
    std::string m(2 * kDias * kHoras, '.');
    m[0] = 'x';
    if (tipo == TipoRecurso::Aula) m[1] = '2';
    return m;
}

// Sessions: MAT at half-slots 2 and 6 (two halves each), LEN unplaced.
struct Sesion {
    int linea, grupo, prof, aula, hora, duracion;
};
inline const std::vector<Sesion>& Sesiones() {
    static const std::vector<Sesion> s = {{0, 0, 0, 0, 2, 2}, {0, 0, 0, 0, 6, 2}, {1, 0, 1, IdVacio, -1, 2}};
    return s;
}

inline TSesion SesionModelo(int i) {
    const Sesion& d = Sesiones()[static_cast<std::size_t>(i)];
    TSesion s;
    s.asignatura = d.linea;
    s.nomAsig = d.linea;
    s.grupo = d.grupo;
    s.prof = d.prof;
    s.aula = d.aula;
    s.hora = d.hora;
    s.duracion = static_cast<uint8_t>(d.duracion);
    s.siguiente = i;
    s.nalum = 20;
    return s;
}

inline const char* kComentarioF = "Comentario general f";
inline const char* kComentarioR = "Comentario general r";
inline const char* kTextoLibre = "Tutoria";

// Version 'T': everything in one file, comments included.
inline EscritorAntiguo ArchivoT() {
    EscritorAntiguo e;
    const int n = static_cast<int>(Sesiones().size());
    e.Cabecera("QUILDA-VT.00", {kDias, kHoras, 2, 1, 2, 1, 2, 0, n - 1, 1, 3, 6, 0, 0, 0, 0, 5, 2, 0, 0, 0, 0, 0, 0,
                                0, 6, 0, 0, 0, 0});
    const char* nombres[][2] = {{"Matematicas", "MAT"}, {"Lengua", "LEN"}};
    for (int i = 0; i < 2; ++i)
        e.I32(i).Texto(nombres[i][0], 81).Texto(nombres[i][1], 11).Texto(nombres[i][1], 11).U8(1).Ceros(12)
            .I32(100 + i).I32(4).I32(0).I32(0);
    for (const auto* lista : {&Grupos(), &Profes(), &Aulas()})
        for (std::size_t i = 0; i < lista->size(); ++i) {
            const Recurso& r = (*lista)[i];
            e.I32(static_cast<int>(i)).I32(10 * static_cast<int>(i + 1));
            if (r.tipo == TipoRecurso::Grup) e.AreaGrupo(r.nivel, r.curso, r.grupo, 81);
            else e.Texto(r.nombre, 81);
            e.Texto(r.abrev, 11).I32(6).I32(1).Texto(r.depart, 81).Ceros(41).Texto(Mapa(r.tipo), 280).Ceros(6).I32(1)
                .I32(0).Texto(r.abrev + "@centro.es", 104);
        }
    for (std::size_t i = 0; i < Lineas().size(); ++i) {
        const Linea& l = Lineas()[i];
        e.I32(static_cast<int>(i)).Texto(l.asig, 11).Texto(l.grup, 11).Texto(l.prof, 11).Texto(l.aula, 11).Ceros(55)
            .Ceros(21).U8(0).Texto(l.horas, 4).Texto(l.sesi, 29).I16(20).U8(' ').U8(0).I16(IdVacio).I16(IdVacio)
            .U8(0).U8(0).I16(IdVacio).Ceros(29).Ceros(41).Ceros(281).Ceros(11);
    }
    for (int j = 0; j < MaxConex; ++j) e.I32(0).I32(j == 5 ? 123 : 0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0);
    e.Texto(kComentarioF, 1200);
    for (int i = 0; i < n; ++i) {
        std::array<uint8_t, TamanoSesion> b{};
        CodificarSesion(SesionModelo(i), b);
        e.bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    e.Texto(kComentarioR, 1200);
    e.I16(3).Ceros(2).I32(0).I32(0).I32(0).Texto(kTextoLibre, 26).Ceros(4 * 26 + 2);
    const char tags[] = {'G', 'P', 'P', 'A'};
    const int ids[] = {0, 0, 1, 0};
    for (int i = 0; i < 4; ++i) e.U8(tags[i]).Ceros(3).I32(ids[i]).Texto("Nota " + std::to_string(i), 300);
    return e;
}

// Version 'H': the first layouts of the one-file format, without comment
// block (the comments are in the ".QOM" companion).
inline EscritorAntiguo ArchivoH() {
    EscritorAntiguo e;
    const int n = static_cast<int>(Sesiones().size());
    e.Cabecera("QUILDA-VH.00", {kDias, kHoras, 2, 1, 2, 1, 2, 0, n - 1, 1, 3, 6, 0, 0, 0, 0, 5, 2, 0, 0, 0, 0, 0, 0,
                                0, 0, 0, 0, 0, 0});
    const char* nombres[][2] = {{"Matematicas", "MAT"}, {"Lengua", "LEN"}};
    for (int i = 0; i < 2; ++i)
        e.I32(i).Texto(nombres[i][0], 41).Texto(nombres[i][1], 5).Texto(nombres[i][1], 9).U8(1).I32(7).I32(4).I32(0);
    for (const auto* lista : {&Grupos(), &Profes(), &Aulas()})
        for (std::size_t i = 0; i < lista->size(); ++i) {
            const Recurso& r = (*lista)[i];
            e.I32(static_cast<int>(i)).I32(0);
            if (r.tipo == TipoRecurso::Grup) e.AreaGrupo(r.nivel, r.curso, r.grupo, 40);
            else e.Texto(r.nombre, 40);
            e.U8(0).Texto(r.abrev, 4).Ceros(3).I32(6).I32(1).Texto(r.depart, 41).Ceros(41).Texto(Mapa(r.tipo), 280)
                .Ceros(6);
        }
    for (std::size_t i = 0; i < Lineas().size(); ++i) {
        const Linea& l = Lineas()[i];
        e.I32(static_cast<int>(i)).Texto(l.asig, 5).Texto(l.grup, 5).Texto(l.prof, 5).Texto(l.aula, 5).Ceros(16).U8(0)
            .Texto(l.horas, 4).Texto(l.sesi, 29).I16(20).U8(' ').U8(0).I16(IdVacio).I16(IdVacio).U8(0).U8(0)
            .I16(IdVacio).Ceros(29).Ceros(41);
    }
    for (int j = 0; j < MaxConex; ++j) e.Ceros(32);
    e.Texto(kComentarioF, 1200);
    for (int i = 0; i < n; ++i) {
        std::array<uint8_t, TamanoSesion> b{};
        CodificarSesion(SesionModelo(i), b);
        e.bytes.append(reinterpret_cast<const char*>(b.data()), 100);
    }
    e.Texto(kComentarioR, 1200);
    e.I16(3).Texto("P1", 5).Texto("1A", 5).Texto("A1", 5).Texto(kTextoLibre, 26).Ceros(4 * 26 + 1);
    return e;
}

// The comments companion: entries for P2 and 1A, a free entry, then a
// record whose tag ends the list.
inline EscritorAntiguo ComentariosQom() {
    EscritorAntiguo e;
    e.Ceros(14);
    e.U8('P').Texto("P2", 5).Texto("Nota de Luis", 310);
    e.U8('G').Texto("1A", 5).Texto("Nota del grupo", 310);
    e.U8(255).Texto("", 5).Texto("Nota libre", 310);
    e.U8('X').Texto("P1", 5).Texto("No se lee", 310);
    e.U8('P').Texto("P1", 5).Texto("Tampoco", 310);
    return e;
}

// Version 'G': input data only; the groups' maps are given half-slot by
// half-slot after their records.
inline EscritorAntiguo ArchivoG() {
    EscritorAntiguo e;
    e.Cabecera("QUILDA-VG.00", {kDias, kHoras, 3, 6, 5, 2, 2, 1, 2, 1, 2, 0, 0, 0, 1});
    const char* nombres[][2] = {{"Matematicas", "MAT"}, {"Lengua", "LEN"}};
    for (auto& n : nombres) e.Texto(n[0], 41).Texto(n[1], 5).Texto(n[1], 9).U8(2).I32(55).I32(4).I32(0);
    for (const auto* lista : {&Grupos(), &Profes(), &Aulas()}) {
        for (std::size_t i = 0; i < lista->size(); ++i) {
            const Recurso& r = (*lista)[i];
            e.I16(10 * static_cast<int>(i + 1));
            if (r.tipo == TipoRecurso::Grup) e.AreaGrupo(r.nivel, r.curso, r.grupo, 40);
            else e.Texto(r.nombre, 40);
            e.U8(0).Texto(r.abrev, 4).U8(0).I16(6 + 256 * 1).Texto(r.depart, 41).U8(0).Ceros(41).Ceros(11);
        }
        for (const Recurso& r : *lista) e.Texto(Mapa(r.tipo), 2 * kDias * kHoras);
    }
    for (const Linea& l : Lineas())
        e.Texto(l.asig, 5).Texto(l.grup, 5).Texto(l.prof, 5).Texto(l.aula, 6).Texto(l.horas, 4).Texto(l.sesi, 29)
            .I16(20).U8(' ').U8(0).I16(IdVacio).I16(IdVacio).U8(0).U8(0).I16(IdVacio).Ceros(29).Ceros(41);
    e.Texto("MAT", 5).Texto("ESO", 6).Texto("1", 4).Texto("P1", 5).Texto("NADIE", 5).Ceros(40);
    e.U8(2).U8(9).Ceros(8).U8(1).U8(9).Ceros(8);
    e.Texto(kComentarioF, 1200);
    for (int j = 0; j < MaxConex; ++j) e.I32(0).I32(j == 7 ? 321 : 0).I32(0).I32(0);
    return e;
}

// Version '8': period by period maps and texts in code page 850 ("ñ" is
// byte 0xA4 there).
inline EscritorAntiguo Archivo8() {
    EscritorAntiguo e;
    e.Cabecera("QUILDA-V8.10", {kDias, kHoras, 3, 6, 5, 2, 1, 1, 1, 1, 1, 0, 0, 0, 0});
    e.Texto("Espa\xA4ol", 41).Texto("ESP", 5).U8(1);
    for (TipoRecurso tipo : {TipoRecurso::Grup, TipoRecurso::Prof, TipoRecurso::Aula}) {
        e.Texto(tipo == TipoRecurso::Prof ? "Nu\xA4" "ez" : "", 20).U8(0)
            .Texto(tipo == TipoRecurso::Grup ? "2B" : tipo == TipoRecurso::Prof ? "P1" : "A1", 4).U8(0)
            .I16(5 + 256 * 2).Ceros(9);
        std::string mapa(kDias * kHoras, '.');
        mapa[1] = 'x';
        e.Texto(mapa, mapa.size());
    }
    e.Texto("ESP", 5).Texto("2B", 5).Texto("P1", 5).Texto("A1", 5).U8(3).Texto("111", 8).I16(20).U8(' ').I16(0)
        .Texto("", 8);
    e.Texto("Ni\xA4os", 1200);
    return e;
}

// Version 'A', also in code page 850 ("Ú" is 0xE9, "Ñ" 0xA5, "º" 0xA7):
// subject MÚS, group 1ºA (course 1º, tutor "Peña"), teacher NÚÑ, room A1,
// the line MÚS 1ºA NÚÑ A1 and a plan line of MÚS for 1º taught by NÚÑ.
inline EscritorAntiguo ArchivoA() {
    EscritorAntiguo e;
    e.Cabecera("QUILDA-VA.00", {kDias, kHoras, 3, 6, 5, 2, 1, 1, 1, 1, 1, 0, 0, 0, 1});
    e.Texto("M\xFAsica", 21).Texto("M\xE9S", 5).U8(1);
    const std::string mapa(2 * kDias * kHoras, '.');
    for (TipoRecurso tipo : {TipoRecurso::Grup, TipoRecurso::Prof, TipoRecurso::Aula}) {
        if (tipo == TipoRecurso::Grup) e.AreaGrupo("ESO", "1\xA7", "A", 14).Texto("Pe\xA4" "a", 26);
        else e.Texto(tipo == TipoRecurso::Prof ? "Nu\xA4" "ez" : "Aula", 40);
        e.U8(0).Texto(tipo == TipoRecurso::Grup ? "1\xA7" "A" : tipo == TipoRecurso::Prof ? "N\xE9\xA5" : "A1", 4)
            .U8(0).I16(5 + 256 * 2).U8(0).Ceros(41).Ceros(8);
        e.Texto(mapa, mapa.size());
    }
    e.Texto("M\xE9S", 5).Texto("1\xA7" "A", 5).Texto("N\xE9\xA5", 5).Texto("A1", 5).Texto("2", 4).Texto("11", 15)
        .I16(20).U8(' ').I16(IdVacio).Texto("", 15).Ceros(41);
    e.Texto("M\xE9S", 5).Texto("ESO", 6).Texto("1\xA7", 4).Texto("N\xE9\xA5", 5).Ceros(45);
    e.U8(2).Ceros(9).U8(1).Ceros(9);
    e.Texto("", 1200);
    return e;
}

// The solution of `ArchivoG` in the layout of letter 'E' (132 bytes).
inline EscritorAntiguo SolucionE() {
    EscritorAntiguo e;
    e.Cabecera("QUILDA-VE.00", {static_cast<int>(Sesiones().size()) - 1});
    for (const Sesion& s : Sesiones()) {
        const Linea& l = Lineas()[static_cast<std::size_t>(s.linea)];
        e.Texto(l.asig, 11).Texto(l.grup, 11).Texto(l.prof, 11).Ceros(11).Texto(l.aula, 11).Ceros(11).Ceros(33).U8(0)
            .I16(&s - Sesiones().data()).U8(0).U8(0).I16(s.hora).U8(s.duracion).U8(0).I16(20).U8(' ').U8(0)
            .I16(IdVacio).I16(0).I16(0).I16(1).I16(IdVacio).Ceros(2).I16(IdVacio).I16(IdVacio).U8(0).U8(0).U8(0)
            .U8(0);
    }
    e.Texto(kComentarioR, 1200);
    return e;
}

// The free texts of a solution: one text of P1 at half-slot 4.
inline EscritorAntiguo TextosSolucionE() {
    EscritorAntiguo e;
    e.Cabecera("QUILDA-VE.00", {1});
    e.I16(4).Texto("P1", 5).Texto("1A", 5).Texto("", 5).Texto(kTextoLibre, 26).Ceros(4 * 26 + 1);
    return e;
}

}  // namespace medranto::prueba
