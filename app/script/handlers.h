// The handlers behind the statement table, by the area they work on.
#pragma once

#include "app/script/arguments.h"
#include "host/records.h"

namespace kelm {

// The session and the plug-in (control.cpp).
void RunSettings(ScriptSession& session, const Arguments& args);
void RunCopyFolder(ScriptSession& session, const Arguments& args);
void RunInstall(ScriptSession& session, const Arguments& args);
void RunStart(ScriptSession& session, const Arguments& args);
void RunCommand(ScriptSession& session, const Arguments& args);
void RunCall(ScriptSession& session, const Arguments& args);
void RunNotify(ScriptSession& session, const Arguments& args);
void RunSendCommand(ScriptSession& session, const Arguments& args);
void RunRestart(ScriptSession& session, const Arguments& args);
void RunEcho(ScriptSession& session, const Arguments& args);
void RunRender(ScriptSession& session, const Arguments& args);
void RunRenderSite(ScriptSession& session, const Arguments& args);
void RunFollowLink(ScriptSession& session, const Arguments& args);
void RunFailFileWrite(ScriptSession& session, const Arguments& args);
void RunFailFileRename(ScriptSession& session, const Arguments& args);
// Empty when the statement names a reason the host can fail a file with.
std::string CheckFileFault(const Arguments& args);

// Documents, books, selection and editing (documents.cpp).
void RunOpen(ScriptSession& session, const Arguments& args);
void RunActivate(ScriptSession& session, const Arguments& args);
void RunSave(ScriptSession& session, const Arguments& args);
void RunSaveAs(ScriptSession& session, const Arguments& args);
void RunClose(ScriptSession& session, const Arguments& args);
void RunSelect(ScriptSession& session, const Arguments& args);
void RunSelectRange(ScriptSession& session, const Arguments& args);
void RunInsertionPoint(ScriptSession& session, const Arguments& args);
void RunSetAttribute(ScriptSession& session, const Arguments& args);
void RunNewElement(ScriptSession& session, const Arguments& args);
// The element that a document's selection is on: the selected element, or
// the element holding an insertion point; 0 when nothing is selected.
ObjectId SelectedElement(ObjectId doc);
// "#17 <Para>", for messages.
std::string DescribeElement(ObjectId doc, ObjectId element);

// Answers for the scripted user and modeless dialogs (answers.cpp).
void RunAnswerAlert(ScriptSession& session, const Arguments& args);
void RunAnswerPrompt(ScriptSession& session, const Arguments& args);
void RunAnswerChoose(ScriptSession& session, const Arguments& args);
void RunAnswerDialog(ScriptSession& session, const Arguments& args);
void RunPressEsc(ScriptSession& session, const Arguments& args);
void RunModelessDialog(ScriptSession& session, const Arguments& args);
std::string CheckAnswerDialog(const Arguments& args);
// The forms of ACTION in `answer dialog` and `dialog`.
std::string DialogActionUsage();
std::string CheckModelessDialog(const Arguments& args);

// Checks (checks.cpp).
void ExpectAlert(ScriptSession& session, const Arguments& args);
void ExpectAlertContains(ScriptSession& session, const Arguments& args);
void ExpectNoAlert(ScriptSession& session, const Arguments& args);
void ExpectNoAlertContains(ScriptSession& session, const Arguments& args);
void ExpectTranscriptLacks(ScriptSession& session, const Arguments& args);
void ExpectTextPropertyAt(ScriptSession& session, const Arguments& args);
void ExpectTextPropertyOver(ScriptSession& session, const Arguments& args);
void ExpectNoFile(ScriptSession& session, const Arguments& args);
void ExpectFileLacks(ScriptSession& session, const Arguments& args);
void ExpectMenuLabel(ScriptSession& session, const Arguments& args);
void ExpectCommand(ScriptSession& session, const Arguments& args);
void ExpectShown(ScriptSession& session, const Arguments& args);
void ExpectHidden(ScriptSession& session, const Arguments& args);
void ExpectActiveDocument(ScriptSession& session, const Arguments& args);
void ExpectActiveBook(ScriptSession& session, const Arguments& args);
void ExpectAlertCount(ScriptSession& session, const Arguments& args);
void ExpectTranscriptContains(ScriptSession& session, const Arguments& args);
void ExpectItem(ScriptSession& session, const Arguments& args);
void ExpectAttribute(ScriptSession& session, const Arguments& args);
void ExpectTextProperty(ScriptSession& session, const Arguments& args);
void ExpectText(ScriptSession& session, const Arguments& args);
void ExpectTextContains(ScriptSession& session, const Arguments& args);
void ExpectNoElement(ScriptSession& session, const Arguments& args);
void ExpectModified(ScriptSession& session, const Arguments& args);
void ExpectOpen(ScriptSession& session, const Arguments& args);
void ExpectNotOpen(ScriptSession& session, const Arguments& args);
void ExpectDialogs(ScriptSession& session, const Arguments& args);
void ExpectComponents(ScriptSession& session, const Arguments& args);
void ExpectCondition(ScriptSession& session, const Arguments& args);
void ExpectFileExists(ScriptSession& session, const Arguments& args);
void ExpectFileContains(ScriptSession& session, const Arguments& args);
void ExpectMenu(ScriptSession& session, const Arguments& args);
void ExpectMenuContains(ScriptSession& session, const Arguments& args);
void ExpectSelected(ScriptSession& session, const Arguments& args);
void ExpectActive(ScriptSession& session, const Arguments& args);
void ExpectResult(ScriptSession& session, const Arguments& args);
std::string CheckItemValue(const Arguments& args);
std::string CheckTextProperty(const Arguments& args);
std::string CheckTextPropertyAt(const Arguments& args);
std::string CheckTextPropertyOver(const Arguments& args);
std::string CheckCommandValue(const Arguments& args);
// Empty when WHAT (text, label, state, labels, enabled, visible) and its
// values make a check of a dialog item, else what is wrong.
std::string ItemCheckFault(const std::string& what, const std::vector<std::string>& values);
// What does not hold of item N of the open dialog; empty when it holds.
std::string DialogItemFault(const std::string& dialog, int item, const std::string& what,
                            const std::vector<std::string>& values);

}  // namespace kelm
