#include "frame/command_dispatch.h"

#include "coloring/coloring_commands.h"
#include "frame/about_and_test_info.h"
#include "frame/services/action_codes.h"
#include "frame/services/messages.h"
#include "frame/services/plugin_state.h"
#include "schemes/set_active_scheme_dialog.h"
#include "validation/validation_commands.h"

namespace {

struct CommandRoute {
    int number;
    // The operation; null while the subsystem that carries it out is not built.
    void (*run)(const CommandArguments& arguments);
    CommandArguments arguments;
    int asksUncolorQuestion;
};

void RunShowTestInfo(const CommandArguments& /*arguments*/) {
    ShowTestInfo();
}

void RunShowAbout(const CommandArguments& /*arguments*/) {
    ShowAbout();
}

void RunColoring(const CommandArguments& arguments) {
    RunColoringCommand(0, arguments.action, arguments.askScheme, arguments.showProgress, arguments.report);
}

void RunValidation(const CommandArguments& arguments) {
    RunValidationCommand(arguments.action, arguments.showProgress, 0);
}

void RunSetActiveScheme(const CommandArguments& arguments) {
    ShowSetActiveSchemeDialog(arguments.action);
}

const CommandArguments NoArguments = {0, 0, 0, 0};

const CommandRoute CommandRoutes[] = {
    {1, RunShowTestInfo, NoArguments, 0},
    {2, nullptr, NoArguments, 0},                      // scheme editor
    {3, nullptr, NoArguments, 0},                      // attribute library
    {4, nullptr, NoArguments, 0},                      // master color list editor
    {5, RunColoring, {ActColorSelection, 1, 1, 1}, 0},
    {6, RunColoring, {ActColorDoc, 1, 1, 1}, 0},
    {7, RunColoring, {ActColorBook, 1, 1, 1}, 0},
    {8, RunSetActiveScheme, {ActSetColoringScheme, 0, 0, 0}, 0},
    {9, nullptr, {ActFilterDoc, 0, 0, 0}, 0},          // filter command
    {10, nullptr, {ActFilterBook, 0, 0, 0}, 0},        // filter command
    {11, RunValidation, {ActValidateSelection, 0, 0, 0}, 0},
    {12, RunValidation, {ActValidateDoc, 0, 1, 0}, 0},
    {13, RunValidation, {ActValidateBook, 0, 1, 0}, 0},
    {14, RunSetActiveScheme, {ActSetValidationScheme, 0, 0, 0}, 0},
    {15, nullptr, NoArguments, 0},                     // preferences dialog
    {16, nullptr, NoArguments, 0},                     // restore the active document, asking first
    {17, nullptr, NoArguments, 0},                     // restore the active book, asking first
    {18, nullptr, NoArguments, 0},                     // migration of the other product's settings
    {19, RunShowAbout, NoArguments, 0},
    {20, RunColoring, {ActUncolorDoc, 0, 1, 0}, 1},
    {21, RunColoring, {ActUncolorBook, 0, 1, 0}, 1},
};

// The first match wins, so a number may stand in only one row. Null means that no row has the
// number.
const CommandRoute* FindCommandRoute(int command) {
    for (const CommandRoute& route : CommandRoutes) {
        if (route.number == command) {
            return &route;
        }
    }
    return nullptr;
}

}  // namespace

// Both uncolor commands share the one flag, so a Yes to either silences the question for both.
int ConfirmUncoloring() {
    if (UncolorWarningPending != 1) {
        return 1;
    }
    const int yes = AskYesNo(
        "This command has the same effect as refreshing the EDD definitions to remove format overrides. It will "
        "remove all format overrides, whether applied by KELM or otherwise. Are you sure you want to continue?\n\n "
        "If you choose Yes, this warning will not appear again.");
    // Only a Yes clears the flag. After a No the command is dropped and the question comes back
    // next time.
    if (yes == 1) {
        UncolorWarningPending = 0;
    }
    return yes;
}

void DispatchCommand(int command) {
    const CommandRoute* route = FindCommandRoute(command);
    if (route == nullptr) {
        return;
    }
    if (route->asksUncolorQuestion == 1 && ConfirmUncoloring() == 0) {
        return;
    }
    if (route->run != nullptr) {
        route->run(route->arguments);
    }
}
