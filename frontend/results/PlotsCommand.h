// The --plots command of the headless runner, and the frame every command
// that writes result files shares.
#pragma once

#include <QStringList>

#include <functional>
#include <string>

namespace pylox {

// Writes the result graphs of an analysed project into `folder`; returns the
// exit status (0 written, 1 not: the reason went to the error stream).
int plotsCommand(int argc, char** argv, const std::string& folder, const std::string& project);

// Runs `write` with an application object and no display (one that can
// draw, on the offscreen platform, when `draws`); each file it returns is
// named on the output stream after `label` ("plot: FILE"), a failure
// (EInOutError) on the error stream ("cannot write the `what` of PROJECT:
// reason"). The same exit status.
int WriteResultFiles(int argc, char** argv, const std::string& project, const char* label, const char* what,
                     const std::function<QStringList()>& write, bool draws = true);

}  // namespace pylox
