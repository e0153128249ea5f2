// The bundled example files: every one opens with the host, and each holds
// what the demo and the plug-in's tests build on: a master main settings
// document that passes the structure check, a settings template with every
// preference at its default, and a book whose chapters carry conditional
// attributes, a table, a footnote and cross-references between chapters.
#include "platform/model/document_model.h"
#include "tests/support/document_test.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The paths below are relative to this folder, with forward slashes and no leading "./", because
// the first test compares them as plain strings with the relative paths its folder walk yields.
const std::string Examples = std::string(KELM_SOURCE_DIR) + "/examples";
const std::string MasterPath = "master/KELM_MainSettings.fm";
const std::string TemplatePath = "install/CV_Settings_TEMPKELM.fm";
const std::string BookPath = "book/Manual.book";

using Strings = std::vector<std::string>;

// The helpers take the document id next to the element id and use id 0 for "nothing found" or "not
// opened". They report an absent value as an empty string or list, so a test has to assert on an
// id or a size before it relies on what follows.
class ExampleFilesTest : public testsupport::DocumentTest {
  protected:
    // A failed open is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The test therefore goes on with id 0, and callers that need the file have
    // to check for it.
    ObjectId OpenPath(const std::string& path) {
        std::string error;
        ObjectId file = platform::OpenFile(path, &error);
        EXPECT_NE(file, 0u) << path << ": " << error;
        return file;
    }
    ObjectId Open(const std::string& relativePath) { return OpenPath(Examples + "/" + relativePath); }
    // The first element with that tag in the subtree below `element`, 0 when none.
    ObjectId FindBelow(ObjectId doc, ObjectId element, const std::string& tag) {
        // The search path starts at the element's unique id: for id 12 and tag ColorList it reads
        // "#12/ColorList". The tag may carry an attribute test as well, which FindScheme uses to
        // pick a scheme by its name.
        return platform::FindElement(doc, "#" + std::to_string(F_ApiGetInt(doc, element, PropUniqueId)) + "/" + tag);
    }
    // An attribute that is absent and one that has no values both give an empty list. Where the
    // difference matters, DeclaredAttributes tells whether the definition knows the name.
    Strings Values(ObjectId doc, ObjectId element, const std::string& name) {
        for (const AttributeEntry& entry : F_ApiGetAttributes(doc, element).entries)
            if (entry.name == name) return entry.values.items;
        return {};
    }
    // Gives "" when there is no value, so a std::stoi on the result throws and fails the test
    // instead of reading a missing number as 0.
    std::string First(ObjectId doc, ObjectId element, const std::string& name) {
        Strings values = Values(doc, element, name);
        return values.empty() ? "" : values.front();
    }
    // Direct children, in sibling order. The position checks on coloring rules depend on that
    // order.
    std::vector<ObjectId> Children(ObjectId doc, ObjectId element) {
        std::vector<ObjectId> children;
        for (ObjectId c = F_ApiGetId(doc, element, ElemFirstChild); c; c = F_ApiGetId(doc, c, ElemNextSibling))
            children.push_back(c);
        return children;
    }
    // Every element of the main flow, each before its children.
    std::vector<ObjectId> MainFlowElements(ObjectId doc) {
        std::vector<ObjectId> all;
        // An explicit stack takes the place of recursion. Children are pushed last to first, so
        // the first child is popped next: for a root R with children A and B, where A holds A1,
        // the result is R, A, A1, B.
        std::vector<ObjectId> pending{platform::FindElement(doc, "/")};
        while (!pending.empty()) {
            ObjectId element = pending.back();
            pending.pop_back();
            // A document without a root element puts 0 on the stack; dropping it here makes the
            // result empty.
            if (!element) continue;
            all.push_back(element);
            std::vector<ObjectId> children = Children(doc, element);
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
        return all;
    }
    // Reads the element's definition, not its values, so a declared attribute without a value is
    // listed too. The names keep the order of the definition, and several tests compare that
    // order.
    Strings DeclaredAttributes(ObjectId doc, ObjectId element) {
        Strings names;
        for (const AttributeDef& def : F_ApiGetAttributeDefs(doc, F_ApiGetId(doc, element, ElemDefinition)).entries)
            names.push_back(def.name);
        return names;
    }
    // Opens the book and then its components in book order. The book and its components are
    // queried with 0 as the document id, since they belong to no document. A component's stored
    // name goes to OpenPath as it is, without the examples folder in front. A chapter that fails
    // to open stays in the list as 0.
    std::vector<ObjectId> Chapters() {
        ObjectId book = Open(BookPath);
        std::vector<ObjectId> chapters;
        for (ObjectId c = F_ApiGetId(0, book, BookFirstComponent); c; c = F_ApiGetId(0, c, ComponentNext))
            chapters.push_back(OpenPath(F_ApiGetString(0, c, PropName)));
        return chapters;
    }
    ObjectId Category(ObjectId master, const std::string& name) {
        return platform::FindElement(master, "SchemeCategory[@Name=" + name + "]");
    }
    // Narrows the search from category to container to scheme, so a scheme with the same name in
    // another category or container is not taken by mistake. Gives 0 when the container or the
    // scheme is missing.
    ObjectId FindScheme(ObjectId master, const std::string& category, const std::string& container,
                        const std::string& name) {
        ObjectId kind = FindBelow(master, Category(master, category), container);
        return kind ? FindBelow(master, kind, "Scheme[@Name=" + name + "]") : 0;
    }
    // A rule's color: its stored name without the three-character position prefix.
    std::string RuleColor(ObjectId master, ObjectId rule) {
        std::string name = First(master, rule, "Name");
        // "1  Red" gives "Red". A name shorter than three characters is returned whole because
        // substr(3) would throw on it; a name of exactly three gives an empty color.
        return name.size() < 3 ? name : name.substr(3);
    }
};

bool Contains(const Strings& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

TEST_F(ExampleFilesTest, EveryBundledFileOpensUnmodified) {
    Strings opened;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Examples)) {
        std::string extension = entry.path().extension().string();
        // Other files in the folder are passed over. The comparison is exact, so an extension in
        // capitals would be passed over too.
        if (extension != ".fm" && extension != ".book") continue;
        std::string relative = std::filesystem::relative(entry.path(), Examples).string();
        ObjectId file = Open(relative);
        // A file that did not open has already been reported and has no flag to read. For a
        // document, the modified flag must still be 0 right after opening, which means that
        // loading it changed nothing that would need a save.
        if (file && extension == ".fm") {
            EXPECT_EQ(F_ApiGetInt(file, file, DocModified), 0) << relative;
        }
        opened.push_back(relative);
    }
    // Without this list the walk would pass on an empty folder. The explicit std::string gives the
    // braced list a single element type, which the loop needs.
    for (const std::string& expected : {MasterPath, TemplatePath, BookPath, std::string("book/Chapter2.fm")})
        EXPECT_TRUE(Contains(opened, expected)) << expected;
}

// The check a file must pass before the preferences accept it as the main
// settings document, step by step as the plug-in makes it.
TEST_F(ExampleFilesTest, MasterPassesTheMainSettingsStructureCheck) {
    ObjectId master = Open(MasterPath);
    ObjectId root = platform::FindElement(master, "/");
    // The later steps search below the element found by the step before, so a missing one ends the
    // test here instead of starting a search from id 0.
    ASSERT_NE(root, 0u);
    EXPECT_EQ(Tag(master, root), "ZOL_MainSettings");
    ObjectId categories = FindBelow(master, root, "SchemeCategories");
    ASSERT_NE(categories, 0u);
    ObjectId category = FindBelow(master, categories, "SchemeCategory");
    ASSERT_NE(category, 0u);
    ObjectId filters = FindBelow(master, category, "FilterSchemes");
    ASSERT_NE(filters, 0u);
    // The search starts at the parent of the filter container, so the coloring container has to
    // lie in that same category; one in another category does not count. The validation container
    // is looked up from the coloring one in the same way.
    ObjectId colorings = FindBelow(master, F_ApiGetId(master, filters, ElemParent), "ColoringSchemes");
    ASSERT_NE(colorings, 0u);
    EXPECT_NE(FindBelow(master, F_ApiGetId(master, colorings, ElemParent), "ValidationSchemes"), 0u);
    EXPECT_NE(FindBelow(master, root, "ColorList"), 0u);
    EXPECT_NE(FindBelow(master, root, "AttributeList"), 0u);
}

// The minimum is a lower bound on distinct scheme names, so schemes can be added to the examples
// without touching the table.
struct ContainerCase {
    const char* container;
    std::size_t minimumSchemes;
};

TEST_F(ExampleFilesTest, BothCategoriesHoldTheirThreeContainersWithSchemes) {
    ObjectId master = Open(MasterPath);
    const ContainerCase containers[] = {{"FilterSchemes", 2}, {"ColoringSchemes", 2}, {"ValidationSchemes", 1}};
    for (const char* name : {"Manuals", "Training"}) {
        ObjectId category = Category(master, name);
        ASSERT_NE(category, 0u) << name;
        EXPECT_EQ(F_ApiGetId(master, category, ElemParent), platform::FindElement(master, "SchemeCategories"));
        for (const ContainerCase& c : containers) {
            SCOPED_TRACE(std::string(name) + " " + c.container);
            ObjectId container = FindBelow(master, category, c.container);
            ASSERT_NE(container, 0u);
            // FindBelow accepts a match at any depth; comparing the parent pins the container to a
            // direct child of its category.
            EXPECT_EQ(F_ApiGetId(master, container, ElemParent), category);
            // Made anew for each container: a scheme name must be unique within its container but
            // may come back in another.
            std::set<std::string> names;
            for (ObjectId scheme : Children(master, container)) {
                EXPECT_EQ(Tag(master, scheme), "Scheme");
                std::string schemeName = First(master, scheme, "Name");
                EXPECT_TRUE(names.insert(schemeName).second) << "duplicate " << schemeName;
                EXPECT_FALSE(First(master, scheme, "Comment").empty());
                for (const char* option :
                     {"IncludeEDDDefaults", "SpaceDelimitedVals", "IgnoreCaseSensitivity", "ProcessAllFlows"}) {
                    Strings value = Values(master, scheme, option);
                    // The whole list is compared, so a missing option, a second value or another
                    // spelling such as "true" fails.
                    EXPECT_TRUE(value == Strings{"True"} || value == Strings{"False"}) << option;
                }
            }
            EXPECT_GE(names.size(), c.minimumSchemes);
        }
    }
}

// Conditions and entries name library attributes; coloring rules are stored as
// the scheme editor writes them: position prefix, style code, two switches.
TEST_F(ExampleFilesTest, SchemeContentIsStoredAsTheEditorWritesIt) {
    ObjectId master = Open(MasterPath);
    Strings library;
    for (ObjectId attribute : Children(master, platform::FindElement(master, "AttributeList")))
        library.push_back(First(master, attribute, "Name"));
    // Shared by both layouts: conditions that stand directly in a scheme and conditions inside a
    // coloring rule. A condition must name a library attribute and list at least one value.
    auto checkCondition = [&](ObjectId condition) {
        EXPECT_EQ(Tag(master, condition), "Attribute");
        EXPECT_TRUE(Contains(library, First(master, condition, "Name"))) << First(master, condition, "Name");
        EXPECT_FALSE(Values(master, condition, "Values").empty());
    };
    for (ObjectId element : MainFlowElements(master)) {
        if (Tag(master, element) != "Scheme") continue;
        // The tag of the parent decides how a scheme is read. Filter and validation schemes hold
        // their conditions directly, while coloring schemes hold rules that hold the conditions.
        std::string kind = Tag(master, F_ApiGetId(master, element, ElemParent));
        SCOPED_TRACE(kind + " " + First(master, element, "Name"));
        std::vector<ObjectId> children = Children(master, element);
        EXPECT_FALSE(children.empty());
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (kind != "ColoringSchemes") {
                checkCondition(children[i]);
                continue;
            }
            ObjectId rule = children[i];
            ASSERT_EQ(Tag(master, rule), "Rule");
            std::string position = std::to_string(i + 1);
            // The prefix is the position counted from 1, filled with spaces to three characters:
            // "1  " for the first rule, "10 " for the tenth. Rules moved or removed without
            // renumbering fail here.
            EXPECT_EQ(First(master, rule, "Name").substr(0, 3), position + std::string(3 - position.size(), ' '));
            int style = std::stoi(First(master, rule, "Style"));
            EXPECT_TRUE(style >= 0 && style <= 7) << style;
            for (const char* flag : {"MatchAll", "Override"})
                EXPECT_TRUE(Contains({"0", "1"}, First(master, rule, flag))) << flag;
            EXPECT_FALSE(Children(master, rule).empty());
            for (ObjectId condition : Children(master, rule)) checkCondition(condition);
        }
    }
}

// The attribute library edits values as the second attribute of `Attribute`.
TEST_F(ExampleFilesTest, LibraryListsTheBooksConditionalAttributesAndTheColorListIsMultiValued) {
    ObjectId master = Open(MasterPath);
    ObjectId library = platform::FindElement(master, "AttributeList");
    ASSERT_NE(library, 0u);
    Strings names;
    for (ObjectId attribute : Children(master, library)) {
        // The order counts as well as the names: with Values declared first, the list would differ
        // and the check would fail.
        EXPECT_EQ(DeclaredAttributes(master, attribute), (Strings{"Name", "Values"}));
        EXPECT_FALSE(Values(master, attribute, "Values").empty()) << First(master, attribute, "Name");
        names.push_back(First(master, attribute, "Name"));
    }
    // Compared as an ordered list, so a new library attribute has to be added here at its place,
    // and the chapters' Para definition has to declare it too.
    EXPECT_EQ(names, (Strings{"Product", "Audience", "Platform"}));
    for (ObjectId chapter : Chapters())
        for (const std::string& name : names)
            EXPECT_TRUE(Contains(DeclaredAttributes(chapter, platform::FindElement(chapter, "Para")), name)) << name;

    Strings colors = Values(master, platform::FindElement(master, "ColorList"), "Names");
    EXPECT_GT(colors.size(), 1u);
    // A set drops repeats, so its size equals that of the list only when no color occurs twice.
    EXPECT_EQ(std::set<std::string>(colors.begin(), colors.end()).size(), colors.size()) << "no color twice";
}

struct ColorCase {
    const char* category;
    const char* scheme;
    bool chaptersHaveEveryColor;  // false: the scheme shows the missing-color question
};

TEST_F(ExampleFilesTest, RuleColorsComeFromTheMasterListAndTheChapters) {
    ObjectId master = Open(MasterPath);
    std::vector<ObjectId> chapters = Chapters();
    Strings masterColors = Values(master, platform::FindElement(master, "ColorList"), "Names");
    // The flag is an exact expectation. For "Platforms", at least one chapter must lack at least
    // one of the rule colors, although the master list still holds them all. Adding the missing
    // colors to the chapters would break this case.
    const ColorCase cases[] = {{"Manuals", "Show everything", true},
                               {"Manuals", "Products", true},
                               {"Training", "Audience levels", true},
                               {"Training", "Platforms", false}};
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.scheme);
        ObjectId scheme = FindScheme(master, c.category, "ColoringSchemes", c.scheme);
        ASSERT_NE(scheme, 0u);
        // Starts true and turns false for good at the first color that some chapter lacks. A
        // scheme whose rules are all passed over below would count as true.
        bool everyChapterHasEveryColor = true;
        for (ObjectId rule : Children(master, scheme)) {
            std::string color = RuleColor(master, rule);
            // These two entries stand where a color name would but are not colors, so they are
            // looked up neither in the master list nor in the chapters.
            if (color == "<skip>" || color == "<refresh EDD>") continue;
            EXPECT_TRUE(Contains(masterColors, color)) << color;
            for (ObjectId chapter : chapters)
                everyChapterHasEveryColor &= F_ApiGetNamedObject(chapter, KindColor, color) != 0;
        }
        EXPECT_EQ(everyChapterHasEveryColor, c.chaptersHaveEveryColor);
    }
}

// The demo scheme: one rule for each thing coloring does.
TEST_F(ExampleFilesTest, ShowEverythingUsesEveryColoringFeature) {
    ObjectId master = Open(MasterPath);
    ObjectId scheme = FindScheme(master, "Manuals", "ColoringSchemes", "Show everything");
    ASSERT_NE(scheme, 0u);
    std::set<int> styles;
    std::set<std::string> colors, conditionValues;
    bool refreshUnderlines = false, overrides = false, matchesAll = false;
    // Name and value are kept as a pair, so a table row that carries the same value under a
    // different attribute does not count as a match.
    std::set<std::pair<std::string, std::string>> conditions;
    for (ObjectId rule : Children(master, scheme)) {
        int style = std::stoi(First(master, rule, "Style"));
        styles.insert(style);
        colors.insert(RuleColor(master, rule));
        // Both must hold for the same rule: a refresh rule with another style, next to a different
        // rule with style 3, does not set the flag.
        refreshUnderlines |= RuleColor(master, rule) == "<refresh EDD>" && style == 3;
        overrides |= First(master, rule, "Override") == "1";
        matchesAll |= First(master, rule, "MatchAll") == "1";
        for (ObjectId condition : Children(master, rule))
            for (const std::string& value : Values(master, condition, "Values")) {
                conditionValues.insert(value);
                conditions.insert({First(master, condition, "Name"), value});
            }
    }
    // Equality of sets: each style code from 0 to 7 must occur at least once, in any order, and no
    // other code may occur.
    EXPECT_EQ(styles, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(colors.count("<skip>"));
    EXPECT_TRUE(refreshUnderlines);
    EXPECT_TRUE(overrides);
    EXPECT_TRUE(matchesAll);
    EXPECT_TRUE(conditionValues.count("<any value>"));
    EXPECT_TRUE(conditionValues.count("<no value>"));

    bool matchesARow = false;
    for (ObjectId chapter : Chapters())
        for (ObjectId element : MainFlowElements(chapter))
            if (F_ApiGetInt(chapter, element, ElemType) == ElemTypeTableRow)
                for (const AttributeEntry& entry : F_ApiGetAttributes(chapter, element).entries)
                    for (const std::string& value : entry.values.items)
                        matchesARow |= conditions.count({entry.name, value}) > 0;
    EXPECT_TRUE(matchesARow) << "a rule names an attribute value that a table row carries";
}

struct PreferenceCase {
    const char* key;
    const char* value;
};

TEST_F(ExampleFilesTest, TemplateHoldsEveryPreferenceAtItsDefault) {
    ObjectId settingsTemplate = Open(TemplatePath);
    ObjectId root = platform::FindElement(settingsTemplate, "/");
    ASSERT_NE(root, 0u);
    EXPECT_EQ(Tag(settingsTemplate, root), "CV_Settings");
    EXPECT_EQ(Values(settingsTemplate, root, "Version1"), Strings{"1"});
    EXPECT_EQ(Values(settingsTemplate, root, "Version2"), Strings{"1"});
    ObjectId group = FindBelow(settingsTemplate, root, "SettingsGroupE");
    ASSERT_NE(group, 0u);
    // The order of this table matters, because the keys gathered from it are compared with the
    // declared attributes below. A new preference belongs here at the same position as in the
    // template's definition.
    const PreferenceCase defaults[] = {
        {"MainSettingsDocPath", "<None>"}, {"DefaultCategory", "<none>"},     {"ExternalCallDelimiter", "---"},
        {"DefaultValidationScheme", "<none>"}, {"AutoValidateAttrs", "0"}, {"ApplyStrikethroughText", "0"},
        {"ValRule1Active", "0"},           {"ValRule2Active", "0"},           {"ValRule3Active", "0"},
        {"ValRule4Active", "0"},           {"DefaultFilterType", "2"},        {"DefaultColoringScheme", "<none>"},
        {"Extra101", ""},                  {"Extra102", "0"}};
    Strings keys;
    for (const PreferenceCase& c : defaults) {
        // Compares the whole value list, so a preference with no value at all, or with more than
        // one, fails.
        EXPECT_EQ(Values(settingsTemplate, group, c.key), Strings{c.value}) << c.key;
        keys.push_back(c.key);
    }
    // Catches what the loop cannot: an attribute that the template declares but the table does not
    // list, or one declared in a different order.
    EXPECT_EQ(DeclaredAttributes(settingsTemplate, group), keys);

    // The bundled shared settings file is another plug-in's, with the same
    // root and an older KELM group version, so the first start adds KELM's group.
    ObjectId settings = Open("settings/Corvane/CV_Settings.fm");
    ObjectId settingsRoot = platform::FindElement(settings, "CV_Settings");
    EXPECT_EQ(DeclaredAttributes(settings, settingsRoot), DeclaredAttributes(settingsTemplate, root));
    EXPECT_EQ(platform::FindElement(settings, "SettingsGroupE"), 0u);
    EXPECT_NE(platform::FindElement(settings, "SettingsGroupQ"), 0u);
    // The template's Version2 is 1, so the shared file must hold a lower number such as 0. With no
    // value, at(0) throws and the test fails.
    EXPECT_LT(std::stoi(Values(settings, settingsRoot, "Version2").at(0)), 1);
}

TEST_F(ExampleFilesTest, BookHasConditionalContentATableAFootnoteAndCrossReferencesBetweenChapters) {
    std::vector<ObjectId> chapters = Chapters();
    ASSERT_GE(chapters.size(), 2u);
    std::set<std::string> componentPaths, attributesWithValues;
    // All paths are gathered before any reference is checked, so a reference from the first
    // chapter to a later one is already known.
    for (ObjectId chapter : chapters) componentPaths.insert(F_ApiGetString(chapter, chapter, PropName));
    bool conditionalRow = false, footnote = false;
    for (ObjectId chapter : chapters) {
        std::string path = F_ApiGetString(chapter, chapter, PropName);
        SCOPED_TRACE(path);
        for (ObjectId element : MainFlowElements(chapter)) {
            int type = F_ApiGetInt(chapter, element, ElemType);
            footnote |= type == ElemTypeFootnote;
            for (const AttributeEntry& entry : F_ApiGetAttributes(chapter, element).entries) {
                // An attribute without values makes nothing conditional, so it neither counts as
                // used nor makes its row a conditional one.
                if (entry.values.items.empty()) continue;
                attributesWithValues.insert(entry.name);
                conditionalRow |= type == ElemTypeTableRow;
            }
        }
        // Counted anew for each chapter: every chapter needs a reference of its own, and its
        // source must be a different component of this same book that exists on disk.
        int xrefs = 0;
        for (ObjectId x = F_ApiGetId(chapter, chapter, DocFirstXRef); x; x = F_ApiGetId(chapter, x, XRefNext)) {
            ++xrefs;
            std::string source = F_ApiGetString(chapter, x, XRefSourceFile);
            EXPECT_NE(source, path) << "a reference to another chapter";
            EXPECT_TRUE(componentPaths.count(source)) << source;
            EXPECT_EQ(F_ApiFileExists(source), 1) << source;
        }
        EXPECT_GT(xrefs, 0);
    }
    EXPECT_TRUE(conditionalRow) << "a table row carries attribute values";
    EXPECT_TRUE(footnote);
    for (const char* name : {"Product", "Audience", "Platform"}) EXPECT_TRUE(attributesWithValues.count(name)) << name;
}

// The paragraph format the definition of that tag names; nullptr when none.
const platform::model::ParagraphFormat* FormatOf(ObjectId doc, const std::string& tag) {
    // Goes from the document to the element definition and from there, by the format's name, to
    // the paragraph format. An unknown document or tag ends the chain with nullptr, so callers
    // assert before they read a field.
    const platform::model::Document* model = platform::model::FindDocument(doc);
    const platform::model::ElementDef* def = model ? platform::model::FindDef(*model, tag) : nullptr;
    return def ? platform::model::FindParagraphFormat(*model, def->format) : nullptr;
}

// Shown as a writer would read them: titles and report headings look like
// headings, notes like notes, and code keeps its lines.
TEST_F(ExampleFilesTest, TheBookAndTheReportShowTheirStructureInParagraphFormats) {
    bool code = false;
    for (ObjectId chapter : Chapters()) {
        SCOPED_TRACE(F_ApiGetString(chapter, chapter, PropName));
        const platform::model::ParagraphFormat* title = FormatOf(chapter, "Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->weight, "bold");
        // A size that is not set counts as 0 and fails; the note's indent below is treated the
        // same way.
        EXPECT_GE(title->size.value_or(0), 1400);
        const platform::model::ParagraphFormat* note = FormatOf(chapter, "Note");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->style, "italic");
        EXPECT_GT(note->indent.value_or(0), 0);
        const platform::model::ParagraphFormat* lines = FormatOf(chapter, "Code");
        ASSERT_NE(lines, nullptr);
        EXPECT_TRUE(lines->preformatted);
        EXPECT_EQ(lines->family, "monospace");
        // Each chapter must define the Code format, but a chapter need not contain a code block.
        // The flag makes sure that at least one does, so the line break check cannot be skipped
        // for the whole book.
        if (ObjectId element = platform::FindElement(chapter, "Code")) {
            code = true;
            EXPECT_NE(platform::ElementText(chapter, element).find('\n'), std::string::npos) << "a code block of lines";
        }
    }
    EXPECT_TRUE(code) << "a chapter holds a code block";
    ObjectId report = Open("install/CV_Plugin_Report_Template.fm");
    const platform::model::ParagraphFormat* heading = FormatOf(report, "Heading1");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->weight, "bold");
    EXPECT_GE(heading->size.value_or(0), 1400);
}

}  // namespace
