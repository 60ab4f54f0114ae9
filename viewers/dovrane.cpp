// Dovrane: Valentine's Day nicknames for MSN Messenger.
#include "ProgramStart.h"
#include "ViewerProgram.h"

int main(int argc, char** argv) {
  programstart::answerHelpOrVersion(argc, argv,
                                    {"dovrane", "Dovrane",
                                     "Dovrane shows a page of Valentine's Day nicknames to copy."});
  return viewers::runViewer(argv, viewers::kDovrane);
}
