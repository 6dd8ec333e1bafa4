/*
 * Reads text as a number and swaps the word's bytes, putting the high byte first.
 */
#include "image/BitFunctions.h"

#include "model/NumberText.h"

namespace kvr {

std::uint16_t TextToWordHighFirst(const std::string& text) {
    return SwapBytes16(static_cast<std::uint16_t>(TextToIntOrZero(text)));
}

}  // namespace kvr
