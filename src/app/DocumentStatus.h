#pragma once
// What the main window's status bar says of the document: its model, how much
// of it is in use, and whether it differs from its file.

#include <string>

#include "model/RepeaterSystem.h"

namespace kvr {

struct DocumentStatus {
    std::string model;     // "KVR-B1"; empty without a document
    std::string inUse;     // "3 channels, 5 users"
    std::string modified;  // "Modified" while the document differs from its file
    std::string site;      // "Site: Hilltop" when it was read from or programmed to one

    bool operator==(const DocumentStatus& other) const {
        return model == other.model && inUse == other.inUse && modified == other.modified &&
               site == other.site;
    }
};

// The status of `system`, read from or last programmed to `site` ("" none);
// all empty when no document is open.
DocumentStatus StatusOf(const RepeaterSystem& system, bool documentOpen, bool changed,
                        const std::string& site = "");

}  // namespace kvr
