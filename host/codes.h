// Numeric codes of the host API: object kinds, property codes, parameter
// codes, notification numbers, alert kinds and error numbers.
#pragma once

#include "host/records.h"

#if defined(__GNUC__)
#define KELM_HOST_EXPORT __attribute__((visibility("default")))
#else
#define KELM_HOST_EXPORT
#endif

// --- Object kinds (of object ids, and named-object kinds) ------------------
enum ObjectKind : int {
    KindSession = 0,
    KindBook = 2,
    KindBookComponent = 3,
    KindDocument = 4,
    KindFlow = 12,
    KindParagraph = 13,
    KindTable = 14,
    KindTableRow = 15,
    KindTableCell = 16,
    KindFootnote = 17,
    KindCrossRef = 18,
    KindTextFrame = 19,
    KindBodyPage = 20,
    KindMasterPage = 21,
    KindReferencePage = 22,
    KindMarker = 24,
    KindCommand = 30,
    KindConditionFormat = 34,
    KindColor = 35,
    KindElementDef = 41,
    KindElement = 42,
    KindDialogResource = 43,  // F_ApiOpenResource kind; also the kind of dialog ids
    KindDialogItem = 44,
    KindMenu = 55,
    KindMenuSeparator = 57,
    KindMarkerType = 66,
};

// The kind of an id the host issued, also after its object is gone; 0 for
// 0 and for a number the host never issued. The host keeps the kind of every
// id in its object table.
KELM_HOST_EXPORT int KindOfId(ObjectId id);

// --- Session properties (object 0) ---------------------------------------
enum SessionProp : int {
    SessActiveDoc = 51,
    SessActiveBook = 52,
    SessFirstOpenDoc = 53,
    SessFirstOpenBook = 54,
    SessSettingsDir = 87,  // string; ends with a path separator
    // A code of this host's own: the rules of the plug-in's active coloring
    // scheme, which the plug-in publishes for the host's pages to show. One
    // string a rule: its color, style, "match all" and "override" numbers,
    // then each attribute as its name and each value after ColoringLegendValue,
    // the fields separated by ColoringLegendField.
    SessColoringLegend = 9101,  // strings
    // A code of this host's own: why the last file the host failed to open,
    // read or write failed, as the system says it ("No space left on device"),
    // after the file's path and ": "; "" before any failure. Read only.
    SessLastFileError = 9102,  // string
};
constexpr char ColoringLegendField = '\t';
constexpr char ColoringLegendValue = '\x1f';

// --- Common properties ------------------------------------------------------
enum CommonProp : int {
    PropName = 20,         // full path of a document/book/component; tag of a definition; name of a flow, color, condition, marker type
    PropUniqueId = 21,     // element unique id (int)
    PropLabel = 30,        // document window title; dialog title and item label
};

// --- Document properties ----------------------------------------------------
enum DocProp : int {
    DocTitleFixed = 32,        // set to 1 by report writers; stored, no effect
    DocWindowLeft = 33,        // window geometry, in host order: x, y, width, height
    DocWindowTop = 34,
    DocWindowWidth = 35,
    DocWindowHeight = 36,
    DocIsOnScreen = 110,       // 1 shown, 0 hidden
    DocTextSelection = 109,    // text range
    DocNextOpenDoc = 111,
    DocFirstTable = 120,
    DocFirstFlow = 121,
    DocFirstXRef = 117,
    DocModified = 131,
    DocViewOnlySetting = 133,  // stored, no effect
    DocShowAllConditions = 155,
    DocCurrentPage = 236,
    DocSetting382 = 382,       // stored, no effect
    DocSetting383 = 383,
    DocSetting388 = 388,
    DocMainFlow = 422,
    DocSetting1484 = 1484,     // on a document: stored, no effect
    DocElementSelection = 1494,  // element range
    // A code of this host's own: a stamp of the document's file as it is on
    // disk at the time of the call (its size and a hash of its bytes), so that
    // a plug-in can tell whether someone saved the file since it looked.
    // "" when the document has no file or the file cannot be read. Read only.
    DocFileStamp = 9201,  // string
};

// --- Book and component properties -------------------------------------------
enum BookProp : int {
    BookNextOpenBook = 490,
    BookFirstComponent = 491,
    ComponentNext = 527,
    ComponentRemovalMark = 532,  // text property of a component, kept in the book file
};

// --- Flows, paragraphs, frames, pages --------------------------------------------
enum FlowProp : int {
    FlowNext = 1162,
    FlowRootElement = 1509,
};

enum TextObjectProp : int {
    ObjFirstParagraph = 972,   // of a footnote, table cell, table title or flow
    ObjLastParagraph = 973,
    ParagraphNext = 974,
    ParagraphInFrame = 1001,   // the text frame that holds a paragraph
    FrameParent = 774,
    FramePage = 880,
};

// --- Elements and element definitions ------------------------------------------------
enum ElementProp : int {
    ElemTextRange = 1071,
    ElemBeginsWithAnchor = 1484,  // 1 when the element's text starts with an anchor character
    ElemDefinition = 1621,        // set to itself to re-apply the definition's formatting
    ElemParent = 1622,
    ElemFirstChild = 1623,
    ElemPrevSibling = 1625,
    ElemNextSibling = 1626,
    ElemObject = 1630,            // the table, row, cell, footnote, marker or cross-reference an element formats
    ElemType = 1636,
};

enum ElementType : int {
    ElemTypeContainer = 1,
    ElemTypeCrossRef = 3,
    ElemTypeFootnote = 5,
    ElemTypeMarker = 6,
    ElemTypeTable = 8,
    ElemTypeTableTitle = 9,
    ElemTypeTableHeading = 10,
    ElemTypeTableBody = 11,
    ElemTypeTableFooting = 12,
    ElemTypeTableRow = 13,
    ElemTypeTableCell = 14,
};

// --- Text properties (read at a location, set over a range) ----------------------
enum TextProp : int {
    TextUnderlining = 608,  // 0 none, 1 single, 2 double, 3 numeric
    TextStrikethrough = 609,
    TextOverline = 610,
    TextChangeBar = 611,
    TextColor = 751,        // id of a color (KindColor)
    TextInConditions = 1150,  // int list of condition-format ids; also a table-row property
};

enum UnderlineStyle : int { UnderlineNone = 0, UnderlineSingle = 1, UnderlineDouble = 2, UnderlineNumeric = 3 };

// --- Conditions, markers, cross-references, tables ------------------------------
enum ConditionProp : int { CondShown = 1139 };

enum MarkerProp : int {
    MarkerText = 1025,
    MarkerTypeOf = 1027,  // id of a marker type (KindMarkerType)
};

enum CrossRefProp : int {
    XRefSourceFile = 1070,
    XRefNext = 1072,
};

enum TableProp : int {
    TableNext = 1337,
    TableFirstRow = 1338,
    TableTitlePosition = 1289,  // 0 none, 1 above, 2 below
    RowNext = 1245,
    RowTable = 1246,
    RowConditionable = 2170,    // id: non-zero for a row that can carry conditions
};

enum TitlePosition : int { TitleNone = 0, TitleAbove = 1, TitleBelow = 2 };

// --- Dialog items -----------------------------------------------------------------
enum DialogItemProp : int {
    ItemText = 1701,
    ItemState = 1702,      // check box / radio on (1); selected index of a list or pop-up (-1 none)
    ItemLabels = 1703,     // entries of a list or pop-up
    DialogIsDoubleClick = 1706,
    ItemEnabled = 1708,
    ItemVisible = 1713,
};

// Returned with F_ApiReturnValue from F_ApiDialogEvent to keep a modal dialog open.
constexpr int KeepDialogOpen = -10000;
// Item number of the event that closes a dialog.
constexpr int DialogClosingItem = -1;

// --- Alerts, choosers ---------------------------------------------------------------
enum AlertKind : int { AlertPlainMessage = 3, AlertYesNo = 4 };
enum ChooseMode : int { ChooseModeFile = 0, ChooseModeFolder = 3 };

// --- Notifications ---------------------------------------------------------------
enum Notification : int {
    NotifyAfterOpen = 11,
    NotifyInterClientCall = 13,     // text = call string; result by F_ApiReturnValue
    NotifyBeforeQuit = 26,
    NotifyAfterSave = 40,
    NotifyElementInserted = 53,     // number = element
    NotifyAttributesEdited = 55,    // the selected element's attributes were edited
    NotifyElementPasted = 57,       // number = element
    NotifyElementRetagged = 59,     // number = element
    NotifyAttributeChanged = 63,    // text = attribute name, number = element
};

// --- Open parameters (F_ApiGetOpenDefaultParams / F_ApiOpen) ------------------
// Most are answers to questions an interactive open could ask; this host never
// asks them, but keeps the entries so that callers can set them.
enum OpenParam : int {
    OpenParamShowChooser = 2,        // 0: never show a file chooser
    OpenParamOpenViewOnlyAnswer = 3,
    OpenParamMakeVisible = 5,        // 1 shown, 0 hidden
    OpenParamFontAnswer = 14,
    OpenParamLockAnswer = 15,
    OpenParamUpdateXRefsAnswer = 17,
    OpenParamUpdateInsetsAnswer = 18,
    OpenParamMissingFileAnswer = 19,
    OpenParamAlreadyOpenAnswer = 22,
    OpenParamRefFileAnswer = 23,
    OpenParamFileKind = 24,
    OpenParamLanguageAnswer = 25,
    OpenParamTimestampAnswer = 28,
    OpenParamNewUntitledCopy = 29,   // 1: a new untitled document made from the file on disk, never an open original
    OpenParamBookComponentsAnswer = 30,
    OpenParamDisallowMif = 35,
    OpenParamDisallowPlainText = 36,
    OpenParamDontNotify = 40,
    OpenParamReadOnly = 42,
};

// --- Save parameters (F_ApiGetSaveDefaultParams / F_ApiSave) -------------------
enum SaveParam : int {
    SaveParamMode = 1,
    SaveParamShowChooser = 2,
    SaveParamOverwriteAnswer = 3,
    SaveParamFileFormat = 4,
    SaveParamLockAnswer = 5,
    SaveParamAlertUser = 6,
    SaveParamUpdateLinksAnswer = 12,
};

// --- Book update parameters (F_ApiGetUpdateBookDefaultParams / F_ApiUpdateBook) ---
// Options of an update; this host has no numbering or generated files to
// update, so it keeps the entries (all 0 by default) for callers to set.
enum UpdateBookParam : int {
    UpdateParamOption4 = 4,
    UpdateParamOption7 = 7,
    UpdateParamOption8 = 8,
    UpdateParamOption9 = 9,
    UpdateParamOption10 = 10,
    UpdateParamOption11 = 11,
    UpdateParamOption12 = 12,
};

// --- Find parameters ---------------------------------------------------------------
enum FindParam : int {
    FindConditionTags = 13,  // string list of condition names
};

// --- Import flags ---------------------------------------------------------------------
constexpr int ImportElementDefsRemoveOverrides = 0x8;
constexpr int ImportElementDefsNoNotify = 0x1;
constexpr int ImportAllFormats = 0xC3FF;

// --- Host error numbers ---------------------------------------------------------
enum HostError : int {
    HostErrNone = 0,
    HostErrBadObject = -2,
    HostErrBadProperty = -3,
    HostErrBadValue = -4,
    HostErrFileNotFound = -10,
    HostErrBadFile = -11,
    HostErrSaveFailed = -12,
    HostErrNotStructured = -20,
    HostErrCannotInsert = -21,
    HostErrClipboardEmpty = -22,
    HostErrNotFound = -95,  // find: nothing (more) found
};
