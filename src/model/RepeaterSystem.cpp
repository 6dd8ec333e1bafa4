/*
 * Answers whether every channel is empty, resets the whole configuration by giving each channel
 * its own index, and zeroes airtime only on channels whose receive frequency is set.
 */
#include "model/RepeaterSystem.h"

namespace kvr {

bool RepeaterSystem::HasNoChannels() const {
    for (const RepeaterChannel& channel : channels_)
        if (!channel.IsEmpty()) return false;
    return true;
}

void RepeaterSystem::Reset() {
    for (std::string& field : fields_) field.clear();
    for (int i = 0; i < RepeaterChannel::kChannelCount; ++i) MutableChannel(i).Reset(i);
}

void RepeaterSystem::ResetAllAirtime() {
    for (RepeaterChannel& channel : channels_)
        if (!channel.IsEmpty()) channel.ResetAirtime();
}

}  // namespace kvr
