#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// Participant names are code page 932 bytes; combo boxes show them as
// Unicode and keep the stored bytes as item data.
QString nameForDisplay(const std::string& cp932Name);
