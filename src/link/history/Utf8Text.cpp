/*
 * Checks text for valid UTF-8 by decoding it into code points, and turns text that fails into
 * UTF-8 by taking each byte as a Latin-1 character. Utf8FromUtf8OrLatin1 uses DecodeUtf8 only as a
 * test, so valid input comes back unchanged, byte for byte.
 */
#include "link/history/Utf8Text.h"

namespace kvr {

namespace {

// Continuation bytes have the form 10xxxxxx: masking the top two bits and comparing with 0x80
// tells them apart from lead bytes and ASCII.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Example: é (0xE9) gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Latin-1 needs no more than two bytes; the rest is for completeness.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<std::u32string> DecodeUtf8(const std::string& text) {
    std::u32string characters;
    // The lead byte sets the sequence length and its own payload bits. `least` is the smallest
    // value that length may encode, so an overlong form such as 0xC0 0x80 decodes to 0 and is
    // rejected below.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
            least = 0x10000;
        } else {
            return std::nullopt;
        }
        // A sequence cut short by the end of the text fails here rather than reading past it.
        if (i + length > text.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(byte)) return std::nullopt;
            c = (c << 6) | (byte & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        characters += c;
        i += length;
    }
    return characters;
}

std::string Utf8FromUtf8OrLatin1(const std::string& text) {
    if (DecodeUtf8(text)) return text;
    std::string utf8;
    // Converting to unsigned char first keeps bytes above 0x7F from being sign-extended, so byte
    // 0xE9 becomes U+00E9.
    for (char byte : text) AppendUtf8(utf8, static_cast<unsigned char>(byte));
    return utf8;
}

}  // namespace kvr
