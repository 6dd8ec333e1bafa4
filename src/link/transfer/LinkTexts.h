#pragma once
// The texts the link shows the operator, in one place so the window, the
// command-line tool and the tests use the same words.

namespace kvr::LinkText {

constexpr const char* kWaiting = "Waiting to begin (click 'Start')";
constexpr const char* kOpening = "Opening COM port...";
constexpr const char* kSettingReadMode = "Setting repeater to read mode...";
constexpr const char* kSettingProgramMode = "Setting repeater to program mode...";
constexpr const char* kReading = "Reading data from repeater...";
constexpr const char* kSending = "Sending data to repeater...";
constexpr const char* kRetryCommand = "Reattempting to send command...";
constexpr const char* kRetryAddress = "Reattempting to send address...";
constexpr const char* kRetryData = "Reattempting to send data...";
constexpr const char* kRetryRequest = "Reattempting to request data from repeater...";
constexpr const char* kResetting = "Resetting repeater...";
constexpr const char* kClosing = "Closing Com Port...";
constexpr const char* kDone = "Done.";
constexpr const char* kErrorResetting = "Error encountered, resetting repeater...";
constexpr const char* kCancelledRebooting = "Cancelled, rebooting repeater, please wait...";
constexpr const char* kCancelled = "Cancelled";
constexpr const char* kClosingResetting = "Error, resetting repeater, please wait...";
// The status a job ends with when it fails after a conversation that went well.
constexpr const char* kFailed = "Failed.";
constexpr const char* kVerifyFailed = "Verify failed.";
// The reads around a program transfer.
constexpr const char* kBackingUp = "Backing up...";
constexpr const char* kVerifying = "Verifying...";

constexpr const char* kPortUnavailable =
    "The Com Port that you selected is already in use or otherwise unavailable.";

// Failure messages.
constexpr const char* kNoCommandAck = "The repeater failed to acknowledge a command.";
constexpr const char* kNoAddressAck = "The repeater failed to acknowledge an address.";
constexpr const char* kNoDataAck = "The repeater failed to acknowledge data sent to it.";
constexpr const char* kNoData = "The repeater failed to send data.";
constexpr const char* kNoResponse =
    "The repeater failed to respond.  Please check your connection and/or make sure that "
    "you've selected the proper COM port, and then try again.";
constexpr const char* kNoProgrammingAck =
    "The repeater failed to acknowledge a programming command.";
constexpr const char* kNoAddressCommandAck =
    "The repeater failed to acknowledge an address command.";
constexpr const char* kNoDataResponse = "The repeater failed to respond to data sent to it.";
constexpr const char* kNoRequestResponse = "The repeater failed to respond to a request for data.";
// Followed by the system's reason.
constexpr const char* kConnectionLost = "The connection to the repeater was lost: ";
// Added when a program transfer ends after blocks went out.
constexpr const char* kPartlyProgrammed =
    "The repeater may hold part of the new configuration: program it again.";
// What a program job that was cancelled left in the repeater, before the write
// and after it (see CancelledProgram.h).
constexpr const char* kNothingWritten = "Nothing was written.";
constexpr const char* kWrittenNotVerified = "The configuration was written but not verified.";

// Added to a program job's report when the backup read found a repeater that
// held no configuration (a header of zeros).
constexpr const char* kHeldNothing = "The repeater held no configuration before.";

// Window captions chosen by the Read and Program commands.
constexpr const char* kReadCaption = "Read Data from Repeater";
constexpr const char* kProgramCaption = "Program Repeater";

}  // namespace kvr::LinkText
