// The plug-in's menus, commands and separators, and their places in the
// host's document, book and context menus.
#pragma once

// Defines the nine menus, the 21 commands and the two separators, in that order.
void DefineMenusAndCommands();
// Places what DefineMenusAndCommands made into the host's menus.
void PlaceMenusAndCommands();
