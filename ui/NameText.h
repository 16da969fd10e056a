#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// Participant names are code page 932 bytes; combo boxes show them as
// Unicode and keep the stored bytes as item data.
QString NameForDisplay(const std::string& cp932Name);

// Text typed into the entry row as code page 932 bytes, for the checks. A
// character the code page cannot hold becomes "?", which no integer contains.
std::string TypedTextBytes(const QString& text);
