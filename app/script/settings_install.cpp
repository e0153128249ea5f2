/*
 * Puts three bundled files into the Corvane folder under the settings folder, each by its own
 * rule: the settings template is written anew, an existing local copy is kept, and the report
 * template is replaced. InstallKelmFiles first checks the folders and source files, then makes the
 * target folder, then writes, so a missing source stops it before anything changes. The template
 * is copied as it is or, when a master is named, opened as a document and saved with the master's
 * path in it.
 */
#include "app/script/settings_install.h"

#include <stdexcept>
#include <system_error>

#include "app/script/files.h"
#include "host/api.h"
#include "platform/control/document_control.h"

namespace fs = std::filesystem;

namespace kelm {
namespace {

constexpr const char* TemplateName = "CV_Settings_TEMPKELM.fm";
// The starter file is installed under this name, so source and target names differ for this one
// file.
constexpr const char* LocalCopyName = "KELM_MainSettings_LocalCopy.fm";
constexpr const char* StarterMainSettingsName = "KELM_MainSettings.fm";
constexpr const char* ReportTemplateName = "CV_Plugin_Report_Template.fm";

// Returns the path it was given, so that a source can be checked and named in one step.
fs::path RequireFile(const fs::path& file) {
    if (!fs::is_regular_file(file)) throw std::runtime_error("cannot install: " + file.string() + " is missing");
    return file;
}

// The template as installed: a fresh copy of the bundled one, with the
// master's path among its defaults when the installation names a master.
void InstallTemplate(const fs::path& source, const fs::path& target, const std::optional<fs::path>& master) {
    // Without a master there is nothing to change, so the bytes are copied and no document is
    // opened.
    if (!master) {
        WriteFileAtomically(target, ReadWholeFile(source));
        return;
    }
    std::string error;
    const ObjectId doc = platform::OpenFile(source.string(), &error);
    if (doc == 0) throw std::runtime_error("cannot install " + source.string() + ": " + error);
    const ObjectId group = platform::FindElement(doc, "SettingsGroupE");
    AttributeList attributes = F_ApiGetAttributes(doc, group);
    bool set = false;
    for (AttributeEntry& entry : attributes.entries) {
        if (entry.name == "MainSettingsDocPath") {
            // Made absolute because a relative path would depend on the folder this program was
            // started in: "../m/main.fm" given in /work/x is stored as /work/m/main.fm.
            entry.values.items = {fs::absolute(*master).lexically_normal().string()};
            set = true;
        }
    }
    // The preference has to be there already; it is not added. The document is closed before the
    // throw so that it does not stay open in the session.
    if (group == 0 || !set) {
        F_ApiClose(doc, 1);
        throw std::runtime_error("cannot install " + source.string() + ": it has no MainSettingsDocPath preference");
    }
    // The list is written back whole, with the entries that were not touched as they were read.
    F_ApiSetAttributes(doc, group, attributes);
    const ObjectId saved = F_ApiSimpleSave(doc, target.string(), 0);
    // A successful save returns the id to close; after a failed one the document is still known by
    // its first id. Closing comes before the error is thrown, so both outcomes leave it closed.
    F_ApiClose(saved != 0 ? saved : doc, 1);
    if (saved == 0) throw std::runtime_error("cannot write " + target.string() + ": " + platform::LastFileError());
}

}  // namespace

fs::path DefaultInstallFilesFolder() {
    // A program in /opt/kelm/bin gives /opt/kelm/share/kelm. Whether the folder exists is not
    // tested here; RequireFile finds that out for each file.
    return ProgramFolder().parent_path() / "share" / "kelm";
}

std::vector<std::string> InstallKelmFiles(const InstallRequest& request) {
    if (!fs::is_directory(request.settingsFolder)) {
        throw std::runtime_error("no such settings folder: " + request.settingsFolder.string());
    }
    if (request.master && !fs::is_regular_file(*request.master)) {
        throw std::runtime_error("no such main settings document: " + request.master->string());
    }
    // The three sources are checked together before the first write, so an incomplete set of files
    // does not end in half an installation.
    const fs::path templateSource = RequireFile(request.filesFolder / TemplateName);
    const fs::path starterSource = RequireFile(request.filesFolder / StarterMainSettingsName);
    const fs::path reportTemplateSource = RequireFile(request.filesFolder / ReportTemplateName);
    const fs::path corvane = request.settingsFolder / "Corvane";
    std::error_code error;
    // The form with an error code lets the message name the folder; a folder that exists already
    // is no error.
    fs::create_directories(corvane, error);
    if (error) throw std::runtime_error("cannot make " + corvane.string() + ": " + error.message());

    std::vector<std::string> report;
    InstallTemplate(templateSource, corvane / TemplateName, request.master);
    report.push_back("installed " + (corvane / TemplateName).string());
    // A local copy lets KELM start before it has reached any master; one that
    // is there already holds the team's schemes and is kept.
    const fs::path localCopy = corvane / LocalCopyName;
    if (fs::exists(localCopy)) {
        report.push_back("kept " + localCopy.string());
    } else {
        WriteFileAtomically(localCopy, ReadWholeFile(starterSource));
        report.push_back("installed " + localCopy.string());
    }
    // The report template is KELM's own file, never the user's: this
    // version's replaces whatever an earlier installation left.
    const fs::path reportTemplate = corvane / ReportTemplateName;
    // Has to be asked before the write, since afterwards the file is there in either case.
    const bool replacing = fs::exists(reportTemplate);
    WriteFileAtomically(reportTemplate, ReadWholeFile(reportTemplateSource));
    report.push_back((replacing ? "replaced " : "installed ") + reportTemplate.string());
    return report;
}

}  // namespace kelm
