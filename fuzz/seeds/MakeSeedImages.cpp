// Writes the fuzzers' seed images: whole .rpt files from the tests' generator of
// random configurations, so mutation starts from all 12544 bytes and every
// channel area, with and without a password. Usage: kvr_make_seed_images FOLDER

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "RandomConfiguration.h"
#include "image/ImageCodec.h"

namespace {

bool WriteImage(const std::filesystem::path& path, const kvr::RepeaterSystem& system) {
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    return static_cast<bool>(out.flush());
}

// Every channel in use, so the last channel areas hold more than zeros.
kvr::RepeaterSystem EveryChannelInUse(kvrtest::RandomConfiguration& random,
                                      const std::string& password) {
    kvr::RepeaterSystem system = random.NextSystem();
    system.SetField(kvr::SystemField::Password, password);
    for (int c = 0; c < kvr::RepeaterChannel::kChannelCount; ++c)
        system.SetChannel(c, random.NextChannel(c, system.Model()));
    return system;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvr_make_seed_images FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    // Fixed seeds: the same configurations on every build.
    kvrtest::RandomConfiguration random(20240601u);
    kvr::RepeaterSystem open = random.NextSystem();
    open.SetField(kvr::SystemField::Password, "");
    kvr::RepeaterSystem protectedSystem = random.NextSystem();
    protectedSystem.SetField(kvr::SystemField::Password, "Kvr2024");
    const struct {
        const char* name;
        kvr::RepeaterSystem system;
    } seeds[] = {
        {"random-open.rpt", open},
        {"random-protected.rpt", protectedSystem},
        {"random.rpt", random.NextSystem()},
        {"full-open.rpt", EveryChannelInUse(random, "")},
        {"full-protected.rpt", EveryChannelInUse(random, "0a1B2c3D4e")},
    };
    for (const auto& seed : seeds) {
        if (!WriteImage(folder / seed.name, seed.system)) {
            std::fprintf(stderr, "kvr_make_seed_images: cannot write %s\n",
                         (folder / seed.name).string().c_str());
            return 1;
        }
    }
    return 0;
}
