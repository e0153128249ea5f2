// What the host holds is what it saves: a string given through any F_Api
// setter with a NUL, a UTF-16 surrogate or a byte that starts no character
// is held with U+FFFD in its place, so that the saved file opens again as
// the same document.
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/document_test.h"
#include "tests/support/named_case.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CaseName;
using testsupport::NamedCase;

// The sample document and a book, both open.
struct Files {
    ObjectId doc = 0;
    ObjectId book = 0;
};

// A string between "a" and "b" that no file may hold, as it is given, and
// as the host holds it: each byte that is not part of a character, the NUL
// and each byte of a surrogate, is U+FFFD.
struct Unsafe {
    std::string given;
    std::string held;
    const char* name;
};
const std::string Fffd = "\xEF\xBF\xBD";
const Unsafe UnsafePieces[] = {{std::string("a\0b", 3), "a" + Fffd + "b", "NUL"},
                               {"a\xED\xA0\x80" "b", "a" + Fffd + Fffd + Fffd + "b", "UTF-16 surrogate"},
                               {"a\xFF" "b", "a" + Fffd + "b", "byte that starts no character"},
                               {"a\xE2\x82" "b", "a" + Fffd + Fffd + "b", "character cut short"}};

struct SetterCase : NamedCase {
    // Sets the string given through the setter.
    std::function<void(const Files&, const Unsafe&)> set;
    // The string read back through the API.
    std::function<std::string(const Files&, const Unsafe&)> get;
};

class StringsSetThroughTheApi : public testsupport::DocumentTest, public ::testing::WithParamInterface<SetterCase> {
  protected:
    Files Open() {
        return {OpenInFolder("sample.fm"), OpenInFolder("Manual.book")};
    }
    // Both saved, closed and opened again.
    Files SaveAndReopen(const Files& files) {
        EXPECT_EQ(F_ApiSimpleSave(files.doc, "", 0), files.doc) << platform::LastFileError();
        EXPECT_EQ(F_ApiSimpleSave(files.book, "", 0), files.book) << platform::LastFileError();
        platform::CloseAllFiles();
        return Open();
    }
};

TEST_P(StringsSetThroughTheApi, AreHeldAsTheyAreSavedAndOpenAgainEqual) {
    for (const Unsafe& piece : UnsafePieces) {
        SCOPED_TRACE(piece.name);
        fs::copy_file(std::string(KELM_FIXTURES_DIR) + "/sample.fm", Path("sample.fm"), fs::copy_options::overwrite_existing);
        testsupport::WriteFile(Path("Manual.book"), "<book><component path=\"sample.fm\"/></book>");
        const Files files = Open();
        GetParam().set(files, piece);
        EXPECT_EQ(GetParam().get(files, piece), piece.held) << "as held";
        const Files again = SaveAndReopen(files);
        ASSERT_NE(again.doc, 0u) << platform::LastFileError();
        ASSERT_NE(again.book, 0u) << platform::LastFileError();
        EXPECT_EQ(GetParam().get(again, piece), piece.held) << "as saved";
        platform::CloseAllFiles();
    }
}

ObjectId FirstComponent(const Files& files) { return F_ApiGetId(files.book, files.book, BookFirstComponent); }
ObjectId Marker(const Files& files) {
    return F_ApiGetId(files.doc, platform::FindElementByUniqueId(files.doc, 29), ElemObject);
}
ObjectId FirstXRef(const Files& files) { return F_ApiGetId(files.doc, files.doc, DocFirstXRef); }
ObjectId Chapter(const Files& files) { return platform::FindElementByUniqueId(files.doc, 1); }
ObjectId HelloParagraph(const Files& files) {
    return F_ApiGetTextRange(files.doc, platform::FindElementByUniqueId(files.doc, 2), ElemTextRange).begin.object;
}

// A case for a named object of `kind`: made with the name, found by it.
SetterCase NamedObject(const char* caseName, int kind) {
    return SetterCase{{caseName},
                      [kind](const Files& f, const Unsafe& name) { F_ApiNewNamedObject(f.doc, kind, name.given); },
                      [kind](const Files& f, const Unsafe& name) {
                          return F_ApiGetString(f.doc, F_ApiGetNamedObject(f.doc, kind, name.given), PropName);
                      }};
}

INSTANTIATE_TEST_SUITE_P(
    Setters, StringsSetThroughTheApi,
    ::testing::Values(
        SetterCase{{"AttributeValue"},
                   [](const Files& f, const Unsafe& value) {
                       F_ApiSetAttributes(f.doc, Chapter(f), AttributeList{{{"Product", {{"x", value.given}}}}});
                   },
                   [](const Files& f, const Unsafe&) {
                       return F_ApiGetAttributes(f.doc, Chapter(f)).entries.at(0).values.items.at(1);
                   }},
        SetterCase{{"MarkerText"},
                   [](const Files& f, const Unsafe& value) { F_ApiSetString(f.doc, Marker(f), MarkerText, value.given); },
                   [](const Files& f, const Unsafe&) { return F_ApiGetString(f.doc, Marker(f), MarkerText); }},
        SetterCase{{"CrossReferenceSource"},
                   [](const Files& f, const Unsafe& value) {
                       F_ApiSetString(f.doc, FirstXRef(f), XRefSourceFile, "https://" + value.given);
                   },
                   [](const Files& f, const Unsafe&) {
                       return F_ApiGetString(f.doc, FirstXRef(f), XRefSourceFile).substr(8);
                   }},
        SetterCase{{"Text"},
                   [](const Files& f, const Unsafe& value) { F_ApiAddText(f.doc, TextLoc{HelloParagraph(f), 0}, value.given); },
                   [](const Files& f, const Unsafe& value) {
                       return F_ApiGetText(f.doc, HelloParagraph(f)).substr(0, value.held.size());
                   }},
        NamedObject("ConditionName", KindConditionFormat), NamedObject("ColorName", KindColor),
        NamedObject("MarkerTypeName", KindMarkerType), NamedObject("ElementTag", KindElementDef),
        SetterCase{{"ComponentRemovalMark"},
                   [](const Files& f, const Unsafe& value) {
                       F_ApiSetString(f.book, FirstComponent(f), ComponentRemovalMark, value.given);
                   },
                   [](const Files& f, const Unsafe&) {
                       return F_ApiGetString(f.book, FirstComponent(f), ComponentRemovalMark);
                   }},
        SetterCase{{"ComponentPath"},
                   [](const Files& f, const Unsafe& value) {
                       F_ApiSetString(f.book, FirstComponent(f), PropName, "/elsewhere/" + value.given + ".fm");
                   },
                   [](const Files& f, const Unsafe&) {
                       const std::string path = F_ApiGetString(f.book, FirstComponent(f), PropName);
                       return path.substr(11, path.size() - 14);
                   }}),
    CaseName());

}  // namespace
