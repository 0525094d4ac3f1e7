// The storage boundary of the database layer's errors: above it they are
// values. `EnBaseDatos` runs an operation on the database; an ErrorBaseDatos
// it throws is reported (its text written to the error output) and becomes
// false. An operation returning bool gives its own result otherwise; one
// returning nothing gives true.
#pragma once

#include <cstdio>
#include <type_traits>
#include <utility>

#include "platform/db/sqlite.h"

namespace medranto {

template <class Operacion>
[[nodiscard]] bool EnBaseDatos(Operacion&& operacion) {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Operacion>>) {
            std::forward<Operacion>(operacion)();
            return true;
        } else {
            return static_cast<bool>(std::forward<Operacion>(operacion)());
        }
    } catch (const ErrorBaseDatos& e) {
        std::fprintf(stderr, "medranto: %s\n", e.what());
        return false;
    }
}

}  // namespace medranto
