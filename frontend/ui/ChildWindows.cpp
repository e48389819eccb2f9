#include "frontend/ui/ChildWindows.h"

#include "frontend/ui/Main.h"

namespace pylox {

void RegisterChildWindows(TMainForm& form) {
  // One line per window kind: form.SetChildFactory(TChildKind::..., ...);
  (void)form;
}

}  // namespace pylox
