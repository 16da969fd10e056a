#pragma once

// Installs the program's style: the platform's style, except that
//  - a combo box's list drops down below the box as a desktop drop-down list
//    does, instead of opening over the box around its current entry (as the
//    Fusion style has it for a box that cannot be typed into);
//  - the overflow arrow every menu bar makes for itself is decoded only when
//    it is first drawn (the program's menus always fit their windows, so
//    never at all), not while the main window is made.
// One style for the whole application, so that no widget needs a style of
// its own: a per-widget style would make every combo box build its list at
// once, slowing start-up. The program calls it before making its windows,
// so that no widget has to be polished twice; later calls do nothing.
void useProgramStyle();
