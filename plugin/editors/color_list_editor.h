// The master color list editor: the color names that coloring rules may use,
// edited in the kit's list editor and saved to the master main settings file.
#pragma once

// Runs the "Colors..." command. The local copy of the settings is left as it
// is; the next start-up copies the master.
void OpenColorListEditor();
