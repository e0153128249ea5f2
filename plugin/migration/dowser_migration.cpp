#include "plugin/migration/dowser_migration.h"

#include <string>

#include "host/api.h"
#include "plugin/editors/editor_dialogs.h"
#include "plugin/editors/scheme_editor.h"
#include "plugin/services/messages.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_paths.h"
#include "plugin/settings/settings_strings.h"

namespace {

const char* const IntroQuestion =
    "This function is designed to migrate scheme and attribute settings from a Dowser(TM) master settings file into "
    "an KELM main settings file. For this function to work properly, you must currently have a Dowser master "
    "settings file open and active, and a valid KELM main settings file specified in your preferences.\n\nThe "
    "schemes migrated from the Dowser settings will be placed in a \"Dowser\" category in the KELM main settings "
    "file specified in your preferences. You will be able to see it afterwards when you open the scheme editor.\n\n"
    "This is generally a one-time task. Are you sure you want to continue?";
const char* const MasterAttributesQuestion =
    "While migrating data, would you like to include the master attribute list from Dowser? If the list contains "
    "attributes that currently appear in your KELM attribute library, any new values will be appended to the values "
    "you already have.";
const char* const LastChanceWithAttributes =
    "You have chosen to migrate schemes and the master attributes. This is your last chance to back out. Are you "
    "sure you want to continue?";
const char* const LastChanceWithoutAttributes =
    "You have chosen to migrate schemes, but not the master attributes. This is your last chance to back out. Are "
    "you sure you want to continue?";
const char* const NoActiveDocumentMessage =
    "You must have valid Dowser master settings document open and in front before running this command. There is "
    "currently no document active.\n\n Please open a valid file and try again.";
const char* const NotDowserMessage =
    "The active document does not appear to be a Dowser master settings document. Please open a valid file and try "
    "again.";
const char* const MainSettingsUnopenedMessage =
    "KELM was unable to open a valid main settings file. Check the file specification in your preferences.\n\nThis "
    "process will abort.";
const char* const MainSettingsDamagedMessage =
    "Something appears to be wrong with the KELM main settings file specified in your preferences. It may be "
    "corrupt. Please check the file specification and contact Corvane for assistance.\n\nThis process will abort.";

const char* const CategoryBaseName = "Dowser";
// The other product's rule color that removes coloring, in any letter case.
const char* const UncolorMarker = "--Uncolor--";
const char* const RefreshColor = "<refresh EDD>";
// Three characters in front of a new rule's color, which RenumberRules
// replaces with the rule's position.
const char* const RulePlaceholder = "Hi!";
const char* const MigratedComment = "Scheme migrated from Dowser.";
// The scheme options the other product does not know, all off.
const char* const SchemeOptions[] = {"SpaceDelimitedVals", "IncludeEDDDefaults", "IgnoreCaseSensitivity",
                                     "ProcessAllFlows"};

const char* const NameAttribute = "Name";
const char* const ValuesAttribute = "Values";

// What one run migrated, in the order the completion report names it.
struct MigratedCounts {
    unsigned filter = 0;
    unsigned coloring = 0;
    unsigned validation = 0;
    unsigned masterAttributes = 0;
};

// Copies what a source scheme holds into the new scheme of the main settings.
using ContentCopy = void (*)(ObjectId source, ObjectId from, ObjectId to);

// One kind of scheme: where the other product keeps it, where it goes, how
// its content is copied and where it is counted.
struct SchemeKind {
    const char* sourceContainer;
    const char* sourceScheme;
    const char* targetContainer;
    ContentCopy copyContent;
    unsigned MigratedCounts::*count;
};

template <typename Visit>
void ForEachChild(ObjectId doc, ObjectId parent, Visit visit) {
    for (ObjectId child = F_ApiGetId(doc, parent, ElemFirstChild); child != 0;
         child = F_ApiGetId(doc, child, ElemNextSibling)) {
        visit(child);
    }
}

std::string FirstValue(ObjectId doc, ObjectId element, const std::string& attribute) {
    std::string value;
    GetAttributeValue(doc, element, attribute, &value);
    return value;
}

StringList AllValues(ObjectId doc, ObjectId element, const std::string& attribute) {
    StringList values;
    GetAttributeValues(doc, element, attribute, -1, &values, 0);
    return values;
}

// The child with that tag whose Name is exactly `name`; 0 when none. A name
// is never taken as a pattern, so "*" finds only "*".
ObjectId FindNamedChild(ObjectId doc, ObjectId parent, const std::string& tag, const std::string& name) {
    ObjectId found = 0;
    ForEachChild(doc, parent, [&](ObjectId child) {
        if (found == 0 && GetElementTag(doc, child) == tag && FirstValue(doc, child, NameAttribute) == name) {
            found = child;
        }
    });
    return found;
}

// Every child of `from` becomes an Attribute of `to`: its name and values.
void CopyConditions(ObjectId source, ObjectId from, ObjectId to) {
    ForEachChild(source, from, [&](ObjectId child) {
        const ObjectId attribute = NewNamedElementAtEnd(MainSettingsDoc, to, "Attribute", "");
        if (attribute == 0) {
            return;
        }
        SetAttributeValues(MainSettingsDoc, attribute, NameAttribute, -1, AllValues(source, child, "AttributeName"));
        SetAttributeValues(MainSettingsDoc, attribute, ValuesAttribute, -1,
                           AllValues(source, child, "AttributeValues"));
    });
}

std::string MigratedColor(const std::string& color) {
    return StrEqualNoCase(color, UncolorMarker) == 1 ? std::string(RefreshColor) : color;
}

// Every child of `from` is a rule: its color, style, switches and
// conditions; the rules are numbered at the end, as the editor shows them.
void CopyRules(ObjectId source, ObjectId from, ObjectId scheme) {
    ForEachChild(source, from, [&](ObjectId sourceRule) {
        const std::string name = RulePlaceholder + MigratedColor(FirstValue(source, sourceRule, "RuleColor"));
        const ObjectId rule = NewNamedElementAtEnd(MainSettingsDoc, scheme, "Rule", name);
        if (rule == 0) {
            return;
        }
        SetAttributeValue(MainSettingsDoc, rule, "Style", FirstValue(source, sourceRule, "RuleStyle"));
        SetAttributeValue(MainSettingsDoc, rule, "MatchAll", FirstValue(source, sourceRule, "MatchAll"));
        SetAttributeValue(MainSettingsDoc, rule, "Override", FirstValue(source, sourceRule, "IsOverride"));
        CopyConditions(source, sourceRule, rule);
    });
    RenumberRules(scheme);
}

const SchemeKind SchemeKinds[] = {
    {"FilterSchemes", "FilterScheme", "FilterSchemes", CopyConditions, &MigratedCounts::filter},
    {"ColorizerSchemes", "ColorizerScheme", "ColoringSchemes", CopyRules, &MigratedCounts::coloring},
    {"ValidationSchemes", "ValidationScheme", "ValidationSchemes", CopyConditions, &MigratedCounts::validation},
};

ObjectId NewMigratedScheme(ObjectId container, const std::string& name) {
    const ObjectId scheme = NewNamedElementAtEnd(MainSettingsDoc, container, "Scheme", name);
    if (scheme == 0) {
        return 0;
    }
    for (const char* option : SchemeOptions) {
        SetAttributeValue(MainSettingsDoc, scheme, option, "False");
    }
    SetAttributeValue(MainSettingsDoc, scheme, "Comment", MigratedComment);
    return scheme;
}

// The kind's container in the category, and in it each source scheme of the
// kind's tag; other children of the source container are not schemes. A
// container the main settings cannot hold leaves the kind out.
void MigrateSchemesOfKind(ObjectId source, ObjectId category, const SchemeKind& kind, MigratedCounts* counts) {
    const ObjectId container = NewNamedElementAtEnd(MainSettingsDoc, category, kind.targetContainer, "");
    const ObjectId sourceContainer = FindSettingsElement(source, 0, kind.sourceContainer, "*", "*", "Main");
    if (container == 0 || sourceContainer == 0) {
        return;
    }
    ForEachChild(source, sourceContainer, [&](ObjectId sourceScheme) {
        if (GetElementTag(source, sourceScheme) != kind.sourceScheme) {
            return;
        }
        const ObjectId scheme = NewMigratedScheme(container, FirstValue(source, sourceScheme, "SchemeName"));
        if (scheme == 0) {
            return;
        }
        ++(counts->*kind.count);
        kind.copyContent(source, sourceScheme, scheme);
    });
}

// "Dowser", or the first of "Dowser2", "Dowser3"... that no category has.
std::string FreeCategoryName(ObjectId categories) {
    std::string name = CategoryBaseName;
    for (unsigned number = 2; FindNamedChild(MainSettingsDoc, categories, "SchemeCategory", name) != 0; ++number) {
        name = CategoryBaseName + std::to_string(number);
    }
    return name;
}

void MigrateSchemes(ObjectId source, ObjectId categories, MigratedCounts* counts) {
    const ObjectId category =
        NewNamedElementAtEnd(MainSettingsDoc, categories, "SchemeCategory", FreeCategoryName(categories));
    if (category == 0) {
        return;
    }
    for (const SchemeKind& kind : SchemeKinds) {
        MigrateSchemesOfKind(source, category, kind, counts);
    }
}

// Appends, in order, each value the list does not hold yet; exact comparison.
void AppendMissingValues(StringList* values, const StringList& added) {
    for (const std::string& value : added.items) {
        if (FindStringInList(*values, value, 1) < 0) {
            AppendString(values, value);
        }
    }
}

// Each master attribute joins the library: its new values appended to an
// attribute of the same name, or as a new attribute at the end.
void MergeMasterAttributes(ObjectId source, MigratedCounts* counts) {
    const ObjectId masterList = FindSettingsElement(source, 0, "MasterAttributeList", "*", "*", "Main");
    const ObjectId library = LibraryElement(MainSettingsDoc);
    if (masterList == 0 || library == 0) {
        return;
    }
    ForEachChild(source, masterList, [&](ObjectId master) {
        const std::string name = FirstValue(source, master, NameAttribute);
        const StringList valid = AllValues(source, master, "ValidValues");
        ObjectId attribute = FindNamedChild(MainSettingsDoc, library, "Attribute", name);
        StringList values;
        if (attribute != 0) {
            values = AllValues(MainSettingsDoc, attribute, ValuesAttribute);
        } else {
            attribute = NewNamedElementAtEnd(MainSettingsDoc, library, "Attribute", name);
        }
        if (attribute == 0) {
            return;
        }
        ++counts->masterAttributes;
        AppendMissingValues(&values, valid);
        SetAttributeValues(MainSettingsDoc, attribute, ValuesAttribute, -1, values);
    });
}

// The three questions; 1 to go on, with *includeAttributes the answer to the
// second.
int UserConfirmsMigration(int* includeAttributes) {
    *includeAttributes = 0;
    if (AskYesNo(IntroQuestion) != 1) {
        return 0;
    }
    *includeAttributes = AskYesNo(MasterAttributesQuestion);
    return AskYesNo(*includeAttributes == 1 ? LastChanceWithAttributes : LastChanceWithoutAttributes);
}

// The active document when it is the other product's master settings
// document; otherwise 0, and the user was told why.
ObjectId DowserSource() {
    const ObjectId source = F_ApiGetId(0, 0, SessActiveDoc);
    if (source == 0) {
        ShowMessage(NoActiveDocumentMessage);
        return 0;
    }
    if (FindSettingsElement(source, 0, "MasterSettings", "*", "*", "Main") == 0) {
        ShowMessage(NotDowserMessage);
        return 0;
    }
    return source;
}

std::string CompletionReport(const MigratedCounts& counts) {
    // The text names the category "Dowser" also when it got a number.
    return "Migration complete.  Schemes migrated:\n\nFilter:  " + std::to_string(counts.filter) +
           "\nColoring:  " + std::to_string(counts.coloring) + "\nValidation:  " + std::to_string(counts.validation) +
           "\n\nMaster attributes migrated:  " + std::to_string(counts.masterAttributes) +
           "\n\nYou can see the migrated schemes by opening the scheme editor and looking under the Dowser category.";
}

// The team shares the master: the user must know that nothing was kept.
void ReportMasterNotSaved() {
    ShowMessage(" The migrated schemes could not be saved to the master main settings file:\n\n" + MainSettingsPath +
                "\n\nNothing was migrated: neither the master nor your local copy was written. Check that the file "
                "is writable and that no one else has it open, then run the migration again.");
}

// Both files, the master first; completion is told only when both hold the
// result. The document is closed either way, unsaved changes dropped.
void SaveMigration(const MigratedCounts& counts) {
    const MainSettingsSaved saved = SaveMasterAndLocalCopy();
    if (saved == MainSettingsSaved::Neither) {
        ReportMasterNotSaved();
    } else if (saved == MainSettingsSaved::Both) {
        ShowMessage(CompletionReport(counts));
    }
    CloseMainSettingsDoc();
}

}  // namespace

void MigrateDowserSettings() {
    // Saving would write the scheme editor's unfinished changes with the
    // migration, and closing would throw them away.
    if (RefuseWhileMainSettingsHeld() == 1) {
        return;
    }
    int includeAttributes = 0;
    if (UserConfirmsMigration(&includeAttributes) != 1) {
        return;
    }
    const ObjectId source = DowserSource();
    if (source == 0) {
        return;
    }
    const int opened = MainSettingsDoc == 0 ? 1 : 0;
    if (opened == 1) {
        MainSettingsDoc = OpenMainSettingsDoc(0);
    }
    if (MainSettingsDoc == 0) {
        ShowMessage(MainSettingsUnopenedMessage);
        return;
    }
    const ObjectId categories = FindSettingsElement(MainSettingsDoc, 0, "SchemeCategories", "*", "*", "Main");
    if (categories == 0) {
        ShowMessage(MainSettingsDamagedMessage);
        if (opened == 1) {
            CloseMainSettingsDoc();
        }
        return;
    }
    MigratedCounts counts;
    MigrateSchemes(source, categories, &counts);
    if (includeAttributes == 1) {
        MergeMasterAttributes(source, &counts);
    }
    SaveMigration(counts);
}
