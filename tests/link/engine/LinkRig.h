#pragma once
// One engine wired to stubs, a scripted repeater and a settings file in a
// temporary folder.

#include <initializer_list>

#include "LinkStubs.h"
#include "TempDir.h"
#include "link/serial/PortSettings.h"
#include "link/transfer/RepeaterLink.h"

namespace kvrtest {

struct LinkRig {
    TempDir dir;
    kvr::PortSettings settings{dir.Path()};
    StubPort port;
    StubTimer replyTimer;
    StubTimer pauseTimer;
    RecordingObserver observer;
    kvr::RepeaterLink link{port, replyTimer, pauseTimer, observer, &settings};
    ScriptedRepeater repeater{port, replyTimer, pauseTimer};

    void StartRead() {
        link.SetMode(kvr::LinkMode::Read);
        link.Start(2);
    }
    void StartProgram(const kvr::RepeaterImage& image) {
        link.SetImage(image);
        link.SetMode(kvr::LinkMode::Program);
        link.Start(2);
    }
    // The block indexes of every address frame sent, in order.
    std::vector<int> AddressesSent() const {
        std::vector<int> blocks;
        for (const Bytes& frame : port.frames)
            if (frame.size() == 3 && frame[0] == 0xBB) blocks.push_back(frame[1] | (frame[2] << 8));
        return blocks;
    }
    int CountFrames(const Bytes& wanted) const {
        int count = 0;
        for (const Bytes& frame : port.frames) count += frame == wanted ? 1 : 0;
        return count;
    }
};

// An image whose present map marks `channels`, every byte outside the map
// holding a pattern that differs per block.
inline kvr::RepeaterImage ImageWithChannels(std::initializer_list<int> channels) {
    kvr::RepeaterImage image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>((i * 7 + i / kvr::kBlockSize) & 0xFFu);
    image[kvr::kPresentMapOffset] = 0;
    image[kvr::kPresentMapOffset + 1] = 0;
    for (int channel : channels) {
        const auto bit = static_cast<unsigned>(channel);
        image[kvr::kPresentMapOffset + bit / 8] |= static_cast<std::uint8_t>(0x80u >> (bit % 8));
    }
    return image;
}

}  // namespace kvrtest
