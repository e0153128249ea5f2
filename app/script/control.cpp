// Statements on the session as a whole: settings, the plug-in, commands,
// inter-client calls, notifications, rendering and links.
#include <cerrno>
#include <filesystem>

#include "app/pages/html_render.h"
#include "app/pages/site_render.h"
#include "app/script/files.h"
#include "app/script/handlers.h"
#include "app/script/session.h"
#include "app/script/settings_install.h"
#include "app/script/signature.h"
#include "host/api.h"
#include "host/codes.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"

namespace kelm {
namespace {

// The file the plug-in writes its validation report into, in the settings folder.
const char* const ValidationReportFileName = "KELM_Plugin_Report.fm";

// An unquoted `-` holds the place of an argument that is left out, so that a later one can still
// be given; a quoted "-" counts as given.
bool Given(const Arguments& args, std::size_t index) { return index < args.size() && !args.IsWord(index, "-"); }

void StartPlugin(const ScriptSession& session) {
    std::string error;
    const std::string& path = session.Options().pluginPath;
    if (!platform::LoadPlugin(path, &error)) {
        // The path is added only when the loader's message does not name it already, so that it
        // appears once.
        throw ScriptError(error.find(path) != std::string::npos ? error
                                                                : "cannot load the plug-in " + path + ": " + error);
    }
    platform::InitializePlugin();
}

// The reasons a fault statement may give, as the system names them.
struct FaultReason {
    const char* word;
    int error;
};
constexpr FaultReason FaultReasons[] = {{"ENOSPC", ENOSPC}, {"EACCES", EACCES}};
// A rename that fails without a reason given fails as in a folder the
// process may not write.
constexpr int DefaultRenameError = EACCES;

// Gives a pointer into the static table, or null for an unknown word. The comparison is exact, so
// `enospc` is not found. CheckFileFault and ArmFileFault both ask here.
const FaultReason* FindFaultReason(const std::string& word) {
    for (const FaultReason& reason : FaultReasons)
        if (word == reason.word) return &reason;
    return nullptr;
}

// N [REASON]: the Nth write or rename from here on fails.
void ArmFileFault(platform::FileFault::Kind kind, const Arguments& args) {
    const int nth = args.Integer(0);
    if (nth < 1) throw ScriptError("a file fault needs N of 1 or more");
    const FaultReason* reason = args.size() > 1 ? FindFaultReason(args[1]) : nullptr;
    // A second argument that is not in the table stops the statement; without one the error is
    // DefaultRenameError.
    if (args.size() > 1 && !reason) throw ScriptError("unknown reason " + args[1] + "; ENOSPC or EACCES");
    platform::InjectFileFault({kind, reason ? reason->error : DefaultRenameError, nth});
}

}  // namespace

void RunSettings(ScriptSession& session, const Arguments& args) {
    const std::filesystem::path folder = session.Resolve(args[0]);
    // Tested before the setting changes, so a wrong path leaves the folder set earlier in force.
    if (!std::filesystem::is_directory(folder)) throw ScriptError("no such settings folder: " + folder.string());
    platform::SetSettingsDir(folder.string());
}

void RunCopyFolder(ScriptSession& session, const Arguments& args) {
    try {
        CopyFolderFresh(session.Resolve(args[0]), session.Resolve(args[1]));
    } catch (const std::exception& error) {
        throw ScriptError(error.what());
    }
}

void RunInstall(ScriptSession& session, const Arguments& args) {
    InstallRequest request;
    request.settingsFolder = session.Resolve(args[0]);
    request.filesFolder = DefaultInstallFilesFolder();
    if (args.size() > 2) request.master = session.Resolve(args[2]);
    try {
        // The lines reach the transcript after InstallKelmFiles has returned its whole list; when
        // it throws, none of them are written.
        for (const std::string& done : InstallKelmFiles(request)) platform::AppendTranscript(done);
    } catch (const std::exception& error) {
        throw ScriptError(error.what());
    }
}


void RunStart(ScriptSession& session, const Arguments&) {
    if (platform::PluginLoaded()) throw ScriptError("the plug-in is already started");
    StartPlugin(session);
}

// Quits the host, drops the file bindings and loads the plug-in again, in that order, because
// names bound before the quit refer to files of the host that has ended. A refused quit throws
// before the two later steps, so the bindings stay.
void RunRestart(ScriptSession& session, const Arguments& args) {
    if (!platform::PluginLoaded()) throw ScriptError("the plug-in is not started");
    const platform::UnsavedChanges changes =
        args.IsWord(0, "discard") ? platform::UnsavedChanges::Discard : platform::UnsavedChanges::Keep;
    std::string unsaved;
    if (!platform::QuitHost(changes, &unsaved)) {
        throw ScriptError(unsaved + " has unsaved changes; 'restart discard' drops them");
    }
    session.UnbindAllFiles();
    StartPlugin(session);
}

void RunSendCommand(ScriptSession&, const Arguments& args) {
    if (!platform::SendCommandNumber(args.Integer(0))) throw ScriptError("the plug-in is not started");
}

void RunCommand(ScriptSession&, const Arguments& args) {
    int number = 0;
    // An integer is run as a command number and any other word as a tag, so a tag that reads as an
    // integer cannot be reached here.
    const bool known =
        ParseInteger(args[0], &number) ? platform::RunCommandNumber(number) : platform::RunCommandTag(args[0]);
    if (!known) {
        throw ScriptError("unknown command " + args[0] +
                          (platform::PluginLoaded() ? "" : " (the plug-in is not started)"));
    }
}

void RunCall(ScriptSession& session, const Arguments& args) {
    const int result = platform::SendInterClientCall(args[0]);
    // Kept in the session for a later ExpectResult as well as shown in the transcript; RunNotify
    // only keeps it.
    session.SetResult(result);
    platform::AppendTranscript("result: " + std::to_string(result));
}

void RunNotify(ScriptSession& session, const Arguments& args) {
    // `-` or a missing argument gives 0 for the document or the element. With `7 - - done` both
    // are 0 and the text is still "done".
    const ObjectId doc = Given(args, 1) ? session.File(args[1]) : 0;
    const ObjectId element = Given(args, 2) ? session.Element(args[1], args[2]) : 0;
    const std::string text = args.size() > 3 ? args[3] : std::string();
    session.SetResult(platform::SendNotification(args.Integer(0), doc, text, static_cast<int>(element)));
}

void RunEcho(ScriptSession&, const Arguments& args) { platform::AppendTranscript(args[0]); }

ObjectId DocumentNamed(const ScriptSession& session, const std::string& name) {
    const ObjectId doc = session.File(name);
    if (KindOfId(doc) != KindDocument) throw ScriptError(name + " is not a document");
    return doc;
}

void RunRender(ScriptSession& session, const Arguments& args) {
    const platform::model::Document* doc = platform::model::FindDocument(DocumentNamed(session, args[0]));
    app::PageOptions options;
    options.schemeRules = app::SessionColoringRules();
    try {
        // The page is rendered in full before the write begins, so a rendering error leaves the
        // target file as it was.
        WriteFileAtomically(session.Resolve(args[1]), app::RenderPageHtml(*doc, options, app::LocalToday()));
    } catch (const std::exception& error) {
        throw ScriptError(error.what());
    }
}

// The report the last validation left open, when there is one.
ObjectId OpenValidationReport() {
    for (const ObjectId doc : platform::OpenDocuments()) {
        // Only the file name is compared, not the folder, and the first match wins.
        if (std::filesystem::path(F_ApiGetString(doc, doc, PropName)).filename() == ValidationReportFileName) return doc;
    }
    return 0;
}

void RunRenderSite(ScriptSession& session, const Arguments& args) {
    app::SiteRequest request;
    for (std::size_t n = 1; n < args.size(); ++n) {
        // `report NAME` takes two arguments, hence the ++n: `out a.fm report r.fm` gives one file,
        // a.fm, and the report r.fm. An unquoted `report` in last place has no name after it and
        // is read as a file.
        if (args.IsWord(n, "report") && n + 1 < args.size()) {
            request.report = DocumentNamed(session, args[++n]);
        } else {
            request.files.push_back(session.File(args[n]));
        }
    }
    if (request.files.empty()) throw ScriptError("render-site names no book or document");
    // A report named in the script wins; otherwise the open validation report is used, and the id
    // stays 0 when there is none.
    if (request.report == 0) request.report = OpenValidationReport();
    request.schemeRules = app::SessionColoringRules();
    try {
        app::WriteSite(session.Resolve(args[0]), app::RenderSite(request, app::LocalToday()));
    } catch (const std::exception& error) {
        throw ScriptError(error.what());
    }
}

void RunFailFileWrite(ScriptSession&, const Arguments& args) { ArmFileFault(platform::FileFault::Write, args); }

void RunFailFileRename(ScriptSession&, const Arguments& args) { ArmFileFault(platform::FileFault::Rename, args); }

// Asks the same table as ArmFileFault, so a misspelt reason is already reported when the script is
// read. Leaving the reason out is accepted.
std::string CheckFileFault(const Arguments& args) {
    if (args.size() < 2 || FindFaultReason(args[1])) return "";
    return "expected ENOSPC|EACCES, found '" + args[1] + "'";
}

void RunFollowLink(ScriptSession& session, const Arguments& args) {
    std::string error;
    if (platform::FollowHypertext(args[0], session.Options().folder.string(), &error) == 0) {
        // A link that cannot be followed is recorded as a failure, like a check that does not
        // hold, and does not throw ScriptError.
        session.Fail("follow-link " + QuoteText(args[0]) + ": " + error);
    }
}

}  // namespace kelm
