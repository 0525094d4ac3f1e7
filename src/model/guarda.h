// Save/restore pairs held by a scope, so an early return or an exception
// never leaves them set (window code uses qScopeGuard for the same).
#pragma once

#include <utility>

namespace medranto {

// Runs an action when the scope ends, on every path.
template <class F>
class AlSalir {
public:
    explicit AlSalir(F accion) : accion_(std::move(accion)) {}
    ~AlSalir() { accion_(); }
    AlSalir(const AlSalir&) = delete;
    AlSalir& operator=(const AlSalir&) = delete;

private:
    F accion_;
};

// A variable whose value comes back when the scope ends; with a second
// argument it also holds that value meanwhile.
template <class V>
class ConservarValor {
public:
    explicit ConservarValor(V& v) : v_(v), antes_(v) {}
    template <class W>
    ConservarValor(V& v, W&& temporal) : ConservarValor(v) {
        v_ = std::forward<W>(temporal);
    }
    ~ConservarValor() { v_ = antes_; }
    ConservarValor(const ConservarValor&) = delete;
    ConservarValor& operator=(const ConservarValor&) = delete;

private:
    V& v_;
    V antes_;
};

}  // namespace medranto
