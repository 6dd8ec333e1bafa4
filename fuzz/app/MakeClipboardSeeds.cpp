// Writes the clipboard fuzzer's seeds: exact forms of random channels and users
// of every model, so mutation starts from well-formed copies.
// Usage: kvr_make_clipboard_seeds FOLDER

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "RandomConfiguration.h"
#include "app/ClipboardContent.h"
#include "model/ValueTables.h"

namespace {

// Opened in binary mode and truncated, so the file holds exactly these bytes even on a rerun; the
// flushed stream converts to false if opening or writing failed.
bool WriteSeed(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvr_make_clipboard_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // A fixed seed, so every run writes the same seeds.
    kvrtest::RandomConfiguration random(4711);
    int written = 0;
    for (const kvr::ModelRow& model : kvr::ModelNames) {
        // Three seeds per model, named by the model's stored word and n, for example KVR-A1-0 to
        // KVR-A1-2.
        for (int n = 0; n < 3; ++n) {
            kvr::RepeaterSystem system;
            system.Reset();
            system.SetField(kvr::SystemField::Model, model.storedWord);
            // Only channel 0 is filled, with a random channel made for this model.
            system.SetChannel(0, random.NextChannel(0, model.storedWord));
            const std::string name = std::string(model.storedWord) + "-" + std::to_string(n);
            if (!WriteSeed(folder / ("channel-" + name), kvr::ExactFormOfChannel(system, 0)))
                return 1;
            ++written;
            // The first slot in use gives the one user seed; if every slot is empty, no user seed
            // is written for this n.
            for (int slot = 0; slot < kvr::RepeaterUser::kSlotCount; ++slot) {
                if (system.User(0, slot).IsEmpty()) continue;
                if (!WriteSeed(folder / ("user-" + name), kvr::ExactFormOfUser(system, 0, slot)))
                    return 1;
                break;
            }
        }
    }
    // Only channel seeds are counted, so this fails only when ModelNames is empty.
    return written > 0 ? 0 : 1;
}
