// Any bytes, padded with zeros or cut to the image size, must decode, re-encode and
// decode again without a fault.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "image/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kvr::RepeaterImage image{};
    std::copy_n(data, std::min(size, image.size()), image.begin());

    kvr::RepeaterSystem system;
    system.Reset();
    kvr::DecodeImage(system, image);
    kvr::RepeaterImage again{};
    kvr::EncodeImage(system, again);

    kvr::RepeaterSystem second;
    second.Reset();
    kvr::DecodeImage(second, again);
    return 0;
}
