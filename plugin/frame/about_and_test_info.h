// The Test and About commands.
#pragma once

// Shows the ids of the active document (or book) and of its selected element.
void ShowTestInfo();
// Shows the plug-in's version, date, licence and support address.
void ShowAbout();
