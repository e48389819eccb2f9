// The child windows of the main window: each kind's factory is registered
// here, in one place, so the program and the window tests open the same
// windows. A kind without a factory keeps its commands disabled.
#pragma once

namespace pylox {

class TMainForm;
class TGraphSet;

void RegisterChildWindows(TMainForm& form);

// The main window's 26 result graphs (filled by the plot data reader).
TGraphSet* ResultGraphs(TMainForm& form);

}  // namespace pylox
