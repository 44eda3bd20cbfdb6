// Setting the layer up, in one place and in this order.
#include "win/start/start.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "win/controls/builtin.h"
#include "win/gdi/font_match_cache.h"
#include "win/host/headless.h"
#include "win/host/host.h"
#include "win/menus/menus.h"
#include "win/msgbox/msgbox.h"
#include "win/printers/printers.h"
#include "win/wm/trace.h"
#include "win/wm/wm_layer.h"

namespace win::start {
namespace {

// The layer's own classes, in this order, before the program's first class.
void RegisterLayerClasses() {
  controls::RegisterBuiltinClasses();
  menu::RegisterPopupClass();
  msgbox::RegisterMessageBoxClass();
}

// The message trace a developer asks for with TESSARY_TRACE; a misspelt
// word says so rather than leaving the developer waiting for lines.
void SetTraceFromEnvironment() {
  std::string_view unknown;
  wm::SetMessageTrace(wm::TraceLevelFrom(std::getenv("TESSARY_TRACE"), &unknown));
  if (!unknown.empty())
    std::fprintf(stderr, "TESSARY_TRACE: \"%.*s\" is not a trace (messages, messages,all)\n",
                 static_cast<int>(unknown.size()), unknown.data());
}

}  // namespace

void StartLayer(std::unique_ptr<host::Host> host) {
  if (host) {
    // The program reaches its printer drivers by name from the start.
    printers::RegisterPrinterDrivers();
    // On a real screen the first picture is drawn with the font matches of
    // the last start; fontconfig is asked once it shows.
    host->setFirstPictureShown(&gdi::CheckRememberedFontMatches);
  }
  SetTraceFromEnvironment();
  wm::SetBuiltinClassRegistrar(&RegisterLayerClasses);
  menu::InstallMenuBarHooks();
  host::InstallHost(std::move(host));
}

host::HeadlessHost* StartHeadless(int width, int height) {
  auto host = std::make_unique<host::HeadlessHost>(width, height);
  host::HeadlessHost* raw = host.get();
  StartLayer(std::move(host));
  return raw;
}

}  // namespace win::start
