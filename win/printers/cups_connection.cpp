#include "win/printers/cups_connection.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <ctime>

#include "win/gdi/cp1252.h"

namespace win::printers {

namespace {

constexpr int kConnectMilliseconds = 3000;
constexpr double kReplySeconds = 4.0;

// Asked when a reply is late: 0 gives up.
int GiveUp(http_t*, void*) { return 0; }

}  // namespace

HttpPtr ConnectToCups() {
  const CupsFunctions* cups = Cups();
  if (!cups) return nullptr;
  NoSigpipe guard;
  HttpPtr http(cups->httpConnect2(cups->cupsServer(), cups->ippPort(), nullptr, AF_UNSPEC,
                                  cups->cupsEncryption(), 1, kConnectMilliseconds, nullptr));
  if (http) cups->httpSetTimeout(http.get(), kReplySeconds, GiveUp, nullptr);
  return http;
}

std::vector<CupsDestination> CupsDestinations() {
  std::vector<CupsDestination> found;
  HttpPtr http = ConnectToCups();
  if (!http) return found;
  const CupsFunctions* cups = Cups();
  NoSigpipe guard;
  cups_dest_t* dests = nullptr;
  const int count = cups->cupsGetDests2(http.get(), &dests);
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& dest = dests[i];
    // Instances are the same queue with other options; a comma cannot
    // stand in a profile "device=" line, and a name that Windows-1252
    // cannot spell could not be printed to by the name shown.
    if (dest.instance || !dest.name) continue;
    const std::string name = dest.name;
    if (name.find(',') != std::string::npos || gdi::Cp1252ToUtf8(gdi::Utf8ToCp1252(name)) != name) {
      continue;
    }
    found.push_back({dest.name, dest.is_default != 0});
  }
  cups->cupsFreeDests(count, dests);
  std::stable_partition(found.begin(), found.end(),
                        [](const CupsDestination& d) { return d.isDefault; });
  return found;
}

NoSigpipe::NoSigpipe() {
  sigset_t pending, pipe, old;
  sigemptyset(&pending);
  sigpending(&pending);
  wasPending_ = sigismember(&pending, SIGPIPE) == 1;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &old);
  blocked_ = sigismember(&old, SIGPIPE) == 1;
}

NoSigpipe::~NoSigpipe() {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  if (!wasPending_) {
    // Take away a SIGPIPE raised meanwhile before letting signals in again.
    const timespec none{0, 0};
    while (sigtimedwait(&pipe, nullptr, &none) > 0) {
    }
  }
  if (!blocked_) pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr);
}

}  // namespace win::printers
