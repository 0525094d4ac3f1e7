// Small text helpers, abbreviation searches, comments and random numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/modelo.h"

namespace medranto {

void RecortarDerecha(char* texto);
void RecortarIzquierda(char* texto);
// `s` without the characters of `blancos` at either end.
std::string SinBlancos(std::string_view s, std::string_view blancos = " \t");
void CopiarEnPosicion(char* buffer, const char* texto, int posicion);
void PasarAMayusculas(char* texto);
char MayusculaAnsi(char c);
int CompararComodin(const char* patron, const char* texto, bool mayusculas);

// Shell sort with the caller's comparison (positive when item i belongs
// after item j) and swap.
void OrdenarShell(int n, const std::function<int(int, int)>& comparar, const std::function<void(int, int)>& intercambiar);

// A colour stored as a decimal text; a text that is not a whole decimal
// number (empty included) keeps the colour given.
int32_t ColorDeTexto(std::string_view texto, int32_t anterior);

int32_t BuscarRecursoPorAbrev(TipoRecurso tipo, const char* abrev, int saltar);
int32_t BuscarNomAsigPorAbrev(const char* abrev, int saltar);
int32_t BuscarAsig(const char* asig, const char* grup, const char* prof);
int32_t BuscarAsigConConex(const char* asig, const char* grup, const char* prof, int ncon);
int DetectarMediasHoras();

// The comment entries in use: one per teacher, group and room of the
// timetable, and on to the last entry that holds a comment (a file may
// hold comments of removed entities before those of its own).
int LimiteComentarios();
int LeerComentario(TipoRecurso tipo, int indice);
void GuardarComentario(TipoRecurso tipo, int indice);

void IniciarAzar();
void SembrarAzar(uint32_t semilla);  // repeatable runs (tests, benchmarks)
int NumeroAzar(int n);

}  // namespace medranto
