#pragma once

#include <string>

// Linux stand-ins for the Windows folders a bare INI file name can be looked
// up in. Both results end in "/".

// The system-wide configuration folder, "/etc/" (in place of the Windows
// directory).
std::string SystemConfigDirectory();

// The user's configuration folder (in place of the per-user application-data
// folder): $XDG_CONFIG_HOME when it holds an absolute path, else $HOME/.config
// as the XDG base directory rules prescribe. Throws OsError when neither
// variable names a folder.
std::string UserConfigDirectory();
