/*
 * Gives a PDF its real name only once its bytes are complete and flushed. OpenNumberedPdf and
 * OpenPdfAt check the target, hand a PdfFileOutput the folder and a function from attempt number
 * to path, and call Start, which must succeed before the first Write. Commit flushes and closes
 * the temporary file, then moves it to the first free name or over the chosen one. A failed write
 * or commit ends in Fail, which builds the message and removes the temporary file.
 */
#include "win/printers/pdf_file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "win/kernel/cp1252.h"
#include "win/printers/documents_folder.h"

namespace win::printers {

namespace {

// Paths are UTF-8 here, while the layer's text, and so an error message, is Windows-1252.
std::string Shown(const std::string& utf8) { return kernel::Utf8ToCp1252(utf8); }

std::string Quoted(const std::string& utf8) {
  std::string text(1, '"');
  text += Shown(utf8);
  text += '"';
  return text;
}

class PdfFileOutput : public gdi::PrintOutput {
 public:
  // nameFor(1), nameFor(2) ... are the paths tried in turn; with replace,
  // nameFor(1) is taken whatever is there.
  PdfFileOutput(std::string folder, std::function<std::string(int)> nameFor, bool replace = false)
      : folder_(std::move(folder)), nameFor_(std::move(nameFor)), replace_(replace) {}
  // An output dropped before Commit leaves no temporary file; after a successful Commit fd_ is -1
  // and temp_ is empty, so nothing happens.
  ~PdfFileOutput() override { Abort(); }

  bool Start(std::string& error) {
    // The temporary file is in the target folder because a rename works only within one file
    // system.
    temp_ = folder_ + "/.tessary-print-XXXXXX";
    fd_ = mkstemp(temp_.data());
    if (fd_ < 0) {
      error = "The PDF file cannot be written in the folder " + Quoted(folder_) + ": " +
              std::strerror(errno) + ".";
      temp_.clear();
      return false;
    }
    // What the user's other files get: readable by others unless the
    // umask says otherwise.
    const mode_t mask = umask(0);
    umask(mask);
    // mkstemp makes the file with mode 0600; a umask of 022 turns that into 0666 & ~022 = 0644.
    fchmod(fd_, 0666 & ~mask);
    return true;
  }

  bool Write(const unsigned char* data, size_t length, std::string& error) override {
    while (length > 0) {
      const ssize_t n = write(fd_, data, length);
      if (n < 0 && errno == EINTR) continue;
      // A short write is normal and the loop goes on after the n bytes taken; a result of 0 is
      // reported as a full disk instead of being retried without end.
      if (n <= 0) return Fail(error, n < 0 ? errno : ENOSPC);
      data += n;
      length -= static_cast<size_t>(n);
    }
    return true;
  }

  bool Commit(std::string& error) override {
    if (fsync(fd_) != 0) return Fail(error, errno);
    const int closed = close(fd_);
    // Reset before the result is looked at, so that Abort, reached through Fail, does not close
    // the descriptor twice.
    fd_ = -1;
    if (closed != 0) return Fail(error, errno);
    if (!(replace_ ? MoveOver(error) : ClaimFreeName(error))) return false;
    temp_.clear();
    // Flushing the folder makes the new name itself durable. A failure is ignored, since the
    // document is already in place.
    const int dir = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
      fsync(dir);
      close(dir);
    }
    return true;
  }

  void Abort() override {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
  }

 private:
  bool MoveOver(std::string& error) {
    if (std::rename(temp_.c_str(), nameFor_(1).c_str()) != 0) return Fail(error, errno);
    final_ = nameFor_(1);
    return true;
  }

  // The name is taken only if nothing has it, checked and claimed at once;
  // a file that is there, or appears meanwhile, is never replaced.
  bool ClaimFreeName(std::string& error) {
    for (int attempt = 1;; ++attempt) {
      const std::string path = nameFor_(attempt);
      if (renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
        final_ = path;
        return true;
      }
      // Numbers 1 to 10000 are tried; if all are taken, EEXIST is reported as the failure.
      if (errno == EEXIST && attempt < 10000) continue;
      if (errno != EINVAL && errno != ENOSYS) return Fail(error, errno);
      // A file system without the no-replace rename: a hard link claims
      // the name the same way.
      if (link(temp_.c_str(), path.c_str()) == 0) {
        unlink(temp_.c_str());
        final_ = path;
        return true;
      }
      if (errno == EEXIST && attempt < 10000) continue;
      return Fail(error, errno);
    }
  }

  // The error number comes in by value because the calls in Abort may change errno. The message
  // names the first path even if a later number was being tried.
  bool Fail(std::string& error, int code) {
    error = "The PDF file could not be written to " + Quoted(nameFor_(1)) + ": " +
            std::strerror(code) + ".";
    Abort();
    return false;
  }

  std::string folder_;
  std::function<std::string(int)> nameFor_;
  bool replace_;
  std::string temp_, final_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<gdi::PrintOutput> OpenNumberedPdf(const std::string& folder,
                                                  const std::string& docName, std::string& error) {
  if (folder.empty()) {
    error = "There is no folder to write the PDF file in (no home folder is set).";
    return nullptr;
  }
  auto output = std::make_unique<PdfFileOutput>(
      folder, [folder, docName](int attempt) { return NumberedPdfPath(folder, docName, attempt); });
  if (!output->Start(error)) return nullptr;
  return output;
}

std::unique_ptr<gdi::PrintOutput> OpenPdfAt(const std::string& path, ExistingFile existing,
                                            std::string& error) {
  const size_t slash = path.find_last_of('/');
  if (path.empty() || path[0] != '/' || slash + 1 == path.size()) {
    error = Quoted(path) + " does not name a PDF file.";
    return nullptr;
  }
  // "/home/me/My Puzzles.pdf", then "/home/me/My Puzzles (2).pdf" ...
  const size_t dot = path.find_last_of('.');
  // A dot counts only inside the file name and not as its first character: "/a.b/c" and "/a/.pdf"
  // have no extension, so their second names are "/a.b/c (2)" and "/a/.pdf (2)".
  const size_t stemEnd = dot != std::string::npos && dot > slash + 1 ? dot : path.size();
  const std::string stem = path.substr(0, stemEnd), extension = path.substr(stemEnd);
  auto output = std::make_unique<PdfFileOutput>(
      slash == 0 ? "/" : path.substr(0, slash),
      [path, stem, extension](int attempt) {
        return attempt == 1 ? path : stem + " (" + std::to_string(attempt) + ")" + extension;
      },
      existing == ExistingFile::Replaced);
  if (!output->Start(error)) return nullptr;
  return output;
}

}  // namespace win::printers
