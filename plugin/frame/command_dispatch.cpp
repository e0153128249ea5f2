/*
 * Turns a command number into a call. DispatchCommand looks the number up in CommandRoutes, puts
 * the uncolor question when the route asks for it, and runs the route's function with the
 * arguments stored beside it. The small Run functions give operations with different signatures
 * one function type, so that a single table can hold them, and each passes on just the arguments
 * its operation takes. ConfirmUncoloring reads and clears UncolorWarningPending, so a Yes to one
 * uncolor command also counts for the next.
 */
#include "plugin/frame/command_dispatch.h"

#include "plugin/coloring/coloring_commands.h"
#include "plugin/editors/attribute_library.h"
#include "plugin/editors/color_list_editor.h"
#include "plugin/editors/preferences_dialog.h"
#include "plugin/editors/scheme_editor.h"
#include "plugin/filtering/filter_dialog.h"
#include "plugin/filtering/restore.h"
#include "plugin/frame/about_and_test_info.h"
#include "plugin/migration/dowser_migration.h"
#include "plugin/schemes/set_active_scheme_dialog.h"
#include "plugin/services/action_codes.h"
#include "plugin/services/messages.h"
#include "plugin/services/plugin_state.h"
#include "plugin/validation/validation_commands.h"

namespace {

// Whether the command asks the one-time uncolor question first.
enum class UncolorQuestion : int { None, AskedFirst };
constexpr UncolorQuestion NoUncolorQuestion = UncolorQuestion::None;
constexpr UncolorQuestion AsksUncolorQuestion = UncolorQuestion::AskedFirst;

// One row of the table. The arguments are held by value, and a setting that the row's function
// does not pass on has no effect.
struct CommandRoute {
    int number;
    // The operation; null while the subsystem that carries it out is not built.
    void (*run)(const CommandArguments& arguments);
    CommandArguments arguments;
    UncolorQuestion uncolorQuestion;
};

void RunShowTestInfo(const CommandArguments& /*arguments*/) {
    ShowTestInfo();
}

void RunShowAbout(const CommandArguments& /*arguments*/) {
    ShowAbout();
}

void RunColoring(const CommandArguments& arguments) {
    RunColoringCommand(0, arguments.action, arguments.askScheme, arguments.progress, arguments.report);
}

// askScheme and report are not passed on, so among the validation routes only the action and the
// progress setting make a difference.
void RunValidation(const CommandArguments& arguments) {
    RunValidationCommand(arguments.action, arguments.progress, 0);
}

// The 0 selects the active document. The result can be dropped because the restore itself tells
// the user when no document is active.
void RunRestoreDocument(const CommandArguments& /*arguments*/) {
    RestoreDocument(0, RestoreQuestion::AskedFirst);
}

void RunRestoreBook(const CommandArguments& /*arguments*/) {
    RestoreBook(0, RestoreQuestion::AskedFirst);
}

void RunSchemeEditor(const CommandArguments& /*arguments*/) {
    OpenSchemeEditor();
}

void RunAttributeLibrary(const CommandArguments& /*arguments*/) {
    OpenAttributeLibrary();
}

void RunColorListEditor(const CommandArguments& /*arguments*/) {
    OpenColorListEditor();
}

void RunPreferencesDialog(const CommandArguments& /*arguments*/) {
    OpenPreferencesDialog();
}

void RunMigration(const CommandArguments& /*arguments*/) {
    MigrateDowserSettings();
}

// Only the action goes through: NoStatus and Untold in routes 9 and 10 do not silence the filter.
void RunFilterCommand(const CommandArguments& arguments) {
    FilterCommand(arguments.action);
}

void RunSetActiveScheme(const CommandArguments& arguments) {
    ShowSetActiveSchemeDialog(arguments.action);
}

// The command tables' argument sets, named by what they switch on.
constexpr SchemeQuestion Ask = SchemeQuestion::AskFirst;
constexpr SchemeQuestion NoAsk = SchemeQuestion::Skip;
constexpr Progress Status = Progress::Shown;
constexpr Progress NoStatus = Progress::Hidden;
constexpr Messages Told = Messages::Shown;
constexpr Messages Untold = Messages::Hidden;

// For routes whose function ignores its arguments. It has to stay above CommandRoutes, whose rows
// copy it.
const CommandArguments NoArguments = {0, NoAsk, NoStatus, Untold};

// Numbers must be unique, since the lookup takes the first match. For example, 6 runs RunColoring
// with ActColorDoc, the scheme question, progress and a report; 20 runs the same function with
// ActUncolorDoc and progress only, after the uncolor question.
const CommandRoute CommandRoutes[] = {
    {1, RunShowTestInfo, NoArguments, NoUncolorQuestion},
    {2, RunSchemeEditor, NoArguments, NoUncolorQuestion},
    {3, RunAttributeLibrary, NoArguments, NoUncolorQuestion},
    {4, RunColorListEditor, NoArguments, NoUncolorQuestion},
    {5, RunColoring, {ActColorSelection, Ask, Status, Told}, NoUncolorQuestion},
    {6, RunColoring, {ActColorDoc, Ask, Status, Told}, NoUncolorQuestion},
    {7, RunColoring, {ActColorBook, Ask, Status, Told}, NoUncolorQuestion},
    {8, RunSetActiveScheme, {ActSetColoringScheme, NoAsk, NoStatus, Untold}, NoUncolorQuestion},
    {9, RunFilterCommand, {ActFilterDoc, NoAsk, NoStatus, Untold}, NoUncolorQuestion},
    {10, RunFilterCommand, {ActFilterBook, NoAsk, NoStatus, Untold}, NoUncolorQuestion},
    {11, RunValidation, {ActValidateSelection, NoAsk, NoStatus, Untold}, NoUncolorQuestion},
    {12, RunValidation, {ActValidateDoc, NoAsk, Status, Untold}, NoUncolorQuestion},
    {13, RunValidation, {ActValidateBook, NoAsk, Status, Untold}, NoUncolorQuestion},
    {14, RunSetActiveScheme, {ActSetValidationScheme, NoAsk, NoStatus, Untold}, NoUncolorQuestion},
    {15, RunPreferencesDialog, NoArguments, NoUncolorQuestion},
    {16, RunRestoreDocument, NoArguments, NoUncolorQuestion},
    {17, RunRestoreBook, NoArguments, NoUncolorQuestion},
    {18, RunMigration, NoArguments, NoUncolorQuestion},
    {19, RunShowAbout, NoArguments, NoUncolorQuestion},
    {20, RunColoring, {ActUncolorDoc, NoAsk, Status, Untold}, AsksUncolorQuestion},
    {21, RunColoring, {ActUncolorBook, NoAsk, Status, Untold}, AsksUncolorQuestion},
};

const CommandRoute* FindCommandRoute(int command) {
    for (const CommandRoute& route : CommandRoutes) {
        if (route.number == command) {
            return &route;
        }
    }
    return nullptr;
}

}  // namespace

// Gives 1 when the command may go on: at once if no warning is pending, otherwise on a Yes.
int ConfirmUncoloring() {
    if (UncolorWarningPending != 1) {
        return 1;
    }
    const int yes = AskYesNo(
        "This command has the same effect as refreshing the EDD definitions to remove format overrides. It will "
        "remove all format overrides, whether applied by KELM or otherwise. Are you sure you want to continue?\n\n "
        "If you choose Yes, this warning will not appear again.");
    // A No leaves the flag at 1, so the next uncolor command asks again.
    if (yes == 1) {
        UncolorWarningPending = 0;
    }
    return yes;
}

void DispatchCommand(int command) {
    const CommandRoute* route = FindCommandRoute(command);
    // A number outside 1 to 21 has no route and is ignored without a message.
    if (route == nullptr) {
        return;
    }
    // The question comes before the run, so a No leaves the documents as they were.
    if (route->uncolorQuestion == AsksUncolorQuestion && ConfirmUncoloring() == 0) {
        return;
    }
    if (route->run != nullptr) {
        route->run(route->arguments);
    }
}
