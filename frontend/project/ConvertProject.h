// Conversion of a project file of any readable format to the current one,
// for users with many old projects (the headless runner's --convert).
#pragma once

#include <QString>

namespace pylox {

// Reads OldName with the reader its extension asks for (".px9d", ".px8d",
// ".pxd") and writes the current format to NewName. Returns an empty text on
// success; otherwise the reason (the reader's own message for a file that
// cannot be read completely), and NewName is not written. Needs an
// application object (a QCoreApplication will do); builds its own project
// tables, so none may be alive at the same time.
QString ConvertProject(const QString& OldName, const QString& NewName);

}  // namespace pylox
