// A printer DC's device: its driver, its page and the print job on it. GDI
// draws the pages on a cairo PDF surface whose units are printer dots and
// hands the PDF bytes to the driver's output in chunks, asking the abort
// procedure between them.
#pragma once

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win/gdi/device_context.h"
#include "win/gdi/printer_driver.h"

namespace win::gdi {

enum class JobState : uint8_t {
  None,     // no document started
  Started,  // StartDoc done, between pages
  InPage,   // StartPage done
  Dropped,  // failed or aborted: everything is refused until EndDoc or AbortDoc
};

struct PrinterDevice {
  ~PrinterDevice();

  PrinterDriver* driver = nullptr;
  HINSTANCE module = 0;
  HDC hdc = 0;
  std::string device, port;
  std::vector<unsigned char> settings;  // DEVMODE and the driver's bytes; empty: current
  PrinterPage page;
  FARPROC abortProc = NULLPROC;

  JobState job = JobState::None;
  std::unique_ptr<PrintOutput> output;
  CairoSurfacePtr pdf;
  CairoSurfacePtr idle;                // drawing outside a page goes here, unseen
  std::vector<unsigned char> pending;  // PDF bytes not yet handed to the output
  bool discarding = false;             // the PDF surface is being thrown away
  bool inAbortProc = false;
  std::chrono::steady_clock::time_point lastAbortCheck{};

  const DEVMODE* devMode() const {
    return settings.empty() ? nullptr : reinterpret_cast<const DEVMODE*>(settings.data());
  }
};

// Lets the driver watch a drawing call and, on a long page, gives the abort
// procedure its turn. Every drawing call of GDI and USER calls this first.
void NotePrinterCall(DeviceContext& dc, const char* name, std::initializer_list<int> args,
                     std::string_view text);
inline void ObservePrinterCall(DeviceContext& dc, const char* name, std::initializer_list<int> args,
                               std::string_view text = {}) {
  if (dc.printer) NotePrinterCall(dc, name, args, text);
}

// Points the DC's cairo context at a surface of the device: the PDF page
// being drawn, or the idle surface outside pages.
bool AttachPrinterSurface(DeviceContext& dc, cairo_surface_t* surface);

// The job's steps that the Escape forms share with StartDoc and friends.
int StartPrintDoc(DeviceContext& dc, LPCSTR docName, LPCSTR output);
int EndPrintDoc(DeviceContext& dc);
int AbortPrintDoc(DeviceContext& dc);
// Gives the abort procedure its turn; when it answers 0 the job is dropped
// (no file, no printer job) and false returned.
bool KeepPrinting(DeviceContext& dc);
// Throws the document away: the output is aborted, the PDF discarded.
void DropPrintJob(DeviceContext& dc);

}  // namespace win::gdi
