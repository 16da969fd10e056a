#pragma once

class QComboBox;

// Makes the list of `box` drop down below it as a desktop drop-down list
// does, instead of opening over the box around its current entry (as the
// Fusion style has it for a box that cannot be typed into): rows as high as
// the list font's lines, at most ten of them visible, a scroll bar beyond.
// Above the box where there is no room below.
//
// The placement comes from the application's style (a proxy of it that
// answers the popup hint), so that no box needs a style of its own: a
// per-box style would make every box build its list at once, slowing
// start-up. Installed by the first call, or beforehand by
// UseDropDownListsBelowTheirBox.
void OpenListBelow(QComboBox* box);

// Installs that application style; the program calls it before making its
// windows, so that no widget has to be polished twice.
void UseDropDownListsBelowTheirBox();
