// Bytes put on the clipboard under our MIME type by any program, read and
// pasted the way the main window pastes them. Nothing may crash; a refused
// paste leaves the configuration as it was, a paste changes only its target,
// and what was pasted copies again into a form that reads back.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ClipboardContent.h"
#include "app/PasteRules.h"
#include "image/FreqBand.h"

namespace {

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "paste: %s\n", what);
    std::abort();
}

// A configuration with one channel in use and a free slot beside one user.
kvr::RepeaterSystem Target(const std::string& model) {
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Model, model);
    return system;
}

void RequireOnlyTargetChanged(const kvr::RepeaterSystem& before, const kvr::PasteResult& pasted,
                              int channel) {
    if (!pasted.Applied()) {
        Require(pasted.system == before, "a refused paste changed the configuration");
        return;
    }
    for (int c = 0; c < kvr::RepeaterChannel::kChannelCount; ++c) {
        if (c == channel) continue;
        Require(pasted.system.Channel(c) == before.Channel(c), "a paste changed another channel");
    }
    Require(!pasted.system.Channel(channel).IsEmpty(), "a pasted channel is empty");
    try {
        const kvr::ParsedClipboard again =
            kvr::ParseExactForm(kvr::ExactFormOfChannel(pasted.system, channel));
        Require(again.ok, "a pasted channel does not copy again");
    } catch (const kvr::FrequencyTextError&) {
        Require(false, "a pasted channel holds a frequency that is no number");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const kvr::ParsedClipboard parsed = kvr::ParseExactForm(bytes);
    if (!parsed.ok) {
        Require(!parsed.error.empty(), "refused without a message");
        return 0;
    }
    const kvr::ClipboardContent& content = parsed.content;
    for (const char* model : {"KVR-B0", "KVR-A1"}) {
        const kvr::RepeaterSystem empty = Target(model);
        const kvr::PasteResult channel = kvr::PasteChannel(empty, 4, content);
        RequireOnlyTargetChanged(empty, channel, 4);
        if (content.kind != kvr::CopiedKind::User) continue;
        // A user goes onto the channel it came with, pasted there first under its own model.
        kvr::RepeaterSystem host = Target(content.sourceModel);
        kvr::RepeaterChannel withoutUsers = content.channel;
        for (int slot = 0; slot < kvr::RepeaterUser::kSlotCount; ++slot)
            withoutUsers.ResetUser(slot);
        host.SetChannel(2, withoutUsers);
        RequireOnlyTargetChanged(host, kvr::PasteUser(host, 2, 5, content), 2);
    }
    return 0;
}
