// The action codes passed between commands, engines and dialogs.
#pragma once

enum ActionCode : int {
    ActFilterDoc = 3,
    ActFilterBook = 4,
    ActColorSelection = 10,
    ActColorTableCell = 11,
    ActColorFootnote = 12,
    ActColorDoc = 13,
    ActColorBook = 14,
    ActUncolorDoc = 15,
    ActUncolorBook = 16,
    ActSetColoringScheme = 17,
    ActAutoValidate = 20,
    ActValidateSelection = 21,
    ActValidateDoc = 22,
    ActValidateBook = 23,
    ActSetValidationScheme = 24,
};
