// The one place that sets the platform layer up: the host, the printer
// drivers, the built-in window classes, the menu bar's hooks, the check of
// remembered font matches and the message trace (TESSARY_TRACE). No other
// part of the layer does any of this as a side effect of another call.
#pragma once

#include <memory>

namespace win::host {
class Host;
class HeadlessHost;
}  // namespace win::host

namespace win::start {

// Sets the layer up on host and makes it the current host; a null host takes
// the current one away.
void StartLayer(std::unique_ptr<host::Host> host);
// A headless host of that size, set up as StartLayer does; owned by the
// layer, alive until another host is installed.
host::HeadlessHost* StartHeadless(int width = 1024, int height = 768);

}  // namespace win::start
