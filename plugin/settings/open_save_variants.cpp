#include "plugin/settings/open_save_variants.h"

#include "host/api.h"

namespace {

enum OpenVariant : int { ForComponent, ForReopen, ForQuiet, ForHidden, ForShown, OpenVariantCount };

struct OpenEntry {
    int code;
    int value[OpenVariantCount];
};

// Every question an interactive open could ask gets a fixed answer, so that
// the same kind of file always opens the same way. The entries are written in
// this order; the lock answer and the reference-file answer are written twice
// with the same value.
const OpenEntry OpenEntries[] = {
    {OpenParamShowChooser, {0, 0, 0, 0, 0}},
    {OpenParamUpdateInsetsAnswer, {0, 7, 7, 7, 7}},
    {OpenParamOpenViewOnlyAnswer, {1, 1, 1, 1, 1}},
    {OpenParamUpdateXRefsAnswer, {0, 7, 7, 7, 7}},
    {OpenParamRefFileAnswer, {1, 1, 1, 1, 1}},
    {OpenParamRefFileAnswer, {1, 1, 1, 1, 1}},
    {OpenParamTimestampAnswer, {1, 1, 1, 1, 1}},
    {OpenParamAlreadyOpenAnswer, {1, 1, 1, 1, 1}},
    {OpenParamLanguageAnswer, {1, 1, 1, 1, 1}},
    {OpenParamMissingFileAnswer, {1, 1, 1, 1, 1}},
    {OpenParamMakeVisible, {1, 1, 0, 0, 1}},
    {OpenParamNewUntitledCopy, {0, 0, 0, 1, 1}},
    {OpenParamReadOnly, {0, 0, 0, 0, 0}},
    {OpenParamBookComponentsAnswer, {0, 0, 0, 0, 0}},
    {OpenParamDontNotify, {1, 1, 1, 1, 1}},
    {OpenParamFileKind, {11, 11, 11, 11, 11}},
    {OpenParamLockAnswer, {3, 3, 3, 3, 3}},
    {OpenParamDisallowMif, {3, 3, 3, 3, 3}},
    {OpenParamDisallowPlainText, {3, 3, 3, 3, 3}},
    {OpenParamFontAnswer, {3, 3, 3, 3, 3}},
    {OpenParamLockAnswer, {3, 3, 3, 3, 3}},
};

constexpr int LeaveOnScreenAsOpened = -1;

// The on-screen state each variant forces after a successful open.
const int OnScreenAfterOpen[OpenVariantCount] = {LeaveOnScreenAsOpened, LeaveOnScreenAsOpened,
                                                 LeaveOnScreenAsOpened, 0, 1};

struct SaveEntry {
    int code;
    int value;
};

const SaveEntry SaveAsEntries[] = {
    {SaveParamShowChooser, 0}, {SaveParamAlertUser, 1},         {SaveParamOverwriteAnswer, 1},
    {SaveParamMode, 0},        {SaveParamUpdateLinksAnswer, 0}, {SaveParamLockAnswer, 2},
    {SaveParamFileFormat, 1},
};

// An entry the host does not offer is left out: the host would not use it.
void SetIntParam(PropValList* params, int code, int value) {
    const int index = F_ApiGetPropIndex(*params, code);
    if (index < 0) {
        return;
    }
    PropVal& entry = params->entries[static_cast<std::size_t>(index)];
    entry.type = PropTypeInt;
    entry.intValue = value;
}

ObjectId OpenAs(OpenVariant variant, const std::string& path) {
    PropValList params = F_ApiGetOpenDefaultParams();
    for (const OpenEntry& entry : OpenEntries) {
        SetIntParam(&params, entry.code, entry.value[variant]);
    }
    PropValList returned;
    const ObjectId doc = F_ApiOpen(path, params, &returned);
    const int onScreen = OnScreenAfterOpen[variant];
    if (doc != 0 && onScreen != LeaveOnScreenAsOpened) {
        F_ApiSetInt(doc, doc, DocIsOnScreen, onScreen);
    }
    return doc;
}

// A given document stands for its own file; the path counts only without one.
std::string FileOfDocOrPath(ObjectId doc, const std::string& path) {
    return doc != 0 ? F_ApiGetString(doc, doc, PropName) : path;
}

}  // namespace

ObjectId OpenComponentDoc(const std::string& path) { return OpenAs(ForComponent, path); }

ObjectId ReopenDoc(const std::string& path) { return OpenAs(ForReopen, path); }

ObjectId OpenDocQuiet(const std::string& path) { return OpenAs(ForQuiet, path); }

ObjectId OpenDocHidden(ObjectId doc, const std::string& path) {
    return OpenAs(ForHidden, FileOfDocOrPath(doc, path));
}

ObjectId OpenDocShown(ObjectId doc, const std::string& path) {
    return OpenAs(ForShown, FileOfDocOrPath(doc, path));
}

ObjectId SaveDocAs(ObjectId doc, const std::string& path) {
    PropValList params = F_ApiGetSaveDefaultParams();
    for (const SaveEntry& entry : SaveAsEntries) {
        SetIntParam(&params, entry.code, entry.value);
    }
    PropValList returned;
    return F_ApiSave(doc, path, params, &returned);
}

ObjectId SaveDocumentInPlace(ObjectId docOrBook) {
    if (docOrBook == 0) {
        return 0;
    }
    return F_ApiSimpleSave(docOrBook, F_ApiGetString(docOrBook, docOrBook, PropName), 0);
}
