// Enter on a focused button presses it, as Space does, in every window: a
// keyboard user need not know which of the two keys a button takes.
#pragma once

// Starts the rule for the whole program; later calls do nothing.
void Press_Buttons_With_Enter();
