#pragma once
// Bit numbering shared by the image and the link: bit n of a byte array lies in
// byte n / 8 under the mask 0x80 >> (n % 8), most significant bit first.

#include <cstdint>
#include <string>

namespace kvr {

constexpr std::uint8_t BitMask(unsigned k) { return static_cast<std::uint8_t>(0x80u >> (k % 8u)); }

// The caller guarantees that byte n / 8 exists.
inline void SetBit(unsigned n, std::uint8_t* bytes) { bytes[n / 8] |= BitMask(n % 8); }
inline void ClearBit(unsigned n, std::uint8_t* bytes) {
    bytes[n / 8] = static_cast<std::uint8_t>(bytes[n / 8] & ~BitMask(n % 8));
}
inline bool TestBit(unsigned n, const std::uint8_t* bytes) { return (bytes[n / 8] & BitMask(n % 8)) != 0; }

constexpr std::uint16_t SwapBytes16(std::uint16_t value) {
    return static_cast<std::uint16_t>((value >> 8) | (value << 8));
}

// The text as a number (0 when it is not one), cut to 16 bits, bytes exchanged:
// stored low byte first, it puts the value's high byte first.
std::uint16_t TextToWordHighFirst(const std::string& text);

}  // namespace kvr
