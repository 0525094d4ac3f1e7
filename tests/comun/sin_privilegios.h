// Test helper: while it lives, the calling thread loses the capabilities
// that let a superuser ignore file permissions, so a read-only folder
// refuses writes also when the tests run as root.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace medranto {

class SinPrivilegiosDeArchivos {
public:
    SinPrivilegiosDeArchivos() {
        if (::syscall(SYS_capget, &cabecera_, antes_) != 0) return;
        __user_cap_data_struct sin[2] = {antes_[0], antes_[1]};
        sin[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        activo_ = ::syscall(SYS_capset, &cabecera_, sin) == 0;
    }
    ~SinPrivilegiosDeArchivos() {
        if (activo_) ::syscall(SYS_capset, &cabecera_, antes_);
    }
    SinPrivilegiosDeArchivos(const SinPrivilegiosDeArchivos&) = delete;
    SinPrivilegiosDeArchivos& operator=(const SinPrivilegiosDeArchivos&) = delete;

private:
    __user_cap_header_struct cabecera_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct antes_[2]{};
    bool activo_ = false;
};

}  // namespace medranto
