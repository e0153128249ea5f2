// Shared pieces of the end-to-end tests: a fresh session with the real
// plug-in loaded and a settings folder of its own, and direct calls of the
// plug-in's callbacks for what the host only sends under conditions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/records.h"
#include "tests/support/files.h"
#include "tests/support/fixture_texts.h"

namespace testsupport {

// Each test starts with the plug-in loaded (not yet initialized) and an
// empty settings folder reported by the host; everything is forgotten after.
class KelmSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The folder the host reports as its settings directory.
    const std::string& SettingsDir() const { return settingsDir_; }
    // The plug-in's own settings folder below it (created on demand).
    std::string CorvaneFolder() const;
    // Writes a file below the plug-in's settings folder.
    void WriteSettingsFile(const std::string& name, const std::string& content) const;

    // Writes a local settings file whose master main settings path leads
    // nowhere, and a valid local copy of the main settings document.
    void WriteSettingsWithLocalCopyOnly() const;
    // Starts the plug-in on those files: the master cannot be retrieved, the
    // local copy is used, and the menus are built. The start-up's two alerts
    // are answered.
    void StartWithLocalCopy() const;

    // Transcript lines added since `from`.
    static std::vector<std::string> TranscriptSince(std::size_t from);

private:
    std::string settingsDir_;
};

// A small structured document: a root "Chapter" holding two "Para"
// elements with text.
extern const char* const SmallDocument;

// A local settings file whose main settings path is the placeholder
// %MASTER%, and a main settings document with one category, for settings
// folders written by tests. The main settings document is written by hand
// in a form the host never saves (no types, main="1"), so a file that still
// equals it has not been saved over.
extern const char* const LocalSettingsDocument;
extern const char* const MainSettingsDocument;

// Writes a file, creating its folder.
// The plug-in's callbacks, called directly (the host sends only the
// commands, notifications and dialog events it knows of).
void CallCommand(int command);
void CallNotify(int notification, ObjectId doc, const char* text, int number);
void CallDialogEvent(int dialogNumber, int itemNumber, int modifiers);

}  // namespace testsupport
