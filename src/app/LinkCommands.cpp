#include "app/LinkCommands.h"

#include "app/CommandErrors.h"
#include "image/ImageCodec.h"

namespace kvr {

bool LinkCommands::RunTransfer(ProgrammingWindow& window) {
    const DialogResult shown = workspace_.Ui().ShowProgrammingWindow(window);
    return shown == DialogResult::Ok && window.Logic().Result() == WindowResult::Ok;
}

void LinkCommands::Read() {
    if (documents_.ConfirmUnsavedChanges() == Answer::Cancel) return;
    const std::unique_ptr<ProgrammingWindow> window = windows_.CreateProgrammingWindow();
    ProgramWindowLogic& logic = window->Logic();
    logic.SetCaption(kReadCaption);
    logic.SetMode(LinkMode::Read);
    if (!RunTransfer(*window)) return;

    const RepeaterImage image = logic.Image();
    workspace_.Inform(kReadDone);
    documents_.LoadImage(image);
    workspace_.State().FileName.clear();
    workspace_.SetCaption(UntitledTitle());
}

void LinkCommands::Program() {
    RepeaterImage image{};
    // Encoded before the window opens: a configuration that cannot be encoded
    // sends nothing.
    const MainWindowState& state = workspace_.State();
    if (!RunReportingErrors(workspace_.Ui(), [&] { EncodeImage(state.CurrentSystem, image); })) {
        return;
    }
    const std::unique_ptr<ProgrammingWindow> window = windows_.CreateProgrammingWindow();
    ProgramWindowLogic& logic = window->Logic();
    logic.SetImage(image);
    logic.SetCaption(kProgramCaption);
    logic.SetMode(LinkMode::Program);
    if (RunTransfer(*window)) workspace_.Inform(kProgramDone);
}

}  // namespace kvr
