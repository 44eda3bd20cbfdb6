#include "win/printers/cups_connection.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>

#include "win/kernel/cp1252.h"

namespace win::printers {

namespace {

// How often a wait lets keepWaiting run: often enough for the program to
// paint and to see its cancel box pressed.
constexpr double kWaitTickSeconds = 0.05;
constexpr auto kWaitTick = std::chrono::milliseconds(50);

// A connection being made on a thread of its own, so that the program's
// thread can go on asking keepWaiting (looking up a server's name is not
// bounded by the connect limit either). Given up, the connection is closed
// by that thread when it is made after all.
struct ConnectAttempt {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool abandoned = false;
  http_t* http = nullptr;
};

http_t* ConnectInTime(const gdi::KeepWaiting& keepWaiting, CupsLink::State& state) {
  const CupsFunctions* cups = Cups();
  auto attempt = std::make_shared<ConnectAttempt>();
  const std::string server = cups->cupsServer();
  const int port = cups->ippPort();
  const http_encryption_t encryption = cups->cupsEncryption();
  const int limit = static_cast<int>(kCupsConnectLimit.count());
  std::thread([attempt, server, port, encryption, limit, cups] {
    http_t* http =
        cups->httpConnect2(server.c_str(), port, nullptr, AF_UNSPEC, encryption, 1, limit, nullptr);
    std::lock_guard lock(attempt->mutex);
    if (attempt->abandoned) {
      if (http) cups->httpClose(http);
    } else {
      attempt->http = http;
    }
    attempt->done = true;
    attempt->finished.notify_all();
  }).detach();

  const auto deadline = std::chrono::steady_clock::now() + kCupsConnectLimit;
  for (;;) {
    {
      std::unique_lock lock(attempt->mutex);
      if (attempt->finished.wait_for(lock, kWaitTick, [&] { return attempt->done; })) {
        if (!attempt->http) state = CupsLink::State::NoAnswer;
        return attempt->http;
      }
    }
    const bool cancelled = keepWaiting && !keepWaiting();
    if (cancelled || std::chrono::steady_clock::now() >= deadline) {
      std::lock_guard lock(attempt->mutex);
      if (attempt->done && !cancelled) {
        if (!attempt->http) state = CupsLink::State::NoAnswer;
        return attempt->http;
      }
      // Made just now but no longer wanted: the user cancelled.
      if (attempt->done && attempt->http) cups->httpClose(attempt->http);
      attempt->abandoned = true;
      state = cancelled ? CupsLink::State::Cancelled : CupsLink::State::NoAnswer;
      return nullptr;
    }
  }
}

}  // namespace

std::unique_ptr<CupsLink> CupsLink::Connect(const gdi::KeepWaiting& keepWaiting, State& state) {
  state = State::NoAnswer;
  if (!Cups()) return nullptr;
  state = State::Answering;
  http_t* http = ConnectInTime(keepWaiting, state);
  if (!http) return nullptr;
  return std::unique_ptr<CupsLink>(new CupsLink(http, keepWaiting));
}

CupsLink::CupsLink(http_t* http, gdi::KeepWaiting keepWaiting)
    : http_(http),
      keepWaiting_(std::move(keepWaiting)),
      waitStart_(std::chrono::steady_clock::now()) {
  // libcups asks OnWait each time a wait has gone a tick without data.
  Cups()->httpSetTimeout(http_, kWaitTickSeconds, &CupsLink::OnWait, this);
}

CupsLink::~CupsLink() {
  NoSigpipe guard;
  Cups()->httpClose(http_);
}

void CupsLink::StartWait() { waitStart_ = std::chrono::steady_clock::now(); }

int CupsLink::OnWait(http_t* http, void* self) {
  auto* link = static_cast<CupsLink*>(self);
  if (link->state_ != State::Answering) return 0;
  if (link->keepWaiting_ && !link->keepWaiting_()) {
    link->state_ = State::Cancelled;
  } else if (std::chrono::steady_clock::now() - link->waitStart_ >= kCupsReplyLimit) {
    link->state_ = State::NoAnswer;
  } else {
    return 1;
  }
  // Nothing more goes over this connection: a request libcups would still
  // try on it fails at once instead of waiting again.
  Cups()->httpShutdown(http);
  return 0;
}

IppPtr CupsLink::Ask(ipp_t* request, const std::string& resource) {
  IppPtr sent(request);
  if (!sent || state_ != State::Answering) return nullptr;
  const CupsFunctions* cups = Cups();
  NoSigpipe guard;
  StartWait();
  if (cups->cupsSendRequest(http_, request, resource.c_str(), cups->ippLength(request)) !=
      HTTP_STATUS_CONTINUE) {
    return nullptr;
  }
  IppPtr answer(cups->cupsGetResponse(http_, resource.c_str()));
  if (state_ != State::Answering) return nullptr;
  return answer;
}

IppPtr NewQueueRequest(ipp_op_t operation, const std::string& queue, std::string& resource) {
  const CupsFunctions* cups = Cups();
  char uri[HTTP_MAX_URI] = {};
  cups->httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                         cups->ippPort(), "/printers/%s", queue.c_str());
  const std::string text = uri;
  const size_t path = text.find("/printers/");
  resource = path == std::string::npos ? "/" : text.substr(path);
  IppPtr request(cups->ippNewRequest(operation));
  cups->ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  cups->ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name",
                     nullptr, cups->cupsUser());
  return request;
}

std::string LastCupsError() {
  const CupsFunctions* cups = Cups();
  const char* text = cups ? cups->cupsLastErrorString() : nullptr;
  return text && *text ? text : "no reason given";
}

namespace {

// The server's destinations into found; false when no server answered in
// time.
bool FetchDestinations(std::vector<CupsDestination>& found) {
  CupsLink::State state;
  std::unique_ptr<CupsLink> link = CupsLink::Connect(nullptr, state);
  if (!link) return false;
  const CupsFunctions* cups = Cups();
  NoSigpipe guard;
  cups_dest_t* dests = nullptr;
  // The whole list, however many requests libcups makes for it, within
  // one reply's limit.
  link->StartWait();
  const int count = cups->cupsGetDests2(link->http(), &dests);
  for (int i = 0; i < count && link->state() == CupsLink::State::Answering; ++i) {
    const cups_dest_t& dest = dests[i];
    // Instances are the same queue with other options; a comma cannot
    // stand in a profile "device=" line, and a name that Windows-1252
    // cannot spell could not be printed to by the name shown.
    if (dest.instance || !dest.name) continue;
    const std::string name = dest.name;
    if (name.find(',') != std::string::npos ||
        kernel::Cp1252ToUtf8(kernel::Utf8ToCp1252(name)) != name) {
      continue;
    }
    found.push_back({dest.name, dest.is_default != 0});
  }
  cups->cupsFreeDests(count, dests);
  std::stable_partition(found.begin(), found.end(),
                        [](const CupsDestination& d) { return d.isDefault; });
  return link->state() == CupsLink::State::Answering;
}

// One question for the destinations, shared by the thread that asks the
// server and the callers that wait for it.
struct DestinationsQuestion {
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  DestinationsAnswer answer;
  std::chrono::steady_clock::time_point asked;
};

}  // namespace

std::vector<CupsDestination> CupsDestinations() {
  std::vector<CupsDestination> found;
  FetchDestinations(found);
  return found;
}

DestinationsAnswer AskDestinations(std::chrono::milliseconds wait) {
  DestinationsAnswer none;
  if (!Cups()) {
    none.from = DestinationsAnswer::From::NoPrintSystem;
    return none;
  }
  // The question out, if any: the one piece of state the program's
  // dialogs share with the thread that asks, so that a silent server is
  // asked once at a time.
  static std::mutex outMutex;
  static std::shared_ptr<DestinationsQuestion> out;
  std::shared_ptr<DestinationsQuestion> question;
  {
    std::lock_guard lock(outMutex);
    if (out) {
      std::lock_guard answerLock(out->mutex);
      if (!out->done) question = out;
    }
    if (!question) {
      question = std::make_shared<DestinationsQuestion>();
      question->asked = std::chrono::steady_clock::now();
      out = question;
      std::thread([question] {
        DestinationsAnswer answer;
        if (FetchDestinations(answer.destinations)) {
          answer.from = DestinationsAnswer::From::Server;
        } else {
          answer.destinations.clear();
        }
        std::lock_guard lock(question->mutex);
        question->answer = std::move(answer);
        question->done = true;
        question->answered.notify_all();
      }).detach();
    }
  }
  std::unique_lock lock(question->mutex);
  if (question->answered.wait_until(lock, question->asked + wait, [&] { return question->done; }))
    return question->answer;
  return none;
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
