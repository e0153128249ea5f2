#include "plugin/interclient/client_calls.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>

#include "host/api.h"
#include "host/codes.h"
#include "plugin/coloring/coloring_commands.h"
#include "plugin/coloring/coloring_engine.h"
#include "plugin/filtering/filter_evaluation.h"
#include "plugin/filtering/filter_run.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/filtering/restore.h"
#include "plugin/interclient/call_delimiter.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/set_active_scheme_dialog.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/action_codes.h"
#include "plugin/settings/open_save_variants.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_strings.h"
#include "plugin/validation/validation_rules.h"
#include "plugin/validation/validation_switches.h"

namespace {

using Arguments = std::vector<std::string>;

// The delimiter when the preference gives none.
const char* const DefaultDelimiter = "---";

Messages MessagesOf(const std::string& word) { return IsTrueWord(word) == 1 ? Messages::Shown : Messages::Hidden; }

char LowerFirst(const std::string& text) {
    return text.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
}

// The whole text as a decimal object id; 0 when it is anything else.
ObjectId IdOfText(const std::string& text) {
    std::uint32_t id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    return error == std::errc() && stop == end ? id : 0;
}

// Both slashes as one, so that a path written either way compares equal.
std::string WithBackslashes(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::vector<ObjectId> OpenBooks() {
    std::vector<ObjectId> books;
    for (ObjectId book = F_ApiGetId(0, 0, SessFirstOpenBook); book != 0;
         book = F_ApiGetId(book, book, BookNextOpenBook)) {
        books.push_back(book);
    }
    return books;
}

int HasComponents(ObjectId book) { return F_ApiGetId(book, book, BookFirstComponent) != 0 ? 1 : 0; }

std::vector<ObjectId> OpenFiles(FileKinds kinds) {
    std::vector<ObjectId> files = OpenDocuments();
    if (kinds == FileKinds::DocumentsAndBooks) {
        const std::vector<ObjectId> books = OpenBooks();
        files.insert(files.end(), books.begin(), books.end());
    }
    return files;
}

// An id names a file only while that file is open: a closed document's id
// still carries the document kind.
ObjectId OpenFileOfId(ObjectId id, FileKinds kinds) {
    const std::vector<ObjectId> files = OpenFiles(kinds);
    if (std::find(files.begin(), files.end(), id) == files.end()) {
        return 0;
    }
    if (KindOfId(id) == KindDocument) {
        return id;
    }
    return KindOfId(id) == KindBook && HasComponents(id) == 1 ? id : 0;
}

// An untitled document has no path and so no name to be found by.
int IsNamedBy(ObjectId file, const std::string& text) {
    const std::string path = FullPathOf(file);
    if (path.empty()) {
        return 0;
    }
    return StrEqualNoCase(WithBackslashes(path), text) == 1 || StrEqualNoCase(FileNameOfPath(file, ""), text) == 1
               ? 1
               : 0;
}

// An element of that document, by its decimal id; 0 for anything else.
ObjectId ElementOfText(ObjectId doc, const std::string& text) {
    const ObjectId element = IdOfText(text);
    if (KindOfId(element) != KindElement || F_ApiGetId(doc, element, ElemDefinition) == 0) {
        return 0;
    }
    return element;
}

// The document and the element of a call's first two arguments; 0, or the
// result that tells the caller which of them is not there.
int FindDocumentElement(const Arguments& args, ObjectId* doc, ObjectId* element) {
    *doc = FindOpenFile(args[0], FileKinds::DocumentsOnly);
    if (*doc == 0) {
        return CallFileNotOpen;
    }
    *element = ElementOfText(*doc, args[1]);
    return *element == 0 ? CallNotAnElement : 0;
}

int IsNoScheme(const std::string& name) { return StrEqualNoCase(name, NoSchemeName); }

// A book's commands pass over a chapter that is not open; a call that did
// so would answer done for a book it did only in part, or not at all.
int HasClosedChapters(ObjectId file) {
    return KindOfId(file) == KindBook && AllComponentsOpen(file) == 0 ? 1 : 0;
}

// --- SetScheme ---------------------------------------------------------------------

struct SchemeKindEntry {
    char letter;  // the first letter of the kind, lower case
    int (*load)(const std::string& category, const std::string& scheme, int showErrors);
    std::string* activeName;
    const char* containerTag;  // holds a category's schemes of the kind
};

const SchemeKindEntry SchemeKinds[] = {
    {'c', LoadColoringScheme, &ActiveColoringSchemeName, "ColoringSchemes"},
    {'v', LoadValidationScheme, &ActiveValidationSchemeName, "ValidationSchemes"},
    {'f', LoadFilterScheme, &ActiveFilterSchemeName, "FilterSchemes"},
};

const SchemeKindEntry* FindSchemeKind(const std::string& kind) {
    for (const SchemeKindEntry& entry : SchemeKinds) {
        if (entry.letter == LowerFirst(kind)) {
            return &entry;
        }
    }
    return nullptr;
}

// The category's container of the kind's schemes, found as the loaders find
// it; 0 when no category has the name or the category has no such container.
// The filter and validation loaders then look in another category's
// container, and the call would make a category active that is not there,
// or a scheme under a category that does not hold it.
ObjectId SchemeContainer(const SchemeKindEntry& kind, const std::string& category) {
    if (FindStringInList(CategoryNames(), category, 1) < 0) {
        return 0;
    }
    const ObjectId categoryElement =
        FindSettingsElement(MainSettingsDoc, 0, "SchemeCategory", "Name", category, "Main");
    return categoryElement == 0
               ? 0
               : FindSettingsElement(MainSettingsDoc, categoryElement, kind.containerTag, "*", "*", "Main");
}

int LoadActiveScheme(const SchemeKindEntry& kind, const std::string& category, const std::string& scheme) {
    if (SchemeContainer(kind, category) == 0) {
        return CallNoActiveScheme;
    }
    // Only a done load makes the scheme active; whatever else a loader
    // answers, the caller learns that the scheme could not be loaded.
    if (kind.load(category, scheme, 0) != SchemeLoadDone) {
        return CallNoActiveScheme;
    }
    ActiveCategory = category;
    *kind.activeName = scheme;
    return CallDone;
}

// A main settings document that someone else holds open (the scheme
// editor's, with its unsaved changes) is read as it is and left open.
int SetScheme(const Arguments& args) {
    const int opensDocument = MainSettingsDoc == 0 ? 1 : 0;
    if (opensDocument == 1) {
        MainSettingsDoc = OpenLocalCopyDoc();
        if (MainSettingsDoc == 0) {
            return CallNoMainSettings;
        }
    }
    const SchemeKindEntry* kind = FindSchemeKind(args[0]);
    const int result = kind == nullptr ? CallUnknownSchemeKind : LoadActiveScheme(*kind, args[1], args[2]);
    if (opensDocument == 1) {
        CloseMainSettingsDoc();
    }
    return result;
}

// --- Coloring ----------------------------------------------------------------------

struct ResultMapping {
    int from;
    int to;
};

// The mapped result, or `otherwise` for a result that no entry names.
template <std::size_t N>
int MapResult(int result, const ResultMapping (&mappings)[N], int otherwise) {
    for (const ResultMapping& mapping : mappings) {
        if (mapping.from == result) {
            return mapping.to;
        }
    }
    return otherwise;
}

const ResultMapping ColorElementResults[] = {
    {ColoringNoActiveScheme, CallNoActiveScheme},
    {ColoringCancelled, CallColoringCancelled},
    {ColoringNothingDone, CallColoringFailed},
};

const ResultMapping ColorFileResults[] = {
    {ColoringNoActiveScheme, CallNoActiveScheme},
    {ColoringCancelled, CallColoringCancelled},
    {ColoringNoStructure, CallNoStructure},
    {ColoringDone, CallDone},
};

int ColorElement(const Arguments& args) {
    ObjectId doc = 0;
    ObjectId element = 0;
    if (const int missing = FindDocumentElement(args, &doc, &element); missing != 0) {
        return missing;
    }
    const WalkScope scope = IsTrueWord(args[2]) == 1 ? WalkScope::WholeSubtree : WalkScope::StartOnly;
    return MapResult(ColorSubtree(doc, element, ActColorSelection, scope, MessagesOf(args[3])), ColorElementResults,
                     CallDone);
}

int ColorFile(const Arguments& args) {
    const ObjectId file = FindOpenFile(args[0], FileKinds::DocumentsAndBooks);
    if (file == 0) {
        return CallFileNotOpen;
    }
    if (HasClosedChapters(file) == 1) {
        return CallBookNotAllOpen;
    }
    const int action = KindOfId(file) == KindBook ? ActColorBook : ActColorDoc;
    return MapResult(RunColoringCommand(file, action, SchemeQuestion::Skip, Progress::Shown, MessagesOf(args[1])),
                     ColorFileResults, CallColoringFailed);
}

// --- SetParm -----------------------------------------------------------------------

int SetFilterType(const std::string& value) {
    switch (LowerFirst(value)) {
        case 'd':
            FilterState.FilterType = FilterTypeDuplicateFile;
            return CallDone;
        case 's':
            FilterState.FilterType = FilterTypeSourceFile;
            return CallDone;
        default:
            return CallBadFilterType;
    }
}

// A folder in the platform's own separator and ending in one, as the
// folder chooser gives it: a filtered book's file name is joined to it. A
// relative folder would be found from wherever the host process runs, so
// only a full path is taken; an empty value leaves no folder chosen.
int SetOutputFolder(const std::string& value) {
    std::string folder = value;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (!folder.empty() && !std::filesystem::path(folder).is_absolute()) {
        return CallNoOutputFolder;
    }
    if (!folder.empty() && folder.back() != '/') {
        folder.push_back('/');
    }
    FilterState.OutputFolder = folder.empty() ? NoSchemeName : folder;
    return CallDone;
}

struct SwitchParameter {
    const char* name;
    int* value;
};

const SwitchParameter SwitchParameters[] = {
    {"Filter_SaveFirst", &FilterState.SaveFirst},
    {"Filter_RemoveOverrides", &FilterState.RemoveColoring},
    {"Val_Rule1Active", &ValRule1Active},
    {"Val_Rule2Active", &ValRule2Active},
    {"Val_Rule3Active", &ValRule3Active},
    {"Val_Rule4Active", &ValRule4Active},
    {"Val_ApplyStrikethrough", &ApplyStrikethroughText},
};

struct ValueParameter {
    const char* name;
    int (*set)(const std::string& value);
};

const ValueParameter ValueParameters[] = {
    {"Filter_Type", SetFilterType},
    {"Filter_Path", SetOutputFolder},
};

int SetParm(const Arguments& args) {
    for (const SwitchParameter& parameter : SwitchParameters) {
        if (StrEqualNoCase(args[0], parameter.name) == 1) {
            *parameter.value = IsTrueWord(args[1]);
            return CallDone;
        }
    }
    for (const ValueParameter& parameter : ValueParameters) {
        if (StrEqualNoCase(args[0], parameter.name) == 1) {
            return parameter.set(args[1]);
        }
    }
    return CallUnknownParameter;
}

// --- Filtering ---------------------------------------------------------------------

int FilterCheckElement(const Arguments& args) {
    if (IsNoScheme(ActiveFilterSchemeName) == 1) {
        return CallNoActiveScheme;
    }
    ObjectId doc = 0;
    ObjectId element = 0;
    const int missing = FindDocumentElement(args, &doc, &element);
    return missing != 0 ? missing : IsElementFilteredOut(doc, element);
}

// What stops a book filter before it starts, as the filter dialog checks it;
// 0 when the run may go ahead.
int RefuseBookFilter(ObjectId book) {
    if (AllComponentsOpen(book) == 0) {
        return CallBookNotAllOpen;
    }
    if (FilterState.FilterType == FilterTypeDuplicateFile && F_ApiFolderExists(FilterState.OutputFolder) == 0) {
        return CallNoOutputFolder;
    }
    return 0;
}

int MapFilterRunResult(int result) {
    if (result == FilterRunNoCopy) {
        return CallFilterRunFailed;
    }
    if (result == FilterRunSameFolder) {
        return CallOutputIsBookFolder;
    }
    return CancelFlag == 1 ? CallFilterCancelled : result;
}

// A failed transport can leave the book emptied of its moved chapters; the
// book is read again from its file, which the transport has not changed.
void ReopenBookAfterFailedTransport(ObjectId book, const std::string& path) {
    if (HasComponents(book) == 1) {
        F_ApiClose(book, 1);
    }
    ReopenDoc(path);
}

int FilterFile(const Arguments& args) {
    if (IsNoScheme(ActiveFilterSchemeName) == 1) {
        return CallNoActiveScheme;
    }
    const ObjectId file = FindOpenFile(args[0], FileKinds::DocumentsAndBooks);
    if (file == 0) {
        return CallFileNotOpen;
    }
    FilterState.FileToFilter = file;
    const int book = KindOfId(file) == KindBook ? 1 : 0;
    FilterState.FilterMode = book == 1 ? ActFilterBook : ActFilterDoc;
    if (book == 1) {
        if (const int refused = RefuseBookFilter(file); refused != 0) {
            return refused;
        }
    }
    const std::string path = FullPathOf(file);
    CancelFlag = 0;
    const int result = MapFilterRunResult(RunFilter(MessagesOf(args[1])));
    if (book == 1 && FilterState.FilterType == FilterTypeDuplicateFile && result == CallFilterRunFailed) {
        ReopenBookAfterFailedTransport(file, path);
    }
    return result;
}

int RestoreFile(const Arguments& args) {
    const ObjectId file = FindOpenFile(args[0], FileKinds::DocumentsAndBooks);
    if (file == 0) {
        return CallFileNotOpen;
    }
    if (HasClosedChapters(file) == 1) {
        return CallBookNotAllOpen;
    }
    if (KindOfId(file) == KindBook) {
        RestoreBook(file, RestoreQuestion::Skipped);
    } else {
        RestoreDocument(file, RestoreQuestion::Skipped);
    }
    return CallDone;
}

// --- Validation --------------------------------------------------------------------

int ValidateElement(const Arguments& args) {
    if (ActiveValidationSchemeName == NoSchemeName) {
        return CallNoActiveScheme;
    }
    ObjectId doc = 0;
    ObjectId element = 0;
    if (const int missing = FindDocumentElement(args, &doc, &element); missing != 0) {
        return missing;
    }
    return std::max(ValidateElementRules(doc, element, ActValidateSelection), 0);
}

// --- The commands ------------------------------------------------------------------

struct ClientCommand {
    const char* word;
    std::size_t arguments;
    // Stand-ins for the last arguments when the call leaves them out.
    std::vector<const char*> defaults;
    int (*run)(const Arguments& args);
};

const ClientCommand ClientCommands[] = {
    {"SetScheme", 3, {}, SetScheme},
    {"ColorElement", 4, {"True", "False"}, ColorElement},
    {"ColorFile", 2, {"False"}, ColorFile},
    {"SetParm", 2, {}, SetParm},
    {"FilterCheckElement", 2, {}, FilterCheckElement},
    {"FilterFile", 2, {"False"}, FilterFile},
    {"RestoreFile", 1, {}, RestoreFile},
    {"ValidateElement", 2, {}, ValidateElement},
};

const ClientCommand* FindClientCommand(const std::string& word) {
    for (const ClientCommand& command : ClientCommands) {
        if (StrEqualNoCase(word, command.word) == 1) {
            return &command;
        }
    }
    return nullptr;
}

// The arguments with the defaults added for those left out at the end.
void AddDefaults(const ClientCommand& command, Arguments* args) {
    const std::size_t firstOptional = command.arguments - command.defaults.size();
    if (args->size() < firstOptional || args->size() >= command.arguments) {
        return;
    }
    for (std::size_t i = args->size() - firstOptional; i < command.defaults.size(); ++i) {
        args->push_back(command.defaults[i]);
    }
}

const std::string& CallDelimiter() {
    static const std::string fallback = DefaultDelimiter;
    return CallArgumentDelimiter.empty() ? fallback : CallArgumentDelimiter;
}

}  // namespace

int HandleClientCall(const std::string& message) {
    if (StrEqualNoCase(message, "Hello") == 1) {
        return CallDone;
    }
    std::vector<std::string> tokens = SplitMessage(message, CallDelimiter());
    if (tokens.empty()) {
        return CallUnknownCommand;
    }
    const ClientCommand* command = FindClientCommand(tokens[0]);
    if (command == nullptr) {
        return CallUnknownCommand;
    }
    Arguments args(tokens.begin() + 1, tokens.end());
    AddDefaults(*command, &args);
    if (args.size() != command->arguments) {
        return CallWrongArgumentCount;
    }
    return command->run(args);
}

std::vector<std::string> SplitMessage(const std::string& message, const std::string& delimiter) {
    std::vector<std::string> tokens;
    if (message.empty()) {
        return tokens;
    }
    if (delimiter.empty()) {
        tokens.push_back(message);
        return tokens;
    }
    std::size_t from = 0;
    for (std::size_t at = message.find(delimiter); at != std::string::npos; at = message.find(delimiter, from)) {
        tokens.push_back(message.substr(from, at - from));
        from = at + delimiter.size();
    }
    if (from < message.size()) {
        tokens.push_back(message.substr(from));
    }
    return tokens;
}

int IsTrueWord(const std::string& text) {
    const char first = LowerFirst(text);
    return first == 't' || first == '1' ? 1 : 0;
}

ObjectId FindOpenFile(const std::string& text, FileKinds kinds) {
    if (const ObjectId id = IdOfText(text); id != 0) {
        if (const ObjectId file = OpenFileOfId(id, kinds); file != 0) {
            return file;
        }
    }
    const std::string name = WithBackslashes(text);
    for (const ObjectId file : OpenFiles(kinds)) {
        if (IsNamedBy(file, name) == 1) {
            return file;
        }
    }
    return 0;
}
