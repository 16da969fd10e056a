#pragma once

class QComboBox;

// Makes the list of `box` drop down below it as a desktop drop-down list
// does, instead of opening over the box around its current entry (as the
// Fusion style has it for a box that cannot be typed into): rows as high as
// the list font's lines, at most ten of them visible, a scroll bar beyond.
// Above the box where there is no room below.
void OpenListBelow(QComboBox* box);
