// What the settings library, the attribute reader and the inter-client calls
// need of the host: definitions and formats imported from a template, an
// element group copied from one document over or after another's, attribute
// lists in declaration order, and documents and books found by id and path.
#include "tests/support/document_test.h"

namespace {

using testsupport::DocumentTest;

const char* const Template = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Root" type="container"/>
    <element-def tag="SettingsGroupE" type="container">
      <attribute name="AutoValidateAttrs" type="string"><default>false</default></attribute>
      <attribute name="DefaultScheme" type="string"><default>&lt;none&gt;</default></attribute>
      <attribute name="NewFlag" type="choice" required="yes"><choice>true</choice><choice>false</choice><default>true</default></attribute>
    </element-def>
    <element-def tag="Versions" type="container">
      <attribute name="Version1" type="integer"/>
    </element-def>
  </catalog>
  <formats>
    <color name="Teal"/>
    <condition name="Hidden" shown="no"/>
    <condition name="Review" shown="no"/>
    <marker-type name="Note"/>
  </formats>
  <flow name="A" main="yes">
    <element tag="Root" id="1">
      <element tag="Versions" id="2"><attribute name="Version1"><value>3</value></attribute></element>
      <element tag="SettingsGroupE" id="3"><attribute name="AutoValidateAttrs"><value>true</value></attribute></element>
    </element>
  </flow>
</document>
)";

const char* const OldSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Root" type="container"/>
    <element-def tag="SettingsGroupE" type="container">
      <attribute name="AutoValidateAttrs" type="string"/>
      <attribute name="DefaultScheme" type="string"/>
    </element-def>
    <element-def tag="OtherGroup" type="container" text="paragraph"/>
  </catalog>
  <formats>
    <condition name="Hidden" shown="yes"/>
  </formats>
  <flow name="A" main="yes">
    <element tag="Root" id="1">
      <element tag="SettingsGroupE" id="7"><attribute name="DefaultScheme"><value>Mine</value></attribute></element>
      <element tag="OtherGroup" id="8"><run color="Red">kept text</run></element>
    </element>
  </flow>
</document>
)";

class SettingsContractTest : public DocumentTest {
  protected:
    ObjectId First(ObjectId doc, const std::string& tag) { return platform::FindElement(doc, tag); }
    void SelectElement(ObjectId doc, ObjectId element) {
        ObjectId parent = F_ApiGetId(doc, element, ElemParent);
        F_ApiSetElementRange(doc, doc, DocElementSelection,
                             ElementRange{{parent, element, 0}, {parent, F_ApiGetId(doc, element, ElemNextSibling), 0}});
    }
    void SelectContentEnd(ObjectId doc, ObjectId element) {
        ElementLoc at{element, 0, F_ApiGetId(doc, element, ElemFirstChild) ? 0 : ObjEndOffset};
        F_ApiSetElementRange(doc, doc, DocElementSelection, ElementRange{at, at});
    }
    std::vector<std::string> AttributeNames(ObjectId doc, ObjectId element) {
        std::vector<std::string> names;
        for (const AttributeEntry& entry : F_ApiGetAttributes(doc, element).entries) names.push_back(entry.name);
        return names;
    }
};

TEST_F(SettingsContractTest, AttributeListsFollowTheDeclarationsWithEmptyValueLists) {
    ObjectId doc = OpenText("Template.fm", Template);
    ObjectId group = First(doc, "SettingsGroupE");
    AttributeDefList defs = F_ApiGetAttributeDefs(doc, F_ApiGetId(doc, group, ElemDefinition));
    AttributeList values = F_ApiGetAttributes(doc, group);
    ASSERT_EQ(defs.entries.size(), 3u);
    ASSERT_EQ(values.entries.size(), 3u);
    const char* names[] = {"AutoValidateAttrs", "DefaultScheme", "NewFlag"};
    const char* defaults[] = {"false", "<none>", "true"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(defs.entries[i].name, names[i]);
        EXPECT_EQ(values.entries[i].name, names[i]);
        EXPECT_EQ(defs.entries[i].defaults.items, std::vector<std::string>{defaults[i]});
    }
    EXPECT_EQ(values.entries[0].values.items, std::vector<std::string>{"true"});
    EXPECT_TRUE(values.entries[1].values.items.empty());
    EXPECT_TRUE(values.entries[2].values.items.empty());
    EXPECT_EQ(defs.entries[2].required, 1);
    EXPECT_EQ(defs.entries[2].type, AttrTypeChoice);
    EXPECT_EQ(defs.entries[2].choices.items, (std::vector<std::string>{"true", "false"}));
    // An element whose definition declares nothing has an empty list.
    EXPECT_TRUE(F_ApiGetAttributes(doc, First(doc, "Root")).entries.empty());
}

TEST_F(SettingsContractTest, ImportingATemplatesDefinitionsAndFormatsUpgradesTheSettingsFile) {
    ObjectId templ = OpenText("Template.fm", Template);
    ObjectId settings = OpenText("Settings.fm", OldSettings);
    EXPECT_EQ(F_ApiSimpleImportElementDefs(settings, templ, ImportElementDefsRemoveOverrides | ImportElementDefsNoNotify), 0);
    EXPECT_EQ(F_ApiSimpleImportFormats(settings, templ, ImportAllFormats), 0);
    EXPECT_EQ(F_ApiErrno(), 0);
    // The existing group now has the new attribute, and keeps its value.
    ObjectId group = First(settings, "SettingsGroupE");
    EXPECT_EQ(AttributeNames(settings, group), (std::vector<std::string>{"AutoValidateAttrs", "DefaultScheme", "NewFlag"}));
    EXPECT_EQ(F_ApiGetAttributes(settings, group).entries[1].values.items, std::vector<std::string>{"Mine"});
    // A definition only the template had can be made in the settings file.
    ObjectId versions = F_ApiNewElement(settings, F_ApiGetNamedObject(settings, KindElementDef, "Versions"),
                                        ElementLoc{First(settings, "Root"), 0, 0});
    ASSERT_NE(versions, 0u);
    EXPECT_EQ(AttributeNames(settings, versions), std::vector<std::string>{"Version1"});
    // Formats come along; a condition the file had keeps its own setting.
    EXPECT_NE(F_ApiGetNamedObject(settings, KindColor, "Teal"), 0u);
    EXPECT_NE(F_ApiGetNamedObject(settings, KindMarkerType, "Note"), 0u);
    EXPECT_EQ(F_ApiGetInt(settings, F_ApiGetNamedObject(settings, KindConditionFormat, "Review"), CondShown), 0);
    EXPECT_EQ(F_ApiGetInt(settings, F_ApiGetNamedObject(settings, KindConditionFormat, "Hidden"), CondShown), 1);
    // Overrides of the settings file are gone, its text is not.
    ObjectId other = First(settings, "OtherGroup");
    TextRange text = F_ApiGetTextRange(settings, other, ElemTextRange);
    EXPECT_NE(F_ApiGetTextPropVal(settings, text.begin, TextColor).idValue, F_ApiGetNamedObject(settings, KindColor, "Red"));
    EXPECT_EQ(platform::ElementText(settings, other), "kept text");
    // The template is unchanged.
    EXPECT_EQ(F_ApiGetInt(templ, templ, DocModified), 0);
}

// A template that no longer declares an attribute takes its values with it:
// the file still saves into one that opens again.
TEST_F(SettingsContractTest, AnAttributeTheImportedDefinitionDropsIsGoneAndTheFileStillOpens) {
    std::string narrower = Template;
    std::string declaration = R"(<attribute name="DefaultScheme" type="string"><default>&lt;none&gt;</default></attribute>)";
    narrower.erase(narrower.find(declaration), declaration.size());
    ObjectId templ = OpenText("Template.fm", narrower);
    ObjectId settings = OpenText("Settings.fm", OldSettings);
    ASSERT_EQ(F_ApiSimpleImportElementDefs(settings, templ, ImportElementDefsRemoveOverrides | ImportElementDefsNoNotify), 0);
    ObjectId group = First(settings, "SettingsGroupE");
    EXPECT_EQ(AttributeNames(settings, group), (std::vector<std::string>{"AutoValidateAttrs", "NewFlag"}));
    ASSERT_NE(F_ApiSimpleSave(settings, "", 0), 0u);
    ASSERT_EQ(F_ApiClose(settings, 0), 0);
    ObjectId reopened = F_ApiSimpleOpen(Path("Settings.fm"), 0);
    ASSERT_NE(reopened, 0u) << platform::LastFileError();
    EXPECT_EQ(AttributeNames(reopened, First(reopened, "SettingsGroupE")),
              (std::vector<std::string>{"AutoValidateAttrs", "NewFlag"}));
    // Declaring the attribute again does not bring the old value back.
    ASSERT_EQ(F_ApiSimpleImportElementDefs(reopened, OpenText("Full.fm", Template), ImportElementDefsRemoveOverrides), 0);
    AttributeList values = F_ApiGetAttributes(reopened, First(reopened, "SettingsGroupE"));
    ASSERT_EQ(values.entries.size(), 3u);
    EXPECT_TRUE(values.entries[1].values.items.empty());
}

TEST_F(SettingsContractTest, AGroupPastedOverAnotherDocumentsGroupReplacesIt) {
    ObjectId templ = OpenText("Template.fm", Template);
    ObjectId settings = OpenText("Settings.fm", OldSettings);
    SelectElement(templ, First(templ, "SettingsGroupE"));
    ASSERT_EQ(F_ApiCopy(templ, 0), 0);
    SelectElement(settings, First(settings, "SettingsGroupE"));
    ASSERT_EQ(F_ApiPaste(settings, 0), 0);
    ObjectId root = First(settings, "Root");
    ObjectId pasted = F_ApiGetId(settings, root, ElemFirstChild);
    EXPECT_EQ(Tag(settings, pasted), "SettingsGroupE");
    EXPECT_EQ(Tag(settings, F_ApiGetId(settings, pasted, ElemNextSibling)), "OtherGroup");
    EXPECT_EQ(El(settings, 7), 0u);
    AttributeList values = F_ApiGetAttributes(settings, pasted);
    // The settings file's own definition decides which attributes there are.
    ASSERT_EQ(values.entries.size(), 2u);
    EXPECT_EQ(values.entries[0].values.items, std::vector<std::string>{"true"});
    EXPECT_TRUE(values.entries[1].values.items.empty());
    // The template's element is untouched.
    EXPECT_EQ(F_ApiGetAttributes(templ, First(templ, "SettingsGroupE")).entries[0].values.items,
              std::vector<std::string>{"true"});
}

TEST_F(SettingsContractTest, AMissingGroupIsAppendedAsTheRootsLastChild) {
    ObjectId templ = OpenText("Template.fm", Template);
    ObjectId settings = OpenText("Settings.fm", OldSettings);
    ASSERT_EQ(F_ApiDelete(settings, First(settings, "SettingsGroupE")), 0);
    SelectElement(templ, First(templ, "SettingsGroupE"));
    ASSERT_EQ(F_ApiCopy(templ, 0), 0);
    ObjectId root = First(settings, "Root");
    SelectContentEnd(settings, root);
    ASSERT_EQ(F_ApiPaste(settings, 0), 0);
    ObjectId first = F_ApiGetId(settings, root, ElemFirstChild);
    EXPECT_EQ(Tag(settings, first), "OtherGroup");
    EXPECT_EQ(Tag(settings, F_ApiGetId(settings, first, ElemNextSibling)), "SettingsGroupE");
    // Saved and opened again, the merged file reads the same.
    ASSERT_NE(F_ApiSimpleSave(settings, "", 0), 0u);
    ASSERT_EQ(F_ApiClose(settings, 0), 0);
    ObjectId reopened = F_ApiSimpleOpen(Path("Settings.fm"), 0);
    ASSERT_NE(reopened, 0u);
    EXPECT_EQ(F_ApiGetAttributes(reopened, First(reopened, "SettingsGroupE")).entries[0].values.items,
              std::vector<std::string>{"true"});
}

TEST_F(SettingsContractTest, ARootWithoutChildrenTakesAPasteAtItsContentEnd) {
    ObjectId templ = OpenText("Template.fm", Template);
    ObjectId settings = OpenText("Settings.fm", OldSettings);
    ObjectId root = First(settings, "Root");
    while (ObjectId child = F_ApiGetId(settings, root, ElemFirstChild)) ASSERT_EQ(F_ApiDelete(settings, child), 0);
    SelectElement(templ, First(templ, "SettingsGroupE"));
    ASSERT_EQ(F_ApiCopy(templ, 0), 0);
    SelectContentEnd(settings, root);
    ASSERT_EQ(F_ApiPaste(settings, 0), 0);
    EXPECT_EQ(Tag(settings, F_ApiGetId(settings, root, ElemFirstChild)), "SettingsGroupE");
}

TEST_F(SettingsContractTest, IdsTellTheirKindAndOpenFilesAreFoundByPath) {
    ObjectId doc = OpenText("Template.fm", Template);
    ObjectId other = OpenText("Settings.fm", OldSettings);
    testsupport::WriteFile(Path("Manual.book"), R"(<?xml version="1.0" encoding="UTF-8"?>
<book version="1"><component path="Template.fm"/></book>
)");
    ObjectId book = F_ApiSimpleOpen(Path("Manual.book"), 0);
    ASSERT_NE(book, 0u);
    EXPECT_EQ(KindOfId(doc), KindDocument);
    EXPECT_EQ(KindOfId(book), KindBook);
    EXPECT_EQ(KindOfId(First(doc, "Root")), KindElement);
    EXPECT_EQ(KindOfId(F_ApiGetId(book, book, BookFirstComponent)), KindBookComponent);
    std::vector<std::string> docs;
    for (ObjectId d = F_ApiGetId(0, 0, SessFirstOpenDoc); d; d = F_ApiGetId(d, d, DocNextOpenDoc))
        docs.push_back(F_ApiGetString(d, d, PropName));
    EXPECT_EQ(docs, (std::vector<std::string>{Path("Template.fm"), Path("Settings.fm")}));
    EXPECT_EQ(F_ApiGetId(0, 0, SessFirstOpenBook), book);
    EXPECT_EQ(F_ApiGetId(book, book, BookNextOpenBook), 0u);
    EXPECT_EQ(F_ApiGetString(book, book, PropName), Path("Manual.book"));
    // Closing a book without saving leaves the documents open.
    EXPECT_EQ(F_ApiClose(book, 1), 0);
    EXPECT_EQ(F_ApiGetId(0, 0, SessFirstOpenBook), 0u);
    EXPECT_EQ(F_ApiGetString(other, other, PropName), Path("Settings.fm"));
    // A stale id reads as nothing, with an error.
    F_ApiClearErrno();
    EXPECT_EQ(F_ApiGetString(book, book, PropName), "");
    EXPECT_EQ(F_ApiErrno(), HostErrBadObject);
}

}  // namespace
