// Talking to the CUPS server with a bounded wait: every connection gives up
// after a few seconds, so a dead or missing server costs seconds, not a hang.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win/printers/cups_library.h"

namespace win::printers {

struct CloseHttp {
  // A connection exists only once the library is loaded.
  void operator()(http_t* http) const { Cups()->httpClose(http); }
};
using HttpPtr = std::unique_ptr<http_t, CloseHttp>;

// The server cupsServer() names ($CUPS_SERVER, client.conf, the local
// socket); null when it does not answer in time or libcups is missing.
HttpPtr ConnectToCups();

struct CupsDestination {
  std::string name;  // UTF-8
  bool isDefault = false;
};
// The server's destinations, its default first; empty without a server.
std::vector<CupsDestination> CupsDestinations();

// SIGPIPE is held back while a call writes to a server that may have gone,
// so that a dead connection is an error, not the end of the program.
class NoSigpipe {
 public:
  NoSigpipe();
  ~NoSigpipe();
  NoSigpipe(const NoSigpipe&) = delete;
  NoSigpipe& operator=(const NoSigpipe&) = delete;

 private:
  bool wasPending_ = false;
  bool blocked_ = false;
};

}  // namespace win::printers
