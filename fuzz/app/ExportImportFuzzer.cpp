// Any image kvrtool opens, exported as CSV and imported onto itself, gives the
// image kvrtool convert writes: the export and the import agree on every text a
// field can hold. An image with no channel in use exports an empty listing,
// which the import refuses as a whole.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ConfigurationImport.h"
#include "image/FreqBand.h"
#include "image/ImageCodec.h"
#include "model/ExportBuilder.h"

namespace {

void Require(bool holds, const char* what, const std::string& detail = "") {
    if (holds) return;
    std::fprintf(stderr, "export and import: %s %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Padded with zeros or cut to the image size, as a file kvrtool would open.
    kvr::RepeaterImage image{};
    std::copy_n(data, std::min(size, image.size()), image.begin());

    kvr::RepeaterSystem decoded;
    decoded.Reset();
    kvr::DecodeImage(decoded, image);
    kvr::RepeaterImage converted{};
    try {
        kvr::EncodeImage(decoded, converted);
    } catch (const kvr::FrequencyTextError&) {
        return 0;  // convert refuses it too
    }

    const std::string csv = kvr::BuildExport(decoded, true);
    const kvr::ImportResult result = kvr::ImportConfiguration(decoded, csv);
    if (decoded.HasNoChannels()) {
        Require(csv.empty(), "an image without channels exported a listing");
        Require(result.holdsNoChannel && !result.Applied(), "an empty listing was not refused");
        return 0;
    }
    Require(result.Applied(), "the export was refused:",
            result.problems.empty() ? "" : result.problems.front().message);
    kvr::RepeaterImage imported{};
    kvr::EncodeImage(result.system, imported);
    Require(imported == converted, "the import differs from convert");
    return 0;
}
