/*
 * Checks and writes kvrtool's output either to a named file or, for "-", to standard output.
 * CheckOutputTarget lets a long job fail before it starts, and WriteOutput checks standard output
 * again at the moment of writing. Image bytes never reach a terminal, and a listing shown on a
 * terminal passes through ListingForTerminal first.
 */
#include "cli/OutputTarget.h"

#include <cstdio>

#include "cli/CliReport.h"
#include "cli/IsTerminal.h"
#include "files/AtomicFileWriter.h"

namespace kvr::cli {

namespace {

bool IsStandardOutput(const std::string& path) {
    return path == "-";
}

bool StandardOutputIsTerminal() {
    return IsTerminal(stdout);
}

const char* ContentName(OutputContent content) {
    return content == OutputContent::Image ? "the configuration" : "the listing";
}

}  // namespace

// Only the pair "\r\n" is kept; a lone "\n" or "\r", other C0 controls, DEL and C1 bytes 0x80–0x9F
// each become "?". Any other byte from 0xA0 up is taken as Latin-1 and written as two UTF-8 bytes,
// so 0xE9 becomes 0xC3 0xA9.
std::string ListingForTerminal(const std::string& listing) {
    std::string shown;
    shown.reserve(listing.size());
    for (std::size_t i = 0; i < listing.size(); ++i) {
        if (listing.compare(i, 2, "\r\n") == 0) {
            shown += "\r\n";
            ++i;
            continue;
        }
        const auto byte = static_cast<unsigned char>(listing[i]);
        if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) {
            shown += '?';
        } else if (byte < 0x80) {
            shown += listing[i];
        } else {
            shown += static_cast<char>(0xC0 | (byte >> 6));
            shown += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return shown;
}

// For a named file, only CheckWritableTarget decides. For "-", only an image bound for a terminal
// is refused; a listing or a redirected output passes.
void CheckOutputTarget(const std::string& path, OutputContent content, std::size_t size) {
    if (!IsStandardOutput(path)) {
        CheckWritableTarget(path, size);
        return;
    }
    // Raw image bytes would steer the terminal.
    if (content == OutputContent::Image && StandardOutputIsTerminal())
        throw FileError(
            "standard output is a terminal; redirect it or name a file for the configuration");
}

// The check is repeated for "-" because standard output can only be judged when the bytes are
// about to go.
void WriteOutput(const std::string& path, OutputContent content, const std::string& bytes) {
    if (!IsStandardOutput(path)) {
        WriteFileAtomically(path, bytes);
        return;
    }
    CheckOutputTarget(path, content, bytes.size());
    const bool shown = content == OutputContent::Listing && StandardOutputIsTerminal();
    // A failed or short write to standard output is reported as a FileError naming what was being
    // written.
    if (!WriteStdoutBytes(shown ? ListingForTerminal(bytes) : bytes))
        throw FileError(std::string("cannot write ") + ContentName(content) +
                        " to standard output");
}

}  // namespace kvr::cli
