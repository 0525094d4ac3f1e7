// Report of an exhausted allocation: a warning box "MEMORIA INSUFICIENTE "
// followed by the place tag (say "EN ASIGNACLAV 1").
#pragma once

namespace medranto {

void MemoriaInsuficiente(const char* lugar);

}  // namespace medranto
