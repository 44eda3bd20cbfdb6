// Talking to the CUPS server with bounded waits: 3 s to connect, 4 s for
// each reply, so a dead, missing or stopped server costs seconds, not a
// hang. Every request goes over a connection of our own; no call of libcups
// that opens a connection by itself is used.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "win/gdi/printer_driver.h"
#include "win/printers/cups_library.h"

namespace win::printers {

inline constexpr auto kCupsConnectLimit = std::chrono::milliseconds(3000);
inline constexpr auto kCupsReplyLimit = std::chrono::milliseconds(4000);

struct FreeIpp {
  // A message exists only once the library is loaded.
  void operator()(ipp_t* ipp) const { Cups()->ippDelete(ipp); }
};
using IppPtr = std::unique_ptr<ipp_t, FreeIpp>;

// One connection to the server that cupsServer() names ($CUPS_SERVER,
// client.conf, the local socket). While it waits, for the connection or
// for a reply, keepWaiting (when given) is asked every 50 ms, so that a
// print job's abort procedure keeps the program painting; a false answer
// ends the wait at once as cancelled.
class CupsLink {
 public:
  enum class State {
    Answering,  // every wait so far ended in time
    NoAnswer,   // the server did not connect or reply in time
    Cancelled,  // keepWaiting said stop
  };

  // Null when the library is missing or no connection was made in time
  // (state says why).
  static std::unique_ptr<CupsLink> Connect(const gdi::KeepWaiting& keepWaiting, State& state);
  ~CupsLink();
  CupsLink(const CupsLink&) = delete;
  CupsLink& operator=(const CupsLink&) = delete;

  http_t* http() const { return http_; }
  State state() const { return state_; }

  // The clock of the next reply starts now: every request, every piece of
  // a document and every answer has the whole limit.
  void StartWait();

  // Sends the request (taking it) to the resource and reads the answer;
  // null when none came (state says whether in time), else the answer,
  // which may be a refusal.
  IppPtr Ask(ipp_t* request, const std::string& resource);

 private:
  CupsLink(http_t* http, gdi::KeepWaiting keepWaiting);
  static int OnWait(http_t* http, void* self);

  http_t* http_;
  gdi::KeepWaiting keepWaiting_;
  State state_ = State::Answering;
  std::chrono::steady_clock::time_point waitStart_;
};

// A request to a queue: printer-uri and requesting-user-name set, with the
// resource to post it to.
IppPtr NewQueueRequest(ipp_op_t operation, const std::string& queue, std::string& resource);

// The text of the last refusal or failure, for a message.
std::string LastCupsError();

struct CupsDestination {
  std::string name;  // UTF-8
  bool isDefault = false;
};
// The server's destinations, its default first; empty without a server.
std::vector<CupsDestination> CupsDestinations();

// The server's destinations as a dialog may wait for them.
struct DestinationsAnswer {
  enum class From {
    Server,         // the server answered: destinations holds its list
    NoPrintSystem,  // libcups is missing: there is no server to ask
    NoAnswer,       // the server did not answer within the wait
  };
  From from = From::NoAnswer;
  std::vector<CupsDestination> destinations;
};
// How long a dialog waits for the server's list before it opens without
// it. A server that answers at all answers in milliseconds.
inline constexpr auto kDestinationsWait = std::chrono::milliseconds(1000);
// Asks the server for its destinations on a thread of its own, with the
// job's bounded waits, and waits at most `wait` for the answer. While a
// question is still out (asked by an earlier call that stopped waiting),
// it is not asked again: the call waits only for what is left of that
// question's own wait, so that a silent server costs a dialog one wait, not
// one for each question the dialog asks.
DestinationsAnswer AskDestinations(std::chrono::milliseconds wait = kDestinationsWait);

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
