// The child windows of the main window: each kind's factory is registered
// here, in one place, so the program and the window tests open the same
// windows. A kind without a factory keeps its commands disabled.
#pragma once

namespace pylox {

class TMainForm;

void RegisterChildWindows(TMainForm& form);

}  // namespace pylox
