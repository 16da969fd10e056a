#pragma once

class QComboBox;

// Makes the list of `box` drop down below it as a desktop drop-down list
// does: rows as high as the list font's lines, at most ten of them visible,
// a scroll bar beyond. Above the box where there is no room below.
//
// The placement comes from the program's style (useProgramStyle), which the
// first call installs if the program has not done so beforehand.
void openListBelow(QComboBox* box);
