#pragma once
// Paste of rows copied from a listing in a spreadsheet or a text editor: a
// channel line with or without its user lines, or user lines alone, comma- or
// tab-separated, with or without the listing's title lines. They pass the
// import's rules, all or nothing, as one undo step.

#include <cstddef>
#include <string>
#include <vector>

#include "app/Workspace.h"
#include "model/CsvListing.h"
#include "model/ImportProblem.h"

namespace kvr {

enum class PastedKind { None, Channel, Users };

struct PastedRows {
    PastedKind kind = PastedKind::None;  // None: the text holds no channel or user line
    // Channel: its line and user lines. Users: the user lines alone, in `channel.users`.
    ListedChannel channel;
    std::vector<ImportProblem> problems;  // lines that do not fit the layout
};

// The rows of `text`, each line taken on its own as comma- or tab-separated.
// A line is told by the title line before it, else by its cells: nine for a
// channel, fourteen for a user (empty cells a spreadsheet pads with after the
// last column do not count).
PastedRows ReadPastedRows(const std::string& text);

class TextRowPaste {
  public:
    // The question before several pasted users replace users in `slots`.
    static Message ReplaceUsersQuestion(const std::vector<int>& slots);
    // Why `count` user lines do not fit from `slot` to the channel's last slot.
    static Message UsersDoNotFit(int count, int slot);
    // Why `count` user lines do not fit the `free` free slots of the channel.
    static Message TooFewFreeSlots(int count, int free);
    // Why a text of `bytes` is not read at all: more than Import takes.
    static Message TextTooLarge(std::size_t bytes);

    explicit TextRowPaste(Workspace& workspace) : workspace_(workspace) {}

    // Whether `text` holds rows that fit the selection: a channel onto a
    // channel, users onto a channel in use or one of its slots. Text larger
    // than a listing is not read: Paste is offered wherever a channel is
    // selected, to say why it is refused.
    bool CanPaste(const std::string& text) const;
    // Pastes the rows of `text`: a channel onto the selected channel, users
    // onto the selected slot and the slots after it (onto the channel's free
    // slots when the channel itself is selected), asking first when that
    // replaces something in use. Refused lines are listed and nothing changes;
    // text larger than a listing is refused unread, with its size; text that
    // holds no such row is refused with NotListingRows; a beep for blank text
    // or rows that do not fit the selection.
    void Paste(const std::string& text);

  private:
    bool Fits(PastedKind kind) const;
    void PasteChannel(const ListedChannel& listed);
    void PasteUsers(const std::vector<ListedRow>& users);

    Workspace& workspace_;
};

}  // namespace kvr
