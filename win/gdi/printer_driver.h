// What a printer driver module gives GDI: the page its settings describe
// and a place to send the finished document. GDI draws every page itself on
// a cairo PDF surface (device units are printer dots) and streams the PDF to
// the driver's output, so the screen and the printer share one GDI.
//
// A driver module registers, beside "ExtDeviceMode" and "DeviceMode", the
// export "TessaryPrinterDriver": a PRINTERDRIVERPROC that returns its
// PrinterDriver (which lives as long as the process).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "win/gdi/gdi.h"

namespace win::gdi {

// The page in printer dots.
struct PrinterPage {
  int dpi = 300;
  int physicalWidth = 2550, physicalHeight = 3300;    // GETPHYSPAGESIZE
  int offsetX = 75, offsetY = 75;                     // GETPRINTINGOFFSET
  int printableWidth = 2400, printableHeight = 3150;  // HORZRES, VERTRES
};

// Where one document's PDF bytes go. Write may be called many times;
// exactly one of Commit or Abort ends it. Errors are returned as text for
// the message the user sees.
class PrintOutput {
 public:
  virtual ~PrintOutput() = default;
  virtual bool Write(const unsigned char* data, size_t length, std::string& error) = 0;
  // The document is complete: make it appear (rename the file, close the
  // job and wait until the server accepted it).
  virtual bool Commit(std::string& error) = 0;
  // Drop everything: no file, no job.
  virtual void Abort() = 0;
};

// A drawing call that reached a printer DC, in device units, for drivers
// that watch what is drawn (the tests' recording driver).
struct PrinterCall {
  std::string name;  // "MoveTo", "LineTo", "Rectangle", "InvertRect", "TextOut", "DrawText", ...
  int args[4] = {0, 0, 0, 0};
  std::string text;  // Windows-1252, as the program passed it
  LOGFONT font{};    // the font selected when the call was made
};

// A driver that waits for something outside the program (a print server
// slow to answer) asks this every few tens of milliseconds while it waits:
// the job's abort procedure gets its turn, so that the program keeps
// painting and its cancel box is seen. False: the job is cancelled; the
// driver stops waiting at once and fails without a message of its own.
using KeepWaiting = std::function<bool()>;

class PrinterDriver {
 public:
  virtual ~PrinterDriver() = default;
  // The page for a device with these settings (null: the driver's current
  // settings). False when the device does not exist or cannot be reached.
  virtual bool PageFor(LPCSTR device, LPCSTR port, const DEVMODE* settings, PrinterPage& page) = 0;
  // Opens the output of one document; null with error set on failure.
  virtual std::unique_ptr<PrintOutput> Open(LPCSTR device, LPCSTR port, LPCSTR docName,
                                            const DEVMODE* settings, std::string& error) = 0;
  // Open for a driver that may wait: keepWaiting serves the whole document
  // (opening it, every Write, the Commit) and the output may keep it. By
  // default the driver does not wait and Open is called.
  virtual std::unique_ptr<PrintOutput> OpenWaiting(LPCSTR device, LPCSTR port, LPCSTR docName,
                                                   const DEVMODE* settings,
                                                   const KeepWaiting& /*keepWaiting*/,
                                                   std::string& error) {
    return Open(device, port, docName, settings, error);
  }
  // Called for every drawing call on one of this driver's DCs.
  virtual void Observe(const PrinterCall& /*call*/) {}
};

}  // namespace win::gdi

typedef win::gdi::PrinterDriver* (*PRINTERDRIVERPROC)();
