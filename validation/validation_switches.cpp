#include "validation/validation_switches.h"

int ValRule1Active = 0;
int ValRule2Active = 0;
int ValRule3Active = 0;
int ValRule4Active = 0;
int ApplyStrikethroughText = 0;
