// Field N of an input table: the line numbers that keep the user's order of
// its rows, made 1, 2, 3 ... in the order a cursor shows.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/db/tabla.h"

namespace medranto {

// Field N of the table becomes 1, 2, 3 ... in the table's current order (of
// two rows with the same N the newer first), in one transaction; the table
// is then ordered by N, on the row it was on. Gives each row's model id its
// new number in `filas` when given.
// A cursor that shows only some rows (a filter or a range) renumbers only
// those: they take, in the order shown, the places in the whole table that
// they held, so every other row stays where it was and N stays unique over
// the table; the whole table is numbered 1..n in that order. The
// department lines are the exception: a department's rows shown are
// numbered 1..n, as its tab shows them alone.
void RenumerarTabla(Tabla& tabla, std::vector<int32_t>* filas = nullptr);

// The number that puts a new row after every row the cursor shows: one
// past their largest N (1 when none shows).
int32_t NumeroTrasVista(Tabla& tabla);

}  // namespace medranto
