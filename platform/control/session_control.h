// What the `kelm` program (and end-to-end tests) may do with the host
// session besides the F_Api calls: load a plug-in, drive it the way an editor
// would, act as the user, and read what happened.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/records.h"

namespace platform {

// --- Session settings --------------------------------------------------------
// The folder reported as session property SessSettingsDir; a separator is
// appended when missing.
void SetSettingsDir(const std::string& folder);
std::string SettingsDir();

// --- The plug-in ----------------------------------------------------------------
// dlopen()s the plug-in, finds its four callbacks and its dialog resources.
// False with a message in *error when the file is no plug-in.
bool LoadPlugin(const std::string& path, std::string* error);
bool PluginLoaded();
// Calls F_ApiInitialize(0).
void InitializePlugin();
// F_ApiCommand for a command the plug-in defined; false when unknown.
bool RunCommandNumber(int number);
bool RunCommandTag(const std::string& tag);
// F_ApiCommand with any number, defined or not, as a host would send it;
// false when no plug-in is loaded.
bool SendCommandNumber(int number);
// Sends a notification when the plug-in asked for it (F_ApiNotification);
// returns the value the plug-in handed back with F_ApiReturnValue, or 0.
int SendNotification(int notification, ObjectId doc, const std::string& text, int number);
bool NotificationRequested(int notification);
// An inter-client call (notification NotifyInterClientCall); the plug-in's result.
int SendInterClientCall(const std::string& callText);

// --- Menus, as built by the plug-in --------------------------------------------
// The entries of a menu (a host menu such as "!MakerMainMenu" or a menu the
// plug-in defined), in order: "menu:TAG", "command:TAG" or "separator:NAME".
std::vector<std::string> MenuEntries(const std::string& menuName);
struct CommandInfo {
    int number = 0;
    std::string tag, label, shortcut;
    bool enabled = true;
};
std::vector<CommandInfo> DefinedCommands();
// A command of the host or the plug-in by its tag; nullopt when none has it.
std::optional<CommandInfo> FindCommand(const std::string& tag);
// The keys of a shortcut in the host's notation as a person reads them:
// "\!12" is "Esc 1 2"; "" for none.
std::string ShortcutKeys(const std::string& shortcut);
std::optional<std::string> MenuLabel(const std::string& menuTag);

// --- The user -----------------------------------------------------------------
enum class UserKind { Scripted, Interactive };
// Interactive users read answers from `in` and are shown everything on `out`.
void SetUser(UserKind kind, std::istream* in = nullptr, std::ostream* out = nullptr);

// The scripted user answers from one queue, in order. An interaction whose
// next answer is missing or of another kind is recorded as an error that
// names the interaction (see TakeInteractionErrors) and is answered as
// cancelled; nothing ever waits.
struct DialogAction {
    // Check sends nothing: it reads the open dialog (see `check`).
    enum Kind { SetText, SetState, Pick, Click, DoubleClick, Close, Check } kind = Click;
    int item = 0;            // item number (control id minus 100); unused for Close
    std::string text;        // SetText; Pick: the entry's label (when index < 0); Check: what it checks, in words
    int value = 0;           // SetState: the state; Pick: the entry's index (or -1)
    std::string dialogName;  // optional: the resource name the dialog must have
    // Check: given the resource name of the dialog it came to, what does not
    // hold there; empty when everything does.
    std::function<std::string(const std::string&)> check;
};
// Reads one action in the words that scripts and the interactive user type:
// "click N", "double-click N [ENTRY]", "text N WORDS…", "state N V",
// "pick N ENTRY" (a label, or an index "#N" or "N" when no entry has that
// label; a double click names its entry the same way, or keeps the
// selection), "close". nullopt with a message when the words are no action.
std::optional<DialogAction> ParseDialogAction(const std::string& line, std::string* error);
void QueueAlertAnswer(bool yes);  // plain messages take either
void QueuePromptAnswer(std::optional<std::string> text);     // nullopt: cancel
void QueueChooserAnswer(std::optional<std::string> path);    // nullopt: cancel
void QueueDialogAction(const DialogAction& action);
// Esc is pressed before the n-th F_ApiUserCancel poll from now (n >= 1).
void QueueEscPress(int afterPolls);
// Unconsumed answers left in the queue, described.
std::vector<std::string> PendingAnswers();
void ClearAnswers();
// Errors of interactions that the scripted user could not answer; taken once.
std::vector<std::string> TakeInteractionErrors();

// Applies an action to an open modeless dialog at once (the scheme editor).
// False with a message when no such dialog is open.
bool ActOnModelessDialog(const DialogAction& action, std::string* error);
// Open dialogs' resource names, most recent last.
std::vector<std::string> OpenDialogNames();
// Reads an item of an open dialog (by resource name): label, text, state,
// labels; nullopt when the dialog or item is absent.
struct ItemSnapshot {
    std::string label, text;
    int state = 0, enabled = 1, visible = 1;
    std::vector<std::string> labels;
};
std::optional<ItemSnapshot> DialogItem(const std::string& dialogName, int item);

// --- The transcript ------------------------------------------------------------------
// Every interaction (alerts and answers, prompts, choosers, dialogs opened,
// item changes and events, closes, status lines, commands run, notifications)
// as one line each. Lines are also written to the stream set here, if any.
void SetTranscriptStream(std::ostream* out);
const std::vector<std::string>& Transcript();
void AppendTranscript(const std::string& line);
// The texts of every alert shown, in order.
const std::vector<std::string>& AlertsShown();

// --- Faults of file writes ------------------------------------------------------------
// Every file the host writes (documents, books, pages, copies) is written at
// one point, where an armed fault strikes as the system's failure would: the
// nth file write from now fails with `error` (such as ENOSPC or EACCES)
// before its content is in the temporary file, or the nth rename from now
// (a file put into its place) fails with it. The old file stays as it was
// and no temporary file is left.
struct FileFault {
    enum Kind { Write, Rename } kind = Write;
    int error = 0;  // the errno the system call fails with
    int nth = 1;    // 1: the next one
};
// Several faults may be armed at once; each strikes once.
void InjectFileFault(const FileFault& fault);
// Disarms every fault and counts from 0 again, as ResetSession does.
void ClearFileFaults();
// What was tried since the count started, the failed ones included, so that
// a test may fail the 1st, 2nd, … write of a piece of work until it completes.
struct FileWriteCounts {
    int writes = 0;
    int renames = 0;
};
FileWriteCounts FileWritesDone();

// Forgets everything of the session: plug-in, menus, dialogs, queue,
// transcript, armed file faults, and closes all documents and books without
// saving.
void ResetSession();
// The host quits as an editor does, so that it can start again on the same
// settings folder: the plug-in is told (notification NotifyBeforeQuit when
// it asked for it), then every document and book is closed, and the
// plug-in, its menus, dialogs and notifications go. What the session's user
// was told and has queued stays. With unsaved changes kept, a host that has
// any does not quit: false, with the file in *unsaved.
enum class UnsavedChanges { Keep, Discard };
bool QuitHost(UnsavedChanges changes, std::string* unsaved);

}  // namespace platform
