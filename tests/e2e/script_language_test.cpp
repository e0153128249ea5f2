// Reading session scripts: syntax errors with their line, quoting, comments
// and expansions.
#include <gtest/gtest.h>

#include "tests/support/kelm_runner.h"

namespace testsupport {
namespace {

// A faulty script and the message it must give. These faults are found while the script is read,
// unlike those of ExpansionFault, which show only when the statement runs.
struct SyntaxCase : NamedCase {
    // Placed after a valid first line. None of the cases ends in a line break, so the fault is
    // also met on an unfinished last line.
    const char* script;
    const char* where;    // the line prefix of the message
    const char* message;  // a part of the message
};

// The suite has one body, because a syntax error ends the same way whatever its kind.
class ScriptSyntaxError : public ::testing::TestWithParam<SyntaxCase> {};

// Puts a valid echo before the fault. If statements ran as they were read, the echo would print
// before the fault was found; its absence shows that the whole script is read first.
TEST_P(ScriptSyntaxError, StopsBeforeRunningAndNamesTheLine) {
    const SyntaxCase& c = GetParam();
    const ScriptFolder folder;
    const KelmRun run = RunScript(folder, std::string("echo \"ran\"\n") + c.script);
    // Status 2 marks a script error, as opposed to 1 for a check that fails.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(std::string("test.kelm:") + c.where + ": "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Only the standard output is searched, since the error output may quote words from the
    // script.
    EXPECT_EQ(run.out.find("ran"), std::string::npos) << "nothing runs when the script has a syntax error";
}

// The first cases break the rules for quotes, escapes and expansions, the later ones the form of a
// statement. Columns count from 1: in echo "open the quote is at column 6. Keywords must be bare,
// so answer "yes" is refused. Text property names are checked during reading, and so are reported
// although no document d was ever opened.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptSyntaxError,
    ::testing::Values(SyntaxCase{"UnterminatedString", "echo \"open", "2", "column 6: unterminated string"},
                      SyntaxCase{"UnknownEscape", "\n\necho \"bad \\q\"", "4", "unknown escape \\q"},
                      SyntaxCase{"QuoteInsideWord", "echo a\"b", "2", "a quote inside a word"},
                      SyntaxCase{"ExpansionWithoutQuotes", "open ${dir}/a.fm", "2",
                                 "column 6: an expansion ${...} is filled in only inside quotes"},
                      SyntaxCase{"NoBlankAfterString", "echo \"a\"b", "2", "no blank after a string"},
                      SyntaxCase{"StringAsStatement", "\"echo\" x", "2", "begins with a word"},
                      SyntaxCase{"EmptyExpansion", "echo \"${ }\"", "2", "empty ${}"},
                      SyntaxCase{"UnterminatedExpansion", "echo \"${path x\"", "2", "unterminated ${"},
                      SyntaxCase{"UnknownStatement", "frobnicate now", "2", "unknown statement 'frobnicate'"},
                      SyntaxCase{"UnknownCheck", "expect colour \"red\"", "2", "unknown statement 'expect colour'"},
                      SyntaxCase{"MissingArgument", "open", "2", "missing PATH; usage: open PATH [as NAME]"},
                      SyntaxCase{"ExtraArgument", "start now", "2", "unexpected 'now'"},
                      SyntaxCase{"WrongKeyword", "close a.fm keep", "2", "expected discard, found 'keep'"},
                      SyntaxCase{"QuotedKeyword", "answer \"yes\"", "2", "expected yes|no|ok"},
                      SyntaxCase{"NotANumber", "expect alerts many", "2", "expected a number for COUNT, found 'many'"},
                      SyntaxCase{"UnknownDialogAction", "answer dialog wiggle 3", "2",
                                 "expected an action: click N | double-click N [ENTRY]"},
                      SyntaxCase{"DialogActionWithoutItem", "answer dialog click", "2",
                                 "expected click N; usage: answer dialog ACTION..."},
                      SyntaxCase{"DialogItemNotANumber", "dialog ZOL_DIALOG_SCHEMEEDITOR click three", "2",
                                 "expected an item number, found 'three'"},
                      SyntaxCase{"BadEntryIndex", "answer dialog pick 2 #x", "2", "expected an entry index after #"},
                      SyntaxCase{"ItemTextTakesOneValue", "expect item D 5 text \"a\" \"b\"", "2",
                                 "'text' takes one value"},
                      SyntaxCase{"UnknownTextProperty", "expect text-property d p sparkle red", "2",
                                 "unknown text property 'sparkle'"},
                      SyntaxCase{"UnknownTextPropertyNumber", "expect text-property d p 9999 0", "2",
                                 "unknown text property '9999'"},
                      SyntaxCase{"UnknownTextPropertyAtAnOffset", "expect text-property-at d p 3 sparkle red", "2",
                                 "unknown text property 'sparkle'"},
                      SyntaxCase{"OffsetNotANumber", "expect text-property-at d p third color Red", "2",
                                 "expected a number for N, found 'third'"},
                      SyntaxCase{"UnknownTextPropertyOverARange", "expect text-property-over d p 0 3 sparkle", "2",
                                 "unknown text property 'sparkle'"},
                      SyntaxCase{"EnabledTakesYesOrNo", "expect item D 5 enabled 1", "2",
                                 "'enabled' takes yes or no"},
                      SyntaxCase{"QueuedCheckOfNothing", "answer dialog expect 2 colour \"Red\"", "2",
                                 "expected text|label|state|labels|enabled|visible, found 'colour'"},
                      SyntaxCase{"QueuedCheckTakesOneValue", "answer dialog D expect 2 label \"a\" \"b\"", "2",
                                 "'label' takes one value"},
                      SyntaxCase{"CommandEnabledTakesYesOrNo", "expect command zol_Test enabled 1", "2",
                                 "'enabled' takes yes or no"},
                      SyntaxCase{"CommandNumberTakesANumber", "expect command zol_Test number six", "2",
                                 "'number' takes a number"},
                      SyntaxCase{"UnknownCommandProperty", "expect command zol_Test colour x", "2",
                                 "expected label|shortcut|number|enabled, found 'colour'"},
                      SyntaxCase{"RawCommandNotANumber", "send-command twenty-two", "2",
                                 "expected a number for N, found 'twenty-two'"}),
    CaseName());

TEST(ScriptSyntax, ReportsEveryFaultyLineInOneRun) {
    const ScriptFolder folder;
    const KelmRun run = RunScript(folder, "frobnicate\necho \"fine\"\nopen\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("test.kelm:1: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("test.kelm:3: "), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("test.kelm:2: "), std::string::npos) << run.err;
}

// Strings pass through two readers here: C++ turns \\t into \t, and the script reader turns that
// into a tab. The last statement searches the transcript with the same escapes that the echo used,
// so both have to be read alike.
TEST(ScriptSyntax, CommentsBlankLinesAndEscapesAreRead) {
    const ScriptFolder folder;
    const KelmRun run = RunScript(folder,
                                  "# a comment line\n"
                                  "   # an indented comment\n"
                                  "\n"
                                  "echo \"tab\\there \\\"quoted\\\" back\\\\slash\"   # after a statement\n"
                                  "echo \"hash # inside a string\"\n"
                                  "echo \"cost \\$5\"\n"
                                  "echo bare-word\n"
                                  "expect transcript-contains \"tab\\there \\\"quoted\\\" back\\\\slash\"\n");
    // Covers the transcript check in the script as well, since a failed one would give 1.
    EXPECT_EQ(run.status, 0) << run.err;
    // Here the escapes are C++ ones only: a real tab, plain quotes and one backslash are expected
    // in the output.
    EXPECT_NE(run.out.find("tab\there \"quoted\" back\\slash"), std::string::npos) << run.out;
    // A # begins a comment only outside quotes.
    EXPECT_NE(run.out.find("hash # inside a string"), std::string::npos) << run.out;
    // The escaped dollar sign comes out plain and starts no expansion.
    EXPECT_NE(run.out.find("cost $5"), std::string::npos) << run.out;
    // Quotes are needed only for text with blanks or special characters; a single bare word is a
    // valid argument.
    EXPECT_NE(run.out.find("bare-word"), std::string::npos) << run.out;
    // The comment behind the statement must not be printed as part of the text.
    EXPECT_EQ(run.out.find("after a statement"), std::string::npos) << run.out;
}

// The carriage return has to go with the line break, both after a closing quote, where it could
// count as a missing blank, and after a bare word, where it could become part of the word.
TEST(ScriptSyntax, WindowsLineEndsAreRead) {
    const ScriptFolder folder;
    const KelmRun run = RunScript(folder, "echo \"first\"\r\necho last\r\nexpect transcript-contains \"first\"\r\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // If the carriage return stayed with the bare word, the output would hold it between "last"
    // and the line break, and this search would fail.
    EXPECT_NE(run.out.find("last\n"), std::string::npos) << run.out;
}

// An expansion is replaced inside a longer string, with the text on both sides kept as written.
TEST(ScriptExpansion, DirIsTheScriptFolder) {
    const ScriptFolder folder;
    const KelmRun run = RunScript(folder, "echo \"in ${dir}/sub\"\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("in " + folder.Path().string() + "/sub"), std::string::npos) << run.out;
}

// An expansion that is well formed but can't be filled in. An empty or unclosed one is a syntax
// error and belongs to SyntaxCase.
struct ExpansionFault : NamedCase {
    // Written without quotes; the test puts it into a quoted echo, the only place where expansions
    // are filled in.
    const char* expansion;
    // Has to follow the line prefix directly, so it is the start of the message and not just any
    // part.
    const char* message;
};

// Shares one script frame among the faults, so a case only has to give the expansion and its
// message.
class ScriptExpansionFault : public ::testing::TestWithParam<ExpansionFault> {};

TEST_P(ScriptExpansionFault, IsAScriptErrorWhenTheStatementRuns) {
    const ScriptFolder folder;
    const KelmRun run =
        RunScript(folder, std::string("echo \"before\"\necho \"") + GetParam().expansion + "\"\necho \"after\"\n");
    // The same status as a syntax error; only the printed "before" tells that the script had begun
    // to run.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(std::string("test.kelm:2: ") + GetParam().message), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("before"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("after"), std::string::npos) << run.out;
}

// The first three depend on the session: no call has given a result, and no open statement used
// the name nobody. An unknown expansion name could be known at reading, yet it too is reported
// only when its statement runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptExpansionFault,
    ::testing::Values(ExpansionFault{"ResultBeforeAnyCall", "${result}", "${result} before any call"},
                      ExpansionFault{"PathOfNoFile", "${path nobody}", "no file was opened as 'nobody'"},
                      ExpansionFault{"IdInNoFile", "${id nobody Para}", "no file was opened as 'nobody'"},
                      ExpansionFault{"Unknown", "${colour red}", "unknown expansion ${colour red}"}),
    CaseName());

}  // namespace
}  // namespace testsupport
