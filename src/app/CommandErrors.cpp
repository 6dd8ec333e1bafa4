#include "app/CommandErrors.h"

#include "image/FreqBand.h"
#include "image/ImageFile.h"

namespace kvr {

bool RunReportingErrors(MainWindowUi& ui, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const FileError& error) {
        ui.messages.ReportError(error.what());
    } catch (const FrequencyTextError& error) {
        // The editors only store numbers, so this is a damaged configuration.
        ui.messages.ReportError(std::string("The configuration cannot be encoded: ") +
                                error.what());
    }
    return false;
}

}  // namespace kvr
