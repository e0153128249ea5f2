// The switches of the validation rules, held for the whole session: set from
// the local preferences and by inter-client calls. A switch is on only at 1.
#pragma once

extern int ValRule1Active;
extern int ValRule2Active;
extern int ValRule3Active;
extern int ValRule4Active;
// Strike through the text of elements with findings.
extern int ApplyStrikethroughText;

// All off, until the local preferences are read.
void ResetValidationSwitches();
