// Little-endian bytes of binary file records.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace medranto {

// Appends values to a growing buffer, low byte first whatever the machine's own order; calls
// chain, and their order is the record's layout. u16(0x0300) adds 00 then 03. i16 keeps only the
// low 16 bits, so a value outside -32768 to 32767 wraps silently.
class Octetos {
public:
    Octetos& u8(uint8_t v) { datos_.append(static_cast<char>(v)); return *this; }
    Octetos& u16(uint16_t v) { return u8(static_cast<uint8_t>(v)).u8(static_cast<uint8_t>(v >> 8)); }
    Octetos& i16(int v) { return u16(static_cast<uint16_t>(static_cast<int16_t>(v))); }
    Octetos& u32(uint32_t v) { return u16(static_cast<uint16_t>(v)).u16(static_cast<uint16_t>(v >> 16)); }
    Octetos& f64(double v) {
        uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return u32(static_cast<uint32_t>(b)).u32(static_cast<uint32_t>(b >> 32));
    }
    Octetos& bytes(const QByteArray& b) { datos_.append(b); return *this; }
    const QByteArray& datos() const { return datos_; }
    qsizetype size() const { return datos_.size(); }

private:
    QByteArray datos_;
};

}  // namespace medranto
