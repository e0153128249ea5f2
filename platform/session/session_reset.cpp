// The end of the session: the host quits, or forgets everything at once.
#include "host/api.h"
#include "host/codes.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "platform/ui/pieces.h"

namespace platform {
namespace {

// An open document or book with unsaved changes, by its path (an untitled
// one by its title); "" when there is none.
std::string ModifiedFile() {
    std::vector<ObjectId> files = OpenDocuments();
    for (const ObjectId book : OpenBooks()) files.push_back(book);
    for (const ObjectId file : files) {
        if (F_ApiGetInt(file, file, DocModified) == 0) continue;
        const std::string path = F_ApiGetString(file, file, PropName);
        return path.empty() ? F_ApiGetString(file, file, PropLabel) : path;
    }
    return "";
}

// What ends with the plug-in: everything it made or opened.
void EndPluginSession() {
    // Nothing may reach the plug-in once it is unloaded.
    ui::ForgetNotifications();
    ui::ForgetColoringLegend();
    CloseAllFiles();
    ui::ForgetDialogs();
    ui::ForgetMenus();
    ui::UnloadPlugin();
}

}  // namespace

bool QuitHost(UnsavedChanges changes, std::string* unsaved) {
    SendNotification(NotifyBeforeQuit, 0, "", 0);
    if (const std::string modified = ModifiedFile(); changes == UnsavedChanges::Keep && !modified.empty()) {
        if (unsaved) *unsaved = modified;
        return false;
    }
    EndPluginSession();
    AppendTranscript("host quit");
    return true;
}

void ResetSession() {
    EndPluginSession();
    ui::ForgetAnswers();
    ui::ForgetTranscript();
    ui::ForgetSettings();
    ClearFileFaults();
}

}  // namespace platform
