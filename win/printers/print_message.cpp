/*
 * Shows print failures in a message box, and wraps another output so that its failures are shown
 * at once while the result still goes back to the caller.
 */
#include "win/printers/print_message.h"

#include "win/msgbox/msgbox.h"
#include "win/wm/wm.h"

namespace win::printers {

namespace {

class ReportingOutput : public gdi::PrintOutput {
 public:
  explicit ReportingOutput(std::unique_ptr<gdi::PrintOutput> inner) : inner_(std::move(inner)) {}
  bool Write(const unsigned char* data, size_t length, std::string& error) override {
    // Report takes the error by reference, so it sees the text the inner call has just stored.
    return Report(inner_->Write(data, length, error), error);
  }
  bool Commit(std::string& error) override { return Report(inner_->Commit(error), error); }
  void Abort() override { inner_->Abort(); }

 private:
  // A failure without a reason is the user's own cancel: nothing to say.
  static bool Report(bool ok, const std::string& error) {
    if (!ok && !error.empty()) ShowPrintMessage(error);
    return ok;
  }
  // Owned here: destroying the wrapper destroys the inner output, and an uncommitted PDF then
  // removes its temporary file.
  std::unique_ptr<gdi::PrintOutput> inner_;
};

}  // namespace

void ShowPrintMessage(const std::string& text) {
  MessageBox(GetActiveWindow(), text.c_str(), "Print", MB_OK);
}

std::unique_ptr<gdi::PrintOutput> ReportingFailures(std::unique_ptr<gdi::PrintOutput> output) {
  return std::make_unique<ReportingOutput>(std::move(output));
}

}  // namespace win::printers
