// The message of the error an action raises, so tests can compare it word
// for word.
#pragma once

#include <QString>

#include "frontend/components/Misc.h"

namespace pylox::test {

// The message of the E (by default any Exception) that `action` raises;
// "<no error>" when it raises none. Errors of other types pass through.
template <class E = Exception, class F>
QString ErrorOf(F action) {
  try {
    action();
  } catch (const E& e) {
    return e.Message();
  }
  return QStringLiteral("<no error>");
}

}  // namespace pylox::test
