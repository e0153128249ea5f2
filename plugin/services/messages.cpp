/*
 * Passes texts for the user to the host's alert, with the banner and a blank line put in front by
 * WithBanner. Plain messages go through the one-argument ShowMessage; the fixed reports use it
 * too, so what they return is the alert's own answer. AskYesNo calls the alert itself because it
 * needs the yes/no form.
 */
#include "plugin/services/messages.h"

#include "host/api.h"

const char* const MessageBanner = "-- KELM plugin message --";
const char* const SupportAddress = "support@kelm.invalid";

namespace {

std::string WithBanner(const std::string& text) {
    return std::string(MessageBanner) + "\n\n" + text;
}

}  // namespace

int ShowMessage(const std::string& text) {
    return F_ApiAlert(WithBanner(text), AlertPlainMessage);
}

void ShowMessage(Messages messages, const std::string& text) {
    if (messages == Messages::Shown) {
        ShowMessage(text);
    }
}

// The host answers 0 for Yes, so the result is turned round: 0 becomes 1, and any other answer, a
// negative one included, becomes 0.
int AskYesNo(const std::string& text) {
    const int answer = F_ApiAlert(WithBanner(text), AlertYesNo);
    return answer == 0 ? 1 : 0;
}

int ReportMainSettingsReadError(const std::string& name) {
    return ShowMessage(" A critical error occurred while reading your main settings file for " + name +
                       ". Please obtain technical support.");
}

int ReportMainSettingsOpenError() {
    return ShowMessage(
        " Could not open the main settings document. Check to make sure the path specified in your preferences is "
        "correct. If it is, another user may have it open, or you may be having network problems.\n\nThis operation "
        "will be aborted. If the problem persists, please obtain technical support.");
}

int ReportDialogError() {
    return ShowMessage(
        " A critical error occurred while producing the dialog box. Please obtain technical support.");
}

int ReportPreferencesFileError() {
    return ShowMessage(
        " A critical error occurred while attempting to open your preferences settings document. Make sure that the "
        "file is named correctly, that it is residing in the correct folder, and that it is not corrupt.\n\nThis "
        "operation will be aborted. If the problem persists, please obtain technical support.");
}
