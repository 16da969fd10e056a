#pragma once

// Gives the whole application jansettle's window font ("ＭＳ Ｐゴシック" 12
// pixels, mapped to the IPA Gothic fonts where it is missing): the window,
// its dialogs, the chart and the exported image alike. Call after the
// QApplication is made.
void UseJansettleFont();
