// A paragraph's text as UTF-8 with its properties as runs: offsets count
// code points over characters of one to four bytes, runs split and join as
// properties change, and long text beyond ASCII reads and changes alike at
// every offset.
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "platform/model/document_model.h"
#include "tests/platform/files/file_format_cases.h"
#include "tests/support/document_test.h"
#include "tests/support/named_case.h"

namespace {

using namespace platform::model;
using testsupport::CaseName;
using testsupport::IntProp;
using testsupport::NamedCase;

// One character of each length: a (1 byte), é (2), € (3), 😀 (4), b (1).
const std::string Mixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "b";
// These are byte sequences of one character each, so size() of one is 2, 3 or 4 while its length
// in code points is 1. Mixed is cut before its "b" because a hex escape takes in all hex digits
// that follow, and b is one.
const std::string EAcute = "\xC3\xA9";
const std::string Euro = "\xE2\x82\xAC";
const std::string Smiley = "\xF0\x9F\x98\x80";
const std::string UUmlaut = "\xC3\xBC";

// Opens a one-paragraph document and keeps it in two views: the host API by doc_ and the
// paragraph's id, and the model by model_ and para_. Tests edit through either one and check
// through the other, so both must see the same text, offsets and runs. OpenParagraph must come
// first, as the helpers use para_ and model_ unchecked.
class ParagraphTextTest : public testsupport::DocumentTest {
  protected:
    // Opens a document of one paragraph holding `text`.
    void OpenParagraph(const std::string& text) {
        doc_ = OpenText("para.fm", testsupport::InPara(text));
        ASSERT_NE(doc_, 0u);
        // The document has one paragraph, so the start of the root's text range names it.
        TextRange range = F_ApiGetTextRange(doc_, testsupport::MainFlowRoot(doc_), ElemTextRange);
        model_ = FindDocument(doc_);
        // A missing document ends as a null para_ as well, so the one assertion below covers both
        // lookups.
        para_ = model_ ? model_->Find<Paragraph>(range.begin.object) : nullptr;
        ASSERT_NE(para_, nullptr);
    }
    // The offset is passed on unchecked, so that tests can ask for places before the start or past
    // the end.
    TextLoc At(int offset) const { return TextLoc{para_->id, offset}; }
    TextRange Range(int from, int to) const { return TextRange{At(from), At(to)}; }
    void Underline(int from, int to, int style) {
        F_ApiSetTextPropVal(doc_, Range(from, to), IntProp(TextUnderlining, style));
    }
    // (start, underlining) of each run.
    std::vector<std::pair<int, int>> Runs() const {
        std::vector<std::pair<int, int>> runs;
        // A run stores its start and an index into the document's property table; it reaches to
        // the next run's start or the end of the text. The list is empty while all text is plain.
        for (const PropRun& run : para_->Runs()) runs.emplace_back(run.start, model_->propTable[run.props].underlining);
        return runs;
    }
    // A copy of a text piece that can be compared. The anchor's id is reduced to a flag, as
    // expected values can't know the id a marker will get.
    struct Piece {
        int from, to;
        bool anchor;
        std::string text;
        int underlining;
        bool operator==(const Piece&) const = default;
    };
    std::vector<Piece> Pieces(int from, int to) const {
        std::vector<Piece> pieces;
        ForEachTextPiece(*para_, from, to, [&](const TextPiece& piece) {
            // The text is copied into a string of its own, so the collected pieces hold no
            // reference into the paragraph when the caller edits it later.
            pieces.push_back(Piece{piece.from, piece.to, piece.anchor != 0, std::string(piece.text),
                                   model_->propTable[piece.props].underlining});
        });
        return pieces;
    }
    ObjectId doc_ = 0;
    Document* model_ = nullptr;
    // Points into model_, which holds the paragraph; the fixture must not delete it.
    Paragraph* para_ = nullptr;
};

// Inserted text is passed as plain ASCII many bytes at a time: a character
// beyond ASCII, a malformed byte or a NUL at every place of short and long
// text is still seen, counted as one code point and made safe.
TEST_F(ParagraphTextTest, ACharacterBeyondAsciiIsSeenAtEveryPlaceOfInsertedText) {
    OpenParagraph("");
    // The bytes that go in, and what the paragraph must hold for them.
    struct Odd {
        std::string bytes, kept;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    // The NUL is built by count, because a string made from the literal "\0" would end at the NUL
    // and be empty.
    const Odd odds[] = {{EAcute, EAcute}, {Euro, Euro}, {Smiley, Smiley}, {"\xFF", replacement},
                        {std::string(1, '\0'), replacement}};
    for (const Odd& odd : odds) {
        // Forty places and three lengths of following text put the odd bytes at the start, in the
        // middle and at the end of texts of 1 to 59 code points, so that no boundary of a block
        // read at once is left out.
        for (std::size_t place = 0; place < 40; ++place) {
            for (std::size_t afterSize : {0, 5, 19}) {
                const std::string before(place, 'x'), after(afterSize, 'y');
                InsertText(*model_, *para_, 0, before + odd.bytes + after);
                // The odd bytes count as one code point whatever their number: place 3 with 5
                // characters after it gives 3 + 1 + 5 = 9.
                EXPECT_EQ(para_->Length(), static_cast<int>(place + 1 + afterSize)) << place << ", " << afterSize;
                EXPECT_EQ(VisibleText(*para_, 0, para_->Length()), before + odd.kept + after) << place << ", " << afterSize;
                // Emptied again, because the next round inserts at 0 and expects its own text
                // alone.
                EraseText(*model_, *para_, 0, para_->Length());
            }
        }
    }
}

// --- Offsets over characters of one to four bytes ---------------------------------

struct InsertCase : NamedCase {
    // Passed on as it stands and may lie outside the text.
    int offset;
    std::string expected;
    int after;  // the offset F_ApiAddText answers
};

// The fixture is already a gtest Test, so WithParamInterface is used to add the parameter alone.
class InsertIntoMixedText : public ParagraphTextTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertIntoMixedText, LandsAtTheCodePointOffset) {
    const InsertCase& c = GetParam();
    OpenParagraph(Mixed);
    TextLoc after = F_ApiAddText(doc_, At(c.offset), UUmlaut);
    EXPECT_EQ(F_ApiGetText(doc_, para_->id), c.expected);
    // The answer is the place behind the added character, counted from where it really landed:
    // offset 99 is taken as 5 and answers 6, and -3 is taken as 0 and answers 1.
    EXPECT_EQ(after.offset, c.after);
    EXPECT_EQ(para_->Length(), 6);
}

// Offsets count code points, not bytes. Offset 3 is byte 1 + 2 + 3 = 6, between the euro sign and
// the smiley; taken as a byte offset it would cut the euro sign in its first byte's sequence.
INSTANTIATE_TEST_SUITE_P(
    Offsets, InsertIntoMixedText,
    ::testing::Values(InsertCase{{"AtTheStart"}, 0, UUmlaut + Mixed, 1},
                      InsertCase{{"AfterTheOneByteCharacter"}, 1, "a" + UUmlaut + EAcute + Euro + Smiley + "b", 2},
                      InsertCase{{"AfterTheTwoByteCharacter"}, 2, "a" + EAcute + UUmlaut + Euro + Smiley + "b", 3},
                      InsertCase{{"AfterTheThreeByteCharacter"}, 3, "a" + EAcute + Euro + UUmlaut + Smiley + "b", 4},
                      InsertCase{{"AfterTheFourByteCharacter"}, 4, "a" + EAcute + Euro + Smiley + UUmlaut + "b", 5},
                      InsertCase{{"AtTheEnd"}, 5, Mixed + UUmlaut, 6},
                      InsertCase{{"BeforeTheStartGoesToTheStart"}, -3, UUmlaut + Mixed, 1},
                      InsertCase{{"PastTheEndGoesToTheEnd"}, 99, Mixed + UUmlaut, 6}),
    CaseName());

struct RangeCase : NamedCase {
    // A half-open range in code points. It may reach past the end or run backwards.
    int from, to;
    std::string visible;    // VisibleText of the range
    std::string remaining;  // the text once the range is erased
};

class RangeOfMixedText : public ParagraphTextTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeOfMixedText, ReadsAndErasesTheCodePointsItCovers) {
    const RangeCase& c = GetParam();
    OpenParagraph(Mixed);
    EXPECT_EQ(VisibleText(*para_, c.from, c.to), c.visible);
    // Reading and erasing take the same range, so what was visible and what remains must together
    // make up Mixed.
    EraseText(*model_, *para_, c.from, c.to);
    EXPECT_EQ(F_ApiGetText(doc_, para_->id), c.remaining);
    EXPECT_EQ(para_->Length(), CodePoints(c.remaining));
}

// The end is exclusive and stops at the length: 4 to 99 covers just "b". A range whose end is not
// after its start covers nothing, so 4 to 2 reads as empty and erases nothing.
INSTANTIATE_TEST_SUITE_P(
    Offsets, RangeOfMixedText,
    ::testing::Values(RangeCase{{"TheFirstCharacter"}, 0, 1, "a", EAcute + Euro + Smiley + "b"},
                      RangeCase{{"TheTwoAndThreeByteCharacters"}, 1, 3, EAcute + Euro, "a" + Smiley + "b"},
                      RangeCase{{"TheFourByteCharacter"}, 3, 4, Smiley, "a" + EAcute + Euro + "b"},
                      RangeCase{{"FromTheMiddleToTheEnd"}, 2, 5, Euro + Smiley + "b", "a" + EAcute},
                      RangeCase{{"Everything"}, 0, 5, Mixed, ""},
                      RangeCase{{"PastTheEndStopsAtTheEnd"}, 4, 99, "b", "a" + EAcute + Euro + Smiley},
                      RangeCase{{"AnEmptyRange"}, 3, 3, "", Mixed},
                      RangeCase{{"AReversedRange"}, 4, 2, "", Mixed}),
    CaseName());

TEST_F(ParagraphTextTest, PropertiesOverMultiByteTextFollowTheCodePoints) {
    OpenParagraph(Mixed);
    // Code points 1 to 4 are bytes 1 to 10, so a mix-up of the two units would show in the pieces
    // below.
    Underline(1, 4, UnderlineDouble);
    const int expected[] = {UnderlineNone, UnderlineDouble, UnderlineDouble, UnderlineDouble, UnderlineNone};
    for (int offset = 0; offset < 5; ++offset)
        EXPECT_EQ(F_ApiGetTextPropVal(doc_, At(offset), TextUnderlining).intValue, expected[offset]) << offset;
    EXPECT_EQ(Pieces(0, 5), (std::vector<Piece>{{0, 1, false, "a", UnderlineNone},
                                                {1, 4, false, EAcute + Euro + Smiley, UnderlineDouble},
                                                {4, 5, false, "b", UnderlineNone}}));
    // A piece is cut to the range asked for: the run covers 1 to 4, but the piece is 2 to 3.
    EXPECT_EQ(Pieces(2, 3), (std::vector<Piece>{{2, 3, false, Euro, UnderlineDouble}}));
}

TEST_F(ParagraphTextTest, AnAnchorAmongMultiByteTextIsOneCharacterLeftOutOfTheText) {
    OpenParagraph(Mixed);
    ObjectId marker = F_ApiNewAnchoredObject(doc_, KindMarker, At(3));
    ASSERT_NE(marker, 0u);
    EXPECT_EQ(para_->Length(), 6);
    EXPECT_EQ(AnchorAt(*para_, 3), marker);
    // Indexing the text gives whole code points, so the smiley is one entry behind the anchor
    // although it takes four bytes.
    EXPECT_EQ(para_->text[3], AnchorChar);
    EXPECT_EQ(para_->text[4], U'\U0001F600');
    EXPECT_EQ(F_ApiGetText(doc_, para_->id), Mixed);
    // The anchor has the same properties as its neighbours and is still a piece of its own, with
    // empty text.
    EXPECT_EQ(Pieces(0, 6), (std::vector<Piece>{{0, 3, false, "a" + EAcute + Euro, UnderlineNone},
                                                {3, 4, true, "", UnderlineNone},
                                                {4, 6, false, Smiley + "b", UnderlineNone}}));
    std::vector<TextLoc> characters = platform::ElementCharacters(doc_, testsupport::MainFlowRoot(doc_));
    std::vector<int> offsets;
    for (const TextLoc& loc : characters) offsets.push_back(loc.offset);
    // Offset 3, the anchor's, is left out, but the offsets behind it are not renumbered.
    EXPECT_EQ(offsets, (std::vector<int>{0, 1, 2, 4, 5}));
    // Text after the anchor moves the anchor no more; text before it does.
    F_ApiAddText(doc_, At(4), "x");
    EXPECT_EQ(AnchorAt(*para_, 3), marker);
    // The smiley counts as one however many bytes it has, so the anchor moves from 3 to 4.
    F_ApiAddText(doc_, At(1), Smiley);
    EXPECT_EQ(AnchorAt(*para_, 4), marker);
    EXPECT_EQ(F_ApiGetText(doc_, para_->id), "a" + Smiley + EAcute + Euro + "x" + Smiley + "b");
    // Erasing the anchor's character removes the marker with it.
    EraseText(*model_, *para_, 4, 5);
    // Offset 4 now holds the "x" that stood behind the anchor, and the marker object has left the
    // model too.
    EXPECT_EQ(AnchorAt(*para_, 4), 0u);
    EXPECT_EQ(model_->Find<Marker>(marker), nullptr);
    EXPECT_EQ(F_ApiGetText(doc_, para_->id), "a" + Smiley + EAcute + Euro + "x" + Smiley + "b");
}

struct SafeTextCase : NamedCase {
    // May hold NULs and malformed bytes, which is why it is a string with its size and not a C
    // string.
    std::string added;
    std::string held;
};

class AddedText : public ParagraphTextTest, public ::testing::WithParamInterface<SafeTextCase> {};

TEST_P(AddedText, IsHeldAsWellFormedUtf8) {
    OpenParagraph("");
    TextLoc after = F_ApiAddText(doc_, At(0), GetParam().added);
    EXPECT_EQ(F_ApiGetText(doc_, para_->id), GetParam().held);
    // The answered offset counts the text as held, not the bytes given: the two bytes of a cut
    // sequence become two replacement characters, so it answers 3 for "a" and the pair.
    EXPECT_EQ(after.offset, CodePoints(GetParam().held));
    EXPECT_EQ(para_->Length(), after.offset);
}

const std::string Replacement = "\xEF\xBF\xBD";

// A malformed sequence gives one replacement character per byte. The anchor character is refused
// the same way, since in the text it stands for an anchored object and there would be none behind
// it. C1 81 decodes to 1 * 64 + 1 = 65, which is "A" and is held as that single byte.
INSTANTIATE_TEST_SUITE_P(
    Utf8, AddedText,
    ::testing::Values(SafeTextCase{{"CharactersOfEveryLength"}, Mixed, Mixed},
                      SafeTextCase{{"ANulBecomesTheReplacementCharacter"}, std::string("a\0b", 3), "a" + Replacement + "b"},
                      SafeTextCase{{"TheAnchorCharacterBecomesAReplacementCharacterPerByte"}, "a\xEF\xBF\xBC" "b",
                                   "a" + Replacement + Replacement + Replacement + "b"},
                      SafeTextCase{{"ACutSequenceBecomesTheReplacementCharacter"}, "a\xE2\x82", "a" + Replacement + Replacement},
                      SafeTextCase{{"AStrayContinuationByteBecomesTheReplacementCharacter"}, "\x80" "a", Replacement + "a"},
                      SafeTextCase{{"AnOverlongFormIsWrittenShortest"}, "\xC1\x81", "A"},
                      SafeTextCase{{"ACodePointBeyondUnicodeBecomesTheReplacementCharacter"}, "\xF5\x80\x80\x80",
                                   Replacement + Replacement + Replacement + Replacement}),
    CaseName());

// --- Runs ---------------------------------------------------------------------------

struct Apply {
    // The range is half-open; underlining None takes the property away again.
    int from, to, underlining;
};
struct Erase {
    int from, to;
};
struct Insert {
    // Added text takes the properties of the character before it, or of the first character at
    // offset 0, and is plain in an empty paragraph.
    int offset;
    std::string text;
};
using Edit = std::variant<Apply, Erase, Insert>;

struct RunsCase : NamedCase {
    // Applied in order, so later offsets refer to the text that earlier edits have left.
    std::vector<Edit> edits;
    std::vector<std::pair<int, int>> runs;  // (start, underlining); none while all is plain
};

class RunsAfterEdits : public ParagraphTextTest, public ::testing::WithParamInterface<RunsCase> {};

TEST_P(RunsAfterEdits, SplitAndJoinAsThePropertiesChange) {
    // Ten digits, so that a character's value is its offset before any edit.
    OpenParagraph("0123456789");
    for (const Edit& edit : GetParam().edits) {
        // The variant holds one of the three alternatives, so one of these branches runs for an
        // edit.
        if (auto* apply = std::get_if<Apply>(&edit)) Underline(apply->from, apply->to, apply->underlining);
        if (auto* erase = std::get_if<Erase>(&edit)) EraseText(*model_, *para_, erase->from, erase->to);
        if (auto* insert = std::get_if<Insert>(&edit)) F_ApiAddText(doc_, At(insert->offset), insert->text);
    }
    EXPECT_EQ(Runs(), GetParam().runs);
}

constexpr int None = UnderlineNone;
constexpr int Single = UnderlineSingle;
constexpr int Double = UnderlineDouble;

// Neighbouring runs are joined when their properties are equal, and all-plain text has no runs.
// ErasingAcrossRuns: Single covers 2 to 5 and Double 5 to 8; erasing 3 to 6 leaves one Single
// character at 2 and two Double ones at 3 and 4, so plain text starts at 5. TextAfterARun: "xy" at
// 5 follows a Single character, so the run grows to 7.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunsAfterEdits,
    ::testing::Values(
        RunsCase{{"PlainTextHasNoRuns"}, {}, {}},
        RunsCase{{"ARangeSplitsTheTextInThree"}, {Apply{2, 5, Single}}, {{0, None}, {2, Single}, {5, None}}},
        RunsCase{{"TheWholeTextIsOneRun"}, {Apply{0, 10, Single}}, {{0, Single}}},
        RunsCase{{"ARangeAtTheEnd"}, {Apply{7, 10, Single}}, {{0, None}, {7, Single}}},
        RunsCase{{"AnEmptyRangeChangesNothing"}, {Apply{3, 3, Single}}, {}},
        RunsCase{{"TouchingRangesOfOneValueJoin"}, {Apply{2, 5, Single}, Apply{5, 8, Single}},
                 {{0, None}, {2, Single}, {8, None}}},
        RunsCase{{"OverlappingRangesOfOneValueJoin"}, {Apply{2, 5, Single}, Apply{4, 8, Single}},
                 {{0, None}, {2, Single}, {8, None}}},
        RunsCase{{"AnotherValueInsideARunSplitsIt"}, {Apply{2, 8, Single}, Apply{4, 6, Double}},
                 {{0, None}, {2, Single}, {4, Double}, {6, Single}, {8, None}}},
        RunsCase{{"TheSameValueAgainChangesNothing"}, {Apply{2, 8, Single}, Apply{4, 6, Single}},
                 {{0, None}, {2, Single}, {8, None}}},
        RunsCase{{"PlainAgainEverywhereLeavesNoRuns"}, {Apply{2, 8, Single}, Apply{4, 6, Double}, Apply{0, 10, None}},
                 {}},
        RunsCase{{"ErasingARunJoinsItsNeighbours"}, {Apply{2, 5, Single}, Erase{2, 5}}, {}},
        RunsCase{{"ErasingAcrossRunsKeepsWhatIsLeftOfThem"}, {Apply{2, 5, Single}, Apply{5, 8, Double}, Erase{3, 6}},
                 {{0, None}, {2, Single}, {3, Double}, {5, None}}},
        RunsCase{{"ErasingTheLastRunsText"}, {Apply{7, 10, Single}, Erase{6, 10}}, {}},
        RunsCase{{"ErasingEverything"}, {Apply{2, 5, Single}, Erase{0, 10}}, {}},
        RunsCase{{"TextAfterARunGrowsIt"}, {Apply{2, 5, Single}, Insert{5, "xy"}}, {{0, None}, {2, Single}, {7, None}}},
        RunsCase{{"TextBeforeARunTakesThePlainProperties"}, {Apply{2, 5, Single}, Insert{2, "xy"}},
                 {{0, None}, {4, Single}, {7, None}}},
        RunsCase{{"TextAtTheStartTakesTheFirstCharactersProperties"}, {Apply{0, 3, Single}, Insert{0, "xy"}},
                 {{0, Single}, {5, None}}},
        RunsCase{{"TextIntoAnEmptiedParagraphIsPlain"}, {Apply{0, 10, Single}, Erase{0, 10}, Insert{0, "x"}}, {}}),
    CaseName());

// A change over text of many distinct property sets changes each set once,
// however many it meets: every run keeps its own color under the new
// underlining.
TEST_F(ParagraphTextTest, AChangeOverManyPropertySetsKeepsEachRunsOwnValues) {
    OpenParagraph("0123456789");
    const std::vector<std::string> colors{"Black", "White", "Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const int at = static_cast<int>(i);
        // One character per color makes eight neighbouring runs with different property sets;
        // offsets 8 and 9 keep no color.
        F_ApiSetTextPropVal(doc_, Range(at, at + 1), testsupport::ColorProp(doc_, colors[i]));
    }
    // One call spans all eight sets and the uncolored rest. It must change the underlining within
    // each set and not put a single set over the whole range.
    Underline(0, 10, Single);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const TextLoc at = At(static_cast<int>(i));
        EXPECT_EQ(F_ApiGetTextPropVal(doc_, at, TextColor).idValue, F_ApiGetNamedObject(doc_, KindColor, colors[i]))
            << colors[i];
        EXPECT_EQ(F_ApiGetTextPropVal(doc_, at, TextUnderlining).intValue, Single) << colors[i];
    }
    // The uncolored end of the range is changed too.
    EXPECT_EQ(F_ApiGetTextPropVal(doc_, At(9), TextUnderlining).intValue, Single);
}

TEST_F(ParagraphTextTest, RunsOfAFileReadBackAsWritten) {
    // The two single-underlined runs of the file touch and are equal, so they become one run from
    // 2 to 5. The marker at 6 is as plain as the "d" before it and starts no run, but Pieces still
    // splits there.
    OpenParagraph("ab<run underline=\"single\">" + Euro + Smiley + "</run><run underline=\"single\">c</run>d" +
                  "<marker text=\"m\"/><run underline=\"double\">e</run>");
    EXPECT_EQ(Runs(), (std::vector<std::pair<int, int>>{{0, None}, {2, Single}, {5, None}, {7, Double}}));
    EXPECT_EQ(Pieces(0, para_->Length()),
              (std::vector<Piece>{{0, 2, false, "ab", None},
                                  {2, 5, false, Euro + Smiley + "c", Single},
                                  {5, 6, false, "d", None},
                                  {6, 7, true, "", None},
                                  {7, 8, false, "e", Double}}));
}

// --- Long text beyond ASCII against a plain model --------------------------------

// A character as a code point and in UTF-8; an anchor has no UTF-8.
struct Character {
    // This is what indexing the paragraph's text must give, while utf8 is what VisibleText must
    // give.
    char32_t code;
    std::string utf8;
};
using Characters = std::vector<Character>;

// Each code must be the code point that its utf8 encodes, since the two are checked against
// different readings of the same text.
const Characters AllLengths = {{U'a', "a"}, {U'\u00E9', EAcute}, {U'\u20AC', Euro}, {U'\U0001F600', Smiley}, {U' ', " "}};
const Characters AsciiOnly = {{U'a', "a"}, {U'b', "b"}, {U'c', "c"}, {U'd', "d"}, {U' ', " "}};
// With é in the added text, a paragraph that began as pure ASCII gets its first longer character
// in the middle of the edits, and byte and code point offsets part from there on.
const Characters AsciiAndEAcute = {{U'x', "x"}, {U'y', "y"}, {U'\u00E9', EAcute}};

std::string Utf8Of(const Characters& characters) {
    std::string text;
    for (const Character& character : characters) text += character.utf8;
    return text;
}

// The paragraph as a string of characters with each one's underlining.
struct PlainModel {
    Characters text;
    std::vector<int> underlining;
    // The rule for added text in its simplest form: the character before the offset decides, at
    // offset 0 the first one, and empty text gives none.
    int InheritedAt(int offset) const {
        if (text.empty()) return UnderlineNone;
        return underlining[static_cast<std::size_t>(offset > 0 ? offset - 1 : 0)];
    }
    void Insert(int offset, const Characters& added) {
        // The underlining goes in before the text, because InheritedAt looks at text.empty(). With
        // the text first, an insertion into an empty paragraph would read entry 0 of a vector that
        // is still empty.
        underlining.insert(underlining.begin() + offset, added.size(), InheritedAt(offset));
        text.insert(text.begin() + offset, added.begin(), added.end());
    }
};

struct LongTextCase : NamedCase {
    Characters start;  // what the paragraph is made of at the start
    // Counted in code points.
    int length;        // of the paragraph at the start
    Characters added;  // what the added text is made of
};

class EditsOfLongText : public ParagraphTextTest, public ::testing::WithParamInterface<LongTextCase> {
  protected:
    // Compares code points, properties and UTF-8, then the form of the run list. An ASSERT leaves
    // just this function, so a caller that must stop wraps the call in ASSERT_NO_FATAL_FAILURE.
    void ExpectSameAs(const PlainModel& plain) {
        const int length = static_cast<int>(plain.text.size());
        // The lengths must agree first, as the loop indexes both texts up to this one.
        ASSERT_EQ(para_->Length(), length);
        for (int i = 0; i < length; ++i) {
            const auto at = static_cast<std::size_t>(i);
            ASSERT_EQ(para_->text[at], plain.text[at].code) << "offset " << i;
            ASSERT_EQ(model_->propTable[RunAt(*para_, i).props].underlining, plain.underlining[at]) << "offset " << i;
        }
        // Anchors add nothing on either side: VisibleText leaves them out and their utf8 is empty.
        ASSERT_EQ(VisibleText(*para_, 0, length), Utf8Of(plain.text));
        // Equal neighbours would still read back correctly above, so the joining of runs has to be
        // checked by itself.
        for (std::size_t i = 1; i < para_->Runs().size(); ++i)
            ASSERT_NE(para_->Runs()[i - 1].props, para_->Runs()[i].props) << "neighbouring runs alike";
        // Property set 0 is the plain one; text that is plain throughout must have an empty run
        // list and not one run of set 0.
        ASSERT_FALSE(para_->Runs().size() == 1 && para_->Runs()[0].props == 0) << "a run where all is plain";
    }
};

TEST_P(EditsOfLongText, MatchAPlainModelAtEveryOffset) {
    const LongTextCase& c = GetParam();
    // The seed is fixed, so a failing step comes again when the test is run again with the same
    // standard library.
    std::mt19937 random(15);
    // Gives 0 to below - 1, so below must be at least 1.
    auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    auto someText = [&](const Characters& alphabet, int count) {
        Characters text;
        for (int i = 0; i < count; ++i) text.push_back(alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))]);
        return text;
    };
    PlainModel plain;
    plain.text = someText(c.start, c.length);
    plain.underlining.assign(plain.text.size(), UnderlineNone);
    OpenParagraph(Utf8Of(plain.text));
    ExpectSameAs(plain);
    for (int step = 0; step < 300; ++step) {
        const int length = static_cast<int>(plain.text.size());
        // May equal the length, which makes an insertion append and a range empty.
        const int from = pick(length + 1);
        // Every third step takes a range of up to 199 characters, which can span many runs; the
        // others stay within 11. The range is cut at the end of the text, and a picked length of 0
        // tests that nothing changes.
        const int to = std::min(length, from + pick(step % 3 == 0 ? 200 : 12));
        switch (pick(4)) {
            case 0: {
                const Characters added = someText(c.added, 1 + pick(5));
                F_ApiAddText(doc_, At(from), Utf8Of(added));
                plain.Insert(from, added);
                break;
            }
            case 1:
                // The range can cover anchors, so markers made by earlier steps are erased along
                // with the text.
                EraseText(*model_, *para_, from, to);
                plain.text.erase(plain.text.begin() + from, plain.text.begin() + to);
                plain.underlining.erase(plain.underlining.begin() + from, plain.underlining.begin() + to);
                break;
            case 2: {
                const int style = pick(3);
                Underline(from, to, style);
                std::fill(plain.underlining.begin() + from, plain.underlining.begin() + to, style);
                break;
            }
            case 3:
                ASSERT_NE(NewMarkerAt(*model_, *para_, from), nullptr);
                // An anchor takes its properties by the same rule as added text, so the plain
                // model inserts it as a character without UTF-8.
                plain.Insert(from, {{AnchorChar, ""}});
                break;
        }
        // Checked after each step, so that a failure names the edit that caused it and later steps
        // don't build on a broken state.
        ASSERT_NO_FATAL_FAILURE(ExpectSameAs(plain)) << "after step " << step;
    }
}

// The long cases make edits land far from the start, where finding an offset among longer
// characters matters most. The short one, of 20 characters, can be emptied by its erasures and
// filled again.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditsOfLongText,
    ::testing::Values(LongTextCase{{"LongTextOfCharactersOfEveryLength"}, AllLengths, 3000, AllLengths},
                      LongTextCase{{"LongAsciiTextGainingOtherCharacters"}, AsciiOnly, 1500, AsciiAndEAcute},
                      LongTextCase{{"ShortTextOfCharactersOfEveryLength"}, AllLengths, 20, AllLengths}),
    CaseName());

}  // namespace

namespace {

// Paragraphs given the same whole text (a report's lines of one message)
// share its bytes; a change to any of them, shared or last left in the
// table of recent texts, touches no other, and a text that goes leaves the
// others as they were.
TEST_F(ParagraphTextTest, EqualTextsAreSharedUntilOneChanges) {
    OpenParagraph("");
    const std::string message = "The Audience attribute has no value.";
    // Inserting the whole text into a new, empty paragraph is the case in which bytes can be
    // shared.
    auto paragraphWith = [this](const std::string& text) {
        Paragraph* para = NewParagraph(*model_);
        InsertText(*model_, *para, 0, text);
        return para;
    };
    Paragraph* first = paragraphWith(message);
    Paragraph* second = paragraphWith(message);
    Paragraph* third = paragraphWith(message);
    // Equal addresses, not just equal text, show that the bytes are shared.
    EXPECT_EQ(first->text.Utf8().data(), second->text.Utf8().data());
    EXPECT_EQ(first->text.Utf8().data(), third->text.Utf8().data());

    // Each of the three holders is changed in another way, by insertion, erasure and an anchor. A
    // change made in the shared bytes would show up in the other two.
    InsertText(*model_, *second, 4, "whole ");
    EraseText(*model_, *third, 0, 4);
    ASSERT_NE(NewMarkerAt(*model_, *first, 0), nullptr);
    // The anchor at 0 is left out of the visible text, so the message reads as before although the
    // paragraph is one code point longer.
    EXPECT_EQ(VisibleText(*first, 0, first->Length()), message);
    EXPECT_EQ(second->text.Utf8(), "The whole Audience attribute has no value.");
    EXPECT_EQ(third->text.Utf8(), "Audience attribute has no value.");

    // The recent text, changed in place by its only holder, is not given to
    // the next paragraph of the old text.
    Paragraph* alone = paragraphWith("Rule 4 (Invalid empty attribute):");
    // Removes "Rule 4 ", seven characters, from a text that no other paragraph holds yet.
    EraseText(*model_, *alone, 0, 7);
    Paragraph* later = paragraphWith("Rule 4 (Invalid empty attribute):");
    EXPECT_EQ(alone->text.Utf8(), "(Invalid empty attribute):");
    EXPECT_EQ(later->text.Utf8(), "Rule 4 (Invalid empty attribute):");

    // The id is taken first, as later must not be used once the model has forgotten the paragraph.
    const ObjectId gone = later->id;
    Paragraph* sharer = paragraphWith("Rule 4 (Invalid empty attribute):");
    model_->Forget(gone);
    EXPECT_EQ(sharer->text.Utf8(), "Rule 4 (Invalid empty attribute):");
    // An emptied paragraph takes a whole text again, this time one that was shared before; its
    // length must follow the new text and not the old one.
    EraseText(*model_, *sharer, 0, sharer->Length());
    InsertText(*model_, *sharer, 0, message);
    EXPECT_EQ(sharer->text.Utf8(), message);
    // The message is ASCII, so its size in bytes is its length in code points.
    EXPECT_EQ(sharer->Length(), static_cast<int>(message.size()));
}

}  // namespace
