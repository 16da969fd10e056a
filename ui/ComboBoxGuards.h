#pragma once

class QComboBox;

// The mouse wheel over a combo box changes its selection only while the box
// has the focus; over any other combo box it does nothing (and does not move
// the focus there either).
void ignoreWheelUnlessFocused(QComboBox* box);

// Typing a letter selects nothing in this box, with or without modifiers,
// whether its list is open or not. Space still opens the list.
void switchOffTypeAhead(QComboBox* box);
