// The reply of the maker's server to the lookup of the centre's id, which
// becomes part of a file name and of the import request: any bytes give an
// id of 1 to MaxId letters, digits, '-' or '_', or none with a message.
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/exportar_fendaralis.h"

using namespace medranto;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    std::string error;
    const std::string id = fendaralis::IdDeRespuesta(std::string_view(reinterpret_cast<const char*>(datos), largo), error);
    if (id.empty() == error.empty() || id.size() > fendaralis::MaxId) std::abort();
    for (const char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') std::abort();
    if (!id.empty() && fendaralis::NombreArchivo(id).find('/') != std::string::npos) std::abort();
    return 0;
}
