// The state of one run of a session script: where relative paths start, the
// names given to opened files, the last call result and the failed checks.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/script/lexer.h"
#include "host/records.h"

namespace kelm {

// A statement that cannot be carried out (missing file, unknown name or
// command): the run stops.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SessionOptions {
    std::filesystem::path folder;  // relative paths start here
    std::string pluginPath;
    bool interactive = false;  // a person answers; scripted answers are not queued
};

// True while the document or book is open in the session.
bool IsOpenFile(ObjectId file);

class ScriptSession {
public:
    ScriptSession(SessionOptions options, std::ostream& errors);

    const SessionOptions& Options() const { return options_; }
    std::filesystem::path Resolve(const std::string& path) const;

    // Names of opened files. File() throws ScriptError for an unknown name.
    void BindFile(const std::string& name, ObjectId file);
    void UnbindFile(const std::string& name) { files_.erase(name); }
    ObjectId File(const std::string& name) const;
    std::optional<ObjectId> FindBound(const std::string& name) const;
    // After a restart no file the script opened is open any more.
    void UnbindAllFiles() { files_.clear(); }
    // A file by the name the script gave it, else an open file by its path;
    // throws ScriptError when there is none.
    ObjectId OpenFile(const std::string& nameOrPath) const;
    // The script's name of an open file, else its path (an untitled one: its
    // title); "none" for 0.
    std::string DescribeFile(ObjectId file) const;
    // The element a selector names in a named document, or 0; throws for a
    // malformed selector.
    ObjectId FindElement(const std::string& name, const std::string& selector) const;
    // The same, and throws when there is no such element.
    ObjectId Element(const std::string& name, const std::string& selector) const;

    // The text of a token with its ${...} expansions filled in.
    std::string Expand(const Token& token) const;

    void SetResult(int result) { lastResult_ = result; }
    std::optional<int> LastResult() const { return lastResult_; }

    // Alerts shown since the last alert check.
    std::vector<std::string> NewAlerts() const;
    // Moves past the first new alert that matches and returns true; without
    // a match, moves past every new alert. So checks take alerts in order.
    bool TakeAlert(const std::function<bool(const std::string&)>& matches);
    void TakeAllAlerts();

    // Where the statement being run stands ("script.kelm:12").
    void SetLocation(std::string location) { location_ = std::move(location); }
    const std::string& Location() const { return location_; }
    // A check that did not hold, or an interaction nothing answered: told at
    // once, and the run goes on.
    void Fail(const std::string& what);
    int Failures() const { return failures_; }

private:
    std::string ExpandOne(const std::string& inside) const;

    SessionOptions options_;
    std::ostream& errors_;
    std::map<std::string, ObjectId> files_;
    std::optional<int> lastResult_;
    std::size_t alertsSeen_ = 0;
    std::string location_;
    int failures_ = 0;
};

}  // namespace kelm
