#pragma once
// The program's pictures by name: the tool bar's commands and the tree's nodes.
// The window draws them.

namespace kvr {

enum class Picture {
    New,
    Open,
    Save,
    Read,
    Program,
    ExportText,
    ExportCsv,
    ChannelEmpty,
    ChannelInUse,
    SlotEmpty,
    SlotInUse,
};

}  // namespace kvr
