// The calculation package: one PDF file for a reviewer with the report of an
// analysed project (its own line layout, header and page numbers) followed by
// the capacity and load-settlement graphs and the elevation view of the shaft
// in its soil profile.
//
//   pylox-run --pdf shaft.pdf shaft.px9d   (analyses, then writes the package)
#pragma once

#include <QString>

#include <string>

namespace pylox {

// Writes the package of the project file `project` (.px9d, .px8d or .pxd)
// whose report `report` (.px9o) and plot data (.px9p beside the project) an
// analysis wrote. Returns an empty text or
// why no usable file was written. Needs a QGuiApplication and builds its own
// project tables, so none may be alive at the same time.
QString WriteCalculationPackage(const QString& project, const QString& report, const QString& out);

// pylox-run --pdf OUT PROJECT, after the analysis: starts an application
// object on the offscreen platform, writes the package of the project and
// the report beside it, and returns the exit status (0 written, 1 not: the
// reason went to the error stream).
int PdfCommand(int argc, char** argv, const std::string& out, const std::string& project);

}  // namespace pylox
