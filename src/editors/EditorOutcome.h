#pragma once
// What an editor's OK comes to: the record as the editor stores it, or the
// refusal, with what the operator was told and the field to correct.

#include <optional>
#include <string>
#include <utility>

namespace kvr {

template <typename Record, typename Field>
struct EditorOutcome {
    std::optional<Record> record;  // set exactly when the editor finished
    Field field{};                 // the field refused
    std::string message;           // why, as the operator was told

    bool Finished() const { return record.has_value(); }

    static EditorOutcome Stored(Record stored) { return {std::move(stored), Field{}, {}}; }
    static EditorOutcome Refused(Field field, std::string message) {
        return {std::nullopt, field, std::move(message)};
    }
};

}  // namespace kvr
