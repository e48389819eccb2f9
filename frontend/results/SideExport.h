// The elevation page without windows, for scripted reports: the headless
// runner's --elevation writes it as a PDF file or a PNG image.
//
//   pylox-run --elevation shaft.pdf shaft.px9d
#pragma once

#include <QString>

#include <string>

namespace pylox {

// Writes the landscape elevation page of the project file `project` (read
// by its extension: .px9d, .px8d or .pxd) to `out`: a PDF file when its name
// ends in ".pdf", a PNG image when it ends in ".png". Returns an empty text,
// or why nothing usable was written. A project that cannot be read
// completely is not drawn. Needs a QGuiApplication and builds its own project
// tables, so none may be alive at the same time.
QString WriteElevationPage(const QString& project, const QString& out);

// pylox-run --elevation OUT PROJECT: starts an application object on the
// offscreen platform (no display needed), writes the page and returns the
// exit status (0 written, 1 not: the reason went to the error stream).
int ElevationCommand(int argc, char** argv, const std::string& out, const std::string& project);

}  // namespace pylox
