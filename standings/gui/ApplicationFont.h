#pragma once

// Gives the whole application jansettle's window font ("ＭＳ Ｐゴシック" 12
// pixels, or an IPA Gothic font where it is missing): the window,
// its dialogs, the chart and the exported image alike. Call after the
// QApplication is made.
void UseJansettleFont();
