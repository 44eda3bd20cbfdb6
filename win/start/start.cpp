// Setting the layer up, in one place and in this order.
#include "win/start/start.h"

#include "win/controls/builtin.h"
#include "win/gdi/font_match_cache.h"
#include "win/host/headless.h"
#include "win/host/host.h"
#include "win/menus/menus.h"
#include "win/msgbox/msgbox.h"
#include "win/printers/printers.h"
#include "win/wm/wm_layer.h"

namespace win::start {
namespace {

// The layer's own classes, in this order, before the program's first class.
void RegisterLayerClasses() {
  controls::RegisterBuiltinClasses();
  menu::RegisterPopupClass();
  msgbox::RegisterMessageBoxClass();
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
