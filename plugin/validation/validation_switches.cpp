#include "plugin/validation/validation_switches.h"

int ValRule1Active;
int ValRule2Active;
int ValRule3Active;
int ValRule4Active;
int ApplyStrikethroughText;

void ResetValidationSwitches() {
    ValRule1Active = 0;
    ValRule2Active = 0;
    ValRule3Active = 0;
    ValRule4Active = 0;
    ApplyStrikethroughText = 0;
}
