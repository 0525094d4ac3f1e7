// Finding sessions from the names typed into the edit record, the next
// session like a given one, and the walk of the session table past the
// sessions of one connection block.
#pragma once

#include <cstdint>

namespace medranto {

// Ids of the four typed names of the edit record.
struct TNombresSesion {
    int32_t nomAsig;
    int32_t grupo;
    int32_t prof;
    int32_t aula;
};

// Resolves the typed subject, group, teacher and room (an empty group,
// teacher or room gives IdVacio, a wildcard pattern IdIndeterminado).
// 0 ok; 1 after a message box that names the unknown text.
int LeerNombresSesion(TNombresSesion& nombres);

// The session that matches the typed names, duration and type, searched
// from `inicio` round the table; from the start of the table an unplaced
// one is preferred. It becomes the record's session; -1 when none (after a
// warning box).
int BuscarSesionPorNombres(int inicio);

// The next session (round the table, `a` itself last) of the same subject,
// group and teacher as `a`; it becomes the record's session; -1 when none.
int SiguienteSesionIgual(int a);

// Where a walk down the session table continues after session s: past
// the sessions of s's connection placed at s's slot.
int SaltarBloqueConexion(int s);

}  // namespace medranto
