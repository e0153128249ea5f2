// "Filter Document..." and "Filter Book..." through the real kelm program:
// what the filter dialog shows and enables, the category and scheme lists,
// the output folder and its refusals, the world-peace message, and runs
// started from the dialog (the edition a duplicated book leaves in its
// folder, a second run into it, a folder that cannot be written, a cancel),
// with the originals checked afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "tests/support/kelm_runner.h"
#include "tests/support/main_settings_fixture.h"
#include "tests/support/shipped_settings.h"

namespace testsupport {
namespace {

// "Team" has the filter schemes "Beta out" (Product Alpha or empty) and
// "Keep all" (no entries); "Drafts" has no filter schemes.
const std::string MasterSettings = MainSettings(
    CategoryDefinitions() + Definition("FilterSchemes") + Definition("ColoringSchemes") +
        Definition("ValidationSchemes") + SchemeDefinition() + EntryDefinition() +
        Definition("ColorList", {{"Names", "strings"}}, "paragraph") + Definition("AttributeList"),
    Named("SchemeCategory", "Team",
          Element("FilterSchemes",
                  Named("Scheme", "Beta out",
                        Attribute("IncludeEDDDefaults", {"False"}) + Attribute("SpaceDelimitedVals", {"True"}) +
                            Attribute("IgnoreCaseSensitivity", {"False"}) + Attribute("ProcessAllFlows", {"False"}) +
                            Entry("Product", {"Alpha", "&lt;no value&gt;"})) +
                      Named("Scheme", "Keep all")) +
              Element("ColoringSchemes") + Element("ValidationSchemes")) +
        Named("SchemeCategory", "Drafts"),
    Element("ColorList", Attribute("Names", {"Red"})) + Element("AttributeList"));

std::string Para(const std::string& product, const std::string& text) {
    return Element("Para", Attribute("Product", {product}) + text);
}

// A chapter whose root carries that product, holding the paragraphs given.
std::string Chapter(const std::string& rootProduct, const std::string& paras) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Para" type="container" text="paragraph"><attribute name="Product" type="strings"/></element-def>
  </catalog>
  <flow name="A" main="yes"><element tag="Chapter">)" +
           Attribute("Product", {rootProduct}) + paras + R"(</element></flow>
</document>
)";
}

std::string TeamPreferences(const std::string& masterPath) {
    std::string settings = ReadSourceFile("examples/install/CV_Settings_TEMPKELM.fm");
    SetPreference(&settings, "MainSettingsDocPath", masterPath);
    SetPreference(&settings, "DefaultCategory", "Team");
    return settings;
}

std::string Uppercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

const char* const LongFolder = "a folder with a rather long name";
const char* const LongName = "the chapter with the long name.fm";

const std::string Start = LaterStart();

const std::string OpenBook =
    "open manual.book\n"
    "open ch1.fm\n"
    "open ch2.fm\n"
    "open ch3.fm\n"
    "activate manual.book\n";

// The files the runs must leave as they were.
const char* const OriginalNames[] = {"manual.book", "ch1.fm", "ch2.fm", "ch3.fm"};

struct ScriptCase : NamedCase {
    std::string script;  // what runs after the start; FOLDER and UPPER stand for the folder's path
};

class FilterScripts : public ::testing::TestWithParam<ScriptCase> {
protected:
    void SetUp() override {
        const std::filesystem::path master = folder_.Write("team/master.fm", MasterSettings);
        folder_.Write("settings/Corvane/CV_Settings.fm", TeamPreferences(master.string()));
        folder_.Write("ch1.fm", Chapter("Alpha", Para("Alpha", "Kept.") + Para("Beta", "Gone.")));
        folder_.Write("ch2.fm", Chapter("Beta", Para("Alpha", "Second.")));
        folder_.Write("ch3.fm", Chapter("Beta", Para("Alpha", "Third.")));
        folder_.Write("manual.book", BookText({"ch1.fm", "ch2.fm", "ch3.fm"}));
        folder_.Write(std::string(LongFolder) + "/" + LongName, Chapter("Alpha", Para("Alpha", "Long.")));
        // Enough paragraphs that the walk checks for Esc.
        std::string many;
        for (int i = 0; i < 120; ++i) many += Para("Alpha", "Many.");
        folder_.Write("many.fm", Chapter("Alpha", many));
        folder_.MakeFolder("out");
        // Saved once by the host, so that a save first without changes
        // writes the same bytes and any other change shows.
        std::string save;
        for (const char* name : OriginalNames) save += std::string("open ") + name + "\nsave " + name + "\n";
        const KelmRun saved = RunScript(folder_, save);
        ASSERT_EQ(saved.status, 0) << saved.err;
        for (const char* name : OriginalNames) originals_[name] = folder_.Read(name);
    }
    // The script with FOLDER as the folder's path and UPPER as that path in
    // capitals, each with a final separator.
    std::string Filled(std::string script) const {
        const std::string folder = folder_.Path().string() + "/";
        for (const auto& [word, value] : {std::pair<std::string, std::string>{"UPPER", Uppercase(folder)},
                                          std::pair<std::string, std::string>{"FOLDER", folder}}) {
            for (std::size_t at = script.find(word); at != std::string::npos; at = script.find(word, at + value.size()))
                script.replace(at, word.size(), value);
        }
        return script;
    }
    ScriptFolder folder_;
    std::map<std::string, std::string> originals_;
};

TEST_P(FilterScripts, RunAsAWriterWouldUseThem) {
    const KelmRun run = RunScript(folder_, Start + Filled(GetParam().script));
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
    for (const auto& [name, content] : originals_) EXPECT_EQ(folder_.Read(name), content) << name;
}

// The 33 characters the dialog shows of the long path, after "...".
std::string LongPathShown() {
    const std::string tail = std::string(LongFolder) + "/" + LongName;
    return "..." + tail.substr(tail.size() - 33);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, FilterScripts,
    ::testing::Values(
        // A document filter never enables the folder items, whatever the type.
        ScriptCase{{"TheFolderItemsStayOffForADocument"},
                   "open ch1.fm\n"
                   "answer dialog zol_Dialog_Filter expect 12 enabled no\n"
                   "answer dialog zol_Dialog_Filter click 18\n"
                   "answer dialog zol_Dialog_Filter expect 10 enabled no\n"
                   "answer dialog zol_Dialog_Filter expect 11 enabled no\n"
                   "answer dialog zol_Dialog_Filter expect 12 enabled no\n"
                   "answer dialog zol_Dialog_Filter expect 13 enabled no\n"
                   "answer dialog zol_Dialog_Filter close\n"
                   "command 9\n"
                   "expect transcript-contains \"Filter Document\"\n"
                   "expect no-alert\n"},
        // A book filter enables them only while "Duplicate file" is chosen.
        ScriptCase{{"TheFolderItemsFollowTheFilterTypeForABook"},
                   OpenBook +
                       "answer dialog zol_Dialog_Filter expect 18 state 1\n"
                       "answer dialog zol_Dialog_Filter expect 10 enabled yes\n"
                       "answer dialog zol_Dialog_Filter expect 13 enabled yes\n"
                       "answer dialog zol_Dialog_Filter click 17\n"
                       "answer dialog zol_Dialog_Filter expect 10 enabled no\n"
                       "answer dialog zol_Dialog_Filter expect 11 enabled no\n"
                       "answer dialog zol_Dialog_Filter expect 12 enabled no\n"
                       "answer dialog zol_Dialog_Filter expect 13 enabled no\n"
                       "answer dialog zol_Dialog_Filter click 18\n"
                       "answer dialog zol_Dialog_Filter expect 11 enabled yes\n"
                       "answer dialog zol_Dialog_Filter expect 12 enabled yes\n"
                       "answer dialog zol_Dialog_Filter expect 12 label \"<none>\"\n"
                       "answer dialog zol_Dialog_Filter close\n"
                       "command 10\n"
                       "expect no-alert\n"},
        // The category lists its schemes; one without any gives "<none>",
        // which the Filter button refuses with the dialog left open.
        ScriptCase{{"ChangingTheCategoryListsItsSchemesAndNoneIsRefused"},
                   "open ch1.fm\n"
                   "answer dialog zol_Dialog_Filter expect 5 text Team\n"
                   "answer dialog zol_Dialog_Filter expect 6 labels \" \" Team Drafts\n"
                   "answer dialog zol_Dialog_Filter expect 8 text \"Beta out\"\n"
                   "answer dialog zol_Dialog_Filter expect 9 labels \" \" \"Beta out\" \"Keep all\"\n"
                   "answer dialog zol_Dialog_Filter pick 6 Drafts\n"
                   "answer dialog zol_Dialog_Filter expect 8 text \"<none>\"\n"
                   "answer dialog zol_Dialog_Filter expect 9 labels \" \"\n"
                   "answer dialog zol_Dialog_Filter click 22\n"
                   "answer ok\n"
                   "answer dialog zol_Dialog_Filter pick 6 Team\n"
                   "answer dialog zol_Dialog_Filter expect 8 text \"Beta out\"\n"
                   "answer dialog zol_Dialog_Filter click 23\n"
                   "command 9\n"
                   "expect alert-contains \"Something went wrong trying to process your category and scheme entries\"\n"
                   "expect no-alert\n"
                   "expect modified ch1.fm no\n"},
        // Once per opening, on the first click.
        ScriptCase{{"TheWorldPeaceMessageComesOncePerOpening"},
                   "open ch1.fm\n"
                   "answer dialog zol_Dialog_Filter click 21\n"
                   "answer ok\n"
                   "answer dialog zol_Dialog_Filter click 21\n"
                   "answer dialog zol_Dialog_Filter click 21\n"
                   "answer dialog zol_Dialog_Filter close\n"
                   "command 9\n"
                   "expect alert-contains \"You never know.  It just might work.\"\n"
                   "expect no-alert\n"
                   "answer dialog zol_Dialog_Filter expect 21 state 0\n"
                   "answer dialog zol_Dialog_Filter click 21\n"
                   "answer ok\n"
                   "answer dialog zol_Dialog_Filter close\n"
                   "command 9\n"
                   "expect alerts 1\n"},
        ScriptCase{{"ALongPathShowsItsLast33Characters"},
                   std::string("open \"") + LongFolder + "/" + LongName + "\" as long\n" +
                       "answer dialog zol_Dialog_Filter expect 3 label \"" + LongPathShown() + "\"\n" +
                       "answer dialog zol_Dialog_Filter expect 12 label \"<none>\"\n"
                       "answer dialog zol_Dialog_Filter close\n"
                       "command 9\n"},
        // The book's own folder is refused at once; the same folder in
        // capitals passes the chooser and the run refuses it.
        ScriptCase{{"TheBooksOwnFolderIsRefusedInAnyLetterCase"},
                   OpenBook +
                       "answer dialog zol_Dialog_Filter click 13\n"
                       "answer choose \"FOLDER\"\n"
                       "answer ok\n"
                       "answer dialog zol_Dialog_Filter expect 12 label \"<none>\"\n"
                       "answer dialog zol_Dialog_Filter click 13\n"
                       "answer choose \"UPPER\"\n"
                       "answer dialog zol_Dialog_Filter click 22\n"
                       "answer ok\n"
                       "command 10\n"
                       "expect alert-contains \"You've chosen the same folder that the book currently resides in\"\n"
                       "expect alert-contains \"is the same as the original book. The filter must abort\"\n"
                       "expect no-alert\n"
                       "expect open manual.book\n"
                       "save manual.book\n"
                       "expect file-lacks manual.book \"removal-mark\"\n"},
        ScriptCase{{"ADuplicateBookFilterNeedsAnOutputFolder"},
                   OpenBook +
                       "answer dialog zol_Dialog_Filter click 22\n"
                       "answer ok\n"
                       "answer dialog zol_Dialog_Filter click 23\n"
                       "command 10\n"
                       "expect alert-contains \"but have not specified an output folder\"\n"
                       "expect no-alert\n"},
        ScriptCase{{"FilterBookWithAClosedChapterOpensNoDialog"},
                   "open manual.book\n"
                   "open ch1.fm\n"
                   "activate manual.book\n"
                   "answer ok\n"
                   "command 10\n"
                   "expect alert-contains \"All files of the book must be open before filtering.\"\n"
                   "expect transcript-lacks \"zol_Dialog_Filter\"\n"},
        ScriptCase{{"NothingToFilterOpensNoDialog"},
                   "answer ok\n"
                   "command 9\n"
                   "expect alert-contains \"No active document. Cannot continue.\"\n"
                   "answer ok\n"
                   "command 10\n"
                   "expect alert-contains \"No active book. Cannot continue.\"\n"
                   "expect transcript-lacks \"zol_Dialog_Filter\"\n"},
        // Accepted: the duplicate is filtered, the original stays.
        ScriptCase{{"FilterDocumentMakesAFilteredDuplicate"},
                   "open ch1.fm\n"
                   "answer dialog zol_Dialog_Filter click 18\n"
                   "answer dialog zol_Dialog_Filter click 22\n"
                   "answer ok\n"
                   "command 9\n"
                   "expect alert-contains \"Filter complete.\"\n"
                   "expect modified ch1.fm no\n"
                   "expect text ch1.fm root \"Kept.\\nGone.\"\n"
                   "expect transcript-contains \"ch1.fm (Filtered duplicate, UNSAVED)\"\n"},
        // Two chapters whose roots go are dropped and both listed; the
        // originals are closed and unchanged.
        ScriptCase{{"FilterBookDuplicatesIntoTheFolderAndListsTheDroppedChapters"},
                   OpenBook +
                       "answer dialog zol_Dialog_Filter click 13\n"
                       "answer choose \"FOLDERout\"\n"
                       "answer dialog zol_Dialog_Filter expect 12 label \"FOLDERout/\"\n"
                       "answer dialog zol_Dialog_Filter click 22\n"
                       "answer ok\n"
                       "answer ok\n"
                       "answer ok\n"
                       "command 10\n"
                       "expect alert-contains \"following file(s) were removed from the new, filtered book:\\n\\n  - "
                       "ch2.fm\\n  - ch3.fm\\n\"\n"
                       "expect alert-contains \"Note that the book currently open is the new, filtered book. Your "
                       "original,  unaltered book and its files have been closed. The new files have been saved in "
                       "FOLDERout/.\"\n"
                       "expect alert-contains \"Filter complete.\"\n"
                       "expect not-open manual.book\n"
                       "expect open out/manual.book\n"
                       "expect file-exists out/ch1.fm\n"
                       "expect no-file out/ch2.fm\n"
                       "expect no-file out/ch3.fm\n"
                       // The folder holds the edition: the filtered chapter and a
                       // book that names it beside it.
                       "expect file-contains out/ch1.fm \"Kept.\"\n"
                       "expect file-lacks out/ch1.fm \"Gone.\"\n"
                       "expect file-contains out/manual.book \"path=\\\"ch1.fm\\\"\"\n"
                       "expect file-lacks out/manual.book \"ch2.fm\"\n"},
        // A second run into the same folder names the files it would
        // replace; No leaves the first edition there.
        ScriptCase{{"ASecondFilterBookIntoTheFolderAsksBeforeReplacing"},
                   OpenBook +
                       "answer dialog zol_Dialog_Filter click 13\n"
                       "answer choose \"FOLDERout\"\n"
                       "answer dialog zol_Dialog_Filter click 22\n"
                       "answer ok\n"
                       "answer ok\n"
                       "answer ok\n"
                       "command 10\n" +
                       OpenBook +
                       "answer dialog zol_Dialog_Filter click 22\n"
                       "answer no\n"
                       "command 10\n"
                       "expect alert-contains \"already holds files of the names that the filtered book gives its "
                       "files:\\n\\n  - manual.book\\n  - ch1.fm\\n\"\n"
                       "expect no-alert\n"
                       "expect file-lacks out/ch1.fm \"Gone.\"\n"
                       "expect open manual.book\n"},
        // The book is the second file written: the run names it and takes
        // the chapter copied before out of the folder again.
        ScriptCase{{"FilterBookIntoAFullFolderSaysWhichFileAndLeavesNothing"},
                   OpenBook +
                       "answer dialog zol_Dialog_Filter click 13\n"
                       "answer choose \"FOLDERout\"\n"
                       "answer dialog zol_Dialog_Filter click 22\n"
                       "answer ok\n"
                       "answer ok\n"
                       "fail-file-write 2 ENOSPC\n"
                       "command 10\n"
                       "expect alert-contains \"The filtered book could not be made in the output folder, and the "
                       "filter will abort: FOLDERout/manual.book could not be saved (No space left on device)\"\n"
                       "expect alert-contains \"The book filter was cancelled or aborted\"\n"
                       "expect no-alert\n"
                       "expect transcript-lacks \"Filter complete.\"\n"
                       "expect no-file out/ch1.fm\n"
                       "expect no-file out/manual.book\n"
                       "expect open manual.book\n"},
        // Cancelled with Esc and Yes: never told as complete.
        ScriptCase{{"FilterDocumentCancelledWithEscIsNotComplete"},
                   "open many.fm\n"
                   "answer dialog zol_Dialog_Filter click 18\n"
                   "answer dialog zol_Dialog_Filter click 22\n"
                   "press-esc after 1\n"
                   "answer yes\n"
                   "answer ok\n"
                   "command 9\n"
                   "expect alert-contains \"Are you sure you want to cancel this operation?\"\n"
                   "expect alert-contains \"Operation cancelled\"\n"
                   "expect no-alert\n"
                   "expect transcript-lacks \"Filter complete.\"\n"
                   "expect modified many.fm no\n"}),
    CaseName{});

}  // namespace
}  // namespace testsupport
