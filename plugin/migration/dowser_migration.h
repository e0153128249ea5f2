// "Migrate Dowser Settings...": copies the filter, coloring and validation
// schemes of the other product's master settings document (the active
// document), and optionally its master attribute list, into a new scheme
// category of the team's main settings document, and saves the master and
// the local copy.
#pragma once

// Asks its three questions, checks the source and the main settings
// document, migrates and reports. A declined question, a failed check or a
// master that cannot be written leaves both main settings files as they
// were; completion is reported only when both were written.
void MigrateDowserSettings();
