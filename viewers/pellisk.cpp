// Pellisk: funny nicknames for MSN Messenger.
#include "ProgramStart.h"
#include "ViewerProgram.h"

int main(int argc, char** argv) {
  // Comes ahead of runViewer, so that a request for help or the version is handled before the
  // viewer starts.
  programstart::answerHelpOrVersion(argc, argv,
                                    {"pellisk", "Pellisk",
                                     "Pellisk shows a page of funny nicknames to copy."});
  return viewers::runViewer(argv, viewers::kPellisk);
}
