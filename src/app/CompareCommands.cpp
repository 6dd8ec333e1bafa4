#include "app/CompareCommands.h"

#include "app/CommandErrors.h"
#include "image/ImageCodec.h"
#include "image/ImageFile.h"

namespace kvr {

void CompareCommands::CompareWithFile() {
    if (!workspace_.DocumentCommandsEnabled()) return;
    FileChooser chooser{DocumentCommands::kRepeaterFilter, DocumentCommands::kRepeaterExtension, "",
                        false};
    const std::optional<std::string> path = workspace_.Ui().files.ChooseFileToOpen(chooser);
    if (!path || path->empty()) return;
    CompareWithFile(*path);
}

void CompareCommands::CompareWithFile(const std::string& path) {
    if (!workspace_.DocumentCommandsEnabled()) return;
    RepeaterImage image{};
    if (!RunReportingErrors(workspace_.Ui(), [&] { image = ReadImageFile(path); })) return;
    CompareWithImage(image, FileNamePart(path));
}

void CompareCommands::CompareWithRepeater() {
    if (!workspace_.DocumentCommandsEnabled()) return;
    const std::optional<RepeaterImage> image = links_.ReadRepeater(kCompareCaption);
    if (image) CompareWithImage(*image, kRepeaterName);
}

void CompareCommands::CompareWithImage(const RepeaterImage& image, const std::string& otherName) {
    ComparisonReport report;
    report.otherName = otherName;
    // The document as Save would store it: a name typed in an editor has none
    // of the padding a stored record gives it, which is no difference.
    RepeaterImage stored{};
    if (!RunReportingErrors(workspace_.Ui(),
                            [&] { EncodeImage(workspace_.State().CurrentSystem, stored); }))
        return;
    report.thisSystem.Reset();
    DecodeImage(report.thisSystem, stored);
    report.otherSystem.Reset();
    DecodeImage(report.otherSystem, image);
    // The other configuration's texts are shown only to whoever may open it.
    if (!documents_.PasswordGiven(report.otherSystem)) return;
    report.differences = CompareConfigurations(report.thisSystem, report.otherSystem);
    if (report.differences.empty()) {
        workspace_.Inform(Message{MessageId::ConfigurationsSame});
        return;
    }
    workspace_.Ui().dialogs.ShowComparison(report);
}

}  // namespace kvr
