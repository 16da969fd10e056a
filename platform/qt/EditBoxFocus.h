#pragma once

class QLineEdit;

// Moves the focus into `edit` with its whole text selected, as a desktop edit
// box entered from the keyboard has it: what is typed next replaces the text.
// For the edit box a refusal points the user to. The selection holds while the
// window is activated again after the box that told of the refusal.
void focusWithTextSelected(QLineEdit* edit);
