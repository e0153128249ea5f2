/*
 * Sends a batch of calls to the loaded plug-in and prints each result number with its meaning.
 * RunCallBatch gathers the calls first, then has StartSession load the plug-in and open the
 * batch's files, and then hands the calls one by one to SendCall. One ScriptSession runs through
 * it all: StartSession binds the opened files to it, and SendCall expands the ${...} parts of a
 * call against it and stores the result in it. AnswerOf judges from the command word and the
 * number whether a call succeeded, and the failures are counted into the exit status.
 */
#include "app/cli/client_call_batch.h"

#include <cctype>
#include <fstream>
#include <iostream>

#include "app/script/runner.h"
#include "app/script/session.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"

namespace kelm {
namespace {

// What the plug-in answers with, besides the answers of the commands below.
struct ResultMeaning {
    int result;
    const char* meaning;
};

// AnswerOf looks here after the answers that belong to one command. Its test for a FilterFile id
// takes every number above 117, the last one here, so an entry past 117 needs that bound moved
// too.
const ResultMeaning FailureMeanings[] = {
    {101, "unknown command word"},
    {102, "unknown scheme kind"},
    {103, "wrong number of arguments for the command"},
    {104, "the file is not open"},
    {105, "the element argument is not an element id"},
    {106, "no active scheme of the kind the command needs, or the scheme could not be loaded"},
    {107, "the main settings document could not be opened"},
    {108, "no structure in the main flow"},
    {109, "unknown parameter name"},
    {110, "Filter_Type value other than D or S"},
    {111, "filter cancelled"},
    {112, "the filter run failed (duplicating or transporting the file)"},
    {113, "a component of the book is not open"},
    {114, "the output folder is the folder of the book being filtered"},
    {115, "the output folder cannot be opened"},
    {116, "coloring ended otherwise than done"},
    {117, "coloring cancelled"},
};

struct Outcome {
    bool succeeded;
    std::string meaning;
};

// The command word: the letters the call begins with (every command word is
// letters only, whatever the delimiter).
std::string CommandWord(const std::string& call) {
    std::string word;
    // "SetParm---Filter_Type---D" gives "setparm", as the loop stops at the first hyphen. A call
    // that begins with anything but a letter gives an empty word. The casts matter because isalpha
    // and tolower are undefined for negative char values.
    for (const char c : call) {
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) break;
        word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return word;
}

// The answers of the commands that answer with more than "done"; every
// other command succeeds with 1 alone.
Outcome AnswerOf(const std::string& word, int result) {
    if (word == "filtercheckelement" && (result == 0 || result == 1)) {
        return {true, result == 1 ? "the element would be filtered out" : "the element would stay"};
    }
    if (word == "validateelement" && result >= 0 && result <= 4) {
        return {true, result == 0 ? "no finding" : "a finding of rule " + std::to_string(result)};
    }
    // Here 0 is a failure, though it is a good answer from the two commands above. 101 to 117 are
    // explained by the table, and 1 to 100 fall through to the last line.
    if (word == "filterfile") {
        if (result == 0) return {false, "the filter run was abandoned"};
        if (result > 117) return {true, "the filtered document or book, id " + std::to_string(result)};
    }
    // The three commands with answers of their own are kept out, so that a 1 from FilterFile does
    // not pass as "done".
    if (word != "filtercheckelement" && word != "validateelement" && word != "filterfile" && result == 1) {
        return {true, "done"};
    }
    for (const ResultMeaning& failure : FailureMeanings) {
        if (failure.result == result) return {false, failure.meaning};
    }
    return {false, "not a result of this command"};
}

// The call's text in pieces, its ${...} expansions apart, as a quoted word
// of a session script would hold it.
Token CallToken(const std::string& call) {
    Token token;
    token.quoted = true;
    std::size_t from = 0;
    // "Cmd---${id A B}---x" becomes the text "Cmd---", the expansion "id A B" and the text "---x".
    // A "${" without a closing brace ends the loop, and the rest of the call stays plain text.
    for (std::size_t open = call.find("${"); open != std::string::npos; open = call.find("${", from)) {
        const std::size_t close = call.find('}', open);
        if (close == std::string::npos) break;
        token.pieces.push_back({false, call.substr(from, open - from)});
        token.pieces.push_back({true, call.substr(open + 2, close - open - 2)});
        from = close + 1;
    }
    token.pieces.push_back({false, call.substr(from)});
    return token;
}

// The calls of the file, or of standard input for "-": one a line, without
// empty lines and lines that begin with "#".
bool ReadCalls(const std::string& name, std::istream& in, std::vector<std::string>* calls, std::ostream& errors) {
    // Appends to `calls`, so calls already there from the command line are sent first.
    std::ifstream file;
    if (name != "-") {
        file.open(name);
        if (!file) {
            errors << "kelm: cannot read the calls in " << name << '\n';
            return false;
        }
    }
    std::istream& source = name == "-" ? in : file;
    for (std::string line; std::getline(source, line);) {
        // A file with CRLF line ends leaves a '\r' on each line; without this it would be sent as
        // part of the call, and a blank line would not count as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') calls->push_back(line);
    }
    return true;
}

bool StartSession(const CallBatch& batch, ScriptSession& session, std::ostream& errors) {
    std::string error;
    if (!platform::LoadPlugin(batch.pluginPath, &error)) {
        errors << "kelm: " << error << '\n';
        return false;
    }
    platform::InitializePlugin();
    // A batch has nobody to answer: a start-up that asks (the first start on
    // a settings folder) is left to a session with a user.
    const std::vector<std::string> unanswered = platform::TakeInteractionErrors();
    for (const std::string& missed : unanswered) errors << "kelm: at start-up: " << missed << '\n';
    if (!unanswered.empty()) {
        errors << "kelm: start KELM once on this settings folder with `kelm run` or `kelm shell`, then call again\n";
        return false;
    }
    // Files are bound by file name alone: /books/a/Intro.fm is Intro.fm to the calls. The first
    // file that fails to open ends the batch before any call is sent.
    for (const std::filesystem::path& path : batch.files) {
        const ObjectId file = platform::OpenFile(path.string(), &error);
        if (file == 0) {
            errors << "kelm: cannot open " << path.string() << ": " << error << '\n';
            return false;
        }
        session.BindFile(path.filename().string(), file);
    }
    return true;
}

// Sends one call and prints it with its result; false when it failed.
bool SendCall(ScriptSession& session, const std::string& written, std::ostream& out, std::ostream& errors) {
    std::string call;
    // A call that cannot be expanded is reported as it was written and never sent, so the
    // session's result stays that of the call before.
    try {
        call = session.Expand(CallToken(written));
    } catch (const std::exception& error) {
        errors << "kelm: " << written << ": " << error.what() << '\n';
        return false;
    }
    const int result = platform::SendInterClientCall(call);
    session.SetResult(result);
    const Outcome outcome = AnswerOf(CommandWord(call), result);
    out << call << "\n  " << result << ' ' << outcome.meaning << '\n';
    // A good result number is not enough: a call that leaves an interaction error behind counts as
    // failed too.
    bool answered = true;
    for (const std::string& missed : platform::TakeInteractionErrors()) {
        errors << "kelm: " << call << ": " << missed << '\n';
        answered = false;
    }
    return outcome.succeeded && answered;
}

}  // namespace

int RunCallBatch(const CallBatch& batch, std::istream& in, std::ostream& out, std::ostream& errors) {
    std::vector<std::string> calls = batch.calls;
    // The calls are read before anything is loaded, so an unreadable file or an empty batch ends
    // here without starting the plug-in.
    if (batch.callsFile && !ReadCalls(*batch.callsFile, in, &calls, errors)) return ExitScriptError;
    if (calls.empty()) {
        errors << "kelm: no calls given (arguments, or --calls FILE)\n";
        return ExitScriptError;
    }
    // The kind of user and the settings folder are set before StartSession, because the plug-in's
    // start-up already depends on them.
    platform::SetUser(platform::UserKind::Scripted);
    platform::SetTranscriptStream(nullptr);
    if (batch.settings) platform::SetSettingsDir(std::filesystem::absolute(*batch.settings).string());
    ScriptSession session({std::filesystem::current_path(), batch.pluginPath, false}, errors);
    if (!StartSession(batch, session, errors)) return ExitScriptError;
    int failed = 0;
    // A failed call does not stop the batch; the later ones are still sent, and one failure is
    // enough for ExitFailed.
    for (const std::string& call : calls) {
        if (!SendCall(session, call, out, errors)) ++failed;
    }
    if (failed > 0) {
        errors << "kelm: " << failed << " of " << calls.size() << " call(s) failed\n";
        return ExitFailed;
    }
    return ExitDone;
}

}  // namespace kelm
