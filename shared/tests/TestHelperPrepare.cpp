// The "prepare" command of the test helper: the environment a program of the family
// prepares for itself before its QApplication exists.
#include "ProgramStart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

int printPreparedEnvironment(const char* pane) {
  programstart::prepareEnvironment(std::strcmp(pane, "browser") == 0 ? programstart::Pane::Browser
                                                                      : programstart::Pane::None);
  for (const char* name : {"QT_QPA_PLATFORM", "QTWEBENGINE_DISABLE_SANDBOX", "FONTCONFIG_FILE"}) {
    const char* value = std::getenv(name);
    std::printf("%s=%s\n", name, value != nullptr ? value : "(unset)");
  }
  return 0;
}
