/*
 * Holds what a running script has built up and answers its handlers' questions about it. Names
 * lead through files_ to object ids, and File() is the gate: element lookups and the ${...}
 * expansions that name a file pass through it, so a closed file is noticed there. Alerts stay in
 * the platform's list, and alertsSeen_ marks how far the checks have read. Trouble goes two ways:
 * a ScriptError thrown from here means the statement cannot go on, while Fail() counts and prints
 * a failed check and returns.
 */
#include "app/script/session.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"

namespace kelm {
namespace {

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::stringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

}  // namespace

ScriptSession::ScriptSession(SessionOptions options, std::ostream& errors)
    : options_(std::move(options)), errors_(errors) {}

// The path is tidied as text, without asking the disk: with the folder /work/s, "../a.fm" gives
// /work/a.fm. Lookups by path compare this form, so paths from a script should pass through here
// first.
std::filesystem::path ScriptSession::Resolve(const std::string& path) const {
    const std::filesystem::path given(path);
    return (given.is_absolute() ? given : options_.folder / given).lexically_normal();
}

void ScriptSession::BindFile(const std::string& name, ObjectId file) { files_[name] = file; }

// Tells whether the name is bound, not whether its file is still open; File() adds that test.
std::optional<ObjectId> ScriptSession::FindBound(const std::string& name) const {
    const auto found = files_.find(name);
    if (found == files_.end()) return std::nullopt;
    return found->second;
}

// Asks the platform afresh on each call, because a plug-in or a handler may close a file while its
// name stays in files_.
bool IsOpenFile(ObjectId file) {
    const std::vector<ObjectId> docs = platform::OpenDocuments();
    const std::vector<ObjectId> books = platform::OpenBooks();
    return std::find(docs.begin(), docs.end(), file) != docs.end() ||
           std::find(books.begin(), books.end(), file) != books.end();
}

ObjectId ScriptSession::File(const std::string& name) const {
    const std::optional<ObjectId> file = FindBound(name);
    if (!file) throw ScriptError("no file was opened as '" + name + "'");
    // A file the plug-in closed must not pass for one with nothing to show.
    if (!IsOpenFile(*file)) throw ScriptError("'" + name + "' is no longer open");
    return *file;
}

// A bound name wins over a path spelled the same. It goes through File(), so a bound file that has
// been closed raises an error instead of being looked up again as a path.
ObjectId ScriptSession::OpenFile(const std::string& nameOrPath) const {
    if (FindBound(nameOrPath)) return File(nameOrPath);
    const ObjectId file = platform::FindOpenFile(Resolve(nameOrPath).string());
    if (file == 0) throw ScriptError("no open file is named " + nameOrPath);
    return file;
}

std::string ScriptSession::DescribeFile(ObjectId file) const {
    if (file == 0) return "none";
    // The map is searched by value in name order, so a file bound as both "b" and "a" is described
    // as "a".
    for (const auto& [name, bound] : files_) {
        if (bound == file) return name;
    }
    const std::string path = F_ApiGetString(file, file, PropName);
    return path.empty() ? F_ApiGetString(file, file, PropLabel) : path;
}

ObjectId ScriptSession::FindElement(const std::string& name, const std::string& selector) const {
    const ObjectId doc = File(name);
    // Told apart from a missing element on purpose: if a malformed selector gave 0,
    // ExpectNoElement would count it as a pass.
    if (!platform::SelectorIsWellFormed(selector)) {
        throw ScriptError("malformed selector '" + selector +
                          "' (forms: #ID, TAG, TAG[N], TAG[@ATTRIBUTE=VALUE], root, chained with /)");
    }
    return platform::FindElement(doc, selector);
}

ObjectId ScriptSession::Element(const std::string& name, const std::string& selector) const {
    const ObjectId element = FindElement(name, selector);
    if (element == 0) throw ScriptError("no element '" + selector + "' in " + name);
    return element;
}

// Splits at white space and wants the exact number of words: "id main TAG[2]" has three and gives
// an element's id, while "id main" falls through to the error. A name or selector containing a
// space therefore cannot be used inside ${...}.
std::string ScriptSession::ExpandOne(const std::string& inside) const {
    const std::vector<std::string> words = Words(inside);
    const std::string& what = words.front();
    if (what == "dir" && words.size() == 1) return options_.folder.string();
    if (what == "result" && words.size() == 1) {
        if (!lastResult_) throw ScriptError("${result} before any call");
        return std::to_string(*lastResult_);
    }
    if (what == "path" && words.size() == 2) return F_ApiGetString(File(words[1]), File(words[1]), PropName);
    if (what == "doc" && words.size() == 2) return std::to_string(File(words[1]));
    if (what == "id" && words.size() == 3) return std::to_string(Element(words[1], words[2]));
    if (what == "uid" && words.size() == 3) {
        return std::to_string(F_ApiGetInt(File(words[1]), Element(words[1], words[2]), PropUniqueId));
    }
    throw ScriptError("unknown expansion ${" + inside + "}");
}

std::string ScriptSession::Expand(const Token& token) const {
    std::string text;
    // One pass over the pieces: text that an expansion yields is not searched for further
    // expansions.
    for (const TextPiece& piece : token.pieces) text += piece.expansion ? ExpandOne(piece.text) : piece.text;
    return text;
}

std::vector<std::string> ScriptSession::NewAlerts() const {
    const std::vector<std::string>& shown = platform::AlertsShown();
    // Copies the alerts and leaves alertsSeen_ alone. The minimum keeps the start within the list
    // should the list have become shorter than the mark.
    return {shown.begin() + static_cast<std::ptrdiff_t>(std::min(alertsSeen_, shown.size())), shown.end()};
}

bool ScriptSession::TakeAlert(const std::function<bool(const std::string&)>& matches) {
    const std::vector<std::string>& shown = platform::AlertsShown();
    for (std::size_t index = alertsSeen_; index < shown.size(); ++index) {
        if (matches(shown[index])) {
            // Earlier alerts that did not match are passed over too. With A, B and C new, taking B
            // sets the mark to 2: C is still new, but A can no longer be matched.
            alertsSeen_ = index + 1;
            return true;
        }
    }
    alertsSeen_ = shown.size();
    return false;
}

void ScriptSession::TakeAllAlerts() { alertsSeen_ = platform::AlertsShown().size(); }

void ScriptSession::Fail(const std::string& what) {
    ++failures_;
    errors_ << location_ << ": " << what << '\n';
}

}  // namespace kelm
