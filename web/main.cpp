// The browser program: the page passes its address's parameters as flags (see page.js).
#include <iostream>
#include <string>

#include "web/page_options.h"
#include "web/page_runner.h"

int main(int argc, char** argv) {
  web::PageOptions o;
  std::string error;
  if (!web::parsePageOptions(argc, argv, o, error)) {
    // A mistyped address still opens the game, as if it had no parameters.
    std::cerr << "tinyclinic: " << error << "; the address's parameters are ignored\n";
    o = {};
  }
  return web::runPage(o);
}
