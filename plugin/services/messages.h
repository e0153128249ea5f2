// Messages to the user: every text gets the plug-in banner in front and is
// shown in a host alert.
#pragma once

#include <string>

// The first line of every message, followed by a blank line.
extern const char* const MessageBanner;
// Where users get help; the About box and the settings merge name it.
extern const char* const SupportAddress;

// Shows the text as a plain message; returns the host's answer, which callers ignore.
int ShowMessage(const std::string& text);
// Operations that serve both menu commands and inter-client calls are told
// whether they may talk to the user; inter-client calls keep them quiet.
enum class Messages : int {
    Hidden = 0,
    Shown = 1,
};
// Shows the text as a plain message only when messages are shown.
void ShowMessage(Messages messages, const std::string& text);
// Asks a yes/no question; 1 for yes, 0 for every other way of closing the alert.
int AskYesNo(const std::string& text);

// The fixed reports that several subsystems share.
int ReportMainSettingsReadError(const std::string& name);
int ReportMainSettingsOpenError();
int ReportDialogError();
int ReportPreferencesFileError();
